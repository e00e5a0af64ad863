#ifndef _VIRTUAL_MACHINE_H
#define _VIRTUAL_MACHINE_H

#include <String.h>
#include <SupportDefs.h>

#include <sys/types.h>

// A PC emulated by QEMU, with SeaBIOS, that starts from a disk as it would
// with other bytes at its start, and never writes to the disk. Its first
// hard disk is a copy-on-write overlay whose backing file is the disk,
// which QEMU and its tools open only for reading; the new bytes and every
// write of the guest go into the overlay. The overlay has no name from the
// moment the machine runs, so it goes with the machine whatever ends it.
class VirtualMachine {
public:
	enum display {
		B_VM_WINDOW,		// a window on the user's display
		B_VM_TERMINAL		// the text screen in the terminal this program runs in
	};

								VirtualMachine();
	// Stops the machine.
								~VirtualMachine();

								VirtualMachine(const VirtualMachine&) = delete;
			VirtualMachine&		operator=(const VirtualMachine&) = delete;

	// Whether QEMU's emulator and disk tools are installed.
	static	bool				IsInstalled();
	// The packages that provide them, as the package manager names them.
	static	const char*			Packages();

	// Starts a machine on `disk` whose first `size` bytes read as `start`,
	// and returns once it runs. On failure Problem() says what QEMU said.
			status_t			Start(const char* disk, const uint8* start, uint32 size,
									display mode, const char* title);
			bool				IsRunning();
	// Waits until the machine stops. A signal that would end this program
	// (an interrupt, a hang-up, a termination) stops the machine first and
	// gives B_INTERRUPTED; a machine that failed gives B_ERROR.
			status_t			WaitForStop();
			void				Stop();

	// QEMU's own words when it failed, or the failing step's.
			const char*			Problem() const { return fProblem.String(); }

private:
			status_t			_CreateOverlay(const char* disk, const uint8* start,
									uint32 size);
			status_t			_Spawn(display mode, const char* title);
			status_t			_WaitUntilUp();
			status_t			_RunTool(const char* const* argv);
			void				_RemoveDirectory();
			void				_ReadLog();
			status_t			_Fail(status_t status, const char* what, int error = 0);
			bool				_Reap(bool wait);

			BString				fDirectory;
			int					fOverlay;
			int					fOverlayReading;
			int					fLog;
			pid_t				fPid;
			int					fExitStatus;
			BString				fProblem;
};

#endif
