/*
 * Keeps a message as a command number plus a list of named, typed fields, each with one or more
 * values, and turns it into a flat byte form and back. Adding goes through _AddValue() or
 * AddMessage(), which keep names unique and a field's type fixed; finding and replacing go through
 * _Lookup(), which checks name, type and index. Sub-messages live in a list of their own, other
 * values as raw bytes. Flattening reads through the public calls, and unflattening rebuilds
 * through the adding ones, so a message read from a buffer obeys the same rules. Pointers handed
 * out point into the message and last only until it changes.
 */
#include "Message.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <type_traits>
#include <utility>

namespace {

// Flattened form: the magic, the command, the number of fields, then per
// field its type, name and values, each value preceded by its byte count.
// Sub-messages are flattened in place. All numbers little-endian.
const uint32 kFlatMagic = 'TMF1';

// Lowest byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void
AppendUInt32(std::vector<uint8>& out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out.push_back(static_cast<uint8>(value >> (8 * i)));
}


// Moves the cursor past the number only on success; with fewer than four bytes left, cursor and
// value stay as they were.
bool
ReadUInt32(const uint8*& cursor, const uint8* end, uint32* value)
{
	// The remaining length is compared, so no pointer past the end is ever formed. The top byte is
	// widened to unsigned before its shift, as it could reach the sign bit of an int.
	if (end - cursor < 4)
		return false;
	*value = cursor[0] | (cursor[1] << 8) | (cursor[2] << 16) | ((uint32)cursor[3] << 24);
	cursor += 4;
	return true;
}

}	// namespace


BMessage::BMessage()
	:
	what(0)
{
}


BMessage::BMessage(uint32 command)
	:
	what(command)
{
}


BMessage::BMessage(const BMessage& other)
	:
	what(other.what),
	fFields(other.fFields)
{
}


BMessage::BMessage(BMessage&& other) noexcept
	:
	what(other.what),
	fFields(std::move(other.fFields))
{
	// A moved-from vector is valid but its contents are not specified; clearing it makes sure the
	// source ends up without fields. It keeps its command.
	other.fFields.clear();
}


BMessage::~BMessage()
{
}


BMessage&
BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		what = other.what;
		fFields = other.fFields;
	}
	return *this;
}


BMessage&
BMessage::operator=(BMessage&& other) noexcept
{
	// Without this test, moving a message onto itself would end in the clear() below and lose its
	// fields.
	if (this != &other) {
		what = other.what;
		fFields = std::move(other.fFields);
		other.fFields.clear();
	}
	return *this;
}


// A vector of messages moves its elements when it grows only if moving
// cannot throw; otherwise it deep-copies every one of them.
static_assert(std::is_nothrow_move_constructible_v<BMessage>);

// Counts fields, not values: a name with five values counts once. FlattenInto() relies on this as
// the upper bound for its indices.
int32
BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const Field& field : fFields) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}


bool
BMessage::IsEmpty() const
{
	return fFields.empty();
}


// A NULL name counts as not found here. Either output may be NULL when the caller does not want
// it.
status_t
BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	const Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (typeFound != NULL)
		*typeFound = field->type;
	// Which of the two lists a field uses depends on its type alone; the other one stays empty.
	// Code that counts or indexes values has to make the same choice.
	if (countFound != NULL) {
		*countFound = static_cast<int32>(
			field->type == B_MESSAGE_TYPE ? field->messages.size() : field->values.size());
	}
	return B_OK;
}


