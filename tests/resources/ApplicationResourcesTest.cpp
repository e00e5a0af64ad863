/*
 * Checks the resources built into the application binary, and that damaged input is refused. The
 * first test reads the program through BAppFileInfo and BResources and compares the values with
 * fixed expectations. The second loads the same binary into memory, confirms that its resource
 * section is found, then hands FindSection damaged variants and opens a malformed resource file
 * from disk. Both need the program to be built first.
 */
#include <AppFileInfo.h>
#include <File.h>
#include <Message.h>
#include <Resources.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

static const char* kProgram = TESSIVAR_BINARY_DIR "/app/tessivar";

TEST(ApplicationResourcesTest, BuiltProgramCarriesItsResources)
{
	BAppFileInfo info(kProgram);
	ASSERT_EQ(B_OK, info.InitCheck()) << kProgram;

	char signature[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(B_OK, info.GetSignature(signature));
	EXPECT_STREQ("application/x-vnd.Velqa-tesvar", signature);

	// All bits set beforehand, so a call that returns B_OK without storing anything fails the
	// comparison.
	uint32 flags = 0xffffffff;
	ASSERT_EQ(B_OK, info.GetAppFlags(&flags));
	EXPECT_EQ((uint32)B_SINGLE_LAUNCH, flags);
	EXPECT_EQ(0u, flags & (B_BACKGROUND_APP | B_ARGV_ONLY));

	// Filled beforehand: the call must clear what the message held, and the program must declare
	// no types.
	BMessage types('xxxx');
	types.AddString("stale", "value");
	ASSERT_EQ(B_OK, info.GetSupportedTypes(&types));
	EXPECT_TRUE(types.IsEmpty());

	struct Case {
		version_kind kind;
		uint32 major, middle, minor, variety, internal;
		const char* shortInfo;
	} cases[] = {
		{B_APP_VERSION_KIND, 1, 0, 0, B_FINAL_VERSION, 0, ""},
		{B_SYSTEM_VERSION_KIND, 1, 0, 0, 1, 1, "Developer Build"},
	};
	for (const Case& c : cases) {
		version_info version;
		ASSERT_EQ(B_OK, info.GetVersionInfo(&version, c.kind));
		EXPECT_EQ(c.major, version.major);
		EXPECT_EQ(c.middle, version.middle);
		EXPECT_EQ(c.minor, version.minor);
		EXPECT_EQ(c.variety, version.variety);
		EXPECT_EQ(c.internal, version.internal);
		EXPECT_STREQ(c.shortInfo, version.short_info);
		EXPECT_STREQ("", version.long_info);
	}

	BResources resources(kProgram);
	for (int32 i = 0; i < resources.CountResources(); i++) {
		int32 id;
		ASSERT_TRUE(resources.GetResourceInfo(i, NULL, &id, NULL, NULL));
		EXPECT_EQ(1, id);
	}
	EXPECT_EQ(4, resources.CountResources());
}

// Damaged programs and resource files are refused, never read past their end.
TEST(ApplicationResourcesTest, DamagedImagesAreRefused)
{
	FILE* program = fopen(kProgram, "rb");
	ASSERT_NE(nullptr, program);
	std::vector<uint8> image;
	uint8 chunk[65536];
	size_t got;
	while ((got = fread(chunk, 1, sizeof(chunk), program)) > 0)
		image.insert(image.end(), chunk, chunk + got);
	fclose(program);

	// The intact image has to pass first, or the refusals below would prove nothing.
	size_t offset, size;
	ASSERT_EQ(B_OK, BResources::FindSection(image, &offset, &size));

	// 32 bytes keep the 16 identification bytes but end inside the ELF header, which takes 52 or
	// 64.
	std::vector<uint8> cut(image.begin(), image.begin() + 32);
	EXPECT_EQ(B_BAD_DATA, BResources::FindSection(cut, &offset, &size)) << "header cut short";

	// Linkers usually put the section table near the end of the file, so half the image loses it;
	// any error code will do.
	std::vector<uint8> noTable(image.begin(), image.begin() + image.size() / 2);
	EXPECT_NE(B_OK, BResources::FindSection(noTable, &offset, &size))
		<< "section table missing";

	std::vector<uint8> text(image.size(), 'x');
	EXPECT_EQ(B_BAD_DATA, BResources::FindSection(text, &offset, &size)) << "not ELF";

	// A resource file whose count or lengths claim more than it holds.
	char directory[] = "/tmp/tessivar-resources-XXXXXX";
	// mkdtemp writes the final name into the array, so the path is built only afterwards.
	ASSERT_NE(nullptr, mkdtemp(directory));
	std::string path = std::string(directory) + "/cut.rsrc";
	const uint8 claimsTooMuch[] = {'T', 'R', 'S', 'C', 1, 0, 0, 0, 'A', 'P', 'P', 'F', 1, 0,
		0, 0, 0xff, 0xff, 0, 0};
	FILE* file = fopen(path.c_str(), "wb");
	fwrite(claimsTooMuch, 1, sizeof(claimsTooMuch), file);
	fclose(file);
	BResources damaged(path.c_str());
	EXPECT_EQ(B_BAD_DATA, damaged.InitCheck());
	// rmdir removes only an empty folder, so the file goes first.
	unlink(path.c_str());
	rmdir(directory);
}
