// Map files: the writer and the editor reader agree byte for byte, the game reader turns records
// into world objects at world coordinates with objectives attached, the pre-pass finds the start
// marker, damaged files never crash or run away, and the mission lists.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CodesJeu.h"
#include "Fonctions.h"
#include "Mappeur.h"
#include "Ombre.h"
#include "support/PaletteSandbox.h"
#include "support/OctetsCarte.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {
// The part of a map file that follows the records, in the order the readers expect: two single
// bytes (infiltration 1, hero choice 2), effectifs_map[1] before effectifs_map[0], four strings,
// the time, then the weather. Each string is one length byte plus its text, so "fond/" takes 6
// bytes and "sol/" takes 5, which the truncated cases below count on.
std::string trailer() {
  return std::string("\x01\x02", 2) + i32(30) + i32(40) + chaine("fond/") + chaine("sol/") + chaine("debut") +
         chaine("fin") + i32(600) + chaine("Pluie/");
}

// A palette of obstacles (2), a destructible object (6), the key objects and targets.
struct CarteSandbox : PaletteSandbox {
  CarteSandbox() {
    // Only mur.png is written here. The second obstacle gets no picture from this fixture, yet its
    // records must save and load like the others.
    writePNG("Obstacles/mur.png", 40, 20, 90, 90, 90);
    obstacle = new Reference_Obstacle("Obstacles/mur.png");
    obstacle2 = new Reference_Obstacle("Obstacles/autre.png");
    cible = new Reference_ObjetDestructible("caisse");
    creerObjetsCles();
    general::nom_map = "essai";
  }
  Objet_de_Reference* obstacle;
  Objet_de_Reference* obstacle2;
  Objet_de_Reference* cible;
};

// A copy by value of what a record holds, so that a map can still be compared after DesallouerMap
// has released its references.
struct Item {
  int type, origine, x, y, vie;
  bool operator==(const Item& o) const {
    return type == o.type && origine == o.origine && x == o.x && y == o.y && vie == o.vie;
  }
};
std::vector<Item> items() {
  std::vector<Item> v;
  for (int i = 0; i < Reference::derniere_Reference; ++i) {
    // Table order is kept, so comparing two lists also checks that items come back in the order
    // they were saved. Null slots and sentinels are not items and are passed over.
    Reference* r = Reference::References[i];
    if (r && r->type != CATEGORIE_SENTINELLE)
      v.push_back({r->type, r->Origine, r->position.x, r->position.y, r->retourner_vie()});
  }
  return v;
}
}  // namespace

TEST(MapFiles, EmptyMapHasTheTrailerOnly) {
  CarteSandbox c;
  general::nom_fond = "abc";
  general::nom_sol = "de";
  general::nom_cine_debut_de_map = "";
  general::nom_cine_fin_de_map = "f";
  general::Meteorologie = "Rien/";
  ASSERT_TRUE(SauvegarderMap());
  // Record count 4, the two single bytes, two strengths of 4 each, "abc" 1+3, "de" 1+2, the empty
  // string 1, "f" 1+1, time 4, "Rien/" 1+5: 34 bytes. An empty string still costs its length byte.
  EXPECT_EQ(readBytes("essai.map").size(), 4u + 1 + 1 + 4 + 4 + 4 + 3 + 1 + 2 + 4 + 6);
}

