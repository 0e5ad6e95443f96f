// Reading a file that came from outside. A name read from a file or typed by the player may
// designate a device ("/dev/zero" never ends), a pipe (opening it waits for a writer) or a
// folder: only plain files are read, the rest reads as a file that does not open. A reader whose
// file has a fixed layout also says how many bytes it wants, so that no more are ever read.
#ifndef ORVANTIS_PLATFORM_PLAINFILE_H
#define ORVANTIS_PLATFORM_PLAINFILE_H

#include <cstddef>
#include <limits>
#include <string>

namespace platform {
// Replaces `content` with the first `limit` bytes of the plain file `path` (all of it when
// shorter). False, with `content` empty, when the name is missing, is not a plain file or
// cannot be opened or read.
bool readPlainFile(const std::string& path, std::string& content,
                   std::size_t limit = std::numeric_limits<std::size_t>::max());
// Does `path` name a plain file (following links)? What the game opens by a name that came from
// outside (a save slot, a picture or cinematic a map names) is looked at with this first, since
// merely opening a pipe waits for a writer.
bool isPlainFile(const std::string& path);
// Called with the name and content of every file readPlainFile has read whole and well (the
// replay recorder fingerprints what a level reads). Null for none.
void setPlainFileObserver(void (*observer)(const std::string& path, const std::string& content));
}  // namespace platform

#endif
