/*
 * Boot loaders that nobody here wrote, from Debian's packages, started by
 * the installed menu on a PC with SeaBIOS and recognised by their own
 * banner: syslinux in primary and logical FAT partitions (installed on the
 * image file itself), extlinux on ext4 and GRUB in a partition's boot record
 * (installed through a mounted loop device, with the last write recorded
 * rather than done).
 * Discovery's verdict on each partition's boot sector must match what the
 * PC then shows.
 */
#include <SettingsMessage.h>
#include <BootSector.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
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
#include "WholeFile.h"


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


// Types a line and Enter, each character as the key that gives it on a US
// keyboard.
bool
Type(QemuMachine& machine, const std::string& line)
{
	static const std::map<char, std::string> kKeys = {
		{' ', "spc"}, {'=', "equal"}, {',', "comma"}, {'/', "slash"}, {'(', "shift-9"},
		{')', "shift-0"}};
	for (char c : line) {
		auto key = kKeys.find(c);
		if (!machine.SendKey(key != kKeys.end() ? key->second : std::string(1, c)))
			return false;
	}
	return machine.SendKey("ret");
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
		const std::string& banner, const std::function<void(QemuMachine&)>& then = nullptr)
	{
		PartitionRecord record;
		ASSERT_EQ(SettingsMessage::GetPartition(&fSettings, index, &record), B_OK);
		EXPECT_STREQ(BootSector::VerdictName(record.bootSector), verdict);
		EXPECT_EQ(BootSector::Problem(record), problem != NULL ? problem : "");
		BootAndExpect(index, banner, then);
	}

	// Installs the menu with every partition listed and `index` as the
	// default, started at once, boots the PC and waits for `banner`; `then`
	// goes on with the machine.
	void BootAndExpect(int32 index, const std::string& banner,
		const std::function<void(QemuMachine&)>& then = nullptr)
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
		if (then && !HasFailure())
			then(machine);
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


// ext4 in two partitions, extlinux in one and GRUB in the other, each
// installed through the mounted file system. The installers end by writing
// the partition's boot sector to the mounted device, which this machine
// refuses (EBUSY): they run under strace, which answers that one write as
// done and records its bytes, and the sector goes onto the image once the
// file system is unmounted. Each partition is a loop device of its own, the
// whole disk as far as its installer can tell. extlinux learns the
// device's offset all the same; GRUB counts its sectors from the
// partition's start, and the test adds the start as grub-install would have
// on a real partition device.
class MountedLoaderQemuTest : public RealLoaderQemuTest {
protected:
	static const uint64_t kExtlinuxStart = 2048;
	static const uint64_t kGrubStart = 67584;
	static const uint64_t kPartitionSectors = 65536;

	void SetUp() override
	{
		RealLoaderQemuTest::SetUp();
		if (IsSkipped())
			return;
		if (!LoopDevice::Available())
			GTEST_SKIP() << "installing extlinux or GRUB needs root and loop devices";
		if (FindTool("strace").empty())
			GTEST_SKIP() << "strace is not installed";
		ASSERT_TRUE(fImage.Create(80 * kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\n"
			"start=" + std::to_string(kExtlinuxStart) + ", size="
				+ std::to_string(kPartitionSectors) + ", type=83\n"
			"start=" + std::to_string(kGrubStart) + ", size="
				+ std::to_string(kPartitionSectors) + ", type=83\n"));
		ASSERT_TRUE(fImage.FormatExt4(kExtlinuxStart * kSector, kPartitionSectors * kSector,
			"ext"));
		ASSERT_TRUE(fImage.FormatExt4(kGrubStart * kSector, kPartitionSectors * kSector,
			"grub"));
	}

	// Mounts the partition at `start` and runs the installer that
	// `command` gives for its mount point and device; the boot sector it
	// wrote lands in `sector`, not yet on the image.
	void Install(uint64_t start,
		const std::function<std::vector<std::string>(const std::string& directory,
			const std::string& device)>& command,
		std::vector<uint8_t>* sector)
	{
		LoopDevice loop;
		ASSERT_TRUE(loop.AttachSpan(fImage.Path(), start * kSector,
			kPartitionSectors * kSector));
		std::string directory = fDirectory.Join("mnt" + std::to_string(start));
		std::string trace = fDirectory.Join("trace" + std::to_string(start));
		{
			ScopedMount mount(loop.Path(), directory);
			ASSERT_TRUE(mount.IsMounted()) << mount.Output();
			std::vector<std::string> argv = {"strace", "-f", "-o", trace, "-P", loop.Path(),
				"-e", "trace=write,pwrite64", "-e", "inject=write,pwrite64:retval=512",
				"-e", "write=all"};
			for (const std::string& argument : command(directory, loop.Path()))
				argv.push_back(argument);
			ASSERT_TRUE(RunTool(argv));
		}
		std::vector<uint8_t> log = ReadWholeFile(trace);
		ASSERT_TRUE(WrittenSector(std::string(log.begin(), log.end()), sector));
	}

