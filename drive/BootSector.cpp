#include "BootSector.h"

#include "MasterBootRecord.h"

#include <SettingsMessage.h>

#include <ByteOrder.h>

#include <string.h>

#include <iterator>
#include <string_view>
#include <Translation.h>

using namespace std::literals;

namespace {

// Fields of the BIOS parameter block that FAT and NTFS boot sectors share.
const uint32 kOemNameOffset = 3;
const uint32 kBytesPerSectorOffset = 0x0B;
const uint32 kSectorsPerClusterOffset = 0x0D;
const uint32 kReservedSectorsOffset = 0x0E;
const uint32 kFatCountOffset = 0x10;
const uint32 kMediaOffset = 0x15;
// The partition's start as its file system believes it: boot code that is
// handed nothing but DL adds it to every sector number it reads.
const uint32 kHiddenSectorsOffset = 0x1C;

// The boot code finds its file system through the hidden-sectors field.
const uint32 kUsesHiddenSectors = 1 << 0;

// The names of the verdicts, in the order of BootSector::Verdict.
const char* const kVerdictNames[] = {
	NULL,
	N_("unreadable"),
	N_("empty"),
	N_("no boot signature"),
	N_("syslinux"),
	N_("extlinux"),
	N_("GRUB"),
	N_("no boot loader"),
	N_("Windows boot code"),
	N_("NT boot code"),
	N_("DOS boot code"),
	N_("FreeDOS boot code"),
	N_("NTFS boot code"),
	N_("exFAT boot code"),
	N_("unknown boot code"),
	N_("no boot code"),
};
static_assert(std::size(kVerdictNames) == BootSector::kNoBootCode + 1);

const int32 kAnywhere = -1;

// The x86 jumps with which a volume's boot sector steps over its parameters.
const uint8 kShortJump = 0xEB;
const uint8 kNearJump = 0xE9;

struct Signature {
	int32 offset;
	std::string_view bytes;
	BootSector::Verdict verdict;
	uint32 flags;
};

// The first match wins, so the names of loaders come before the names of
// file systems whose sectors they may sit in.
const Signature kSignatures[] = {
	// syslinux (ldlinux.bss) and extlinux write their OEM name over the
	// file system's; both read their volume from the hidden-sectors field
	// and fail with "Boot error".
	{(int32)kOemNameOffset, "SYSLINUX"sv, BootSector::kSyslinux, kUsesHiddenSectors},
	// GRUB's boot.img (GRUB 2 and GRUB Legacy's stage1 alike) ends in these
	// messages; it loads its core from sector numbers of its own.
	{kAnywhere, "GRUB \0Geom\0Hard Disk\0Read\0 Error"sv, BootSector::kGrub, 0},
	// mkfs.fat (dosfstools) and mkntfs (ntfs-3g) put code in a new volume
	// that prints this and waits for a key.
	{kAnywhere, "This is not a bootable disk."sv, BootSector::kNoBootLoader, 0},
	// Windows Vista and later: the FAT and NTFS boot sectors that load
	// BOOTMGR, named in their message "BOOTMGR is missing".
	{kAnywhere, "BOOTMGR"sv, BootSector::kWindowsBootCode, kUsesHiddenSectors},
	// Windows NT to XP: the FAT and NTFS boot sectors that load NTLDR.
	{kAnywhere, "NTLDR"sv, BootSector::kNTBootCode, kUsesHiddenSectors},
	// MS-DOS and Windows 95 to ME load IO.SYS, named as in a directory entry.
	{kAnywhere, "IO      SYS"sv, BootSector::kDOSBootCode, kUsesHiddenSectors},
	// PC DOS loads IBMBIO.COM.
	{kAnywhere, "IBMBIO  COM"sv, BootSector::kDOSBootCode, kUsesHiddenSectors},
	// FreeDOS's boot sectors load KERNEL.SYS.
	{kAnywhere, "KERNEL  SYS"sv, BootSector::kFreeDOSBootCode, kUsesHiddenSectors},
	// Any other NTFS boot sector: NTFS marks itself in the OEM name.
	{(int32)kOemNameOffset, "NTFS    "sv, BootSector::kNTFSBootCode, kUsesHiddenSectors},
	// exFAT marks itself the same way; its start lies in a field of its own.
	{(int32)kOemNameOffset, "EXFAT   "sv, BootSector::kExFATBootCode, 0},
};

bool
IsPowerOfTwo(uint32 value)
{
	return value != 0 && (value & (value - 1)) == 0;
}

}	// namespace


BootSector::BootSector(const uint8* sector, int64 startSector)
	:
	fSector(sector),
	fStartSector(startSector),
	fVerdict(kNoVerdict),
	fHidden(-1)
{
	_Inspect();
}


BootSector::Verdict
BootSector::GetVerdict() const
{
	return fVerdict;
}


int64
BootSector::HiddenSectors() const
{
	return fHidden;
}


const char*
BootSector::VerdictName(int32 verdict)
{
	if (verdict < 0 || verdict >= (int32)std::size(kVerdictNames))
		return NULL;
	return kVerdictNames[verdict];
}


