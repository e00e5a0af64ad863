// The assembled image against its layout: every data field at its offset
// with its bytes. The offsets themselves the installer takes from the
// assembler, so there is no second copy of them to compare.

#include <BootLoader.h>
#include <BootMenuLayout.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8>
Bytes(const std::string& text)
{
	// The NUL byte that ends every text belongs to its field.
	std::vector<uint8> bytes(text.begin(), text.end());
	bytes.push_back(0);
	return bytes;
}


std::vector<uint8>
Image(size_t offset, size_t size)
{
	return std::vector<uint8>(kBootLoader + offset, kBootLoader + offset + size);
}

}	// namespace


TEST(BootImageTest, EveryFieldHoldsItsBytesAtItsOffset)
{
	struct Field {
		const char* what;
		size_t offset;
		std::vector<uint8> bytes;
	} fields[] = {
		{"first disk address packet", kLoadPacketOffset,
			{16, 0, 3, 0, 0x00, 0x02, 0xC0, 0x07, 1, 0, 0, 0, 0, 0, 0, 0}},
		{"title", kTitleOffset, Bytes("Velqa Tessivar")},
		{"prompt", kPromptOffset, Bytes("Select an OS from the menu")},
		{"first-stage error", kStage1ErrorOffset,
			Bytes("Error loading sectors!")},
		{"filler", kFillerOffset,
			std::vector<uint8>(kKeptRecordOffset - kFillerOffset, 0x42)},
		{"kept disk signature and table", kKeptRecordOffset,
			std::vector<uint8>(70, 0)},
		{"boot signature", kBootSignatureOffset, {0x55, 0xAA}},
		{"second disk address packet", kBootPacketOffset,
			{16, 0, 1, 0, 0x00, 0x00, 0xC0, 0x07, 0, 0, 0, 0, 0, 0, 0, 0}},
		{"entry colours", kEntryColorsOffset, {0x01, 0x04, 0x02, 0x03}},
		{"read error", kReadErrorOffset, Bytes("Error loading sectors")},
		{"not bootable", kNotBootableOffset, Bytes("Not a bootable partition")},
		{"loading", kLoadingOffset, Bytes("Loading")},
	};

	size_t end = 0;
	for (const Field& field : fields) {
		SCOPED_TRACE(field.what);
		EXPECT_EQ(Image(field.offset, field.bytes.size()), field.bytes);
		end = field.offset + field.bytes.size();
	}
	// The last text ends the image.
	EXPECT_EQ(end, kBootLoaderSize);
	// The fields of sector 0 lie back to back up to the filler, those of the
	// second stage from its packet to the end.
	EXPECT_EQ(kTitleOffset + 15, kPromptOffset);
	EXPECT_EQ(kPromptOffset + 27, kStage1ErrorOffset);
	EXPECT_EQ(kStage1ErrorOffset + 23, kFillerOffset);
	EXPECT_EQ(kReadErrorOffset + 22, kNotBootableOffset);
	EXPECT_EQ(kNotBootableOffset + 25, kLoadingOffset);
}
