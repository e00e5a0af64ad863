/*
 * Boot loaders that nobody here wrote, from Debian's packages, started by
 * the installed menu on a PC with SeaBIOS and recognised by their own
 * banner: syslinux in primary and logical FAT partitions (installed on the
 * image file itself), extlinux on ext4 and GRUB in a partition's boot record
 * (installed through a mounted loop device, where the machine allows it).
 * Discovery's verdict on each partition's boot sector must match what the
 * PC then shows.
 */
#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <LegacyBootDrive.h>
#include <Message.h>

#include "DiskImage.h"
#include "LoopDevice.h"
#include "QemuMachine.h"
#include "RunTool.h"
#include "ScopedDisks.h"
#include "TempDirectory.h"
#include "VgaScreen.h"


namespace {

const int kBootTimeout = 15000;
const uint64_t kSector = DiskImage::kSector;
const uint64_t kMiB = 1024 * 1024;


std::vector<std::string>
FatCommand(const std::string& image, uint64_t start, uint64_t sectors, int64_t hidden,
	int fatBits)
{
	return {"mkfs.vfat", "--offset=" + std::to_string(start), "-S", "512", "-s", "1",
		"-h", std::to_string(hidden), "-F", std::to_string(fatBits), image,
		std::to_string(sectors * kSector / 1024)};
}


// Unmounts on every path out of a test.
class ScopedMount {
public:
	ScopedMount(const std::string& device, const std::string& directory)
		:
		fDirectory(directory)
	{
		mkdir(directory.c_str(), 0755);
		fMounted = RunTool({"mount", device, directory}, "", &fOutput);
	}

	~ScopedMount()
	{
		if (fMounted)
			RunTool({"umount", fDirectory});
	}

	bool IsMounted() const { return fMounted; }
	const std::string& Output() const { return fOutput; }

private:
	std::string fDirectory;
	std::string fOutput;
	bool fMounted = false;
};


class RealLoaderQemuTest : public testing::Test {
protected:
	void SetUp() override
	{
		if (!QemuMachine::Available())
			GTEST_SKIP() << "qemu-system-i386 is not installed";
		ASSERT_TRUE(fDirectory.IsValid());
	}

	// Discovery on the image, as the installer runs it.
	void Discover()
	{
		ScopedDisks disks({fImage.Path()});
		fSettings = BMessage();
		LegacyBootDrive drive;
		ASSERT_EQ(drive.ReadPartitions(&fSettings), B_OK);
	}

	// Discovery's verdict on record `index` (`problem` NULL: none), then
	// what the PC shows when the menu starts it.
	void ExpectVerdictThenBoot(int32 index, const char* verdict, const char* problem,
		const std::string& banner)
	{
		BMessage record;
		ASSERT_EQ(fSettings.FindMessage(kPartitionKey, index, &record), B_OK);
		EXPECT_STREQ(record.GetString(kBootSectorKey, ""), verdict);
		EXPECT_STREQ(record.GetString(kBootSectorProblemKey), problem);
		BootAndExpect(index, banner);
	}

	// Installs the menu with every partition listed and `index` as the
	// default, started at once, boots the PC and waits for `banner`.
	void BootAndExpect(int32 index, const std::string& banner)
	{
		fSettings.AddInt32(kDefaultPartitionKey, index);
		fSettings.AddInt32(kTimeoutKey, 0);
		LegacyBootDrive drive;
		ASSERT_EQ(drive.WriteBootMenu(&fSettings), B_OK);

		QemuMachine machine(fDirectory.Path(), std::chrono::seconds(30));
		ASSERT_TRUE(machine.Start(fImage.Path())) << machine.LastError();
		VgaScreen screen;
		EXPECT_TRUE(machine.WaitForScreen([&banner](const VgaScreen& current) {
			return current.Contains(banner);
		}, kBootTimeout, screen)) << machine.LastError() << "\n" << screen.Dump();
	}

