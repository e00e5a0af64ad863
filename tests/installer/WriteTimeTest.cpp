// The disk as it is when it is written, not as it was when the wizard read
// it minutes before: a change in between, a disk held by another program
// or one that may not be written is found before the first byte goes to
// it, and the page says that the disk was not changed.

#include "InstallerTest.h"
#include "LockHolder.h"
#include "LoopDevice.h"
#include "ScopedUnprivileged.h"
#include "WholeFile.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

const uint32_t kSector = 512;


std::string
NotWritten(const std::string& heading, const std::string& cause, const char* what,
	const std::string& advice)
{
	return heading + "\n\n" + cause + ", so " + what + ". The disk was not changed." + advice;
}

}	// namespace


class WriteTimeTest : public InstallerTest {
protected:
	struct Race {
		const char*	what;
		// Changes the disk after discovery; answers false when it could not.
		std::function<testing::AssertionResult()> change;
		// The page's text for the disk's path.
		std::function<std::string(const std::string&)> text;
		bool		unprivileged = false;
	};

	// The table was changed after discovery: the boot menu would start the
	// old sectors.
	std::string TableChanged(const std::string& disk, const char* what)
	{
		return NotWritten("Partition Table Changed", "The partition table of the boot disk ("
			+ disk + ") changed since Tessivar read it", what,
			"\nPlease start Tessivar again, so that it reads the disk anew.");
	}

	std::string Busy(const std::string& heading, const std::string& disk, const char* what)
	{
		return NotWritten(heading, "Another program is using the boot disk (" + disk + ")",
			what, "\nPlease wait until that program is done, then go back and try again.");
	}

	std::string NoRights(const std::string& heading, const std::string& disk,
		const char* what)
	{
		return NotWritten(heading, "Tessivar has no permission to write to the boot disk ("
			+ disk + ")", what, "\nPlease start Tessivar with administrator rights, for"
			" example with \"pkexec tessivar\" or \"sudo tessivar\".");
	}

	// The image file is swapped for a link to a copy of itself: the same
	// bytes, another file.
	testing::AssertionResult SwapForLink()
	{
		std::string copy = fTemp.Join("copy.img");
		if (!WriteWholeFile(copy, fDisk.Contents()))
			return testing::AssertionFailure() << "no copy";
		if (unlink(fDisk.Path().c_str()) != 0 || symlink(copy.c_str(), fDisk.Path().c_str()) != 0)
			return testing::AssertionFailure() << "no link";
		return testing::AssertionSuccess();
	}

	// Nobody may write the image any more, but may still read it.
	testing::AssertionResult OpenForReading()
	{
		if (chmod(fTemp.Path().c_str(), 0755) != 0 || chmod(fDisk.Path().c_str(), 0644) != 0)
			return testing::AssertionFailure() << "chmod";
		return testing::AssertionSuccess();
	}

	// Each race on a fresh disk; `toAction` walks to the page whose Next
	// (answered with `answer`) writes, and `page` follows.
	template<size_t N>
	void RunRaces(const Race (&races)[N],
		const std::function<void(WizardSession&)>& toAction, const char* answer,
		const char* page)
	{
		for (const Race& race : races) {
			SCOPED_TRACE(race.what);
			// What the race before left behind goes.
			unlink(fDisk.Path().c_str());
			unlink(fTemp.Join("copy.img").c_str());
			unlink(fTemp.Join("config/tesvar/MBR").c_str());
			ASSERT_TRUE(fDisk.Make());
			fOriginal = fDisk.Contents();
			RunRace(race, toAction, answer, page);
			fHolder.reset();
			if (HasFatalFailure() || IsSkipped())
				return;
		}
	}

	testing::AssertionResult HoldLock()
	{
		fHolder = std::make_unique<LockHolder>(fDisk.Path());
		return testing::AssertionResult(fHolder->IsHeld());
	}

	void RunRace(const Race& race, const std::function<void(WizardSession&)>& toAction,
		const char* answer, const char* page)
	{
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(toAction(*session));
		ASSERT_TRUE(race.change());
		std::vector<uint8_t> before = ReadWholeFile(fDisk.Path());
		std::vector<uint8_t> copy = ReadWholeFile(fTemp.Join("copy.img"));

		std::optional<ScopedUnprivileged> unprivileged;
		if (race.unprivileged) {
			unprivileged.emplace();
			if (!unprivileged->IsEffective())
				GTEST_SKIP() << "cannot give up the right to write every file";
		}
		session->Next(answer);
		unprivileged.reset();

		ASSERT_EQ(session->PageName(), page);
		EXPECT_EQ(session->Description(), race.text(fDisk.Path()));
		ExpectBoldTitle(*session, "description");
		EXPECT_EQ(session->NextLabel(), "Done");
		EXPECT_EQ(ReadWholeFile(fDisk.Path()), before);
		EXPECT_EQ(ReadWholeFile(fTemp.Join("copy.img")), copy);
	}

	std::unique_ptr<LockHolder> fHolder;
};


