/*
 * Stores the root path in gMachineRoot, with NULL counting as empty.
 */
#include "DiskListTesting.h"

#include <DiskDeviceList.h>

void
set_machine_root(const char* root)
{
	gMachineRoot = root != NULL ? root : "";
}
