#ifndef BOOT_DISK_CHOICE_H
#define BOOT_DISK_CHOICE_H

// Settings keys of the boot disk choice. Discovery adds one "diskCandidate"
// record for every disk it could take as the boot disk, in the order in
// which the platform lists them, each with "path" (string), "model" (string,
// empty when the disk names none) and "size" (int64, bytes), and
// "startedThroughUEFI" (bool) when the PC was started through UEFI. The
// first page stores the disk the user picks under "chosenDisk" (string);
// discovery then reads that disk instead of the first one listed.
const char kDiskCandidateKey[] = "diskCandidate";
const char kStartedThroughUEFIKey[] = "startedThroughUEFI";
const char kChosenDiskKey[] = "chosenDisk";

#endif
