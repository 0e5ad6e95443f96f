// Test helpers: a private temporary folder the test works in (the game opens every file relative
// to the working directory), and tiny fixture files made on the spot.
#ifndef ORVANTIS_TESTS_SANDBOX_H
#define ORVANTIS_TESTS_SANDBOX_H

#include <SDL.h>

#include <string>
#include <vector>

namespace testsupport {

// The picture, strip and sound caches forget the names they hold: the next request of a name
// reads the file in the current folder (what was handed out before stays alive).
void oublierFichiersCharges();

// Creates a fresh temporary folder and makes it the working directory; the destructor goes back
// and removes the folder with everything in it. The file caches start empty in it (names cached
// from another folder may name other files here).
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  const std::string& path() const { return path_; }
  // Path of a file inside the sandbox (relative names are relative to it anyway).
  std::string file(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
  std::string previous_;
};

// Makes every folder of a relative path ("a/b/c.png" creates a/ and a/b/).
void makeParents(const std::string& rel);
// Writes a w x h PNG filled with one colour (alpha 255 unless given), creating folders.
bool writePNG(const std::string& rel, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
// Writes a PNG from a 32-bit RGBA surface made by the caller.
bool writePNGFromRGBA(const std::string& rel, int w, int h, const std::vector<Uint32>& rgba);
// Writes a short 16-bit mono 44.1 kHz WAV (a sine of `ms` milliseconds).
bool writeWAV(const std::string& rel, int ms = 50);
// Writes raw bytes to a file.
// The bytes of a surface's pixels, row by row without the pitch's padding.
std::vector<Uint8> pixelBytes(const SDL_Surface* s);

bool writeBytes(const std::string& rel, const std::string& bytes);
std::string readBytes(const std::string& rel);
bool fileExists(const std::string& rel);

// Runs a shell command; its exit status (-1 when it did not exit normally), what it wrote to its
// standard output in `sortie` (redirect inside the command to catch stderr).
int runCommand(const std::string& command, std::string* sortie = nullptr);

// Starts SDL video on the dummy driver with a 960 x 544 screen (once per process) and returns it.
SDL_Surface* headlessScreen();

}  // namespace testsupport

#endif
