#ifndef BOOT_MENU_LAYOUT_H
#define BOOT_MENU_LAYOUT_H

#include <SupportDefs.h>

// Where the fields of the boot area lie, as offsets from the start of the
// disk. BootMenu.inc places the same fields for the assembler; a test checks
// that its values equal these and that the assembled bytes sit at them.

// The boot area as a whole.
constexpr size_t kBootAreaSectorSize = 512;
constexpr size_t kBootAreaMaxSize = 2048;
constexpr uint16 kBootSegment = 0x07C0;
constexpr uint32 kBootLinearAddress = 0x7C00;
constexpr uint8 kBootDriveNumber = 0x80;

// Sector 0: stage 1 with its data, under the disk's kept record.
constexpr size_t kStage1CodeOffset = 0;
constexpr size_t kStage1CodeSize = 153;
constexpr size_t kLoadPacketOffset = 153;
constexpr size_t kTitleOffset = 169;
constexpr size_t kPromptOffset = 184;
constexpr size_t kStage1ErrorOffset = 211;
constexpr size_t kFillerOffset = 234;
constexpr uint8 kFillerByte = 0x42;
constexpr size_t kKeptRecordOffset = 440;
constexpr size_t kKeptRecordSize = 70;
constexpr size_t kBootSignatureOffset = 510;

// Sectors 1 to 3: stage 2 with its data.
constexpr size_t kStage2CodeOffset = 512;
constexpr size_t kStage2CodeSize = 444;
constexpr size_t kBootPacketOffset = 956;
constexpr size_t kEntryColorsOffset = 972;
constexpr size_t kEntryColorsSize = 4;
constexpr size_t kReadErrorOffset = 976;
constexpr size_t kNotBootableOffset = 998;
constexpr size_t kLoadingOffset = 1023;
constexpr size_t kImageSize = 1031;

// Disk address packet of the BIOS extended read, offsets within a packet.
constexpr size_t kDiskPacketSize = 16;
constexpr size_t kPacketCountField = 2;
constexpr size_t kPacketBufferField = 4;
constexpr size_t kPacketSegmentField = 6;
constexpr size_t kPacketSectorField = 8;
constexpr size_t kBootPacketSectorOffset = kBootPacketOffset
	+ kPacketSectorField;

// Menu data, written by the installer directly behind the image.
constexpr size_t kMenuDataOffset = kImageSize;
constexpr size_t kEntryCountOffset = kMenuDataOffset + 0;
constexpr size_t kDefaultEntryOffset = kMenuDataOffset + 2;
constexpr size_t kTimeoutOffset = kMenuDataOffset + 4;
constexpr size_t kFirstEntryOffset = kMenuDataOffset + 6;
constexpr uint16 kNoTimeout = 0xFFFF;
constexpr uint32 kTicksPerSecond = 19;

// A menu entry: name length (counting the NUL), name, NUL, BIOS drive,
// 64-bit start sector.
constexpr size_t kEntryOverhead = 11;
constexpr size_t kMaxNameLength = 254;
// Rows 2 to 22 lie between the title and the prompt.
constexpr size_t kMaxMenuEntries = 21;

// The text screen the BIOS leaves active, and where the program draws on it.
constexpr int32 kBootScreenRows = 25;
constexpr int32 kBootScreenColumns = 80;
constexpr int32 kTitleRow = 1;
constexpr int32 kPromptRow = 23;
constexpr int32 kPromptColumn = 27;
constexpr int32 kMenuCentreRow = 12;
constexpr int32 kMenuCentreColumn = 40;
constexpr uint8 kBrightAttribute = 0x0F;
constexpr uint8 kNormalAttribute = 0x07;
constexpr uint8 kSelectedAttributeBit = 0x08;
constexpr uint8 kSelectedLeftMarker = 0x10;
constexpr uint8 kSelectedRightMarker = 0x11;
constexpr uint8 kBlankMarker = 0x20;
// A menu line is marker, blank, name, blank, marker, starting at column
// 40 - (L + 3) / 2 with L the name's length byte. Up to this many bytes the
// line starts at column 0 or later and ends by column 79; one more and its
// last marker falls off the row.
constexpr size_t kMaxShownNameLength = kBootScreenColumns - 4;
constexpr size_t kMaxMenuEntriesSize = kBootAreaMaxSize - kFirstEntryOffset;

static_assert(kStage1CodeOffset + kStage1CodeSize == kLoadPacketOffset);
static_assert(kLoadPacketOffset + kDiskPacketSize == kTitleOffset);
static_assert(kKeptRecordOffset + kKeptRecordSize == kBootSignatureOffset);
static_assert(kStage2CodeOffset + kStage2CodeSize == kBootPacketOffset);
static_assert(kBootPacketOffset + kDiskPacketSize == kEntryColorsOffset);
static_assert(kEntryColorsOffset + kEntryColorsSize == kReadErrorOffset);
static_assert(kMaxMenuEntriesSize == 1011);
static_assert(kMenuCentreColumn - (kMaxShownNameLength + 1 + 3) / 2 == 0);
static_assert(kMaxShownNameLength <= kMaxNameLength);

#endif	// BOOT_MENU_LAYOUT_H
