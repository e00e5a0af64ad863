// A virtual machine that cannot start says why in the words of the step or
// of QEMU, and leaves neither a file nor a process behind. That one starts
// and only reads its disk is for the emulator tests of `try`.

#include <VirtualMachine.h>

#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DiskImage.h"
#include "ProcessFiles.h"
#include "RunTool.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"
#include "WholeFile.h"

namespace {

// An emulator that fails as QEMU does when it has no display: a line on its
// error stream, and exit status 1.
const char* const kFailingEmulator
	= "#!/bin/sh\necho 'qemu-system-x86_64: warning: a warning first' >&2\n"
	"echo 'qemu-system-x86_64: gtk initialization failed' >&2\nexit 1\n";


class VirtualMachineTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		ASSERT_EQ(mkdir(fOverlays.c_str(), 0700), 0);
		ASSERT_EQ(mkdir(fPrograms.c_str(), 0755), 0);
		ASSERT_TRUE(fDisk.Create(DiskImage::kMiB));
	}

	// The real disk tools where they are installed, beside `emulator`.
	void Install(const char* emulator)
	{
		for (const char* tool : {"qemu-img", "qemu-io"}) {
			std::string real = FindTool(tool);
			if (real.empty())
				GTEST_SKIP() << tool << " is not installed";
			ASSERT_EQ(symlink(real.c_str(), (fPrograms + "/" + tool).c_str()), 0);
		}
		std::string path = fPrograms + "/qemu-system-x86_64";
		ASSERT_TRUE(WriteWholeFile(path, std::vector<uint8_t>(emulator,
			emulator + strlen(emulator))));
		chmod(path.c_str(), 0755);
	}

	TempDirectory fTemp{"tessivar-vm"};
	std::string fOverlays = fTemp.Join("tmp");
	std::string fPrograms = fTemp.Join("bin");
	DiskImage fDisk{fTemp.Join("disk.img")};
	uint8 fStart[1536] = {};
};


TEST_F(VirtualMachineTest, AMachineThatCannotStartSaysWhyAndLeavesNothing)
{
	Install(kFailingEmulator);
	ASSERT_FALSE(HasFatalFailure());
	if (IsSkipped())
		return;
	ScopedEnvironment path("PATH", fPrograms);
	ScopedEnvironment overlays("TMPDIR", fOverlays);
	ASSERT_TRUE(VirtualMachine::IsInstalled());

	const struct {
		const char* what;
		std::string disk;
		std::string problem;
	} cases[] = {
		{"QEMU fails", fDisk.Path(), "qemu-system-x86_64: gtk initialization failed"},
		{"no disk", fTemp.Join("none.img"), fTemp.Join("none.img")
			+ ": No such file or directory"},
		{"qemu-img cannot read the disk", fPrograms, "qemu-img failed: qemu-img: "},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		VirtualMachine machine;
		EXPECT_NE(machine.Start(c.disk.c_str(), fStart, sizeof(fStart),
			VirtualMachine::B_VM_WINDOW, "test"), B_OK);
		EXPECT_EQ(std::string(machine.Problem()).substr(0, c.problem.size()), c.problem);
		EXPECT_FALSE(machine.IsRunning());
		EXPECT_TRUE(IsEmptyDirectory(fOverlays));
	}
	EXPECT_EQ(fDisk.ReadBytes(0, 1536), std::vector<uint8_t>(1536, 0));
}


TEST_F(VirtualMachineTest, IsInstalledOnlyWithTheEmulatorAndBothTools)
{
	const struct {
		const char* what;
		std::vector<const char*> programs;
		bool installed;
	} cases[] = {
		{"all three", {"qemu-system-x86_64", "qemu-img", "qemu-io"}, true},
		{"no qemu-io", {"qemu-system-x86_64", "qemu-img"}, false},
		{"no emulator", {"qemu-img", "qemu-io"}, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		TempDirectory programs("tessivar-vm-bin");
		for (const char* program : c.programs) {
			std::string file = programs.Join(program);
			ASSERT_TRUE(WriteWholeFile(file, {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}));
			chmod(file.c_str(), 0755);
		}
		ScopedEnvironment path("PATH", programs.Path());
		EXPECT_EQ(VirtualMachine::IsInstalled(), c.installed);
	}
}

}	// namespace
