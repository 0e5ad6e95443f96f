// orvantis_campaign <datadir>
//
// Writes the demo campaign into a data tree made by the art generator: the hero and soldier
// character files (through the creator's writer), "Persos.txt", the nine map files (placed items
// of the editor palette saved by the editor's writer) and the seven mission lists. The maps are
// described in tools/campaign/maps/*.txt (built into this program); see CarteTexte.h.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Branchements.h"
#include "CarteTexte.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Roster.h"
#include "platform/PlainFile.h"

// The map descriptions, built in by the build (CartesIntegrees.cpp).
extern const char* const CARTES_TEXTES[];
// Runs parallel to CARTES_TEXTES: entry i is the source path of text i. It names the file in error
// messages, and its last component names the file to read from an override folder.
extern const char* const CARTES_SOURCES[];
extern const int NB_CARTES;

namespace {

using campagne::Article;
using campagne::Carte;

// Every failed check ends here. The exception climbs to main, which prints the message and exits
// with 1. Being noreturn, it also lets a function such as entree end without returning a value.
[[noreturn]] void echec(const std::string& quoi) { throw std::runtime_error(quoi); }

// True for folders as well as files. Relative paths are resolved from the data tree, because
// lancer enters it before the first call.
bool existe(const std::string& chemin) {
  struct stat st;
  return stat(chemin.c_str(), &st) == 0;
}

// Accepts 0x20 to 0x7E only, so tabs and accented letters fail. An empty string passes, which is
// why callers test for emptiness separately.
bool ascii(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// A text list: lines joined by LF, no CR, no final LF.
void ecrire_liste(const std::string& fichier, const std::vector<std::string>& lignes) {
  std::string t;
  for (size_t i = 0; i < lignes.size(); ++i) {
    // Lines are checked while the text is built in memory, before the file is opened, so a bad
    // line leaves an existing list untouched. 127 characters pass, 128 fail.
    if (!ascii(lignes[i]) || lignes[i].empty() || lignes[i].size() > 127)
      echec(fichier + ": bad line '" + lignes[i] + "'");
    if (i) t += '\n';
    t += lignes[i];
  }
  // Binary mode keeps each LF as one byte on any platform.
  std::FILE* f = std::fopen(fichier.c_str(), "wb");
  if (!f) echec("cannot write " + fichier);
  const bool ok = std::fwrite(t.data(), 1, t.size(), f) == t.size();
  // fclose comes first in the test so that the file is closed even after a short write. It also
  // flushes the buffer, so its own failure means the text did not fully reach the disk.
  if (std::fclose(f) != 0 || !ok) echec("cannot write " + fichier);
}

// ---------------------------------------------------------------------------------------------
// Characters, through the character creator's state and writer.

void ecrire_perso(const campagne::FichePerso& p) {
  // SauvegarderPerso takes no argument: the character passes through these globals, so each one
  // must be set for each character, or it would keep the value of the one written before.
  general::sexe = static_cast<char>(p.sexe);
  general::couleur_de_peau = static_cast<char>(p.peau);
  general::armeprincipale = static_cast<char>(p.arme);
  general::arme_melee = static_cast<char>(p.melee);
  general::projectile = static_cast<char>(p.projectile);
  general::aura = static_cast<char>(p.aura);
  for (int i = 0; i < 11; ++i) Element::Construction_en_cours[i] = p.vetements[i];
  Element::Bras_en_cours = p.bras;
  general::vie_perso = p.vie;
  general::Wex = p.wex;
  general::camp_perso = static_cast<char>(p.camp);
  general::nom_perso = p.nom;
  if (!SauvegarderPerso()) echec(std::string("SauvegarderPerso failed for ") + p.nom);

  // Read back through the game's reader.
  const Perso l = LirePerso(p.nom);
  // Compared with the original int fields, not with the globals, so a value altered by the
  // narrowing to char or by the file itself is caught.
  bool ok = l.sexe == p.sexe && l.couleur_de_peau == p.peau && l.armeprincipale == p.arme &&
            l.arme_melee == p.melee && l.projectile == p.projectile && l.aura == p.aura && l.Bras == p.bras &&
            l.vie_perso == p.vie && l.Wex == p.wex && static_cast<int>(l.camp_perso) == p.camp;
  for (int i = 0; i < 11; ++i) ok = ok && l.Vetements[i] == p.vetements[i];
  if (!ok) echec(std::string("character ") + p.nom + " does not read back");
}

// Heroes get a character file but no line in the list; soldiers get both. Must run before
// initialisation(), which loads the list into the palette that entree searches.
void ecrire_personnages() {
  for (const auto& h : campagne::HEROS) {
    if (h.camp != 0 || h.vie <= 0) echec("heroes are allies with life");
    ecrire_perso(h);
  }
  std::vector<std::string> lignes;
  for (const auto& s : campagne::SOLDATS) {
    if (s.vie <= 0 || s.vie > 65535 || s.wex < 0 || s.wex > 65535 || s.peau > 1 || s.sexe > 1 || s.bras > 3)
      echec(std::string("bad character ") + s.nom);
    if (!std::strcmp(s.nom, "Varkon") || !std::strcmp(s.nom, "Lisk")) echec("heroes stay out of Persos.txt");
    ecrire_perso(s);
    // Keeps the order of SOLDATS, on which the soldier numbering depends.
    lignes.push_back(s.nom);
  }
  ecrire_liste("Persos.txt", lignes);
}

// Every clothing number must be an element of that sex (checked once the look items are loaded).
void verifier_tenues() {
  // The limit is looked up by the character's own sex and is exclusive: if dernier_element were 6,
  // element 5 would pass and 6 would fail.
  auto verifier = [](const campagne::FichePerso& p) {
    for (int v : p.vetements)
      if (v >= Element::dernier_element[p.sexe]) echec(std::string(p.nom) + ": unknown clothing element");
    if (p.bras >= Element::dernier_element[p.sexe]) echec(std::string(p.nom) + ": unknown sleeves");
  };
  for (const auto& h : campagne::HEROS) verifier(h);
  for (const auto& s : campagne::SOLDATS) verifier(s);
}

// ---------------------------------------------------------------------------------------------
// The palette.

Objet_de_Reference* entree(int type, const std::string& nom) {
  // Both category and name must match. Shadows and plain objects are both looked up by their bare
  // file name, so only the category tells them apart. Null slots are skipped and the first match
  // wins.
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
    Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    if (e && e->type == type && nom == e->Nom.c_str()) return e;
  }
  echec("no palette entry of category " + std::to_string(type) + " named '" + nom + "'");
}

struct Taille {
  int w, h;
};

// Loads the picture only to measure it, in pixels, and frees it at once. A missing or unreadable
// picture stops the run.
Taille taille(const std::string& chemin) {
  SDL_Surface* s = IMG_Load(chemin.c_str());
  if (!s) echec("missing picture " + chemin);
  const Taille t{s->w, s->h};
  SDL_FreeSurface(s);
  return t;
}

// Rounds down to an even number, also below zero: 7 gives 6 and -7 gives -8. A plain v - v % 2
// would turn -7 into -6, which is rounding up.
int pair_bas(int v) { return v >= 0 ? v - (v % 2) : v - ((-v) % 2); }

// World top-left -> editor position.
SDL_Rect editeur(int x, int y) {
  // Rounding comes before the halving so that no half pixel is lost: both offsets are even, so the
  // sums are even too. For example x = 101 becomes 100, then (100 + 480) / 2 = 290.
  x = pair_bas(x);
  y = pair_bas(y);
  return Rect((x + 480) / 2, (y + 544) / 2, 0, 0);
}

// The soldier box of every body set (130 x 126, feet 8 px above the bottom).
constexpr int SOLDAT_W = 130, SOLDAT_H = 126, PIEDS = 118;

// What one map contains, counted by Placeur and judged by verifier_bilan. In cc, index 0 is
// allied, 1 enemy and 2 any other kind. Crews of either side go to equipages, not to allies or
// ennemis.
struct Bilan {
  int allies = 0, ennemis = 0, equipages = 0, cc[3] = {0, 0, 0}, debut = 0, fin = 0, ascenseurs = 0,
      boutons = 0, eau = 0, obstacles = 0, marqueurs = 0, vehicules = 0, destructibles = 0;
};

// Turns the articles of one map into editor items, one instance per map. While placing, it counts
// the items and remembers the boxes of soldiers and vehicles, so that the checks over the whole
// map can run once everything is down.
class Placeur {
 public:
  explicit Placeur(const Carte& c) : carte_(c) {}

