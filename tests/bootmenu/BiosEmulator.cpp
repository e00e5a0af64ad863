/*
 * Runs 16-bit boot code in the Unicorn CPU emulator and plays the BIOS for it. Boot() loads sector
 * 0 of drive 0x80 and sets the registers, then _Run() executes until a hook calls _Stop(), the CPU
 * faults or the instruction budget is spent. The interrupt hook passes each BIOS call to a service
 * method, which takes its arguments from the registers and leaves its results there, in memory or
 * on the emulated screen. Misuse that need not end the run is only noted in fProblems. Disks and
 * the clock are set up before Boot(); after a stop for a missing key, the caller queues one and
 * calls Resume().
 */
#include "BiosEmulator.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>


namespace {

// The highest real mode address is 0xFFFF * 16 + 0xFFFF = 0x10FFEF, just below this size.
const uint32 kMemorySize = 0x110000;
	// everything that segment:offset can reach in real mode
const uint32 kBootAddress = 0x7C00;
// Exclusive end: 0x7C00 + 2048 = 0x8400.
const uint32 kBootAreaEnd = kBootAddress + 2048;
	// the program may only execute its own four sectors
const uint32 kSegmentEnd = kBootAddress + 0x10000;
	// and may only write inside segment 0x07C0
const uint32 kTicksPerDay = 0x1800B0;
const uint64 kInstructionBudget = 3000000;
	// far more than the longest path a test drives, far less than a hang

const uint32 kCarryFlag = 1 << 0;
const uint32 kZeroFlag = 1 << 6;
const uint32 kDirectionFlag = 1 << 10;
// Bit 1 of the x86 flags register always reads as one, so Boot() includes it when it writes the
// whole register.
const uint32 kReservedFlag = 1 << 1;

std::string
Hex(uint32 value)
{
	char text[16];
	snprintf(text, sizeof(text), "0x%X", value);
	return text;
}

}	// namespace


// A key is a scan code and an ASCII code, handed out in AH and AL. The arrow keys have no
// character, so a program can tell them only by their scan code.
const BiosEmulator::Key BiosEmulator::kDown = {0x50, 0x00};
const BiosEmulator::Key BiosEmulator::kUp = {0x48, 0x00};
const BiosEmulator::Key BiosEmulator::kEnter = {0x1C, 0x0D};
const BiosEmulator::Key BiosEmulator::kOther = {0x1E, 'a'};
// Neither blank nor any attribute the menu uses, so a cell that was never
// cleared or written stands out.
const BiosEmulator::Cell BiosEmulator::kInitialCell = {'#', 0x5A};


// The cursor starts away from the top left corner, so a program that writes without placing it
// first does not hit the corner by luck.
BiosEmulator::BiosEmulator()
	:
	fEngine(nullptr),
	fStop(kNotRun),
	fCursorRow(5),
	fCursorColumn(7),
	fCursorShape(kInitialCursorShape),
	fCharactersWritten(0),
	fBootSectorReplaced(false),
	fClockScripted(false),
	fClockStart(0),
	fClockStep(1),
	fBootstrapDrive(0),
	fHandOff{}
{
	for (auto& row : fScreen)
		std::fill(std::begin(row), std::end(row), kInitialCell);

	if (uc_open(UC_ARCH_X86, UC_MODE_16, &fEngine) != UC_ERR_OK)
		throw std::runtime_error("cannot open the CPU emulator");
	uc_mem_map(fEngine, 0, kMemorySize, UC_PROT_ALL);

	uc_hook hook;
	// A begin address above the end address makes Unicorn call the hook whatever the address is.
	// The handle is overwritten by each call because no hook is ever removed.
	uc_hook_add(fEngine, &hook, UC_HOOK_INTR, (void*)_InterruptHook, this,
		1, 0);
	uc_hook_add(fEngine, &hook, UC_HOOK_CODE, (void*)_EntryHook, this,
		0, kMemorySize);
	// The two write hooks leave out 0x7C00 to 0x17BFF, the segment the program may write to.
	// Sectors stored by _Disk() do not trigger them, as uc_mem_write() is not a write by the
	// emulated CPU.
	uc_hook_add(fEngine, &hook, UC_HOOK_MEM_WRITE, (void*)_WriteHook, this,
		0, kBootAddress - 1);
	uc_hook_add(fEngine, &hook, UC_HOOK_MEM_WRITE, (void*)_WriteHook, this,
		kSegmentEnd, kMemorySize);
}


BiosEmulator::~BiosEmulator()
{
	uc_close(fEngine);
}


