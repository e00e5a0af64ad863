#ifndef BOOT_LOADER_H
#define BOOT_LOADER_H

#include <SupportDefs.h>

// The boot menu program as the assembler built it from BootMenu.asm: the
// first bytes of the boot area, followed on disk by the menu data (see
// BootMenuLayout.h for where everything lies).
extern const uint8 kBootLoader[];
extern const size_t kBootLoaderSize;

#endif	// BOOT_LOADER_H