// The index counts only the fields that match the type. With fields of type int32, string, int32,
// asking for B_INT32_TYPE at index 1 gives the third field.
status_t
BMessage::GetInfo(type_code type, int32 index, const char** nameFound, type_code* typeFound,
	int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	int32 seen = 0;
	for (const Field& field : fFields) {
		if (type != B_ANY_TYPE && field.type != type)
			continue;
		if (seen++ != index)
			continue;
		// The name is the field's own storage, not a copy, so it must not be used after the field
		// is removed or the field list changes.
		if (nameFound != NULL)
			*nameFound = field.name.c_str();
		// Looking the field up again by name finds this same one, since a message holds no two
		// fields of one name.
		return GetInfo(field.name.c_str(), typeFound, countFound);
	}
	// Tells the two failures apart: fields of that type exist but fewer than asked for, or there
	// are none at all. B_ANY_TYPE can only fail by index.
	return type == B_ANY_TYPE || CountNames(type) > 0 ? B_BAD_INDEX : B_BAD_TYPE;
}


bool
BMessage::HasName(const char* name) const
{
	return _FindField(name) != NULL;
}


// Only the fields go; the command in `what` stays.
status_t
BMessage::MakeEmpty()
{
	fFields.clear();
	return B_OK;
}


status_t
BMessage::RemoveName(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	for (auto it = fFields.begin(); it != fFields.end(); ++it) {
		if (it->name == name) {
			fFields.erase(it);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}


status_t
BMessage::RemoveData(const char* name, int32 index)
{
	Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	// Taken before the removal, so the test for 1 below means that the last value has just gone.
	size_t count = field->type == B_MESSAGE_TYPE ? field->messages.size() : field->values.size();
	if (index < 0 || (size_t)index >= count)
		return B_BAD_INDEX;
	if (field->type == B_MESSAGE_TYPE)
		field->messages.erase(field->messages.begin() + index);
	else
		field->values.erase((size_t)index);
	// A field without values is not kept: the name disappears with its last value, and can then be
	// added again with another type.
	if (count == 1)
		return RemoveName(name);
	return B_OK;
}


void
BMessage::PrintToStream() const
{
	// The command is shown as four characters, highest byte first: 0x41424344 prints as 'ABCD'.
	// Small numbers give unprintable characters.
	printf("BMessage('%c%c%c%c') {\n", (char)(what >> 24), (char)(what >> 16), (char)(what >> 8),
		(char)what);
	for (const Field& field : fFields) {
		size_t count = field.type == B_MESSAGE_TYPE ? field.messages.size() : field.values.size();
		printf("\t%s, type 0x%08x, %zu value(s)\n", field.name.c_str(), (unsigned)field.type,
			count);
	}
	printf("}\n");
}


// #pragma mark - Flattening

static void FlattenInto(const BMessage& message, std::vector<uint8>& out);

// Measures by flattening into a scratch buffer, so it costs as much as Flatten() itself. An empty
// message takes 12 bytes; one int32 named "id" adds 22 (type 4, name length 4, name 2, value count
// 4, byte count 4, value 4), 34 in all.
ssize_t
BMessage::FlattenedSize() const
{
	std::vector<uint8> out;
	FlattenInto(*this, out);
	return static_cast<ssize_t>(out.size());
}


status_t
BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> out;
	FlattenInto(*this, out);
	// Checked before anything is copied, so a buffer that is too small is left untouched.
	if (size < (ssize_t)out.size())
		return B_BAD_VALUE;
	memcpy(buffer, out.data(), out.size());
	return B_OK;
}


status_t
BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> out;
	FlattenInto(*this, out);
	ssize_t written = stream->Write(out.data(), out.size());
	if (written < 0)
		return static_cast<status_t>(written);
	// A short write is an error and is not continued; the stream then holds the beginning of a
	// message. `size` is set only after a complete write.
	if (written != (ssize_t)out.size())
		return B_IO_ERROR;
	if (size != NULL)
		*size = written;
	return B_OK;
}


