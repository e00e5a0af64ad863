#ifndef WIZARD_SESSION_H
#define WIZARD_SESSION_H

// One run of the installer as a person would have it: the application's
// main window on the disks of TESSIVAR_DISKS, with HOME and XDG_CONFIG_HOME
// in a directory of the test's own. Every step goes through the window's
// views, found by their names, and waits until the window has handled it.

#include <Messenger.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

class BButton;
class BTextView;
class BView;
class ScopedEnvironment;
class TessivarWindow;
class WizardPageView;

class WizardSession {
public:
	// `disks` becomes TESSIVAR_DISKS (colon separated); `home` the home
	// and, below it as "config", the settings directory. An empty `home`
	// leaves the program without either.
								WizardSession(const std::string& disks,
									const std::string& home);
	// On the machine's own disks, with TESSIVAR_DISKS unset: only ever
	// while a FakeMachine stands in for the machine.
	explicit					WizardSession(const std::string& home);
								~WizardSession();

								WizardSession(const WizardSession&) = delete;
			WizardSession&		operator=(const WizardSession&) = delete;

			TessivarWindow*		Window() const { return fWindow; }
			std::string			ConfigDirectory() const { return fHome + "/config"; }
			std::string			DefaultBackupPath() const
									{ return ConfigDirectory() + "/tesvar/MBR"; }

			// The page on screen and its name ("entry", "saveMBR" ...).
			WizardPageView*		Page() const;
			std::string			PageName() const;
			// A view of the page on screen, by name and type.
	template<typename T> T*		Find(const char* name) const;
			// The text of the page's "description" view.
			std::string			Description() const;
			std::string			Heading() const;

			BButton*			NextButton() const;
			BButton*			PreviousButton() const;
			std::string			NextLabel() const;
			bool				PreviousHidden() const;

			// Press the wizard's buttons; wait until the window has handled
			// the press, with whatever alert that brought up answered by
			// the button labelled `answer`.
			void				Next(const char* answer = NULL);
			// Next, with the alert it brings up answered by the Enter key,
			// which presses the alert's default button.
			void				NextPressingEnter();
			void				Previous();
			// The text and the button labels of the alert answered last.
			std::string			AlertText() const;
			std::vector<std::string> AlertButtons() const;

			// Entry page.
			void				ChooseUninstall();

			// File selection pages.
			std::string			FileField() const;
			void				TypeFile(const std::string& path);
			// Presses "Select" and waits until the file panel shows.
			bool				OpenFilePanel();
			// Chooses `path` in the panel (answering its own question about
			// replacing a file with `replace`) and waits until it has gone.
			bool				ChooseInFilePanel(const std::string& path,
									bool replace = true);
			bool				CancelFilePanel();

			// Partitions page, by row.
			int32				CountRows() const;
			void				SetShown(int32 row, bool shown);
			void				SetName(int32 row, const char* name);

			// Menu fields: the default partition page's unless another
			// field is named.
			std::vector<std::string> MenuLabels(const char* field = "partitions") const;
			std::string			MarkedLabel(const char* field = "partitions") const;
			void				PickDefault(const char* label);
			// Entry page, on a PC with several disks.
			void				PickDisk(const char* label);
			void				PickWait(const char* buttonName);

			// Times the application was asked to quit since the window came.
			int32				QuitRequests() const;
			// The window is gone, as the application quits it once asked to
			// quit. Nothing but these two may be asked of the session then.
			bool				WindowClosed() const;

			// Runs the window's events until it has nothing left to do.
			void				Settle();

private:
								WizardSession(const std::string* disks,
									const std::string& home);

			BView*				_RowView(int32 row) const;
			void				_Press(BButton* button, const char* answer);
			void				_Pick(const char* field, const char* label);

			std::string			fHome;
			std::unique_ptr<ScopedEnvironment> fDisks;
			std::unique_ptr<ScopedEnvironment> fHomeVariable;
			std::unique_ptr<ScopedEnvironment> fConfigVariable;
			TessivarWindow*		fWindow;
			BMessenger			fWindowMessenger;
			int32				fQuitRequestsBefore;
};


#include <View.h>

#include "WizardPageView.h"

template<typename T>
T*
WizardSession::Find(const char* name) const
{
	WizardPageView* page = Page();
	if (page == NULL)
		return NULL;
	return dynamic_cast<T*>(page->FindView(name));
}

#endif
