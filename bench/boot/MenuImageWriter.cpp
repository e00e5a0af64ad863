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
#include <string>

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
	settings.AddString(kDiskKey, argv[1]);
	settings.AddInt32(kDefaultPartitionKey, 0);
	settings.AddInt32(kTimeoutKey, -1);
	for (int i = 2; i < argc; i++) {
		const char* colon = strrchr(argv[i], ':');
		if (colon == nullptr) {
			fprintf(stderr, "%s: not NAME:OFFSET\n", argv[i]);
			return 2;
		}
		BMessage partition;
		partition.AddBool(kShowKey, true);
		std::string name(argv[i], (size_t)(colon - argv[i]));
		partition.AddString(kNameKey, name.c_str());
		partition.AddInt8(kDriveKey, (int8)0x80);
		partition.AddInt64(kOffsetKey, strtoll(colon + 1, nullptr, 0));
		settings.AddMessage(kPartitionKey, &partition);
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