// Appends to `out` without clearing it. It uses only public calls of the message and calls itself
// for sub-messages, so any change to the layout here needs the same change in UnflattenFrom().
void
FlattenInto(const BMessage& message, std::vector<uint8>& out)
{
	AppendUInt32(out, kFlatMagic);
	AppendUInt32(out, message.what);
	int32 fieldCount = message.CountNames(B_ANY_TYPE);
	AppendUInt32(out, fieldCount);
	for (int32 i = 0; i < fieldCount; i++) {
		const char* name = NULL;
		type_code type = 0;
		int32 count = 0;
		if (message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) != B_OK)
			break;
		AppendUInt32(out, type);
		// The name goes out without its NUL byte; the length in front of it marks its end.
		AppendUInt32(out, strlen(name));
		out.insert(out.end(), name, name + strlen(name));
		AppendUInt32(out, count);
		for (int32 j = 0; j < count; j++) {
			if (type == B_MESSAGE_TYPE) {
				BMessage sub;
				message.FindMessage(name, j, &sub);
				// The sub-message is flattened on the side because its byte count has to be
				// written before its bytes.
				std::vector<uint8> flat;
				FlattenInto(sub, flat);
				AppendUInt32(out, flat.size());
				out.insert(out.end(), flat.begin(), flat.end());
			} else {
				const void* data = NULL;
				ssize_t bytes = 0;
				if (message.FindData(name, type, j, &data, &bytes) != B_OK)
					bytes = 0;
				AppendUInt32(out, bytes);
				const uint8* start = static_cast<const uint8*>(data);
				out.insert(out.end(), start, start + bytes);
			}
		}
	}
}


// Reads what FlattenInto() writes, checking every length against what is left before using it. The
// cursor is this call's own copy, so the caller moves past a nested message itself. Bytes left
// over after the last field are ignored. On failure `message` may be partly filled, which is why
// Unflatten() passes a temporary one.
static status_t
UnflattenFrom(BMessage& message, const uint8* cursor, const uint8* end, int depth)
{
	// No message this program builds nests this deep; a buffer that does
	// was damaged or made up, and following it could exhaust the stack.
	if (depth > 64)
		return B_BAD_DATA;
	uint32 magic, what, fieldCount;
	if (!ReadUInt32(cursor, end, &magic) || magic != kFlatMagic)
		return B_NOT_A_MESSAGE;
	if (!ReadUInt32(cursor, end, &what) || !ReadUInt32(cursor, end, &fieldCount))
		return B_BAD_DATA;
	message.MakeEmpty();
	message.what = what;
	// The counts come from the buffer and are not used to reserve memory. Each field takes at
	// least 12 bytes and each value at least 4, so a count that is too large soon ends in a failed
	// read.
	for (uint32 i = 0; i < fieldCount; i++) {
		uint32 type, nameLength, count;
		// Compared as a length, since adding a huge nameLength to the cursor first could run past
		// the buffer.
		if (!ReadUInt32(cursor, end, &type) || !ReadUInt32(cursor, end, &nameLength)
			|| (size_t)(end - cursor) < nameLength)
			return B_BAD_DATA;
		std::string name(reinterpret_cast<const char*>(cursor), nameLength);
		cursor += nameLength;
		if (!ReadUInt32(cursor, end, &count))
			return B_BAD_DATA;
		for (uint32 j = 0; j < count; j++) {
			uint32 bytes;
			if (!ReadUInt32(cursor, end, &bytes) || (size_t)(end - cursor) < bytes)
				return B_BAD_DATA;
			status_t status;
			// Sub-messages are read here and not through AddData(), whose Unflatten() would begin
			// again at depth 0 and so defeat the limit above.
			if (type == B_MESSAGE_TYPE) {
				BMessage sub;
				status = UnflattenFrom(sub, cursor, cursor + bytes, depth + 1);
				if (status == B_OK)
					status = message.AddMessage(name.c_str(), &sub);
			} else
				status = message.AddData(name.c_str(), type, cursor, bytes, false);
			// Adding can refuse what the buffer says, such as a name that returns with another
			// type. A name that returns with the same type has its values appended to the first
			// field.
			if (status != B_OK)
				return status;
			// Steps by the stated length, however much of it the nested message used, so that the
			// next value is found where the writer put it.
			cursor += bytes;
		}
	}
	return B_OK;
}


