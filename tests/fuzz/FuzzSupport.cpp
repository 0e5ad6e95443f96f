#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace fuzzsupport {

void initialise() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char tmpl[] = "/tmp/orvantis-fuzz-XXXXXX";
  if (char* dir = mkdtemp(tmpl)) fs::current_path(dir);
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
