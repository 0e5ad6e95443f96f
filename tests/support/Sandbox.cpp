/*
 * Gives tests a process that needs no display or sound card, and a working folder of their own.
 * The SDL drivers are chosen during static initialisation, and the game is wired by a Google Test
 * environment before the first test. A Sandbox empties the file caches, then moves into its
 * folder; the fixture writers take names relative to the current folder and end in writeBytes or
 * writePNGFromRGBA, which clear the missing-file notes before writing.
 */
#include "support/Sandbox.h"

#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Branchements.h"
#include "FichiersAbsents.h"
#include "OuvrirImage.h"
#include "OuvrirSon.h"
#include "Partie.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {
struct HeadlessEnv {
  HeadlessEnv() {
    // The last argument replaces a value already set, so a driver named in the caller's shell does
    // not win.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};
HeadlessEnv g_headlessEnv;  // before any test touches SDL

// The game wired as the entry point wires it, once, before the first test.
class Branchement : public ::testing::Environment {
 public:
  void SetUp() override { demarrage::Brancher(); }
};
::testing::Environment* const g_branchement = ::testing::AddGlobalTestEnvironment(new Branchement);
}  // namespace

void oublierFichiersCharges() {
  OublierImages();
  Partie::OublierParties();
  OublierSons();
  absents::vider();
}

Sandbox::Sandbox() {
  oublierFichiersCharges();
  // Read before the move, as the destructor needs it to go back.
  previous_ = fs::current_path().string();
  // mkdtemp writes the generated name over the X's, so this has to be a writable array.
  char tmpl[] = "/tmp/orvantis-test-XXXXXX";
  char* dir = mkdtemp(tmpl);
  path_ = dir ? dir : "/tmp";
  fs::current_path(path_);
  absents::vider();  // the names the game found missing were missing elsewhere
}

Sandbox::~Sandbox() {
  std::error_code ec;
  // Step out before deleting the folder; the error_code overloads keep a failure from throwing out
  // of the destructor.
  fs::current_path(previous_, ec);
  absents::vider();
  // Only a folder named by mkdtemp is deleted: when the constructor fell back to /tmp, the prefix
  // does not match and /tmp stays.
  if (path_.rfind("/tmp/orvantis-test-", 0) == 0) fs::remove_all(path_, ec);
}

void makeParents(const std::string& rel) {
  fs::path p(rel);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
}

// The game notes the pictures and sounds it failed to load; a test that writes one afterwards
// wants it found.
bool writePNGFromRGBA(const std::string& rel, int w, int h, const std::vector<Uint32>& rgba) {
  absents::vider();
  makeParents(rel);
  FILE* f = std::fopen(rel.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back here, where the structs and the
  // file are released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Red is the top byte whatever the machine's byte order: 0x11223344 is stored as 11 22 33
      // 44. rgba must hold w * h values, row after row.
      Uint32 v = rgba[static_cast<size_t>(y) * w + x];
      row[x * 4] = v >> 24;
      row[x * 4 + 1] = (v >> 16) & 0xFF;
      row[x * 4 + 2] = (v >> 8) & 0xFF;
      row[x * 4 + 3] = v & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

bool writePNG(const std::string& rel, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  std::vector<Uint32> px(static_cast<size_t>(w) * h,
                         (Uint32(r) << 24) | (Uint32(g) << 16) | (Uint32(b) << 8) | Uint32(a));
  return writePNGFromRGBA(rel, w, h, px);
}

bool writeWAV(const std::string& rel, int ms) {
  makeParents(rel);
  // 50 ms gives 44100 * 50 / 1000 = 2205 samples.
  const int rate = 44100, n = rate * ms / 1000;
  std::ostringstream o;
  // WAV fields are little-endian, so the lowest byte goes out first.
  auto u32 = [&](Uint32 v) { o.put(v & 0xFF).put((v >> 8) & 0xFF).put((v >> 16) & 0xFF).put(v >> 24); };
  auto u16 = [&](Uint16 v) { o.put(v & 0xFF).put(v >> 8); };
  o << "RIFF";
  // 36 is what follows this field before the samples: 4 + 24 + 8 bytes. With 2205 samples it holds
  // 4446.
  u32(36 + n * 2);
  o << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  o << "data";
  u32(n * 2);
  for (int i = 0; i < n; ++i) u16(static_cast<Uint16>(static_cast<Sint16>(8000 * std::sin(i * 0.06))));
  return writeBytes(rel, o.str());
}

bool writeBytes(const std::string& rel, const std::string& bytes) {
  absents::vider();
  makeParents(rel);
  std::ofstream f(rel, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string readBytes(const std::string& rel) {
  std::ifstream f(rel, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

bool fileExists(const std::string& rel) { return fs::exists(rel); }

int runCommand(const std::string& command, std::string* sortie) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::string texte;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) texte.append(buf, n);
  // The output is read to its end first, so a long one cannot leave the command blocked on a full
  // pipe.
  const int statut = pclose(p);
  if (sortie) *sortie = texte;
  // pclose gives a wait status, not the exit code: exit 3 returns 3, while death by a signal
  // returns -1.
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

SDL_Surface* headlessScreen() {
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) SDL_Init(SDL_INIT_VIDEO);
  // A screen already set is reused at whatever size it has.
  SDL_Surface* s = SDL_GetVideoSurface();
  if (!s) s = SDL_SetVideoMode(960, 544, 32, SDL_SWSURFACE);
  return s;
}

std::vector<Uint8> pixelBytes(const SDL_Surface* s) {
  std::vector<Uint8> v;
  const Uint8* p = static_cast<const Uint8*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    v.insert(v.end(), p + y * s->pitch, p + y * s->pitch + s->w * s->format->BytesPerPixel);
  return v;
}

}  // namespace testsupport
