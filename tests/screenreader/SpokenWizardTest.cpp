// The wizard as a blind user meets it: Orca listens on a desktop of the
// test's own, the wizard is worked with keys alone, and each step is judged
// by what Orca says, then the disk by its bytes.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RunTool.h"
#include "SampleDisk.h"
#include "ScreenReader.h"
#include "TempDirectory.h"
#include "WholeFile.h"

namespace {

// One step of a road through the wizard: the keys pressed, and the words
// Orca must say for them, in this order. Among the keys, "type:" types the
// text after it, "toggle:" has an assistive tool toggle the list item
// named after it, kInAlert waits until an alert has the keyboard, and
// kKeyboardBack until the window has it again after the alert.
const char kInAlert[] = "wait for the alert";
const char kKeyboardBack[] = "wait for the window";

struct Step {
	std::vector<std::string> keys;
	std::vector<std::string> said;
	// Words that Orca must not say on the way to the last of `said`.
	std::vector<std::string> unsaid = {};
};


class SpokenWizardTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		ASSERT_TRUE(fDisk.Make());
		fOriginal = fDisk.Contents();
		fReader = std::make_unique<ScreenReader>(fTemp.Join("desktop"));
		ASSERT_TRUE(fReader->Start()) << fReader->Failure();
	}

	void TearDown() override
	{
		// What Orca heard and what the screen showed, kept for a look.
		if (HasFailure()) {
			std::string name = fTemp.Base() + "/tessivar-spoken-wizard-failure";
			fReader->Screenshot(name + ".png");
			fReader->SaveLog(name + ".log");
		}
		fReader.reset();
	}

	// The wizard on the sample disk, started as the desktop's menu would
	// start it, on this desktop.
	void StartWizard()
	{
		ASSERT_TRUE(fReader->StartProgram({TESSIVAR_BINARY_DIR "/app/tessivar"},
			{{"TESSIVAR_DISKS", fDisk.Path()}}));
		ASSERT_TRUE(fReader->WaitForWindow("Tessivar"));
		// The window is told, and the choice that is on, before any key.
		ASSERT_TRUE(fReader->WaitToSay("Tessivar frame")) << fReader->Transcript();
		ASSERT_TRUE(fReader->WaitToSay("Install Boot Menu")) << fReader->Transcript();
	}

	void Walk(const std::vector<Step>& road)
	{
		for (size_t i = 0; i < road.size(); i++) {
			const Step& step = road[i];
			ScreenReader::Position start = fReader->Here();
			std::string keys;
			for (const std::string& key : step.keys) {
				if (key == kKeyboardBack || key == kInAlert)
					ASSERT_TRUE(fReader->WaitForKeyboard(key == kInAlert)) << "step " << i;
				else if (key.rfind("toggle:", 0) == 0)
					ASSERT_TRUE(fReader->Act("list item", key.substr(7), "toggle")) << key;
				else if (key.rfind("type:", 0) == 0)
					ASSERT_TRUE(fReader->Type(key.substr(5))) << key;
				else
					ASSERT_TRUE(fReader->Key(key)) << key;
				keys += key + " ";
			}
			for (const std::string& words : step.said) {
				ASSERT_TRUE(fReader->WaitToSay(words))
					<< "step " << i << " (" << keys << "): Orca did not say \"" << words << "\""
					<< fReader->Transcript();
			}
			for (const std::string& said : fReader->SpokenSince(start)) {
				for (const std::string& words : step.unsaid) {
					EXPECT_EQ(said.find(words), std::string::npos)
						<< "step " << i << " (" << keys << "): Orca said \"" << said << "\"";
				}
			}
		}
	}

	std::string Partition(int number) const { return fDisk.Path() + ":" + std::to_string(number); }

	// The sample disk with this boot menu written over its boot area.
	std::vector<uint8_t> DiskWithMenu(const std::vector<std::pair<std::string, int>>& entries,
		uint16_t defaultEntry, int16_t timeout) const
	{
		std::vector<MenuEntry> menu;
		for (const auto& [name, partition] : entries)
			menu.push_back({name, SampleDisk::Partitions()[partition].offset});
		std::vector<uint8_t> original(fOriginal.begin(), fOriginal.begin() + 2048);
		std::vector<uint8_t> area = ExpectedBootArea(original, menu, defaultEntry, timeout);
		std::vector<uint8_t> disk = fOriginal;
		std::copy(area.begin(), area.end(), disk.begin());
		return disk;
	}

	std::string Backup() const { return fTemp.Join("desktop/config/tesvar/MBR"); }

	TempDirectory fTemp{"tessivar-spoken"};
	SampleDisk fDisk{fTemp.Join("disk.img")};
	std::vector<uint8_t> fOriginal;
	std::unique_ptr<ScreenReader> fReader;
};


