// Shared set-up for the fuzz targets: headless SDL, a private working folder in memory (tmpfs),
// and the hostile names a reader that takes a path must refuse.
#ifndef ORVANTIS_FUZZ_SUPPORT_H
#define ORVANTIS_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzsupport {
// Once per process: dummy SDL drivers, working directory in a fresh folder under /dev/shm (under
// /tmp when there is no tmpfs there), removed again when the fuzzer ends normally. The readers
// take the fuzzer's bytes from memory; what still goes through files (fixtures, the few readers
// that take a name) stays off the disk.
//
// The folder also holds names that are not plain files, which a reader taking a path must refuse
// at once: "fz-zero" (a link to /dev/zero, which never ends), "fz-urandom" (a link to
// /dev/urandom) and "fz-tube" (a pipe nobody writes to: opening it for reading waits for ever).
// The seeds name them wherever a reader takes a path.
void initialise();
// Writes the bytes to `name` (relative to the working folder), creating its folders.
void writeInput(const std::string& name, const uint8_t* data, size_t size);
inline std::string_view bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}
}  // namespace fuzzsupport

#endif
