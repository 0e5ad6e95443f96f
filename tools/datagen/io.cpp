/*
 * Writes the generator's pictures, sounds and lists below one output root, and reads pictures back
 * in. Each writer gets its handle from openOut, which creates the parent folders, counts the file
 * and ends the process on failure, so writers return no status. Img holds premultiplied floats:
 * straight() undoes that for formats with transparency, while the RGB, JPEG and BMP paths store
 * the values as they are, which equals compositing over black. The root and the file count are
 * process-wide state, so setRoot must come before the first write.
 */
#include "io.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dg {

static std::string g_root = ".";
// Counted when a file is opened for writing, so copies made by copyFile are included.
static long g_files = 0;
void setRoot(const std::string& r) { g_root = r; }
const std::string& root() { return g_root; }
std::string full(const std::string& rel) { return g_root + "/" + rel; }
long filesWritten() { return g_files; }

// Prints the text for the current errno, so it should be called straight after the call that
// failed.
static void die(const std::string& what) {
  std::fprintf(stderr, "orvantis_datagen: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

// Creates each prefix that ends at a slash, then the whole path: "/a/b" makes "/a/" and then
// "/a/b". The lone "/" is skipped, and a folder that already exists is no error, so repeated calls
// cost only failed mkdirs.
static void mkdirP(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i < path.size(); ++i) {
    cur += path[i];
    if ((path[i] == '/' || i + 1 == path.size()) && cur != "/") {
      if (mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) die("mkdir " + cur);
    }
  }
}
void ensureDir(const std::string& relDir) { mkdirP(full(relDir)); }
// A name without a slash needs only the root itself; "Armes/HG/3.png" needs Armes/HG below it.
static void ensureParent(const std::string& rel) {
  size_t k = rel.rfind('/');
  mkdirP(k == std::string::npos ? g_root : full(rel.substr(0, k)));
}
static FILE* openOut(const std::string& rel) {
  ensureParent(rel);
  FILE* f = std::fopen(full(rel).c_str(), "wb");
  if (!f) die("cannot write " + rel);
  ++g_files;
  return f;
}

// Adding 0.5 rounds to the nearest level, so 0.5 becomes 128. Clamping happens on the int, before
// the narrowing that would otherwise wrap values above 1.
static uint8_t to8(float v) {
  int i = int(v * 255.0f + 0.5f);
  return uint8_t(i < 0 ? 0 : (i > 255 ? 255 : i));
}
// Divides colour by alpha: a stored 0.25 at alpha 0.5 gives 0.5, written as 128. Nearly
// transparent pixels become all zero, which avoids dividing by zero.
static void straight(const Img& im, int i, uint8_t out[4]) {
  const float* q = &im.p[size_t(i) * 4];
  float a = q[3];
  if (a <= 1e-6f) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  out[0] = to8(q[0] / a);
  out[1] = to8(q[1] / a);
  out[2] = to8(q[2] / a);
  out[3] = to8(a);
}

// The game decodes hundreds of these pictures when a map is first loaded, so they are written to
// be cheap to read rather than small: no row filter (the reader then only copies each row) and
// zlib's fast levels, whose plain long matches over the transparent runs inflate several times
// faster than the lazy matching of levels 4 and up. Level 3 against level 6 with every filter:
// the tree's pictures take about a fifth more room and decode in a quarter of the time.
static void cheapToDecode(png_structp png) {
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_NONE);
}

