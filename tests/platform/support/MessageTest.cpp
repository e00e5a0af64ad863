/*
 * Checks how BMessage stores, copies and flattens named values. Several values can sit under one
 * name, all of one type, and a call picks one by a zero-based index. Messages go in and come out
 * as copies, so the tests change one side and then read the other. The flattening tests write into
 * a buffer sized by FlattenedSize() and read it back with Unflatten(), whole, cut short or
 * foreign.
 */
#include <Message.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <utility>
#include <vector>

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
	// The form without an index reads index 0, so it still gives 1 after the replacement at index
	// 1.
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
	// The calls run while this table is filled, in the order written and on one shared message;
	// the loop afterwards only compares the stored statuses. A call added here that succeeded in
	// changing "flag" or "text" would alter what the later rows see.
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
	// The first entry was copied when it was added, so this new name reaches only the second
	// entry, added next.
	partition.ReplaceString("name", "changed afterwards");
	settings.AddMessage("partition", &partition);

	BMessage copy;
	ASSERT_EQ(B_OK, settings.FindMessage("partition", 0, &copy));
	EXPECT_STREQ("first", copy.GetString("name"));

	// This edits the caller's copy; ReplaceMessage() is what carries the change into settings.
	copy.ReplaceBool("show", false);
	ASSERT_EQ(B_OK, settings.ReplaceMessage("partition", 0, &copy));
	BMessage again;
	settings.FindMessage("partition", 0, &again);
	// The default is the opposite of the expected value, so a lost field fails the test as well as
	// an unchanged one.
	EXPECT_FALSE(again.GetBool("show", true));
	EXPECT_EQ(B_BAD_INDEX, settings.FindMessage("partition", 2, &again));

	BMessage assigned;
	assigned = settings;
	// Emptying the source shows that the assignment copied the nested messages too and does not
	// share them.
	settings.MakeEmpty();
	EXPECT_EQ(B_OK, assigned.FindMessage("partition", 1, &again));
	EXPECT_STREQ("changed afterwards", again.GetString("name"));
}

TEST(MessageTest, FlattenedMessageComesBackWhole)
{
	BMessage message('flat');
	// As an int8 this is -128, so the top bit has to survive the round trip.
	message.AddInt8("drive", (int8)0x80);
	message.AddInt64("offset", 1048576);
	message.AddString("name", "a");
	// An empty string still counts as a value and must come back at index 1, not vanish.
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

	// A message without fields has a flat form too. Here back still holds the fields read above,
	// so IsEmpty() shows that Unflatten() replaces the contents and does not add to them.
	BMessage empty;
	std::string emptyFlat(empty.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, empty.Flatten(emptyFlat.data(), emptyFlat.size()));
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
	// Tries each proper prefix, from no bytes up to one byte short of the whole.
	for (size_t length = 0; length < flat.size(); length++)
		EXPECT_NE(B_OK, back.Unflatten(flat.data(), length)) << length;
	EXPECT_TRUE(back.GetBool("kept")) << "a refused buffer leaves the message as it was";
	EXPECT_EQ(B_NOT_A_MESSAGE, back.Unflatten("not a message", 13));
}

// Values from outside (a flattened message read back) may be damaged; a
// reader gets B_BAD_DATA and never reads past the value.
TEST(MessageTest, DamagedRefsAreRefused)
{
	// The bytes are a directory, a NUL, a name and a NUL. Lengths are given explicitly because a
	// plain literal would end at its first NUL: "/tmp\0MBR" is 4 + 1 + 3 = 8 bytes, and the
	// closing NUL makes 9.
	struct Case {
		const char* what;
		std::string bytes;
		status_t expected;
	} cases[] = {
		{"empty", std::string(), B_BAD_DATA},
		{"only a NUL", std::string("\0", 1), B_BAD_DATA},
		{"directory without a name", std::string("/tmp\0", 5), B_BAD_DATA},
		{"no NUL at all", std::string("/tmp"), B_BAD_DATA},
		{"name without its NUL", std::string("/tmp\0MBR", 8), B_BAD_DATA},
		{"whole", std::string("/tmp\0MBR\0", 9), B_OK},
	};
	for (const Case& c : cases) {
		BMessage message;
		// A heap copy of exactly the value's size lets the sanitizer see an
		// overrun.
		std::vector<char> value(c.bytes.begin(), c.bytes.end());
		// An empty vector's data() may be null, so "" stands in with size 0. AddData() takes even
		// the damaged bytes; FindRef() is where they are refused.
		ASSERT_EQ(B_OK, message.AddData("ref", B_REF_TYPE, value.empty() ? "" : value.data(),
			value.size()))
			<< c.what;
		entry_ref ref;
		EXPECT_EQ(c.expected, message.FindRef("ref", &ref)) << c.what;
	}
}

TEST(MessageTest, AMessageAddedToItselfIsCopiedAsItWas)
{
	BMessage message('self');
	message.AddInt32("n", 1);
	ASSERT_EQ(B_OK, message.AddMessage("self", &message));
	BMessage copy;
	ASSERT_EQ(B_OK, message.FindMessage("self", &copy));
	EXPECT_EQ(1, copy.GetInt32("n", 0));
	EXPECT_FALSE(copy.HasName("self")) << "the copy was taken before the field was added";

	// A null name is an error and must not remove any field.
	EXPECT_EQ(B_BAD_VALUE, message.RemoveName(NULL));
	EXPECT_TRUE(message.HasName("n"));
}

TEST(MessageTest, AnAdoptedSubMessageArrivesWholeAndLeavesItsSourceEmpty)
{
	BMessage settings;
	settings.AddInt32("count", 2);
	BMessage inner('innr');
	inner.AddString("path", "/dev/sdz1");
	BMessage record('part');
	record.AddBool("show", true);
	record.AddString("name", "first");
	record.AddMessage("inner", &inner);

	ASSERT_EQ(B_OK, settings.AddMessage("partition", std::move(record)));
	// Reading record after the move is deliberate: a successful add promises to leave its source
	// empty.
	EXPECT_TRUE(record.IsEmpty());
	BMessage found;
	ASSERT_EQ(B_OK, settings.FindMessage("partition", 0, &found));
	EXPECT_EQ((uint32)'part', found.what);
	EXPECT_TRUE(found.GetBool("show"));
	EXPECT_STREQ("first", found.GetString("name"));
	BMessage foundInner;
	ASSERT_EQ(B_OK, found.FindMessage("inner", &foundInner));
	EXPECT_STREQ("/dev/sdz1", foundInner.GetString("path"));

	// A refused add takes nothing away.
	BMessage refused;
	refused.AddInt32("n", 7);
	// "count" already holds an int32, so a message cannot join it. The refusal leaves the source
	// intact, which is why it can be read and offered again below.
	EXPECT_EQ(B_BAD_TYPE, settings.AddMessage("count", std::move(refused)));
	EXPECT_EQ(7, refused.GetInt32("n", 0));
	EXPECT_EQ(B_BAD_VALUE, settings.AddMessage(NULL, std::move(refused)));

	// Adopting itself adds a copy of itself as it was.
	ASSERT_EQ(B_OK, settings.AddMessage("self", std::move(settings)));
	BMessage self;
	ASSERT_EQ(B_OK, settings.FindMessage("self", &self));
	EXPECT_EQ(2, self.GetInt32("count", 0));
	EXPECT_FALSE(self.HasName("self"));
	// Unlike record above, the source keeps its fields here, because it is also the destination.
	EXPECT_EQ(2, settings.GetInt32("count", 0));
}