TEST_F(SpokenWizardTest, AnInstallIsToldPageByPage)
{
	ASSERT_NO_FATAL_FAILURE(StartWizard());
	Walk({
		{{}, {"selected radio button"}},
		{{"Return"}, {"Backup Master Boot Record panel", "will now be saved to disk"}},
		{{"Return"}, {"Old Master Boot Record Saved panel", "successfully save to " + Backup()}},
		// The page's heading and text, not the rows' texts, which come with
		// each row's check box, as do the check box's state and the row's
		// boot-sector problem; then the name field with its value.
		{{"Return"}, {"Partitions panel", "The following partitions were detected"},
			{"File System", "Will not start"}},
		{{"Tab"}, {"Include " + Partition(1) + " in the boot menu check box checked",
			"Will not start: Its boot sector only says that it is not a bootable disk.",
			"FAT12 File System", "3.00M"}},
		{{"Tab"}, {"Name of " + Partition(1) + " in the boot menu text", "ALPHA", "selected"}},
		{{"Tab"}, {"Include " + Partition(2) + " in the boot menu check box checked"}},
		{{"space"}, {"not checked"}},
		{{"Return"}, {"Default Partition panel", "Please specify a default partition"}},
		// The menu field's value on focus and on change, closed and open.
		{{"Tab"}, {"Default Partition: combo box", "ALPHA"}},
		{{"Down"}, {"GAMMA"}},
		{{"Up"}, {"ALPHA"}},
		{{"alt+Down"}, {"ALPHA"}},
		{{"Down"}, {"GAMMA"}},
		{{"Return"}, {"Default Partition: combo box", "GAMMA"}},
		// As an assistive tool chooses in the open list: as a click would.
		{{"alt+Down"}, {"GAMMA"}},
		{{"toggle:ALPHA"}, {"Default Partition: combo box", "ALPHA"}},
		{{"Down"}, {"GAMMA"}},
		{{"Tab"}, {"Wait Indefinitely", "selected radio button"}},
		{{"Down"}, {"Wait 5 Seconds", "selected radio button"}},
		// The summary: the entries, the default and the timeout in words.
		{{"Return"}, {"Summary panel", "ALPHA", "GAMMA", "Starts GAMMA after 5 seconds."}},
		// The confirmation is read in full, the disk named; Enter there would
		// be Back.
		{{"Return"}, {"The boot menu goes to the disk " + fDisk.Path() + ", 12.00M.",
			"About to write the boot menu to disk. Are you sure you want to continue?"}},
		{{kInAlert, "shift+Tab", "space"}, {"Installation Boot Menu Completed panel",
			"The tessivar has been successfully installed on your system."}},
	});
	ExpectDiskContents(fDisk.Contents(), DiskWithMenu({{"ALPHA", 0}, {"GAMMA", 2}}, 1, 5));

	ASSERT_TRUE(fReader->WaitForKeyboard());
	ASSERT_TRUE(fReader->Key("Return"));
	ASSERT_TRUE(fReader->Program().Wait(20000));
	EXPECT_TRUE(fReader->Program().Result().Succeeded()) << fReader->Program().Result().Describe();
}


