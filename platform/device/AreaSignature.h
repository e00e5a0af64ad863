#ifndef _AREA_SIGNATURE_H
#define _AREA_SIGNATURE_H

#include <String.h>
#include <SupportDefs.h>

// Looks for what libblkid's probes recognise in bytes [start, end) of the
// disk behind `fd`, whose first `size` bytes were read as `bytes`: a file
// system, a RAID or LVM member, an encrypted volume or a partition map whose
// signature lies in that range, whether it begins at the start of the disk
// or at `start`. The probes read a copy of those bytes in memory, in which
// everything behind them is zero: libblkid takes a read that fails for the
// end of the disk, and would miss a signature without a word. Only where
// the process may not make such a copy (a limit on its file sizes) do they
// read the disk itself, leaving the descriptor's position anywhere.
//
// B_OK with `found` false when nothing is there; with `found` true and
// `type` holding libblkid's name for it ("LVM2_member", "ext2", "bsd" …);
// a failure status when the probes could not be run.
status_t find_area_signature(int fd, const uint8* bytes, size_t size, off_t start,
	off_t end, BString* type, bool* found);

#endif
