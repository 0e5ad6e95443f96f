// The shipped demo campaign (written into the generated data tree by orvantis_campaign): every
// character read back by the game's reader, every map loaded by the game's readers and compared
// with its readable description (tools/campaign/maps/*.txt), the mission lists, and what the
// campaign as a whole must offer.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/campaign/CarteTexte.h"
#include "../tools/campaign/Roster.h"
#include "../tools/campaign/Scenes.h"
#include "Ascenseur.h"
#include "CodesJeu.h"
#include "CreerPerso.h"
#include "FichiersAbsents.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Missions.h"
#include "Ombre.h"
#include "Tramer.h"
#include "cc.h"
#include "eau.h"
#include "support/Sandbox.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif
#ifndef ORVANTIS_SOURCE_DIR
#define ORVANTIS_SOURCE_DIR "."
#endif

namespace {

using campagne::Carte;

std::string lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The readable descriptions, straight from the repository.
std::vector<Carte> descriptions() {
  std::vector<Carte> cartes;
  const std::string dossier = std::string(ORVANTIS_SOURCE_DIR) + "/tools/campaign/maps";
  DIR* d = opendir(dossier.c_str());
  if (!d) return cartes;
  std::vector<std::string> noms;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) noms.push_back(n);
  }
  closedir(d);
  std::sort(noms.begin(), noms.end());
  for (const std::string& n : noms) {
    Carte c;
    std::string erreur;
    EXPECT_TRUE(campagne::LireCarteTexte(lire(dossier + "/" + n), c, erreur)) << n << ": " << erreur;
    cartes.push_back(c);
  }
  std::sort(cartes.begin(), cartes.end(), [](const Carte& a, const Carte& b) {
    return a.mission != b.mission ? a.mission < b.mission : a.ordre < b.ordre;
  });
  return cartes;
}

// The map file's records, read independently of the game's reader.
struct Brut {
  int type, origine, x, y, vie;
};
bool lire_brut(const std::string& octets, std::vector<Brut>& recs, size_t& fin_records) {
  auto i32 = [&](size_t p) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<Uint8>(octets[p])) |
                                (static_cast<uint32_t>(static_cast<Uint8>(octets[p + 1])) << 8) |
                                (static_cast<uint32_t>(static_cast<Uint8>(octets[p + 2])) << 16) |
                                (static_cast<uint32_t>(static_cast<Uint8>(octets[p + 3])) << 24));
  };
  if (octets.size() < 4) return false;
  const int32_t n = i32(0);
  size_t p = 4;
  for (int32_t k = 0; k < n; ++k) {
    if (p + 10 > octets.size()) return false;
    Brut r{static_cast<Uint8>(octets[p]), static_cast<signed char>(octets[p + 1]), i32(p + 2), i32(p + 6), 0};
    p += 10;
    if (r.type == CATEGORIE_OBJECTIFS) {
      if (p + 2 > octets.size()) return false;
      r.vie = static_cast<int16_t>(static_cast<Uint8>(octets[p]) | (static_cast<Uint8>(octets[p + 1]) << 8));
      p += 2;
    }
    recs.push_back(r);
  }
  fin_records = p;
  return true;
}

// Vehicles are made through the map reader's factory; the test counts what it is asked to make.
struct VehiculeDemande {
  int categorie;
  std::string nom;
  SDL_Rect position;
};
std::vector<VehiculeDemande>* g_vehicules = nullptr;
Mapping* compter_vehicule(int categorie, char* nom, SDL_Rect p) {
  if (g_vehicules) g_vehicules->push_back({categorie, nom ? nom : "", p});
  return nullptr;
}

