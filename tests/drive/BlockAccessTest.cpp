/*
 * Tests how blocks of 512 bytes move through a file descriptor, and how a master boot record is
 * checked and patched. The descriptors make the transfer pattern visible: packet sockets show the
 * size of each call, pipes show how much was consumed, and a file under a size limit fails midway.
 * Data from Pattern() goes in on one side and is compared on the other, so a lost or misplaced
 * block shows. The last tests work on sectors in memory and on the BIOS drive number.
 */
#include "DriveTestSupport.h"
#include "DiskImage.h"
#include "TempDirectory.h"

#include <sys/socket.h>

#include <string.h>

namespace {

// A pair of connected packet sockets: each read takes at most one packet and
// drops what does not fit, so a transfer that is not made block by block
// shows.
struct PacketPair {
	PacketPair() { ok = socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0; }
	~PacketPair()
	{
		// If socketpair() failed, fds was never filled in, so closing depends on ok.
		if (ok) {
			close(fds[0]);
			close(fds[1]);
		}
	}
	bool ok;
	int fds[2];
};

struct Pipe {
	Pipe() { ok = pipe2(fds, O_CLOEXEC) == 0; }
	~Pipe()
	{
		// A test may have closed the writer already; the -1 that CloseWriter() leaves behind makes
		// this second call do nothing.
		CloseWriter();
		if (ok)
			close(fds[0]);
	}
	// With the write end closed, a reader gets the remaining bytes and then end of file, where it
	// would otherwise block.
	void CloseWriter()
	{
		if (ok && fds[1] >= 0) {
			close(fds[1]);
			fds[1] = -1;
		}
	}
	bool ok;
	int fds[2];
};

}	// namespace


TEST_F(LegacyBootDriveTest, ReadBlocksReadsOneBlockPerCall)
{
	PacketPair pair;
	ASSERT_TRUE(pair.ok);
	std::vector<uint8> data = Pattern(2048, 3);
	// One read() of 2048 bytes would return the first packet's 512 bytes only, so all four arrive
	// only if each block has its own call.
	for (int i = 0; i < 4; i++)
		ASSERT_EQ(send(pair.fds[1], data.data() + 512 * i, 512, 0), 512);

	std::vector<uint8> buffer(2048);
	EXPECT_EQ(ReadBlocks(pair.fds[0], buffer.data(), 2048), B_OK);
	EXPECT_EQ(buffer, data);
}


TEST_F(LegacyBootDriveTest, WriteBlocksWritesOneBlockPerCall)
{
	PacketPair pair;
	ASSERT_TRUE(pair.ok);
	std::vector<uint8> data = Pattern(1536, 9);
	EXPECT_EQ(WriteBlocks(pair.fds[1], data.data(), 1536), B_OK);

	std::vector<uint8> packet(2048);
	for (int i = 0; i < 3; i++) {
		// The room for 2048 bytes would show a packet larger than a block, and MSG_DONTWAIT turns
		// a missing packet into a failure instead of a hang.
		ASSERT_EQ(recv(pair.fds[0], packet.data(), packet.size(), MSG_DONTWAIT), 512);
		EXPECT_EQ(memcmp(packet.data(), data.data() + 512 * i, 512), 0);
	}
	EXPECT_LT(recv(pair.fds[0], packet.data(), packet.size(), MSG_DONTWAIT), 0);
}


TEST_F(LegacyBootDriveTest, SizeNotAMultipleOfTheBlockIsRefusedBeforeAnyTransfer)
{
	Pipe pipe;
	ASSERT_TRUE(pipe.ok);
	std::vector<uint8> data = Pattern(1024, 1);
	ASSERT_EQ(write(pipe.fds[1], data.data(), data.size()), 1024);
	std::vector<uint8> buffer(1024);

	testing::internal::CaptureStderr();
	// 513 is one whole block and one byte: a check made only after the first block would already
	// have drained 512 bytes from the pipe.
	EXPECT_EQ(ReadBlocks(pipe.fds[0], buffer.data(), 513), B_BAD_VALUE);
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		"_ReadBlocks buffer size must be a multiple of 512\n");

	testing::internal::CaptureStderr();
	EXPECT_EQ(WriteBlocks(pipe.fds[1], data.data(), 100), B_BAD_VALUE);
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		"_WriteBlocks buffer size must be a multiple of 512\n");

	// Nothing was read and nothing written: the pipe holds exactly the 1024
	// bytes put in.
	pipe.CloseWriter();
	EXPECT_EQ(read(pipe.fds[0], buffer.data(), buffer.size()), 1024);
	EXPECT_EQ(buffer, data);
	// The 100 bytes of a stray write would turn up here, behind the first 1024.
	EXPECT_EQ(read(pipe.fds[0], buffer.data(), buffer.size()), 0);
}


