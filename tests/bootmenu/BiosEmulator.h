#ifndef BIOS_EMULATOR_H
#define BIOS_EMULATOR_H

#include "BootDisk.h"

#include <SupportDefs.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

struct uc_struct;

// A PC in real mode under the unicorn CPU emulator with a fake BIOS that
// serves just the services a boot sector may use: int 10h (01h, 02h, 03h,
// 06h, 09h) on an 80x25 text screen, int 13h 42h from attached disks,
// int 16h (00h, 01h) from a key queue, int 1Ah 00h from a clock the test
// drives, and int 19h. Everything else is recorded as a problem.
//
// A run stops when the program waits for a key that is not queued, calls
// int 19h, reaches linear 0x7C00 again after a sector was read there (the
// hand-off), reads the clock once more than a script allows, uses an
// unknown service, faults, executes outside its 2048 bytes at 0x7C00, or
// runs longer than any correct path through a boot menu would.
class BiosEmulator {
public:
	enum StopReason {
		kNotRun,
		kHandOff,
		kWaitingForKey,
		kBootstrap,
		kClockExhausted,
		kUnknownService,
		kFault,
		kOutOfBounds,
		kInstructionLimit
	};

	struct Cell {
		uint8	character;
		uint8	attribute;
	};

	struct Key {
		uint8	scan;
		uint8	ascii;
	};

	struct DiskRead {
		uint8	drive;
		uint64	sector;
		uint16	count;
		uint16	segment;
		uint16	offset;
		bool	succeeded;
	};

	struct Registers {
		uint16	cs, ip, ds, es, ss, sp;
		uint16	ax, bx, cx, dx;
	};

	static const Key kDown;
	static const Key kUp;
	static const Key kEnter;
	static const Key kOther;

	static constexpr int kRows = 25;
	static constexpr int kColumns = 80;
	static constexpr uint16 kInitialCursorShape = 0x0607;
	static const Cell kInitialCell;

								BiosEmulator();
								~BiosEmulator();
								BiosEmulator(const BiosEmulator&) = delete;
			BiosEmulator&		operator=(const BiosEmulator&) = delete;

			void				AttachDisk(uint8 drive, const BootDisk& disk);

			// Reads number i return start + i * step, wrapping at midnight.
			void				SetClock(uint32 start, uint32 step = 1);
			// Reads return these counts; one more read stops the run.
			void				SetClockScript(std::vector<uint32> counts);

			void				PressKey(Key key);
			// The key is queued when the clock is read for the n-th time
			// (from 0), before that read returns.
			void				PressKeyAtClockRead(size_t read, Key key);

			// Does what the BIOS does: loads sector 0 of drive 0x80 to
			// linear 0x7C00 and enters it at segment:offset with DL set.
			StopReason			Boot(uint16 segment = 0x0000,
									uint16 offset = 0x7C00,
									uint8 drive = 0x80);
			StopReason			Resume();

			StopReason			LastStop() const { return fStop; }
			const Cell&			At(int row, int column) const;
			std::string			Text(int row, int column, int length) const;
			int					CursorRow() const { return fCursorRow; }
			int					CursorColumn() const { return fCursorColumn; }
			uint16				CursorShape() const { return fCursorShape; }
			size_t				CharactersWritten() const
									{ return fCharactersWritten; }

			const std::vector<DiskRead>& Reads() const { return fReads; }
			const std::vector<uint32>& ClockValues() const
									{ return fClockValues; }
			size_t				KeysWaiting() const { return fKeys.size(); }
			uint8				BootstrapDrive() const
									{ return fBootstrapDrive; }
			// The registers as they were at the hand-off.
			const Registers&	HandOff() const { return fHandOff; }
			std::vector<uint8>	Memory(uint32 address, size_t size) const;

			// Anything the program did that a boot menu must not do: unknown
			// services, odd arguments, writes outside its segment.
			const std::vector<std::string>& Problems() const
									{ return fProblems; }

private:
	static	void				_InterruptHook(uc_struct* uc, uint32 number,
									void* cookie);
	static	void				_EntryHook(uc_struct* uc, uint64 address,
									uint32 size, void* cookie);
	static	void				_WriteHook(uc_struct* uc, int type,
									uint64 address, int size, int64 value,
									void* cookie);

			StopReason			_Run(uint32 address);
			void				_Stop(StopReason reason);
			void				_Problem(const std::string& what);
			uint16				_Register(int id) const;
			void				_SetRegister(int id, uint16 value);
			void				_SetCarry(bool set);
			void				_SetZero(bool set);
			Registers			_Registers() const;

			void				_Video();
			void				_Scroll(int lines, uint8 attribute, int top,
									int left, int bottom, int right);
			void				_Disk();
			void				_Keyboard();
			void				_Clock();
			uint32				_NextClockValue();

			uc_struct*			fEngine;
			StopReason			fStop;
			std::vector<std::string> fProblems;

			Cell				fScreen[kRows][kColumns];
			int					fCursorRow;
			int					fCursorColumn;
			uint16				fCursorShape;
			size_t				fCharactersWritten;

			std::map<uint8, BootDisk> fDisks;
			std::vector<DiskRead> fReads;
			bool				fBootSectorReplaced;

			std::deque<Key>		fKeys;
			std::multimap<size_t, Key> fKeysAtClockRead;

			bool				fClockScripted;
			std::vector<uint32>	fClockScript;
			uint32				fClockStart;
			uint32				fClockStep;
			std::vector<uint32>	fClockValues;

			uint8				fBootstrapDrive;
			Registers			fHandOff;
};

#endif	// BIOS_EMULATOR_H
