// orvantis_datagen <outdir>                           writes the demo data tree
// orvantis_datagen --contact-sheet <datadir> <out.png> renders a contact sheet
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "gen.h"

// Runs the generator or, with --contact-sheet, renders the overview picture from an existing data
// tree. Generation checks the system font, copies it into the output and draws text from that
// copy, then runs the content families in turn and prints the file count. The contact sheet mode
// skips the system font and uses the copy in the data folder. Bad usage exits with 2, a failed
// start with 1.
static const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
    if (TTF_Init() != 0) return 1;
    std::string out = argv[3];
    // If getcwd fails, the path simply stays relative.
    if (!out.empty() && out[0] != '/') {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
    }
    return dg::contactSheet(argv[2], out);
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <outdir>\n       %s --contact-sheet <datadir> <out.png>\n", argv[0],
                 argv[0]);
    return 2;
  }
  // Checked before anything is created, so a missing font leaves no half-made output folder.
  struct stat st;
  if (stat(kFont, &st) != 0) {
    std::fprintf(stderr, "orvantis_datagen: the font %s is missing (install fonts-dejavu-core)\n", kFont);
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "orvantis_datagen: TTF_Init failed: %s\n", TTF_GetError());
    return 1;
  }
  dg::setRoot(argv[1]);
  dg::ensureDir("");
  dg::copyFile(kFont, "police.ttf");
  // Needs the root and the copied file in place, and must come before the first text is drawn, as
  // font() exits when it cannot open the path.
  dg::setFontPath(dg::full("police.ttf"));
  dg::genWeapons();  // first: cards reuse the silhouettes
  dg::genSoldiers();
  dg::genVehicles();
  dg::genScenery();
  dg::genEffects();
  dg::genUI();
  dg::genSounds();
  std::printf("orvantis_datagen: %ld files written to %s\n", dg::filesWritten(), argv[1]);
  return 0;
}
