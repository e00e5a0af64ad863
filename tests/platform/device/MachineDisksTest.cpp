/*
 * Checks which disks the device kit lists and in what order, on make-believe machines put together
 * disk by disk. A test fills a FakeMachine with FakeDisk entries, may set an EDD signature or UEFI
 * on it, and then asks either list_disk_devices(), through ListedNames(), or a BDiskDeviceRoster.
 * Neither is handed the machine, so the FakeMachine has to be filled before the question and stay
 * in scope until the answer. Expected lists are in boot order, which differs on purpose from the
 * order of adding in many cases.
 */
#include "FakeMachine.h"
#include "DiskImage.h"
#include "ScopedDisks.h"
#include "ScopedUnprivileged.h"
#include "TempDirectory.h"

#include <DiskDevice.h>
#include <DiskDeviceList.h>
#include <DiskDeviceRoster.h>
#include <Path.h>
#include <String.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Places on the buses, as the kernel shows them on real PCs.
const char kUsbStick[] = "pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0";
const char kUsbStick2[] = "pci0000:00/0000:00:14.0/usb2/2-2/2-2:1.0/host7/target7:0:0/7:0:0:0";
// At 1d.0 this lies behind the USB controller at 14.0, so bus position alone would put the stick
// first. The cases that expect nvme0n1 before sda therefore show that USB disks are moved back.
const char kNvme[] = "pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0";
const char kNvme2[] = "pci0000:00/0000:00:1d.4/0000:3e:00.0/nvme/nvme1";
const char kSata[] = "pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0";
// Compared as text, "ata10" would sort before "ata2"; the last case of the boot order table needs
// the numbers compared by value.
const char kSata10[] = "pci0000:00/0000:00:1f.2/ata10/host9/target9:0:0/9:0:0:0";
const char kVirtio[] = "pci0000:00/0000:00:04.0/virtio1";
// The eMMC has the higher address of the two, fe340000 against fe320000 for the SD card, yet is
// expected first: the kind of card has to decide, not the place.
const char kEmmc[] = "platform/fe340000.mmc/mmc_host/mmc0/mmc0:0001";
const char kSdCard[] = "platform/fe320000.mmc/mmc_host/mmc1/mmc1:aaaa";

const FakeDisk kStick = {"sda", kUsbStick, true, "Cruzer Blade", 0x5555aaaa};
// External disks in a USB case say they are fixed.
const FakeDisk kUsbDisk = {"sda", kUsbStick, false, "Portable SSD T7", 0x5555aaaa};
const FakeDisk kNvmeDisk = {"nvme0n1", kNvme, false, "Samsung SSD 970 EVO Plus 1TB",
	0x11112222};
const FakeDisk kSataDisk = {"sda", kSata, false, "WDC WD10EZEX-00B", 0x33334444};
// The null model stands for a disk that gives none; the roster test expects an empty string for
// it.
const FakeDisk kVirtioDisk = {"vda", kVirtio, false, nullptr, 0x77778888};
const FakeDisk kEmmcDisk = {"mmcblk0", kEmmc, false, "DG4016", 0x9999aaaa,
	16LL * 1000 * 1000 * 1000, "MMC"};
const FakeDisk kSdDisk = {"mmcblk1", kSdCard, false, "SD64G", 0xbbbbcccc,
	64LL * 1000 * 1000 * 1000, "SD"};

// Gives the listed disks in their order, cut down to names below the machine's node directory. A
// path from elsewhere stays whole, so a disk that is not the fake machine's shows up in a failed
// comparison.
std::vector<std::string>
ListedNames(const FakeMachine& machine)
{
	std::vector<std::string> names;
	for (const ListedDisk& disk : list_disk_devices()) {
		std::string prefix = machine.Node("");
		names.push_back(disk.path.compare(0, prefix.size(), prefix) == 0
			? disk.path.substr(prefix.size()) : disk.path);
	}
	return names;
}

}	// namespace


