// File writers of the data generator: PNG (libpng), JPEG (libjpeg), WAV, BMP, text lists.
// All paths are relative to the output root set with setRoot(); folders are created on demand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster.h"

namespace dg {

void setRoot(const std::string& root);
const std::string& root();
std::string full(const std::string& rel);
void ensureDir(const std::string& relDir);

void writePNG(const std::string& rel, const Img& im, bool rgb = false);
// For pictures the game veils with per-surface alpha (SDL 1.2 ignores it on pictures with an
// alpha channel): RGB with one transparent colour (a tRNS colour key). A pixel is kept when its
// opacity, measured against the opacity the game gives the whole picture, beats an ordered
// dither, so soft edges stay soft once veiled.
void writePNGKeyed(const std::string& rel, const Img& im, float gameOpacity);
extern const uint8_t kKeyColour[3];
void writeJPG(const std::string& rel, const Img& im, int quality = 82);
void writeWAV(const std::string& rel, const std::vector<float>& mono);  // 44.1 kHz, 16-bit
void writeBMP(const std::string& rel, const Img& im);                   // 24-bit
// Catalog text: entries joined by LF, no CR, no final LF.
void writeList(const std::string& rel, const std::vector<std::string>& lines);
void copyFile(const std::string& src, const std::string& rel);

long filesWritten();

// Reads any picture SDL_image knows into an image (empty 0x0 image when it cannot).
Img loadPNG(const std::string& path);

}  // namespace dg
