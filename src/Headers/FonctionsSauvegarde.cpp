// Save slots, the key-assignment file and the stable ordering used to list squads and vehicles.
#include <cstdio>
#include "Branchements.h"
#include <string>
#include <vector>

#include "Capture.h"
#include "Fonctions.h"
#include "Headers.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/PlainFile.h"

namespace sauvegarde {

// The key file stores codes of 24 bits (16,777,216 codes, the key symbols and characters this
// system may deliver); the input tables hold only the first NB_CODES_TOUCHES of them.
constexpr long NB_CODES_FICHIER_TOUCHES = 1L << 24;

const long TouchesParDefaut[14] = {100, 113, 32, 115, 122, 276, 275, 122, 116, 99, 101, 118, 114, 13};

int (*ReleverTempsdeJeu)() = nullptr;
void (*EcrireManette)() = nullptr;

int TempsDeJeu() {
  if (ReleverTempsdeJeu) return ReleverTempsdeJeu();
  return static_cast<int>(platform::ticks() / 1000 + general::temps_de_jeu);
}

std::string NomSysteme(long n) { return "Systeme" + std::to_string(n) + ".sav"; }
std::string NomPartie(long n) { return "Partie" + std::to_string(n) + ".sav"; }

namespace {
// Lowest `n` bytes of v, little-endian.
void poser(Uint8* o, unsigned long long v, int n) {
  for (int i = 0; i < n; ++i) o[i] = static_cast<Uint8>((v >> (8 * i)) & 0xFF);
}
unsigned long lire(const Uint8* o, int n) {
  unsigned long v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<unsigned long>(o[i]) << (8 * i);
  return v;
}

// A read cursor over the slot bytes: a field is taken only when the file holds it whole; after
// the first missing field the stream is no longer good.
struct Lecteur {
  const Uint8* octets;
  std::size_t taille;
  std::size_t pos = 0;
  bool bon = true;
  bool prendre(int n, unsigned long& v) {
    if (!bon || pos + n > taille) {
      bon = false;
      return false;
    }
    v = lire(octets + pos, n);
    pos += n;
    return true;
  }
};
}  // namespace

void EncoderSysteme(Uint8 o[TAILLE_FICHIER_SYSTEME]) {
  using namespace general;
  poser(o + 0, static_cast<unsigned long long>(static_cast<long long>(TempsDeJeu())), 4);
  poser(o + 4, nb_hs, 1);
  poser(o + 5, nb_tue, 1);
  poser(o + 6, nb_mort, 1);
  poser(o + 7, wex_actuelle, 3);
  poser(o + 10, nb_map_accompli, 3);
  poser(o + 13, nb_map_accompli_mission, 1);
  poser(o + 14, nb_mission_accompli, 1);
  poser(o + 15, static_cast<Uint8>(Choix_perso), 1);
  poser(o + 16, perso_choisi, 1);
  poser(o + 17, fusil_choisi, 1);
  poser(o + 18, pistolet_choisi, 1);
  poser(o + 19, projectile_choisi, 1);
  poser(o + 20, melee_choisie, 1);
  poser(o + 21, aura_choisie, 1);
}

void DecoderSysteme(const Uint8* octets, std::size_t taille, int mission, int map) {
  using namespace general;
  Lecteur l{octets, octets ? taille : 0};
  unsigned long v = 0;
  if (l.prendre(4, v) && temps_de_jeu == 0) temps_de_jeu = static_cast<long>(v);
  if (l.prendre(1, v)) nb_hs = static_cast<long>(v);
  if (l.prendre(1, v)) nb_tue = static_cast<long>(v);
  if (l.prendre(1, v)) nb_mort = static_cast<long>(v);
  if (l.prendre(3, v)) wex_actuelle = static_cast<long>(v);
  if (!l.bon) return;
  if (l.prendre(3, v)) nb_map_accompli = static_cast<long>(v);
  if (!l.bon) return;
  if (l.prendre(1, v)) nb_map_accompli_mission = static_cast<long>(v);
  if (l.prendre(1, v)) nb_mission_accompli = static_cast<long>(v);
  // The last loadout applies only when resuming exactly where the slot was saved.
  if (!l.bon || map == 0 || mission != nb_mission_accompli || map != nb_map_accompli_mission) return;
  if (l.prendre(1, v)) Choix_perso = static_cast<char>(v);
  if (l.prendre(1, v)) perso_choisi = static_cast<int>(v);
  if (l.prendre(1, v)) fusil_choisi = static_cast<int>(v);
  if (l.prendre(1, v)) pistolet_choisi = static_cast<int>(v);
  if (l.prendre(1, v)) projectile_choisi = static_cast<int>(v);
  if (l.prendre(1, v)) melee_choisie = static_cast<int>(v);
  if (l.prendre(1, v)) aura_choisie = static_cast<int>(v);
}

void EncoderAssign(Uint8 o[TAILLE_FICHIER_TOUCHES]) {
  for (int i = 0; i < 14; ++i) {
    long code = controles::Assigns[i] ? *controles::Assigns[i] : 0;
    poser(o + 4 * i, static_cast<unsigned long long>(code), 4);
  }
}

void DecoderAssign(const Uint8* octets, std::size_t taille) {
  if (!octets) taille = 0;
  for (int i = 0; i < 14; ++i) {
    // Each code is read into a zeroed value: what the file lacks stays 0.
    unsigned long v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::size_t p = 4 * static_cast<std::size_t>(i) + k;
      if (p < taille) v |= static_cast<unsigned long>(octets[p]) << (8 * k);
    }
    long code = static_cast<long>(v);
    // Codes are 24-bit: anything wider gets the default key. A code the input tables do not hold
    // is kept as read (the tables read it as a key never held, the key screen shows it as not
    // listed). The screenshot key gets the default too: every screen takes it before the action
    // could see it.
    if (code < 0 || code >= NB_CODES_FICHIER_TOUCHES || code == TOUCHE_CAPTURE) code = TouchesParDefaut[i];
    if (controles::Assigns[i]) *controles::Assigns[i] = code;
  }
}

}  // namespace sauvegarde

