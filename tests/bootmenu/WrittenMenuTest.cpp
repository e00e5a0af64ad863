// The boot area as the installer's writer puts it on a disk image, run in
// the emulator: the writer and the boot menu agree on the menu data, and the
// area that the other tests build by hand is the one the writer writes.

#include "MenuScreen.h"

#include <SettingsMessage.h>
#include <DiskImage.h>
#include <TempDirectory.h>
#include <LegacyBootDrive.h>
#include <Message.h>

#include <algorithm>

namespace {

void
AddPartition(BMessage* settings, const char* name, int64 offset, bool show)
{
	BMessage partition;
	partition.AddBool(kShowKey, show);
	partition.AddString(kNameKey, name);
	partition.AddInt8(kDriveKey, (int8)0x80);
	partition.AddInt64(kOffsetKey, offset);
	settings->AddMessage(kPartitionKey, &partition);
}

}	// namespace


TEST(WrittenMenuTest, TheWritersAreaRunsAsBuiltByHand)
{
	TempDirectory directory;
	ASSERT_TRUE(directory.IsValid());
	DiskImage image(directory.Join("disk.img"));
	ASSERT_TRUE(image.Create(2 * DiskImage::kMiB));
	// The disk's own signature and table, which the writer must keep.
	std::vector<uint8> record(72);
	for (size_t i = 0; i < 70; i++)
		record[i] = uint8(0x30 + i);
	record[70] = 0x55;
	record[71] = 0xAA;
	ASSERT_TRUE(image.Write(440, record.data(), record.size()));

	BMessage settings;
	settings.AddString(kDiskKey, image.CPath());
	settings.AddInt32(kDefaultPartitionKey, 2);
	settings.AddInt32(kTimeoutKey, 5);
	AddPartition(&settings, "Linux", 32256, true);
	AddPartition(&settings, "hidden", 65536, false);
	AddPartition(&settings, "Windows", 1049000, true);
	LegacyBootDrive drive;
	testing::internal::CaptureStdout();
	ASSERT_EQ(drive.WriteBootMenu(&settings), B_OK);
	testing::internal::GetCapturedStdout();

	// Shown records in list order, the default as a position among them,
	// start sectors rounded down.
	Menu menu = NamedMenu({"Linux", "Windows"}, 1, 5);
	menu.entries[0].startSector = 63;
	menu.entries[1].startSector = 2048;
	std::vector<uint8> expected = BootDisk::BootArea(menu);
	std::copy(record.begin(), record.end(), expected.begin() + 440);
	std::vector<uint8> written = image.ReadBytes(0, 2048);
	ASSERT_EQ(std::vector<uint8>(written.begin(),
		written.begin() + expected.size()), expected);

	BootDisk disk;
	disk.PutBytes(0, written);
	for (const MenuEntry& entry : menu.entries)
		disk.Put(entry.startSector, BootDisk::MarkerSector(entry.startSector));
	BiosEmulator bios;
	bios.AttachDisk(0x80, disk);
	bios.SetClock(40000, 1);
	bios.PressKeyAtClockRead(30, BiosEmulator::kOther);
	ASSERT_EQ(bios.Boot(), BiosEmulator::kWaitingForKey);
	EXPECT_TRUE(ShowsScreen(bios, MenuScreen(menu, 1)));

	bios.PressKey(BiosEmulator::kUp);
	bios.PressKey(BiosEmulator::kEnter);
	ASSERT_EQ(bios.Resume(), BiosEmulator::kHandOff);
	EXPECT_EQ(bios.Reads().back().sector, 63u);
	EXPECT_EQ(bios.HandOff().dx & 0xFF, 0x80);
	EXPECT_EQ(bios.Text(0, 0, 13), "Loading Linux");
	EXPECT_TRUE(RanCleanly(bios));
}
