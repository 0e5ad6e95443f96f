// Every reader of outside files has a reading from memory that the file reader hands the file's
// bytes to: both readings must agree on any bytes (whole, cut short, overlong, empty). The map
// readers' palette index is kept between reads and must follow the palette when it changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CreerPerso.h"
#include "Fonctions.h"
#include "Mappeur.h"
#include "support/PaletteSandbox.h"
#include "support/OctetsCarte.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {

const Uint8* octets(const std::string& s) { return reinterpret_cast<const Uint8*>(s.data()); }

// What a character reading gives, field by field, as one comparable text.
std::string champs(const Perso& p) {
  std::string s = std::to_string(p.sexe) + "," + std::to_string(p.couleur_de_peau) + "," +
                  std::to_string(p.armeprincipale) + "," + std::to_string(p.arme_melee) + "," +
                  std::to_string(p.projectile) + "," + std::to_string(p.aura) + ",";
  for (int i = 0; i < 11; ++i) s += std::to_string(p.Vetements[i]) + ",";
  return s + std::to_string(p.Bras) + "," + std::to_string(p.vie_perso) + "," + std::to_string(p.Wex) + "," +
         std::to_string(p.camp_perso);
}
// The creator's state as the 23 bytes it would save.
std::string etat_createur() {
  Uint8 o[TAILLE_FICHIER_PERSO];
  EncoderPersoEditeur(o);
  return std::string(reinterpret_cast<char*>(o), sizeof o);
}
void createur_a_zero() {
  general::sexe = general::couleur_de_peau = general::armeprincipale = general::arme_melee = 0;
  general::projectile = general::aura = general::camp_perso = 0;
  for (int i = 0; i < 11; ++i) Element::Construction_en_cours[i] = 0;
  Element::Bras_en_cours = 0;
  general::vie_perso = general::Wex = 0;
}

// The palette as (category, number, name), in palette order.
std::vector<std::string> palette() {
  std::vector<std::string> v;
  for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
    const Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
    v.push_back(std::to_string(e->type) + "/" + std::to_string(e->element_actuel) + "/" + e->Nom.c_str());
  }
  return v;
}
// The placed items as (category, number, entry name, x, y).
std::vector<std::string> places() {
  std::vector<std::string> v;
  for (int i = 0; i < Reference::derniere_Reference; ++i) {
    const Reference* r = Reference::References[static_cast<size_t>(i)];
    if (!r || r->type == Objet_de_Reference::SENTINELLE) continue;
    v.push_back(std::to_string(r->type) + "/" + std::to_string(r->Origine) + "/" + (r->Nom ? r->Nom : "") +
                "@" + std::to_string(r->position.x) + "," + std::to_string(r->position.y));
  }
  return v;
}
std::string proprietes() {
  return std::to_string(general::infiltration) + "|" + std::to_string(general::Choix_perso) + "|" +
         std::to_string(general::effectifs_map[0]) + "|" + std::to_string(general::effectifs_map[1]) + "|" +
         general::nom_fond.c_str() + "|" + general::nom_sol.c_str() + "|" +
         general::nom_cine_debut_de_map.c_str() + "|" + general::nom_cine_fin_de_map.c_str() + "|" +
         std::to_string(general::temps_map) + "|" + general::Meteorologie.c_str();
}
void proprietes_de_depart() {
  general::infiltration = 0;
  general::Choix_perso = 0;
  general::effectifs_map[0] = general::effectifs_map[1] = 50;
  general::nom_fond = "f0";
  general::nom_sol = "s0";
  general::nom_cine_debut_de_map = "";
  general::nom_cine_fin_de_map = "";
  general::temps_map = 0;
  general::Meteorologie = "";
  general::Debut_map = Rect(-1, -1, 0, 0);
}
}  // namespace

TEST(MemoryReaders, CharacterBytesReadAsTheCharacterFile) {
  Sandbox box;
  std::string motif;
  for (int i = 0; i < 40; ++i) motif.push_back(static_cast<char>(i * 37 + 11));
  for (size_t n : {0u, 1u, 6u, 17u, 19u, 22u, 23u, 40u}) {
    SCOPED_TRACE(n);
    const std::string b = motif.substr(0, n);
    ASSERT_TRUE(writeBytes("perso", b));
    EXPECT_EQ(champs(DecoderPerso(octets(b), b.size())), champs(LirePerso("perso")));
    createur_a_zero();
    LirePersoEditeur("perso");
    const std::string par_fichier = etat_createur();
    createur_a_zero();
    DecoderPersoEditeur(octets(b), b.size());
    EXPECT_EQ(etat_createur(), par_fichier);
    // A whole record is the record: what the creator would write back is those bytes.
    if (n >= 23) {
      EXPECT_EQ(par_fichier, b.substr(0, 23));
    }
  }
  // No bytes at all are a missing file.
  EXPECT_EQ(champs(DecoderPerso(nullptr, 5)), champs(LirePerso("absent")));
}