  // One article may stand for a row of copies: k is the copy's rank, starting at 0, and shifts it
  // to the right by the step.
  void placer(const Article& a) {
    for (int k = 0; k < a.fois; ++k) placer_un(a, k);
  }
  const Bilan& bilan() const { return b_; }

  // A soldier inside a vehicle's box starts the level aboard it: only declared crews may be.
  void verifier_embarquements() const {
    // Meaningful only after the last article, since a vehicle may come after the soldier it
    // covers. Declared crews are absent from soldats_, so they are not reported. The comparisons
    // are strict: a soldier at x 100, 130 wide, does not overlap a vehicle starting at 230.
    for (const SDL_Rect& s : soldats_)
      for (const SDL_Rect& v : vehicules_)
        if (s.x < v.x + v.w && v.x < s.x + s.w && s.y < v.y + v.h && v.y < s.y + s.h)
          echec(carte_.fichier + ": a soldier at x " + std::to_string(s.x) +
                " stands in a vehicle it is not the crew of");
  }

 private:
  std::string ou(const Article& a) const {
    return carte_.fichier + " line " + std::to_string(a.ligne) + ": ";
  }

  // The pointer is used only to hang an objective marker on the item. ecrire_carte finds the
  // placed items again through Reference::References.
  Reference* poser(Objet_de_Reference* e, int x, int y) { return new Reference(e, editeur(x, y)); }

