/*
 * Holds what is known of one partition and links it into a tree: each partition owns its children,
 * while the parent and device are plain pointers. The getters only hand out stored state, with
 * NULL or an error for what is absent. A visitor's walk goes down through the children and reports
 * where it stopped.
 */
#include "Partition.h"

#include <DiskDeviceVisitor.h>
#include <Path.h>

BPartition::BPartition()
	:
	fDevice(NULL),
	fParent(NULL),
	fOffset(0),
	fSize(0),
	fBlockSize(0),
	fIndex(0),
	fMapType(0),
	fBootable(false),
	fHasPartitioningSystem(false),
	fHasFileSystem(false),
	fHasContentName(false),
	fHasName(false),
	fHasFirstSector(false)
{
}


BPartition::~BPartition()
{
}


// Destroys the whole subtree, so pointers got from ChildAt() dangle afterwards. fDevice and
// fParent stay as they are, and the old bytes of fFirstSector remain, hidden by the cleared flag.
void
BPartition::_Clear()
{
	fChildren.clear();
	fOffset = 0;
	fSize = 0;
	fBlockSize = 0;
	fIndex = 0;
	fMapType = 0;
	fBootable = false;
	fHasPartitioningSystem = false;
	fHasFileSystem = false;
	fHasContentName = false;
	fHasName = false;
	fHasFirstSector = false;
	fContentName.clear();
	fContentType.clear();
	fName.clear();
	fType.clear();
	fPath.clear();
}


off_t
BPartition::Offset() const
{
	return fOffset;
}


const uint8*
BPartition::FirstSector() const
{
	return fHasFirstSector ? fFirstSector : NULL;
}


off_t
BPartition::Size() const
{
	return fSize;
}


uint32
BPartition::BlockSize() const
{
	return fBlockSize;
}


int32
BPartition::Index() const
{
	return fIndex;
}


uint8
BPartition::MapType() const
{
	return fMapType;
}


bool
BPartition::IsBootable() const
{
	return fBootable;
}


bool
BPartition::ContainsPartitioningSystem() const
{
	return fHasPartitioningSystem;
}


bool
BPartition::ContainsFileSystem() const
{
	return fHasFileSystem;
}


// The flag decides, not the length: an empty name with the flag set gives "", not NULL. The type
// getters treat empty as absent.
const char*
BPartition::ContentName() const
{
	return fHasContentName ? fContentName.c_str() : NULL;
}


const char*
BPartition::ContentType() const
{
	return fContentType.empty() ? NULL : fContentType.c_str();
}


const char*
BPartition::Name() const
{
	return fHasName ? fName.c_str() : NULL;
}


const char*
BPartition::Type() const
{
	return fType.empty() ? NULL : fType.c_str();
}


status_t
BPartition::GetPath(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fPath.empty())
		return B_ENTRY_NOT_FOUND;
	return path->SetTo(fPath.c_str());
}


BDiskDevice*
BPartition::Device() const
{
	return fDevice;
}


BPartition*
BPartition::Parent() const
{
	return fParent;
}


int32
BPartition::CountChildren() const
{
	return (int32)fChildren.size();
}


BPartition*
BPartition::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return NULL;
	return fChildren[index].get();
}


// The walk starts with this partition itself. NULL means that no visit returned true, or that
// there was no visitor.
BPartition*
BPartition::VisitEachDescendant(BDiskDeviceVisitor* visitor)
{
	if (visitor == NULL)
		return NULL;
	return _Walk(visitor, _Level());
}


bool
BPartition::_AcceptVisitor(BDiskDeviceVisitor* visitor, int32 level)
{
	return visitor->Visit(this, level);
}


BPartition*
BPartition::_Walk(BDiskDeviceVisitor* visitor, int32 level)
{
	// Parents come before their children, and the first true ends the walk at every depth.
	if (_AcceptVisitor(visitor, level))
		return this;
	for (const std::unique_ptr<BPartition>& child : fChildren) {
		BPartition* stop = child->_Walk(visitor, level + 1);
		if (stop != NULL)
			return stop;
	}
	return NULL;
}


// Counts the ancestors, so levels are the same wherever a walk starts: with two partitions above,
// this one is at 2 and its children at 3.
int32
BPartition::_Level() const
{
	int32 level = 0;
	for (const BPartition* above = fParent; above != NULL;
			above = above->fParent)
		level++;
	return level;
}
