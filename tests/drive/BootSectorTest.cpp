/*
 * Puts boot sectors on a scratch disk image, some written by real tools and some built by hand,
 * and checks the verdict and the problem text that BootSector derives from them. The table-driven
 * test makes a new image for each case, reads the sector back and hands it to BootSector directly.
 * The other test partitions one image, installs syslinux in two of its partitions and compares the
 * records that LegacyBootDrive puts into the settings. The mismatch both look for is a
 * hidden-sectors field that differs from the partition's real start, counted in sectors.
 */
#include "DriveTestSupport.h"
#include "DiskImage.h"
#include "RunTool.h"
#include "ScopedDisks.h"
#include "TempDirectory.h"

#include <SettingsMessage.h>
#include <BootSector.h>
#include <String.h>

#include <functional>
#include <string>

namespace {

const uint64_t kSector = 512;
const uint64_t kMiB = 1024 * 1024;
const char* const kGrubBootImage = "/usr/lib/grub/i386-pc/boot.img";


// `start` counts sectors, as mkfs.vfat's --offset does, while `kibibytes` is the size of the file
// system: 16384 makes 32768 sectors. `hidden` is separate from `start` so that a case can write a
// field that does not match the real position.
std::vector<std::string>
FatCommand(const std::string& image, uint64_t start, int64 hidden, int fatBits,
	uint64_t kibibytes)
{
	return {"mkfs.vfat", "--offset=" + std::to_string(start), "-S", "512",
		"-h", std::to_string(hidden), "-F", std::to_string(fatBits), image,
		std::to_string(kibibytes)};
}


// A boot sector as far as these checks look at it: a FAT parameter block
// whose hidden-sectors field says `hidden`, `text` in the code area, and
// the boot signature.
std::vector<uint8_t>
FatLikeSector(uint32_t hidden, const std::string& text, const char* oemName = "MSWIN4.1")
{
	std::vector<uint8_t> sector(kSector, 0);
	// A short jump over the parameter block: 2 + 0x3C lands on 0x3E, where the code area begins.
	sector[0] = 0xEB;
	sector[1] = 0x3C;
	sector[2] = 0x90;
	// Copies exactly 8 bytes without looking for a terminator, so shorter names must be padded, as
	// in "NTFS    ".
	memcpy(&sector[3], oemName, 8);
	sector[0x0B] = 0x00;	// 512 bytes per sector
	sector[0x0C] = 0x02;
	sector[0x0D] = 8;		// sectors per cluster
	sector[0x0E] = 1;		// reserved sectors
	sector[0x10] = 2;		// FATs
	sector[0x15] = 0xF8;	// fixed disk
	// Least significant byte first: 2048 (0x800) is stored as 00 08 00 00.
	for (int i = 0; i < 4; i++)
		sector[0x1C + i] = (uint8_t)(hidden >> (8 * i));
	// There is no bounds check: `text` has 382 bytes, from 0x80 up to the signature at 510.
	memcpy(&sector[0x80], text.data(), text.size());
	sector[510] = 0x55;
	sector[511] = 0xAA;
	return sector;
}


class BootSectorTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	// Must stay declared before fImage, whose initializer asks it for a path.
	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
};

}	// namespace


