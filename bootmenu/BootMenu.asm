; The boot menu: the program that the BIOS starts from the first sectors of
; the boot disk. It lists the partitions that the user chose, lets the user
; pick one with the arrow keys and Enter (or starts the default one when the
; countdown ends) and starts that partition's own boot sector.
;
; Stage 1 lives in sector 0 under the kept disk signature and partition table;
; it draws the title and the prompt and loads sectors 1 to 3 behind itself.
; Stage 2 and the menu data that the installer appends are in those sectors.
;
; Rules this code keeps:
; - Only BIOS services: int 10h 01h/02h/03h/06h/09h, int 13h 42h, int 16h
;   00h/01h, int 1Ah 00h, int 19h.
; - Everything is addressed through DS = ES = SS = 0x07C0, and every jump and
;   call but the first is relative, so no code depends on the CS it runs with.
; - Each field of the image sits at a fixed offset: the place and check_at
;   macros stop the assembly when code outgrows its slot or a field moves.
;
; Choices:
; - Midnight: a count below the start has wrapped, so a day of ticks is added; AL's flag is unused.
; - Entry at 0000:7C00 or 07C0:0000: a far jump first makes it 0000:7C00, the entry partition boot sectors expect.
; - More than 21 entries do not fit the screen: the installer refuses them, so no check here.
; - Interrupts are enabled at start: the countdown needs the timer's ticks.

	bits	16
	org	0

%include "BootMenu.inc"

; The screen's texts stay word for word as they have always been shown;
; their lengths are also part of the layout that the installer relies on.
%define TITLE	"Velqa Tessivar"
%define PROMPT	"Select an OS from the menu"
%strlen kTitleLength TITLE
%strlen kPromptLength PROMPT
kTitleColumn	equ	(kScreenColumns - kTitleLength) / 2

%if kPromptColumn != (kScreenColumns - kPromptLength) / 2
%error the prompt is no longer centred
%endif

; ---------------------------------------------------------------- stage 1

; Start: stage 1, entered by the BIOS with sector 0 at linear 0x7C00.
; IN:  nothing relied on (not CS, not DL, not the direction flag)
; OUT: jumps to Stage2 with sectors 1 to 3 loaded, or ends in int 19h
; clobbers: everything
; The partition's boot sector replaces stage 1 here before the hand-off.
PartitionSector:
Start:
	jmp	0x0000:kBootLinear + .normalised
.normalised:
	mov	ax, kBootSegment
	mov	ds, ax
	mov	es, ax
	mov	ss, ax
	mov	sp, kStackTop
	cld
	sti

	mov	ax, 0x0600
	mov	bh, kAttrBright
	xor	cx, cx
	mov	dx, kLowerRight
	int	0x10

	mov	ah, 0x03
	mov	bh, 0
	int	0x10
	mov	[vCursorShape], cx
	mov	ah, 0x01
	mov	cx, kHiddenCursor
	int	0x10

	mov	word [vCursor], (kTitleRow << 8) | kTitleColumn
	mov	si, Title
	mov	bl, kAttrBright
	call	Stage1PutString
	mov	word [vCursor], (kPromptRow << 8) | kPromptColumn
	mov	si, Prompt
	mov	bl, kAttrNormal
	call	Stage1PutString

	; Always the first hard disk: some BIOSes pass a different DL.
	mov	si, LoadPacket
	mov	dl, kBootDrive
	mov	ah, 0x42
	int	0x13
	jc	.failed
	jmp	Stage2

.failed:
	; The message goes where the prompt ended, on the same row.
	mov	ah, 0x01
	mov	cx, [vCursorShape]
	int	0x10
	mov	si, Stage1Error
	mov	bl, kAttrStage1Error
	call	Stage1PutString
	xor	ah, ah
	int	0x16
	mov	dl, kBootDrive
	int	0x19
.halt:
	jmp	.halt

; Stage1PutString: writes a NUL-terminated text from the cursor on.
; IN:  DS:SI = text, BL = attribute, [vCursor] = first cell
; OUT: SI behind the NUL byte, [vCursorColumn] behind the last cell
; clobbers: AX, BH, CX, DX
Stage1PutString:
	lodsb
	test	al, al
	jz	.done
	call	Stage1PutChar
	jmp	Stage1PutString
.done:
	ret

; Stage1PutChar: writes one character cell at the cursor, then moves the
; cursor column on by one.
; IN:  AL = character, BL = attribute, [vCursor] = cell
; OUT: [vCursorColumn] + 1
; clobbers: AH, BH, CX, DX
Stage1PutChar:
	push	ax
	mov	dx, [vCursor]
	mov	bh, 0
	mov	ah, 0x02
	int	0x10
	inc	byte [vCursorColumn]
	pop	ax
	mov	ah, 0x09
	mov	cx, 1
	int	0x10
	ret

Stage1CodeEnd:
	place	kLoadPacketOffset, kCodePadByte

