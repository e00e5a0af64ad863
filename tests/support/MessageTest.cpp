/*
 * Checks how a BMessage stores typed values under names, copies nested messages, and comes back
 * from its flattened bytes. Each test builds its own messages and shares no state with the others.
 * Within a test the order of calls matters, since later checks depend on what earlier calls added,
 * replaced or failed to read.
 */
#include <Message.h>

#include <gtest/gtest.h>

#include <string.h>

TEST(MessageTest, ValuesUnderOneNameAreAddressedByIndex)
{
	BMessage message('test');
	ASSERT_EQ(B_OK, message.AddInt32("n", 1));
	ASSERT_EQ(B_OK, message.AddInt32("n", 2));
	int32 value = 0;
	EXPECT_EQ(B_OK, message.FindInt32("n", 1, &value));
	EXPECT_EQ(2, value);
	EXPECT_EQ(B_OK, message.ReplaceInt32("n", 1, 7));
	EXPECT_EQ(B_OK, message.FindInt32("n", 1, &value));
	EXPECT_EQ(7, value);
	// Without an index the first value is read, still 1 because only index 1 was replaced.
	EXPECT_EQ(B_OK, message.FindInt32("n", &value));
	EXPECT_EQ(1, value);
}

TEST(MessageTest, LookupFailuresHaveDistinctStatuses)
{
	BMessage message;
	message.AddBool("flag", true);
	message.AddString("text", "abc");
	bool flag;
	int32 number;
	BString text;
	// The calls run in order while the array is initialised, all on one message, and the loop
	// below only compares the stored statuses. Both names hold a single value, which makes index 1
	// the first past the end.
	struct Case {
		const char* what;
		status_t got;
		status_t expected;
	} cases[] = {
		{"missing name", message.FindBool("nothing", &flag), B_NAME_NOT_FOUND},
		{"wrong type", message.FindInt32("flag", &number), B_BAD_TYPE},
		{"index past the end", message.FindString("text", 1, &text), B_BAD_INDEX},
		{"negative index", message.FindString("text", -1, &text), B_BAD_INDEX},
		{"replace missing", message.ReplaceBool("nothing", false), B_NAME_NOT_FOUND},
		{"replace wrong type", message.ReplaceInt32("text", 3), B_BAD_TYPE},
		{"replace past the end", message.ReplaceBool("flag", 1, false), B_BAD_INDEX},
		{"add under another type", message.AddInt8("flag", 1), B_BAD_TYPE},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.expected, c.got) << c.what;
}

TEST(MessageTest, SubMessagesAreDeepCopies)
{
	BMessage settings;
	BMessage partition;
	partition.AddBool("show", true);
	partition.AddString("name", "first");
	settings.AddMessage("partition", &partition);
	// The first entry must keep "first" while the second add takes the new name, so the two
	// entries tell a copy from a shared reference.
	partition.ReplaceString("name", "changed afterwards");
	settings.AddMessage("partition", &partition);

	BMessage copy;
	ASSERT_EQ(B_OK, settings.FindMessage("partition", 0, &copy));
	EXPECT_STREQ("first", copy.GetString("name"));

	copy.ReplaceBool("show", false);
	ASSERT_EQ(B_OK, settings.ReplaceMessage("partition", 0, &copy));
	BMessage again;
	settings.FindMessage("partition", 0, &again);
	// With a default of true, a lost field fails here too, not just an unreplaced one.
	EXPECT_FALSE(again.GetBool("show", true));
	EXPECT_EQ(B_BAD_INDEX, settings.FindMessage("partition", 2, &again));

	BMessage assigned;
	assigned = settings;
	// Emptying the source shows that the assigned message holds its own entries.
	settings.MakeEmpty();
	EXPECT_EQ(B_OK, assigned.FindMessage("partition", 1, &again));
	EXPECT_STREQ("changed afterwards", again.GetString("name"));
}

TEST(MessageTest, FlattenedMessageComesBackWhole)
{
	BMessage message('flat');
	message.AddInt8("drive", (int8)0x80);
	message.AddInt64("offset", 1048576);
	message.AddString("name", "a");
	message.AddString("name", "");
	BMessage sub('sub ');
	sub.AddBool("show", true);
	message.AddMessage("partition", &sub);
	entry_ref ref("/tmp", "MBR");
	message.AddRef("refs", &ref);

	ssize_t size = message.FlattenedSize();
	std::string buffer(size, '\0');
	ASSERT_EQ(B_OK, message.Flatten(buffer.data(), size));

	BMessage back;
	ASSERT_EQ(B_OK, back.Unflatten(buffer.data(), size));
	EXPECT_EQ((uint32)'flat', back.what);
	int8 drive;
	back.FindInt8("drive", &drive);
	EXPECT_EQ((int8)0x80, drive);
	BString name;
	EXPECT_EQ(B_OK, back.FindString("name", 1, &name));
	EXPECT_EQ("", name);
	BMessage subBack;
	ASSERT_EQ(B_OK, back.FindMessage("partition", &subBack));
	EXPECT_EQ((uint32)'sub ', subBack.what);
	entry_ref refBack;
	ASSERT_EQ(B_OK, back.FindRef("refs", &refBack));
	EXPECT_EQ(ref, refBack);

	BMessage empty;
	std::string emptyFlat(empty.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, empty.Flatten(emptyFlat.data(), emptyFlat.size()));
	// The target still holds the fields read above, so an empty result means that Unflatten
	// replaces old content rather than adding to it.
	EXPECT_EQ(B_OK, back.Unflatten(emptyFlat.data(), emptyFlat.size()));
	EXPECT_TRUE(back.IsEmpty());
}

TEST(MessageTest, TruncatedOrForeignBuffersAreRefused)
{
	BMessage message;
	message.AddString("name", "abc");
	std::string flat(message.FlattenedSize(), '\0');
	message.Flatten(flat.data(), flat.size());
	BMessage back;
	back.AddBool("kept", true);
	// Tries every proper prefix, from no bytes to one short of the whole.
	for (size_t length = 0; length < flat.size(); length++)
		EXPECT_NE(B_OK, back.Unflatten(flat.data(), length)) << length;
	EXPECT_TRUE(back.GetBool("kept")) << "a refused buffer leaves the message as it was";
	EXPECT_EQ(B_NOT_A_MESSAGE, back.Unflatten("not a message", 13));
}
