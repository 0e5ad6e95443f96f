#include "input/Gamepad.h"
#include "Branchements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Fonctions.h"
#include "Headers.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"

namespace gamepad {

const char* const kFile = "Manette.sp";

bool Mapping::operator==(const Mapping& o) const {
  return moveX == o.moveX && moveY == o.moveY && aimX == o.aimX && aimY == o.aimY && fireAxis == o.fireAxis &&
         buttonA == o.buttonA && buttonB == o.buttonB && buttonX == o.buttonX && buttonY == o.buttonY &&
         leftShoulder == o.leftShoulder && rightShoulder == o.rightShoulder && back == o.back &&
         start == o.start && hat == o.hat && deadZone == o.deadZone;
}

namespace {

Mapping g_mapping;

// The numbers of the file, by name, with the largest value each may take.
struct Champ {
  const char* nom;
  int Mapping::*membre;
  int max;
};
const Champ kChamps[] = {
    {"moveX", &Mapping::moveX, 255},
    {"moveY", &Mapping::moveY, 255},
    {"aimX", &Mapping::aimX, 255},
    {"aimY", &Mapping::aimY, 255},
    {"fireAxis", &Mapping::fireAxis, 255},
    {"buttonA", &Mapping::buttonA, 255},
    {"buttonB", &Mapping::buttonB, 255},
    {"buttonX", &Mapping::buttonX, 255},
    {"buttonY", &Mapping::buttonY, 255},
    {"leftShoulder", &Mapping::leftShoulder, 255},
    {"rightShoulder", &Mapping::rightShoulder, 255},
    {"back", &Mapping::back, 255},
    {"start", &Mapping::start, 255},
    {"hat", &Mapping::hat, 255},
    {"deadZone", &Mapping::deadZone, 32766},
};

// What the pad plays, once the sources that share a part are merged (stick or hat, shoulder or
// trigger).
enum Part { Gauche, Droite, Haut, Bas, A, B, X, Y, Secondaire, Tir, Retour, Depart, kParts };

// What a press sent, so that its release sends the same thing even if the screen changed since
// (a button pressed in the level and released in the pause menu lifts the level's key).
struct Envoi {
  enum Genre { Rien, Touche, Bouton } genre = Rien;
  int code = 0;
};

struct Etat {
  bool actif = false;
  bool niveau = false;
  SDL_Joystick* manette = nullptr;
  bool stick[4] = {};  // left, right, up, down from the left stick
  bool chapeau[4] = {};
  bool boutons[kParts] = {};
  bool gachette = false;
  bool tenu[kParts] = {};
  Envoi envoi[kParts];
  int viseeX = 0, viseeY = 0;  // right stick
  long dernier_tick = -1;
  double reste_x = 0, reste_y = 0;  // fractions of pixels still to move
  int souris_x = 480, souris_y = 272;
} g;

Envoi envoi_pour(Part p, bool niveau) {
  using namespace controles;
  auto touche = [](long code) { return Envoi{Envoi::Touche, static_cast<int>(code)}; };
  if (p == Secondaire) return Envoi{Envoi::Bouton, 3};
  if (p == Tir) return Envoi{Envoi::Bouton, 1};
  if (niveau) {
    switch (p) {
      case Gauche:
        return touche(C_GAUCHE);
      case Droite:
        return touche(C_DROITE);
      case Haut:
        return touche(C_BAS);  // the "up" action has the C_BAS name
      case Bas:
        return touche(C_HAUT);
      case A:
        return touche(C_SAUT);
      case B:
        return touche(C_DISCRET);
      case X:
        return touche(C_RECHARGER);
      case Y:
        return touche(C_INTERRAGIR);
      case Retour:
        return touche(C_ORDRE);
      case Depart:
        return touche(C_MENU);
      default:
        return Envoi{};
    }
  }
  switch (p) {
    case Gauche:
      return touche(SDLK_LEFT);
    case Droite:
      return touche(SDLK_RIGHT);
    case Haut:
      return touche(SDLK_UP);
    case Bas:
      return touche(SDLK_DOWN);
    case A:
    case Depart:
      return touche(SDLK_RETURN);
    case B:
    case Retour:
      return touche(SDLK_ESCAPE);
    default:
      return Envoi{};
  }
}

SDL_Event evenement_touche(int code, bool bas) {
  // Prompts read the typed character: printable keys, Return and Escape carry theirs.
  const bool tape = code == SDLK_RETURN || code == SDLK_ESCAPE || (code >= 32 && code < 127);
  return platform::keyEvent(code, bas, tape ? static_cast<Uint16>(code) : 0);
}

SDL_Event evenement_bouton(int bouton, bool bas) {
  SDL_Event e{};
  e.type = bas ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.type = e.type;
  e.button.button = static_cast<Uint8>(bouton);
  e.button.state = bas ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(g.souris_x);
  e.button.y = static_cast<Uint16>(g.souris_y);
  return e;
}

void envoyer(const Envoi& v, bool bas, std::vector<SDL_Event>& out) {
  if (v.genre == Envoi::Touche) out.push_back(evenement_touche(v.code, bas));
  if (v.genre == Envoi::Bouton) out.push_back(evenement_bouton(v.code, bas));
}

// Brings every part's held state in line with its sources, pressing and releasing as needed.
void accorder(std::vector<SDL_Event>& out) {
  bool voulu[kParts];
  for (int d = 0; d < 4; ++d) voulu[d] = g.stick[d] || g.chapeau[d];
  for (int p = A; p < kParts; ++p) voulu[p] = g.boutons[p];
  voulu[Tir] = g.boutons[Tir] || g.gachette;
  for (int p = 0; p < kParts; ++p) {
    if (voulu[p] == g.tenu[p]) continue;
    g.tenu[p] = voulu[p];
    if (voulu[p]) g.envoi[p] = envoi_pour(static_cast<Part>(p), g.niveau);
    envoyer(g.envoi[p], voulu[p], out);
    if (!voulu[p]) g.envoi[p] = Envoi{};
  }
}

int partie_du_bouton(int b) {
  const Mapping& m = g_mapping;
  if (b == m.buttonA) return A;
  if (b == m.buttonB) return B;
  if (b == m.buttonX) return X;
  if (b == m.buttonY) return Y;
  if (b == m.leftShoulder) return Secondaire;
  if (b == m.rightShoulder) return Tir;
  if (b == m.back) return Retour;
  if (b == m.start) return Depart;
  return -1;
}

bool hors_zone_morte(int v) { return std::abs(v) > g_mapping.deadZone; }

class Adaptateur : public platform::InputAdapter {
 public:
  bool translate(const SDL_Event& e, std::vector<SDL_Event>& out) override {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        // The pointer the right stick moves is the real one, wherever the mouse left it.
        g.souris_x = e.motion.x;
        g.souris_y = e.motion.y;
        return false;
      case SDL_JOYAXISMOTION: {
        const Mapping& m = g_mapping;
        const int v = e.jaxis.value;
        if (e.jaxis.axis == m.moveX) {
          g.stick[Gauche] = v < -m.deadZone;
          g.stick[Droite] = v > m.deadZone;
        } else if (e.jaxis.axis == m.moveY) {
          g.stick[Haut] = v < -m.deadZone;
          g.stick[Bas] = v > m.deadZone;
        } else if (e.jaxis.axis == m.aimX) {
          g.viseeX = v;
        } else if (e.jaxis.axis == m.aimY) {
          g.viseeY = v;
        } else if (e.jaxis.axis == m.fireAxis) {
          g.gachette = v > m.deadZone;
        }
        accorder(out);
        return true;
      }
      case SDL_JOYHATMOTION:
        if (e.jhat.hat == g_mapping.hat) {
          g.chapeau[Gauche] = (e.jhat.value & SDL_HAT_LEFT) != 0;
          g.chapeau[Droite] = (e.jhat.value & SDL_HAT_RIGHT) != 0;
          g.chapeau[Haut] = (e.jhat.value & SDL_HAT_UP) != 0;
          g.chapeau[Bas] = (e.jhat.value & SDL_HAT_DOWN) != 0;
          accorder(out);
        }
        return true;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP: {
        const int p = partie_du_bouton(e.jbutton.button);
        if (p >= 0) {
          g.boutons[p] = e.type == SDL_JOYBUTTONDOWN;
          accorder(out);
        }
        return true;
      }
      case SDL_JOYBALLMOTION:
        return true;
      default:
        return false;
    }
  }