  // The side written in the character file, not the map text, selects the palette category: 3 for
  // enemies, 4 for allies. A null article means a vehicle crew, which carries no objective marker.
  void soldat(const std::string& nom, int x, int y, const Article* a) {
    const Perso p = LirePerso(nom.c_str());
    if (p.vie_perso <= 0) echec(carte_.fichier + ": no character file " + nom);
    const int type = p.camp_perso ? 3 : 4;
    Objet_de_Reference* e = entree(type, nom);
    Reference_Perso* r = new Reference_Perso(e, editeur(x, y), p);
    r->compter();
    // The weapon is tested before the side, so a crew member counts neither as an enemy for the
    // "enemies" rule nor as an ally against the allied strength.
    if (p.armeprincipale == 2)
      ++b_.equipages;
    else if (p.camp_perso)
      ++b_.ennemis;
    else
      ++b_.allies;
    // Tested after the soldier is counted, so the 50th is accepted and the 51st refused. These
    // counters belong to Reference_Perso and not to b_, hence their reset at the start of each
    // map.
    if (Reference_Perso::nb_allies > 50 || Reference_Perso::nb_ennemis > 50)
      echec(carte_.fichier + ": more than 50 soldiers on one side");
    if (a) marquer(*a, r);
  }

  // Puts the marker exactly at its host's position, so the host must already exist. An article
  // without a marker name is left alone.
  void marquer(const Article& a, Reference* hote) {
    if (a.marqueur.empty()) return;
    if (a.vie_marqueur < 1 || a.vie_marqueur > 32767) echec(ou(a) + "objective points 1..32767");
    Objet_de_Reference* e = entree(0, a.marqueur + ".png");
    new ReferenceCible(e, hote->position, a.vie_marqueur);
    ++b_.marqueurs;
  }

