; An ordinary master boot record for the sample disk: it moves itself out of
; the way, finds the partition marked active, loads that partition's first
; sector to 0x7C00 and runs it with the BIOS drive in DL and DS:SI pointing
; at the partition's table entry, as boot sectors of other systems expect.
;
; Only bytes 0 to 439 are code; the disk signature and the partition table
; after them belong to the disk and are left as they are.

bits 16
org 0x0600

kLoadAddress	equ 0x7c00
kTable			equ 0x0600 + 446
kEntrySize		equ 16
kActive			equ 0x80

start:
	cli
	xor ax, ax
	mov ss, ax
	mov sp, kLoadAddress
	mov ds, ax
	mov es, ax
	sti
	cld
	; The partition's sector is loaded where this code now runs.
	mov si, kLoadAddress
	mov di, 0x0600
	mov cx, 256
	rep movsw
	jmp 0:relocated

relocated:
	mov [bootDrive], dl
	mov si, kTable
	mov cx, 4
.find:
	test byte [si], kActive
	jnz found
	add si, kEntrySize
	loop .find
	mov si, noActiveText
	jmp fail

found:
	mov ax, [si + 8]
	mov [packet + 8], ax
	mov ax, [si + 10]
	mov [packet + 10], ax
	push si
	mov si, packet
	mov dl, [bootDrive]
	mov ah, 0x42
	int 0x13
	pop si
	jc .readError
	cmp word [kLoadAddress + 510], 0xaa55
	jne .notBootable
	mov dl, [bootDrive]
	jmp 0:kLoadAddress
.readError:
	mov si, readErrorText
	jmp fail
.notBootable:
	mov si, notBootableText
	; falls through

fail:
	lodsb
	test al, al
	jz .halt
	mov ah, 0x0e
	mov bx, 0x0007
	int 0x10
	jmp short fail
.halt:
	cli
	hlt
	jmp short .halt

bootDrive:		db 0
packet:			db 16, 0
				dw 1				; sectors
				dw kLoadAddress, 0	; offset, segment
				dq 0				; first sector, from the table entry
noActiveText:	db "No active partition", 0
readErrorText:	db "Error reading the active partition", 0
notBootableText: db "The active partition is not bootable", 0

%if ($ - $$) > 440
%error "the boot code overlaps the disk signature"
%endif
	times 440 - ($ - $$) db 0
