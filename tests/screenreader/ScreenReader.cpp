#include "ScreenReader.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "MonotonicClock.h"
#include "RunTool.h"

namespace {

// What Orca's debug log says before each thing that it speaks.
const char kSpeechMarker[] = "SPEECH OUTPUT: '";
// Orca indents the further lines of a text it logs by this much.
const char kContinuation[] = "                  ";
// Speech-dispatcher's dummy module speaks nothing, and its audio goes
// nowhere: the machine may have no sound card.
const char kSpeechConfiguration[] =
	"AddModule \"dummy\" \"sd_dummy\" \"\"\n"
	"DefaultModule dummy\n"
	"AudioOutputMethod \"alsa\"\n"
	"AudioALSADevice \"null\"\n";


bool
WriteFile(const std::string& path, const std::string& content)
{
	std::ofstream out(path);
	out << content;
	return out.good();
}

}	// namespace


ScreenReader::ScreenReader(const std::string& folder)
	:
	fFolder(folder),
	fLogMaster(-1),
	fReading(false),
	fMark(0),
	fMarkInText(0)
{
	pthread_mutex_init(&fLock, NULL);
}


ScreenReader::~ScreenReader()
{
	// The program first, then Orca (and with its process namespace the
	// speech server it started), then the buses and the display.
	for (auto* child : {&fProgram, &fSlowService, &fProgramBus, &fOrca, &fAccessibilityBus,
			&fSessionBus, &fXvfb}) {
		if (*child != nullptr)
			(*child)->Terminate();
	}
	if (fReading) {
		close(fLogMaster);
		pthread_join(fLogReader, NULL);
	} else if (fLogMaster >= 0)
		close(fLogMaster);
	pthread_mutex_destroy(&fLock);
}


Subprocess::Environment
ScreenReader::SessionEnvironment() const
{
	return {
		{"PATH", "/usr/bin:/bin:/usr/sbin:/sbin"},
		{"HOME", fFolder + "/home"},
		{"XDG_RUNTIME_DIR", fFolder + "/run"},
		{"XDG_CONFIG_HOME", fFolder + "/config"},
		{"XDG_DATA_HOME", fFolder + "/data"},
		{"XDG_CACHE_HOME", fFolder + "/cache"},
		{"DISPLAY", fDisplay},
		{"DBUS_SESSION_BUS_ADDRESS", fBus},
		{"LANG", "C.UTF-8"},
		{"LANGUAGE", "en"},
	};
}


// Standard error goes to a file named after the child, for a failure to
// quote; standard output too, unless the test reads it.
bool
ScreenReader::_StartChild(std::unique_ptr<Subprocess>& child, const std::string& name,
	const std::vector<std::string>& arguments, const Subprocess::Environment& extra,
	bool keepOutput, Subprocess::Stream input)
{
	std::vector<std::string> argv = arguments;
	if (argv[0].find('/') == std::string::npos)
		argv[0] = FindTool(argv[0].c_str());
	if (argv[0].empty()) {
		fFailure = arguments[0] + " is not installed (scripts/install-deps installs it)";
		return false;
	}
	Subprocess::Options options;
	options.argv = argv;
	options.clearEnvironment = true;
	options.environment = SessionEnvironment();
	for (const auto& variable : extra)
		options.environment.push_back(variable);
	options.input = input;
	options.output = keepOutput ? Subprocess::kCapture : Subprocess::kFile;
	options.outputPath = fFolder + "/" + name + ".out";
	options.error = Subprocess::kFile;
	options.errorPath = fFolder + "/" + name + ".err";
	child = std::make_unique<Subprocess>();
	if (!child->Start(options)) {
		fFailure = "cannot start " + argv[0];
		return false;
	}
	return true;
}


bool
ScreenReader::_FirstLine(Subprocess& child, std::string* line)
{
	long deadline = MonotonicMs() + 20000;
	for (;;) {
		size_t end = child.Output().find('\n');
		if (end != std::string::npos) {
			*line = child.Output().substr(0, end);
			return !line->empty();
		}
		long left = deadline - MonotonicMs();
		if (left <= 0 || (!child.Poll(static_cast<int>(left)) && child.OutputEnded()))
			return false;
	}
}


std::string
ScreenReader::_ErrorOf(const std::string& name) const
{
	std::ifstream in(fFolder + "/" + name + ".err");
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	return text;
}