TEST(MemoryReaders, MapBytesReadAsTheMapFile) {
  PaletteSandbox p;
  writePNG("Obstacles/mur.png", 40, 20, 90, 90, 90);
  new Reference_Obstacle("Obstacles/mur.png");
  new Reference_Obstacle("Obstacles/autre.png");
  creerObjetsCles();
  const std::string records = i32(4) + rec(2, 0, 100, 50) + rec(2, 1, -20, 7) + rec(7, 1, 33, 44) +
                              rec(2, 9, 1, 1);  // an entry the palette does not have
  const std::string trailer = std::string("\x01\x02", 2) + i32(30) + i32(40) + chaine("fond/") +
                              chaine("sol/") + chaine("debut") + chaine("fin") + i32(600) + chaine("Pluie/");
  const std::string entier = records + trailer;
  const std::string cas[] = {entier, entier.substr(0, 17), records, records + trailer.substr(0, 12),
                             "",     entier + "de trop"};
  general::nom_map = "essai";
  for (const std::string& b : cas) {
    SCOPED_TRACE(b.size());
    ASSERT_TRUE(writeBytes("essai.map", b));
    // The editor's reading, then what it would save.
    proprietes_de_depart();
    LireMap();
    const std::vector<std::string> items = places();
    const std::string props = proprietes(), enregistre = EncoderMap();
    DesallouerMap();
    proprietes_de_depart();
    LireMapOctets(b);
    EXPECT_EQ(places(), items);
    EXPECT_EQ(proprietes(), props);
    EXPECT_EQ(EncoderMap(), enregistre);
    ASSERT_TRUE(SauvegarderMap());
    EXPECT_EQ(readBytes("essai.map"), enregistre) << "the writer writes what the encoder makes";
    DesallouerMap();
    // The game's pre-pass.
    ASSERT_TRUE(writeBytes("essai.map", b));
    proprietes_de_depart();
    LireMap3("essai.map");
    const SDL_Rect debut = general::Debut_map;
    const std::string props3 = proprietes();
    proprietes_de_depart();
    LireMap3Octets(b);
    EXPECT_EQ(general::Debut_map.x, debut.x);
    EXPECT_EQ(general::Debut_map.y, debut.y);
    EXPECT_EQ(proprietes(), props3);
  }
  ASSERT_TRUE(writeBytes("essai.map", entier));
  proprietes_de_depart();
  LireMap3Octets(entier);
  EXPECT_EQ(general::Debut_map.x, 33) << "the start marker of the fixture palette is entry 7/1";
  EXPECT_EQ(general::Choix_perso, 2);
}

// The palette index the map readers keep between reads: an entry deleted and another made with
// the same category and number, or an entry renumbered in place, is what the next read finds (a
// stale index would place the deleted entry, or nothing).
TEST(KeptPaletteIndex, FollowsEntriesReplacedOrRenumbered) {
  PaletteSandbox p;
  const std::string carte = i32(2) + rec(2, 0, 10, 20) + rec(2, 5, 30, 40);
  new Reference_Obstacle("Obstacles/premier.png");
  LireMapOctets(carte);
  EXPECT_EQ(places(), std::vector<std::string>{"2/0/Obstacles/premier.png@10,20"});
  DesallouerMap();

  ViderPalette();
  new Reference_Obstacle("Obstacles/second.png");
  LireMapOctets(carte);
  EXPECT_EQ(places(), std::vector<std::string>{"2/0/Obstacles/second.png@10,20"});
  DesallouerMap();

  Objet_de_Reference::Objets_de_Reference[0]->element_actuel = 5;
  LireMapOctets(carte);
  EXPECT_EQ(places(), std::vector<std::string>{"2/5/Obstacles/second.png@30,40"});
  DesallouerMap();
  Objet_de_Reference::Objets_de_Reference[0]->element_actuel = 0;

  // Two entries under one key: the first in palette order wins, as a search would find it.
  new Reference_Obstacle("Obstacles/troisieme.png");
  Objet_de_Reference::Objets_de_Reference[1]->element_actuel = 0;
  LireMapOctets(carte);
  EXPECT_EQ(places(), std::vector<std::string>{"2/0/Obstacles/second.png@10,20"});
  DesallouerMap();
}

// The two characters the palette's soldier catalog names in these cases: an enemy and an ally.
static void ecrire_persos_de_palette() {
  std::string perso(23, '\0');
  perso[22] = 1;
  ASSERT_TRUE(writeBytes("ennemi", perso));
  perso[22] = 0;
  ASSERT_TRUE(writeBytes("allie", perso));
}

