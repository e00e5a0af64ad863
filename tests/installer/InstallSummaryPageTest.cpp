// The summary page shows, between its text and the entries, the boot screen
// that the PC will draw for the menu in the settings.

#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <Message.h>
#include <TextView.h>
#include <Window.h>

#include <AccessibilityTesting.h>
#include <AlertTesting.h>
#include <LegacyBootDrive.h>
#include <VirtualMachine.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "BootScreenView.h"
#include "DiskImage.h"
#include "InstallSummaryPage.h"
#include "ProcessFiles.h"
#include "ScopedDisks.h"
#include "ScopedEnvironment.h"
#include "Subprocess.h"
#include "TempDirectory.h"
#include "VirtualDisplay.h"
#include "WindowKitTest.h"
#include "WholeFile.h"

namespace {

class InstallSummaryPageTest : public WindowKitTest {
protected:
	InstallSummaryPage* ShowPage(BMessage* settings)
	{
		fWindow = new BWindow(BRect(100, 100, 599, 499), "summary", B_TITLED_WINDOW, 0);
		InstallSummaryPage* page = new InstallSummaryPage(settings, fWindow->Bounds(),
			"summary", "Summary\n\nAbout to write.\n\n", "Linux\t(a)\nWindows\t(b)\n");
		fWindow->AddChild(page);
		fWindow->Show();
		ProcessEvents();
		return page;
	}
};


}	// namespace


TEST_F(InstallSummaryPageTest, ShowsTheBootScreenAboveTheEntries)
{
	BMessage settings;
	settings.AddInt32(kDefaultPartitionKey, 2);
	const std::pair<const char*, bool> records[] = {
		{"Linux", true}, {"hidden", false}, {"Windows", true}};
	for (const auto& [name, show] : records) {
		BMessage partition;
		partition.AddBool(kShowKey, show);
		partition.AddString(kNameKey, name);
		settings.AddMessage(kPartitionKey, &partition);
	}
	InstallSummaryPage* page = ShowPage(&settings);

	BView* description = page->FindView("description");
	BootScreenView* screen = dynamic_cast<BootScreenView*>(page->FindView("bootScreen"));
	BView* entries = page->FindView("entries");
	ASSERT_NE(description, nullptr);
	ASSERT_NE(screen, nullptr);
	ASSERT_NE(entries, nullptr);
	EXPECT_GT(screen->Frame().top, description->Frame().bottom);
	EXPECT_GT(entries->Frame().top, screen->Frame().bottom);
	// The screen's own shape, 640 by 400, scaled.
	EXPECT_NEAR((screen->Frame().Height() + 1) / (screen->Frame().Width() + 1), 0.625, 0.01);

	// The shown entries, the second one selected as the default.
	const BootScreen& shown = screen->Screen();
	EXPECT_EQ(std::string(shown.RowText(11).String()),
		std::string(36, ' ') + "  Linux  " + std::string(35, ' '));
	EXPECT_EQ(shown.At(12, 35).character, 0x10);
	EXPECT_EQ(shown.At(12, 37).attribute, 0x0C);

	// Narrower than the screen, the page shrinks it to fit.
	fWindow->ResizeTo(299, 399);
	ProcessEvents();
	EXPECT_LE(screen->Frame().right, page->Bounds().right);
	EXPECT_GT(entries->Frame().top, screen->Frame().bottom);
}