BString
BootSector::Problem(int32 verdict, int64 hidden, int64 startSector)
{
	BString problem;
	switch (verdict) {
		case kUnreadable:
			problem = _("Its first sector cannot be read.");
			break;
		// TRANSLATORS: the quoted words are the boot screen's, which stays
		// English (they are bytes of the boot program): keep them as they are.
		case kEmpty:
			problem = _("Its first sector is empty: the boot menu would say \"Not a bootable"
				" partition\".");
			break;
		case kNoBootSignature:
			problem = _("Its first sector has no boot signature: the boot menu would say \"Not a"
				" bootable partition\".");
			break;
		case kNoBootLoader:
			problem = _("Its boot sector only says that it is not a bootable disk.");
			break;
		// TRANSLATORS: "Loading" is the boot screen's word, which stays English.
		case kNoBootCode:
			problem = _("Its boot code is empty: the boot menu would show \"Loading\" and then"
				" start nothing.");
			break;
		default:
			// TRANSLATORS: %1$lld is the sector the boot sector names, %2$lld the
			// partition's first sector.
			if (hidden >= 0) {
				problem.SetToFormat(_("Its boot sector looks for it at sector %1$lld, but it"
					" starts at sector %2$lld: it will not start."), (long long)hidden,
					(long long)startSector);
			}
			break;
	}
	return problem;
}


BString
BootSector::Problem(const PartitionRecord& record)
{
	return Problem(record.bootSector, record.bootSectorHidden,
		record.offset / (int64)kBlockSize);
}


void
BootSector::_Inspect()
{
	// The menu starts nothing that lacks the signature, zeros included.
	if (!_HasBootSignature()) {
		fVerdict = _IsEmpty() ? kEmpty : kNoBootSignature;
		return;
	}

	// mkfs.exfat leaves the code area zero: the menu would show "Loading"
	// and jump into nothing. Any volume's code is judged so.
	if (_CodeAreaIsEmpty()) {
		fVerdict = kNoBootCode;
		return;
	}

	const Signature* found = NULL;
	for (const Signature& signature : kSignatures) {
		bool matches = signature.offset == kAnywhere
			? _Contains(signature.bytes.data(), signature.bytes.size())
			: memcmp(fSector + signature.offset, signature.bytes.data(),
				signature.bytes.size()) == 0;
		if (matches) {
			found = &signature;
			break;
		}
	}

	if (found == NULL) {
		fVerdict = kUnknownBootCode;
		// Boot code in a FAT volume reads it through the field as a rule.
		if (_HasFatParameters())
			_CheckHiddenSectors();
		return;
	}

	fVerdict = found->verdict;
	// The same boot sector serves both; only syslinux's volume is FAT.
	if (fVerdict == kSyslinux && !_HasFatParameters())
		fVerdict = kExtlinux;
	if ((found->flags & kUsesHiddenSectors) != 0)
		_CheckHiddenSectors();
}


// The code that the first instruction jumps to, up to the signature, holds
// nothing but zeros. A sector that starts with no jump keeps its code from
// byte 0 on, as an MBR does, and is not judged here.
bool
BootSector::_CodeAreaIsEmpty() const
{
	int32 start;
	if (fSector[0] == kShortJump)
		start = 2 + (int8)fSector[1];
	else if (fSector[0] == kNearJump)
		start = 3 + (int16)read_little_endian_uint16(fSector + 1);
	else
		return false;
	if (start < 3 || start >= (int32)kBootSignatureOffset)
		return false;
	for (int32 i = start; i < (int32)kBootSignatureOffset; i++) {
		if (fSector[i] != 0)
			return false;
	}
	return true;
}


bool
BootSector::_IsEmpty() const
{
	for (uint32 i = 0; i < kBlockSize; i++) {
		if (fSector[i] != 0)
			return false;
	}
	return true;
}


bool
BootSector::_HasBootSignature() const
{
	return has_boot_signature(fSector);
}


bool
BootSector::_Contains(const char* text, size_t size) const
{
	return memmem(fSector, kBootSignatureOffset, text, size) != NULL;
}


// The checks that FAT drivers make before they trust a BIOS parameter block.
bool
BootSector::_HasFatParameters() const
{
	uint16 bytesPerSector = read_little_endian_uint16(fSector + kBytesPerSectorOffset);
	uint8 sectorsPerCluster = fSector[kSectorsPerClusterOffset];
	uint16 reservedSectors = read_little_endian_uint16(fSector + kReservedSectorsOffset);
	uint8 fatCount = fSector[kFatCountOffset];
	uint8 media = fSector[kMediaOffset];
	return IsPowerOfTwo(bytesPerSector) && bytesPerSector >= 512 && bytesPerSector <= 4096
		&& IsPowerOfTwo(sectorsPerCluster) && reservedSectors != 0
		&& (fatCount == 1 || fatCount == 2) && (media == 0xF0 || media >= 0xF8);
}


void
BootSector::_CheckHiddenSectors()
{
	uint32 hidden = read_little_endian_uint32(fSector + kHiddenSectorsOffset);
	if ((int64)hidden != fStartSector)
		fHidden = hidden;
}
