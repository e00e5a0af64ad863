#ifndef _MESSAGE_H
#define _MESSAGE_H

#include <DataIO.h>
#include <String.h>
#include <SupportDefs.h>
#include <TypeConstants.h>
#include <entry_ref.h>

#include <string>
#include <vector>

// A typed key/value container. One name holds one or more values of one
// type, addressed by index from 0. A missing name answers B_NAME_NOT_FOUND,
// a name of another type B_BAD_TYPE, an index past the last value
// B_BAD_INDEX. Sub-messages are kept as deep copies.
class BMessage {
public:
	BMessage();
	// Not explicit, so a plain number given where a BMessage is expected converts silently to a
	// message with that `what`.
	BMessage(uint32 what);
	BMessage(const BMessage& other);
	// Moves leave `other` empty. They keep lists of sub-messages from
	// copying every message each time the list grows.
	BMessage(BMessage&& other) noexcept;
	virtual ~BMessage();

	BMessage& operator=(const BMessage& other);
	BMessage& operator=(BMessage&& other) noexcept;

	// A plain public member outside the named fields: no type code or index applies to it.
	uint32 what;

	// Inspection
	int32 CountNames(type_code type = B_ANY_TYPE) const;
	bool IsEmpty() const;
	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = NULL) const;
	// Walks fields by position instead of by name: the index here selects a field of the given
	// type, not a value within one.
	status_t GetInfo(type_code type, int32 index, const char** nameFound, type_code* typeFound,
		int32* countFound = NULL) const;
	bool HasName(const char* name) const;
	status_t MakeEmpty();
	status_t RemoveName(const char* name);
	// Removes a single value, the one at index 0 unless told otherwise; RemoveName() is the call
	// for a whole field.
	status_t RemoveData(const char* name, int32 index = 0);
	void PrintToStream() const;

	// Flattening: a self-contained byte form of the message, for storing it.
	ssize_t FlattenedSize() const;
	// The caller provides the buffer; FlattenedSize() tells how many bytes to allocate before this
	// call.
	status_t Flatten(char* buffer, ssize_t size) const;
	status_t Flatten(BDataIO* stream, ssize_t* size = NULL) const;
	status_t Unflatten(const char* flatBuffer, ssize_t size);
	status_t Unflatten(BDataIO* stream);

	// Adding
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
		bool isFixedSize = true, int32 count = 1);
	status_t AddBool(const char* name, bool value);
	status_t AddInt8(const char* name, int8 value);
	status_t AddInt16(const char* name, int16 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddUInt32(const char* name, uint32 value);
	status_t AddFloat(const char* name, float value);
	status_t AddDouble(const char* name, double value);
	status_t AddString(const char* name, const char* string);
	status_t AddString(const char* name, const BString& string);
	status_t AddPointer(const char* name, const void* pointer);
	status_t AddMessage(const char* name, const BMessage* message);
	// Adopts `message` instead of copying it, and leaves it empty: for
	// sub-messages built only to be added.
	status_t AddMessage(const char* name, BMessage&& message);
	status_t AddRef(const char* name, const entry_ref* ref);
	// Makes room for `count` fields before they are added, for a message
	// that is built with more fields than most.
	void ReserveFields(int32 count);

	// Finding
	status_t FindData(const char* name, type_code type, int32 index, const void** data,
		ssize_t* numBytes) const;
	status_t FindData(const char* name, type_code type, const void** data,
		ssize_t* numBytes) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt8(const char* name, int32 index, int8* value) const;
	status_t FindInt16(const char* name, int16* value) const;
	status_t FindInt16(const char* name, int32 index, int16* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindInt64(const char* name, int32 index, int64* value) const;
	status_t FindUInt32(const char* name, uint32* value) const;
	status_t FindUInt32(const char* name, int32 index, uint32* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindDouble(const char* name, double* value) const;
	status_t FindDouble(const char* name, int32 index, double* value) const;
	status_t FindString(const char* name, const char** string) const;
	status_t FindString(const char* name, int32 index, const char** string) const;
	status_t FindString(const char* name, BString* string) const;
	status_t FindString(const char* name, int32 index, BString* string) const;
	status_t FindPointer(const char* name, void** pointer) const;
	status_t FindPointer(const char* name, int32 index, void** pointer) const;
	status_t FindMessage(const char* name, BMessage* message) const;
	status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	// The sub-message itself rather than a copy, for a reader that only
	// looks at it: copying a record of a dozen fields cost more than
	// reading them. Valid until this message changes; NULL where
	// FindMessage would fail.
	const BMessage* MessageAt(const char* name, int32 index) const;
	status_t FindRef(const char* name, entry_ref* ref) const;
	status_t FindRef(const char* name, int32 index, entry_ref* ref) const;

	// Replacing a value in place
	status_t ReplaceData(const char* name, type_code type, int32 index, const void* data,
		ssize_t numBytes);
	// UInt32, float, double and pointer values have no typed replacer and go through ReplaceData()
	// with their type code.
	status_t ReplaceBool(const char* name, bool value);
	status_t ReplaceBool(const char* name, int32 index, bool value);
	status_t ReplaceInt8(const char* name, int8 value);
	status_t ReplaceInt8(const char* name, int32 index, int8 value);
	status_t ReplaceInt16(const char* name, int16 value);
	status_t ReplaceInt16(const char* name, int32 index, int16 value);
	status_t ReplaceInt32(const char* name, int32 value);
	// The index comes before the value. Both are int32, so swapped arguments still compile.
	status_t ReplaceInt32(const char* name, int32 index, int32 value);
	status_t ReplaceInt64(const char* name, int64 value);
	status_t ReplaceInt64(const char* name, int32 index, int64 value);
	status_t ReplaceString(const char* name, const char* string);
	status_t ReplaceString(const char* name, int32 index, const char* string);
	status_t ReplaceString(const char* name, const BString& string);
	status_t ReplaceString(const char* name, int32 index, const BString& string);
	status_t ReplaceMessage(const char* name, const BMessage* message);
	status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
	status_t ReplaceRef(const char* name, const entry_ref* ref);
	status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);

	// Convenience readers that fall back to a default
	bool GetBool(const char* name, bool defaultValue = false) const;
	// A stored value equal to the default looks the same as a missing one; use FindInt32() and its
	// status where that matters.
	int32 GetInt32(const char* name, int32 defaultValue) const;
	const char* GetString(const char* name, const char* defaultValue = NULL) const;

private:
	// One value's bytes, kept in place when they are as few as a number's
	// or a short name's: a heap block for each value was most of what
	// adding a field cost.
	class Value {
	public:
		Value() : fSize(0) {}
		Value(const uint8* begin, const uint8* end);
		Value(const Value& other);
		Value(Value&& other) noexcept;
		Value& operator=(const Value& other);
		Value& operator=(Value&& other) noexcept;
		~Value();

		void assign(const uint8* begin, const uint8* end);
		const uint8* data() const { return fSize > kInline ? fHeap : fInline; }
		size_t size() const { return fSize; }

	private:
		static const size_t kInline = 16;

		size_t fSize;
		union {
			uint8 fInline[kInline];
			uint8* fHeap;
		};
	};

	// A field's values, the first one in place: almost every field holds
	// one value, and a heap block for it was what adding one cost most.
	class ValueList {
	public:
		size_t size() const { return fCount; }
		Value& operator[](size_t index) { return index == 0 ? fFirst : fMore[index - 1]; }
		const Value& operator[](size_t index) const
			{ return index == 0 ? fFirst : fMore[index - 1]; }
		void emplace_back(const uint8* begin, const uint8* end);
		void erase(size_t index);

	private:
		size_t fCount = 0;
		Value fFirst;
		std::vector<Value> fMore;
	};

	struct Field {
		std::string name;
		type_code type;
		ValueList values;
		// Sub-messages are held as objects rather than as bytes, apart from `values`.
		std::vector<BMessage> messages;
	};

	// Do not keep the pointer across a change to fFields: a vector moves its elements when it
	// grows or when an earlier one is erased.
	Field* _FindField(const char* name);
	const Field* _FindField(const char* name) const;
	// Returns a status rather than just a pointer, because a missing name, a wrong type and a bad
	// index must stay distinguishable.
	status_t _Lookup(const char* name, type_code type, int32 index, const Field** field) const;
	Field* _AddField(const char* name, type_code type);
	status_t _AddValue(const char* name, type_code type, const void* data, size_t size);
	status_t _ReplaceValue(const char* name, type_code type, int32 index, const void* data,
		size_t size);

	// No second structure maps names to positions, so finding a name means comparing it with the
	// fields in turn.
	std::vector<Field> fFields;
};

#endif
