#ifndef _FILE_H
#define _FILE_H

#include <DataIO.h>
#include <StorageDefs.h>
#include <SupportDefs.h>
#include <entry_ref.h>

class BEntry;

// An open regular file. Read and Write work from the current position; a
// file that failed to open answers every transfer with its init status. A
// directory is refused with B_IS_A_DIRECTORY, a FIFO or a device with
// B_BAD_TYPE.
class BFile : public BPositionIO {
public:
	BFile();
	BFile(const char* path, uint32 openMode);
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	virtual ~BFile();

	BFile(const BFile&) = delete;
	BFile& operator=(const BFile&) = delete;

	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	void Unset();
	status_t InitCheck() const;

	bool IsReadable() const;
	bool IsWritable() const;

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);
	status_t GetSize(off_t* size) const;

	// Puts what was written on the disk; B_IO_ERROR when it could not.
	status_t Sync();

private:
	static status_t _CheckRegularFile(int fd);

	int fFd;
	uint32 fMode;
	status_t fStatus;
};

#endif