void
BiosEmulator::AttachDisk(uint8 drive, const BootDisk& disk)
{
	// emplace() would keep an entry that is already there, so the old disk has to go first.
	fDisks.erase(drive);
	fDisks.emplace(drive, disk);
}


// Read number n, counted from 0, returns start + n * step, wrapped at the end of the day: 100 and
// 5 give 100, 105, 110. Reads made before this call count too, so after three of them the next
// value is 115.
void
BiosEmulator::SetClock(uint32 start, uint32 step)
{
	fClockScripted = false;
	fClockStart = start;
	fClockStep = step;
}


// The counts are returned in turn, and a read beyond the last one stops the run with
// kClockExhausted.
void
BiosEmulator::SetClockScript(std::vector<uint32> counts)
{
	fClockScripted = true;
	fClockScript = std::move(counts);
}


void
BiosEmulator::PressKey(Key key)
{
	fKeys.push_back(key);
}


// Reads count from 0. The key is queued before that read returns, so the program can find it at
// its next keyboard check; a key set for a read already made is never delivered.
void
BiosEmulator::PressKeyAtClockRead(size_t read, Key key)
{
	fKeysAtClockRead.emplace(read, key);
}


BiosEmulator::StopReason
BiosEmulator::Boot(uint16 segment, uint16 offset, uint8 drive)
{
	// The boot sector comes from drive 0x80 even if another number is passed in DL.
	auto disk = fDisks.find(0x80);
	Sector sector;
	if (disk == fDisks.end() || !disk->second.Read(0, sector)) {
		_Problem("no readable sector 0 on drive 0x80");
		return fStop = kFault;
	}
	uc_mem_write(fEngine, kBootAddress, sector.data(), sector.size());

	// Only CS:IP and DL are promised; everything else holds values that a
	// program must not rely on, the direction flag included.
	_SetRegister(UC_X86_REG_CS, segment);
	_SetRegister(UC_X86_REG_DS, 0x1234);
	_SetRegister(UC_X86_REG_ES, 0x5678);
	_SetRegister(UC_X86_REG_SS, 0x0000);
	_SetRegister(UC_X86_REG_SP, 0x7000);
	_SetRegister(UC_X86_REG_AX, 0xA5A5);
	_SetRegister(UC_X86_REG_BX, 0x5A5A);
	_SetRegister(UC_X86_REG_CX, 0xFFFF);
	_SetRegister(UC_X86_REG_DX, drive);
	_SetRegister(UC_X86_REG_SI, 0xFFFE);
	_SetRegister(UC_X86_REG_DI, 0xFFFE);
	uint32 flags = kReservedFlag | kDirectionFlag;
	uc_reg_write(fEngine, UC_X86_REG_EFLAGS, &flags);
	// Different pairs can name the same start: 0x07C0:0x0000 and 0x0000:0x7C00 both give 0x7C00.
	return _Run(uint32(segment) * 16 + offset);
}


BiosEmulator::StopReason
BiosEmulator::Resume()
{
	// After any other stop nothing runs and the old reason is returned again.
	if (fStop != kWaitingForKey)
		return fStop;
	// _Keyboard() has set IP back to the int 16h instruction, so the program repeats its request
	// and now finds the key.
	return _Run(uint32(_Register(UC_X86_REG_CS)) * 16
		+ _Register(UC_X86_REG_IP));
}


// The indices are not checked: row must be below kRows and column below kColumns, and neither may
// be negative.
const BiosEmulator::Cell&
BiosEmulator::At(int row, int column) const
{
	return fScreen[row][column];
}


std::string
BiosEmulator::Text(int row, int column, int length) const
{
	std::string text;
	// Stops at the right edge instead of running on into the next row, so the result can be
	// shorter than length.
	for (int i = 0; i < length && column + i < kColumns; i++)
		text += char(fScreen[row][column + i].character);
	return text;
}


std::vector<uint8>
BiosEmulator::Memory(uint32 address, size_t size) const
{
	// The address is linear, that is segment * 16 + offset.
	std::vector<uint8> bytes(size);
	uc_mem_read(fEngine, address, bytes.data(), size);
	return bytes;
}


// #pragma mark - hooks


void
BiosEmulator::_InterruptHook(uc_struct*, uint32 number, void* cookie)
{
	BiosEmulator* self = (BiosEmulator*)cookie;
	switch (number) {
		case 0x10:
			self->_Video();
			break;
		case 0x13:
			self->_Disk();
			break;
		case 0x16:
			self->_Keyboard();
			break;
		case 0x1A:
			self->_Clock();
			break;
		case 0x19:
			// The cast keeps DL, the drive the program wants to start from.
			self->fBootstrapDrive = uint8(self->_Register(UC_X86_REG_DX));
			self->_Stop(kBootstrap);
			break;
		default:
			self->_Problem("interrupt " + Hex(number));
			// The CPU raises its own exceptions on the lowest numbers, such as 0 for a divide
			// error and 6 for an invalid opcode. Those count as a fault, a call such as int 15h as
			// an unknown service.
			self->_Stop(number < 0x08 ? kFault : kUnknownService);
			break;
	}
}