TEST_F(LegacyBootDriveTest, NothingToTransferIsDone)
{
	uint8 byte = 0;
	// Any system call on descriptor -1 fails, so B_OK shows that size 0 returns without one.
	EXPECT_EQ(ReadBlocks(-1, &byte, 0), B_OK);
	EXPECT_EQ(WriteBlocks(-1, &byte, 0), B_OK);
}


TEST_F(LegacyBootDriveTest, ShortSecondBlockEndsTheReadWithTheFirstInPlace)
{
	Pipe pipe;
	ASSERT_TRUE(pipe.ok);
	// 700 bytes are one full block and 188 bytes of the second, after which the closed pipe is at
	// its end.
	std::vector<uint8> data = Pattern(700, 5);
	ASSERT_EQ(write(pipe.fds[1], data.data(), data.size()), 700);
	pipe.CloseWriter();

	std::vector<uint8> buffer(2048, 0xEE);
	EXPECT_EQ(ReadBlocks(pipe.fds[0], buffer.data(), 2048), B_IO_ERROR);
	EXPECT_EQ(memcmp(buffer.data(), data.data(), 512), 0);
	// The loop ended at the short block: the fourth block was never asked for.
	EXPECT_EQ(buffer[1536], 0xEE);
}


TEST_F(LegacyBootDriveTest, UnreadableDescriptorIsAnIoError)
{
	uint8 buffer[512];
	EXPECT_EQ(ReadBlocks(-1, buffer, 512), B_IO_ERROR);
	EXPECT_EQ(WriteBlocks(-1, buffer, 512), B_IO_ERROR);
}


TEST_F(LegacyBootDriveTest, WriteRefusedAtTheThirdBlockLeavesTheFirstTwoWritten)
{
	TempDirectory directory;
	DiskImage image(directory.Join("disk.img"));
	ASSERT_TRUE(image.Create(4096));
	std::vector<uint8> data = Pattern(2048, 11);

	int fd = open(image.CPath(), O_RDWR | O_CLOEXEC);
	ASSERT_GE(fd, 0);
	status_t status;
	{
		// The limit leaves room for two blocks, so the write at offset 1024 is refused. The scope
		// ends it before the image is read back.
		FileSizeLimit limit(1024);
		ASSERT_TRUE(limit.IsActive());
		status = WriteBlocks(fd, data.data(), 2048);
	}
	close(fd);

	EXPECT_EQ(status, B_IO_ERROR);
	EXPECT_EQ(image.ReadBytes(0, 1024), std::vector<uint8>(data.begin(), data.begin() + 1024));
	EXPECT_EQ(image.ReadBytes(1024, 1024), std::vector<uint8>(1024, 0));
}


TEST_F(LegacyBootDriveTest, ValidRecordEndsIn55AA)
{
	struct Case {
		uint8 byte510;
		uint8 byte511;
		bool valid;
	} cases[] = {
		{0x55, 0xAA, true},
		{0xAA, 0x55, false},
		{0x00, 0x00, false},
		{0x55, 0x00, false},
		{0x00, 0xAA, false},
	};
	// The other 510 bytes are the same in each case, so the last two alone decide.
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << std::hex << (int)c.byte510 << " " << (int)c.byte511);
		std::vector<uint8> sector = Pattern(512, 0);
		sector[510] = c.byte510;
		sector[511] = c.byte511;
		EXPECT_EQ(IsValid(reinterpret_cast<const MasterBootRecord*>(sector.data())), c.valid);
	}
}


TEST_F(LegacyBootDriveTest, CopyPartitionTableTakesBytes440To509Only)
{
	std::vector<uint8> source = Pattern(512, 1);
	std::vector<uint8> destination = Pattern(512, 77);
	std::vector<uint8> before = destination;

	CopyPartitionTable(reinterpret_cast<MasterBootRecord*>(destination.data()),
		reinterpret_cast<const MasterBootRecord*>(source.data()));

	// The range covers the 6 bytes before the table and its 64 bytes from 446 on; the boot code
	// and the signature stay the destination's own.
	for (size_t i = 0; i < 512; i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(destination[i], i >= 440 && i < 510 ? source[i] : before[i]);
	}
}


TEST_F(LegacyBootDriveTest, EveryDiskIsTheFirstBiosHardDisk)
{
	for (const char* path : {"/dev/sda", "/dev/nvme0n1", "", "whatever"}) {
		int8 drive = 0;
		EXPECT_TRUE(GetBiosDrive(path, &drive));
		// As an int8 the number 0x80 is -128, hence the cast before comparing.
		EXPECT_EQ((uint8)drive, 0x80);
	}
	EXPECT_FALSE(fDrive.IsBootMenuInstalled(nullptr));
}