class Campagne : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char cwd[4096];
    ancien_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    ASSERT_EQ(chdir(ORVANTIS_DATA_DIR), 0);
    testsupport::oublierFichiersCharges();
    absents::vider();
    testsupport::headlessScreen();
    // The game's own start-up: body strips, arsenal, look items, palette and every catalog.
    initialisation();
    ViderPalette();
    if (demarrage::InitialiserMappeur) demarrage::InitialiserMappeur();
    Logos(nullptr);
    general::debut_partie = false;
  }
  static void TearDownTestSuite() {
    LibererNiveau();
    ViderPalette();
    if (chdir(ancien_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << ancien_;
    absents::vider();
  }
  void SetUp() override {
    ASSERT_TRUE(testsupport::fileExists("Persos.txt")) << "the campaign was not generated";
    vehicule_avant_ = carte_crochets::creer_vehicule;
    carte_crochets::creer_vehicule = &compter_vehicule;
  }
  void TearDown() override {
    carte_crochets::creer_vehicule = vehicule_avant_;
    g_vehicules = nullptr;
  }

  // Loads a map into the world the way the level run does.
  void charger(const std::string& fichier, std::vector<VehiculeDemande>& vehicules) {
    LibererNiveau();
    g_vehicules = &vehicules;
    general::Debut_map = Rect(-1, -1, 0, 0);
    general::Fin_map = Rect(0, 10000, 0, 0);
    general::nom_map = fichier.c_str();
    LireMap2();
    g_vehicules = nullptr;
  }

  static std::string ancien_;
  Mapping* (*vehicule_avant_)(int, char*, SDL_Rect) = nullptr;
};
std::string Campagne::ancien_;

std::vector<std::string> lignes(const std::string& t) {
  std::vector<std::string> l(1);
  for (char c : t) {
    if (c == '\n')
      l.emplace_back();
    else
      l.back().push_back(c);
  }
  return l;
}

// ---------------------------------------------------------------------------------------------

TEST_F(Campagne, CharactersReadBackAsWritten) {
  auto verifier = [](const campagne::FichePerso& f) {
    SCOPED_TRACE(f.nom);
    ASSERT_EQ(testsupport::readBytes(f.nom).size(), 23u);
    const Perso p = LirePerso(f.nom);
    EXPECT_EQ(p.sexe, f.sexe);
    EXPECT_EQ(p.couleur_de_peau, f.peau);
    EXPECT_LE(p.couleur_de_peau, 1);  // no "Chinois" body set exists
    EXPECT_EQ(p.armeprincipale, f.arme);
    EXPECT_EQ(p.arme_melee, f.melee);
    EXPECT_EQ(p.projectile, f.projectile);
    EXPECT_EQ(p.aura, f.aura);
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(p.Vetements[i], f.vetements[i]) << "layer " << i;
      EXPECT_LT(p.Vetements[i], Element::dernier_element[f.sexe]) << "layer " << i;
    }
    EXPECT_EQ(p.Bras, f.bras);
    EXPECT_LE(p.Bras, 3);
    EXPECT_EQ(p.vie_perso, f.vie);
    EXPECT_GT(p.vie_perso, 0);
    EXPECT_EQ(p.Wex, f.wex);
    EXPECT_EQ(static_cast<int>(p.camp_perso), f.camp);
  };
  for (const auto& h : campagne::HEROS) verifier(h);
  for (const auto& s : campagne::SOLDATS) verifier(s);

  const Perso varkon = LirePerso("Varkon"), lisk = LirePerso("Lisk");
  EXPECT_EQ(varkon.sexe, 0);
  EXPECT_EQ(lisk.sexe, 1);
  EXPECT_FALSE(varkon.camp_perso);
  EXPECT_FALSE(lisk.camp_perso);
}