TEST(MapFiles, SaveThenReadGivesTheSameItemsAndTheSameBytes) {
  CarteSandbox c;
  // The fixed seed replays the same maps on every run, so a failure can be reproduced.
  std::mt19937 alea(1234);
  Objet_de_Reference* choix[] = {c.obstacle,
                                 c.obstacle2,
                                 c.cible,
                                 Objet_de_Reference::Trouver(7, 3),
                                 Objet_de_Reference::Trouver(0, 1),
                                 Objet_de_Reference::Trouver(0, 0)};
  for (int essai = 0; essai < 20; ++essai) {
    DesallouerMap();
    const int n = static_cast<int>(alea() % 40);
    for (int i = 0; i < n; ++i) {
      Objet_de_Reference* e = choix[alea() % 6];
      // The casts keep 16 bits, so positions cover negative values as well as positive ones.
      SDL_Rect p = Rect(static_cast<int16_t>(alea()), static_cast<int16_t>(alea()), 0, 0);
      // Objectives carry a 16-bit hit point value on top of the common record, hence their own
      // class. Neither pointer is kept: the objects enter Reference::References by themselves,
      // where items() and the writer find them.
      if (e->type == CATEGORIE_OBJECTIFS)
        new ReferenceCible(e, p, static_cast<int16_t>(alea()));
      else
        new Reference(e, p);
    }
    general::temps_map = static_cast<int32_t>(alea());
    general::nom_fond = std::string(alea() % 40, 'f').c_str();
    const std::vector<Item> avant = items();
    ASSERT_TRUE(SauvegarderMap());
    const std::string octets = readBytes("essai.map");
    DesallouerMap();
    // Overwritten so that the right values can only come from the file. The second save would
    // differ from the first if either were not read back.
    general::temps_map = 0;
    general::nom_fond = "autre";
    LireMap();
    EXPECT_EQ(items(), avant);
    ASSERT_TRUE(SauvegarderMap());
    EXPECT_EQ(readBytes("essai.map"), octets);
  }
}

TEST(MapFiles, LongTextsAreCutTo255BytesWithAMatchingLength) {
  CarteSandbox c;
  // The length is a single byte: 300 would wrap to 44, and a reader trusting it would take the
  // rest of the text for the fields that follow. The time is stored after the strings, so reading
  // 77 back shows that the reader is still aligned.
  general::nom_fond = std::string(300, 'x').c_str();
  general::temps_map = 77;
  ASSERT_TRUE(SauvegarderMap());
  general::temps_map = 0;
  LireMap();
  EXPECT_EQ(std::string(general::nom_fond.c_str()), std::string(255, 'x'));
  EXPECT_EQ(general::temps_map, 77);
}

TEST(MapFiles, MarkerRecordIsTwelveBytesEvenWithoutItsEntry) {
  CarteSandbox c;
  // Number 99 has no entry among the objectives, but its two hit point bytes must be skipped too,
  // or the next record would start two bytes early. The explicit length 2 keeps the zero byte,
  // which would otherwise end the literal.
  writeBytes("essai.map",
             i32(2) + rec(0, 99, 1, 2) + std::string("\x05\x00", 2) + rec(2, 0, 300, 400) + trailer());
  LireMap();
  std::vector<Item> v = items();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0], (Item{2, 0, 300, 400, 1}));
  EXPECT_STREQ(general::Meteorologie.c_str(), "Pluie/");
  EXPECT_EQ(general::effectifs_map[1], 30);
  EXPECT_EQ(general::effectifs_map[0], 40);
}

TEST(MapFiles, DamagedFilesReadWhatIsThere) {
  CarteSandbox c;
  // A count is only a promise: reading stops where the bytes do, and a negative count means no
  // records. A record with an unknown type or number is dropped but still consumed whole, so the
  // trailer after it reads correctly. A string whose length runs past the end leaves the old value
  // in place.
  struct Cas {
    const char* quoi;
    std::string octets;
    size_t nb_items;
    const char* fond;  // expected background name afterwards (previous value "avant")
  } cas[] = {
      {"empty file", "", 0, "avant"},
      {"huge count in a short file", i32(0x7FFFFFFF) + rec(2, 0, 1, 1) + rec(2, 0, 2, 2), 2, "avant"},
      {"negative count", i32(-5) + trailer(), 0, "fond/"},
      {"cut in a record", i32(3) + rec(2, 0, 1, 1) + rec(2, 0, 2, 2).substr(0, 5), 1, "avant"},
      {"unknown type and number",
       i32(3) + rec(200, 5, 1, 1) + rec(2, -1, 1, 1) + rec(13, 0, 0, 0) + trailer(), 0, "fond/"},
      {"older file without cinematics", i32(0) + trailer().substr(0, 10 + 6 + 5), 0, "fond/"},
      {"string longer than the file", i32(0) + trailer().substr(0, 10) + "\xFF" + "abc", 0, "avant"},
  };
  for (const Cas& k : cas) {
    DesallouerMap();
    // Set again for each case, so that a field the reader did not touch can be told from one it
    // read.
    general::nom_fond = "avant";
    general::Meteorologie = "meteo";
    general::nom_cine_debut_de_map = "cine";
    ASSERT_TRUE(writeBytes("essai.map", k.octets));
    LireMap();
    EXPECT_EQ(items().size(), k.nb_items) << k.quoi;
    EXPECT_STREQ(general::nom_fond.c_str(), k.fond) << k.quoi;
    // The cut keeps 10 + 6 + 5 = 21 bytes, which ends just after "sol/". The editor reader leaves
    // the later fields as they were, whereas the game reader below falls back to "defaut" for the
    // backdrop and ground.
    if (std::string(k.quoi) == "older file without cinematics") {
      EXPECT_STREQ(general::nom_sol.c_str(), "sol/");
      EXPECT_STREQ(general::nom_cine_debut_de_map.c_str(), "cine");
      EXPECT_STREQ(general::Meteorologie.c_str(), "meteo");
    }
  }
}