// Where QEMU and its tools are on the path the menu can be tried from the
// page, by keyboard and screen reader too; where one is missing, a
// sentence says what to install, and no button offers what cannot work.
TEST_F(InstallSummaryPageTest, OffersToTryTheMenuOnlyWhereQemuIsInstalled)
{
	const struct {
		const char* what;
		std::vector<const char*> programs;
		bool offered;
	} cases[] = {
		{"QEMU and its tools", {"qemu-system-x86_64", "qemu-img", "qemu-io"}, true},
		{"the tools without the emulator", {"qemu-img", "qemu-io"}, false},
		{"nothing", {}, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		TempDirectory programs("tessivar-programs");
		for (const char* program : c.programs) {
			std::string path = programs.Join(program);
			ASSERT_TRUE(WriteWholeFile(path, {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}));
			chmod(path.c_str(), 0755);
		}
		ScopedEnvironment path("PATH", programs.Path());
		BMessage settings;
		InstallSummaryPage* page = ShowPage(&settings);

		BView* button = page->FindView("try");
		BTextView* sentence = dynamic_cast<BTextView*>(page->FindView("tryUnavailable"));
		BView* shown = c.offered ? button : sentence;
		ASSERT_NE(shown, nullptr);
		EXPECT_EQ(c.offered ? sentence == nullptr : button == nullptr, true);
		// On the page, clear of the screen and the entries.
		BRect frame = shown->Frame();
		EXPECT_LE(frame.bottom, page->Bounds().bottom);
		EXPECT_LE(frame.right, page->Bounds().right);
		for (const char* other : {"bootScreen", "entries"})
			EXPECT_FALSE(frame.Intersects(page->FindView(other)->Frame())) << other;

		accessible_test_info info;
		ASSERT_EQ(get_accessible_info(shown, &info), B_OK);
		if (c.offered) {
			EXPECT_EQ(info.role, BString("push button"));
			EXPECT_EQ(info.name, BString("Try in a Virtual Machine"));
			EXPECT_TRUE(info.focusable);
		} else {
			EXPECT_STREQ(sentence->Text(), "To try the boot menu in a virtual machine before it"
				" is written, install QEMU (the packages qemu-system-x86 and qemu-utils).");
		}
		fWindow->Quit();
		fWindow = NULL;
	}
}


// The button starts the menu on the disk itself, which QEMU only reads,
// in a window on the user's display; the machine goes with the page and
// leaves nothing behind.
TEST_F(InstallSummaryPageTest, TheButtonStartsTheMenuOnTheDiskWhileThePageLasts)
{
	if (!VirtualMachine::IsInstalled())
		GTEST_SKIP() << "QEMU is not installed";
	VirtualDisplay display("800x600");
	ASSERT_TRUE(display.Start()) << display.Failure();
	TempDirectory temp("tessivar-try-page");
	DiskImage disk(temp.Join("disk.img"));
	ASSERT_TRUE(disk.Create(16 * DiskImage::kMiB));
	ASSERT_TRUE(disk.Partition("label: dos\nstart=2048, type=83\n"));
	std::vector<uint8_t> before = ReadWholeFile(disk.Path());
	std::string overlays = temp.Join("tmp");
	ASSERT_EQ(mkdir(overlays.c_str(), 0700), 0);

	BMessage settings;
	{
		ScopedDisks disks({disk.Path()});
		LegacyBootDrive drive;
		ASSERT_EQ(drive.ReadPartitions(&settings), B_OK);
	}
	settings.AddInt32(kDefaultPartitionKey, 0);
	settings.AddInt32(kTimeoutKey, -1);
	ScopedEnvironment shownOn("DISPLAY", display.Name());
	ScopedEnvironment overlaysIn("TMPDIR", overlays);
	InstallSummaryPage* page = ShowPage(&settings);

	// A machine that does not start leaves an alert, which the test answers
	// so as to say what it said rather than wait on it.
	alert_test_record earlier;
	bool answeredEarlier = get_last_answered_alert(&earlier) == B_OK;
	ASSERT_EQ(press_alert_button_later("OK", 30000000), B_OK);
	ASSERT_EQ(do_accessible_action(page->FindView("try"), "press"), B_OK);
	const std::string machine = "on " + disk.Path() + " -machine";
	bool started = RunUntil([&]() { return ProcessesWith(machine).size() == 1; });
	alert_test_record alert;
	if (get_last_answered_alert(&alert) == B_OK
		&& (!answeredEarlier || alert.text != earlier.text))
		FAIL() << "the page said: " << alert.text.String();
	EXPECT_TRUE(started);
	std::vector<pid_t> emulators = ProcessesWith(machine);
	ASSERT_EQ(emulators.size(), 1u);
	std::vector<int> modes = AccessModes(emulators[0], disk.Path());
	EXPECT_FALSE(modes.empty());
	for (int mode : modes)
		EXPECT_EQ(mode, O_RDONLY);
	EXPECT_TRUE(IsEmptyDirectory(overlays));

	fWindow->Quit();
	fWindow = NULL;
	EXPECT_TRUE(RunUntil([&]() { return ProcessesWith(machine).empty(); }));
	EXPECT_TRUE(IsEmptyDirectory(overlays));
	EXPECT_TRUE(ReadWholeFile(disk.Path()) == before) << "the disk changed";
}
