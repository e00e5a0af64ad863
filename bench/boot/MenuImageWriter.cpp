/*
 * Puts the boot menu on a partitioned image the way the installer does:
 * through LegacyBootDrive::WriteBootMenu, with every partition shown.
 *
 * Usage: bench_write_menu IMAGE NAME:OFFSET [NAME:OFFSET...]
 * The menu waits without a timeout, on the first entry.
 */
#include <SettingsMessage.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <LegacyBootDrive.h>
#include <Message.h>


int
main(int argc, char** argv)
{
	if (argc < 3) {
		fprintf(stderr, "usage: %s IMAGE NAME:OFFSET...\n", argv[0]);
		return 2;
	}

	BMessage settings;
	SettingsMessage::SetDisk(&settings, argv[1]);
	SettingsMessage::SetDefaultPartition(&settings, 0);
	SettingsMessage::SetTimeout(&settings, -1);
	for (int i = 2; i < argc; i++) {
		const char* colon = strrchr(argv[i], ':');
		if (colon == nullptr) {
			fprintf(stderr, "%s: not NAME:OFFSET\n", argv[i]);
			return 2;
		}
		PartitionRecord partition;
		partition.show = true;
		partition.name.SetTo(argv[i], (int32)(colon - argv[i]));
		partition.drive = (int8)0x80;
		partition.offset = strtoll(colon + 1, nullptr, 0);
		SettingsMessage::AddPartition(&settings, partition);
	}

	LegacyBootDrive drive;
	status_t status = drive.WriteBootMenu(&settings);
	if (status != B_OK) {
		fprintf(stderr, "WriteBootMenu failed: status %#x\n",
			(unsigned)status);
		return 1;
	}
	return 0;
}
