/*
 * Software drawing on float RGBA images: pixel compositing, resampling, antialiased shapes, text
 * and noise. Img stores colour premultiplied by alpha, while Col carries straight colour; set,
 * blend and get convert between them. Pen's basic shapes each hand a bounding box and a signed
 * distance function to Pen::raster, which turns distance into edge coverage and calls Img::blend.
 * The outlined shapes are stacks of the basic ones, drawn from back to front. Fonts are opened on
 * first use from the path given to setFontPath and kept for the whole run.
 */
#include "raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace dg {

static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Col rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// Alpha is interpolated as well, and t is not clamped, so callers keep it between 0 and 1.
Col mix(Col a, Col b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Up to 1 the factor darkens towards black; above 1 the excess moves the colour towards white. At
// 1.25 a channel of 0.4 becomes 0.4 + 0.6 * 0.25 = 0.55.
Col shade(Col c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = f - 1;
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Col withA(Col c, float a) { return {c.r, c.g, c.b, a}; }

// Source-over compositing with cov as a second opacity. Opaque white at coverage 0.5 on an empty
// pixel stores 0.5 in all four channels. Points outside the image are ignored, so text and shapes
// need no clipping of their own.
void Img::blend(int x, int y, Col c, float cov) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  float a = clamp01(c.a * cov);
  if (a <= 0) return;
  float* q = &p[(size_t(y) * w + x) * 4];
  float k = 1 - a;
  q[0] = c.r * a + q[0] * k;
  q[1] = c.g * a + q[1] * k;
  q[2] = c.b * a + q[2] * k;
  q[3] = a + q[3] * k;
}
// Replaces the pixel, including its alpha, instead of compositing over it.
void Img::set(int x, int y, Col c) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  float* q = &p[(size_t(y) * w + x) * 4];
  q[0] = c.r * c.a;
  q[1] = c.g * c.a;
  q[2] = c.b * c.a;
  q[3] = c.a;
}
// Returns straight colour; nearly transparent pixels give zeros, which avoids a division by a
// vanishing alpha.
Col Img::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
  const float* q = &p[(size_t(y) * w + x) * 4];
  if (q[3] <= 1e-6f) return {0, 0, 0, 0};
  return {q[0] / q[3], q[1] / q[3], q[2] / q[3], q[3]};
}
void Img::fill(Col c) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(x, y, c);
}
void Img::over(const Img& src, int dx, int dy, float alpha) {
  for (int y = 0; y < src.h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= h) continue;
    for (int x = 0; x < src.w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= w) continue;
      const float* s = &src.p[(size_t(y) * src.w + x) * 4];
      float a = s[3] * alpha;
      if (a <= 0) continue;
      float* q = &p[(size_t(ty) * w + tx) * 4];
      float k = 1 - a;
      // The source is already premultiplied, so its colour is scaled by the extra alpha only and
      // not by its own alpha again.
      q[0] = s[0] * alpha + q[0] * k;
      q[1] = s[1] * alpha + q[1] * k;
      q[2] = s[2] * alpha + q[2] * k;
      q[3] = a + q[3] * k;
    }
  }
}
Img Img::flippedX() const {
  Img o(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) o.p[(size_t(y) * w + x) * 4 + c] = p[(size_t(y) * w + (w - 1 - x)) * 4 + c];
  return o;
}
// Whole coordinates fall on pixel centres: fx = 2.25 takes 0.75 of column 2 and 0.25 of column 3.
// Neighbours outside the image add nothing, so borders fade to transparent. Averaging
// premultiplied values keeps the colour of transparent pixels from bleeding into the edges.
static void sampleBilinear(const Img& im, float fx, float fy, float out[4]) {
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  for (int c = 0; c < 4; ++c) out[c] = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      int xx = x0 + i, yy = y0 + j;
      if (xx < 0 || yy < 0 || xx >= im.w || yy >= im.h) continue;
      float wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const float* q = &im.p[(size_t(yy) * im.w + xx) * 4];
      for (int c = 0; c < 4; ++c) out[c] += q[c] * wgt;
    }
}
Img Img::scaled(float sc) const {
  int nw = std::max(1, int(w * sc + 0.5f)), nh = std::max(1, int(h * sc + 0.5f));
  Img o(nw, nh);
  // When shrinking, each output pixel averages a grid of samples so that thin details are not
  // skipped: a scale of 0.3 gives 4 x 4 samples. Enlarging takes one. The scale must be above
  // zero.
  int ss = sc < 1 ? int(std::ceil(1 / sc)) : 1;
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          float v[4];
          // The half-pixel terms line up pixel centres, not corners; at scale 1 the coordinate is
          // x itself and the result is an exact copy.
          sampleBilinear(*this, (x + (i + 0.5f) / ss) / sc - 0.5f, (y + (j + 0.5f) / ss) / sc - 0.5f, v);
          for (int c = 0; c < 4; ++c) acc[c] += v[c];
        }
      for (int c = 0; c < 4; ++c) o.p[(size_t(y) * nw + x) * 4 + c] = acc[c] / (ss * ss);
    }
  return o;
}
// Walks the output and looks up the source point for each pixel, so no holes appear. The result is
// the turned bounding box plus one pixel, even without rotation: 10 x 4 at 0 degrees gives 11 x 5.
// Callers must therefore place it using the returned size.
Img Img::rotated(float deg) const {
  float a = deg * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
  int nw = int(std::ceil(std::fabs(w * ca) + std::fabs(h * sa))) + 1;
  int nh = int(std::ceil(std::fabs(w * sa) + std::fabs(h * ca))) + 1;
  Img o(nw, nh);
  float cx = w * 0.5f, cy = h * 0.5f, ncx = nw * 0.5f, ncy = nh * 0.5f;
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      float dx = x + 0.5f - ncx, dy = y + 0.5f - ncy;
      // counter-clockwise on screen (y down): inverse rotate
      float sx = ca * dx - sa * dy + cx - 0.5f, sy = sa * dx + ca * dy + cy - 0.5f;
      sampleBilinear(*this, sx, sy, &o.p[(size_t(y) * nw + x) * 4]);
    }
  return o;
}
void Img::multiplyAlpha(float a) {
  // Scaling all four channels is right because colour is premultiplied; scaling alpha alone would
  // brighten the picture.
  for (auto& v : p) v *= a;
}
// Puts the image over a solid background u, whose own alpha is ignored, and leaves each pixel at
// alpha 1.
void Img::opaque(Col u) {
  for (int i = 0; i < w * h; ++i) {
    float* q = &p[size_t(i) * 4];
    float k = 1 - q[3];
    q[0] += u.r * k;
    q[1] += u.g * k;
    q[2] += u.b * k;
    q[3] = 1;
  }
}

