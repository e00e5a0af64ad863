#ifndef SETTINGS_MESSAGE_H
#define SETTINGS_MESSAGE_H

// The settings message: the one BMessage in which the installer keeps what
// the user chose and what discovery found. Its keys are spelled here and
// nowhere else; a partition record is read and written whole through
// SettingsMessage, so that no reader forgets a field's default.

#include <String.h>
#include <SupportDefs.h>

class BMessage;

// Top-level keys.
const char kInstallKey[] = "install";
const char kDefaultPartitionKey[] = "defaultPartition";
const char kTimeoutKey[] = "timeout";
const char kFileKey[] = "file";
const char kDiskKey[] = "disk";
const char kDiskDeviceKey[] = "diskDevice";
const char kDiskInodeKey[] = "diskInode";
const char kInstalledMenuKey[] = "installedMenu";
const char kBootAreaContentKey[] = "bootAreaContent";
const char kBootAreaInUseKey[] = "bootAreaInUse";
const char kPartitionKey[] = "partition";
// The numbers (int32) of the extended partitions that discovery found: they
// hold the logical ones and are no entry of their own.
const char kExtendedPartitionKey[] = "extendedPartition";

// What discovery read of the disk's first 2048 bytes, beside its device and
// inode: the disk signature (bytes 440 to 443, int32), the bytes themselves
// (raw data) and "incompleteMenu" (bool) when only one of the menu's two
// stages is there ("installedMenu" is then true too). A backup adds the
// 2048 bytes it saved as "savedBootArea" (raw data), which the install
// compares with the disk just before it writes. "restoreFromOtherDisk"
// (bool) lets a restore write a file saved from a disk with another disk
// signature, once the user has agreed to it.
const char kDiskSignatureKey[] = "diskSignature";
const char kDiscoveredBootAreaKey[] = "discoveredBootArea";
const char kIncompleteMenuKey[] = "incompleteMenu";
const char kSavedBootAreaKey[] = "savedBootArea";
const char kRestoreFromOtherDiskKey[] = "restoreFromOtherDisk";
// The file that a restore of this run read (string), which a backup then
// never replaces.
const char kRestoredFileKey[] = "restoredFile";

// Written by the backup page: true when the user already agreed, in the file
// panel, to replace the file now named by "file".
const char kFileReplaceConfirmedKey[] = "fileReplaceConfirmed";

// The boot disk choice. Discovery adds one "diskCandidate" record for every
// disk it could take as the boot disk, in the order in which the platform
// lists them, each with "path" (string), "model" (string, empty when the
// disk names none) and "size" (int64, bytes), and "startedThroughUEFI"
// (bool) when the PC was started through UEFI. The first page stores the
// disk the user picks under "chosenDisk" (string); discovery then reads that
// disk instead of the first one listed.
const char kDiskCandidateKey[] = "diskCandidate";
const char kStartedThroughUEFIKey[] = "startedThroughUEFI";
const char kChosenDiskKey[] = "chosenDisk";

// Fields of a "partition" record ("path" and "size" also of a "diskCandidate"
// record, with "model").
const char kShowKey[] = "show";
const char kNameKey[] = "name";
const char kTypeKey[] = "type";
const char kPathKey[] = "path";
const char kModelKey[] = "model";
const char kDriveKey[] = "drive";
const char kSizeKey[] = "size";
const char kOffsetKey[] = "offset";
const char kBootSectorKey[] = "bootSector";
const char kBootSectorHiddenKey[] = "bootSectorHidden";
const char kNumberKey[] = "number";
const char kMapTypeKey[] = "mapType";
const char kBootableKey[] = "bootable";


// One "partition" record. A field the record lacks reads as its default:
// not shown, empty texts, drive 0, size and offset 0.
struct PartitionRecord {
	bool		show = false;
	BString		name;
	BString		type;
	BString		path;
	int8		drive = 0;
	int64		size = 0;
	int64		offset = 0;
	// What the partition's first sector would start, as a BootSector
	// verdict (0: discovery said nothing), and the sector at which its
	// boot code looks for the partition when that is not where it starts
	// (-1 otherwise). BootSector makes the texts where they are shown: two
	// texts made for every partition were most of what recording one cost.
	int32		bootSector = 0;
	int64		bootSectorHidden = -1;
	// The number Linux gives the partition (1 to 4 primary, from 5
	// logical), and the type byte and boot flag of its map entry (0 and
	// false on a map that has none).
	int32		number = 0;
	uint8		mapType = 0;
	bool		bootable = false;
};


// One "diskCandidate" record: a disk that discovery could take as the boot
// disk. A field the record lacks reads as empty or 0.
struct DiskCandidate {
	BString		path;
	// Empty when the disk names none.
	BString		model;
	// Bytes.
	int64		size = 0;
};


// What discovery noted of the boot disk itself, beside its partitions.
struct DiscoveredDisk {
	// The device and inode behind the path discovery opened: the writers
	// compare them, so that they write the disk that was read.
	int64		device = 0;
	int64		inode = 0;
	// Bytes 440 to 443.
	uint32		signature = 0;
	// The disk's first 2048 bytes.
	const uint8* bootArea = NULL;
	bool		installedMenu = false;
	// Only one of the menu's two stages is there.
	bool		incompleteMenu = false;
	// What else the area holds (NULL when nothing is known), and whether a
	// volume or a partition map still uses it.
	const char*	content = NULL;
	bool		inUse = false;
};