  // A tilted right stick moves the pointer by its share of kAimSpeed for the time since the last
  // frame, past the dead zone (so the slowest movement starts at the zone's edge).
  void frame(std::vector<SDL_Event>& out) override {
    const long maintenant = platform::ticks();
    const long dt = g.dernier_tick < 0 ? 0 : maintenant - g.dernier_tick;
    g.dernier_tick = maintenant;
    if (dt <= 0 || dt > 1000) return;
    auto part = [](int v) {
      if (!hors_zone_morte(v)) return 0.0;
      const double zone = g_mapping.deadZone;
      const double signe = v < 0 ? -1.0 : 1.0;
      return signe * (std::abs(v) - zone) / (32767.0 - zone);
    };
    g.reste_x += part(g.viseeX) * kAimSpeed * dt / 1000.0;
    g.reste_y += part(g.viseeY) * kAimSpeed * dt / 1000.0;
    const int dx = static_cast<int>(g.reste_x), dy = static_cast<int>(g.reste_y);
    if (dx == 0 && dy == 0) return;
    g.reste_x -= dx;
    g.reste_y -= dy;
    const int w = general::ecran ? general::ecran->w : 960, h = general::ecran ? general::ecran->h : 544;
    const int nx = std::min(std::max(g.souris_x + dx, 0), w - 1);
    const int ny = std::min(std::max(g.souris_y + dy, 0), h - 1);
    if (nx == g.souris_x && ny == g.souris_y) return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(nx);
    e.motion.y = static_cast<Uint16>(ny);
    e.motion.xrel = static_cast<Sint16>(nx - g.souris_x);
    e.motion.yrel = static_cast<Sint16>(ny - g.souris_y);
    g.souris_x = nx;
    g.souris_y = ny;
    out.push_back(e);
  }
} g_adaptateur;

// A plain file of at most 4 KiB, read whole; false for anything else (a device, a pipe, a folder).
bool lire_petit_fichier(const std::string& chemin, std::string& contenu) {
  // A remapping is a few lines: a longer file is not one.
  if (!platform::readPlainFile(chemin, contenu, 4097)) return false;
  if (contenu.size() <= 4096) return true;
  contenu.clear();
  return false;
}

}  // namespace

