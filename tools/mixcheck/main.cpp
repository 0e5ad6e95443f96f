// How loud the mix gets: plays campaign maps as the soak does (the AI plays every soldier), one
// pass of the frame loop every pass period of real time so that the sounds overlap as in a game,
// with the sound layer really open. Run it on SDL's disk audio driver, which writes the mix to a
// file, and it counts the samples of that file at full scale (clipped) and the one-second windows
// holding any:
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/mix.raw SDL_DISKAUDIODELAY=23 SDL_VIDEODRIVER=dummy
//     orvantis_mixcheck DATA PASSES MAP [MAP...]
//
// The mix is 16-bit stereo at 44.1 kHz, as the sound layer opens it.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../soak/Soak.h"
#include "sound/fsound.h"

namespace {
std::chrono::steady_clock::time_point g_derniere;
long g_periode_ms = 40;

// At each flip: the pass lasts its period of real time, as the audio plays in real time.
void cadence(SDL_Surface*) {
  const auto fin = g_derniere + std::chrono::milliseconds(g_periode_ms);
  std::this_thread::sleep_until(fin);
  g_derniere = std::chrono::steady_clock::now();
}

struct Mesure {
  long echantillons = 0, satures = 0, fenetres = 0, fenetres_saturees = 0;
  int crete = 0;
};

Mesure mesurer(const std::string& fichier) {
  Mesure m;
  FILE* f = std::fopen(fichier.c_str(), "rb");
  if (!f) return m;
  const long par_fenetre = 44100 * 2;
  std::vector<short> buf(par_fenetre);
  size_t n;
  while ((n = std::fread(buf.data(), sizeof(short), buf.size(), f)) > 0) {
    bool sature = false;
    for (size_t i = 0; i < n; ++i) {
      const int v = buf[i] < 0 ? -buf[i] : buf[i];
      if (v > m.crete) m.crete = v;
      if (buf[i] >= 32767 || buf[i] <= -32768) {
        ++m.satures;
        sature = true;
      }
    }
    m.echantillons += static_cast<long>(n);
    ++m.fenetres;
    if (sature) ++m.fenetres_saturees;
  }
  std::fclose(f);
  return m;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <datadir> <passes> <map> [map...]\n", argv[0]);
    return 2;
  }
  const long passes = std::strtol(argv[2], nullptr, 10);
  const char* fichier = std::getenv("SDL_DISKAUDIOFILE");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  if (!soak::Demarrer(argv[1])) {
    std::fprintf(stderr, "cannot start the game in %s\n", argv[1]);
    return 1;
  }
  if (!sound::audioOpen()) {
    std::fprintf(stderr, "the sound layer did not open (SDL_AUDIODRIVER=disk?)\n");
    return 1;
  }
  g_derniere = std::chrono::steady_clock::now();
  platform::setFlipOverlay(&cadence, nullptr);
  const std::vector<soak::Carte> cartes = soak::Cartes();
  for (int a = 3; a < argc; ++a)
    for (const soak::Carte& c : cartes)
      if (c.fichier == argv[a]) {
        const soak::Resultat r = soak::SoakerCarte(c, passes, false, soak::ModeHero::IA);
        std::printf("%s: %ld passes, %ld shots, %ld deaths%s%s\n", c.fichier.c_str(), r.passes, r.tirs,
                    r.morts, r.faute.empty() ? "" : ", fault: ", r.faute.c_str());
      }
  platform::setFlipOverlay(nullptr, nullptr);
  const sound::MixStats st = sound::mixStats();
  std::printf("limiter: %ld frames mixed, %ld turned down, %ld clipped by the mixer before it, peak %d\n",
              st.frames, st.limitedFrames, st.clippedInside, st.peak);
  soak::Terminer();
  FSOUND_Close();
  if (!fichier) return 0;
  const Mesure m = mesurer(fichier);
  std::printf(
      "mix: %ld samples, %ld at full scale (%.4f %%), peak %d, %ld of %ld one-second windows clipped\n",
      m.echantillons, m.satures, m.echantillons ? 100.0 * m.satures / m.echantillons : 0.0, m.crete,
      m.fenetres_saturees, m.fenetres);
  return 0;
}