void writePNG(const std::string& rel, const Img& im, bool rgb) {
  FILE* f = openOut(rel);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point. As die() ends the process, nothing has to
  // be released here.
  if (setjmp(png_jmpbuf(png))) die("png " + rel);
  png_init_io(png, f);
  cheapToDecode(png);
  png_set_IHDR(png, info, im.w, im.h, 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Sized for four channels; in RGB mode the pixels are packed three bytes apart and the tail of
  // the buffer goes unused.
  std::vector<uint8_t> row(size_t(im.w) * 4);
  for (int y = 0; y < im.h; ++y) {
    for (int x = 0; x < im.w; ++x) {
      uint8_t px[4];
      if (rgb) {
        const float* q = &im.p[(size_t(y) * im.w + x) * 4];  // premultiplied over black
        px[0] = to8(q[0]);
        px[1] = to8(q[1]);
        px[2] = to8(q[2]);
        std::memcpy(&row[size_t(x) * 3], px, 3);
      } else {
        straight(im, y * im.w + x, px);
        std::memcpy(&row[size_t(x) * 4], px, 4);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// The extern declaration in io.h gives this constant external linkage; a const at namespace scope
// would otherwise be visible only here.
const uint8_t kKeyColour[3] = {255, 0, 255};

void writePNGKeyed(const std::string& rel, const Img& im, float gameOpacity) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  FILE* f = openOut(rel);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) die("png " + rel);
  png_init_io(png, f);
  cheapToDecode(png);
  png_set_IHDR(png, info, im.w, im.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color_16 key{};
  key.red = kKeyColour[0];
  key.green = kKeyColour[1];
  key.blue = kKeyColour[2];
  // The key has to be set before png_write_info, which writes the chunk ahead of the pixel data.
  png_set_tRNS(png, info, nullptr, 0, &key);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(im.w) * 3);
  for (int y = 0; y < im.h; ++y) {
    for (int x = 0; x < im.w; ++x) {
      uint8_t px[4];
      straight(im, y * im.w + x, px);
      const float wanted = px[3] / 255.0f / gameOpacity;
      // The half step keeps thresholds between 0.031 and 0.969: alpha 0 is never drawn, and a
      // pixel at the full game opacity passes everywhere in the pattern.
      const float threshold = (bayer[y & 3][x & 3] + 0.5f) / 16.0f;
      uint8_t* out = &row[size_t(x) * 3];
      if (wanted > threshold) {
        std::memcpy(out, px, 3);
        // a drawn pixel never takes the key colour
        if (out[0] == kKeyColour[0] && out[1] == kKeyColour[1] && out[2] == kKeyColour[2]) out[1] = 1;
      } else {
        std::memcpy(out, kKeyColour, 3);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

void writeJPG(const std::string& rel, const Img& im, int quality) {
  FILE* f = openOut(rel);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The standard libjpeg handler exits the process on a fatal error, so there is no jump to set up
  // as there is for libpng.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = im.w;
  c.image_height = im.h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set first; the quality call then replaces the
  // default tables and must come after.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(im.w) * 3);
  for (int y = 0; y < im.h; ++y) {
    for (int x = 0; x < im.w; ++x) {
      const float* q = &im.p[(size_t(y) * im.w + x) * 4];
      row[x * 3] = to8(q[0]);
      row[x * 3 + 1] = to8(q[1]);
      row[x * 3 + 2] = to8(q[2]);
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&c, &rp, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

// Bytes are written low first by shifting, so the output does not depend on the host's byte order.
static void put16(FILE* f, uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
static void put32(FILE* f, uint32_t v) {
  uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void writeWAV(const std::string& rel, const std::vector<float>& s) {
  FILE* f = openOut(rel);
  uint32_t bytes = uint32_t(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes plus the data.
  // One second of sound is 88200 data bytes and gives 88236.
  put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);
  put16(f, 1);
  put32(f, 44100);
  put32(f, 44100 * 2);
  put16(f, 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, bytes);
  for (float v : s) {
    int i = int(std::lround(v * 32767.0f));
    // Clamped before the cast to 16 bits; a sample slightly above 1 would otherwise wrap to a loud
    // negative value.
    i = i < -32768 ? -32768 : (i > 32767 ? 32767 : i);
    put16(f, uint16_t(int16_t(i)));
  }
  std::fclose(f);
}

void writeBMP(const std::string& rel, const Img& im) {
  FILE* f = openOut(rel);
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16. The padding
  // stays 0 because the row buffer starts zeroed and only pixel bytes are overwritten.
  int rowBytes = (im.w * 3 + 3) & ~3;
  uint32_t size = 54 + rowBytes * im.h;
  std::fwrite("BM", 1, 2, f);
  put32(f, size);
  put32(f, 0);
  put32(f, 54);
  put32(f, 40);
  put32(f, im.w);
  put32(f, im.h);
  put16(f, 1);
  put16(f, 24);
  put32(f, 0);
  put32(f, rowBytes * im.h);
  put32(f, 2835);
  put32(f, 2835);
  put32(f, 0);
  put32(f, 0);
  std::vector<uint8_t> row(rowBytes, 0);
  // A positive height in the header means the bottom row comes first, and each pixel is stored
  // blue, green, red.
  for (int y = im.h - 1; y >= 0; --y) {
    for (int x = 0; x < im.w; ++x) {
      const float* q = &im.p[(size_t(y) * im.w + x) * 4];
      row[x * 3] = to8(q[2]);
      row[x * 3 + 1] = to8(q[1]);
      row[x * 3 + 2] = to8(q[0]);
    }
    std::fwrite(row.data(), 1, rowBytes, f);
  }
  std::fclose(f);
}

void writeList(const std::string& rel, const std::vector<std::string>& lines) {
  FILE* f = openOut(rel);
  // An empty list still creates the file, with no bytes in it.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) std::fputc('\n', f);
    std::fputs(lines[i].c_str(), f);
  }
  std::fclose(f);
}

// src is an ordinary path, while rel lies below the root. The source is opened first, so a missing
// one leaves no empty output behind.
void copyFile(const std::string& src, const std::string& rel) {
  FILE* in = std::fopen(src.c_str(), "rb");
  if (!in) die("missing " + src);
  FILE* out = openOut(rel);
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, out);
  std::fclose(in);
  std::fclose(out);
}

// Unlike the writers, this takes a path as given and does not add the root.
Img loadPNG(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return Img();
  Img im(s->w, s->h);
  SDL_LockSurface(s);
  int bpp = s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8* q = (Uint8*)s->pixels + y * s->pitch + x * bpp;
      Uint32 px = 0;
      // Copying bytes avoids an unaligned read for 3-byte pixels. For 8-bit pictures the value is
      // a palette index, which SDL_GetRGBA resolves through the surface's format.
      std::memcpy(&px, q, bpp > 4 ? 4 : bpp);
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
      im.set(x, y, rgb(r, g, b, a / 255.0f));
    }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return im;
}

}  // namespace dg