; Sectors 1 to 3 go directly behind sector 0.
LoadPacket:
	db	kPacketLength, 0
	dw	3
	dw	kStage2CodeOffset
	dw	kBootSegment
	dq	1

	check_at kTitleOffset
Title:
	db	TITLE, 0
	check_at kPromptOffset
Prompt:
	db	PROMPT, 0
	check_at kStage1ErrorOffset
Stage1Error:
	db	"Error loading sectors!", 0
	check_at kFillerOffset
	place	kKeptRecordOffset, kFillerByte

	; Disk signature and partition table: the installer keeps the disk's own.
	times	kKeptRecordSize db 0
	check_at kBootSignatureOffset
	db	0x55, 0xAA

; ---------------------------------------------------------------- stage 2

	check_at kStage2CodeOffset
; Stage2: runs the menu until an entry is chosen, by Enter or by the end of
; the countdown.
; IN:  DS = ES = SS = 0x07C0, menu data behind the image, [vCursorShape]
; OUT: goes on to BootSelected, does not return
; clobbers: everything
Stage2:
	mov	ax, [kDefaultEntryOffset]
	mov	[vSelected], ax

	; Deadline := ticks now + 19 * timeout (also for no timeout, then unused).
	xor	ah, ah
	int	0x1A
	push	dx
	mov	ax, kTicksPerSecond
	mul	word [kTimeoutOffset]
	pop	bx
	add	ax, bx
	adc	dx, cx
	mov	[vDeadline], ax
	mov	[vDeadline + 2], dx

	; Centre the entries around the menu's middle row.
	mov	al, [kEntryCountOffset]
	shr	al, 1
	mov	ah, kMenuCentreRow
	sub	ah, al
	mov	[vFirstRow], ah

	call	DrawMenu
	cmp	word [kTimeoutOffset], kNoTimeout
	je	KeyLoop

Countdown:
	mov	ah, 0x01
	int	0x16
	jnz	KeyLoop
	xor	ah, ah
	int	0x1A
	call	DeadlinePassed
	ja	BootSelected
	jmp	Countdown

MoveDown:
	inc	bx
	cmp	bx, [kEntryCountOffset]
	jne	Moved
	xor	bx, bx
	jmp	Moved
MoveUp:
	test	bx, bx
	jnz	.previous
	mov	bx, [kEntryCountOffset]
.previous:
	dec	bx
Moved:
	mov	[vSelected], bx
	call	DrawMenu

; Once here the countdown is over for good, whatever key ended it.
KeyLoop:
	xor	ah, ah
	int	0x16
	mov	bx, [vSelected]
	cmp	ah, kScanDown
	je	MoveDown
	cmp	ah, kScanUp
	je	MoveUp
	cmp	ah, kScanEnter
	jne	KeyLoop

; BootSelected: loads the selected entry's boot sector over stage 1 and
; enters it, or shows why it cannot.
; IN:  [vSelected], [vCursorShape], menu data
; OUT: DL = the entry's BIOS drive at 0000:7C00; or Fail; does not return
; clobbers: everything
BootSelected:
	mov	ah, 0x01
	mov	cx, [vCursorShape]
	int	0x10

	call	FindSelected
	call	SkipName
	lodsb
	mov	dl, al
	mov	di, BootPacket + kPacketSectorField
	mov	cx, 4
	rep	movsw
	mov	si, BootPacket
	mov	ah, 0x42
	int	0x13
	; Stage 1 is overwritten now; only stage 2 and its data are used below.
	mov	si, ReadError
	jc	Fail
	mov	si, NotBootable
	cmp	word [PartitionSector + kBootSignatureOffset], 0xAA55
	jne	Fail

	mov	ax, 0x0600
	mov	bh, kAttrBright
	xor	cx, cx
	mov	dx, kLowerRight
	int	0x10
	mov	word [vCursor], 0
	mov	si, Loading
	mov	bl, kAttrNormal
	call	PutString
	inc	byte [vCursorColumn]
	call	FindSelected
	inc	si
	call	PutString

	mov	ah, 0x02
	mov	bh, 0
	mov	dx, 0x0100
	int	0x10
	call	FindSelected
	call	SkipName
	mov	dl, [si]
	; CS is 0 since the entry, so this enters the sector as 0000:7C00.
	jmp	PartitionSector

; Fail: shows a second-stage error over the menu and hands the machine back
; to the BIOS once a key is pressed.
; IN:  DS:SI = message
; OUT: does not return
; clobbers: everything
Fail:
	mov	word [vCursor], (kErrorRow << 8) | kErrorColumn
	mov	bl, kAttrBright
	call	PutString
	xor	ah, ah
	int	0x16
	mov	dl, kBootDrive
	int	0x19
.halt:
	jmp	.halt

