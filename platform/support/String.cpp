/*
 * Keeps the text in one std::string and puts int32 lengths and the platform's error codes in front
 * of it. Null text counts as empty when setting or comparing and adds nothing when appending.
 * Calls that change the string return it, so they can be chained. The number operators format into
 * a stack buffer and hand the result to Append(), while the searches answer with a byte offset or
 * an error code.
 */
#include "String.h"

#include <charconv>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

BString::BString()
{
}


BString::BString(const char* string)
	:
	fData(string != NULL ? string : "")
{
}


// maxLength is an upper limit, since a NUL ends the text earlier: ("hello", 3) gives "hel" and
// ("hi", 10) gives "hi".
BString::BString(const char* string, int32 maxLength)
{
	SetTo(string, maxLength);
}


BString::BString(const BString& other)
	:
	fData(other.fData)
{
}


BString::BString(BString&& other) noexcept
	:
	fData(std::move(other.fData))
{
	// The standard leaves a moved-from std::string in an unspecified state, so it is clearing it
	// that makes the source reliably empty.
	other.fData.clear();
}


BString::~BString()
{
}


BString&
BString::operator=(const BString& other)
{
	fData = other.fData;
	return *this;
}


BString&
BString::operator=(BString&& other) noexcept
{
	// Without this test, moving a string onto itself would end with clear() wiping its own text.
	if (&other != this) {
		fData = std::move(other.fData);
		other.fData.clear();
	}
	return *this;
}


BString&
BString::operator=(const char* string)
{
	return SetTo(string);
}


BString&
BString::SetTo(const char* string)
{
	fData = string != NULL ? string : "";
	return *this;
}


BString&
BString::SetTo(const char* string, int32 maxLength)
{
	// The string may be a part of this one: assign() copes with that,
	// clearing first would not.
	if (string != NULL && maxLength > 0)
		fData.assign(string, strnlen(string, maxLength));
	else
		fData.clear();
	return *this;
}


// Shortens the text and never pads it: a negative length, or one not below the current length,
// changes nothing. The length counts bytes, so a cut can fall inside a UTF-8 character.
BString&
BString::Truncate(int32 newLength)
{
	if (newLength >= 0 && newLength < Length())
		fData.resize(newLength);
	return *this;
}


BString&
BString::Append(const BString& string)
{
	fData += string.fData;
	return *this;
}


BString&
BString::Append(const char* string)
{
	if (string != NULL)
		fData += string;
	return *this;
}


// strnlen() looks at no more than `length` bytes, so the source needs no terminator if it holds
// that many. AppendInteger() relies on this.
BString&
BString::Append(const char* string, int32 length)
{
	if (string != NULL && length > 0)
		fData.append(string, strnlen(string, length));
	return *this;
}


BString&
BString::Append(char c, int32 count)
{
	// A negative count would turn into a huge size_t in append().
	if (count > 0)
		fData.append(count, c);
	return *this;
}


BString&
BString::SetToFormat(const char* format, ...)
{
	// Most texts fit the buffer, and are formatted once instead of twice.
	char buffer[256];
	va_list arguments;
	va_start(arguments, format);
	// The first vsnprintf() uses up `arguments`, so the second pass needs a copy taken before it.
	va_list again;
	va_copy(again, arguments);
	int length = vsnprintf(buffer, sizeof(buffer), format, arguments);
	va_end(arguments);
	if (length < 0)
		fData.clear();
	else if ((size_t)length < sizeof(buffer))
		fData.assign(buffer, length);
	else {
		// `length` leaves out the terminator, which vsnprintf() still writes: a text of 300
		// characters needs 301 bytes here and is cut back to 300 below.
		std::string text(length + 1, '\0');
		vsnprintf(text.data(), text.size(), format, again);
		text.resize(length);
		// The old text is replaced only once formatting is done, so an argument may point into
		// this very string.
		fData.swap(text);
	}
	va_end(again);
	return *this;
}


template <typename T>
static BString&
AppendFormatted(BString& string, const char* format, T value)
{
	// Room for the widest value: "%.2f" of the largest double has 309
	// digits before the point.
	char buffer[320];
	snprintf(buffer, sizeof(buffer), format, value);
	return string.Append(buffer);
}


// Integers are written as printf's "%d" writes them, without its parsing of
// the format: a long list appends thousands of them.
template <typename T>
static BString&
AppendInteger(BString& string, T value)
{
	// The longest 64-bit values take 20 characters, such as -9223372036854775808.
	char buffer[24];
	std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
	// to_chars() writes no terminator, so the length has to come from the end pointer.
	return string.Append(buffer, (int32)(written.ptr - buffer));
}


BString&
BString::operator<<(int value)
{
	return AppendInteger(*this, value);
}
BString&
BString::operator<<(unsigned int value)
{
	return AppendInteger(*this, value);
}
BString&
BString::operator<<(long value)
{
	return AppendInteger(*this, value);
}
BString&
BString::operator<<(unsigned long value)
{
	return AppendInteger(*this, value);
}
BString&
BString::operator<<(long long value)
{
	return AppendInteger(*this, value);
}
BString&
BString::operator<<(unsigned long long value)
{
	return AppendInteger(*this, value);
}
BString&
BString::operator<<(float value)
{
	return AppendFormatted(*this, "%.2f", (double)value);
}
BString&
BString::operator<<(double value)
{
	return AppendFormatted(*this, "%.2f", value);
}


// A null string or a negative offset gives B_BAD_VALUE; no match, or an offset past the end, gives
// B_ERROR. An empty string is found at fromOffset itself if that lies within the text.
int32
BString::FindFirst(const char* string, int32 fromOffset) const
{
	if (string == NULL || fromOffset < 0)
		return B_BAD_VALUE;
	size_t position = fData.find(string, fromOffset);
	return position == std::string::npos ? B_ERROR : static_cast<int32>(position);
}


int32
BString::FindFirst(char c, int32 fromOffset) const
{
	if (fromOffset < 0)
		return B_BAD_VALUE;
	size_t position = fData.find(c, fromOffset);
	return position == std::string::npos ? B_ERROR : static_cast<int32>(position);
}


int32
BString::FindLast(char c) const
{
	size_t position = fData.rfind(c);
	return position == std::string::npos ? B_ERROR : static_cast<int32>(position);
}


// substr() throws when the start lies past the end, so a bad range is caught first and empties
// `into`. A length that reaches too far is cut to what is there: 3 and 10 on "abcde" give "de".
// Copying a string into itself leaves it unchanged.
BString&
BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	if (&into != this) {
		if (fromOffset < 0 || fromOffset > Length() || length < 0)
			into.SetTo("");
		else
			into.fData = fData.substr(fromOffset, length);
	}
	return into;
}


// Compares as strcmp() does, by unsigned bytes and only up to the first NUL.
int
BString::Compare(const char* string) const
{
	return strcmp(fData.c_str(), string != NULL ? string : "");
}
