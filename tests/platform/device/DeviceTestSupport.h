#ifndef DEVICE_TEST_SUPPORT_H
#define DEVICE_TEST_SUPPORT_H

// What the disk device kit tells about a device, written down by a visitor
// so that a test compares it with a table of what it expects.

#include "ScopedDisks.h"

#include <DiskDevice.h>
#include <DiskDeviceRoster.h>
#include <DiskDeviceVisitor.h>
#include <Partition.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One visit: "-" stands for a null name or type, so that tables stay short.
struct Visited {
	int32 level;
	int32 index;
	off_t offset;
	off_t size;
	bool container;
	std::string contentName;
	std::string type;

	bool operator==(const Visited& other) const
	{
		return level == other.level && index == other.index
			&& offset == other.offset && size == other.size
			&& container == other.container
			&& contentName == other.contentName && type == other.type;
	}
};

inline std::ostream&
operator<<(std::ostream& out, const Visited& v)
{
	return out << "{level " << v.level << ", #" << v.index << ", offset "
		<< v.offset << ", size " << v.size << (v.container ? ", container" : "")
		<< ", \"" << v.contentName << "\", \"" << v.type << "\"}";
}

inline std::string
OrDash(const char* text)
{
	return text != nullptr ? text : "-";
}

// Level -1 marks the visit of the device itself.
class RecordingVisitor : public BDiskDeviceVisitor {
public:
	bool Visit(BDiskDevice* device) override
	{
		fVisits.push_back({-1, device->Index(), device->Offset(),
			device->Size(), device->ContainsPartitioningSystem(),
			OrDash(device->ContentName()), OrDash(device->Type())});
		fPaths.push_back(PathOf(device));
		return fStopAt == 0;
	}

	bool Visit(BPartition* partition, int32 level) override
	{
		fVisits.push_back({level, partition->Index(), partition->Offset(),
			partition->Size(), partition->ContainsPartitioningSystem(),
			OrDash(partition->ContentName()), OrDash(partition->Type())});
		fPaths.push_back(PathOf(partition));
		return (int32)fVisits.size() - 1 == fStopAt;
	}

	static std::string PathOf(const BPartition* partition)
	{
		BPath path;
		if (partition->GetPath(&path) != B_OK)
			return "-";
		return path.Path();
	}

	// Answers true at the n-th visit (0 is the device's).
	int32 fStopAt = -1;
	std::vector<Visited> fVisits;
	std::vector<std::string> fPaths;
};

// The devices the roster lists for `disks`, each with what a walk found.
struct ListedDevice {
	std::string path;
	status_t status;
	std::vector<Visited> visits;
};

inline std::vector<ListedDevice>
ListDevices(const std::vector<std::string>& disks)
{
	ScopedDisks scope(disks);
	std::vector<ListedDevice> listed;
	BDiskDeviceRoster roster;
	BDiskDevice device;
	while (roster.GetNextDevice(&device) == B_OK) {
		RecordingVisitor visitor;
		device.VisitEachDescendant(&visitor);
		listed.push_back({RecordingVisitor::PathOf(&device),
			device.InitCheck(), visitor.fVisits});
	}
	return listed;
}

// What a walk of the device at `path` finds.
inline std::vector<Visited>
Walk(const std::string& path, status_t* status = nullptr)
{
	BDiskDevice device;
	status_t result = device.SetTo(path.c_str());
	if (status != nullptr)
		*status = result;
	RecordingVisitor visitor;
	device.VisitEachDescendant(&visitor);
	return visitor.fVisits;
}

#endif