// A program joins the screen reader only once the session has said where
// the accessibility bus is; on a busy desktop that is after its window was
// shown and took the keyboard. The window and the first page are heard all
// the same, with no key pressed.
TEST_F(SpokenWizardTest, AWindowShownBeforeTheScreenReaderJoinedIsHeard)
{
	ASSERT_TRUE(fReader->StartProgramJoiningLate({TESSIVAR_BINARY_DIR "/app/tessivar"},
		{{"TESSIVAR_DISKS", fDisk.Path()}})) << fReader->Failure();
	ASSERT_TRUE(fReader->WaitForWindow("Tessivar"));
	ASSERT_TRUE(fReader->WaitForKeyboard());
	ASSERT_TRUE(fReader->LetProgramJoin());
	Walk({{{}, {"Tessivar frame", "Install Boot Menu", "selected radio button"}}});
}


// Success and failure sound different: a restore from a file that is not
// there is refused aloud, and one from the backup says that it restored.
TEST_F(SpokenWizardTest, AnUninstallSaysWhetherItRestored)
{
	std::vector<uint8_t> installed = DiskWithMenu({{"ALPHA", 0}}, 0, -1);
	std::string backup = fTemp.Join("mbr");
	ASSERT_TRUE(WriteWholeFile(backup,
		std::vector<uint8_t>(fOriginal.begin(), fOriginal.begin() + 2048)));
	ASSERT_TRUE(fDisk.Image().Write(0, installed.data(), 2048));

	ASSERT_NO_FATAL_FAILURE(StartWizard());
	std::string missing = fTemp.Join("gone");
	Walk({
		{{"Down"}, {"Uninstall Boot Menu", "selected radio button"}},
		{{"Return"}, {"Uninstall Tessivar panel", "Please locate the Master Boot Record"}},
		{{"Tab"}, {"File: text"}},
		// Ctrl+A selects the field's text rather than opening the about box,
		// and what is typed replaces it. (A window's shortcuts are looked up
		// before Qt hands a key to the screen reader, and the keys before it
		// after: the Tab is heard before Ctrl+A, as a user would wait for it.)
		{{"ctrl+a", "type:" + missing}, {}},
		{{"Return"}, {"The file " + missing + " does not exist."}},
		// Back in the field, on the page as it was. (What Orca says of the
		// return depends on which of the window's events it hears first.)
		{{kInAlert, "Return", kKeyboardBack}, {}},
		{{"ctrl+a", "type:" + backup}, {}},
		{{"Return"}, {"About to restore the Master Boot Record (MBR) of " + fDisk.Path() + " from "
			+ backup + ". Do you wish to continue?"}},
		{{kInAlert, "shift+Tab", "space"}, {"Uninstallation Boot Menu Completed panel",
			"has been successfully restored from " + backup}},
	});
	ExpectDiskContents(fDisk.Contents(), fOriginal);
}


