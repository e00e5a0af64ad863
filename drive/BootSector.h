#ifndef BOOT_SECTOR_H
#define BOOT_SECTOR_H

#include <String.h>
#include <SupportDefs.h>

// What the boot menu meets when it starts a partition: the partition's first
// sector, which it loads to 0000:7C00 and jumps to with nothing but the drive
// number in DL. Tells what that code is, where a signature gives it away, and
// why it would not start.
class BootSector {
public:
	// `sector` holds the partition's first 512 bytes; `startSector` is where
	// the partition really starts, in 512-byte sectors from the disk's start.
	BootSector(const uint8* sector, int64 startSector);

	// A short noun for what the sector holds: "empty", "no boot signature",
	// the loader's name, or "unknown boot code".
	const char* Verdict() const;

	// Why the menu would fail to start the partition, in one sentence; empty
	// when nothing speaks against it.
	const BString& Problem() const;

	// The verdict of a sector that could not be read.
	static const char* const kUnreadable;

private:
	void _Inspect();
	bool _IsEmpty() const;
	bool _HasBootSignature() const;
	bool _Contains(const char* text, size_t size) const;
	bool _HasFatParameters() const;
	void _CheckHiddenSectors();

	const uint8* fSector;
	int64 fStartSector;
	const char* fVerdict;
	BString fProblem;
};

#endif
