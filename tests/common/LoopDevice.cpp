/*
 * Has losetup put an image file behind a loop device and keeps the node's path in fPath, which is
 * empty while nothing is attached. Both ways of attaching build an argument list and meet in
 * _Attach, which detaches an earlier device first, so an object holds one device at a time.
 * Partitions are looked up from that path: sysfs shows whether the kernel knows one, /dev whether
 * its node is there.
 */
#include "LoopDevice.h"

#include "RunTool.h"

#include <unistd.h>

#include <vector>


bool
LoopDevice::Available()
{
	return geteuid() == 0 && access("/dev/loop-control", W_OK) == 0
		&& !FindTool("losetup").empty();
}


testing::AssertionResult
LoopDevice::Attach(const std::string& image, uint32_t sectorSize, bool readOnly)
{
	std::vector<std::string> argv = {"losetup", "-f", "-P", "--show"};
	if (sectorSize != 512) {
		argv.push_back("--sector-size");
		argv.push_back(std::to_string(sectorSize));
	}
	if (readOnly)
		argv.push_back("--read-only");
	argv.push_back(image);
	return _Attach(argv, true);
}


testing::AssertionResult
LoopDevice::AttachSpan(const std::string& image, uint64_t offset, uint64_t size)
{
	return _Attach({"losetup", "-f", "--show", "--offset", std::to_string(offset),
		"--sizelimit", std::to_string(size), image}, false);
}


testing::AssertionResult
LoopDevice::_Attach(const std::vector<std::string>& argv, bool scan)
{
	Detach();
	std::string output;
	testing::AssertionResult result = RunTool(argv, "", &output);
	if (!result)
		return result;
	// The output ends in a newline, which would otherwise become part of fPath and of each name
	// built from it.
	while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
		output.pop_back();
	if (output.compare(0, 9, "/dev/loop") != 0)
		return testing::AssertionFailure() << "losetup said: " << output;
	fPath = output;
	if (scan)
		_AddPartitionNodes();
	return testing::AssertionSuccess();
}


bool
LoopDevice::HasPartition(int number) const
{
	return !fPath.empty() && access(_SysfsPartition(number).c_str(), F_OK) == 0;
}


std::string
LoopDevice::PartitionPath(int number) const
{
	std::string path = fPath + "p" + std::to_string(number);
	// At most 100 naps of 10 ms, about a second; the path is returned even if the node never
	// appears.
	for (int i = 0; i < 100 && access(path.c_str(), F_OK) != 0; i++)
		usleep(10000);
	return path;
}


void
LoopDevice::Detach()
{
	if (fPath.empty())
		return;
	RunTool({"losetup", "-d", fPath});
	fPath.clear();
}


std::string
LoopDevice::_SysfsPartition(int number) const
{
	// For /dev/loop3 and partition 5 this is /sys/block/loop3/loop3p5.
	return "/sys/block/" + _KernelName() + "/" + _KernelName() + "p"
		+ std::to_string(number);
}


void
LoopDevice::_AddPartitionNodes()
{
	// Some kernels are built without the MBR parser and scan nothing for
	// losetup -P; partx then reads the table itself and hands the kernel
	// its partitions. Where the kernel did scan, partx only finds them
	// there already, which is no failure.
	if (HasPartition(1) || FindTool("partx").empty())
		return;
	RunTool({"partx", "-a", fPath});
}