// sdf receives a pixel centre in image pixels and returns its distance to the shape's edge,
// negative inside. Coverage is 0.5 - d clamped to 0..1, so a centre right on the edge gets half
// and the ramp is one pixel wide.
template <class F>
void Pen::raster(float x0, float y0, float x1, float y1, Col col, F sdf) {
  // One spare pixel on each side leaves room for the soft edge, and clipping to the image keeps
  // the loops short for shapes lying partly outside.
  int ix0 = std::max(0, int(std::floor(x0 - 1))), iy0 = std::max(0, int(std::floor(y0 - 1)));
  int ix1 = std::min(im_.w - 1, int(std::ceil(x1 + 1))), iy1 = std::min(im_.h - 1, int(std::ceil(y1 + 1)));
  col.a *= opacity;
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      float d = sdf(V2{x + 0.5f, y + 0.5f});
      float cov = clamp01(0.5f - d);
      if (cov > 0) im_.blend(x, y, col, cov);
    }
}

void Pen::circle(V2 c, float r, Col col) {
  V2 C = T(c);
  float R = r * s;
  raster(C.x - R, C.y - R, C.x + R, C.y + R, col, [&](V2 p) { return len(p - C) - R; });
}
void Pen::ellipse(V2 c, float rx, float ry, Col col, float rotDeg) {
  // The box uses the larger radius both ways, so it holds the ellipse at any rotation.
  V2 C = T(c);
  float RX = rx * s, RY = ry * s, m = std::max(RX, RY);
  float a = rotDeg * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
  float mn = std::min(RX, RY);
  raster(C.x - m, C.y - m, C.x + m, C.y + m, col, [&](V2 p) {
    V2 d = p - C;
    // Brings the point into the ellipse's own axes. With y pointing down, a positive angle turns
    // the shape clockwise on screen, the opposite of Img::rotated.
    V2 q{ca * d.x + sa * d.y, -sa * d.x + ca * d.y};
    float k = std::sqrt((q.x * q.x) / (RX * RX) + (q.y * q.y) / (RY * RY));
    // An approximate distance, exact for a circle. With radii 20 and 10, a point 22 along the long
    // axis gives k = 1.1 and a distance of 1 instead of 2, so the long ends look slightly softer.
    return (k - 1) * mn;
  });
}
void Pen::capsule(V2 a, V2 b, float ra, float rb, Col col) {
  V2 A = T(a), B = T(b);
  float RA = ra * s, RB = rb * s, m = std::max(RA, RB);
  V2 ab = B - A;
  // The floor avoids a division by zero when both ends coincide; t is then 0 and the shape is a
  // circle of radius ra.
  float l2 = std::max(dot(ab, ab), 1e-6f);
  raster(std::min(A.x, B.x) - m, std::min(A.y, B.y) - m, std::max(A.x, B.x) + m, std::max(A.y, B.y) + m, col,
         [&](V2 p) {
           // t is the nearest position along the segment, and the radius is interpolated with it,
           // which makes a tapered limb.
           float t = clamp01(dot(p - A, ab) / l2);
           return len(p - (A + ab * t)) - (RA + (RB - RA) * t);
         });
}
void Pen::poly(const std::vector<V2>& pts, Col col) {
  if (pts.size() < 3) return;
  std::vector<V2> P;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& q : pts) {
    V2 t = T(q);
    P.push_back(t);
    x0 = std::min(x0, t.x), y0 = std::min(y0, t.y), x1 = std::max(x1, t.x), y1 = std::max(y1, t.y);
  }
  size_t n = P.size();
  raster(x0, y0, x1, y1, col, [&](V2 p) {
    float d = 1e9f;
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      V2 e = P[i] - P[j], w = p - P[j];
      float t = clamp01(dot(w, e) / std::max(dot(e, e), 1e-9f));
      d = std::min(d, len(w - e * t));
      // Even-odd test: each edge crossed to the right of the point flips the state, so overlapping
      // parts of a self-crossing outline become holes. The first condition also rules out
      // horizontal edges, which would divide by zero.
      if (((P[i].y > p.y) != (P[j].y > p.y)) &&
          (p.x < (P[j].x - P[i].x) * (p.y - P[i].y) / (P[j].y - P[i].y) + P[i].x))
        in = !in;
    }
    return in ? -d : d;
  });
}
void Pen::rect(float x, float y, float w, float h, Col col, float radius) {
  V2 A = T({x, y});
  // The radius is limited to half the shorter side: a 10 x 4 rectangle asking for 5 gets 2 and has
  // fully round ends.
  float W = w * s, H = h * s, R = std::min(radius * s, std::min(W, H) * 0.5f);
  V2 c{A.x + W * 0.5f, A.y + H * 0.5f};
  raster(A.x, A.y, A.x + W, A.y + H, col, [&](V2 p) {
    float qx = std::fabs(p.x - c.x) - (W * 0.5f - R), qy = std::fabs(p.y - c.y) - (H * 0.5f - R);
    float ox_ = std::max(qx, 0.0f), oy_ = std::max(qy, 0.0f);
    // The root measures the distance to the corner arc outside the inner box; the min term
    // supplies the negative distance inside it.
    return std::sqrt(ox_ * ox_ + oy_ * oy_) + std::min(std::max(qx, qy), 0.0f) - R;
  });
}
void Pen::ring(V2 c, float r, float width, Col col) {
  V2 C = T(c);
  // Half the width lies on each side of r, so radius 10 and width 4 cover 8 to 12.
  float R = r * s, Wd = width * s * 0.5f;
  raster(C.x - R - Wd, C.y - R - Wd, C.x + R + Wd, C.y + R + Wd, col,
         [&](V2 p) { return std::fabs(len(p - C) - R) - Wd; });
}
static Col outlineOf(Col c) { return withA(shade(c, 0.45f), c.a); }
// The outline is a larger dark capsule under the body, so with a translucent colour it shows
// through. The faint highlight is shifted up and to the left, as in blob, so the light comes from
// the same side.
void Pen::limb(V2 a, V2 b, float ra, float rb, Col col, float o) {
  if (o > 0) capsule(a, b, ra + o, rb + o, outlineOf(col));
  capsule(a, b, ra, rb, col);
  V2 off{-0.3f * ra, -0.35f * ra};
  capsule(a + off, b + off, ra * 0.45f, rb * 0.45f, withA(shade(col, 1.25f), col.a * 0.35f));
}
void Pen::blob(V2 c, float r, Col col, float o) {
  if (o > 0) circle(c, r + o, outlineOf(col));
  circle(c, r, col);
  circle(c + V2{-0.3f * r, -0.3f * r}, r * 0.5f, withA(shade(col, 1.25f), col.a * 0.35f));
}
void Pen::polyO(const std::vector<V2>& pts, Col col, float o) {
  if (o > 0) {
    Col oc = outlineOf(col);
    // Capsules of radius o straddle each edge; the polygon drawn afterwards covers their inner
    // half and leaves a border o thick outside.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) capsule(pts[j], pts[i], o, o, oc);
  }
  poly(pts, col);
}
void Pen::rectO(float x, float y, float w, float h, Col col, float radius, float o) {
  // Enlarging the radius by o as well keeps the border equally thick around the corners.
  if (o > 0) rect(x - o, y - o, w + 2 * o, h + 2 * o, outlineOf(col), radius + o);
  rect(x, y, w, h, col, radius);
}