// The message is read into a temporary and taken over only if all of it was sound; after a failure
// this message is as it was.
status_t
BMessage::Unflatten(const char* flatBuffer, ssize_t size)
{
	if (flatBuffer == NULL || size < 0)
		return B_BAD_VALUE;
	const uint8* start = reinterpret_cast<const uint8*>(flatBuffer);
	BMessage result;
	status_t status = UnflattenFrom(result, start, start + size, 0);
	if (status == B_OK)
		*this = result;
	return status;
}


// Reads the stream to its end, not just to the end of one message, so nothing that follows the
// message in the same stream is left for a later read.
status_t
BMessage::Unflatten(BDataIO* stream)
{
	if (stream == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> data;
	uint8 chunk[4096];
	ssize_t bytes;
	while ((bytes = stream->Read(chunk, sizeof(chunk))) > 0)
		data.insert(data.end(), chunk, chunk + bytes);
	if (bytes < 0)
		return static_cast<status_t>(bytes);
	return Unflatten(reinterpret_cast<const char*>(data.data()), data.size());
}


// #pragma mark - Adding

status_t
BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes, bool, int32)
{
	// A sub-message arrives here in its flattened form and is unpacked, because messages are kept
	// as objects and not as bytes.
	if (type == B_MESSAGE_TYPE) {
		BMessage sub;
		status_t status = sub.Unflatten(static_cast<const char*>(data), numBytes);
		return status == B_OK ? AddMessage(name, &sub) : status;
	}
	if (data == NULL || numBytes < 0)
		return B_BAD_VALUE;
	return _AddValue(name, type, data, numBytes);
}


status_t
BMessage::AddBool(const char* name, bool value)
{
	uint8 byte = value ? 1 : 0;
	return _AddValue(name, B_BOOL_TYPE, &byte, 1);
}