TEST(MapFiles, AtomicWriteKeepsTheOldContentWhenItFails) {
  CarteSandbox c;
  new Reference(c.obstacle, Rect(1, 2, 0, 0));
  ASSERT_TRUE(SauvegarderMap());
  const std::string ancien = readBytes("essai.map");
  // A map name inside a missing folder cannot be written.
  general::nom_map = "dossier_absent/essai";
  EXPECT_FALSE(SauvegarderMap());
  EXPECT_EQ(readBytes("essai.map"), ancien);
}

TEST(GameReader, ObstacleAtEditorPositionLoadsAtWorldPositionAndMarkersAttach) {
  CarteSandbox c;
  // LireMap2 takes the full file name, whereas SauvegarderMap and LireMap add ".map" to the name
  // themselves.
  general::nom_map = "niveau.map";
  Objet_de_Reference* detruire = Objet_de_Reference::Trouver(0, 1);
  Objet_de_Reference* debut = Objet_de_Reference::Trouver(7, 1);
  // The objective shares the crate's position, which is how it finds its target. Its two extra
  // bytes are little-endian: 0x012C is 300, the crate's expected vie_max.
  writeBytes("niveau.map", i32(5) + rec(2, 0, 300, 400) + rec(6, 0, 500, 300) +
                               rec(0, detruire->element_actuel, 500, 300) + "\x2C\x01" +
                               rec(7, debut->element_actuel, 250, 280) + rec(7, 0, 10, 10) + trailer());
  LireMap2();
  std::vector<Mapping*> v = PaletteSandbox::objets();
  Mapping* obstacle = nullptr;
  Objet_Destructible* caisse = nullptr;
  int ascenseurs = 0;
  for (Mapping* m : v) {
    if (m->type_objet == OBJET_OBSTACLE) obstacle = m;
    if (auto* d = dynamic_cast<Objet_Destructible*>(m)) caisse = d;
    if (m->type_objet == OBJET_ASCENSEUR) ++ascenseurs;
  }
  ASSERT_NE(obstacle, nullptr);
  // World x is twice the editor x minus 480, and world y twice the editor y minus 544: 2 * 300 -
  // 480 = 120 and 2 * 400 - 544 = 256. The crate and the start marker below follow the same rule.
  EXPECT_EQ(obstacle->position.x, 120);
  EXPECT_EQ(obstacle->position.y, 256);
  ASSERT_NE(caisse, nullptr);
  EXPECT_EQ(caisse->position.x, 520);
  EXPECT_EQ(caisse->camp, 1);  // to destroy
  EXPECT_EQ(caisse->vie_max, 300);
  EXPECT_EQ(general::Debut_map.x, 20);
  EXPECT_EQ(general::Debut_map.y, 16);
  EXPECT_EQ(ascenseurs, 1);
  EXPECT_STREQ(general::nom_sol.c_str(), "sol/");
  EXPECT_EQ(general::temps_map, 600);

  // Pre-pass: the start marker in editor coordinates, then infiltration and hero choice.
  general::infiltration = 0;
  general::Choix_perso = 0;
  // The start moves from 20, 16 back to 250, 280 because this pass does not convert to world
  // coordinates. The 1 and 2 expected below are the first two bytes of the trailer.
  LireMap3("niveau.map");
  EXPECT_EQ(general::Debut_map.x, 250);
  EXPECT_EQ(general::Debut_map.y, 280);
  EXPECT_EQ(general::infiltration, 1);
  EXPECT_EQ(general::Choix_perso, 2);
}

