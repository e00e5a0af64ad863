#ifndef TESSIVAR_CONTROLLER_H
#define TESSIVAR_CONTROLLER_H

#include <Message.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

#include "WizardController.h"

class BackupFile;
class BootDrive;
class PageTexts;
class WizardPageView;
class WizardView;

// The installer's states; the wizard pushes them as plain numbers.
enum {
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

// Settings key, written by the backup page: true when the user already agreed,
// in the file panel, to replace the file now named by "file".
extern const char* const kFileReplaceConfirmed;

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
			status_t			_CheckBeforeWriting(bool compareStarts);
			bool				_SaveMBR();
			bool				_ConfirmReplace(const BackupFile& backup);
			bool				_HasInstalledMenu() const;
			bool				_RestoreMBR();
			void				_Refuse(const BString& text);
			void				_Quit();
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
			status_t			fReadPartitionsStatus;
			status_t			fWriteBootMenuStatus;
			// What the checks just before the write found; the disk is
			// written only when they found B_OK.
			status_t			fWriteCheckStatus;
			status_t			fSaveMBRStatus;
			status_t			fRestoreMBRStatus;
			status_t			fRestoreCheckStatus;
			bool				fErrorPageFirst;
};

#endif