void
BiosEmulator::_EntryHook(uc_struct*, uint64 address, uint32, void* cookie)
{
	BiosEmulator* self = (BiosEmulator*)cookie;
	// Once a stop reason is set, a further call of this hook must not replace it.
	if (self->fStop != kNotRun)
		return;
	if (address < kBootAddress || address >= kBootAreaEnd) {
		self->_Problem("executes at " + Hex(uint32(address)));
		self->_Stop(kOutOfBounds);
		return;
	}
	// The program itself also starts at this address, so arriving here is a hand-off only after a
	// disk read has covered it.
	if (address == kBootAddress && self->fBootSectorReplaced) {
		// IP is then worked out from the linear address: 0x7C00 with CS 0, or 0 with CS 0x07C0.
		self->fHandOff = self->_Registers();
		// Inside a code hook the engine reports IP as the linear address.
		self->fHandOff.ip = uint16(address - self->fHandOff.cs * 16);
		self->_Stop(kHandOff);
	}
}


void
BiosEmulator::_WriteHook(uc_struct*, int, uint64 address, int size, int64,
	void* cookie)
{
	BiosEmulator* self = (BiosEmulator*)cookie;
	// The write is noted but still takes place, and the run goes on.
	self->_Problem("writes " + std::to_string(size) + " bytes at "
		+ Hex(uint32(address)));
}


// #pragma mark - running


BiosEmulator::StopReason
BiosEmulator::_Run(uint32 address)
{
	// Cleared first, because _EntryHook() works only while no reason is set and the check below
	// relies on it.
	fStop = kNotRun;
	// The end address lies outside the mapped memory, so execution does not finish by reaching it.
	// The timeout of 0 means no time limit, and every Resume() gets the full instruction budget
	// again.
	uc_err error = uc_emu_start(fEngine, address, kMemorySize + 1, 0,
		kInstructionBudget);
	if (error != UC_ERR_OK) {
		_Problem(std::string("CPU fault: ") + uc_strerror(error) + " at "
			+ Hex(uint32(_Register(UC_X86_REG_CS)) * 16
				+ _Register(UC_X86_REG_IP)));
		// A CPU fault outranks a reason that a hook may have set.
		fStop = kFault;
	} else if (fStop == kNotRun)
		fStop = kInstructionLimit;
	return fStop;
}


void
BiosEmulator::_Stop(StopReason reason)
{
	fStop = reason;
	uc_emu_stop(fEngine);
}


void
BiosEmulator::_Problem(const std::string& what)
{
	fProblems.push_back(what);
}


// Meant for 16-bit registers only, since the engine stores as many bytes as the register has. The
// flags are therefore read into 32 bits elsewhere.
uint16
BiosEmulator::_Register(int id) const
{
	uint16 value = 0;
	uc_reg_read(fEngine, id, &value);
	return value;
}


void
BiosEmulator::_SetRegister(int id, uint16 value)
{
	uc_reg_write(fEngine, id, &value);
}


void
BiosEmulator::_SetCarry(bool set)
{
	// The register is read first so that the other flags keep their values.
	uint32 flags = 0;
	uc_reg_read(fEngine, UC_X86_REG_EFLAGS, &flags);
	flags = set ? flags | kCarryFlag : flags & ~kCarryFlag;
	uc_reg_write(fEngine, UC_X86_REG_EFLAGS, &flags);
}


void
BiosEmulator::_SetZero(bool set)
{
	uint32 flags = 0;
	uc_reg_read(fEngine, UC_X86_REG_EFLAGS, &flags);
	flags = set ? flags | kZeroFlag : flags & ~kZeroFlag;
	uc_reg_write(fEngine, UC_X86_REG_EFLAGS, &flags);
}


BiosEmulator::Registers
BiosEmulator::_Registers() const
{
	Registers registers;
	registers.cs = _Register(UC_X86_REG_CS);
	registers.ip = _Register(UC_X86_REG_IP);
	registers.ds = _Register(UC_X86_REG_DS);
	registers.es = _Register(UC_X86_REG_ES);
	registers.ss = _Register(UC_X86_REG_SS);
	registers.sp = _Register(UC_X86_REG_SP);
	registers.ax = _Register(UC_X86_REG_AX);
	registers.bx = _Register(UC_X86_REG_BX);
	registers.cx = _Register(UC_X86_REG_CX);
	registers.dx = _Register(UC_X86_REG_DX);
	return registers;
}