// Root reading a disk that the kernel refuses (a security module, a lock)
// is told that the device refused, not to start with the rights it has.
TEST_F(SpokenWizardTest, ARefusedDiskIsNamedToAnAdministrator)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "only an administrator is told so";
	std::string asan = getenv("ASAN_OPTIONS") != NULL ? getenv("ASAN_OPTIONS") : "";
	ASSERT_TRUE(fReader->StartProgram({TESSIVAR_BINARY_DIR "/app/tessivar"}, {
		{"TESSIVAR_DISKS", fDisk.Path()},
		{"LD_PRELOAD", TESSIVAR_BINARY_DIR "/tests/faultinject/libtessivar_faults.so"},
		{"TESSIVAR_FAULT_PATH", fDisk.Path()}, {"TESSIVAR_FAULT_CALL", "open"},
		{"TESSIVAR_FAULT_ERROR", "EPERM"}, {"TESSIVAR_FAULT_REPEAT", "1"},
		// The fault library comes before the sanitizer's runtime.
		{"ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "verify_asan_link_order=0"}}));
	ASSERT_TRUE(fReader->WaitForWindow("Tessivar"));
	ASSERT_TRUE(fReader->WaitToSay("Error Reading Partition Table panel"))
		<< fReader->Transcript();
	ASSERT_TRUE(fReader->WaitToSay("The disk device " + fDisk.Path() + " refused access, although"
		" Tessivar runs with administrator rights.")) << fReader->Transcript();
}


// Started from the desktop's menu, the launcher cannot use a terminal to
// say why pkexec would not run the program: the user hears it from a
// window instead.
struct StartCase {
	const char* name;
	// What the stand-in for pkexec says before it exits with 127; NULL
	// when there is no pkexec at all.
	const char* pkexecSays;
	const char* heard;
};

const StartCase kStartCases[] = {
	{"NoAgent", "Error executing command as another user: No authentication agent found.",
		"no authentication agent runs in this session"},
	{"NotAuthorized", "Error executing command as another user: Not authorized\n\n"
		"This incident has been reported.", "this account may not run it as an administrator"},
	{"NoPolkit", "Error getting authority: Error initializing authority: Could not connect",
		"could not be started with administrator rights: Error getting authority"},
	{"NoPkexec", NULL, "pkexec is not installed"},
};


class LauncherTest : public SpokenWizardTest, public testing::WithParamInterface<StartCase> {
};


TEST_P(LauncherTest, SaysInAWindowWhyItCouldNotStart)
{
	const StartCase& start = GetParam();
	// The launcher as it is installed, and the few tools it runs; pkexec
	// is a stand-in, or missing, and the user is not root, for whom the
	// launcher would start the program itself.
	std::string bin = fTemp.Join("bin");
	ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
	for (const char* tool : {"sh", "mktemp", "grep", "cat", "rm"})
		ASSERT_EQ(symlink(FindTool(tool).c_str(), (bin + "/" + tool).c_str()), 0) << tool;
	auto script = [&bin](const char* name, const std::string& body) {
		std::string text = "#!/bin/sh\n" + body;
		return WriteWholeFile(bin + "/" + name, std::vector<uint8_t>(text.begin(), text.end()))
			&& chmod((bin + "/" + name).c_str(), 0755) == 0;
	};
	ASSERT_TRUE(script("id", "echo 1000\n"));
	if (start.pkexecSays != NULL) {
		ASSERT_TRUE(script("pkexec", "printf '%s\\n' '" + std::string(start.pkexecSays)
			+ "' >&2\nexit 127\n"));
	}
	std::vector<uint8_t> source = ReadWholeFile(TESSIVAR_SOURCE_DIR "/dist/tessivar-pkexec.in");
	std::string launcher(source.begin(), source.end());
	size_t at = launcher.find("@TESSIVAR_BINDIR@");
	ASSERT_NE(at, std::string::npos);
	launcher.replace(at, strlen("@TESSIVAR_BINDIR@"), TESSIVAR_BINARY_DIR "/app");
	ASSERT_TRUE(WriteWholeFile(fTemp.Join("tessivar-pkexec"),
		std::vector<uint8_t>(launcher.begin(), launcher.end())));

	// Not as root: the launcher runs the program itself for root.
	ASSERT_TRUE(fReader->StartProgram({bin + "/sh", fTemp.Join("tessivar-pkexec")},
		{{"PATH", bin}, {"TESSIVAR_DISKS", fDisk.Path()}}));
	ASSERT_TRUE(fReader->WaitToSay(start.heard)) << fReader->Transcript();
	ASSERT_TRUE(fReader->WaitForWindow("Tessivar"));
	ASSERT_TRUE(fReader->WaitForKeyboard());
	ASSERT_TRUE(fReader->Key("Return"));
	ASSERT_TRUE(fReader->Program().Wait(20000));
	EXPECT_EQ(fReader->Program().Result().exitStatus, 127);
}

INSTANTIATE_TEST_SUITE_P(Reasons, LauncherTest, testing::ValuesIn(kStartCases),
	[](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}	// namespace
