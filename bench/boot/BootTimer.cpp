/*
 * Boots disk images in qemu-system-i386 and measures, for each, the time
 * from the emulator's start until a given text is in VGA text memory. The
 * images take turns, so that a slower or busier moment of the machine
 * weighs on all of them alike.
 *
 * Usage: bench_boot_timer RUNS IMAGE TEXT [IMAGE TEXT...]
 * Prints one line per image with the median, minimum and maximum in
 * milliseconds, and the ratio of each median to the first one.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "QemuMachine.h"
#include "VgaScreen.h"


struct Subject {
	std::string			image;
	std::string			text;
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


// Answers the milliseconds from the start of qemu until the text showed,
// or a negative value when it did not in time.
static double
time_boot(const std::string& directory, const Subject& subject)
{
	QemuMachine machine(directory);
	if (!machine.Start(subject.image)) {
		fprintf(stderr, "%s\n", machine.LastError().c_str());
		return -1;
	}
	VgaScreen screen;
	const std::string& text = subject.text;
	bool shown = machine.WaitForScreen([&](const VgaScreen& current) {
		return current.Contains(text);
	}, 20000, screen, 1);
	if (!shown) {
		fprintf(stderr, "%s: \"%s\" not shown: %s\n%s", subject.image.c_str(),
			text.c_str(), machine.LastError().c_str(), screen.Dump().c_str());
		return -1;
	}
	return std::chrono::duration<double, std::milli>(
		QemuMachine::Clock::now() - machine.StartTime()).count();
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
	for (int i = 2; i + 1 < argc; i += 2)
		subjects.push_back({argv[i], argv[i + 1], {}});

	char directory[] = "/tmp/tessivar-boot-bench-XXXXXX";
	if (mkdtemp(directory) == nullptr) {
		perror("mkdtemp");
		return 1;
	}

	int status = 0;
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
		printf("%-40s median %8.1f ms  min %8.1f  max %8.1f  ratio %.3f\n",
			subject.image.c_str(), middle,
			*std::min_element(values.begin(), values.end()),
			*std::max_element(values.begin(), values.end()), middle / base);
	}
	return 0;
}