TEST_F(Campagne, RosterListCoversEveryRoleAndFillsThePalette) {
  const std::string t = testsupport::readBytes("Persos.txt");
  ASSERT_FALSE(t.empty());
  EXPECT_NE(t.back(), '\n');
  EXPECT_EQ(t.find('\r'), std::string::npos);
  const std::vector<std::string> l = lignes(t);
  ASSERT_EQ(static_cast<int>(l.size()), campagne::NB_SOLDATS);
  std::set<std::string> roles;
  int allies = 0, ennemis = 0;
  bool sexes[2][2] = {{false, false}, {false, false}};  // [camp][sex]
  bool peaux[2] = {false, false};
  for (size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i], campagne::SOLDATS[i].nom);
    EXPECT_NE(l[i], "Varkon");
    EXPECT_NE(l[i], "Lisk");
    const Perso p = LirePerso(l[i].c_str());
    ASSERT_GT(p.vie_perso, 0) << l[i];
    // Vehicle crews (main weapon 2) and nobody else.
    EXPECT_EQ(p.armeprincipale == 2, l[i].find("equipage") != std::string::npos) << l[i];
    (p.camp_perso ? ennemis : allies)++;
    sexes[p.camp_perso][static_cast<int>(p.sexe)] = true;
    peaux[static_cast<int>(p.couleur_de_peau)] = true;
    if (p.camp_perso) {
      if (p.armeprincipale == 4 || p.armeprincipale == 11) roles.insert("sniper");
      if (p.armeprincipale == 8) roles.insert("rocket");
      if (p.armeprincipale == 9 || p.armeprincipale == 10) roles.insert("heavy");
      if (p.armeprincipale == 2) roles.insert("crew");
      if (p.armeprincipale == 1 || p.armeprincipale == 6) roles.insert("rifle");
    } else {
      if (p.aura == 2) roles.insert("medic");
      if (p.armeprincipale == 1 || p.armeprincipale == 6) roles.insert("ally rifle");
    }
  }
  EXPECT_EQ(roles,
            (std::set<std::string>{"sniper", "rocket", "heavy", "crew", "rifle", "medic", "ally rifle"}));
  EXPECT_TRUE(sexes[0][0] && sexes[0][1] && sexes[1][0] && sexes[1][1]);
  EXPECT_TRUE(peaux[0] && peaux[1]);

  // Officers are worth clearly more than any trooper.
  int officier = 0, troupe = 0;
  for (const auto& s : campagne::SOLDATS)
    if (s.camp == 1)
      (std::strstr(s.nom, "officier") ? officier : troupe) = std::max(
          std::strstr(s.nom, "officier") ? officier : troupe, s.wex);
  EXPECT_GE(officier, 2 * troupe);

  // The palette numbers soldiers per camp in line order.
  EXPECT_EQ(Reference_Allie::mise_en_page.nb_element, allies);
  EXPECT_EQ(Reference_Ennemi::mise_en_page.nb_element, ennemis);
}

TEST_F(Campagne, MissionListsNameNineMapsInSevenMissions) {
  const std::vector<Carte> cartes = descriptions();
  ASSERT_EQ(cartes.size(), 9u);
  int total = 0;
  for (int m = 0; m < 7; ++m) {
    SCOPED_TRACE("mission " + std::to_string(m + 1));
    const std::string haut = testsupport::readBytes("Mission" + std::to_string(m + 1) + ".txt");
    const std::string bas = testsupport::readBytes("mission" + std::to_string(m + 1) + ".txt");
    ASSERT_FALSE(haut.empty());
    EXPECT_EQ(haut, bas);
    EXPECT_NE(haut.back(), '\n');
    EXPECT_EQ(haut.find('\r'), std::string::npos);
    const int n = LireNbMapMission(m);
    EXPECT_GE(n, 1);
    total += n;
    std::vector<const Carte*> attendues;
    for (const Carte& c : cartes)
      if (c.mission == m + 1) attendues.push_back(&c);
    ASSERT_EQ(n, static_cast<int>(attendues.size()));
    for (int k = 0; k < n; ++k) {
      const std::string nom = LireNomMap(m, k);
      EXPECT_EQ(nom, attendues[k]->fichier);
      EXPECT_TRUE(testsupport::fileExists(nom)) << nom;
    }
  }
  EXPECT_EQ(total, 9);  // the progress figure counts nine maps
}

class CarteDeCampagne : public Campagne, public ::testing::WithParamInterface<int> {};

