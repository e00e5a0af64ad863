#ifndef BOOT_MENU_LAYOUT_H
#define BOOT_MENU_LAYOUT_H

#include <BootMenuSymbols.h>
#include <SupportDefs.h>

// Where the fields of the boot area lie, as offsets from the start of the
// disk. Every value that the boot program knows as well comes from the
// assembler itself (BootMenuSymbols.h is made from its map of BootMenu.inc),
// so the two cannot disagree; the assembler checks that its bytes sit at
// those offsets.

// The boot area as a whole: the first four blocks of the disk, all that the
// first stage loads and all that a backup saves.
constexpr uint32 kBlockSize = assembled::kBlockSize;
constexpr uint32 kBootAreaSize = 4 * kBlockSize;
constexpr uint16 kBootSegment = assembled::kBootSegment;
constexpr uint32 kBootLinearAddress = assembled::kBootLinear;
constexpr uint8 kBootDriveNumber = assembled::kBootDrive;

// Sector 0: stage 1 with its data, under the disk's kept record.
constexpr size_t kStage1CodeOffset = assembled::kStage1CodeOffset;
constexpr size_t kStage1CodeSize = 153;
constexpr size_t kLoadPacketOffset = assembled::kLoadPacketOffset;
constexpr size_t kTitleOffset = assembled::kTitleOffset;
constexpr size_t kPromptOffset = assembled::kPromptOffset;
constexpr size_t kStage1ErrorOffset = assembled::kStage1ErrorOffset;
constexpr size_t kFillerOffset = assembled::kFillerOffset;
constexpr uint8 kFillerByte = assembled::kFillerByte;
constexpr size_t kKeptRecordOffset = assembled::kKeptRecordOffset;
constexpr size_t kKeptRecordSize = assembled::kKeptRecordSize;
constexpr size_t kBootSignatureOffset = assembled::kBootSignatureOffset;

// Sectors 1 to 3: stage 2 with its data.
constexpr size_t kStage2CodeOffset = assembled::kStage2CodeOffset;
constexpr size_t kStage2CodeSize = 444;
constexpr size_t kBootPacketOffset = assembled::kBootPacketOffset;
constexpr size_t kEntryColorsOffset = assembled::kEntryColorsOffset;
constexpr size_t kEntryColorsSize = 4;
constexpr size_t kReadErrorOffset = assembled::kReadErrorOffset;
constexpr size_t kNotBootableOffset = assembled::kNotBootableOffset;
constexpr size_t kLoadingOffset = assembled::kLoadingOffset;
constexpr size_t kImageSize = assembled::kImageSize;

// Disk address packet of the BIOS extended read, offsets within a packet.
constexpr size_t kDiskPacketSize = assembled::kPacketLength;
constexpr size_t kPacketCountField = assembled::kPacketCountField;
constexpr size_t kPacketBufferField = assembled::kPacketBufferField;
constexpr size_t kPacketSegmentField = assembled::kPacketSegmentField;
constexpr size_t kPacketSectorField = assembled::kPacketSectorField;
constexpr size_t kBootPacketSectorOffset = kBootPacketOffset
	+ kPacketSectorField;

// Menu data, written by the installer directly behind the image.
constexpr size_t kMenuDataOffset = assembled::kMenuDataOffset;
constexpr size_t kEntryCountOffset = assembled::kEntryCountOffset;
constexpr size_t kDefaultEntryOffset = assembled::kDefaultEntryOffset;
constexpr size_t kTimeoutOffset = assembled::kTimeoutOffset;
constexpr size_t kFirstEntryOffset = assembled::kFirstEntryOffset;
constexpr uint16 kNoTimeout = assembled::kNoTimeout;
constexpr uint32 kTicksPerSecond = assembled::kTicksPerSecond;

// A menu entry: name length (counting the NUL), name, NUL, and behind them
// its tail, the BIOS drive and the 64-bit start sector. The overhead is all
// of an entry but the name's own bytes.
constexpr size_t kEntryTailSize = assembled::kEntryTailSize;
constexpr size_t kEntryOverhead = 1 + 1 + kEntryTailSize;
constexpr size_t kMaxNameLength = 254;
// Rows 2 to 22 lie between the title and the prompt.
constexpr size_t kMaxMenuEntries = 21;

// The text screen the BIOS leaves active, and where the program draws on it.
constexpr int32 kBootScreenRows = 25;
constexpr int32 kBootScreenColumns = assembled::kScreenColumns;
constexpr int32 kTitleRow = assembled::kTitleRow;
constexpr int32 kPromptRow = assembled::kPromptRow;
constexpr int32 kPromptColumn = assembled::kPromptColumn;
constexpr int32 kMenuCentreRow = assembled::kMenuCentreRow;
constexpr int32 kMenuCentreColumn = assembled::kMenuCentreColumn;
constexpr uint8 kBrightAttribute = assembled::kAttrBright;
constexpr uint8 kNormalAttribute = assembled::kAttrNormal;
constexpr uint8 kSelectedAttributeBit = assembled::kAttrSelected;
constexpr uint8 kSelectedLeftMarker = assembled::kMarkerSelectedLeft;
constexpr uint8 kSelectedRightMarker = assembled::kMarkerSelectedRight;
constexpr uint8 kBlankMarker = assembled::kMarkerBlank;
// A menu line is marker, blank, name, blank, marker, starting at column
// 40 - (L + 3) / 2 with L the name's length byte. Up to this many bytes the
// line starts at column 0 or later and ends by column 79; one more and its
// last marker falls off the row.
constexpr size_t kMaxShownNameLength = kBootScreenColumns - 4;
constexpr size_t kMaxMenuEntriesSize = kBootAreaSize - kFirstEntryOffset;

static_assert(kStage1CodeOffset + kStage1CodeSize == kLoadPacketOffset);
static_assert(kLoadPacketOffset + kDiskPacketSize == kTitleOffset);
static_assert(kKeptRecordOffset + kKeptRecordSize == kBootSignatureOffset);
static_assert(kStage2CodeOffset + kStage2CodeSize == kBootPacketOffset);
static_assert(kBootPacketOffset + kDiskPacketSize == kEntryColorsOffset);
static_assert(kEntryColorsOffset + kEntryColorsSize == kReadErrorOffset);
// The menu data begin where the image ends, at 1031, whatever the program
// becomes; the build refuses an image of another size.
static_assert(kImageSize == 1031 && kMenuDataOffset == kImageSize);
static_assert(kMaxMenuEntriesSize == 1011);
static_assert(kMenuCentreColumn - (kMaxShownNameLength + 1 + 3) / 2 == 0);
static_assert(kMaxShownNameLength <= kMaxNameLength);

#endif	// BOOT_MENU_LAYOUT_H