status_t
BMessage::AddInt8(const char* name, int8 value)
{
	return _AddValue(name, B_INT8_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddInt16(const char* name, int16 value)
{
	return _AddValue(name, B_INT16_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddInt32(const char* name, int32 value)
{
	return _AddValue(name, B_INT32_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddInt64(const char* name, int64 value)
{
	return _AddValue(name, B_INT64_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddUInt32(const char* name, uint32 value)
{
	return _AddValue(name, B_UINT32_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddFloat(const char* name, float value)
{
	return _AddValue(name, B_FLOAT_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddDouble(const char* name, double value)
{
	return _AddValue(name, B_DOUBLE_TYPE, &value, sizeof(value));
}


status_t
BMessage::AddString(const char* name, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The closing NUL is part of the value, so "ok" takes 3 bytes and an empty string 1.
	// FindString() depends on it to hand out the bytes as a C string.
	return _AddValue(name, B_STRING_TYPE, string, strlen(string) + 1);
}


status_t
BMessage::AddString(const char* name, const BString& string)
{
	return AddString(name, string.String());
}


status_t
BMessage::AddPointer(const char* name, const void* pointer)
{
	return _AddValue(name, B_POINTER_TYPE, &pointer, sizeof(pointer));
}


status_t
BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (name == NULL || message == NULL)
		return B_BAD_VALUE;
	// Copy first: the message may be this one, which is about to change.
	BMessage copy(*message);
	return AddMessage(name, std::move(copy));
}


// Takes over the contents of the message instead of copying them; on success the caller's message
// is left without fields.
status_t
BMessage::AddMessage(const char* name, BMessage&& message)
{
	if (name == NULL)
		return B_BAD_VALUE;
	// Adopting itself would empty this message; it is added as it was.
	if (&message == this)
		return AddMessage(name, static_cast<const BMessage*>(&message));
	// A refusal for the type comes before anything is moved, so the caller still has the whole
	// message.
	Field* field = _FindField(name);
	if (field != NULL && field->type != B_MESSAGE_TYPE)
		return B_BAD_TYPE;
	if (field == NULL)
		field = _AddField(name, B_MESSAGE_TYPE);
	// An adopted message is complete; room kept for fields it will never
	// get would lie idle in the list, a page of memory per few records.
	// A field or two to spare is not worth moving all the others for.
	if (message.fFields.capacity() - message.fFields.size() > message.fFields.size() / 4)
		message.fFields.shrink_to_fit();
	// By now a message with 5 fields in room for 8 has been asked to shrink, as 3 spare is more
	// than 5 / 4 = 1; one with 7 fields keeps its single spare place.
	field->messages.push_back(std::move(message));
	return B_OK;
}


// Directory "/tmp" and name "a" give 7 bytes: 4, a NUL, 1, a NUL. FindRef() splits at the first
// NUL, so the order of the parts matters.
static std::vector<uint8>
FlattenRef(const entry_ref* ref)
{
	// Directory path, NUL, leaf name, NUL.
	std::vector<uint8> bytes(ref->directory.begin(), ref->directory.end());
	bytes.push_back(0);
	bytes.insert(bytes.end(), ref->name.begin(), ref->name.end());
	bytes.push_back(0);
	return bytes;
}


status_t
BMessage::AddRef(const char* name, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> bytes = FlattenRef(ref);
	return _AddValue(name, B_REF_TYPE, bytes.data(), bytes.size());
}


// #pragma mark - Finding

status_t
BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
	ssize_t* numBytes) const
{
	const Field* field;
	status_t status = _Lookup(name, type, index, &field);
	if (status != B_OK)
		return status;
	// Reached only with B_ANY_TYPE or B_MESSAGE_TYPE. A sub-message has no bytes to point at;
	// FindMessage() and MessageAt() give access to it.
	if (field->type == B_MESSAGE_TYPE)
		return B_BAD_TYPE;
	// The pointer leads into the message. Short values lie inside the field's own storage, so even
	// adding an unrelated field can move them and leave the pointer stale.
	if (data != NULL)
		*data = field->values[index].data();
	if (numBytes != NULL)
		*numBytes = field->values[index].size();
	return B_OK;
}


status_t
BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}


// Shared by the finders of fixed-size values. The type must match exactly, with no conversion: a
// value added as int32 is not found as uint32 or int64, but fails with B_BAD_TYPE.
template <typename T>
static status_t
FindFixed(const BMessage& message, const char* name, type_code type, int32 index, T* value)
{
	if (value == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = message.FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	// AddData() and a flattened buffer can give any type any length, so the size is checked before
	// the copy; a 2-byte value marked as int32 ends here.
	if (size != sizeof(T))
		return B_BAD_DATA;
	// Copied and not read through a cast pointer, as the stored bytes need not be aligned for T.
	memcpy(value, data, sizeof(T));
	return B_OK;
}


status_t
BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}


status_t
BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	// Read as a byte first: any value other than 0 becomes true, where copying a byte such as 2
	// straight into a bool would be undefined.
	uint8 byte;
	if (value == NULL)
		return B_BAD_VALUE;
	status_t status = FindFixed(*this, name, B_BOOL_TYPE, index, &byte);
	if (status == B_OK)
		*value = byte != 0;
	return status;
}


// Defines two finders for a type, one for the first value and one by index. On failure the
// caller's value is left unchanged.
#define FIND_FIXED(Name, Type, TypeCode)                                                           \
	status_t BMessage::Find##Name(const char* name, Type* value) const                             \
	{                                                                                              \
		return FindFixed(*this, name, TypeCode, 0, value);                                         \
	}                                                                                              \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const                \
	{                                                                                              \
		return FindFixed(*this, name, TypeCode, index, value);                                     \
	}

FIND_FIXED(Int8, int8, B_INT8_TYPE)
FIND_FIXED(Int16, int16, B_INT16_TYPE)
FIND_FIXED(Int32, int32, B_INT32_TYPE)
FIND_FIXED(Int64, int64, B_INT64_TYPE)
FIND_FIXED(UInt32, uint32, B_UINT32_TYPE)
FIND_FIXED(Float, float, B_FLOAT_TYPE)
FIND_FIXED(Double, double, B_DOUBLE_TYPE)
FIND_FIXED(Pointer, void*, B_POINTER_TYPE)

status_t
BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}


status_t
BMessage::FindString(const char* name, int32 index, const char** string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// A string value from a flattened buffer must end in its NUL byte, or a
	// reader would run past the value's end.
	if (size == 0 || static_cast<const char*>(data)[size - 1] != '\0')
		return B_BAD_DATA;
	*string = static_cast<const char*>(data);
	return B_OK;
}


status_t
BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}


status_t
BMessage::FindString(const char* name, int32 index, BString* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	const char* value;
	status_t status = FindString(name, index, &value);
	if (status == B_OK)
		string->SetTo(value);
	return status;
}


status_t
BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}


// Gives the caller a copy with all its fields, which later changes to this message do not touch.
// MessageAt() spares the copy.
status_t
BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	const Field* field;
	status_t status = _Lookup(name, B_MESSAGE_TYPE, index, &field);
	if (status != B_OK)
		return status;
	*message = field->messages[index];
	return B_OK;
}


// Lends the stored sub-message itself, or NULL for any failure. The pointer goes stale when this
// message is changed, as the list may move its elements.
const BMessage*
BMessage::MessageAt(const char* name, int32 index) const
{
	const Field* field;
	if (_Lookup(name, B_MESSAGE_TYPE, index, &field) != B_OK)
		return NULL;
	return &field->messages[index];
}


status_t
BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}


status_t
BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_REF_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// Both parts must end with their NUL inside the value: a value from
	// outside may hold one NUL only, or none, or nothing at all.
	const char* bytes = static_cast<const char*>(data);
	if (size < 2 || bytes[size - 1] != '\0')
		return B_BAD_DATA;
	// Finds a NUL at the latest in the last byte, which was just checked. For "a", NUL, "b", NUL
	// it stops at offset 1, not at the last offset 3, and gives "a" and "b"; for "ab", NUL it
	// stops at the last offset and is refused.
	const char* separator = static_cast<const char*>(memchr(bytes, '\0', size));
	if (separator == bytes + size - 1)
		return B_BAD_DATA;
	ref->directory.assign(bytes, separator - bytes);
	// Reads up to the next NUL, so bytes after a third part's start are not taken into the name.
	ref->name.assign(separator + 1);
	return B_OK;
}


// #pragma mark - Replacing

status_t
BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data,
	ssize_t numBytes)
{
	if (data == NULL || numBytes < 0)
		return B_BAD_VALUE;
	// Replacing never adds: a missing name or index is an error. The new value may have another
	// length than the old one.
	return _ReplaceValue(name, type, index, data, numBytes);
}


status_t
BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}