TEST(MemoryReaders, CatalogTextReadsAsTheCatalogFile) {
  struct Cas {
    catalogues::Catalogue c;
    const char* fichier;
    std::string texte;
  };
  const Cas cas[] = {
      {catalogues::OBJETS, "Objets.txt", "a.png\r\nb.png\n\nc.png"},
      {catalogues::OBSTACLES, "Obstacles.txt", "A.png\r\nB\r.png\r"},
      {catalogues::TERRESTRES, "Vehicules/Terrestres.txt", "jeep/\n"},
      {catalogues::OMBRES, "Ombres.txt", "NoRd.png\nx"},
      {catalogues::PERSOS, "Persos.txt", "ennemi\nallie\nabsent\n/dev/zero"},
      {catalogues::OBJETS_ANIMES, "Objets_Animes.txt", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    EXPECT_STREQ(catalogues::NomCatalogue(c.c), c.fichier);
    PaletteSandbox p;
    ecrire_persos_de_palette();
    ASSERT_TRUE(writeBytes(c.fichier, c.texte));
    switch (c.c) {
      case catalogues::OBJETS:
        LectureObjets();
        break;
      case catalogues::OBSTACLES:
        LectureObstacles();
        break;
      case catalogues::TERRESTRES:
        LectureVehiculesTerrestres();
        break;
      case catalogues::OMBRES:
        LectureOmbres();
        break;
      case catalogues::PERSOS:
        LecturePersos();
        break;
      default:
        LectureObjetsAnimes();
        break;
    }
    const std::vector<std::string> par_fichier = palette();
    EXPECT_FALSE(par_fichier.empty());
    ViderPalette();
    catalogues::LireCatalogue(c.c, c.texte);
    EXPECT_EQ(palette(), par_fichier);
  }
}

// The names a catalog's text is cut into are the names of the entries its file reader makes, in
// line order, for every catalog: line rules, folders, CR and the shadow list's N and R included.
TEST(MemoryReaders, CatalogNamesAreTheNamesOfTheEntriesTheFileReaderMakes) {
  struct Cas {
    catalogues::Catalogue c;
    void (*lecteur)();
    const char* dossier_propre;  // the folder the entry itself puts before its name
  };
  const Cas cas[] = {
      {catalogues::OBJETS, &LectureObjets, ""},
      {catalogues::OBJETS_DESTRUCTIBLES, &LectureObjets_Destructibles, ""},
      {catalogues::OBSTACLES, &LectureObstacles, ""},
      {catalogues::OMBRES, &LectureOmbres, ""},
      {catalogues::TERRESTRES, &LectureVehiculesTerrestres, ""},
      {catalogues::AERIENS, &LectureVehiculesAeriens, ""},
      {catalogues::POLYVALENTS, &LectureVehiculesPolyvalents, ""},
      {catalogues::PERSOS, &LecturePersos, ""},
      {catalogues::OBJETS_ANIMES, &LectureObjetsAnimes, "Objets_Animes/"},
      {catalogues::HOMMES, &LectureHommes, "Hommes/"},
      {catalogues::FEMMES, &LectureFemmes, "Femmes/"},
  };
  // A CR LF, a lone CR inside a line, capital and small n and r, an empty line, a final LF.
  const std::string texte = "Nord\r\nb\rRn.png\n\nallie\nennemi\n";
  for (const Cas& c : cas) {
    SCOPED_TRACE(catalogues::NomCatalogue(c.c));
    PaletteSandbox p;
    ecrire_persos_de_palette();
    ASSERT_TRUE(writeBytes(catalogues::NomCatalogue(c.c), texte));
    const std::vector<std::string> noms = catalogues::NomsEntrees(c.c, texte);
    ASSERT_EQ(noms.size(), 6u);
    std::vector<std::string> attendus;
    for (const std::string& n : noms) attendus.push_back(c.dossier_propre + n);

    std::vector<std::string> faits;
    if (c.c == catalogues::HOMMES || c.c == catalogues::FEMMES) {
      const int s = c.c == catalogues::FEMMES ? 1 : 0;
      const int avant = Element::dernier_element[s];
      c.lecteur();
      for (int k = avant; k < Element::dernier_element[s]; ++k) {
        faits.push_back(Element::Elements[s][k]->nom.c_str());
        delete Element::Elements[s][k];
        Element::Elements[s][k] = nullptr;
      }
      Element::dernier_element[s] = avant;
      EXPECT_EQ(faits, attendus);
      continue;
    }
    c.lecteur();
    for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i)
      faits.push_back(Objet_de_Reference::Objets_de_Reference[i]->Nom.c_str());
    EXPECT_EQ(faits, attendus);
  }
}

TEST(MemoryReaders, MissionListTextGivesTheLinesOfTheFile) {
  Sandbox box;
  const std::string textes[] = {
      "", "a", "a\n", "a\r\nb\r\n\r\nc", "\n\n", "x\ry\nz\r", std::string("n\0ul\nz", 6)};
  for (const std::string& t : textes) {
    ASSERT_TRUE(writeBytes("Mission4.txt", t));
    const int n = ReleverNbMap("Mission4.txt");
    EXPECT_EQ(listes::NbLignes(t), n) << t;
    for (int k : {-1, 0, 1, 2, 3, n - 1, n, 50})
      EXPECT_STREQ(listes::Ligne(t, k).c_str(), LireNomMap(3, k)) << t << " line " << k;
  }
}
