/*
 * Runs partition discovery once on one disk image, as the installer does at
 * start-up, and prints how many partitions it recorded and its verdict.
 *
 * Usage: bench_discovery IMAGE
 * Exits 0 when discovery accepted the disk.
 */
#include <SettingsMessage.h>
#include <stdio.h>
#include <stdlib.h>

#include <LegacyBootDrive.h>
#include <Message.h>


int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
		return 2;
	}
	// The image, and nothing of this machine, is the disk.
	setenv("TESSIVAR_DISKS", argv[1], 1);

	BMessage settings;
	LegacyBootDrive drive;
	status_t status = drive.ReadPartitions(&settings);

	// Counted without copying the records out: only discovery is timed.
	int32 count = SettingsMessage::CountPartitions(&settings);
	printf("%d partitions, status %#x\n", (int)count, (unsigned)status);
	return status == B_OK ? 0 : 1;
}
