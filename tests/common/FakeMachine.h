#ifndef TESSIVAR_TESTS_FAKE_MACHINE_H
#define TESSIVAR_TESTS_FAKE_MACHINE_H

// A made-up machine: a /sys and a /dev of its own below a temporary
// directory, which the disk device kit reads in place of the machine's own
// while the guard lives, with TESSIVAR_DISKS unset. Its device nodes are
// small image files, so nothing of the real machine is ever opened.

#include "ScopedEnvironment.h"
#include "TempDirectory.h"

#include <DiskListTesting.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

struct FakeDisk {
	const char* name;
	// The device's place below /sys/devices, along the buses that lead to it.
	const char* bus;
	bool removable;
	const char* model;
	// Bytes 440 to 443 of its image file.
	uint32_t signature;
	// The size that sysfs tells; the image file itself stays small.
	off_t size = 512LL * 1000 * 1000 * 1000;
	// The MMC card kind ("MMC" for eMMC, "SD"), or none.
	const char* cardType = nullptr;
};

class FakeMachine {
public:
	FakeMachine()
		:
		fNoDiskList("TESSIVAR_DISKS", nullptr)
	{
		if (fTemp.IsValid()) {
			MakeDirectories("sys/block");
			MakeDirectories("dev");
			set_machine_root(fTemp.CPath());
		}
	}

	~FakeMachine() { set_machine_root(""); }

	FakeMachine(const FakeMachine&) = delete;
	FakeMachine& operator=(const FakeMachine&) = delete;

	bool IsValid() const { return fTemp.IsValid(); }
	std::string Node(const std::string& name) const { return Path("dev/" + name); }

	// The disk, with its image file unless one is there already.
	testing::AssertionResult Add(const FakeDisk& disk)
	{
		std::string device = std::string("sys/devices/") + disk.bus;
		std::string block = device + "/block/" + disk.name;
		MakeDirectories(block);
		if (symlink("../..", Path(block + "/device").c_str()) != 0
			|| symlink(("../devices/" + std::string(disk.bus) + "/block/" + disk.name)
				.c_str(), Path(std::string("sys/block/") + disk.name).c_str()) != 0)
			return testing::AssertionFailure() << "links of " << disk.name;
		Write(block + "/size", std::to_string(disk.size / 512) + "\n");
		Write(block + "/removable", disk.removable ? "1\n" : "0\n");
		if (disk.model != nullptr)
			Write(device + (disk.cardType != nullptr ? "/name" : "/model"),
				std::string(disk.model) + "\n");
		if (disk.cardType != nullptr)
			Write(device + "/type", std::string(disk.cardType) + "\n");

		std::string node = Node(disk.name);
		if (access(node.c_str(), F_OK) == 0)
			return testing::AssertionSuccess();
		std::string sector(4096, '\0');
		for (int i = 0; i < 4; i++)
			sector[440 + i] = (char)(disk.signature >> (8 * i));
		Write("dev/" + std::string(disk.name), sector);
		return testing::AssertionSuccess();
	}

	// A block device without hardware behind it, as device mapper makes.
	void AddVirtual(const std::string& name)
	{
		std::string block = "sys/devices/virtual/block/" + name;
		MakeDirectories(block);
		symlink(("../devices/virtual/block/" + name).c_str(),
			Path("sys/block/" + name).c_str());
	}

	// The MBR signature that the firmware's EDD data gives for drive 0x80.
	void SetEdd(uint32_t signature)
	{
		MakeDirectories("sys/firmware/edd/int13_dev80");
		char text[16];
		snprintf(text, sizeof(text), "0x%08x\n", signature);
		Write("sys/firmware/edd/int13_dev80/mbr_signature", text);
	}

	void SetUefi() { MakeDirectories("sys/firmware/efi"); }

private:
	std::string Path(const std::string& relative) const { return fTemp.Join(relative); }

	void MakeDirectories(const std::string& relative)
	{
		std::string path = fTemp.Path();
		size_t start = 0;
		while (start < relative.size()) {
			size_t end = relative.find('/', start);
			if (end == std::string::npos)
				end = relative.size();
			path += "/" + relative.substr(start, end - start);
			mkdir(path.c_str(), 0755);
			start = end + 1;
		}
	}

	void Write(const std::string& relative, const std::string& text)
	{
		FILE* file = fopen(Path(relative).c_str(), "w");
		if (file == nullptr)
			return;
		fwrite(text.data(), 1, text.size(), file);
		fclose(file);
	}

	TempDirectory fTemp{"tessivar-machine"};
	ScopedEnvironment fNoDiskList;
};

#endif
