#ifndef SIZE_TEXT_H
#define SIZE_TEXT_H

#include <String.h>
#include <SupportDefs.h>

// A byte count as the pages show it: two decimals and a binary unit letter
// ("1.50G"), so that partitions and disks read alike.
void create_size_text(int64 size, BString* text);

#endif
