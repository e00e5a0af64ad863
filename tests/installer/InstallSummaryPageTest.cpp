// The summary page shows, between its text and the entries, the boot screen
// that the PC will draw for the menu in the settings.

#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <Message.h>
#include <TextView.h>
#include <Window.h>

#include "BootScreenView.h"
#include "InstallSummaryPage.h"
#include "WindowKitTest.h"

namespace {

class InstallSummaryPageTest : public WindowKitTest {};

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
	fWindow = new BWindow(BRect(100, 100, 599, 499), "summary", B_TITLED_WINDOW, 0);
	InstallSummaryPage* page = new InstallSummaryPage(&settings, fWindow->Bounds(),
		"summary", "Summary\n\nAbout to write.\n\n", "Linux\t(a)\nWindows\t(b)\n");
	fWindow->AddChild(page);
	ProcessEvents();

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
