// Runs one operation of the boot drive on an image and prints its status, so
// that a test can run it in a process of its own with the fault library
// preloaded:
//
//   drive-action discover                 (the disks of TESSIVAR_DISKS)
//   drive-action save DISK FILE
//   drive-action backup DISK FILE         (as the wizard saves it: beside FILE,
//                                          then renamed over it)
//   drive-action install DISK OFFSET...   (one shown entry per byte offset)
//   drive-action restore DISK FILE
//   drive-action check DISK
//
// The last line of standard output is "status=<status_t in decimal>";
// discover prints every partition it recorded and "partitions=<count>"
// before it. install and restore name
// the disk by its device and inode as discovery would, taken with stat,
// which the fault library leaves alone.

#include <BackupFile.h>
#include <SettingsMessage.h>
#include <File.h>
#include <LegacyBootDrive.h>
#include <Message.h>
#include <StorageDefs.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

BMessage
SettingsFor(const char* disk)
{
	BMessage settings;
	settings.AddInt32(kDefaultPartitionKey, 0);
	settings.AddInt32(kTimeoutKey, -1);
	settings.AddString(kDiskKey, disk);
	struct stat st;
	if (stat(disk, &st) == 0) {
		settings.AddInt64(kDiskDeviceKey, (int64)st.st_dev);
		settings.AddInt64(kDiskInodeKey, (int64)st.st_ino);
	}
	return settings;
}


// One line per recorded partition, "entry=<offset> <type> <name>", and
// their count.
void
PrintPartitions(const BMessage& settings)
{
	BMessage partition;
	int32 count = 0;
	for (; settings.FindMessage(kPartitionKey, count, &partition) == B_OK; count++) {
		const char* name = "";
		const char* type = "";
		int64 offset = -1;
		partition.FindString(kNameKey, &name);
		partition.FindString(kTypeKey, &type);
		partition.FindInt64(kOffsetKey, &offset);
		printf("entry=%lld %s %s\n", (long long)offset, type, name);
	}
	printf("partitions=%d\n", (int)count);
}


status_t
Run(int count, char** arguments)
{
	LegacyBootDrive drive;
	const char* action = arguments[1];
	if (strcmp(action, "discover") == 0) {
		BMessage settings;
		status_t status = drive.ReadPartitions(&settings);
		PrintPartitions(settings);
		return status;
	}

	if (count < 3)
		return B_BAD_VALUE;
	BMessage settings = SettingsFor(arguments[2]);
	if (strcmp(action, "check") == 0)
		return drive.CheckWriteAccess(&settings);
	if (strcmp(action, "install") == 0) {
		for (int i = 3; i < count; i++) {
			BMessage partition;
			partition.AddBool(kShowKey, true);
			partition.AddString(kNameKey, "entry");
			partition.AddInt8(kDriveKey, (int8)0x80);
			partition.AddInt64(kOffsetKey, strtoll(arguments[i], NULL, 0));
			settings.AddMessage(kPartitionKey, &partition);
		}
		return drive.WriteBootMenu(&settings);
	}

	if (count < 4)
		return B_BAD_VALUE;
	if (strcmp(action, "backup") == 0) {
		DriveReport report;
		return BackupFile(arguments[3]).Save(&drive, &settings, &report);
	}
	if (strcmp(action, "save") == 0) {
		BFile file(arguments[3], B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		return drive.SaveMasterBootRecord(&settings, &file);
	}
	if (strcmp(action, "restore") == 0) {
		BFile file(arguments[3], B_READ_ONLY);
		return drive.RestoreMasterBootRecord(&settings, &file);
	}
	return B_BAD_VALUE;
}

}	// namespace


int
main(int count, char** arguments)
{
	if (count < 2) {
		fprintf(stderr, "usage: drive-action discover|save|install|restore|check ...\n");
		return 2;
	}
	status_t status = Run(count, arguments);
	printf("status=%d\n", (int)status);
	return 0;
}
