// A wizard window with a description page, gone once its first frame is on
// screen: what the user waits for between starting the program and seeing
// its window. The quit it posts at the first paint comes after the flush.

#include <Application.h>
#include <Window.h>

#include <stdio.h>

#include "DescriptionPage.h"
#include "WizardView.h"


static const char* kText = "Welcome to the Tessivar Boot Menu\n\n"
	"Tessivar installs a boot menu in the Master Boot Record of your first "
	"hard disk. At power-on it lets you choose which partition to start.\n\n"
	"\tPartition\t/dev/sda1\n";


class ExposedPage : public DescriptionPage {
public:
	ExposedPage(BRect frame)
		:
		DescriptionPage(frame, "description", kText, true),
		fDrawn(false)
	{
	}

	virtual void Draw(BRect updateRect)
	{
		DescriptionPage::Draw(updateRect);
		if (fDrawn)
			return;
		fDrawn = true;
		printf("shown\n");
		fflush(stdout);
		be_app->PostMessage(B_QUIT_REQUESTED);
	}

private:
	bool fDrawn;
};


class StartupApplication : public BApplication {
public:
	StartupApplication()
		:
		BApplication("application/x-vnd.Velqa-tesvar-startup")
	{
	}

	virtual void ReadyToRun()
	{
		BWindow* window = new BWindow(BRect(100, 100, 500, 400), "Tessivar",
			B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS);
		WizardView* wizard = new WizardView(window->Bounds(), "wizard", B_FOLLOW_ALL);
		window->AddChild(wizard);
		wizard->SetPage(new ExposedPage(wizard->PageFrame()));
		window->Show();
	}
};


int
main()
{
	StartupApplication application;
	application.Run();
	return 0;
}