	// The one write that strace answered in the trace, as its hex dump
	// gives it: " | 00000  eb 58 90 53 ...  .X.SYSLINUX..... |".
	static testing::AssertionResult WrittenSector(const std::string& trace,
		std::vector<uint8_t>* sector)
	{
		const size_t kHexColumn = 10;
		const size_t kHexWidth = 16 * 3 + 1;
		int injected = 0;
		sector->clear();
		std::istringstream lines(trace);
		std::string line;
		while (std::getline(lines, line)) {
			if (line.find("(INJECTED)") != std::string::npos)
				injected++;
			if (line.compare(0, 3, " | ") != 0 || line.size() < kHexColumn + kHexWidth)
				continue;
			std::istringstream bytes(line.substr(kHexColumn, kHexWidth));
			std::string byte;
			while (bytes >> byte)
				sector->push_back((uint8_t)std::stoul(byte, nullptr, 16));
		}
		if (injected != 1 || sector->size() != kSector) {
			return testing::AssertionFailure() << injected << " writes of " << sector->size()
				<< " bytes in all to the device, not one sector:\n" << trace;
		}
		return testing::AssertionSuccess();
	}

	static void AddToSector(std::vector<uint8_t>* bytes, size_t offset, int size, uint64_t add)
	{
		uint64_t value = 0;
		for (int i = 0; i < size; i++)
			value |= (uint64_t)(*bytes)[offset + i] << (8 * i);
		value += add;
		for (int i = 0; i < size; i++)
			(*bytes)[offset + i] = (uint8_t)(value >> (8 * i));
	}
};


TEST_F(MountedLoaderQemuTest, ExtlinuxStartsFromExt4)
{
	std::vector<uint8_t> sector;
	Install(kExtlinuxStart, [](const std::string& directory, const std::string&) {
		std::string boot = directory + "/boot";
		mkdir(boot.c_str(), 0755);
		return std::vector<std::string>{"extlinux", "--install", boot};
	}, &sector);
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(fImage.Write(kExtlinuxStart * kSector, sector.data(), sector.size()));
	Discover();
	// extlinux is syslinux for ext file systems, and greets as it does.
	ExpectVerdictThenBoot(0, "extlinux", NULL, kSyslinuxBanner);
}


TEST_F(MountedLoaderQemuTest, GrubStartsFromAPartitionsBootRecord)
{
	if (access("/usr/lib/grub/i386-pc/boot.img", R_OK) != 0)
		GTEST_SKIP() << "GRUB's PC images are not installed (grub-pc-bin)";
	if (FindTool("grub-install").empty())
		GTEST_SKIP() << "grub-install is not installed (grub2-common)";
	std::vector<uint8_t> sector;
	Install(kGrubStart, [](const std::string& directory, const std::string& device) {
		// A partition has no room to embed GRUB's core: it is found
		// through a list of its sectors, which --force accepts.
		return std::vector<std::string>{"grub-install", "--target=i386-pc", "--force",
			"--no-floppy", "--modules=part_msdos ext2",
			"--boot-directory=" + directory + "/boot", device};
	}, &sector);
	ASSERT_FALSE(HasFatalFailure());

	// boot.img loads the first sector of core.img, which loads the rest
	// through its list of extents, 12 bytes each (start sector, count,
	// segment) back from its end, up to one of count 0.
	const size_t kKernelSector = 0x5C;
	AddToSector(&sector, kKernelSector, 8, kGrubStart);
	uint64_t coreSector = 0;
	for (int i = 7; i >= 0; i--)
		coreSector = coreSector << 8 | sector[kKernelSector + i];
	std::vector<uint8_t> core = fImage.ReadBytes(coreSector * kSector, kSector);
	ASSERT_EQ(core.size(), kSector);
	const size_t kExtentSize = 12;
	int extents = 0;
	for (size_t extent = kSector - kExtentSize;
			extent > 0 && (core[extent + 8] | core[extent + 9]) != 0;
			extent -= kExtentSize) {
		AddToSector(&core, extent, 8, kGrubStart);
		extents++;
	}
	ASSERT_GT(extents, 0) << "no extent in core.img's first sector";
	ASSERT_TRUE(fImage.Write(coreSector * kSector, core.data(), core.size()));
	ASSERT_TRUE(fImage.Write(kGrubStart * kSector, sector.data(), sector.size()));

	// GRUB's kernel greets once all of core.img is loaded and unpacked. It
	// then looks for its modules on the whole disk, as the prefix that
	// grub-install gave a whole device says, where a real partition device
	// would have named the partition: told the partition at its rescue
	// prompt, it loads them from there and shows its own screen.
	Discover();
	ExpectVerdictThenBoot(1, "GRUB", NULL, "grub rescue>", [](QemuMachine& machine) {
		for (const char* line : {"set prefix=(hd0,msdos2)/boot/grub", "insmod normal",
				"normal"})
			ASSERT_TRUE(Type(machine, line)) << machine.LastError();
		VgaScreen screen;
		EXPECT_TRUE(machine.WaitForScreen([](const VgaScreen& current) {
			return current.Contains("GNU GRUB");
		}, kBootTimeout, screen)) << machine.LastError() << "\n" << screen.Dump();
	});
}

}	// namespace