// Sectors that real tools write, and sectors shaped like the ones of
// systems that cannot be installed here, each at a partition start.
TEST_F(BootSectorTest, NamesWhatTheMenuWouldStart)
{
	const uint64_t kStart = 2048;
	const std::string image = fImage.Path();
	auto put = [&](const std::vector<uint8_t>& sector) {
		return fImage.Write(kStart * kSector, sector.data(), sector.size());
	};
	// Formats first, then installs into that file system; if formatting fails, its result is
	// returned and syslinux is not run. The tools count differently: mkfs.vfat gets sector 2048,
	// syslinux gets byte 1048576.
	auto syslinux = [&](int64 hidden, int fatBits, uint64_t kibibytes) {
		testing::AssertionResult made = RunTool(FatCommand(image, kStart, hidden, fatBits,
			kibibytes));
		return made ? RunTool({"syslinux", "--install", "--offset",
			std::to_string(kStart * kSector), image}) : made;
	};
	struct Case {
		const char* what;
		std::function<testing::AssertionResult()> make;
		const char* verdict;
		const char* problem;	// a part of it; NULL when there is none
	} cases[] = {
		{"zeros", [&] { return testing::AssertionSuccess(); }, "empty",
			"\"Not a bootable partition\""},
		{"data without signature", [&] {
			// Only the first five bytes are written, so the signature's place stays zero.
			return fImage.Write(kStart * kSector, {0xEB, 0x58, 0x90, 'x', 'y'});
		}, "no boot signature", "\"Not a bootable partition\""},
		{"swapped signature", [&] {
			return fImage.Write(kStart * kSector + 510, {0xAA, 0x55});
		}, "no boot signature", "\"Not a bootable partition\""},
		{"mkfs.vfat's own code", [&] {
			return RunTool(FatCommand(image, kStart, kStart, 16, 16384));
		}, "no boot loader", "not a bootable disk"},
		{"mkntfs's own code", [&] {
			return fImage.FormatNtfs(kStart * kSector, 16 * kMiB, "win");
		}, "no boot loader", "not a bootable disk"},
		{"syslinux on FAT16, hidden sectors right", [&] {
			return syslinux(kStart, 16, 16384);
		}, "syslinux", NULL},
		{"syslinux on FAT32, hidden sectors 0", [&] {
			return syslinux(0, 32, 36 * 1024);
		}, "syslinux", "looks for it at sector 0, but it starts at sector 2048"},
		{"GRUB's boot.img, which ignores the field", [&] {
			return fImage.CopyFileIn(kGrubBootImage, kStart * kSector);
		}, "GRUB", NULL},
		{"syslinux's sector outside FAT", [&] {
			std::vector<uint8_t> sector = FatLikeSector(kStart, "Boot error", "SYSLINUX");
			// With no FATs the sector no longer passes for FAT, which turns the expected verdict
			// from "syslinux" into "extlinux".
			sector[0x10] = 0;	// no FATs
			return put(sector);
		}, "extlinux", NULL},
		{"DOS, hidden sectors of a logical partition's own table", [&] {
			return put(FatLikeSector(63, "IO      SYSMSDOS   SYS"));
		}, "DOS boot code", "looks for it at sector 63, but it starts at sector 2048"},
		{"Windows NT on FAT", [&] {
			return put(FatLikeSector(kStart, "NTLDR is missing"));
		}, "NT boot code", NULL},
		{"Windows on NTFS, hidden sectors past 32 bits", [&] {
			// All 32 bits set: the message must show the field as unsigned, 4294967295 and not -1.
			return put(FatLikeSector(0xFFFFFFFF, "BOOTMGR is missing", "NTFS    "));
		}, "Windows boot code", "looks for it at sector 4294967295"},
		{"mkfs.exfat's volume, whose code is all zeros", [&] {
			// Built in a file of its own, because mkfs.exfat is given no offset here, then copied
			// to the partition's start.
			std::string exfat = fDirectory.Join("exfat.img");
			testing::AssertionResult made = DiskImage(exfat).Create(8 * kMiB);
			if (made)
				made = RunTool({"mkfs.exfat", "-L", "data", exfat});
			return made ? fImage.CopyFileIn(exfat, kStart * kSector) : made;
		}, "no boot code", "Its boot code is empty"},
		{"a FAT sector whose code was wiped", [&] {
			std::vector<uint8_t> sector = FatLikeSector(kStart, "");
			// Clears from the jump's target up to, but not including, the signature; without the
			// signature the verdict would be a different one.
			std::fill(sector.begin() + 0x3E, sector.begin() + 510, 0);
			return put(sector);
		}, "no boot code", "\"Loading\""},
		{"other NTFS code", [&] {
			return put(FatLikeSector(kStart, "A disk read error occurred", "NTFS    "));
		}, "NTFS boot code", NULL},
		{"unknown code in FAT", [&] {
			return put(FatLikeSector(1, "hello"));
		}, "unknown boot code", "looks for it at sector 1"},
		{"unknown code elsewhere", [&] {
			// The code is all zeros here too, but nothing marks the sector as FAT, so "unknown
			// boot code" is expected instead of "no boot code".
			return fImage.Write(kStart * kSector + 510, {0x55, 0xAA});
		}, "unknown boot code", NULL},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A new image for each case, so that no bytes of the previous one are left in the sector.
		ASSERT_TRUE(fImage.Create(64 * kMiB));
		ASSERT_TRUE(c.make());
		std::vector<uint8_t> sector = fImage.ReadBytes(kStart * kSector, kSector);
		ASSERT_EQ(sector.size(), kSector);

		BootSector bootSector(sector.data(), kStart);
		EXPECT_STREQ(BootSector::VerdictName(bootSector.GetVerdict()), c.verdict);
		BString problem = BootSector::Problem(bootSector.GetVerdict(),
			bootSector.HiddenSectors(), kStart);
		// NULL demands an empty text; otherwise a matching part is enough, since FindFirst() gives
		// B_ERROR only when it finds nothing.
		if (c.problem == NULL)
			EXPECT_EQ(problem, "");
		else
			EXPECT_NE(problem.FindFirst(c.problem), B_ERROR) << problem.String();
	}
}


