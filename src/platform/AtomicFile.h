// Replacing a file in one step: the new content is written beside the old file, flushed to disk and
// renamed over it, so a crash, a kill or a full disk leaves either the complete old file or the
// complete new one, never a half-written mix. Every file the game writes goes through here.
// A path that is a link is never written through: the link itself is replaced by the new file.
#ifndef ORVANTIS_PLATFORM_ATOMICFILE_H
#define ORVANTIS_PLATFORM_ATOMICFILE_H

#include <cstddef>
#include <string>

namespace platform {
// Returns false (and leaves any existing file untouched) when the content cannot be written.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
bool writeFileAtomically(const std::string& path, const std::string& content);
// Creates a new file in one step and never replaces one: false when `path` already exists (then
// `existed` is set) or when the content cannot be written.
bool createFileAtomically(const std::string& path, const std::string& content, bool* existed = nullptr);
// Reads a whole file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& content);
}  // namespace platform

#endif
