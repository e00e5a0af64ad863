#include "DriveTestSupport.h"

#include "DiskImage.h"
#include "RunTool.h"
#include "ScopedDisks.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <SettingsMessage.h>
#include <BootDrive.h>
#include <BootLoader.h>
#include <String.h>

#include <sys/stat.h>

#include <algorithm>

// Other programs' data in sectors 1 to 3 of a disk whose one partition
// starts at sector 2048: what discovery makes of it, and that the writers,
// asked without discovery, judge it alike.

namespace {

const uint64 kDiskSize = 4 * DiskImage::kMiB;

// A label as LVM2's pvcreate writes it into sector 1: "LABELONE", its own
// sector number, a CRC over the rest of the sector, the offset of the PV
// header and "LVM2 001", then the PV header with its 32-character UUID. The
// CRC is LVM's: the reflected CRC-32 polynomial, started at 0xf597a6cf, not
// inverted (lib/misc/crc.c).
std::vector<uint8>
LvmLabel()
{
	std::vector<uint8> sector(512, 0);
	memcpy(sector.data(), "LABELONE", 8);
	sector[8] = 1;
	sector[20] = 32;
	memcpy(sector.data() + 24, "LVM2 001", 8);
	memcpy(sector.data() + 32, "Tessivar0Test0Uuid0000000000000A", 32);
	sector[64] = 0x00;
	sector[65] = 0x00;
	sector[66] = 0x40;	// device size, 4 MiB
	uint32 crc = 0xf597a6cf;
	for (size_t i = 20; i < 512; i++) {
		crc ^= sector[i];
		for (int bit = 0; bit < 8; bit++)
			crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
	}
	for (int i = 0; i < 4; i++)
		sector[16 + i] = (uint8)(crc >> (8 * i));
	return sector;
}


// The start of an md superblock of version 1: magic, major version 1.
std::vector<uint8>
MdSuperblock()
{
	std::vector<uint8> sector(512, 0);
	const uint8 start[] = {0xfc, 0x4e, 0x2b, 0xa9, 0x01, 0x00, 0x00, 0x00};
	memcpy(sector.data(), start, sizeof(start));
	memcpy(sector.data() + 32, "tessivar:0", 10);
	return sector;
}


// A BSD disklabel in sector 1, with both of its magics.
std::vector<uint8>
BsdLabel()
{
	std::vector<uint8> sector(512, 0);
	const uint8 magic[] = {0x57, 0x45, 0x56, 0x82};
	memcpy(sector.data(), magic, 4);
	memcpy(sector.data() + 132, magic, 4);
	sector[40] = 0x00;
	sector[41] = 0x02;	// 512-byte sectors
	return sector;
}


// GRUB's own core image as grub-mkimage makes it, or failing that its first
// sector alone; empty when GRUB's PC files are not installed.
std::vector<uint8>
GrubCoreImage(const TempDirectory& directory)
{
	std::string core = directory.Join("core.img");
	if (RunTool({"grub-mkimage", "-O", "i386-pc", "-o", core, "-p", "(hd0,msdos1)/boot/grub",
			"biosdisk", "part_msdos"}))
		return ReadWholeFile(core);
	return ReadWholeFile("/usr/lib/grub/i386-pc/diskboot.img");
}


struct Case {
	const char* what;
	std::vector<uint8> sectors;	// written from sector 1 on
	status_t discovery;
	const char* content;	// NULL: no "bootAreaContent"
	bool inUse;
};


class BootAreaContentTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
	}

	testing::AssertionResult MakeDisk(const std::vector<uint8>& sectors)
	{
		testing::AssertionResult result = fImage.Create(kDiskSize);
		if (result)
			result = fImage.Partition("label: dos\nlabel-id: 0x0b00a4ea\n"
				"start=2048, size=4096, type=83\n");
		if (result && !sectors.empty())
			result = fImage.Write(512, sectors.data(), sectors.size());
		return result;
	}

	status_t Discover(BMessage* settings)
	{
		ScopedDisks disks({fImage.Path()});
		return fDrive.ReadPartitions(settings);
	}

	status_t Install()
	{
		BMessage settings = SettingsForDisk(fImage.Path());
		AddPartition(&settings, "linux", 2048 * 512);
		testing::internal::CaptureStdout();
		status_t status = fDrive.WriteBootMenu(&settings);
		testing::internal::GetCapturedStdout();
		return status;
	}

	void Expect(const Case& c)
	{
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(MakeDisk(c.sectors));
		BMessage settings;
		EXPECT_EQ(Discover(&settings), c.discovery);
		BString content;
		bool inUse = false;
		EXPECT_EQ(settings.FindString(kBootAreaContentKey, &content) == B_OK, c.content != NULL);
		EXPECT_EQ(settings.FindBool(kBootAreaInUseKey, &inUse) == B_OK, c.content != NULL);
		if (c.content != NULL) {
			EXPECT_STREQ(content.String(), c.content);
		}
		EXPECT_EQ(inUse, c.inUse);
		bool installed = true;
		EXPECT_EQ(settings.FindBool(kInstalledMenuKey, &installed), B_OK);
		EXPECT_FALSE(installed);

		// The writer, asked without discovery, refuses what discovery
		// refused and leaves the disk as it was.
		std::vector<uint8> before = fImage.ReadBytes(0, 1024 * 1024);
		EXPECT_EQ(Install(), c.inUse ? kErrorNoSpaceForMenu : B_OK);
		if (c.inUse) {
			EXPECT_EQ(fImage.ReadBytes(0, 1024 * 1024), before);
		}
	}

	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	LegacyBootDrive fDrive;
};

}	// namespace