TEST_F(WriteTimeTest, InstallWritesNothingOnADiskThatChangedOrIsHeld)
{
	const char* kNotWritten = "the boot menu was not written";
	const std::string kFailed = "Installation Boot Menu Failed";
	const SamplePartition& first = SampleDisk::Partitions()[0];
	uint32_t firstStart = (uint32_t)(first.offset / kSector);
	uint32_t firstSize = (uint32_t)(first.size / kSector);

	Race races[] = {
		{"first partition moved to sector 1",
			[&]() { return fDisk.Image().WritePartitionEntry(0, 0, 0x0c, 1,
				firstStart + firstSize - 1); },
			[&](const std::string& disk) { return TableChanged(disk, kNotWritten); }},
		{"disk made GPT",
			[&]() { return fDisk.Image().Partition("label: gpt\nstart=2048, size=6144\n"); },
			[&](const std::string& disk) { return TableChanged(disk, kNotWritten); }},
		{"table rewritten above sector 2048",
			[&]() { return fDisk.Image().WritePartitionEntry(0, 0, 0x0c, firstStart + 8,
				firstSize - 8); },
			[&](const std::string& disk) { return TableChanged(disk, kNotWritten); }},
		{"image swapped for a link", [&]() { return SwapForLink(); },
			[&](const std::string& disk) { return TableChanged(disk, kNotWritten); }},
		// Another program wrote the boot code after the backup: the backup
		// no longer holds what the menu would replace.
		{"boot code rewritten after the backup",
			[&]() {
				std::vector<uint8_t> code(440, 0x90);
				return fDisk.Image().Write(0, code.data(), code.size());
			},
			[&](const std::string& disk) {
				return NotWritten("Boot Sectors Changed", "The boot sectors of the boot disk ("
					+ disk + ") changed since the backup was made", kNotWritten,
					"\nPlease start Tessivar again, so that it reads the disk anew.");
			}},
		{"image gone",
			[&]() { return testing::AssertionResult(rename(fDisk.Path().c_str(),
				fTemp.Join("copy.img").c_str()) == 0); },
			[&](const std::string& disk) {
				return NotWritten(kFailed, "Tessivar could not read the boot disk (" + disk
					+ ") again just before writing", kNotWritten, "");
			}},
		{"lock held by another process", [&]() { return HoldLock(); },
			[&](const std::string& disk) { return Busy(kFailed, disk, kNotWritten); }},
		{"no right to write", [&]() { return OpenForReading(); },
			[&](const std::string& disk) { return NoRights(kFailed, disk, kNotWritten); },
			true},
	};
	RunRaces(races, [&](WizardSession& session) { ToSummary(session); }, "Write Boot Menu",
		"done");
}


TEST_F(WriteTimeTest, RestoreWritesNothingOnAnotherDiskOrAHeldOne)
{
	const char* kNotRestored = "the Master Boot Record was not restored";
	const std::string kFailed = "Uninstallation Boot Menu Failed";
	std::string backup = fTemp.Join("backup");
	ASSERT_TRUE(WriteWholeFile(backup, OriginalBootArea()));

	Race races[] = {
		{"image swapped for a link", [&]() { return SwapForLink(); },
			[&](const std::string& disk) {
				return NotWritten("Disk Changed", "The boot disk (" + disk + ") is not the"
					" disk that Tessivar read when it started", kNotRestored,
					"\nPlease start Tessivar again, so that it reads the disk anew.");
			}},
		// The backup's sector 0 would overwrite the protective MBR, and its
		// sector 1 the GUID table's header.
		{"disk made GPT",
			[&]() { return fDisk.Image().Partition("label: gpt\nstart=2048, size=6144\n"); },
			[&](const std::string& disk) { return TableChanged(disk, kNotRestored); }},
		{"lock held by another process", [&]() { return HoldLock(); },
			[&](const std::string& disk) { return Busy(kFailed, disk, kNotRestored); }},
		{"no right to write", [&]() { return OpenForReading(); },
			[&](const std::string& disk) { return NoRights(kFailed, disk, kNotRestored); },
			true},
	};
	RunRaces(races, [&](WizardSession& session) {
			session.ChooseUninstall();
			session.Next();
			ASSERT_EQ(session.PageName(), "restoreMBR");
			session.TypeFile(backup);
		}, "Restore MBR", "summary");
}


// A write-protected medium: the wizard could read it, but nothing can be
// written to it.
TEST_F(WriteTimeTest, ReadOnlyDiskIsNamedAsSuch)
{
	if (!LoopDevice::Available())
		GTEST_SKIP() << "needs root and /dev/loop-control for a read-only loop device";
	LoopDevice device;
	ASSERT_TRUE(device.Attach(fDisk.Path(), 512, true));

	std::unique_ptr<WizardSession> session = Start(device.Path());
	ASSERT_NO_FATAL_FAILURE(ToSummary(*session));
	session->Next("Write Boot Menu");
	ASSERT_EQ(session->PageName(), "done");
	EXPECT_EQ(session->Description(), NotWritten("Installation Boot Menu Failed",
		"The boot disk (" + device.Path() + ") is read-only", "the boot menu was not written",
		""));
	session.reset();
	device.Detach();
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}
