#ifndef _DISK_LIST_TESTING_H
#define _DISK_LIST_TESTING_H

// For tests alone: points the disk list at a made-up /sys and /dev below
// `root`, so that a tree of both is listed as the machine's own. Empty
// gives the machine back.
void set_machine_root(const char* root);

#endif
