#ifndef _AREA_SIGNATURE_H
#define _AREA_SIGNATURE_H

#include <String.h>
#include <SupportDefs.h>

// Looks for what libblkid's probes recognise in bytes [start, end) of the
// disk behind `fd`: a file system, a RAID or LVM member, an encrypted
// volume or a partition map whose signature lies in that range, whether
// it begins at the start of the disk or at `start`. The probes read where
// they look, elsewhere on the disk too, and leave the descriptor's position
// anywhere.
//
// B_OK with `found` false when nothing is there; with `found` true and
// `type` holding libblkid's name for it ("LVM2_member", "ext2", "bsd" …);
// the failure status when a read failed.
status_t find_area_signature(int fd, off_t start, off_t end, BString* type, bool* found);

#endif
