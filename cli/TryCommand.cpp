/*
 * Builds the boot area from the settings in memory and hands it to a virtual machine, then blocks
 * until that machine stops. CanRun() looks only at the host's tools and screen, so it can be asked
 * before any disk work. When either method fails, it leaves its one-line reason in fProblem.
 */
#include "TryCommand.h"

#include "CliText.h"

#include <BootMenuLayout.h>
#include <LegacyBootDrive.h>
#include <Message.h>
#include <PageTexts.h>
#include <SettingsMessage.h>
#include <Translation.h>
#include <VirtualMachine.h>

#include <stdlib.h>
#include <unistd.h>


TryCommand::TryCommand(BMessage* settings, LegacyBootDrive* drive, bool inTerminal,
	FILE* output)
	:
	fSettings(settings),
	fDrive(drive),
	fInTerminal(inTerminal),
	fOutput(output)
{
}


bool
TryCommand::CanRun()
{
	if (!VirtualMachine::IsInstalled()) {
		fProblem.SetToFormat(_("trying the menu needs QEMU, which is not installed; install"
			" the packages %s"), VirtualMachine::Packages());
		return false;
	}
	// Input and output must both be terminals, so `try --text` with its output piped elsewhere is
	// refused.
	if (fInTerminal && (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)) {
		fProblem = _("--text shows the virtual machine in a terminal, and this is none");
		return false;
	}
	// Either variable is enough, and one that is set but empty counts as set.
	if (!fInTerminal && getenv("DISPLAY") == NULL && getenv("WAYLAND_DISPLAY") == NULL) {
		fProblem = _("there is no display for the virtual machine's window; --text shows it"
			" in this terminal");
		return false;
	}
	return true;
}


status_t
TryCommand::Run()
{
	uint8 area[kBootAreaSize];
	uint32 size = 0;
	status_t status = fDrive->PrepareBootMenu(fSettings, area, &size);
	if (status != B_OK) {
		fProblem = CliText::OneLine(PageTexts(fSettings).TryRefused(fDrive->LastReport()));
		return status;
	}

	VirtualMachine machine;
	status = machine.Start(_Disk().String(), area, size,
		fInTerminal ? VirtualMachine::B_VM_TERMINAL : VirtualMachine::B_VM_WINDOW,
		PageTexts(fSettings).TryTitle().String());
	if (status != B_OK) {
		fProblem.SetToFormat(_("the virtual machine did not start: %s"), machine.Problem());
		return status;
	}
	status = machine.WaitForStop();
	// An interrupted wait counts as a normal stop: the closing line is still printed and B_OK
	// returned.
	if (status != B_OK && status != B_INTERRUPTED) {
		fProblem.SetToFormat(_("the virtual machine failed: %s"), machine.Problem());
		return status;
	}
	BString done;
	done.SetToFormat(_("The virtual machine stopped; nothing was written to %s."),
		_Disk().String());
	fprintf(fOutput, "%s\n", CliText::Printable(done.String()).String());
	return B_OK;
}


BString
TryCommand::_Disk() const
{
	return SettingsMessage::Disk(fSettings);
}
