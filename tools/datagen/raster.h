// Small anti-aliased software rasteriser used by the data generator.
// Every shape is rendered from a signed distance, so edges get one pixel of
// coverage-based smoothing. Pixels are stored premultiplied, 0..1 floats.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace dg {

struct Col {
  float r, g, b, a;
};
Col rgb(int r, int g, int b, float a = 1.0f);
Col mix(Col a, Col b, float t);
Col shade(Col c, float f);  // f < 1 darker, > 1 lighter (clamped)
Col withA(Col c, float a);

struct V2 {
  float x, y;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float len(V2 a) { return std::sqrt(dot(a, a)); }
inline V2 lerp(V2 a, V2 b, float t) { return a + (b - a) * t; }
inline V2 polar(float deg, float r) {
  float a = deg * 3.14159265f / 180.0f;
  return {std::cos(a) * r, std::sin(a) * r};
}
inline V2 nrm(V2 a) {
  float l = len(a);
  return l > 1e-6f ? a * (1.0f / l) : V2{0, 0};
}
inline V2 perp(V2 a) { return {-a.y, a.x}; }

struct Img {
  int w = 0, h = 0;
  std::vector<float> p;  // premultiplied RGBA
  Img() = default;
  Img(int w_, int h_) : w(w_), h(h_), p(size_t(w_) * h_ * 4, 0.0f) {}
  void blend(int x, int y, Col c, float cov);  // source-over with coverage
  void set(int x, int y, Col c);               // overwrite (straight colour)
  Col get(int x, int y) const;                 // straight colour
  void fill(Col c);
  void over(const Img& src, int dx, int dy, float alpha = 1.0f);
  Img flippedX() const;
  Img scaled(float s) const;     // box/bilinear resample
  Img rotated(float deg) const;  // bilinear, canvas grows to fit
  void multiplyAlpha(float a);
  void opaque(Col under);  // composite over a solid colour, alpha becomes 1
};

// Drawing pen: coordinates go through a scale + offset (+ optional mirror)
// so one figure routine can draw a 130 px sprite or a 3x menu portrait.
class Pen {
 public:
  explicit Pen(Img& im) : im_(im) {}
  Img& img() { return im_; }
  float s = 1.0f, ox = 0.0f, oy = 0.0f;
  float opacity = 1.0f;

  void circle(V2 c, float r, Col col);
  void ellipse(V2 c, float rx, float ry, Col col, float rotDeg = 0);
  void capsule(V2 a, V2 b, float ra, float rb, Col col);
  void line(V2 a, V2 b, float width, Col col) { capsule(a, b, width * 0.5f, width * 0.5f, col); }
  void poly(const std::vector<V2>& pts, Col col);
  void rect(float x, float y, float w, float h, Col col, float radius = 0);
  void ring(V2 c, float r, float width, Col col);
  // shapes with a dark outline and a soft highlight: the house style of sprites
  void limb(V2 a, V2 b, float ra, float rb, Col col, float outline = 1.0f);
  void blob(V2 c, float r, Col col, float outline = 1.0f);
  void polyO(const std::vector<V2>& pts, Col col, float outline = 1.0f);
  void rectO(float x, float y, float w, float h, Col col, float radius = 0, float outline = 1.0f);

  V2 T(V2 p) const { return {ox + p.x * s, oy + p.y * s}; }

 private:
  template <class F>
  void raster(float x0, float y0, float x1, float y1, Col col, F sdf);
  Img& im_;
};

// Text through SDL_ttf with the project font (Latin-1 bytes).
void setFontPath(const std::string& path);
void text(Img& im, const std::string& s, int x, int y, int pt, Col col, int align = 0,
          bool bold = false);  // align 0 left, 1 centre, 2 right; y = top
int textWidth(const std::string& s, int pt, bool bold = false);

// Deterministic pseudo-random numbers.
struct Rng {
  uint32_t st;
  explicit Rng(uint32_t seed) : st(seed ? seed : 1u) {}
  uint32_t next() {
    st ^= st << 13;
    st ^= st >> 17;
    st ^= st << 5;
    return st;
  }
  float f() { return (next() & 0xFFFFFF) / float(0x1000000); }
  float range(float a, float b) { return a + (b - a) * f(); }
};

float valueNoise(float x, float y, uint32_t seed);  // smooth 0..1
float fbm(float x, float y, uint32_t seed, int oct = 4);

void vgradient(Img& im, int y0, int y1, Col top, Col bottom);

}  // namespace dg
