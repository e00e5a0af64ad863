#ifndef PARTITION_RECORDER_H
#define PARTITION_RECORDER_H

#include <DiskDeviceVisitor.h>
#include <SupportDefs.h>

#include <vector>

class BMessage;
class BPartition;
class BootSectorReader;

// Records every partition of one disk that can be a menu entry as a
// "partition" entry of the settings message, and keeps what the boot menu's
// room check needs: the lowest start of any partition and of any partition
// map, and whether the layout makes sense at all.
class PartitionRecorder : public BDiskDeviceVisitor {
public:
	PartitionRecorder(BMessage* settings, int8 drive);
	virtual ~PartitionRecorder();

	virtual bool Visit(BDiskDevice* device);
	virtual bool Visit(BPartition* partition, int32 level);

	// Each record then tells what the partition's first sector holds.
	void SetBootSectorReader(BootSectorReader* reader);

	bool HasPartitions() const;
	off_t FirstOffset() const;

	// Lowest start of anything on the disk that holds data: recorded
	// partitions and the containers (extended partitions) whose maps lie at
	// their start.
	off_t LowestStart() const;

	// B_OK when every partition lies inside a disk of the given size, has a
	// size, overlaps none of its siblings, and there are not absurdly many;
	// B_BAD_DATA otherwise.
	status_t CheckLayout(off_t diskSize) const;

private:
	struct Extent {
		off_t offset;
		off_t size;
		int32 level;
	};

	bool _Record(BPartition* partition);
	void _Remember(BPartition* partition, int32 level);
	static bool _Overlap(std::vector<Extent> extents);

	BMessage* fSettings;
	int8 fDrive;
	int32 fUnnamedCount;
	off_t fFirstOffset;
	BootSectorReader* fBootSectors;

	off_t fLowestStart;
	std::vector<Extent> fExtents;
	bool fTooMany;
};

#endif
