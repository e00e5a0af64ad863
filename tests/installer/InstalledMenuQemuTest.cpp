// The proof of an installation: a PC emulator with its own BIOS boots the
// disk the wizard wrote, shows the names the user chose, and starts the
// entry the user picks.

#include "InstallerTest.h"

#include "QemuMachine.h"
#include "VgaScreen.h"

#include <string>

namespace {

// SeaBIOS under TCG shows the menu within a second or two, on a loaded
// machine within several.
const int kBootTimeout = 15000;
const int kKeyTimeout = 5000;

const char kMarkerLeft = 0x10;


// The row on which `name` stands in the menu, -1 when it is nowhere.
int
RowOf(const VgaScreen& screen, const std::string& name)
{
	for (int row = 0; row < VgaScreen::kRows; row++) {
		std::string text = screen.Row(row);
		size_t at = text.find(" " + name + " ");
		if (at != std::string::npos)
			return row;
	}
	return -1;
}

}	// namespace


TEST_F(InstallerTest, InstalledMenuBootsWithTheChosenNames)
{
	if (!QemuMachine::Available())
		GTEST_SKIP() << "qemu-system-i386 is not installed";

	{
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToPartitionsPage(*session));
		session->SetName(0, "Windows Here");
		session->SetShown(1, false);
		session->SetName(2, "Linux There");
		session->Next();
		session->PickDefault("Linux There");
		session->Next();
		session->Next("Write Boot Menu");
		ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
	}

	QemuMachine machine(fTemp.Path());
	ASSERT_TRUE(machine.Start(fDisk.Path())) << machine.LastError();
	VgaScreen screen;
	bool shown = machine.WaitForScreen([](const VgaScreen& shot) {
		return shot.Contains("Velqa Tessivar") && RowOf(shot, "Windows Here") >= 0
			&& RowOf(shot, "Linux There") >= 0;
	}, kBootTimeout, screen);
	ASSERT_TRUE(shown) << machine.LastError() << "\n" << screen.Dump();

	int first = RowOf(screen, "Windows Here");
	int second = RowOf(screen, "Linux There");
	EXPECT_EQ(second, first + 1) << screen.Dump();
	EXPECT_FALSE(screen.Contains("BETA")) << screen.Dump();
	// The default entry is the selected one.
	EXPECT_NE(screen.Row(second).find(kMarkerLeft), std::string::npos) << screen.Dump();
	EXPECT_EQ(screen.Row(first).find(kMarkerLeft), std::string::npos) << screen.Dump();

	// Up to the first entry and start it.
	ASSERT_TRUE(machine.SendKey("up")) << machine.LastError();
	ASSERT_TRUE(machine.SendKey("ret")) << machine.LastError();
	// The partition's own boot sector runs: the one mkfs.vfat writes says
	// that it cannot start anything.
	bool loading = machine.WaitForScreen([](const VgaScreen& shot) {
		return shot.Text(0, 0, 20) == "Loading Windows Here"
			&& shot.Contains("This is not a bootable disk");
	}, kKeyTimeout, screen);
	EXPECT_TRUE(loading) << machine.LastError() << "\n" << screen.Dump();
}
