#ifndef TESSIVAR_TESTS_LOOP_DEVICE_H
#define TESSIVAR_TESTS_LOOP_DEVICE_H

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

// A loop device over an image file, with its partitions scanned, detached
// when the object goes. Only where the machine allows it: see Available().
class LoopDevice {
public:
	LoopDevice() {}
	~LoopDevice() { Detach(); }

	LoopDevice(const LoopDevice&) = delete;
	LoopDevice& operator=(const LoopDevice&) = delete;

	// Root and a loop control device are needed; tests skip otherwise.
	static bool Available();

	// `readOnly`: the device refuses every write, as a write-protected
	// medium does.
	testing::AssertionResult Attach(const std::string& image,
		uint32_t sectorSize = 512, bool readOnly = false);
	// Only the `size` bytes at `offset` of the image, a device of their own:
	// a partition as its loader's installer sees a whole disk.
	testing::AssertionResult AttachSpan(const std::string& image, uint64_t offset,
		uint64_t size);

	// True once the kernel knows partition `number` of the device.
	bool HasPartition(int number) const;

	// The node of partition `number`, e.g. /dev/loop3p5, once udev or
	// devtmpfs has made it; waits a little for it.
	std::string PartitionPath(int number) const;

	void Detach();

	const std::string& Path() const { return fPath; }

private:
	testing::AssertionResult _Attach(const std::vector<std::string>& argv, bool scan);
	std::string _KernelName() const { return fPath.substr(5); }
	std::string _SysfsPartition(int number) const;
	void _AddPartitionNodes();

	std::string fPath;
};

#endif