bool SauvegardeSysteme() {
  Uint8 o[TAILLE_FICHIER_SYSTEME];
  sauvegarde::EncoderSysteme(o);
  return EcrireFichierJeu(sauvegarde::NomSysteme(general::fichier_utilise), o, sizeof o);
}

void LectureSysteme(int mission, int map) {
  // Only a plain file, and only the bytes of the layout: a slot linked to a device or replaced
  // by a pipe reads as a missing slot.
  std::string contenu;
  if (!platform::readPlainFile(sauvegarde::NomSysteme(general::fichier_utilise), contenu,
                               TAILLE_FICHIER_SYSTEME))
    return;
  sauvegarde::DecoderSysteme(reinterpret_cast<const Uint8*>(contenu.data()), contenu.size(), mission, map);
}

bool SauvegarderAssign() {
  Uint8 o[TAILLE_FICHIER_TOUCHES];
  sauvegarde::EncoderAssign(o);
  const bool ecrit = EcrireFichierJeu("Touches.sp", o, sizeof o);
  if (sauvegarde::EcrireManette) sauvegarde::EcrireManette();
  return ecrit;
}

void ChargerAssign() {
  // As the slots: a plain file only, never more than the 56 bytes of the layout.
  std::string contenu;
  if (!platform::readPlainFile("Touches.sp", contenu, TAILLE_FICHIER_TOUCHES)) return;
  sauvegarde::DecoderAssign(reinterpret_cast<const Uint8*>(contenu.data()), contenu.size());
}

int position_suivant(int* tableau, int longueur, int position, int maximum) {
  if (!tableau || position < 0 || position >= longueur) return -1;
  int v = tableau[position];
  for (int i = position + 1; i < longueur; ++i)
    if (tableau[i] == v) return i;
  if (v >= maximum) return -1;
  int meilleur = -1;
  for (int i = 0; i < longueur; ++i)
    if (tableau[i] > v && (meilleur < 0 || tableau[i] < tableau[meilleur])) meilleur = i;
  return meilleur;
}

void tri_creation_positions(int* source, int* positions, int longueur) {
  if (!source || !positions || longueur <= 0) return;
  int p = 0, maximum = source[0];
  for (int i = 1; i < longueur; ++i) {
    if (source[i] < source[p]) p = i;
    if (source[i] > maximum) maximum = source[i];
  }
  positions[0] = p;
  for (int slot = 1; slot < longueur; ++slot) {
    p = position_suivant(source, longueur, p, maximum);
    positions[slot] = p;
  }
}

void tri_creation(int* source, int* destination, int longueur) {
  if (!source || !destination || longueur <= 0) return;
  std::vector<int> positions(static_cast<size_t>(longueur));
  tri_creation_positions(source, positions.data(), longueur);
  for (int slot = 0; slot < longueur; ++slot) {
    if (positions[slot] == -1) {
      std::printf("%s\n", "Erreur dans le triParCreation, l'un des \xE9l\xE9ments a \xE9t\xE9 perdu !!!");
      continue;
    }
    destination[slot] = source[positions[slot]];
  }
}

// Start-up restores the saved keys.
void BrancherSauvegarde() { demarrage::ChargerAssign = &ChargerAssign; }