TEST_P(CarteDeCampagne, LoadsWithEverythingItsDescriptionPlaces) {
  const std::vector<Carte> cartes = descriptions();
  ASSERT_EQ(cartes.size(), 9u);
  const Carte& c = cartes[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(c.fichier);

  // The file itself: records, one start marker, every objective marker right after its host.
  const std::string octets = testsupport::readBytes(c.fichier);
  std::vector<Brut> recs;
  size_t fin_records = 0;
  ASSERT_TRUE(lire_brut(octets, recs, fin_records));
  int debuts = 0, fins = 0;
  Brut debut{}, fin{};
  for (size_t i = 0; i < recs.size(); ++i) {
    const Brut& r = recs[i];
    EXPECT_NE(r.type, CATEGORIE_INUTILISEE);
    EXPECT_NE(r.type, CATEGORIE_SENTINELLE);
    EXPECT_GE(r.origine, 0);
    if (r.type == CATEGORIE_OBJETS_CLES && r.origine == 1) {
      ++debuts;
      debut = r;
    }
    if (r.type == CATEGORIE_OBJETS_CLES && r.origine == 2) {
      ++fins;
      fin = r;
    }
    if (r.type == CATEGORIE_OBJECTIFS) {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(recs[i - 1].x, r.x);
      EXPECT_EQ(recs[i - 1].y, r.y);
      EXPECT_TRUE(recs[i - 1].type == CATEGORIE_ENNEMIS || recs[i - 1].type == CATEGORIE_ALLIES ||
                  recs[i - 1].type == CATEGORIE_DESTRUCTIBLES);
      EXPECT_GT(r.vie, 0);
    }
  }
  EXPECT_EQ(debuts, 1);
  EXPECT_EQ(fins, c.infiltration ? 1 : 0);

  // The pre-pass of the mission start.
  general::Debut_map = Rect(-1, -1, 0, 0);
  LireMap3(c.fichier.c_str());
  EXPECT_EQ(general::Debut_map.x, debut.x);
  EXPECT_EQ(general::Debut_map.y, debut.y);
  EXPECT_EQ(general::Choix_perso, c.heros);
  EXPECT_EQ(general::infiltration, c.infiltration);

  // The editor's reader gives back every record.
  DesallouerMap();
  general::nom_map = c.nom_sans_extension().c_str();
  LireMap();
  EXPECT_EQ(Reference::derniere_Reference, static_cast<int>(recs.size()));
  int counted[2] = {Reference_Perso::nb_allies, Reference_Perso::nb_ennemis};
  EXPECT_LE(counted[0], 50);
  EXPECT_LE(counted[1], 50);
  DesallouerMap();
  Reference_Perso::nb_allies = Reference_Perso::nb_ennemis = 0;

  // The game's reader builds the world.
  std::vector<VehiculeDemande> vehicules;
  charger(c.fichier, vehicules);
  EXPECT_EQ(std::string(general::nom_fond.c_str()), c.fond);
  EXPECT_EQ(std::string(general::nom_sol.c_str()), c.sol);
  EXPECT_EQ(std::string(general::Meteorologie.c_str()), c.meteo);
  EXPECT_EQ(std::string(general::nom_cine_debut_de_map.c_str()), c.cine_debut);
  EXPECT_EQ(std::string(general::nom_cine_fin_de_map.c_str()), c.cine_fin);
  EXPECT_EQ(general::temps_map, c.temps);
  EXPECT_EQ(general::effectifs_map[1], c.effectif_ennemi);
  EXPECT_EQ(general::effectifs_map[0], c.effectif_allie);
  EXPECT_EQ(general::Debut_map.x, 2 * debut.x - 480);
  EXPECT_EQ(general::Debut_map.y, 2 * debut.y - 544);
  if (c.infiltration) {
    EXPECT_EQ(general::Fin_map.x, 2 * fin.x - 480);
    EXPECT_GT(general::Fin_map.x, general::Debut_map.x + 2000);  // a real walk to the end
  }

  // Soldiers: the described ones plus each vehicle's crew, on the side of their file.
  int soldats[2] = {0, 0}, cibles[2] = {0, 0};
  for (long i = 0; i < Tramer::nb_persos; ++i) {
    Tramer* t = Tramer::Persos[i];
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->camp == 0 || t->camp == 1);
    ++soldats[t->camp];
    if (t->get_be_objectif()) ++cibles[t->camp];
    EXPECT_GT(t->stats.pv_max, 0);
  }
  int equipages[2] = {0, 0};
  for (const auto& a : c.articles)
    if (!a.equipage.empty()) ++equipages[LirePerso(a.equipage.c_str()).camp_perso ? 1 : 0];
  EXPECT_EQ(soldats[1], c.compter("ennemi") + equipages[1]);
  EXPECT_EQ(soldats[0], c.compter("allie") + equipages[0]);
  EXPECT_GE(soldats[1], 1);
  int cibles_attendues[2] = {0, 0};
  for (const auto& a : c.articles)
    if ((a.genre == "ennemi" || a.genre == "allie") && !a.marqueur.empty())
      ++cibles_attendues[a.genre == "ennemi"];
  EXPECT_EQ(cibles[1], cibles_attendues[1]);
  EXPECT_EQ(cibles[0], cibles_attendues[0]);

  // Command centres, lifts, water.
  int centres[3] = {0, 0, 0};
  // Where the description stands each centre (its foot; the map file keeps positions in
  // half-size pixels, so an odd one comes back a pixel higher).
  std::multiset<int> bas_des_centres;
  for (const auto& a : c.articles)
    if (a.genre == "cc") bas_des_centres.insert((a.bas - 100) / 2 * 2 + 100);
  for (int i = 0; i < cc::nb_cc; ++i) {
    ASSERT_NE(cc::CCs[i], nullptr);
    ASSERT_TRUE(cc::CCs[i]->camp >= 0 && cc::CCs[i]->camp <= 2);
    ++centres[cc::CCs[i]->camp];
    // On the walking line (520) unless the description raises it.
    auto pied = bas_des_centres.find(cc::CCs[i]->position.y + 100);
    EXPECT_NE(pied, bas_des_centres.end()) << "a centre's foot at " << cc::CCs[i]->position.y + 100;
    if (pied != bas_des_centres.end()) bas_des_centres.erase(pied);
    // A raised centre stands on something drawn under it (a watchtower, a platform), never in
    // the air: a prop or an obstacle whose top is the centre's foot, under the centre's width.
    const SDL_Rect& p = cc::CCs[i]->position;
    if (p.y + 100 < 510) {
      bool porte = false;
      for (long k = 0; k < Mapping::dernier_objet && !porte; ++k) {
        const Mapping* o = Mapping::Objets[k];
        if (!o || o == cc::CCs[i] || !o->image || !o->image[0]) continue;
        if (!dynamic_cast<const Objets_Animes*>(o) && !dynamic_cast<const Obstacle*>(o)) continue;
        const int gauche = o->position.x, droite = o->position.x + o->image[0]->w;
        porte = std::abs(o->position.y - (p.y + 100)) <= 4 && gauche < p.x + 100 && droite > p.x;
      }
      EXPECT_TRUE(porte) << "the centre at x " << p.x << " floats " << 520 - (p.y + 100)
                         << " px above the ground with nothing under it";
    }
  }
  EXPECT_EQ(centres[0], c.compter("cc", "allie"));
  EXPECT_EQ(centres[1], c.compter("cc", "ennemi"));
  EXPECT_EQ(centres[2], c.compter("cc", "neutre"));
  EXPECT_GE(centres[0], 1);
  EXPECT_EQ(Ascenseur::nb_ascenseurs, c.compter("ascenseur"));
  EXPECT_EQ(Eau::nb_eaux, c.compter("eau"));

  // Everything else by kind.
  int obstacles = 0, destructibles = 0, boutons = 0;
  for (long i = 0; i < Mapping::dernier_objet; ++i) {
    Mapping* m = Mapping::Objets[i];
    if (!m || Mapping::est_emplacement_libre(m)) continue;
    if (m->type_objet == OBJET_OBSTACLE) ++obstacles;
    if (m->type_objet == OBJET_DESTRUCTIBLE) ++destructibles;
    if (m->type_objet == OBJET_BOUTON_ASCENSEUR) ++boutons;
  }
  EXPECT_EQ(obstacles, c.compter("obstacle"));
  EXPECT_EQ(destructibles, c.compter("destructible"));
  EXPECT_EQ(boutons, c.compter("ascenseur"));
  EXPECT_EQ(static_cast<int>(vehicules.size()), c.compter("vehicule"));

  // Objectives attached to destructible targets.
  bool detruire = false, defendre = false;
  for (const auto& a : c.articles)
    if (a.genre == "destructible") (a.marqueur == "detruire" ? detruire : defendre) |= !a.marqueur.empty();
  EXPECT_EQ(ReleverObjetsaDetruire(), detruire);
  EXPECT_EQ(ReleverObjetsaDefendre(), defendre);
}

