#ifndef TESSIVAR_TESTS_TEMP_DIRECTORY_H
#define TESSIVAR_TESTS_TEMP_DIRECTORY_H

#include <string>

// A fresh directory below $TMPDIR (or /tmp), removed with all it holds when
// the object goes. Unique per object, so parallel tests never meet.
class TempDirectory {
public:
	explicit TempDirectory(const char* prefix = "tessivar");
	~TempDirectory();

	TempDirectory(const TempDirectory&) = delete;
	TempDirectory& operator=(const TempDirectory&) = delete;

	bool IsValid() const { return !fPath.empty(); }
	const std::string& Path() const { return fPath; }
	const char* CPath() const { return fPath.c_str(); }

	// The path of `name` inside the directory (nothing is created).
	std::string Join(const std::string& name) const { return fPath + "/" + name; }

	// $TMPDIR when it is an absolute path, else /tmp.
	static std::string Base();

private:
	std::string fPath;
};

#endif