bool
ScreenReader::Start()
{
	for (const char* folder : {"", "/home", "/run", "/config", "/config/speech-dispatcher", "/data",
			"/cache", "/orca"}) {
		if (mkdir((fFolder + folder).c_str(), 0700) != 0) {
			fFailure = "cannot make " + fFolder + folder;
			return false;
		}
	}
	if (!WriteFile(fFolder + "/config/speech-dispatcher/speechd.conf", kSpeechConfiguration)) {
		fFailure = "cannot write the speech-dispatcher configuration";
		return false;
	}

	// A display number of its own, which Xvfb picks and prints.
	if (!_StartChild(fXvfb, "xvfb", {"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24",
			"-nolisten", "tcp", "-noreset"}, {}, true))
		return false;
	std::string number;
	if (!_FirstLine(*fXvfb, &number)) {
		fFailure = "Xvfb did not start: " + _ErrorOf("xvfb");
		return false;
	}
	fDisplay = ":" + number;

	if (!_StartChild(fSessionBus, "session-bus", {"dbus-daemon", "--session", "--nofork",
			"--address=unix:path=" + fFolder + "/run/bus", "--print-address=1"}, {}, true))
		return false;
	if (!_FirstLine(*fSessionBus, &fBus)) {
		fFailure = "the session bus did not start: " + _ErrorOf("session-bus");
		return false;
	}
	if (!_StartChild(fAccessibilityBus, "accessibility-bus", {"/usr/libexec/at-spi-bus-launcher",
			"--launch-immediately"}, {}))
		return false;

	// Orca logs through a terminal, which Python writes line by line; into
	// a file it would write only whole blocks, long after it spoke.
	fLogMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
	if (fLogMaster < 0 || grantpt(fLogMaster) != 0 || unlockpt(fLogMaster) != 0) {
		fFailure = "no pseudo-terminal for Orca's log";
		return false;
	}
	std::string logPath = ptsname(fLogMaster);
	int slave = open(logPath.c_str(), O_RDWR | O_NOCTTY);
	if (slave >= 0) {
		struct termios raw;
		if (tcgetattr(slave, &raw) == 0) {
			cfmakeraw(&raw);
			tcsetattr(slave, TCSANOW, &raw);
		}
		close(slave);
	}
	fReading = pthread_create(&fLogReader, NULL, _ReadLog, this) == 0;
	if (!fReading) {
		fFailure = "cannot read Orca's log";
		return false;
	}

	// Orca will not start while another Orca of the same user runs, on any
	// display; in a process namespace of its own it sees none but itself,
	// and all it starts ends with it.
	if (!_StartChild(fOrca, "orca", {"unshare", "--pid", "--fork", "--mount-proc",
			"--kill-child", "orca", "--debug-file=" + logPath, "--user-prefs", fFolder + "/orca"},
			{}))
		return false;
	if (!WaitToSay("Screen reader on.", 60000)) {
		fFailure = "Orca did not start: " + _ErrorOf("orca") + Transcript();
		return false;
	}
	return true;
}


