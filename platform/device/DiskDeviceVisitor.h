#ifndef _DISK_DEVICE_VISITOR_H
#define _DISK_DEVICE_VISITOR_H

#include <SupportDefs.h>

class BDiskDevice;
class BPartition;

// Called for a device and its partitions by BPartition::VisitEachDescendant.
// Answering true stops the walk there.
class BDiskDeviceVisitor {
public:
	BDiskDeviceVisitor();
	virtual ~BDiskDeviceVisitor();

	virtual bool Visit(BDiskDevice* device);
	virtual bool Visit(BPartition* partition, int32 level);
};

#endif
