// orvantis_icons <outdir>: the game's icon in the hicolor theme sizes, for the desktop entry.
// The emblem is the window icon's (a red tile, a gold ring and a white cross-hair), drawn afresh at
// each size rather than scaled, so small sizes stay sharp; the tile's corners are transparent.
// Writes <outdir>/hicolor/<N>x<N>/apps/orvantis.png.
#include <cstdio>
#include <string>

#include "io.h"
#include "raster.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvantis_icons <outdir>\n");
    return 2;
  }
  dg::setRoot(argv[1]);
  for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    dg::Img im(n, n);
    dg::Pen p(im);
    p.s = n / 32.0f;  // the emblem is laid out on the window icon's 32 x 32 grid
    p.rect(0, 0, 32, 32, dg::rgb(150, 30, 30), 6);
    p.ring({16, 16}, 10, 3, dg::rgb(230, 180, 60));
    p.line({16, 2}, {16, 30}, 2, dg::rgb(255, 255, 255));
    p.line({2, 16}, {30, 16}, 2, dg::rgb(255, 255, 255));
    const std::string dir = "hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
    dg::ensureDir(dir);
    dg::writePNG(dir + "/orvantis.png", im);
  }
  return dg::filesWritten() == 8 ? 0 : 1;
}
