// Synthesised sounds: shots per weapon family, reload, impacts, explosion, cries,
// vehicle boarding and one seamless ambience loop per backdrop. Mono 16-bit 44.1 kHz.
#include <cmath>

#include "gen.h"

namespace dg {

// Builds game sounds by layering filtered noise and gliding sine tones in float buffers, then
// writes them out as WAV files. Each sound starts as a zeroed buffer, noiseHit and tone add their
// layers into it, and normalize scales the sum, so normalizing has to come last. Layer amplitudes
// therefore matter only relative to each other within one sound. Random generators start from
// fixed seeds, and genSounds drives the whole run.
static const float kRate = 44100.0f;
static const float kPi = 3.14159265f;

static std::vector<float> buf(float seconds) { return std::vector<float>(size_t(seconds * kRate), 0.0f); }

// noise burst through a one-pole low-pass, exponential decay
static void noiseHit(std::vector<float>& s, float t0, float dur, float amp, float decay, float cutoff,
                     uint32_t seed) {
  Rng r(seed);
  // Per-sample smoothing factor for the cutoff: 3000 Hz gives about 0.35, and a lower cutoff gives
  // a smaller factor, hence duller and also quieter noise.
  float lp = 0, a = 1 - std::exp(-2 * kPi * cutoff / kRate);
  size_t i0 = size_t(t0 * kRate), n = size_t(dur * kRate);
  for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
    float t = i / kRate;
    lp += a * ((r.f() * 2 - 1) - lp);
    s[i0 + i] += lp * amp * std::exp(-t * decay);
  }
}
static void tone(std::vector<float>& s, float t0, float dur, float f0, float f1, float amp, float decay) {
  size_t i0 = size_t(t0 * kRate), n = size_t(dur * kRate);
  float ph = 0;
  for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
    float t = i / kRate, f = f0 + (f1 - f0) * (t / dur);
    // The phase is accumulated because the frequency moves; sin(2 * pi * f * t) with a changing f
    // would glide past f1.
    ph += 2 * kPi * f / kRate;
    // The attack ramp reaches full level after 2.5 ms, which avoids a click at the start.
    float env = std::exp(-t * decay) * std::min(1.0f, t * 400);
    s[i0 + i] += std::sin(ph) * amp * env;
  }
}
static void normalize(std::vector<float>& s, float peak = 0.85f) {
  // The floor keeps a silent buffer from dividing by zero; it simply stays silent.
  float m = 1e-6f;
  for (float v : s) m = std::max(m, std::fabs(v));
  for (float& v : s) v *= peak / m;
}
static std::vector<float> shot(int family) {
  // 0 pistol, 1 rifle, 2 sniper, 3 shotgun, 4 heavy, 5 launcher
  std::vector<float> s = buf(family == 5 ? 0.7f : 0.35f);
  switch (family) {
    case 0:
      noiseHit(s, 0, 0.25f, 1, 30, 3000, 1);
      tone(s, 0, 0.1f, 400, 120, 0.5f, 40);
      break;
    case 1:
      noiseHit(s, 0, 0.3f, 1, 22, 2200, 2);
      tone(s, 0, 0.12f, 220, 80, 0.6f, 30);
      break;
    case 2:
      noiseHit(s, 0, 0.35f, 1, 12, 1600, 3);
      tone(s, 0, 0.2f, 160, 50, 0.8f, 14);
      break;
    case 3:
      noiseHit(s, 0, 0.35f, 1, 10, 900, 4);
      noiseHit(s, 0.01f, 0.2f, 0.6f, 25, 4000, 5);
      break;
    case 4:
      // Four bursts start 70 ms apart and last 100 ms, so they overlap slightly; the last ends at
      // 0.31 s, inside the 0.35 s buffer.
      for (int k = 0; k < 4; ++k) noiseHit(s, k * 0.07f, 0.1f, 0.9f, 45, 2500, 6 + k);
      break;
    default:
      noiseHit(s, 0, 0.7f, 1, 5, 600, 10);
      tone(s, 0, 0.5f, 300, 900, 0.3f, 4);
      break;
  }
  normalize(s);
  return s;
}

static std::vector<float> ambience(int kind) {
  // loops seamlessly: every component is periodic over the 3 s buffer
  const float L = 3.0f;
  std::vector<float> s = buf(L);
  size_t n = s.size();
  // One generator feeds the noise first and the chirp positions after it, so changing the number
  // of noise samples also moves the chirps.
  Rng r(40 + kind);
  // wind / hum: noise cross-faded with itself shifted by half a loop
  std::vector<float> w(n);
  float lp = 0, a = 1 - std::exp(-2 * kPi * (kind == 1 ? 500.0f : 300.0f) / kRate);
  for (size_t i = 0; i < n; ++i) {
    lp += a * ((r.f() * 2 - 1) - lp);
    w[i] = lp;
  }
  for (size_t i = 0; i < n; ++i) {
    // Here t is the fraction of the loop, not seconds. The shifted copy jumps from the end of w to
    // its start at mid-loop, exactly where fade is 1 and its weight is 0. At the loop point fade
    // is 0, and that copy runs on from w[n/2 - 1] to w[n/2].
    float t = float(i) / n, fade = 0.5f - 0.5f * std::cos(2 * kPi * t);
    // The swell makes two whole cycles per loop, so its level also meets at the join.
    s[i] = (w[i] * fade + w[(i + n / 2) % n] * (1 - fade)) * 0.5f * (0.7f + 0.3f * std::sin(2 * kPi * t * 2));
  }
  // chirps (forest), distant engine (city), cicadas (desert), crickets (night)
  for (int e = 0; e < 6; ++e) {
    // The 0.4 s margin leaves room for the longest chirp, 0.35 s for the city; a longer one would
    // be cut off at the loop point.
    float t0 = r.range(0, L - 0.4f);
    if (kind == 0)
      tone(s, t0, 0.12f, 2400, 3200, 0.15f, 20), tone(s, t0 + 0.15f, 0.1f, 2600, 3400, 0.12f, 20);
    if (kind == 1) tone(s, t0, 0.35f, 90, 70, 0.08f, 2);
    if (kind == 2) tone(s, t0, 0.3f, 5200, 5200, 0.04f, 4);
    if (kind == 3)
      for (int k = 0; k < 3; ++k) tone(s, t0 + k * 0.06f, 0.04f, 4300, 4300, 0.08f, 30);
  }
  normalize(s, 0.5f);
  return s;
}