// ---- text ----
static std::string g_font;
// Keyed by size and boldness, and never emptied. A size already opened keeps its old font after
// setFontPath, so the path must be set before the first text.
static std::map<std::pair<int, bool>, TTF_Font*> g_fonts;
void setFontPath(const std::string& p) { g_font = p; }
static TTF_Font* font(int pt, bool bold) {
  auto k = std::make_pair(pt, bold);
  auto it = g_fonts.find(k);
  if (it != g_fonts.end()) return it->second;
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* f = TTF_OpenFont(g_font.c_str(), pt);
  if (!f) {
    std::fprintf(stderr, "orvantis_datagen: cannot open font %s\n", g_font.c_str());
    std::exit(2);
  }
  // The style belongs to the font handle, which is why bold and plain need separate cache entries.
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  g_fonts[k] = f;
  return f;
}
int textWidth(const std::string& s, int pt, bool bold) {
  int w = 0, h = 0;
  TTF_SizeText(font(pt, bold), s.c_str(), &w, &h);
  return w;
}
// y is the top of the text; align 0 starts at x, 1 centres on it and 2 ends there. The glyphs are
// rendered white and only their alpha is used, as coverage for col, so col's own alpha also
// counts.
void text(Img& im, const std::string& s, int x, int y, int pt, Col col, int align, bool bold) {
  if (s.empty()) return;
  SDL_Color white{255, 255, 255, 0};
  SDL_Surface* surf = TTF_RenderText_Blended(font(pt, bold), s.c_str(), white);
  if (!surf) return;
  if (align == 1) x -= surf->w / 2;
  if (align == 2) x -= surf->w;
  SDL_LockSurface(surf);
  for (int j = 0; j < surf->h; ++j)
    for (int i = 0; i < surf->w; ++i) {
      Uint32 px = *(Uint32*)((Uint8*)surf->pixels + j * surf->pitch + i * 4);
      Uint8 r, g, b, a;
      SDL_GetRGBA(px, surf->format, &r, &g, &b, &a);
      if (a) im.blend(x + i, y + j, col, a / 255.0f);
    }
  SDL_UnlockSurface(surf);
  SDL_FreeSurface(surf);
}