	TempDirectory fDirectory{"tessivar-loaders"};
	DiskImage fImage{fDirectory.Join("disk.img")};
	BMessage fSettings;
};


// One primary FAT32 partition and two logical FAT16 ones, each with
// syslinux; the last one's hidden-sectors field is 0, as mkfs.vfat writes
// it on an image file unless told the start.
class SyslinuxQemuTest : public RealLoaderQemuTest {
protected:
	void SetUp() override
	{
		RealLoaderQemuTest::SetUp();
		if (IsSkipped())
			return;
		ASSERT_TRUE(fImage.Create(96 * kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\n"
			"start=2048, size=81920, type=c\n"
			"start=86016, type=5\n"
			"start=88064, size=40960, type=e\n"
			"start=131072, size=40960, type=e\n"));
		struct Volume {
			uint64_t start;
			uint64_t sectors;
			int64_t hidden;
			int fatBits;
		} volumes[] = {
			{2048, 81920, 2048, 32},
			{88064, 40960, 88064, 16},
			{131072, 40960, 0, 16},
		};
		for (const Volume& volume : volumes) {
			const std::string image = fImage.Path();
			ASSERT_TRUE(RunTool(FatCommand(image, volume.start, volume.sectors,
				volume.hidden, volume.fatBits)));
			ASSERT_TRUE(RunTool({"syslinux", "--install", "--offset",
				std::to_string(volume.start * kSector), image}));
		}
		Discover();
	}
};


// syslinux's banner, whatever its version.
const char* const kSyslinuxBanner = "Copyright (C) 1994-";


TEST_F(SyslinuxQemuTest, StartsFromAPrimaryFat32Partition)
{
	ExpectVerdictThenBoot(0, "syslinux", NULL, kSyslinuxBanner);
}


TEST_F(SyslinuxQemuTest, StartsFromALogicalFatPartition)
{
	ExpectVerdictThenBoot(1, "syslinux", NULL, kSyslinuxBanner);
}


// The verdict foretells the loader's own complaint.
TEST_F(SyslinuxQemuTest, WrongHiddenSectorsAreReportedAndFailAtBoot)
{
	ExpectVerdictThenBoot(2, "syslinux",
		"Its boot sector looks for it at sector 0, but it starts at sector 131072: "
		"it will not start.", "Boot error");
}


// ext4 in two partitions: extlinux and GRUB install into their boot records
// through the mounted file system, which takes root and loop devices.
class MountedLoaderQemuTest : public RealLoaderQemuTest {
protected:
	void SetUp() override
	{
		RealLoaderQemuTest::SetUp();
		if (IsSkipped())
			return;
		if (!LoopDevice::Available())
			GTEST_SKIP() << "installing extlinux or GRUB needs root and loop devices";
		ASSERT_TRUE(fImage.Create(80 * kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\n"
			"start=2048, size=65536, type=83\n"
			"start=67584, size=65536, type=83\n"));
		ASSERT_TRUE(fImage.FormatExt4(2048 * kSector, 65536 * kSector, "ext"));
		ASSERT_TRUE(fImage.FormatExt4(67584 * kSector, 65536 * kSector, "grub"));
	}

	// Mounts partition `number` of the image and runs `install` on it
	// (its mount point and device). Skips where the machine refuses.
	void Install(int number,
		const std::function<testing::AssertionResult(const std::string&,
			const std::string&, std::string*)>& install)
	{
		LoopDevice loop;
		ASSERT_TRUE(loop.Attach(fImage.Path()));
		if (!loop.HasPartition(number))
			GTEST_SKIP() << "the kernel lists no partitions of loop devices here";
		std::string device = loop.PartitionPath(number);
		std::string directory = fDirectory.Join("mnt" + std::to_string(number));
		std::string output;
		{
			ScopedMount mount(device, directory);
			if (!mount.IsMounted())
				GTEST_SKIP() << "this machine cannot mount loop devices: " << mount.Output();
			testing::AssertionResult installed = install(directory, device, &output);
			RunTool({"sync"});
			if (!installed && output.find("Device or resource busy") != std::string::npos) {
				GTEST_SKIP() << "this machine refuses writes to a mounted loop device, "
					"where the loader puts its boot sector: " << output;
			}
			// Without udev's links GRUB cannot tell which BIOS disk holds
			// the loop device's partition.
			if (!installed && output.find("cannot find a GRUB drive") != std::string::npos) {
				GTEST_SKIP() << "GRUB cannot map this machine's loop devices to BIOS "
					"disks: " << output;
			}
			ASSERT_TRUE(installed) << output;
		}
	}
};


TEST_F(MountedLoaderQemuTest, ExtlinuxStartsFromExt4)
{
	Install(1, [](const std::string& directory, const std::string&, std::string* output) {
		std::string boot = directory + "/boot";
		mkdir(boot.c_str(), 0755);
		return RunTool({"extlinux", "--install", boot}, "", output);
	});
	if (IsSkipped() || HasFatalFailure())
		return;
	Discover();
	ExpectVerdictThenBoot(0, "extlinux", NULL, "EXTLINUX ");
}


TEST_F(MountedLoaderQemuTest, GrubStartsFromAPartitionsBootRecord)
{
	if (access("/usr/lib/grub/i386-pc/boot.img", R_OK) != 0)
		GTEST_SKIP() << "GRUB's PC images are not installed (grub-pc-bin)";
	Install(2, [](const std::string& directory, const std::string& device,
			std::string* output) {
		// A partition has no room to embed GRUB's core: it is found
		// through a list of its sectors, which --force accepts.
		return RunTool({"grub-install", "--target=i386-pc", "--force", "--no-floppy",
			"--modules=part_msdos ext2", "--boot-directory=" + directory + "/boot",
			device}, "", output);
	});
	if (IsSkipped() || HasFatalFailure())
		return;
	Discover();
	ExpectVerdictThenBoot(1, "GRUB", NULL, "GNU GRUB");
}

}	// namespace