// #pragma mark - services


void
BiosEmulator::_Video()
{
	uint16 ax = _Register(UC_X86_REG_AX);
	uint16 bx = _Register(UC_X86_REG_BX);
	uint16 cx = _Register(UC_X86_REG_CX);
	uint16 dx = _Register(UC_X86_REG_DX);
	uint8 function = ax >> 8;
	uint8 page = bx >> 8;

	switch (function) {
		case 0x01:
			fCursorShape = cx;
			break;
		case 0x02:
			if (page != 0)
				_Problem("cursor set on page " + Hex(page));
			// A bad position is noted but still stored, so a later cursor read returns what the
			// program set.
			if ((dx >> 8) >= kRows || (dx & 0xFF) >= kColumns)
				_Problem("cursor set off the screen: " + Hex(dx));
			fCursorRow = dx >> 8;
			fCursorColumn = dx & 0xFF;
			break;
		case 0x03:
			if (page != 0)
				_Problem("cursor read on page " + Hex(page));
			_SetRegister(UC_X86_REG_CX, fCursorShape);
			// The row goes to DH and the column to DL: row 5, column 7 gives 0x0507.
			_SetRegister(UC_X86_REG_DX,
				uint16(fCursorRow << 8 | fCursorColumn));
			_SetRegister(UC_X86_REG_AX, 0);
			break;
		case 0x06:
			// In this function BH holds the attribute for blank cells, not a page. CX is the top
			// left corner and DX the bottom right, each with the row in the high byte.
			_Scroll(ax & 0xFF, page, cx >> 8, cx & 0xFF, dx >> 8, dx & 0xFF);
			break;
		case 0x09:
		{
			if (page != 0)
				_Problem("character written on page " + Hex(page));
			if (cx != 1)
				_Problem("character written " + std::to_string(cx)
					+ " times");
			// Like the BIOS: the cells run on into the next rows, the
			// cursor stays where it is.
			int cell = fCursorRow * kColumns + fCursorColumn;
			// The second condition ends the run of cells at the bottom right corner of the screen.
			for (int i = 0; i < cx && cell + i < kRows * kColumns; i++) {
				Cell& target
					= fScreen[(cell + i) / kColumns][(cell + i) % kColumns];
				target.character = ax & 0xFF;
				target.attribute = bx & 0xFF;
			}
			fCharactersWritten += cx;
			break;
		}
		default:
			_Problem("int 10h function " + Hex(function));
			_Stop(kUnknownService);
			break;
	}
}


void
BiosEmulator::_Scroll(int lines, uint8 attribute, int top, int left,
	int bottom, int right)
{
	// A program may pass a corner beyond the screen, which is cut to the last row and column.
	bottom = std::min(bottom, kRows - 1);
	right = std::min(right, kColumns - 1);
	int height = bottom - top + 1;
	// Zero lines means clear the whole area: every source row then lies below bottom, so every
	// cell becomes blank.
	if (lines == 0 || lines > height)
		lines = height;
	// Going from top to bottom lets the move happen in place, as each source row is read before it
	// is overwritten. Scrolling rows 2 to 5 by one copies 3, 4 and 5 up and blanks row 5.
	for (int row = top; row <= bottom; row++) {
		for (int column = left; column <= right; column++) {
			int from = row + lines;
			fScreen[row][column] = from <= bottom
				? fScreen[from][column] : Cell{' ', attribute};
		}
	}
}