TEST(MachineDisksTest, TheBootDiskComesFirst)
{
	// Zero means that SetEdd() is not called at all, which differs from the case where EDD gives a
	// signature that no disk has.
	const uint32_t kNoEdd = 0;
	// Where EDD names exactly one disk, that disk is expected first. With 0x33334444 on both sda
	// and vda the signature settles nothing, and the bus decides again: virtio at 04.0 comes
	// before SATA at 1f.2.
	const struct Case {
		const char* what;
		std::vector<FakeDisk> disks;
		uint32_t edd;
		std::vector<std::string> expected;
	} kCases[] = {
		{"nvme and a USB stick", {kStick, kNvmeDisk}, kNoEdd, {"nvme0n1", "sda"}},
		{"nvme and a USB disk that says it is fixed", {kUsbDisk, kNvmeDisk}, kNoEdd,
			{"nvme0n1", "sda"}},
		{"virtio and SATA: the first on the bus", {kSataDisk, kVirtioDisk}, kNoEdd,
			{"vda", "sda"}},
		{"eMMC and a USB stick", {kStick, kEmmcDisk}, kNoEdd, {"mmcblk0", "sda"}},
		{"eMMC and an SD card", {kSdDisk, kEmmcDisk}, kNoEdd, {"mmcblk0", "mmcblk1"}},
		{"nvme and a USB stick, EDD names nvme", {kStick, kNvmeDisk}, kNvmeDisk.signature,
			{"nvme0n1", "sda"}},
		{"virtio and SATA, EDD names SATA", {kSataDisk, kVirtioDisk}, kSataDisk.signature,
			{"sda", "vda"}},
		{"EDD names the USB stick the PC was started from", {kStick, kNvmeDisk},
			kStick.signature, {"sda", "nvme0n1"}},
		{"EDD names no disk", {kStick, kNvmeDisk}, 0x12345678, {"nvme0n1", "sda"}},
		{"EDD names two disks", {kSataDisk, {"vda", kVirtio, false, nullptr, 0x33334444}},
			kSataDisk.signature, {"vda", "sda"}},
		{"only removable disks", {kStick, {"sdb", kUsbStick2, true, "Cruzer", 1}}, kNoEdd,
			{"sda", "sdb"}},
		{"two nvme disks", {{"nvme1n1", kNvme, false, "A", 1}, {"nvme0n1", kNvme2, false,
			"B", 2}}, kNoEdd, {"nvme1n1", "nvme0n1"}},
		{"ata2 before ata10", {{"sda", kSata10, false, "A", 1},
			{"sdb", "pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0", false, "B", 2}},
			kNoEdd, {"sdb", "sda"}},
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.what);
		FakeMachine machine;
		ASSERT_TRUE(machine.IsValid());
		// Added in the table's order, often with the expected second disk first, so a list that
		// merely kept this order would fail.
		for (const FakeDisk& disk : c.disks)
			ASSERT_TRUE(machine.Add(disk));
		if (c.edd != kNoEdd)
			machine.SetEdd(c.edd);
		EXPECT_EQ(ListedNames(machine), c.expected);
	}
}


TEST(MachineDisksTest, OnlyHardwareDisksAreListed)
{
	FakeMachine machine;
	ASSERT_TRUE(machine.IsValid());
	// Hardware, but no hard disk a BIOS starts first. A floppy drive's short
	// name would sort before "sda".
	for (const char* name : {"loop7", "sr0", "fd0"})
		ASSERT_TRUE(machine.Add({name, kSata10, false, "X", 1}));
	for (const char* name : {"loop0", "ram0", "zram0", "dm-0", "md127"})
		machine.AddVirtual(name);
	// A card reader without a card.
	ASSERT_TRUE(machine.Add({"sdb", kUsbStick2, true, "Card Reader", 0, 0}));
	ASSERT_TRUE(machine.Add(kSataDisk));
	// The kernel writes "!" in a sysfs name where the device node has a slash, hence "cciss/c0d0"
	// below. It leads the list because 1d.4 comes before the SATA controller at 1f.2.
	ASSERT_TRUE(machine.Add({"cciss!c0d0", kNvme2, false, "LOGICAL VOLUME", 2}));
	EXPECT_EQ(ListedNames(machine), (std::vector<std::string>{"cciss/c0d0", "sda"}));
}


TEST(MachineDisksTest, DisksOnOneBusKeepTheKernelsOrder)
{
	FakeMachine machine;
	ASSERT_TRUE(machine.IsValid());
	// One place for all: the bus cannot tell them apart.
	for (const char* name : {"sdaa", "sdb", "sda", "sdz"})
		ASSERT_TRUE(machine.Add({name, kSata, false, "X", 1}));
	// Shorter names go first: plain text order would put "sdaa" between "sda" and "sdb".
	EXPECT_EQ(ListedNames(machine),
		(std::vector<std::string>{"sda", "sdb", "sdz", "sdaa"}));
}


