#ifndef BOOT_SECTOR_H
#define BOOT_SECTOR_H

#include <String.h>
#include <SupportDefs.h>

struct PartitionRecord;

// What the boot menu meets when it starts a partition: the partition's first
// sector, which it loads to 0000:7C00 and jumps to with nothing but the drive
// number in DL. Tells what that code is, where a signature gives it away, and
// why it would not start.
class BootSector {
public:
	// What the sector holds. The numbers are what a partition record keeps
	// (PartitionRecord::bootSector); 0 is no verdict at all.
	enum Verdict {
		kNoVerdict = 0,
		kUnreadable,
		kEmpty,
		kNoBootSignature,
		kSyslinux,
		kExtlinux,
		kGrub,
		kNoBootLoader,
		kWindowsBootCode,
		kNTBootCode,
		kDOSBootCode,
		kFreeDOSBootCode,
		kNTFSBootCode,
		kExFATBootCode,
		kUnknownBootCode,
		kNoBootCode,		// a signature, but nothing but zeros to run
	};

	// `sector` holds the partition's first 512 bytes; `startSector` is where
	// the partition really starts, in 512-byte sectors from the disk's start.
	BootSector(const uint8* sector, int64 startSector);

	Verdict GetVerdict() const;
	// The sector at which the boot code looks for its partition when that
	// is not where the partition starts; -1 otherwise.
	int64 HiddenSectors() const;

	// A short noun for what the sector holds: "empty", "no boot signature",
	// the loader's name, or "unknown boot code"; untranslated, for _().
	// NULL for kNoVerdict or a number that is no verdict.
	static const char* VerdictName(int32 verdict);

	// Why the menu would fail to start a partition that starts at
	// `startSector`, with `verdict` and `hidden` as above, in one sentence;
	// empty when nothing speaks against it.
	static BString Problem(int32 verdict, int64 hidden, int64 startSector);
	// The same, for one partition's record.
	static BString Problem(const PartitionRecord& record);

private:
	void _Inspect();
	bool _IsEmpty() const;
	bool _CodeAreaIsEmpty() const;
	bool _HasBootSignature() const;
	bool _Contains(const char* text, size_t size) const;
	bool _HasFatParameters() const;
	void _CheckHiddenSectors();

	const uint8* fSector;
	int64 fStartSector;
	Verdict fVerdict;
	int64 fHidden;
};

#endif
