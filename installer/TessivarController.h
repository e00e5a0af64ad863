/*
 * Declares the controller behind an installer wizard, which keeps one settings message and one
 * boot drive pointer for the whole run. States pass through InitialState, NextState and CreatePage
 * as plain int32 numbers. Outcomes of disk actions are members, so they outlast the step that
 * produced them.
 */
#ifndef TESSIVAR_CONTROLLER_H
#define TESSIVAR_CONTROLLER_H

#include <Message.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

#include "Refusal.h"
#include "WizardController.h"

class BackupFile;
class BootDrive;
class PageTexts;
class WizardPageView;
class WizardView;

// The installer's states; the wizard pushes them as plain numbers.
enum {
	// Values count up by one from 0, so kStateUninstalled is 9; a state inserted midway renumbers
	// those after it.
	kStateEntry = 0,
	kStateErrorEntry,
	kStateSaveMBR,
	kStateMBRSaved,
	kStatePartitions,
	kStateDefaultPartition,
	kStateInstallSummary,
	kStateInstalled,
	kStateUninstall,
	kStateUninstalled
};

class TessivarController : public WizardController {
public:
								TessivarController();
	virtual						~TessivarController();

protected:
	virtual int32				InitialState();
	virtual int32				NextState(int32 state);
	virtual WizardPageView*		CreatePage(int32 state, WizardView* wizard);

private:
			bool				_OffersDiskChoice() const;
			bool				_ReadChosenDisk();
			bool				_HasSelectedPartitions();
			bool				_MenuFitsLimits();
			bool				_WriteBootMenu();
			bool				_SaveMBR();
			bool				_ConfirmReplace(const BackupFile& backup);
			bool				_HasInstalledMenu() const;
			bool				_RestoreMBR();
			void				_Refuse(const BString& text);
			void				_Quit();
			// Returned by value: the forward declaration is enough here, but code that calls or
			// defines this needs the full PageTexts type.
			PageTexts			_Texts() const;

			WizardPageView*		_CreateErrorEntryPage(BRect frame);
			WizardPageView*		_CreateSaveMBRPage(BRect frame);
			WizardPageView*		_CreateMBRSavedPage(BRect frame);
			WizardPageView*		_CreateInstallSummaryPage(BRect frame);
			WizardPageView*		_CreateInstalledPage(BRect frame);
			WizardPageView*		_CreateUninstallPage(BRect frame);
			WizardPageView*		_CreateUninstalledPage(BRect frame);

			BMessage			fSettings;
			BootDrive*			fBootDrive;
			// A status alone; the write, save and restore statuses below are each paired with a
			// DriveReport.
			status_t			fReadPartitionsStatus;
			status_t			fWriteBootMenuStatus;
			// What the boot drive reported beside each action's status: why
			// it refused, and whether it touched the disk.
			DriveReport			fWriteReport;
			status_t			fSaveMBRStatus;
			DriveReport			fSaveReport;
			status_t			fRestoreMBRStatus;
			DriveReport			fRestoreReport;
			bool				fErrorPageFirst;
};

#endif
