/*
 * Default callbacks that answer false, so the walk goes on unless a subclass overrides them.
 */
#include "DiskDeviceVisitor.h"

BDiskDeviceVisitor::BDiskDeviceVisitor()
{
}


BDiskDeviceVisitor::~BDiskDeviceVisitor()
{
}


bool
BDiskDeviceVisitor::Visit(BDiskDevice*)
{
	return false;
}


bool
BDiskDeviceVisitor::Visit(BPartition*, int32)
{
	return false;
}
