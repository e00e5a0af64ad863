/*
 * Wraps a std::string in an interface that counts in int32 and accepts null C strings. The += and
 * << operators are thin forms of Append(), and the comparisons rest either on the stored bytes or
 * on Compare(). Lengths, offsets and indexes count bytes, not characters.
 */
#ifndef _B_STRING_H
#define _B_STRING_H

#include <SupportDefs.h>

#include <string>

// A byte string. Texts are kept byte for byte: no character set is assumed.
class BString {
public:
	BString();
	BString(const char* string);
	BString(const char* string, int32 maxLength);
	BString(const BString& other);
	// A moved string is left empty.
	BString(BString&& other) noexcept;
	~BString();

	// The pointer belongs to this string and holds only until the string is changed or destroyed.
	const char* String() const { return fData.c_str(); }
	int32 Length() const { return static_cast<int32>(fData.size()); }
	bool IsEmpty() const { return fData.empty(); }

	BString& operator=(const BString& other);
	BString& operator=(BString&& other) noexcept;
	BString& operator=(const char* string);
	BString& SetTo(const char* string);
	BString& SetTo(const char* string, int32 maxLength);
	BString& Truncate(int32 newLength);
	// printf's format, positions ("%2$s") included: a translated text
	// with its values in the order its language puts them.
	BString& SetToFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

	BString& Append(const BString& string);
	BString& Append(const char* string);
	BString& Append(const char* string, int32 length);
	BString& Append(char c, int32 count);
	BString& operator+=(const BString& string) { return Append(string); }
	BString& operator+=(const char* string) { return Append(string); }
	BString& operator+=(char c) { return Append(c, 1); }

	BString& operator<<(const char* string) { return Append(string); }
	BString& operator<<(const BString& string) { return Append(string); }
	// A char is added as a character and an int as a number: 'A' appends "A", while 65 appends
	// "65".
	BString& operator<<(char c) { return Append(c, 1); }
	BString& operator<<(int value);
	BString& operator<<(unsigned int value);
	BString& operator<<(long value);
	BString& operator<<(unsigned long value);
	BString& operator<<(long long value);
	BString& operator<<(unsigned long long value);
	BString& operator<<(float value);
	BString& operator<<(double value);

	// Test the result against the error codes before using it as an offset; 0 is a match at the
	// start.
	int32 FindFirst(const char* string, int32 fromOffset = 0) const;
	int32 FindFirst(char c, int32 fromOffset = 0) const;
	int32 FindLast(char c) const;
	BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;

	int Compare(const char* string) const;
	bool operator==(const BString& other) const { return fData == other.fData; }
	// Goes through Compare(), so a null pointer equals an empty string. The BString form compares
	// the full length instead, bytes after a NUL included.
	bool operator==(const char* string) const { return Compare(string) == 0; }
	bool operator!=(const BString& other) const { return !(*this == other); }
	bool operator!=(const char* string) const { return !(*this == string); }
	bool operator<(const BString& other) const { return fData < other.fData; }

	// The index is not checked and must lie between 0 and Length(); at Length() it reads the
	// terminating NUL.
	char operator[](int32 index) const { return fData[index]; }

private:
	std::string fData;
};

#endif
