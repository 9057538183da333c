#pragma once
// Whole-file reads and crash-safe whole-file writes shared by the registry
// hives, ini files and the secret key file.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

enum class FileRead { Ok, Missing, Failed };

// Reads all of path into *contents.
FileRead ReadWholeFile(const std::string& path, std::string* contents);

// Replaces path with contents so that a reader or a crash sees either the old
// file or the new one, never a mix: a temporary file in the same folder,
// fsync, rename over path, fsync of the folder. An existing file keeps its
// permissions; a new one gets newFileMode. On failure *error (when given)
// says why and path is untouched.
bool WriteFileAtomically(const std::string& path, std::string_view contents, mode_t newFileMode = 0644,
                         std::string* error = nullptr);

// Removes the temporary files that writers of path killed before their
// rename left beside it. Only for callers that hold the lock every writer of
// path takes, so no temporary file still being written is removed.
void RemoveTemporaries(const std::string& path);

// Makes path with contents only if it does not exist yet, atomically: two
// processes racing never overwrite each other. True when path exists
// afterwards, whoever made it.
bool CreateFileOnce(const std::string& path, std::string_view contents, mode_t mode);

// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path, mode_t mode = 0755);

// A free name beside path for keeping a damaged copy of it:
// path + ".damaged-" + the local time, with "-2", "-3"... when taken.
std::string DamagedCopyName(const std::string& path);

// The folder part of path ("a/b/c" -> "a/b"; "c" -> ".").
std::string ParentFolder(const std::string& path);

} // namespace platform