bool
ScreenReader::StartProgram(const std::vector<std::string>& arguments,
	const Subprocess::Environment& extra)
{
	Subprocess::Environment environment = extra;
	environment.push_back({"QT_QPA_PLATFORM", "xcb"});
	// Qt asks the session whether a screen reader runs only at its start.
	environment.push_back({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"});
	// A sanitizer build reads its settings (the known leaks of the
	// libraries among them) from the test's environment.
	Subprocess::Environment inherited;
	for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
		const char* value = getenv(name);
		if (value != NULL)
			inherited.push_back({name, value});
	}
	// libxkbcommon-x11, which Qt asks for the keyboard of an X display,
	// copies the keymap's names with strndup beyond their end: strict string
	// checks would stop every program on a real display.
	// The caller's own settings come last, and so win.
	environment.insert(environment.begin(), inherited.begin(), inherited.end());
	for (auto& [name, value] : environment) {
		if (name == "ASAN_OPTIONS")
			value += ":strict_string_checks=0";
	}
	return _StartChild(fProgram, "program", arguments, environment);
}


bool
ScreenReader::StartProgramJoiningLate(const std::vector<std::string>& arguments,
	const Subprocess::Environment& extra)
{
	if (!_StartChild(fProgramBus, "program-bus", {"dbus-daemon", "--session", "--nofork",
			"--address=unix:path=" + fFolder + "/run/program-bus", "--print-address=1"}, {},
			true))
		return false;
	std::string bus;
	if (!_FirstLine(*fProgramBus, &bus)) {
		fFailure = "the program's session bus did not start: " + _ErrorOf("program-bus");
		return false;
	}
	if (!_StartChild(fSlowService, "slow-service", {"python3",
			TESSIVAR_SOURCE_DIR "/tests/screenreader/slow-accessibility-service.py", fBus},
			{{"DBUS_SESSION_BUS_ADDRESS", bus}}, true, Subprocess::kOpenPipe))
		return false;
	std::string ready;
	if (!_FirstLine(*fSlowService, &ready) || ready != "ready") {
		fFailure = "the slow accessibility service did not start: " + _ErrorOf("slow-service");
		return false;
	}
	Subprocess::Environment environment = extra;
	environment.push_back({"DBUS_SESSION_BUS_ADDRESS", bus});
	return StartProgram(arguments, environment);
}


bool
ScreenReader::LetProgramJoin()
{
	return fSlowService != nullptr && fSlowService->WriteInput("now\n");
}


void*
ScreenReader::_ReadLog(void* self)
{
	ScreenReader* reader = static_cast<ScreenReader*>(self);
	char chunk[8192];
	for (;;) {
		ssize_t got = read(reader->fLogMaster, chunk, sizeof(chunk));
		// With no writer left a terminal answers EIO; the reader stays until
		// the master is closed, since Orca may open it only later.
		if (got < 0 && errno == EIO) {
			usleep(20000);
			continue;
		}
		if (got <= 0)
			break;
		pthread_mutex_lock(&reader->fLock);
		reader->fLog.append(chunk, got);
		pthread_mutex_unlock(&reader->fLock);
	}
	return NULL;
}


// The utterances logged after the mark, each with the offset just past
// the line that ends it; only whole utterances count.
namespace {

struct Utterance {
	std::string text;
	size_t start;
	size_t end;
};


std::vector<Utterance>
ParseSpeech(const std::string& log, size_t from)
{
	static const std::regex ending("'\\s*\\{.*\\}\\s*$");
	std::vector<Utterance> utterances;
	size_t at = log.find(kSpeechMarker, from);
	while (at != std::string::npos) {
		size_t start = at + sizeof(kSpeechMarker) - 1;
		std::string text;
		size_t lineStart = start;
		bool whole = false;
		size_t end = 0;
		for (;;) {
			size_t newline = log.find('\n', lineStart);
			if (newline == std::string::npos)
				break;
			std::string line = log.substr(lineStart, newline - lineStart);
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			std::smatch match;
			if (std::regex_search(line, match, ending)) {
				text += line.substr(0, match.position(0));
				whole = true;
				end = newline + 1;
				break;
			}
			text += line + "\n";
			lineStart = newline + 1;
			if (log.compare(lineStart, sizeof(kContinuation) - 1, kContinuation) == 0)
				lineStart += sizeof(kContinuation) - 1;
			else if (lineStart < log.size())
				break;
		}
		if (!whole)
			break;
		utterances.push_back({text, at, end});
		at = log.find(kSpeechMarker, end);
	}
	return utterances;
}

}	// namespace


std::vector<std::string>
ScreenReader::SpokenSinceMark()
{
	pthread_mutex_lock(&fLock);
	std::vector<Utterance> utterances = ParseSpeech(fLog, fMark);
	pthread_mutex_unlock(&fLock);
	std::vector<std::string> texts;
	for (const Utterance& utterance : utterances)
		texts.push_back(utterance.text);
	return texts;
}


void
ScreenReader::Mark()
{
	pthread_mutex_lock(&fLock);
	std::vector<Utterance> utterances = ParseSpeech(fLog, fMark);
	if (!utterances.empty()) {
		fMark = utterances.back().end;
		fMarkInText = 0;
	}
	pthread_mutex_unlock(&fLock);
}


bool
ScreenReader::WaitToSay(const std::string& words, int timeoutMs)
{
	long deadline = MonotonicMs() + timeoutMs;
	for (;;) {
		pthread_mutex_lock(&fLock);
		std::vector<Utterance> utterances = ParseSpeech(fLog, fMark);
		for (const Utterance& utterance : utterances) {
			// Several things may be said in one breath: what comes after the
			// words found last is still to be heard.
			size_t from = utterance.start == fMark ? fMarkInText : 0;
			size_t found = utterance.text.find(words, from);
			if (found != std::string::npos) {
				fMark = utterance.start;
				fMarkInText = found + words.size();
				pthread_mutex_unlock(&fLock);
				return true;
			}
		}
		pthread_mutex_unlock(&fLock);
		if (MonotonicMs() >= deadline)
			return false;
		usleep(50000);
	}
}


ScreenReader::Position
ScreenReader::Here()
{
	pthread_mutex_lock(&fLock);
	Position here = {fMark, fMarkInText};
	pthread_mutex_unlock(&fLock);
	return here;
}


std::vector<std::string>
ScreenReader::SpokenSince(const Position& from)
{
	pthread_mutex_lock(&fLock);
	std::vector<Utterance> utterances = ParseSpeech(fLog, from.offset);
	size_t mark = fMark;
	size_t markInText = fMarkInText;
	pthread_mutex_unlock(&fLock);
	std::vector<std::string> texts;
	for (const Utterance& utterance : utterances) {
		if (utterance.start > mark)
			break;
		size_t begin = utterance.start == from.offset ? from.inText : 0;
		size_t end = utterance.start == mark ? markInText : std::string::npos;
		if (end != std::string::npos && end < begin)
			end = begin;
		texts.push_back(utterance.text.substr(begin, end == std::string::npos ? end
			: end - begin));
	}
	return texts;
}


std::string
ScreenReader::Transcript()
{
	std::string transcript = "\nOrca said since the last step:";
	for (const std::string& text : SpokenSinceMark())
		transcript += "\n  \"" + text + "\"";
	return transcript;
}


bool
ScreenReader::Key(const std::string& key)
{
	return RunTool({"env", "DISPLAY=" + fDisplay, FindTool("xdotool"), "key", "--clearmodifiers",
		key});
}


bool
ScreenReader::WaitForWindow(const std::string& title)
{
	std::string windows;
	if (!RunTool({"timeout", "30", "env", "DISPLAY=" + fDisplay, FindTool("xdotool"), "search",
			"--sync", "--onlyvisible", "--name", "^" + title + "$"}, "", &windows))
		return false;
	fWindow = windows.substr(0, windows.find('\n'));
	fTitle = title;
	return !fWindow.empty();
}


bool
ScreenReader::WaitForKeyboard(bool inAlert)
{
	long deadline = MonotonicMs() + 20000;
	while (MonotonicMs() < deadline) {
		std::string focus;
		std::string name;
		if (RunTool({"env", "DISPLAY=" + fDisplay, FindTool("xdotool"), "getwindowfocus", "-f"},
				"", &focus)) {
			focus = focus.substr(0, focus.find('\n'));
			if (!inAlert && focus == fWindow)
				return true;
			// An alert is a window of the program's own title.
			if (inAlert && focus != fWindow
				&& RunTool({"env", "DISPLAY=" + fDisplay, FindTool("xdotool"), "getwindowname",
					focus}, "", &name)
				&& name == fTitle + "\n")
				return true;
		}
		usleep(100000);
	}
	return false;
}


bool
ScreenReader::Type(const std::string& text)
{
	return RunTool({"env", "DISPLAY=" + fDisplay, FindTool("xdotool"), "type", "--delay", "30",
		"--", text});
}


testing::AssertionResult
ScreenReader::Act(const std::string& role, const std::string& name, const std::string& action)
{
	std::vector<std::string> command = {"env"};
	for (const auto& [variable, value] : SessionEnvironment())
		command.push_back(variable + "=" + value);
	for (const std::string& argument : {FindTool("python3"),
			std::string(TESSIVAR_SOURCE_DIR "/tests/screenreader/assistive-action.py"),
			std::string("tessivar"), role, name, action})
		command.push_back(argument);
	return RunTool(command);
}


bool
ScreenReader::SaveLog(const std::string& path)
{
	pthread_mutex_lock(&fLock);
	std::string log = fLog;
	pthread_mutex_unlock(&fLock);
	return WriteFile(path, log);
}


bool
ScreenReader::Screenshot(const std::string& path)
{
	return RunTool({"import", "-display", fDisplay, "-window", "root", path});
}