; DeadlinePassed: tells whether a tick count is past the deadline, taking a
; count that went back below the start count as one that crossed midnight.
; IN:  CX:DX = tick count, [vDeadline], timeout word
; OUT: flags "above" (ja) when the countdown has ended; equal has not
; clobbers: AX, BX, CX, DX, SI
DeadlinePassed:
	push	dx
	mov	ax, kTicksPerSecond
	mul	word [kTimeoutOffset]
	mov	bx, [vDeadline]
	mov	si, [vDeadline + 2]
	sub	bx, ax
	sbb	si, dx
	pop	dx
	cmp	cx, si
	jne	.againstStart
	cmp	dx, bx
.againstStart:
	jae	.sameDay
	add	dx, kTicksPerDay & 0xFFFF
	adc	cx, kTicksPerDay >> 16
.sameDay:
	cmp	cx, [vDeadline + 2]
	jne	.done
	cmp	dx, [vDeadline]
.done:
	ret

; DrawMenu: draws every entry on its row, centred, in its colour; the
; selected one bright and framed by markers, the others with blank markers so
; that a redraw also erases the old selection.
; IN:  [vFirstRow], [vSelected], menu data
; OUT: [vCursorRow] below the last entry
; clobbers: AX, BX, CX, DX, SI, DI
DrawMenu:
	mov	al, [vFirstRow]
	mov	[vCursorRow], al
	mov	si, kFirstEntryOffset
	xor	di, di
.entry:
	; Name length counts the NUL: the line is L + 3 cells wide.
	lodsb
	add	al, 3
	shr	al, 1
	mov	ah, kMenuCentreColumn
	sub	ah, al
	mov	[vCursorColumn], ah

	mov	al, kMarkerSelectedLeft
	call	PutMarker
	inc	byte [vCursorColumn]

	mov	bx, di
	and	bx, 3
	mov	bl, [EntryColors + bx]
	cmp	di, [vSelected]
	jne	.name
	add	bl, kAttrSelected
.name:
	call	PutString
	add	si, kEntryTailSize
	inc	byte [vCursorColumn]

	mov	al, kMarkerSelectedRight
	call	PutMarker
	inc	byte [vCursorRow]
	inc	di
	cmp	di, [kEntryCountOffset]
	jne	.entry
	ret

; PutMarker: writes an entry's marker, a blank unless the entry is selected.
; IN:  AL = marker of a selected entry, DI = entry position, [vSelected]
; OUT: [vCursorColumn] + 1
; clobbers: AX, BX, CX, DX
PutMarker:
	cmp	di, [vSelected]
	je	.write
	mov	al, kMarkerBlank
.write:
	mov	bl, kAttrBright
	jmp	PutChar

; FindSelected: finds the selected menu entry.
; IN:  [vSelected], menu data
; OUT: SI = the entry's name length byte
; clobbers: AX, CX
FindSelected:
	mov	si, kFirstEntryOffset
	mov	cx, [vSelected]
	jcxz	.found
.skip:
	call	SkipName
	add	si, kEntryTailSize
	loop	.skip
.found:
	ret

; SkipName: steps over an entry's name length byte and name.
; IN:  SI = an entry's name length byte
; OUT: SI = the entry's BIOS drive byte
; clobbers: AX
SkipName:
	lodsb
	xor	ah, ah
	add	si, ax
	ret

; PutString: writes a NUL-terminated text from the cursor on.
; IN:  DS:SI = text, BL = attribute, [vCursor] = first cell
; OUT: SI behind the NUL byte, [vCursorColumn] behind the last cell
; clobbers: AX, BH, CX, DX
PutString:
	lodsb
	test	al, al
	jz	.done
	call	PutChar
	jmp	PutString
.done:
	ret

; PutChar: writes one character cell at the cursor, then moves the cursor
; column on by one. Stage 1's copy cannot serve here: "Loading" is written
; after the partition's boot sector has replaced sector 0.
; IN:  AL = character, BL = attribute, [vCursor] = cell
; OUT: [vCursorColumn] + 1
; clobbers: AH, BH, CX, DX
PutChar:
	push	ax
	mov	dx, [vCursor]
	mov	bh, 0
	mov	ah, 0x02
	int	0x10
	inc	byte [vCursorColumn]
	pop	ax
	mov	ah, 0x09
	mov	cx, 1
	int	0x10
	ret

Stage2CodeEnd:
	place	kBootPacketOffset, kCodePadByte

; The chosen partition's first sector goes over stage 1; the start sector is
; filled in at run time.
BootPacket:
	db	kPacketLength, 0
	dw	1
	dw	PartitionSector
	dw	kBootSegment
	dq	0

	check_at kEntryColorsOffset
; Blue, red, green, cyan, by entry position modulo 4.
EntryColors:
	db	0x01, 0x04, 0x02, 0x03
	check_at kReadErrorOffset
ReadError:
	db	"Error loading sectors", 0
	check_at kNotBootableOffset
NotBootable:
	db	"Not a bootable partition", 0
	check_at kLoadingOffset
Loading:
	db	"Loading", 0
	check_at kImageSize
