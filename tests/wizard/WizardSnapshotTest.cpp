// A picture of a wizard window with a headed description page, left in the
// build directory as wizard-description.png for a person to look at.

#include <gtest/gtest.h>

#include <Window.h>
#include <WindowSnapshot.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "DescriptionPage.h"
#include "KitTestEnvironment.h"
#include "WizardView.h"


namespace {

const char* kSummary = "Summary\n\n"
	"About to write the following boot menu to the boot disk:\n\n"
	"\tWindows\t/dev/sda1\n"
	"\tLinux\t/dev/sda2\n"
	"\tData\t/dev/sda5\n\n"
	"The menu starts Windows after 10 seconds unless you choose "
	"another entry. Press Next to write the boot menu.\n";


// The width and height stored in a PNG file's header chunk.
bool
ReadPngSize(const std::string& path, uint32_t* width, uint32_t* height)
{
	FILE* file = fopen(path.c_str(), "rb");
	if (file == NULL)
		return false;
	unsigned char header[24];
	size_t got = fread(header, 1, sizeof(header), file);
	fclose(file);
	static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	if (got != sizeof(header) || memcmp(header, kSignature, 8) != 0
		|| memcmp(header + 12, "IHDR", 4) != 0)
		return false;
	*width = (uint32_t)header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
	*height = (uint32_t)header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
	return true;
}


class WizardSnapshotTest : public KitTest {
};


TEST_F(WizardSnapshotTest, SavesAWizardWithADescriptionPage)
{
	BWindow* window = new BWindow(BRect(100, 100, 500, 400), "Tessivar", B_TITLED_WINDOW,
		B_ASYNCHRONOUS_CONTROLS);
	WizardView* wizard = new WizardView(window->Bounds(), "wizard", B_FOLLOW_ALL);
	window->AddChild(wizard);
	wizard->SetPage(new DescriptionPage(wizard->PageFrame(), "summary", kSummary, true));
	wizard->SetPreviousButtonHidden(false);
	wizard->SetNextButtonLabel("Write Boot Menu");
	window->Show();
	ProcessEvents();

	std::string path = std::string(TESSIVAR_BINARY_DIR) + "/wizard-description.png";
	remove(path.c_str());
	EXPECT_EQ(save_window_snapshot(window, path.c_str()), B_OK);
	uint32_t width = 0;
	uint32_t height = 0;
	EXPECT_TRUE(ReadPngSize(path, &width, &height)) << path;
	// The content area of a window whose bounds measure 400 by 300.
	EXPECT_EQ(width, 401u);
	EXPECT_EQ(height, 301u);
	window->Quit();
}

} // namespace
