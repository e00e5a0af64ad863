; A partition boot sector that only tells who it is: it writes
; "PART <id> DL=<hex>" (and, when one is given, a label) to the emulator's
; debug console at port 0xE9 and to the screen at the BIOS cursor, then halts.
;
; It is laid over the first sector of a formatted partition, so it leaves the
; BIOS parameter block of FAT and NTFS alone: a short jump at byte 0 and
; nothing but code and data from byte 90 on. Whoever lays it keeps bytes 3 to
; 89 of the sector that is there.
;
; Assemble with -DPART_ID=<digit> and optionally -DPART_LABEL='"text"'.

%ifndef PART_ID
%define PART_ID 0
%endif

bits 16
org 0x7c00

kCodeStart	equ 90
kDebugPort	equ 0xe9

	jmp short start
	nop
	times kCodeStart - ($ - $$) db 0

start:
	; Whoever jumped here may have used 0x07c0:0 or 0:0x7c00; every jump
	; below is relative and all data go through DS = 0, so both work.
	cli
	xor ax, ax
	mov ds, ax
	mov ss, ax
	mov sp, 0x7c00
	sti
	cld
	mov [bootDrive], dl

	mov si, partText
	call putString
	mov al, [bootDrive]
	shr al, 4
	call putNibble
	mov al, [bootDrive]
	call putNibble
%ifdef PART_LABEL
	mov si, labelText
	call putString
%endif
	mov al, 13
	call putScreen
	mov al, 10
	call putChar

halt:
	cli
	hlt
	jmp short halt

; Writes the NUL-terminated string at DS:SI.
putString:
	lodsb
	test al, al
	jz .done
	call putChar
	jmp short putString
.done:
	ret

; Writes the low four bits of AL as one hexadecimal digit.
putNibble:
	and al, 0x0f
	add al, '0'
	cmp al, '9'
	jbe putChar
	add al, 'A' - '9' - 1
	; falls through

; Writes AL to the debug console and the screen.
putChar:
	out kDebugPort, al
putScreen:
	push ax
	push bx
	mov ah, 0x0e
	mov bx, 0x0007
	int 0x10
	pop bx
	pop ax
	ret

bootDrive:	db 0
partText:	db "PART ", '0' + PART_ID, " DL=", 0
%ifdef PART_LABEL
labelText:	db " ", PART_LABEL, 0
%endif

	times 510 - ($ - $$) db 0
	dw 0xaa55