  // Soldiers are handled first and return early, since their box is fixed. Everything else goes
  // through one path: choose picture, category and palette name, measure the picture, place the
  // item, then count it.
  void placer_un(const Article& a, int k) {
    const std::string& g = a.genre;
    if (g == "allie" || g == "ennemi") {
      // Without a step, soldiers stand 90 px apart: from x 1000, the third copy (k = 2) is at
      // 1180.
      const int x = a.x + k * (a.pas ? a.pas : 90);
      // With a floor at 500, the top is 500 - 118 - 40 = 342, which puts the feet at 460.
      const int y = a.bas - PIEDS - 40;  // dropped from a little above its floor
      const Perso p = LirePerso(a.nom.c_str());
      // The side claimed by the map text must agree with the character file; otherwise soldat
      // would silently place the soldier on the other side.
      if ((g == "ennemi") != p.camp_perso) echec(ou(a) + a.nom + " is not of that side");
      soldat(a.nom, x, y, &a);
      // Stored with the same even rounding as editeur, so the overlap test sees the position that
      // is really saved.
      soldats_.push_back(Rect(pair_bas(x), pair_bas(y), SOLDAT_W, SOLDAT_H));
      return;
    }
    if (!a.marqueur.empty() && g != "destructible")
      echec(ou(a) + "objectives go on soldiers and destructible objects");

    std::string image;
    // Category 7 stays in force for the things whose pictures come from "Divers/": command
    // centres, start, end, water and lifts.
    int type = 7;
    std::string nom;
    int defaut_bas = campagne::LIGNE_DU_SOL;
    if (g == "obstacle") {
      image = "Obstacles/" + a.nom;
      type = 2;
      nom = "Obstacles/" + a.nom;
    } else if (g == "objet") {
      image = "Objets/" + a.nom;
      type = 5;
      nom = a.nom;
    } else if (g == "destructible") {
      image = "Objets_destructibles/" + a.nom + "/intact.png";
      type = 6;
      nom = a.nom;
    } else if (g == "anime") {
      // The first frame is measured, but the palette name leaves out the frame number and
      // extension.
      image = "Objets_Animes/" + a.nom + "1.png";
      type = 12;
      nom = "Objets_Animes/" + a.nom;
    } else if (g == "ombre") {
      image = "Ombres/" + a.nom;
      type = 1;
      nom = a.nom;
    } else if (g == "cc") {
      nom = "cc-" + a.nom + ".png";
      image = "Divers/" + nom;
    } else if (g == "debut") {
      nom = "Debut.png";
      image = "Divers/" + nom;
    } else if (g == "fin") {
      nom = "Fin.png";
      image = "Divers/" + nom;
    } else if (g == "eau") {
      nom = "eau.png";
      image = "Divers/" + nom;
    } else if (g == "ascenseur") {
      nom = "Ascenseur.png";
      image = "Divers/" + nom;
    } else if (g == "vehicule") {
      const std::string dossier = "Vehicules/" + a.famille + "/" + a.nom;
      if (a.famille == "Terrestres")
        type = 8;
      else if (a.famille == "Aeriens")
        type = 9;
      else if (a.famille == "Polyvalents")
        type = 11;
      else
        echec(ou(a) + "vehicle family Terrestres, Aeriens or Polyvalents");
      image = dossier + "normal.png";
      nom = dossier;
      defaut_bas = 529;  // unmanned vehicles rest with their bottom 8 px below the walking line
    } else {
      echec(ou(a) + "unknown thing " + g);
    }
    Taille t = taille(image);
    if (g == "cc") t = {100, 100};  // command centres keep a 100 x 100 frame
    // By default copies touch edge to edge: a 200 px wide picture from x 100 lands at 100, 300 and
    // 500. This follows the command centre override, so their default step is 100.
    const int pas = a.pas ? a.pas : t.w;
    const int x = a.x + k * pas;
    // A separate flag tells whether the bottom was given, so no coordinate has to be reserved to
    // mean "absent".
    const int bas = a.a_bas ? a.bas : defaut_bas;
    // Shadows are described by their top edge, everything else by its bottom: bottom 500 and
    // height 120 give a top of 380.
    const int y = g == "ombre" ? a.haut : bas - t.h;
    Objet_de_Reference* e = entree(type, nom);
    Reference* r = poser(e, x, y);

    if (g == "cc")
      ++b_.cc[a.nom == "allie" ? 0 : (a.nom == "ennemi" ? 1 : 2)];
    else if (g == "debut")
      ++b_.debut;
    else if (g == "fin")
      ++b_.fin;
    else if (g == "eau")
      ++b_.eau;
    else if (g == "obstacle")
      ++b_.obstacles;
    else if (g == "destructible") {
      ++b_.destructibles;
      marquer(a, r);
    } else if (g == "vehicule") {
      ++b_.vehicules;
      // Kept in world coordinates, like the soldier boxes it will be compared with.
      vehicules_.push_back(Rect(pair_bas(x), pair_bas(y), t.w, t.h));
      if (!a.equipage.empty()) {
        // The crew stands inside the vehicle's box, so it starts the level aboard.
        const Perso p = LirePerso(a.equipage.c_str());
        if (p.armeprincipale != 2) echec(ou(a) + a.equipage + " is not a vehicle crew");
        // Centres the soldier on the vehicle: for a 400 x 200 one at (1000, 300), 1000 + 200 - 65
        // = 1135 and 300 + 100 - 63 = 337. Calling soldat directly also bypasses soldats_, which
        // is what exempts the crew from the boarding check.
        soldat(a.equipage, x + t.w / 2 - SOLDAT_W / 2, pair_bas(y) + t.h / 2 - SOLDAT_H / 2, nullptr);
      }
    } else if (g == "ascenseur") {
      ++b_.ascenseurs;
      // The lift climbs until it overlaps its stop: the stop's bottom sits 4 px under the level
      // where the platform must halt, over the middle of the lift.
      const Taille tb = taille("Divers/b-ascenseur.png");
      // With the lift's top at 300, a stop at 289 is accepted and one at 290 refused.
      if (a.arret >= y - 10) echec(ou(a) + "the lift stop must be above the lift");
      // For a halt level of 200 and a stop picture 30 px high, the top is 174 and the bottom 204.
      poser(entree(7, "b-ascenseur.png"), x + t.w / 2 - tb.w / 2, a.arret + 4 - tb.h);
      ++b_.boutons;
    }
  }