Mapping& mapping() { return g_mapping; }

std::string formatMapping(const Mapping& m) {
  std::string o;
  for (const Champ& c : kChamps) o += std::string(c.nom) + " " + std::to_string(m.*c.membre) + "\n";
  return o;
}

bool loadMapping(const std::string& path) {
  std::string texte;
  if (!lire_petit_fichier(path, texte)) return false;
  std::istringstream lignes(texte);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    char nom[32];
    long valeur;
    char reste;
    if (std::sscanf(ligne.c_str(), "%31s %ld %c", nom, &valeur, &reste) != 2) continue;
    for (const Champ& c : kChamps)
      if (std::strcmp(c.nom, nom) == 0 && valeur >= -1 && valeur <= c.max &&
          !(c.membre == &Mapping::deadZone && valeur < 0))
        g_mapping.*c.membre = static_cast<int>(valeur);
  }
  return true;
}

bool saveMapping(const std::string& path) {
  return platform::writeFileAtomically(path, formatMapping(g_mapping));
}

bool openFirstPad() {
  if (!(SDL_WasInit(SDL_INIT_JOYSTICK) & SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    return false;
  if (SDL_NumJoysticks() <= 0) return false;
  g.manette = SDL_JoystickOpen(0);
  if (!g.manette) return false;
  SDL_JoystickEventState(SDL_ENABLE);
  enable();
  return true;
}

void enable() {
  g.actif = true;
  g.dernier_tick = -1;
  platform::setInputAdapter(&g_adaptateur);
}

void disable() {
  g.actif = false;
  platform::setInputAdapter(nullptr);
}

bool enabled() { return g.actif; }

void reset() {
  const bool actif = g.actif, niveau = g.niveau;
  SDL_Joystick* manette = g.manette;
  g = Etat{};
  g.actif = actif;
  g.niveau = niveau;
  g.manette = manette;
}

LevelInput::LevelInput() : before_(g.niveau) { g.niveau = true; }
LevelInput::~LevelInput() { g.niveau = before_; }
MenuInput::MenuInput() : before_(g.niveau) { g.niveau = false; }
MenuInput::~MenuInput() { g.niveau = before_; }
bool inLevel() { return g.niveau; }

}  // namespace gamepad

namespace {
// At start-up, once the key file has been read: the pad's own remapping, then the first pad.
void charger_manette() {
  gamepad::loadMapping();
  gamepad::openFirstPad();
}
// With the keys, while a pad plays: its remapping, so that the file beside "Touches.sp" holds the
// mapping in force (a hand-made file is written back with its odd lines dropped).
void ecrire_manette() {
  if (gamepad::enabled()) gamepad::saveMapping();
}
}  // namespace

void BrancherManette() {
  demarrage::ChargerManette = &charger_manette;
  sauvegarde::EcrireManette = &ecrire_manette;
}