status_t
BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	uint8 byte = value ? 1 : 0;
	return _ReplaceValue(name, B_BOOL_TYPE, index, &byte, 1);
}


// As with the finders, one definition makes the pair for the first value and for a given index;
// the stored type has to match.
#define REPLACE_FIXED(Name, Type, TypeCode)                                                        \
	status_t BMessage::Replace##Name(const char* name, Type value)                                 \
	{                                                                                              \
		return _ReplaceValue(name, TypeCode, 0, &value, sizeof(value));                            \
	}                                                                                              \
	status_t BMessage::Replace##Name(const char* name, int32 index, Type value)                    \
	{                                                                                              \
		return _ReplaceValue(name, TypeCode, index, &value, sizeof(value));                        \
	}

REPLACE_FIXED(Int8, int8, B_INT8_TYPE)
REPLACE_FIXED(Int16, int16, B_INT16_TYPE)
REPLACE_FIXED(Int32, int32, B_INT32_TYPE)
REPLACE_FIXED(Int64, int64, B_INT64_TYPE)

status_t
BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	return _ReplaceValue(name, B_STRING_TYPE, index, string, strlen(string) + 1);
}


status_t
BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string.String());
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceString(name, index, string.String());
}


status_t
BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}


status_t
BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	const Field* found;
	status_t status = _Lookup(name, B_MESSAGE_TYPE, index, &found);
	if (status != B_OK)
		return status;
	// Copy first: the replacement may be this very sub-message.
	BMessage copy(*message);
	// _Lookup() only lends a const field, so it is found again for writing. Name, type and index
	// have been checked by then, and nothing has changed the fields since.
	_FindField(name)->messages[index] = copy;
	return B_OK;
}


