#include "Branchements.h"
#include "fuzz/FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// AddressSanitizer records the call stack of every allocation, 30 frames deep by default: for the
// targets that build soldiers and palette entries (thousands of small allocations an input) that
// bookkeeping was a fifth of the time. Eight frames still show where a block came from; the
// stack of the faulty access itself is always complete. ASAN_OPTIONS still overrides this.
extern "C" const char* __asan_default_options() { return "malloc_context_size=8"; }

namespace fuzzsupport {

namespace {
std::string& folder() {
  static std::string& d = *new std::string();
  return d;
}
void removeFolder() {
  std::error_code ec;
  if (!folder().empty()) fs::remove_all(folder(), ec);
}
}  // namespace

void initialise() {
  static bool done = false;
  if (done) return;
  done = true;
  demarrage::Brancher();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char inMemory[] = "/dev/shm/orvantis-fuzz-XXXXXX";
  char onDisk[] = "/tmp/orvantis-fuzz-XXXXXX";
  char* dir = mkdtemp(inMemory);
  if (!dir) dir = mkdtemp(onDisk);
  if (!dir) return;
  folder() = dir;
  fs::current_path(dir);
  std::atexit(&removeFolder);
  const bool hostile = symlink("/dev/zero", "fz-zero") == 0 && symlink("/dev/urandom", "fz-urandom") == 0 &&
                       mkfifo("fz-tube", 0644) == 0;
  if (!hostile) std::fprintf(stderr, "fuzz fixture: the device and pipe names could not be made\n");
}

void writeInput(const std::string& name, const uint8_t* data, size_t size) {
  fs::path p(name);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace fuzzsupport
