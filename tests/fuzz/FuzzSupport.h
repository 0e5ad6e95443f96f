// Shared set-up for the fuzz targets: headless SDL, a private working folder, and a way to hand the
// fuzzer's bytes to a reader as the file it expects.
#ifndef ORVANTIS_FUZZ_SUPPORT_H
#define ORVANTIS_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {
// Once per process: dummy SDL drivers, working directory in a fresh temporary folder.
void initialise();
// Writes the bytes to `name` (relative to the working folder), creating its folders.
void writeInput(const std::string& name, const uint8_t* data, size_t size);
}  // namespace fuzzsupport

#endif