status_t
BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}


status_t
BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::vector<uint8> bytes = FlattenRef(ref);
	return _ReplaceValue(name, B_REF_TYPE, index, bytes.data(), bytes.size());
}


// #pragma mark - Convenience

bool
BMessage::GetBool(const char* name, bool defaultValue) const
{
	// Any failure gives the default, a wrong type or a damaged value as much as a missing name.
	// Use FindBool() where the difference matters.
	bool value;
	return FindBool(name, &value) == B_OK ? value : defaultValue;
}


int32
BMessage::GetInt32(const char* name, int32 defaultValue) const
{
	int32 value;
	return FindInt32(name, &value) == B_OK ? value : defaultValue;
}


const char*
BMessage::GetString(const char* name, const char* defaultValue) const
{
	// The result is either the caller's default or a pointer into this message, with the same
	// short life as one from FindString().
	const char* value;
	return FindString(name, &value) == B_OK ? value : defaultValue;
}


// #pragma mark - Private

BMessage::Field*
BMessage::_FindField(const char* name)
{
	if (name == NULL)
		return NULL;
	// The first letters tell most names apart, and the rest is compared in
	// one pass, without a length first: a record is read by a dozen lookups.
	for (Field& field : fFields) {
		if (field.name[0] == name[0] && strcmp(field.name.c_str(), name) == 0)
			return &field;
	}
	return NULL;
}


const BMessage::Field*
BMessage::_FindField(const char* name) const
{
	// Casting const away is harmless here, because the search only reads and the result is const
	// again.
	return const_cast<BMessage*>(this)->_FindField(name);
}


// The common check before a value is read or replaced. Errors come in a fixed order: no name,
// unknown name, other type, index out of range. `fieldFound` is set only on success.
status_t
BMessage::_Lookup(const char* name, type_code type, int32 index, const Field** fieldFound) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	const Field* field = _FindField(name);
	if (field == NULL)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->type != type)
		return B_BAD_TYPE;
	size_t count = field->type == B_MESSAGE_TYPE ? field->messages.size() : field->values.size();
	if (index < 0 || (size_t)index >= count)
		return B_BAD_INDEX;
	*fieldFound = field;
	return B_OK;
}


void
BMessage::ReserveFields(int32 count)
{
	// A negative count would turn into a huge size. Once room is reserved here, _AddField() does
	// not apply its usual 8: after ReserveFields(3) there is room for at least 3.
	if (count > 0)
		fFields.reserve((size_t)count);
}


// fSize alone tells where the bytes are: up to kInline of them in fInline, more in a heap block
// that this value owns. It has to be 0 before assign(), which would otherwise free a pointer never
// set.
BMessage::Value::Value(const uint8* begin, const uint8* end)
	:
	fSize(0)
{
	assign(begin, end);
}


BMessage::Value::Value(const Value& other)
	:
	fSize(0)
{
	assign(other.data(), other.data() + other.size());
}


BMessage::Value::Value(Value&& other) noexcept
	:
	fSize(other.fSize)
{
	if (fSize > kInline) {
		fHeap = other.fHeap;
		// Size 0 makes the source forget the block, which would otherwise be deleted twice. An
		// inline source simply keeps its bytes.
		other.fSize = 0;
	} else
		memcpy(fInline, other.fInline, fSize);
}


BMessage::Value&
BMessage::Value::operator=(const Value& other)
{
	if (this != &other)
		assign(other.data(), other.data() + other.size());
	return *this;
}


