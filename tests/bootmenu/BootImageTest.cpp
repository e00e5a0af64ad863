// The assembled image against its layout: every data field at its offset
// with its bytes, and the assembler's constants equal to the ones the
// installer builds with.

#include <BootLoader.h>
#include <BootMenuLayout.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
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


// The "name equ value" lines of the assembler's include file, with values
// that are numbers or sums and differences of names defined before.
std::map<std::string, long>
AssemblerConstants(const std::string& path)
{
	std::map<std::string, long> constants;
	std::ifstream file(path);
	const std::regex definition(R"(^(\w+)\s+equ\s+([^;]*))");
	const std::regex token(R"(\s*(0x[0-9A-Fa-f]+|\d+|\w+|[+-]))");
	std::string line;
	while (std::getline(file, line)) {
		std::smatch match;
		if (!std::regex_search(line, match, definition))
			continue;
		std::string expression = match[2];
		expression.erase(expression.find_last_not_of(" \t") + 1);
		std::optional<long> value = 0;
		int sign = 1;
		size_t parsed = 0;
		for (std::sregex_iterator it(expression.begin(), expression.end(),
				token), end; it != end && value; it++) {
			// Anything the tokens skip (shifts, brackets) is beyond this
			// reader: such a value counts as not defined.
			if ((size_t)it->position() != parsed)
				break;
			parsed += it->length();
			std::string part = (*it)[1];
			if (part == "+" || part == "-") {
				sign = part == "+" ? 1 : -1;
				continue;
			}
			long term;
			if (isdigit((unsigned char)part[0]))
				term = std::stol(part, nullptr, 0);
			else if (constants.count(part) != 0)
				term = constants[part];
			else {
				value.reset();
				break;
			}
			*value += sign * term;
		}
		if (value && parsed == expression.size())
			constants[match[1]] = *value;
	}
	return constants;
}

}	// namespace


TEST(BootImageTest, HasTheSizeTheMenuDataFollow)
{
	EXPECT_EQ(kBootLoaderSize, 1031u);
	EXPECT_EQ(kBootLoaderSize, kMenuDataOffset);
}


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


TEST(BootImageTest, AssemblerAndInstallerShareTheLayout)
{
	std::map<std::string, long> asmConstants = AssemblerConstants(
		TESSIVAR_SOURCE_DIR "/bootmenu/BootMenu.inc");

	const std::pair<const char*, long> shared[] = {
		{"kBootSegment", kBootSegment},
		{"kSectorSize", kBootAreaSectorSize},
		{"kStage1CodeOffset", kStage1CodeOffset},
		{"kLoadPacketOffset", kLoadPacketOffset},
		{"kTitleOffset", kTitleOffset},
		{"kPromptOffset", kPromptOffset},
		{"kStage1ErrorOffset", kStage1ErrorOffset},
		{"kFillerOffset", kFillerOffset},
		{"kFillerByte", kFillerByte},
		{"kKeptRecordOffset", kKeptRecordOffset},
		{"kKeptRecordSize", kKeptRecordSize},
		{"kBootSignatureOffset", kBootSignatureOffset},
		{"kStage2CodeOffset", kStage2CodeOffset},
		{"kBootPacketOffset", kBootPacketOffset},
		{"kEntryColorsOffset", kEntryColorsOffset},
		{"kReadErrorOffset", kReadErrorOffset},
		{"kNotBootableOffset", kNotBootableOffset},
		{"kLoadingOffset", kLoadingOffset},
		{"kImageSize", kImageSize},
		{"kMenuDataOffset", kMenuDataOffset},
		{"kEntryCountOffset", kEntryCountOffset},
		{"kDefaultEntryOffset", kDefaultEntryOffset},
		{"kTimeoutOffset", kTimeoutOffset},
		{"kFirstEntryOffset", kFirstEntryOffset},
		{"kNoTimeout", kNoTimeout},
		{"kTicksPerSecond", kTicksPerSecond},
		{"kPacketLength", kDiskPacketSize},
		{"kPacketCountField", kPacketCountField},
		{"kPacketBufferField", kPacketBufferField},
		{"kPacketSegmentField", kPacketSegmentField},
		{"kPacketSectorField", kPacketSectorField},
		{"kBootDrive", kBootDriveNumber},
		// Drive byte and start sector behind an entry's name.
		{"kEntryTailSize", kEntryOverhead - 2},
		{"kScreenColumns", kBootScreenColumns},
		{"kTitleRow", kTitleRow},
		{"kPromptRow", kPromptRow},
		{"kPromptColumn", kPromptColumn},
		{"kMenuCentreRow", kMenuCentreRow},
		{"kMenuCentreColumn", kMenuCentreColumn},
		{"kAttrBright", kBrightAttribute},
		{"kAttrNormal", kNormalAttribute},
		{"kAttrSelected", kSelectedAttributeBit},
		{"kMarkerSelectedLeft", kSelectedLeftMarker},
		{"kMarkerSelectedRight", kSelectedRightMarker},
		{"kMarkerBlank", kBlankMarker},
	};
	for (const auto& [name, value] : shared) {
		SCOPED_TRACE(name);
		ASSERT_EQ(asmConstants.count(name), 1u) << "not defined as a number";
		EXPECT_EQ(asmConstants[name], value);
	}
}