// Discovery reads every recorded partition's first sector, logical ones
// included, and puts its verdict after "offset".
TEST_F(BootSectorTest, DiscoveryNotesEachPartitionsBootSector)
{
	ASSERT_TRUE(fImage.Create(64 * kMiB));
	// The container at 34816 begins where the first partition ends (2048 + 32768). Each logical
	// partition starts 2048 sectors after the container's start or the previous one's end, which
	// leaves room for its table sector.
	ASSERT_TRUE(fImage.Partition(
		"label: dos\n"
		"start=2048, size=32768, type=e\n"
		"start=34816, type=5\n"
		"start=36864, size=32768, type=e\n"
		"start=71680, size=2048, type=83\n"));
	const std::string image = fImage.Path();
	// A primary one made right, a logical one whose field is 0 (what
	// mkfs.vfat writes on an image file unless told the start).
	ASSERT_TRUE(RunTool(FatCommand(image, 2048, 2048, 16, 16384)));
	ASSERT_TRUE(RunTool({"syslinux", "--install", "--offset",
		std::to_string(2048 * kSector), image}));
	// 16384 KiB fill the 32768 sectors of the logical partition exactly. The third partition is
	// left unwritten, for the "empty" verdict.
	ASSERT_TRUE(RunTool(FatCommand(image, 36864, 0, 16, 16384)));
	ASSERT_TRUE(RunTool({"syslinux", "--install", "--offset",
		std::to_string(36864 * kSector), image}));

	// Has to be in scope while ReadPartitions() runs, so that discovery looks at the image and not
	// at the machine's disks.
	ScopedDisks disks({image});
	BMessage settings;
	LegacyBootDrive drive;
	ASSERT_EQ(drive.ReadPartitions(&settings), B_OK);

	// In the order of the records; the extended container gets none, so three entries stand for
	// four table lines.
	struct Expected {
		const char* verdict;
		const char* problem;
	} expected[] = {
		{"syslinux", NULL},
		{"syslinux", "Its boot sector looks for it at sector 0, but it starts at sector "
			"36864: it will not start."},
		{"empty", "Its first sector is empty: the boot menu would say "
			"\"Not a bootable partition\"."},
	};
	BMessage partition;
	int32 count = 0;
	for (; settings.FindMessage(kPartitionKey, count, &partition) == B_OK; count++) {
		// Ends the test before a surplus record could index past `expected`.
		ASSERT_LT(count, (int32)std::size(expected));
		SCOPED_TRACE(count);
		const char* name = NULL;
		type_code type = 0;
		// The verdict follows the fields that every reader knows.
		ASSERT_EQ(partition.GetInfo(B_ANY_TYPE, 7, &name, &type), B_OK);
		EXPECT_STREQ(name, "bootSector");
		PartitionRecord record;
		ASSERT_EQ(SettingsMessage::GetPartition(&settings, count, &record), B_OK);
		EXPECT_STREQ(BootSector::VerdictName(record.bootSector), expected[count].verdict);
		// Unlike the test above, this compares the whole text, and the start sector comes from the
		// record.
		EXPECT_EQ(BootSector::Problem(record), expected[count].problem != NULL
			? expected[count].problem : "");
	}
	// Catches missing records, which would merely end the loop early.
	EXPECT_EQ(count, (int32)std::size(expected));
}