class SettingsMessage {
public:
	// The keys every run starts with, in the order the wizard adds them:
	// "install", "defaultPartition" 0, "timeout" and "file".
	static	void				AddDefaults(BMessage* settings, bool install, int32 timeout,
									const char* file);
	// A fresh message for reading `disk` instead of the one read: the
	// choices made so far (the default partition back at the first) and the
	// disks discovery listed, for it lists them only until one is chosen.
	static	void				StartOver(const BMessage* settings, const char* disk,
									BMessage* fresh);

	// Top-level values. A setter adds the key the first time and replaces
	// its value after; a getter that answers a status fails on a missing
	// key, the others read it as its default.
	static	bool				Install(const BMessage* settings);
	static	void				SetInstall(BMessage* settings, bool install);
	static	status_t			GetDefaultPartition(const BMessage* settings, int32* index);
	static	void				SetDefaultPartition(BMessage* settings, int32 index);
	static	status_t			GetTimeout(const BMessage* settings, int32* seconds);
	static	void				SetTimeout(BMessage* settings, int32 seconds);
	static	BString				File(const BMessage* settings);
	static	void				SetFile(BMessage* settings, const char* path);
	static	bool				FileReplaceConfirmed(const BMessage* settings);
	static	void				SetFileReplaceConfirmed(BMessage* settings, bool confirmed);
	static	bool				HasDisk(const BMessage* settings);
	static	status_t			GetDisk(const BMessage* settings, BString* path);
	static	BString				Disk(const BMessage* settings);
	static	void				SetDisk(BMessage* settings, const char* path);
	static	bool				HasChosenDisk(const BMessage* settings);
	static	status_t			GetChosenDisk(const BMessage* settings, BString* path);
	static	void				SetChosenDisk(BMessage* settings, const char* path);

	static	void				AddDiscoveredDisk(BMessage* settings,
									const DiscoveredDisk& disk);
	// False when discovery did not note them: a caller that knows the disk
	// by its path alone.
	static	bool				GetDiskFile(const BMessage* settings, int64* device,
									int64* inode);
	static	bool				GetDiskSignature(const BMessage* settings, uint32* signature);
	// Whether a backup whose disk signature is `saved` comes from another
	// disk than the one discovery read, with both signatures as the texts
	// say them; false when discovery noted none.
	static	bool				SavedFromOtherDisk(const BMessage* settings, uint32 saved,
									BString* savedText, BString* diskText);
	static	BString				DiskSignatureText(uint32 signature);
	// The disk's first 2048 bytes as discovery read them; false when it did
	// not read them.
	static	bool				GetDiscoveredBootArea(const BMessage* settings,
									const void** bytes, ssize_t* size);
	// The 2048 bytes the backup saved, which the install compares with the
	// disk just before it writes; false when there are none.
	static	bool				GetSavedBootArea(const BMessage* settings, const void** bytes,
									ssize_t* size);
	static	void				SetSavedBootArea(BMessage* settings, const uint8* bytes);
	static	void				ForgetSavedBootArea(BMessage* settings);
	// The file that a restore of this run read; empty when none did.
	static	BString				RestoredFile(const BMessage* settings);
	static	void				SetRestoredFile(BMessage* settings, const char* path);
	// Whether the user agreed to restore a file saved from a disk with
	// another disk signature; false removes the agreement.
	static	bool				RestoreFromOtherDisk(const BMessage* settings);
	static	void				SetRestoreFromOtherDisk(BMessage* settings, bool agreed);

	// What discovery found in the disk's first 2048 bytes: whether they
	// hold a menu of this system, and what they hold otherwise (empty when
	// nothing is known).
	static	bool				InstalledMenu(const BMessage* settings);
	static	bool				IncompleteMenu(const BMessage* settings);
	static	BString				BootAreaContent(const BMessage* settings);
	static	bool				BootAreaInUse(const BMessage* settings);

	// The disks discovery could take, in the platform's order.
	static	int32				CountDiskCandidates(const BMessage* settings);
	static	status_t			GetDiskCandidate(const BMessage* settings, int32 index,
									DiskCandidate* candidate);
	static	status_t			AddDiskCandidate(BMessage* settings,
									const DiskCandidate& candidate);
	static	bool				StartedThroughUEFI(const BMessage* settings);
	static	void				SetStartedThroughUEFI(BMessage* settings);

	static	int32				CountPartitions(const BMessage* settings);

	// Record `index` of the "partition" list; B_BAD_INDEX (or the look-up's
	// own failure) past its end, which is how the list is walked.
	static	status_t			GetPartition(const BMessage* settings, int32 index,
									PartitionRecord* record);

	// Appends a record with every field of `record`, the boot sector's two
	// only when discovery set them.
	static	status_t			AddPartition(BMessage* settings, const PartitionRecord& record);

	static	void				AddExtendedPartition(BMessage* settings, int32 number);
	static	bool				IsExtendedPartition(const BMessage* settings, int32 number);

	// Change one of the two fields a person changes in record `index`,
	// leaving the others as discovery wrote them.
	static	status_t			SetShown(BMessage* settings, int32 index, bool show);
	static	status_t			SetName(BMessage* settings, int32 index, const char* name);
};

#endif
