/*
 * Boots disk images in qemu-system-i386 and measures, for each, the time
 * from the emulator's start until a given text is in VGA text memory. The
 * images take turns, so that a slower or busier moment of the machine
 * weighs on all of them alike.
 *
 * Watching must not slow the guest: every monitor command holds the lock
 * that the guest's video writes also need, so a full screen dump every
 * millisecond slows a program that writes much to the screen more than one
 * that writes little. A first boot of each image, not counted, finds where
 * its text appears; the counted boots then poll only those few cells.
 *
 * Usage: bench_boot_timer RUNS IMAGE TEXT [IMAGE TEXT...]
 * Prints one line per image with the median, minimum and maximum in
 * milliseconds and the ratio of its median to the first image's, followed
 * by the image's name.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "QemuMachine.h"
#include "VgaScreen.h"


static const int kBootTimeout = 20000;
static const uint32_t kTextMemory = 0xb8000;


struct Subject {
	std::string			image;
	std::string			text;
	int					row = -1;
	int					column = -1;
	std::vector<double>	milliseconds;
};


static double
median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	size_t middle = values.size() / 2;
	if (values.size() % 2 == 1)
		return values[middle];
	return (values[middle - 1] + values[middle]) / 2;
}


static double
milliseconds_since(QemuMachine::Clock::time_point start)
{
	return std::chrono::duration<double, std::milli>(
		QemuMachine::Clock::now() - start).count();
}


// Boots the image once, watching the whole screen, and notes where the
// text shows up.
static bool
locate_text(const std::string& directory, Subject& subject)
{
	QemuMachine machine(directory);
	if (!machine.Start(subject.image)) {
		fprintf(stderr, "%s\n", machine.LastError().c_str());
		return false;
	}
	VgaScreen screen;
	bool shown = machine.WaitForScreen([&](const VgaScreen& current) {
		return current.Contains(subject.text);
	}, kBootTimeout, screen, 5);
	if (!shown) {
		fprintf(stderr, "%s: \"%s\" not shown: %s\n%s", subject.image.c_str(),
			subject.text.c_str(), machine.LastError().c_str(),
			screen.Dump().c_str());
		return false;
	}
	for (int row = 0; row < VgaScreen::kRows; row++) {
		size_t column = screen.Row(row).find(subject.text);
		if (column != std::string::npos) {
			subject.row = row;
			subject.column = (int)column;
			return true;
		}
	}
	return false;
}


// Answers the milliseconds from the start of qemu until the text is in its
// cells, or a negative value when it did not show in time.
static double
time_boot(const std::string& directory, const Subject& subject)
{
	QemuMachine machine(directory);
	if (!machine.Start(subject.image)) {
		fprintf(stderr, "%s\n", machine.LastError().c_str());
		return -1;
	}
	uint32_t address = kTextMemory
		+ (subject.row * VgaScreen::kColumns + subject.column) * 2;
	int length = (int)subject.text.size() * 2;
	std::string cells;
	while (milliseconds_since(machine.StartTime()) < kBootTimeout) {
		if (!machine.ReadMemory(address, length, cells)) {
			fprintf(stderr, "%s: %s\n", subject.image.c_str(),
				machine.LastError().c_str());
			return -1;
		}
		double elapsed = milliseconds_since(machine.StartTime());
		bool complete = true;
		for (size_t i = 0; i < subject.text.size() && complete; i++)
			complete = cells[i * 2] == subject.text[i];
		if (complete)
			return elapsed;
		std::this_thread::sleep_for(std::chrono::microseconds(500));
	}
	fprintf(stderr, "%s: \"%s\" not shown in time\n", subject.image.c_str(),
		subject.text.c_str());
	return -1;
}


int
main(int argc, char** argv)
{
	if (argc < 4 || argc % 2 != 0) {
		fprintf(stderr, "usage: %s RUNS IMAGE TEXT [IMAGE TEXT...]\n",
			argv[0]);
		return 2;
	}
	int runs = atoi(argv[1]);
	std::vector<Subject> subjects;
	for (int i = 2; i + 1 < argc; i += 2) {
		Subject subject;
		subject.image = argv[i];
		subject.text = argv[i + 1];
		subjects.push_back(subject);
	}

	char directory[] = "/tmp/tessivar-boot-bench-XXXXXX";
	if (mkdtemp(directory) == nullptr) {
		perror("mkdtemp");
		return 1;
	}

	int status = 0;
	for (Subject& subject : subjects) {
		if (!locate_text(directory, subject))
			status = 1;
	}
	for (int run = 0; run < runs && status == 0; run++) {
		for (Subject& subject : subjects) {
			double milliseconds = time_boot(directory, subject);
			if (milliseconds < 0) {
				status = 1;
				break;
			}
			subject.milliseconds.push_back(milliseconds);
		}
	}
	std::string cleanup = std::string("rm -rf '") + directory + "'";
	if (system(cleanup.c_str()) != 0)
		fprintf(stderr, "could not remove %s\n", directory);
	if (status != 0)
		return status;

	double base = median(subjects[0].milliseconds);
	for (const Subject& subject : subjects) {
		const std::vector<double>& values = subject.milliseconds;
		double middle = median(values);
		printf("median %7.1f ms  min %7.1f  max %7.1f  ratio %.3f  %s\n",
			middle, *std::min_element(values.begin(), values.end()),
			*std::max_element(values.begin(), values.end()), middle / base,
			subject.image.c_str());
	}
	return 0;
}