TEST(GameReader, MissingStringsReadAsDefautAndHugeMapsLeaveRoomInTheTable) {
  CarteSandbox c;
  general::nom_map = "grand.map";
  std::string m = i32(12000);
  // Every obstacle gets its own position, from 0, 0 to 299, 39. The file stops after the records,
  // so the strings are missing as well.
  for (int i = 0; i < 12000; ++i) m += rec(2, 1, i % 300, i / 300);
  writeBytes("grand.map", m);
  LireMap2();
  EXPECT_LE(Mapping::dernier_objet, Mapping::CAPACITE);
  EXPECT_GE(Mapping::places_libres(), 16);
  EXPECT_STREQ(general::nom_fond.c_str(), "defaut");
  EXPECT_STREQ(general::nom_sol.c_str(), "defaut");
}

// Whatever the file, the backdrop and ground of the map before never carry over: a missing
// file, the empty name of a mission list's final line feed, an empty file and a file cut short.
TEST(GameReader, EveryMapStartsFromTheDefaultBackdropAndGround) {
  CarteSandbox c;
  writeBytes("vide.map", "");
  // A count of zero and one byte more: the file ends long before the strings.
  writeBytes("court.map", i32(0) + "\x01");
  for (const char* nom : {"absente.map", "", "vide.map", "court.map"}) {
    // Needed on each turn, since the turn before leaves "defaut" behind and would hide a reader
    // that sets nothing.
    general::nom_fond = "fond-precedent.png";
    general::nom_sol = "sol-precedent/";
    general::nom_map = nom;
    LireMap2();
    EXPECT_STREQ(general::nom_fond.c_str(), "defaut") << "'" << nom << "'";
    EXPECT_STREQ(general::nom_sol.c_str(), "defaut") << "'" << nom << "'";
  }
}

TEST(MissionLists, LinesCountsCaseAndBounds) {
  Sandbox box;
  // Mission 0 is read from Mission1.txt. The first line ends in CR LF and the CR must not stay in
  // the name.
  writeBytes("Mission1.txt", "maps/a.map\r\nmaps/b.map\nmaps/c.map\n");
  writeBytes("MISSION2.TXT", "x\ny");  // only an upper-case spelling exists
  EXPECT_STREQ(LireNomMap(0, 0), "maps/a.map");
  EXPECT_STREQ(LireNomMap(0, 1), "maps/b.map");
  EXPECT_STREQ(LireNomMap(0, 2), "maps/c.map");
  EXPECT_STREQ(LireNomMap(0, 9), "");  // the list ends first: the empty line after the last LF
  EXPECT_EQ(LireNbMapMission(0), 4);   // final LF counts one more
  EXPECT_STREQ(LireNomMap(1, 1), "y");
  // Past the end, the last line is returned. Here that is "y" because no line feed follows it,
  // while the first list ends in an empty line.
  EXPECT_STREQ(LireNomMap(1, 5), "y");
  EXPECT_EQ(LireNbMapMission(1), 2);
  EXPECT_STREQ(LireNomMap(2, 0), "");  // missing list
  // The count is the number of line feeds plus one, so a missing list gives 1. Mission numbers out
  // of range give 0 instead.
  EXPECT_EQ(LireNbMapMission(2), 1);
  for (int m : {-1, 7, 8, 1000}) {
    EXPECT_STREQ(LireNomMap(m, 0), "") << m;
    EXPECT_EQ(LireNbMapMission(m), 0) << m;
  }
  // Long lines and many lines.
  std::string liste;
  for (int i = 0; i < 200; ++i) liste += std::string(300, 'a') + std::to_string(i) + "\n";
  writeBytes("Mission3.txt", liste);
  EXPECT_EQ(std::string(LireNomMap(2, 150)), std::string(300, 'a') + "150");
  // 200 line feeds plus one. The lower-case name must also find Mission3.txt.
  EXPECT_EQ(ReleverNbMap("mission3.txt"), 201);
  EXPECT_EQ(ReleverNbMap("absent.txt"), 1);
}