TEST_F(BootAreaContentTest, EachKindOfDataGetsItsVerdict)
{
	std::vector<uint8> grub = GrubCoreImage(fDirectory);
	ASSERT_FALSE(grub.empty()) << "GRUB's PC files are missing (package grub-pc-bin)";
	std::vector<uint8> random = Pattern(1536, 0x5d);

	const Case cases[] = {
		{"zeros", {}, B_OK, NULL, false},
		{"LVM2 label", LvmLabel(), kErrorNoSpaceForMenu, "an LVM2 physical volume label", true},
		{"md superblock", MdSuperblock(), kErrorNoSpaceForMenu, "an md RAID superblock", true},
		{"BSD disklabel", BsdLabel(), kErrorNoSpaceForMenu, "a BSD disklabel", true},
		{"GRUB core image", grub, B_OK, "GRUB's core image", false},
		{"random bytes", random, B_OK, "data of an unknown kind", false},
	};
	for (const Case& c : cases)
		Expect(c);
}


TEST_F(BootAreaContentTest, AnOldFileSystemBeforeTheTableIsFound)
{
	// As util-linux's test image dos+bsd: an ext2 superblock at byte 1024,
	// left over in front of an MBR table whose partition starts at sector 32.
	ASSERT_TRUE(fImage.Create(kDiskSize));
	ASSERT_TRUE(RunTool({"mkfs.ext2", "-F", "-q", "-b", "1024", fImage.Path(), "2048"}));
	ASSERT_TRUE(fImage.Partition("label: dos\nstart=32, size=4096, type=83\n"));

	BMessage settings;
	EXPECT_EQ(Discover(&settings), kErrorNoSpaceForMenu);
	BString content;
	EXPECT_EQ(settings.FindString(kBootAreaContentKey, &content), B_OK);
	EXPECT_STREQ(content.String(), "ext2 data");
	bool inUse = false;
	EXPECT_EQ(settings.FindBool(kBootAreaInUseKey, &inUse), B_OK);
	EXPECT_TRUE(inUse);
	EXPECT_EQ(Install(), kErrorNoSpaceForMenu);
}


// A GUID disk's sectors 1 to 3 are its table's header and entries, named as
// such beside the refusal, not as data of an unknown kind.
TEST_F(BootAreaContentTest, AGuidTableIsNamedInSectorsOneToThree)
{
	ASSERT_TRUE(fImage.Create(kDiskSize));
	ASSERT_TRUE(fImage.Partition("label: gpt\nstart=2048, size=4096, type=L\n"));

	BMessage settings;
	EXPECT_EQ(Discover(&settings), kErrorNoSpaceForMenu);
	EXPECT_EQ(fDrive.LastReport().refusal, kRefusedGuidTable);
	BString content;
	EXPECT_EQ(settings.FindString(kBootAreaContentKey, &content), B_OK);
	EXPECT_STREQ(content.String(), "a GUID partition table");
}


TEST_F(BootAreaContentTest, OurOwnMenuIsFineAndKnownAsInstalled)
{
	ASSERT_TRUE(MakeDisk({}));
	BMessage fresh;
	ASSERT_EQ(Discover(&fresh), B_OK);
	ASSERT_EQ(Install(), B_OK);

	BMessage settings;
	EXPECT_EQ(Discover(&settings), B_OK);
	bool installed = false;
	EXPECT_EQ(settings.FindBool(kInstalledMenuKey, &installed), B_OK);
	EXPECT_TRUE(installed);
	BString content;
	bool inUse;
	EXPECT_NE(settings.FindString(kBootAreaContentKey, &content), B_OK);
	EXPECT_NE(settings.FindBool(kBootAreaInUseKey, &inUse), B_OK);
	// A second install over the first is written as the first was.
	std::vector<uint8> first = fImage.ReadBytes(0, 2048);
	EXPECT_EQ(Install(), B_OK);
	EXPECT_EQ(fImage.ReadBytes(0, 2048), first);
}


TEST_F(BootAreaContentTest, DiscoveryNamesTheDiskItReadAfterDisk)
{
	ASSERT_TRUE(MakeDisk(Pattern(1536, 0x11)));
	BMessage settings;
	ASSERT_EQ(Discover(&settings), B_OK);

	// The keys come right after "disk", in this order.
	std::vector<std::string> names;
	const char* name;
	type_code type;
	for (int32 i = 0; settings.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
		names.push_back(name);
	auto disk = std::find(names.begin(), names.end(), "disk");
	ASSERT_NE(disk, names.end());
	EXPECT_EQ(std::vector<std::string>(disk, names.end()), (std::vector<std::string>{"disk",
		"diskDevice", "diskInode", "diskSignature", "discoveredBootArea", "installedMenu", "bootAreaContent", "bootAreaInUse"}));

	struct stat st;
	ASSERT_EQ(stat(fImage.CPath(), &st), 0);
	int64 device = 0;
	int64 inode = 0;
	EXPECT_EQ(settings.FindInt64(kDiskDeviceKey, &device), B_OK);
	EXPECT_EQ(settings.FindInt64(kDiskInodeKey, &inode), B_OK);
	EXPECT_EQ(device, (int64)st.st_dev);
	EXPECT_EQ(inode, (int64)st.st_ino);
}


TEST_F(BootAreaContentTest, ADiskThatMayNotBeReadIsDeniedNotBroken)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "needs root to run discovery as another user";
	ASSERT_TRUE(MakeDisk({}));
	ASSERT_EQ(chmod(fImage.CPath(), 0600), 0);
	ASSERT_EQ(chmod(fDirectory.CPath(), 0755), 0);
	status_t status = B_OK;
	ASSERT_TRUE(RunUnprivileged([&] {
		BMessage settings;
		return Discover(&settings);
	}, &status));
	EXPECT_EQ(status, B_PERMISSION_DENIED);
}
