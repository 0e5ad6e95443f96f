// The player's settings and "Reglages.txt" (Reglages.h).
#include "Reglages.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Fonctions.h"
#include "Headers.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"
#include "platform/Video.h"
#include "sound/fsound.h"

namespace reglages {

namespace {
Reglages g_reglages;

// A whole number written plainly (digits only, at most three).
bool nombre(const std::string& v, int& n) {
  if (v.empty() || v.size() > 3) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  n = std::atoi(v.c_str());
  return true;
}
bool booleen(const std::string& v, bool& b) {
  if (v == "0" || v == "1") {
    b = v == "1";
    return true;
  }
  return false;
}
bool volume(const std::string& v, int& n) {
  int x = 0;
  if (!nombre(v, x) || x > 100 || x % 10 != 0) return false;
  n = x;
  return true;
}

// True when the line names a setting of the game (well or badly written).
bool lire_ligne(const std::string& nom, const std::string& valeur, Reglages& r) {
  if (nom == "echelle") {
    int k = 0;
    if (valeur == "fit")
      r.echelle = 0;
    else if (nombre(valeur, k) && k >= 1 && k <= platform::SCALE_MAX)
      r.echelle = k;
  } else if (nom == "plein_ecran") {
    booleen(valeur, r.plein_ecran);
  } else if (nom == "volume_effets") {
    volume(valeur, r.volume_effets);
  } else if (nom == "volume_ambiance") {
    volume(valeur, r.volume_ambiance);
  } else if (nom == "muet") {
    booleen(valeur, r.muet);
  } else if (nom == "langue") {
    if (valeur == "en") r.langue = LANGUE_ANGLAIS;
    if (valeur == "fr") r.langue = LANGUE_FRANCAIS;
  } else if (nom == "temps_de_passe") {
    booleen(valeur, r.temps_de_passe);
  } else {
    return false;
  }
  return true;
}

// The keys answered on every screen change settings: saved at once.
void affichage_change(const platform::Display& d) {
  g_reglages.plein_ecran = d.fullscreen;
  if (!d.fullscreen) g_reglages.echelle = d.scale;
  g_reglages.plein_ecran_force = -1;  // the player's choice now wins over the command line's
  g_reglages.echelle_forcee = -1;
  Sauvegarder();
}

// M mutes, except where keys are typed as text (prompts and the editors' text rows switch on the
// key translation), while the key page waits for a key, and when M is one of the player's keys.
bool touche_muet() {
  if (SDL_EnableUNICODE(-1) != 0 || g_reglages.saisie_de_touche) return false;
  for (long* a : controles::Assigns)
    if (a && *a == TOUCHE_MUET) return false;
  BasculerMuet();
  return true;
}
}  // namespace

Reglages& actuels() { return g_reglages; }
void RemettreAZero() { g_reglages = Reglages{}; }
int Langue() { return g_reglages.langue == LANGUE_FRANCAIS ? LANGUE_FRANCAIS : LANGUE_ANGLAIS; }

void Lire(const std::string& contenu, Reglages& r) {
  std::string texte = contenu;
  // A file cut at the reading limit ends in the middle of a line: that line is not read.
  if (texte.size() >= TAILLE_MAX_FICHIER && texte.back() != '\n') {
    const std::string::size_type fin = texte.find_last_of('\n');
    texte.erase(fin == std::string::npos ? 0 : fin + 1);
  }
  std::istringstream in(texte);
  std::string ligne;
  while (std::getline(in, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const std::string::size_type blanc = ligne.find(' ');
    const std::string nom = ligne.substr(0, blanc);
    const std::string valeur = blanc == std::string::npos ? std::string() : ligne.substr(blanc + 1);
    if (!lire_ligne(nom, valeur, r) && !ligne.empty()) r.lignes_inconnues.push_back(ligne);
  }
}

std::string Ecrire(const Reglages& r) {
  std::ostringstream o;
  o << "echelle " << (r.echelle >= 1 && r.echelle <= platform::SCALE_MAX ? std::to_string(r.echelle) : "fit")
    << "\n";
  o << "plein_ecran " << (r.plein_ecran ? 1 : 0) << "\n";
  o << "volume_effets " << r.volume_effets << "\n";
  o << "volume_ambiance " << r.volume_ambiance << "\n";
  o << "muet " << (r.muet ? 1 : 0) << "\n";
  o << "langue " << (r.langue == LANGUE_FRANCAIS ? "fr" : "en") << "\n";
  o << "temps_de_passe " << (r.temps_de_passe ? 1 : 0) << "\n";
  for (const std::string& l : r.lignes_inconnues) o << l << "\n";
  return o.str();
}

void Charger() {
  const int echelle = g_reglages.echelle_forcee, plein = g_reglages.plein_ecran_force;
  g_reglages = Reglages{};
  g_reglages.echelle_forcee = echelle;
  g_reglages.plein_ecran_force = plein;
  std::string contenu;
  if (platform::readPlainFile(FICHIER, contenu, TAILLE_MAX_FICHIER)) Lire(contenu, g_reglages);
}

bool Sauvegarder() { return EcrireFichierJeu(FICHIER, Ecrire(g_reglages)); }

int EchelleVoulue() {
  return g_reglages.echelle_forcee >= 0 ? g_reglages.echelle_forcee : g_reglages.echelle;
}
bool PleinEcranVoulu() {
  return g_reglages.plein_ecran_force >= 0 ? g_reglages.plein_ecran_force == 1 : g_reglages.plein_ecran;
}

void AppliquerSon() {
  sound::setLevels(g_reglages.volume_effets, g_reglages.volume_ambiance, g_reglages.muet);
}

void BasculerMuet() {
  g_reglages.muet = !g_reglages.muet;
  AppliquerSon();
  Sauvegarder();
}

void Brancher() {
  platform::setDisplayChanged(&affichage_change);
  platform::setKeyFilter(TOUCHE_MUET, &touche_muet);
  platform::showPassTime(g_reglages.temps_de_passe);
  AppliquerSon();
}

}  // namespace reglages