INSTANTIATE_TEST_SUITE_P(NeufCartes, CarteDeCampagne, ::testing::Range(0, 9));

// What the nine maps offer together, read from the loaded maps.
TEST_F(Campagne, TheNineMapsCoverEveryFeature) {
  const std::vector<Carte> cartes = descriptions();
  ASSERT_EQ(cartes.size(), 9u);
  std::set<std::string> kinds, meteo;
  std::set<int> heros;
  bool lift = false, water = false, underwater = false, infiltration = false, defend = false, destroy = false,
       officer = false, limit = false;
  std::vector<long> wex_par_carte;
  std::vector<int> force;
  for (const Carte& c : cartes) {
    std::vector<VehiculeDemande> vehicules;
    charger(c.fichier, vehicules);
    for (const auto& v : vehicules) kinds.insert(v.nom);
    meteo.insert(general::Meteorologie.c_str());
    heros.insert(general::Choix_perso);
    lift |= Ascenseur::nb_ascenseurs > 0;
    water |= Eau::nb_eaux > 0;
    const std::string sol = general::nom_sol.c_str();
    if (sol == "eau/" || sol == "eau2/" || sol == "eau3/") {
      underwater = true;
      // Everyone starts above an obstacle floor.
      for (long i = 0; i < Tramer::nb_persos; ++i) {
        const SDL_Rect p = Tramer::Persos[i]->position;
        bool sol_sous = false;
        for (long k = 0; k < Mapping::dernier_objet; ++k) {
          Mapping* m = Mapping::Objets[k];
          if (!m || Mapping::est_emplacement_libre(m) || m->type_objet != OBJET_OBSTACLE) continue;
          if (p.x + 65 >= m->position.x && p.x + 65 < m->position.x + m->TramePrincipale.w &&
              m->position.y >= p.y + 118)
            sol_sous = true;
        }
        EXPECT_TRUE(sol_sous) << "soldier at x " << p.x << " would sink";
      }
    }
    if (general::infiltration) infiltration = general::Fin_map.y != 10000 && ReleverObjetsaDetruire();
    defend |= ReleverObjetsaDefendre();
    destroy |= ReleverObjetsaDetruire();
    long wex = 0;
    for (long i = 0; i < Tramer::nb_persos; ++i) {
      Tramer* t = Tramer::Persos[i];
      if (t->camp == 1 && t->get_be_objectif()) officer = true;
      if (t->camp == 1) wex += t->description.Wex;
    }
    limit |= general::temps_map > 0;
    wex_par_carte.push_back(wex);
    force.push_back(general::effectifs_map[1]);
  }
  EXPECT_EQ(kinds.size(), 9u);
  for (const char* v :
       {"Vehicules/Terrestres/rider/", "Vehicules/Terrestres/tourelles/", "Vehicules/Aeriens/helicopter/",
        "Vehicules/Aeriens/Lotus/", "Vehicules/Aeriens/transport/", "Vehicules/Aeriens/ares/",
        "Vehicules/Polyvalents/zeus/", "Vehicules/Polyvalents/skyhunter/", "Vehicules/Polyvalents/RKS/"})
    EXPECT_EQ(kinds.count(v), 1u) << v;
  EXPECT_TRUE(meteo.count("Pluie/") && meteo.count("Neige/") && meteo.count("Rien/"));
  EXPECT_EQ(heros, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(lift);
  EXPECT_TRUE(water);
  EXPECT_TRUE(underwater);
  EXPECT_TRUE(infiltration);
  EXPECT_TRUE(defend);
  EXPECT_TRUE(destroy);
  EXPECT_TRUE(officer);
  EXPECT_TRUE(limit);

  // Difficulty rises: the last map is the strongest and the first the weakest. The experience
  // of the enemies placed (respawns give more) opens the loadout step by step.
  EXPECT_EQ(*std::min_element(force.begin(), force.end()), force.front());
  EXPECT_EQ(*std::max_element(force.begin(), force.end()), force.back());
  std::vector<long> cumul(wex_par_carte.size());
  for (size_t i = 0; i < wex_par_carte.size(); ++i) cumul[i] = wex_par_carte[i] + (i ? cumul[i - 1] : 0);
  EXPECT_LT(cumul[0], 500);   // the first map alone opens no rifle
  EXPECT_GE(cumul[1], 500);   // the opening mission opens the N-10
  EXPECT_LT(cumul[3], 4800);  // no heavy gun before the second half
  EXPECT_GE(cumul[7], 8900);  // the rocket launcher is within reach before the last map
  EXPECT_TRUE(std::is_sorted(force.begin() + 4, force.end()));
}

// The story in order: every map opens and closes with scenes of its own, listed in the order the
// maps are played, drawn in the data tree picture by picture, in English; the war ends once, when
// the last map of the last mission is won.
TEST_F(Campagne, EveryMapOpensAndClosesWithItsOwnScenesAndOnlyTheLastEndsTheWar) {
  const std::vector<Carte> cartes = descriptions();
  ASSERT_EQ(cartes.size(), 9u);
  const std::vector<campagne::Scene>& scenes = campagne::Scenes();
  std::map<std::string, const campagne::Scene*> par_nom;
  for (const campagne::Scene& s : scenes)
    EXPECT_TRUE(par_nom.emplace(s.nom, &s).second) << "two scenes " << s.nom;

  std::map<std::string, std::string> role;  // scene -> "<map> opening|closing"
  std::vector<std::string> ordre;           // the campaign's scenes as the maps play them
  for (const Carte& c : cartes) {
    SCOPED_TRACE(c.fichier);
    for (const auto& [nom, quoi] : {std::pair{c.cine_debut, "opening"}, std::pair{c.cine_fin, "closing"}}) {
      auto it = par_nom.find(nom);
      ASSERT_NE(it, par_nom.end()) << "no scene " << nom;
      EXPECT_EQ(it->second->carte, c.fichier) << nom << " belongs to another map";
      EXPECT_TRUE(role.emplace(nom, c.fichier + " " + quoi).second) << nom << " is also " << role[nom];
      ordre.push_back(nom);
    }
  }
  std::vector<std::string> listees;
  for (const campagne::Scene& s : scenes)
    if (!s.carte.empty()) listees.push_back(s.nom);
  EXPECT_EQ(listees, ordre) << "the scenes are not told in the order the maps are played";

  // The maps made in the editor with untouched properties get scenes that end nothing.
  for (const char* defaut : {"Queno", "khhio"}) {
    ASSERT_TRUE(par_nom.count(defaut)) << defaut;
    EXPECT_EQ(par_nom[defaut]->carte, "");
    EXPECT_FALSE(par_nom[defaut]->fin_de_guerre);
  }

  // One ending: the closing scene of the last map of mission 7.
  const Carte& derniere = cartes.back();
  EXPECT_EQ(derniere.mission, 7);
  for (const campagne::Scene& s : scenes) EXPECT_EQ(s.fin_de_guerre, s.nom == derniere.cine_fin) << s.nom;

  // English words only, and no thanks before the end.
  const std::set<std::string> francais = {"le",   "la",   "les",  "est",  "et", "une", "des",  "du",  "pas",
                                          "vous", "nous", "sans", "mais", "au", "aux", "avec", "sur", "dans"};
  for (const campagne::Scene& s : scenes) {
    SCOPED_TRACE(s.nom);
    ASSERT_FALSE(s.images.empty());
    EXPECT_FALSE(!s.nom.empty() && s.nom.back() >= '0' && s.nom.back() <= '9');
    for (const auto& image : s.images) {
      EXPECT_GE(image.size(), 1u);
      EXPECT_LE(image.size(), 4u);
      for (const std::string& l : image) {
        EXPECT_FALSE(l.empty());
        EXPECT_LE(l.size(), campagne::LARGEUR_LIGNE_MAX) << l;
        for (unsigned char ch : l) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << l;
        std::string mot;
        std::istringstream mots(l);
        while (mots >> mot) {
          std::string bas;
          for (char ch : mot)
            if (std::isalpha(static_cast<unsigned char>(ch)))
              bas += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          EXPECT_EQ(francais.count(bas), 0u) << "\"" << mot << "\" in: " << l;
        }
        const bool merci = l.find("Thank you for playing") != std::string::npos;
        EXPECT_TRUE(!merci || s.fin_de_guerre) << l;
      }
    }

    // The pictures in the data tree: one per entry, then none (the player stops at the first gap).
    for (size_t k = 1; k <= s.images.size() + 1; ++k) {
      const std::string f = "Cinematiques/" + s.nom + std::to_string(k) + ".jpg";
      SDL_Surface* im = IMG_Load(f.c_str());
      if (k <= s.images.size()) {
        ASSERT_NE(im, nullptr) << f;
        EXPECT_EQ(im->w, 960);
        EXPECT_EQ(im->h, 544);
      } else {
        EXPECT_EQ(im, nullptr) << f << " would be shown too";
      }
      if (im) SDL_FreeSurface(im);
    }
  }
}

}  // namespace