// ---- noise ----
static float hash2(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates hash as reliably as positive
  // ones.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeping 24 bits makes the value exact in a float and always below 1.
  return (h & 0xFFFFFF) / float(0x1000000);
}
float valueNoise(float x, float y, uint32_t seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float tx = x - xi, ty = y - yi;
  // Smooths the fraction so the slope is zero at grid points; plain linear weights would show the
  // grid as creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = hash2(xi, yi, seed), b = hash2(xi + 1, yi, seed), c = hash2(xi, yi + 1, seed),
        d = hash2(xi + 1, yi + 1, seed);
  // Bilinear blend of the four corners, multiplied out: with tx and ty both 1 everything cancels
  // except d.
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}
// Each octave doubles the frequency and halves the weight, and the shifted seed keeps octaves from
// repeating one pattern. Dividing by the sum of weights, 0.875 for three octaves, keeps the result
// within 0..1. oct must be at least 1, or that sum is zero.
float fbm(float x, float y, uint32_t seed, int oct) {
  float s = 0, amp = 0.5f, tot = 0;
  for (int i = 0; i < oct; ++i) {
    s += valueNoise(x, y, seed + i * 17) * amp;
    tot += amp;
    x *= 2;
    y *= 2;
    amp *= 0.5f;
  }
  return s / tot;
}
void vgradient(Img& im, int y0, int y1, Col top, Col bottom) {
  for (int y = std::max(0, y0); y < std::min(im.h, y1); ++y) {
    // y1 is exclusive and its last row gets exactly the bottom colour: rows 0 to 4 of a 5-row
    // gradient use 0, 0.25, 0.5, 0.75 and 1. The unclipped y0 is used, so cutting at the image
    // edge does not shift the colours. A single row takes the top colour.
    Col c = mix(top, bottom, float(y - y0) / std::max(1, y1 - y0 - 1));
    for (int x = 0; x < im.w; ++x) im.set(x, y, c);
  }
}

}  // namespace dg