void genSounds() {
  // Indexed like kFirearms, so both must keep the same order: entry 8 selects family 5, the
  // launcher.
  const int family[12] = {0, 1, 0, 3, 2, 1, 1, 0, 5, 4, 1, 2};
  for (int i = 0; i < 12; ++i)
    writeWAV(std::string("Armes/") + kFirearms[i] + "/" + kFirearms[i] + ".wav", shot(family[i]));
  writeWAV("Armes/tir.wav", shot(1));
  {
    std::vector<float> s = buf(0.5f);
    noiseHit(s, 0.0f, 0.05f, 0.8f, 80, 5000, 20);
    tone(s, 0.0f, 0.04f, 1800, 1500, 0.4f, 80);
    noiseHit(s, 0.3f, 0.06f, 1.0f, 70, 6000, 21);
    tone(s, 0.3f, 0.05f, 2200, 1900, 0.5f, 70);
    normalize(s, 0.7f);
    writeWAV("Armes/recharger.wav", s);
  }
  {
    std::vector<float> s = buf(0.15f);
    noiseHit(s, 0, 0.15f, 1, 50, 2500, 22);
    tone(s, 0, 0.08f, 900, 300, 0.4f, 50);
    normalize(s, 0.7f);
    writeWAV("Armes/Impact.wav", s);
  }
  {
    std::vector<float> s = buf(0.4f);
    noiseHit(s, 0, 0.1f, 1, 60, 4000, 23);
    tone(s, 0, 0.35f, 1400, 1400, 0.5f, 8);
    tone(s, 0, 0.35f, 2100, 2100, 0.3f, 8);
    normalize(s, 0.75f);
    writeWAV("Armes/Headshot.wav", s);
  }
  {
    std::vector<float> s = buf(1.4f);
    noiseHit(s, 0, 1.4f, 1, 3.5f, 400, 24);
    noiseHit(s, 0, 0.3f, 0.6f, 15, 3000, 25);
    tone(s, 0, 0.8f, 70, 35, 0.7f, 4);
    normalize(s, 0.9f);
    writeWAV("Armes/Explosion.wav", s);
  }
  for (int sex = 0; sex < 2; ++sex) {  // death cries: a falling voiced glide
    std::vector<float> s = buf(0.7f);
    float f0 = sex ? 520 : 260;
    size_t n = s.size();
    float ph = 0;
    Rng r(30 + sex);
    for (size_t i = 0; i < n; ++i) {
      // The pitch falls from 1.1 to 0.65 times f0, so 260 Hz goes from 286 to 169 Hz, with a 2%
      // vibrato at about 6 Hz.
      float t = i / kRate, f = f0 * (1.1f - 0.45f * t / 0.7f) * (1 + 0.02f * std::sin(t * 40));
      ph += 2 * kPi * f / kRate;
      // The harmonics reuse the same phase, so they stay locked to the falling pitch.
      float v = std::sin(ph) + 0.5f * std::sin(2 * ph) + 0.3f * std::sin(3 * ph) + 0.15f * (r.f() - 0.5f);
      float env = std::min(1.0f, t * 30) * std::exp(-t * 3.0f);
      s[i] = v * env;
    }
    normalize(s, 0.8f);
    writeWAV(sex ? "Armes/crifemme.wav" : "Armes/crihomme.wav", s);
  }
  {
    std::vector<float> s = buf(0.6f);
    noiseHit(s, 0, 0.08f, 0.8f, 60, 2000, 26);  // hatch
    tone(s, 0.1f, 0.5f, 60, 110, 0.6f, 2);      // engine starts
    noiseHit(s, 0.1f, 0.5f, 0.3f, 3, 300, 27);
    normalize(s, 0.8f);
    writeWAV("Vehicules/default.wav", s);
  }
  // The order must match the kind numbers in ambience, since k serves as both folder index and
  // kind.
  const char* fonds[4] = {"foret/", "ville/", "desert/", "nuit/"};
  for (int k = 0; k < 4; ++k) writeWAV(std::string("Fonds/") + fonds[k] + "Ambiance.wav", ambience(k));
  // a new map's default backdrop name is a picture name, not a folder: its files hang on it
  writeWAV("Fonds/fond2.pngAmbiance.wav", ambience(0));
}

}  // namespace dg