void
BiosEmulator::_Disk()
{
	uint8 function = _Register(UC_X86_REG_AX) >> 8;
	if (function != 0x42) {
		_Problem("int 13h function " + Hex(function));
		_Stop(kUnknownService);
		return;
	}

	// Function 0x42 takes its arguments from a packet at DS:SI: the size at byte 0, the sector
	// count at 2, the target offset at 4, its segment at 6 and the 64-bit sector number at 8.
	uint32 packetAddress = uint32(_Register(UC_X86_REG_DS)) * 16
		+ _Register(UC_X86_REG_SI);
	std::vector<uint8> packet = Memory(packetAddress, 16);
	// Words are little endian: the bytes 0x00 0x7C give 0x7C00.
	auto word = [&packet](int at) {
		return uint16(packet[at] | packet[at + 1] << 8);
	};
	DiskRead read;
	read.drive = uint8(_Register(UC_X86_REG_DX));
	read.count = word(2);
	read.offset = word(4);
	read.segment = word(6);
	read.sector = 0;
	for (int i = 7; i >= 0; i--)
		read.sector = read.sector << 8 | packet[8 + i];
	if (packet[0] < 16)
		_Problem("disk address packet of " + std::to_string(packet[0])
			+ " bytes");

	uint32 address = uint32(read.segment) * 16 + read.offset;
	auto disk = fDisks.find(read.drive);
	uint16 done = 0;
	read.succeeded = disk != fDisks.end();
	// A failing sector is still counted in done, because the increment runs before the condition
	// is tested again. Sectors read before it stay in memory.
	for (; read.succeeded && done < read.count; done++) {
		Sector data;
		read.succeeded = disk->second.Read(read.sector + done, data);
		if (read.succeeded) {
			uc_mem_write(fEngine, address + 512 * done, data.data(),
				data.size());
		}
	}
	// Two sectors loaded to 0x7A00 end at 0x7E00 and so cover 0x7C00; one loaded to 0x7E00 does
	// not.
	if (done > 0 && address <= kBootAddress
		&& kBootAddress < address + 512u * done)
		fBootSectorReplaced = true;
	// Logged only now, so that the entry holds the final result; failed reads are logged as well.
	fReads.push_back(read);

	// The BIOS reports in the packet how many sectors it transferred.
	uint16 transferred = read.succeeded ? done : done - 1;
	uc_mem_write(fEngine, packetAddress + 2, &transferred, 2);
	// Success is AH 0 with carry clear. AH 4 with carry set is the BIOS code for a sector that was
	// not found.
	_SetRegister(UC_X86_REG_AX, read.succeeded ? 0x0000 : 0x0400);
	_SetCarry(!read.succeeded);
}


void
BiosEmulator::_Keyboard()
{
	uint8 function = _Register(UC_X86_REG_AX) >> 8;
	switch (function) {
		case 0x00:
			// IP is already past the two bytes of the int instruction here, hence the step back by
			// 2.
			if (fKeys.empty()) {
				// Back onto the int 16h, so that Resume asks again.
				_SetRegister(UC_X86_REG_IP, _Register(UC_X86_REG_IP) - 2);
				_Stop(kWaitingForKey);
				return;
			}
			_SetRegister(UC_X86_REG_AX,
				uint16(fKeys.front().scan << 8 | fKeys.front().ascii));
			fKeys.pop_front();
			break;
		case 0x01:
			// The zero flag set means that no key is waiting. A waiting key is only shown and
			// stays queued until function 0x00 takes it.
			_SetZero(fKeys.empty());
			if (!fKeys.empty()) {
				_SetRegister(UC_X86_REG_AX,
					uint16(fKeys.front().scan << 8 | fKeys.front().ascii));
			}
			break;
		default:
			_Problem("int 16h function " + Hex(function));
			_Stop(kUnknownService);
			break;
	}
}


void
BiosEmulator::_Clock()
{
	uint8 function = _Register(UC_X86_REG_AX) >> 8;
	if (function != 0x00) {
		_Problem("int 1Ah function " + Hex(function));
		_Stop(kUnknownService);
		return;
	}
	if (fClockScripted && fClockValues.size() >= fClockScript.size()) {
		_Stop(kClockExhausted);
		return;
	}

	// The number of values returned so far is the number of this read, so a key set for read 0
	// arrives with the first one.
	auto keys = fKeysAtClockRead.equal_range(fClockValues.size());
	for (auto key = keys.first; key != keys.second; key++)
		fKeys.push_back(key->second);

	uint32 count = _NextClockValue();
	// The BIOS flags a midnight passed since the last read in AL.
	bool midnight = !fClockValues.empty() && count < fClockValues.back();
	// Appended only after the comparison above, which needs the previous value at the back, and
	// after _NextClockValue(), which uses the size as its index.
	fClockValues.push_back(count);
	// CX takes the high half and DX the low half: 0x12345 gives 1 and 0x2345.
	_SetRegister(UC_X86_REG_CX, uint16(count >> 16));
	_SetRegister(UC_X86_REG_DX, uint16(count));
	_SetRegister(UC_X86_REG_AX, midnight ? 1 : 0);
}


// Scripted counts are returned as given, with _Clock() having checked that one is left. Otherwise
// the product is taken in 64 bits, so that many reads with a large step cannot overflow before the
// wrap. Start 0x1800AF with step 1 gives 0x1800AF and then 0, which _Clock() reports as midnight.
uint32
BiosEmulator::_NextClockValue()
{
	size_t read = fClockValues.size();
	if (fClockScripted)
		return fClockScript[read];
	return uint32((fClockStart + uint64(read) * fClockStep) % kTicksPerDay);
}
