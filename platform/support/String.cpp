#include "String.h"

#include <algorithm>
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
	if (count > 0)
		fData.append(count, c);
	return *this;
}


// The formats of the system's texts, in English and in their translations,
// are words with "%s", "%d", "%ld", "%lld" and "%%" in them, the values taken
// in order or each by its position ("%2$s"), without flags, widths or
// precisions. Such a format is put together here as printf would put it;
// any other is printf's. A long list formats thousands of texts, and
// printf's parsing of each, by position above all, was most of their cost.
namespace {

const int kMaxValues = 9;

enum ValueType {
	kNoValue = 0,
	kStringValue,
	kIntValue,
	kLongValue,
	kLongLongValue
};

struct Piece {
	const char* text;		// the literal text, or NULL for a value
	int32 length;
	int value;				// which value, from 0
};

const int kMaxPieces = 2 * kMaxValues + 1;

struct SimpleFormat {
	Piece pieces[kMaxPieces];
	int pieceCount = 0;
	ValueType types[kMaxValues] = {};
	int valueCount = 0;

	bool Parse(const char* format);
	bool _AddText(const char* text, int32 length);
};


bool
SimpleFormat::_AddText(const char* text, int32 length)
{
	if (length == 0)
		return true;
	if (pieceCount == kMaxPieces)
		return false;
	pieces[pieceCount++] = {text, length, -1};
	return true;
}


bool
SimpleFormat::Parse(const char* format)
{
	const char* text = format;
	const char* c = format;
	int next = 0;
	bool byPosition = false;
	while (*c != '\0') {
		if (*c != '%') {
			c++;
			continue;
		}
		if (!_AddText(text, (int32)(c - text)))
			return false;
		c++;
		if (*c == '%') {
			// The second '%' starts the next literal text.
			text = c++;
			continue;
		}
		int value = next;
		if (*c >= '1' && *c <= '9' && c[1] == '$') {
			if (next > 0 && !byPosition)
				return false;
			byPosition = true;
			value = *c - '1';
			c += 2;
		} else if (byPosition)
			return false;
		else if (next == kMaxValues)
			return false;
		ValueType type;
		if (*c == 's') {
			type = kStringValue;
			c += 1;
		} else if (*c == 'd') {
			type = kIntValue;
			c += 1;
		} else if (c[0] == 'l' && c[1] == 'd') {
			type = kLongValue;
			c += 2;
		} else if (c[0] == 'l' && c[1] == 'l' && c[2] == 'd') {
			type = kLongLongValue;
			c += 3;
		} else
			return false;
		if (types[value] != kNoValue && types[value] != type)
			return false;
		types[value] = type;
		if (pieceCount == kMaxPieces)
			return false;
		pieces[pieceCount++] = {NULL, 0, value};
		valueCount = std::max(valueCount, value + 1);
		next++;
		text = c;
	}
	if (!_AddText(text, (int32)(c - text)))
		return false;
	// printf could not tell the type of a value that no conversion names.
	for (int i = 0; i < valueCount; i++) {
		if (types[i] == kNoValue)
			return false;
	}
	return true;
}


template <typename T>
void
AppendDecimal(std::string& text, T value)
{
	char digits[24];
	std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), value);
	text.append(digits, written.ptr - digits);
}

}	// namespace


BString&
BString::SetToFormat(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	SimpleFormat simple;
	if (simple.Parse(format)) {
		union {
			const char* string;
			int intValue;
			long longValue;
			long long longLongValue;
		} values[kMaxValues];
		for (int i = 0; i < simple.valueCount; i++) {
			switch (simple.types[i]) {
				case kStringValue:
					values[i].string = va_arg(arguments, const char*);
					break;
				case kIntValue:
					values[i].intValue = va_arg(arguments, int);
					break;
				case kLongValue:
					values[i].longValue = va_arg(arguments, long);
					break;
				default:
					values[i].longLongValue = va_arg(arguments, long long);
					break;
			}
		}
		va_end(arguments);
		// A value may be this very string.
		std::string text;
		for (int i = 0; i < simple.pieceCount; i++) {
			const Piece& piece = simple.pieces[i];
			if (piece.text != NULL) {
				text.append(piece.text, piece.length);
				continue;
			}
			switch (simple.types[piece.value]) {
				case kStringValue:
					// As the C library prints a missing text.
					text.append(values[piece.value].string != NULL
						? values[piece.value].string : "(null)");
					break;
				case kIntValue:
					AppendDecimal(text, values[piece.value].intValue);
					break;
				case kLongValue:
					AppendDecimal(text, values[piece.value].longValue);
					break;
				default:
					AppendDecimal(text, values[piece.value].longLongValue);
					break;
			}
		}
		fData.swap(text);
		return *this;
	}

	// Most texts fit the buffer, and are formatted once instead of twice.
	char buffer[256];
	va_list again;
	va_copy(again, arguments);
	int length = vsnprintf(buffer, sizeof(buffer), format, arguments);
	va_end(arguments);
	if (length < 0)
		fData.clear();
	else if ((size_t)length < sizeof(buffer))
		fData.assign(buffer, length);
	else {
		std::string text(length + 1, '\0');
		vsnprintf(text.data(), text.size(), format, again);
		text.resize(length);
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
	char buffer[24];
	std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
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


int
BString::Compare(const char* string) const
{
	return strcmp(fData.c_str(), string != NULL ? string : "");
}