  // Held by reference: the map description must outlive the Placeur.
  const Carte& carte_;
  Bilan b_;
  std::vector<SDL_Rect> soldats_, vehicules_;
};

bool sous_marin(const std::string& sol) { return sol == "eau/" || sol == "eau2/" || sol == "eau3/"; }

// Checks the form of the names before using them, because the folder names are joined straight to
// "1.jpg" or "1.png" and would give a wrong path without their final slash.
void verifier_proprietes(const Carte& c) {
  auto dossier = [&](const std::string& v, const char* quoi) {
    if (v.empty() || v.back() != '/' || !ascii(v) || v.size() > 255)
      echec(c.fichier + ": " + quoi + " must be a folder name ending with '/'");
  };
  dossier(c.fond, "fond");
  dossier(c.sol, "sol");
  dossier(c.meteo, "meteo");
  if (!existe("Fonds/" + c.fond + "1.jpg")) echec(c.fichier + ": no background Fonds/" + c.fond);
  if (!existe("Sol/" + c.sol + "1.png")) echec(c.fichier + ": no ground Sol/" + c.sol);
  if (!existe(c.meteo)) echec(c.fichier + ": no weather folder " + c.meteo);
  for (const std::string& cine : {c.cine_debut, c.cine_fin}) {
    if (!ascii(cine) || cine.empty()) echec(c.fichier + ": bad cinematic name");
    // "aucune" stands for no scene and needs no picture; any other name must have at least its
    // first one.
    if (cine != "aucune" && !existe("Cinematiques/" + cine + "1.jpg"))
      echec(c.fichier + ": no cinematic " + cine);
    // The picture number follows the name directly, so picture 1 of "acte1" would share the file
    // name "acte11.jpg" with picture 11 of "acte".
    const char fin = cine.back();
    if (fin >= '0' && fin <= '9') echec(c.fichier + ": a cinematic name must not end with a digit");
  }
}

// Rules on the map as a whole, which no single article can break or satisfy alone. It needs the
// final counts, so it runs after the last article.
void verifier_bilan(const Carte& c, const Bilan& b) {
  auto exiger = [&](bool ok, const char* quoi) {
    if (!ok) echec(c.fichier + ": " + quoi);
  };
  exiger(b.debut == 1, "exactly one start marker");
  exiger(b.fin <= 1, "at most one end marker");
  exiger(!c.infiltration || b.fin == 1, "an infiltration map needs its end marker");
  exiger(b.cc[0] >= 1, "at least one allied command centre");
  exiger(b.ennemis >= 1 || b.cc[1] >= 1, "enemies");
  exiger(b.cc[0] + b.cc[1] + b.cc[2] <= 20, "at most 20 command centres");
  exiger(b.ascenseurs == b.boutons, "every lift has its stop");
  exiger(!sous_marin(c.sol) || b.obstacles > 0, "an underwater map needs obstacle floors");
  exiger(c.effectif_allie >= b.allies, "allied strength below the allies placed");
}

// The editor works on one global map, so the order matters: empty it, place and check the items,
// set the properties, save, then empty it again before reading back, so that only items from the
// file are counted.
Bilan ecrire_carte(const Carte& c) {
  verifier_proprietes(c);
  DesallouerMap();
  Reference_Perso::nb_allies = Reference_Perso::nb_ennemis = 0;
  Placeur placeur(c);
  for (const Article& a : c.articles) placeur.placer(a);
  const Bilan b = placeur.bilan();
  verifier_bilan(c, b);
  placeur.verifier_embarquements();

  // Like the character writer, SauvegarderMap takes no argument: all the map's properties must be
  // in these globals before the call.
  general::infiltration = static_cast<char>(c.infiltration);
  general::Choix_perso = static_cast<char>(c.heros);
  // Index 1 is the enemy strength and index 0 the allied one.
  general::effectifs_map[1] = c.effectif_ennemi;
  general::effectifs_map[0] = c.effectif_allie;
  general::nom_fond = c.fond.c_str();
  general::nom_sol = c.sol.c_str();
  general::nom_cine_debut_de_map = c.cine_debut.c_str();
  general::nom_cine_fin_de_map = c.cine_fin.c_str();
  general::temps_map = c.temps;
  general::Meteorologie = c.meteo.c_str();
  general::nom_map = c.nom_sans_extension().c_str();
  // Counted before saving, since the items are released right after. Sentinels are left out
  // because the total is compared with the items read back.
  int places = 0;
  for (int i = 0; i < Reference::derniere_Reference; ++i)
    if (Reference::References[static_cast<size_t>(i)]->type != Objet_de_Reference::SENTINELLE) ++places;
  if (!SauvegarderMap()) echec("SauvegarderMap failed for " + c.fichier);

  // The editor's reader must give back every placed item.
  DesallouerMap();
  LireMap();
  if (Reference::derniere_Reference != places)
    echec(c.fichier + ": " + std::to_string(places) + " items written, " +
          std::to_string(Reference::derniere_Reference) + " read back");
  DesallouerMap();
  // The three command centre figures are printed as allied / other / enemy, not in index order.
  std::printf("  %-18s %3d items: %2d enemies, %d crews, %2d allies, cc %d/%d/%d, %d vehicles, %d markers\n",
              c.fichier.c_str(), places, b.ennemis, b.equipages, b.allies, b.cc[0], b.cc[2], b.cc[1],
              b.vehicules, b.marqueurs);
  return b;
}

std::vector<Carte> lire_cartes() {
  std::vector<Carte> cartes;
  // ORVANTIS_CAMPAIGN_MAPS names a folder of map descriptions read instead of the built-in ones
  // (same file names), so that a balance trial needs no rebuild.
  const char* dossier_cartes = std::getenv("ORVANTIS_CAMPAIGN_MAPS");
  for (int i = 0; i < NB_CARTES; ++i) {
    Carte c;
    std::string erreur;
    std::string texte = CARTES_TEXTES[i];
    // An empty variable counts as unset. Once a folder is given, it must hold every map: a missing
    // file stops the run and does not fall back to the built-in text.
    if (dossier_cartes && *dossier_cartes) {
      // Keeps only the last path component: "maps/m1-1.txt" becomes "m1-1.txt". A path without a
      // slash is used whole.
      const char* nom = std::strrchr(CARTES_SOURCES[i], '/');
      const std::string chemin = std::string(dossier_cartes) + "/" + (nom ? nom + 1 : CARTES_SOURCES[i]);
      if (!platform::readPlainFile(chemin, texte)) echec("cannot read " + chemin);
    }
    if (!campagne::LireCarteTexte(texte, c, erreur)) echec(std::string(CARTES_SOURCES[i]) + ": " + erreur);
    cartes.push_back(c);
  }
  // The numbering check below and the mission lists in lancer both rely on this order.
  std::sort(cartes.begin(), cartes.end(), [](const Carte& a, const Carte& b) {
    return a.mission != b.mission ? a.mission < b.mission : a.ordre < b.ordre;
  });
  // Two maps with the same file name would overwrite each other when saved.
  std::set<std::string> fichiers;
  for (size_t i = 0; i < cartes.size(); ++i) {
    if (!fichiers.insert(cartes[i].fichier).second) echec("two maps named " + cartes[i].fichier);
    if (cartes[i].fichier.size() > 127 || !ascii(cartes[i].fichier)) echec("bad map file name");
  }
  for (int m = 1; m <= 7; ++m) {
    // k advances only on maps of mission m, thanks to the short-circuit. Orders 1, 2 pass; 1, 3
    // fail because the second map is compared with 2; a repeated 1 fails in the same way.
    int k = 0;
    for (const Carte& c : cartes)
      if (c.mission == m && c.ordre != ++k)
        echec("mission " + std::to_string(m) + ": maps must be numbered 1, 2, ...");
    if (k == 0) echec("mission " + std::to_string(m) + " has no map");
  }
  if (cartes.size() != 9) echec("the campaign counts nine maps");
  return cartes;
}

int lancer(const char* dossier) {
  // Headless: the palette loads pictures and the start-up opens a window and the mixer.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // From here on every relative path, for reading or writing, starts at the data tree.
  if (chdir(dossier) != 0) echec(std::string("cannot enter ") + dossier);
  if (!existe("Divers/Debut.png") || !existe("Obstacles.txt"))
    echec(std::string(dossier) + " is not a data tree made by orvantis_datagen");
  // The result is ignored because the folder may remain from an earlier run. If it really cannot
  // be made, writing the files into it fails later.
  mkdir("Persos", 0755);
  mkdir("Cartes", 0755);

  // Read before anything is written, so an invalid map description stops the run before a
  // character file is touched.
  const std::vector<Carte> cartes = lire_cartes();
  ecrire_personnages();

  // The game's own start-up: window, body strips, arsenal, look items, palette and catalogs
  // (including the "Persos.txt" just written).
  initialisation();
  if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
  Logos(nullptr);
  if (!Objet_de_Reference::Vide || Objet_de_Reference::nb_Objet_de_reference < 20)
    echec("the editor palette was not built");
  verifier_tenues();
  // The heroes are not in "Persos.txt", so they are not part of this sum.
  if (Reference_Allie::mise_en_page.nb_element + Reference_Ennemi::mise_en_page.nb_element !=
      campagne::NB_SOLDATS)
    echec("Persos.txt did not give one palette soldier per line");

  // The 2 added here stands for the entries of HEROS and must follow that table if it changes.
  std::printf("orvantis_campaign: %d characters, %zu maps\n", campagne::NB_SOLDATS + 2, cartes.size());
  // Needs the palette built above, since each item is looked up there by entree.
  for (const Carte& c : cartes) ecrire_carte(c);

  for (int m = 1; m <= 7; ++m) {
    std::vector<std::string> lignes;
    for (const Carte& c : cartes)
      if (c.mission == m) lignes.push_back(c.fichier);
    // The level run reads the names from "Mission<k>.txt", the count from "mission<k>.txt".
    ecrire_liste("Mission" + std::to_string(m) + ".txt", lignes);
    // Where file names ignore case, this rewrites the same file with the same content.
    ecrire_liste("mission" + std::to_string(m) + ".txt", lignes);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  demarrage::Brancher();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <datadir>\n", argv[0]);
    // Exit codes: 2 for wrong usage, 1 for a failed run, 0 for success.
    return 2;
  }
  try {
    const int r = lancer(argv[1]);
    // _Exit does not flush the standard streams, so without this the last lines of the report
    // could be lost when the output is redirected.
    std::fflush(stdout);
    // Caches and tables live for the whole run, as in the game: leave without tearing them down.
    std::_Exit(r);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvantis_campaign: %s\n", e.what());
    std::fflush(stderr);
    std::_Exit(1);
  }
}
