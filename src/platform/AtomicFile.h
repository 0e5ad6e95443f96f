// Replacing a file in one step: the new content is written beside the old file, flushed to disk and
// renamed over it, so a crash, a kill or a full disk leaves either the complete old file or the
// complete new one, never a half-written mix. Every file the game writes goes through here.
// A path that is a link is never written through: the link itself is replaced by the new file.
#ifndef ORVANTIS_PLATFORM_ATOMICFILE_H
#define ORVANTIS_PLATFORM_ATOMICFILE_H

#include <cstddef>
#include <string>

namespace platform {
// Returns false (and leaves any existing file untouched) when the content cannot be written;
// errno then tells why.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
bool writeFileAtomically(const std::string& path, const std::string& content);
// Creates a new file in one step and never replaces one: false when `path` already exists (then
// `existed` is set) or when the content cannot be written. The content is first written under
// the temp name of tempFileName below, so a kill leaves the same leftover as a replaced file.
bool createFileAtomically(const std::string& path, const std::string& content, bool* existed = nullptr);
// Reads a whole file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& content);

// The name a writer of process `pid` gives the new content of `path` until it is complete:
// "<path>.tmp<pid>". A writer killed before its rename leaves this file behind.
std::string tempFileName(const std::string& path, long pid);
// Removes from `folder` the temp files of writers that can no longer finish: plain files whose
// name is exactly "<name>.tmp<pid>" and whose process is not running (this process counts as not
// running: it does not write while it cleans up). A pid of a running process is left alone, since
// that process may still be writing. Returns the number of files removed.
int removeStaleTempFiles(const std::string& folder);

// Gives the file `from` the second name `to`, replacing what `to` was in one step: a kill leaves
// `to` as it was or as `from`, never missing. `from` keeps its name. False when it cannot.
bool linkOver(const std::string& from, const std::string& to);
// True when a failed link() said that this file system cannot give a file a second name at all
// (rather than that this one step failed).
bool linksUnsupported(int error);
// Renames `from` over `to` in one step (`to` replaced, `from` gone). False when it cannot.
bool renameOver(const std::string& from, const std::string& to);
// Removes a file; true when it is gone (or was not there).
bool removeFile(const std::string& path);

// The calls that change a folder, behind one seam so tests can stop a sequence of them at any
// step (as a kill would). The real system calls unless a test changed them.
struct FileOperations {
  int (*link)(const char* from, const char* to);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  // Flushes a folder's entries to disk (0 when done), so a name just made survives a power cut.
  int (*syncFolder)(const char* folder);
};
FileOperations& fileOperations();
}  // namespace platform

#endif
