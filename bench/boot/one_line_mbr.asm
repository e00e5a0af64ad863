; The yardstick of the boot-time benchmark: an MBR that does the least a
; boot sector can show, one line of text through the BIOS, and halts.

bits 16
org 0x7c00

	xor ax, ax
	mov ds, ax
	cld
	mov si, line
.next:
	lodsb
	test al, al
	jz .halt
	mov ah, 0x0e
	mov bx, 0x0007
	int 0x10
	jmp short .next
.halt:
	cli
	hlt
	jmp short .halt

line:	db "Plain MBR ready", 0

	times 510 - ($ - $$) db 0
	dw 0xaa55