TEST(MachineDisksTest, TheRosterTellsModelAndSizeWithoutReadingTheDisk)
{
	FakeMachine machine;
	ASSERT_TRUE(machine.IsValid());
	ASSERT_TRUE(machine.Add(kStick));
	ASSERT_TRUE(machine.Add(kVirtioDisk));
	ASSERT_TRUE(machine.Add(kEmmcDisk));

	// One roster serves both ways of asking: GetDeviceInfo() goes by index, GetNextDevice() by the
	// roster's own position, and both must meet the same disk in each round.
	BDiskDeviceRoster roster;
	const struct {
		std::string path;
		const char* model;
		off_t size;
	} kExpected[] = {
		{machine.Node("vda"), "", kVirtioDisk.size},
		{machine.Node("mmcblk0"), "DG4016", kEmmcDisk.size},
		{machine.Node("sda"), "Cruzer Blade", kStick.size},
	};
	for (int32 i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		BPath path;
		BString model;
		off_t size = -1;
		ASSERT_EQ(roster.GetDeviceInfo(i, &path, &model, &size), B_OK);
		EXPECT_EQ(std::string(path.Path()), kExpected[i].path);
		EXPECT_STREQ(model.String(), kExpected[i].model);
		EXPECT_EQ(size, kExpected[i].size);

		BDiskDevice device;
		ASSERT_EQ(roster.GetNextDevice(&device), B_OK);
		// The path still holds the right answer from GetDeviceInfo(), so without the check of this
		// status a failed call would pass the comparison below.
		ASSERT_EQ(device.GetPath(&path), B_OK);
		EXPECT_EQ(std::string(path.Path()), kExpected[i].path);
	}
	BPath path;
	BString model;
	off_t size;
	EXPECT_EQ(roster.GetDeviceInfo(3, &path, &model, &size), B_BAD_INDEX);
	EXPECT_EQ(roster.GetDeviceInfo(-1, &path, &model, &size), B_BAD_INDEX);
}


TEST(MachineDisksTest, NamedImagesTellTheirFileSize)
{
	TempDirectory temp("tessivar-named");
	ASSERT_TRUE(temp.IsValid());
	DiskImage image(temp.Join("a.img"));
	ASSERT_TRUE(image.Create(3 * 1024 * 1024));
	ScopedDisks disks({image.Path(), temp.Join("missing.img")});

	BDiskDeviceRoster roster;
	BPath path;
	// Starts with text in it, so that the empty model expected below proves that the call cleared
	// it.
	BString model("old");
	off_t size = -1;
	ASSERT_EQ(roster.GetDeviceInfo(0, &path, &model, &size), B_OK);
	EXPECT_EQ(std::string(path.Path()), image.Path());
	EXPECT_STREQ(model.String(), "");
	EXPECT_EQ(size, 3 * 1024 * 1024);
	// Listed all the same, so that reading it says what is wrong.
	ASSERT_EQ(roster.GetDeviceInfo(1, &path, &model, &size), B_OK);
	// The variable held 3 MiB from the image before, so zero can only come from this call.
	EXPECT_EQ(size, 0);
}


TEST(MachineDisksTest, UefiIsToldOnlyForTheMachinesOwnDisks)
{
	for (bool uefi : {false, true}) {
		SCOPED_TRACE(uefi);
		FakeMachine machine;
		ASSERT_TRUE(machine.IsValid());
		ASSERT_TRUE(machine.Add(kNvmeDisk));
		if (uefi)
			machine.SetUefi();
		EXPECT_EQ(BDiskDeviceRoster().StartedThroughUEFI(), uefi);

		// Named disks may be meant for any PC.
		ScopedDisks disks({machine.Node("nvme0n1")});
		// The same disk on the same machine, but now named by ScopedDisks: the answer is no even
		// in the round where UEFI is set.
		EXPECT_FALSE(BDiskDeviceRoster().StartedThroughUEFI());
	}
}


// Without the rights to read the disks their signatures cannot be matched,
// but every disk is still listed: reading it then says that rights are
// missing, where leaving it out would say that there is no disk.
TEST(MachineDisksTest, DisksThatCannotBeReadAreListedAllTheSame)
{
	FakeMachine machine;
	ASSERT_TRUE(machine.IsValid());
	ASSERT_TRUE(machine.Add(kStick));
	ASSERT_TRUE(machine.Add(kNvmeDisk));
	machine.SetEdd(kStick.signature);
	// With readable disks the signature puts the stick first. This is the baseline that makes the
	// changed order at the end count as the effect of the lost rights.
	ASSERT_EQ(ListedNames(machine), (std::vector<std::string>{"sda", "nvme0n1"}));

	// The tree itself stays as readable as the machine's /sys.
	ASSERT_EQ(chmod(machine.Node("").c_str(), 0755), 0);
	ASSERT_EQ(chmod((machine.Node("") + "..").c_str(), 0755), 0);
	for (const char* name : {"sda", "nvme0n1"})
		ASSERT_EQ(chmod(machine.Node(name).c_str(), 0), 0);
	// Comes after the chmod calls, which need the files' owner or root. Mode 0 alone would not do,
	// since root reads files whatever their mode.
	ScopedUnprivileged unprivileged;
	if (!unprivileged.IsEffective())
		GTEST_SKIP() << "cannot give up the right to read every file";
	// Both disks are still there, but the stick has lost the first place that its signature gave
	// it, and the order is that of a machine without EDD.
	EXPECT_EQ(ListedNames(machine), (std::vector<std::string>{"nvme0n1", "sda"}));
}