BMessage::Value&
BMessage::Value::operator=(Value&& other) noexcept
{
	if (this == &other)
		return *this;
	// The old block has to go while fSize still describes this value; after the next assignment
	// nothing would tell that there was one.
	if (fSize > kInline)
		delete[] fHeap;
	fSize = other.fSize;
	if (fSize > kInline) {
		fHeap = other.fHeap;
		other.fSize = 0;
	} else
		memcpy(fInline, other.fInline, fSize);
	return *this;
}


BMessage::Value::~Value()
{
	if (fSize > kInline)
		delete[] fHeap;
}


// The bytes may be this value's own: they are copied before the old ones go.
void
BMessage::Value::assign(const uint8* begin, const uint8* end)
{
	size_t size = end - begin;
	if (size > kInline) {
		// Allocated before the old block is freed, so the source may lie in that block, and the
		// old value survives if the allocation throws.
		uint8* heap = new uint8[size];
		memcpy(heap, begin, size);
		if (fSize > kInline)
			delete[] fHeap;
		fHeap = heap;
	} else {
		// The source may be fInline itself or the heap block about to be freed. Going through a
		// local copy keeps it readable and avoids a memcpy() between overlapping ranges.
		uint8 copy[kInline];
		memcpy(copy, begin, size);
		if (fSize > kInline)
			delete[] fHeap;
		memcpy(fInline, copy, size);
	}
	fSize = size;
}


// The first value lies in fFirst and the rest in fMore, so a field with one value needs no vector
// storage. Value i, for i above 0, is fMore[i - 1].
void
BMessage::ValueList::emplace_back(const uint8* begin, const uint8* end)
{
	if (fCount == 0)
		fFirst.assign(begin, end);
	else
		fMore.emplace_back(begin, end);
	fCount++;
}


void
BMessage::ValueList::erase(size_t index)
{
	if (index >= fCount)
		return;
	if (index > 0)
		fMore.erase(fMore.begin() + (index - 1));
	else if (!fMore.empty()) {
		// The second value moves up to be the first: erasing index 0 of A, B, C leaves B in fFirst
		// and C in fMore. This keeps fMore empty whenever the count falls to 0.
		fFirst = std::move(fMore.front());
		fMore.erase(fMore.begin());
	} else
		fFirst = Value();
	fCount--;
}


// Does not look for an existing field, so callers must have made sure that the name is new. They
// also add a value right away, as a field is not meant to stay empty. The returned pointer holds
// only until the field list changes again.
BMessage::Field*
BMessage::_AddField(const char* name, type_code type)
{
	// A message holds a handful of fields: room for them from the first on
	// spares moving them all each time the list grows.
	const size_t kUsualFieldCount = 8;
	if (fFields.capacity() == 0)
		fFields.reserve(kUsualFieldCount);
	fFields.push_back(Field{name, type, {}, {}});
	return &fFields.back();
}


status_t
BMessage::_AddValue(const char* name, type_code type, const void* data, size_t size)
{
	// B_ANY_TYPE is the wildcard of the lookups and cannot be the type of a stored field.
	if (name == NULL || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	Field* field = _FindField(name);
	// The first value decides the type of a name; later ones must agree and are appended in order.
	if (field != NULL && field->type != type)
		return B_BAD_TYPE;
	if (field == NULL)
		field = _AddField(name, type);
	const uint8* bytes = static_cast<const uint8*>(data);
	field->values.emplace_back(bytes, bytes + size);
	return B_OK;
}


status_t
BMessage::_ReplaceValue(const char* name, type_code type, int32 index, const void* data,
	size_t size)
{
	const Field* found;
	status_t status = _Lookup(name, type, index, &found);
	if (status != B_OK)
		return status;
	if (type == B_MESSAGE_TYPE)
		return B_BAD_TYPE;
	const uint8* bytes = static_cast<const uint8*>(data);
	_FindField(name)->values[index].assign(bytes, bytes + size);
	return B_OK;
}
