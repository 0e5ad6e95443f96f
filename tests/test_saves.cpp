// Save slots, the key file and the stable ordering: layouts byte for byte, reading rules, damaged
// files, and the old file surviving a failed write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <vector>

#include "Fonctions.h"
#include "Headers.h"
#include "platform/Clock.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {
std::string octets(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// Campaign state put back after every test.
class Saves : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::useManualClock(0);
    remettre_a_zero();
    for (int i = 0; i < 14; ++i) touches_[i] = *controles::Assigns[i];
    general::fichier_utilise = 0;
  }
  void TearDown() override {
    remettre_a_zero();
    for (int i = 0; i < 14; ++i) *controles::Assigns[i] = touches_[i];
    general::fichier_utilise = 0;
    platform::useRealClock();
  }
  static void remettre_a_zero() {
    using namespace general;
    nb_hs = nb_tue = nb_mort = wex_actuelle = temps_de_jeu = 0;
    nb_map_accompli = nb_map_accompli_mission = nb_mission_accompli = 0;
    Choix_perso = 0;
    perso_choisi = 0;
    fusil_choisi = projectile_choisi = melee_choisie = aura_choisie = 0;
    pistolet_choisi = 8;
  }
  // A recognisable campaign: every field different.
  static void campagne() {
    using namespace general;
    temps_de_jeu = 0x01020304 - 7;  // + 7 s of ticks below
    nb_hs = 9;
    nb_tue = 300;
    nb_mort = 257;
    wex_actuelle = 0x01ABCDEF;
    nb_map_accompli = 0x123456;
    nb_map_accompli_mission = 3;
    nb_mission_accompli = 2;
    Choix_perso = 1;
    perso_choisi = 2;
    fusil_choisi = 5;
    pistolet_choisi = 10;
    projectile_choisi = 3;
    melee_choisie = 4;
    aura_choisie = 1;
    platform::useManualClock(7999);
  }
  Sandbox sandbox_;
  long touches_[14];
};
}  // namespace

TEST_F(Saves, SlotLayoutByteForByte) {
  campagne();
  general::fichier_utilise = 12;
  ASSERT_TRUE(SauvegardeSysteme());
  // Counters keep their lowest bytes: 300 kills -> 44, 257 deaths -> 1, wex 0x1ABCDEF -> AB CD EF.
  EXPECT_EQ(readBytes("Systeme12.sav"), octets({0x04, 0x03, 0x02, 0x01, 9, 44, 1, 0xEF, 0xCD, 0xAB, 0x56,
                                                0x34, 0x12, 3,    2,    1, 2,  5, 10,   3,    4,    1}));
}

TEST_F(Saves, LoadoutRestoredOnlyAtTheSavedPoint) {
  campagne();
  ASSERT_TRUE(SauvegardeSysteme());
  struct Cas {
    int mission, map;
    bool equipement;
  } cas[] = {{2, 3, true}, {2, 2, false}, {1, 3, false}, {2, 0, false}, {0, 0, false}};
  for (const Cas& c : cas) {
    remettre_a_zero();
    LectureSysteme(c.mission, c.map);
    SCOPED_TRACE(std::to_string(c.mission) + "," + std::to_string(c.map));
    // Time, statistics and progress are always read.
    EXPECT_EQ(general::temps_de_jeu, 0x01020304);
    EXPECT_EQ(general::nb_tue, 44);
    EXPECT_EQ(general::wex_actuelle, 0xABCDEF);
    EXPECT_EQ(general::nb_map_accompli, 0x123456);
    EXPECT_EQ(general::nb_map_accompli_mission, 3);
    EXPECT_EQ(general::nb_mission_accompli, 2);
    if (c.equipement) {
      EXPECT_EQ(general::Choix_perso, 1);
      EXPECT_EQ(general::perso_choisi, 2);
      EXPECT_EQ(general::fusil_choisi, 5);
      EXPECT_EQ(general::pistolet_choisi, 10);
      EXPECT_EQ(general::projectile_choisi, 3);
      EXPECT_EQ(general::melee_choisie, 4);
      EXPECT_EQ(general::aura_choisie, 1);
    } else {
      EXPECT_EQ(general::Choix_perso, 0);
      EXPECT_EQ(general::fusil_choisi, 0);
      EXPECT_EQ(general::pistolet_choisi, 8);
      EXPECT_EQ(general::aura_choisie, 0);
    }
  }
}

TEST_F(Saves, PlayTimeCountedInThisRunIsKept) {
  writeBytes("Systeme0.sav", octets({100, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  general::temps_de_jeu = 42;
  LectureSysteme(0, 0);
  EXPECT_EQ(general::temps_de_jeu, 42);
  EXPECT_EQ(general::nb_mort, 3);
  general::temps_de_jeu = 0;
  LectureSysteme(0, 0);
  EXPECT_EQ(general::temps_de_jeu, 100);
}

TEST_F(Saves, MissingOrShortSlotKeepsWhatItLacks) {
  const std::string plein = octets({10, 0, 0, 0, 1, 2, 3, 4, 0, 0, 5, 0, 0, 6, 1, 1, 2, 7, 9, 2, 3, 2});
  struct Cas {
    size_t taille;
    long tue, wex, maps, mission;
    int fusil, aura;
  } cas[] = {
      {0, 77, 77, 77, 0, 0, 0},  // empty: nothing changes
      {5, 77, 77, 77, 0, 0, 0},  // time and head shots only
      {9, 2, 77, 77, 0, 0, 0},   // weapon experience cut in the middle: kept
      {13, 2, 4, 5, 0, 0, 0},    // progress up to the maps in total
      {14, 2, 4, 5, 0, 0, 0},    // one of the two mission bytes: the missions count stays
      {18, 2, 4, 5, 1, 7, 0},    // loadout cut after the main weapon
      {22, 2, 4, 5, 1, 7, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.taille);
    remettre_a_zero();
    general::nb_tue = general::wex_actuelle = general::nb_map_accompli = 77;
    writeBytes("Systeme0.sav", plein.substr(0, c.taille));
    LectureSysteme(1, 6);
    EXPECT_EQ(general::nb_tue, c.tue);
    EXPECT_EQ(general::wex_actuelle, c.wex);
    EXPECT_EQ(general::nb_map_accompli, c.maps);
    EXPECT_EQ(general::nb_mission_accompli, c.mission);
    EXPECT_EQ(general::fusil_choisi, c.fusil);
    EXPECT_EQ(general::aura_choisie, c.aura);
  }
  std::remove("Systeme0.sav");
  general::nb_tue = 5;
  LectureSysteme(0, 0);
  EXPECT_EQ(general::nb_tue, 5);
}

TEST_F(Saves, OutOfRangeSlotValuesAreKeptAsReadAndWrittenBack) {
  // Nonsense values are corrected where they are used, never in the slot itself.
  std::string s = octets(
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250, 200, 255, 255, 200, 200, 200, 200, 200});
  writeBytes("Systeme3.sav", s);
  general::fichier_utilise = 3;
  LectureSysteme(200, 250);
  EXPECT_EQ(general::nb_mission_accompli, 200);
  EXPECT_EQ(general::fusil_choisi, 200);
  EXPECT_EQ(general::perso_choisi, 255);
  ASSERT_TRUE(SauvegardeSysteme());
  EXPECT_EQ(readBytes("Systeme3.sav"), s);
}

TEST_F(Saves, FailedWriteKeepsTheOldSlotAndKeyFile) {
  campagne();
  ASSERT_TRUE(SauvegardeSysteme());
  ASSERT_TRUE(SauvegarderAssign());
  const std::string slot = readBytes("Systeme0.sav"), cles = readBytes("Touches.sp");
  // A full disk: every byte written is refused (a file-size limit of 0 fails each write).
  general::nb_tue = 1;
  controles::C_SAUT = 99;
  rlimit avant{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
  void (*signal_avant)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit plein = avant;
  plein.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &plein), 0);
  const bool slot_ecrit = SauvegardeSysteme();
  const bool cles_ecrites = SauvegarderAssign();
  setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, signal_avant);
  EXPECT_FALSE(slot_ecrit);
  EXPECT_FALSE(cles_ecrites);
  EXPECT_EQ(readBytes("Systeme0.sav"), slot);
  EXPECT_EQ(readBytes("Touches.sp"), cles);
}

TEST_F(Saves, KeyFileLayoutAndRoundTrip) {
  for (int i = 0; i < 14; ++i) *controles::Assigns[i] = 300 + i * 1000;
  ASSERT_TRUE(SauvegarderAssign());
  const std::string f = readBytes("Touches.sp");
  ASSERT_EQ(f.size(), 56u);
  for (int i = 0; i < 14; ++i) {
    long v = 300 + i * 1000;
    EXPECT_EQ(f.substr(4 * i, 4),
              octets({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), 0, 0}));
  }
  for (int i = 0; i < 14; ++i) *controles::Assigns[i] = 1;
  ChargerAssign();
  for (int i = 0; i < 14; ++i) EXPECT_EQ(*controles::Assigns[i], 300 + i * 1000);
}

TEST_F(Saves, DamagedKeyFiles) {
  // Missing file: the assignments stay as they are.
  controles::C_SAUT = 55;
  ChargerAssign();
  EXPECT_EQ(controles::C_SAUT, 55);
  // Short file: what it does not reach becomes 0; a cut code keeps the bytes it has.
  writeBytes("Touches.sp", octets({'a', 0, 0, 0, 0x13, 0x01}));
  ChargerAssign();
  EXPECT_EQ(controles::C_DROITE, 'a');
  EXPECT_EQ(controles::C_GAUCHE, 0x113);
  for (int i = 2; i < 14; ++i) EXPECT_EQ(*controles::Assigns[i], 0) << i;
  // Codes no key can deliver keep the action's default key.
  std::string f;
  const long codes[14] = {-1, 0x7FFFFFFF, 65536, 65535, 0, 'k', -2, 1 << 24, 5, 6, 7, 8, 9, 10};
  for (long c : codes)
    f += octets({static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                 static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 24) & 0xFF)});
  writeBytes("Touches.sp", f);
  ChargerAssign();
  const long attendus[14] = {100, 113, 65536, 65535, 0, 'k', 275, 122, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(*controles::Assigns[i], attendus[i]) << i;
}

namespace {
std::string code_du_fichier(long c) {
  return octets({static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                 static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 24) & 0xFF)});
}

// Reads a key file of one code per action and gives back the assignments it left, after checking
// that the codes are written back as they were kept.
std::vector<long> charger_codes(const std::vector<long>& lus) {
  std::string f;
  for (long c : lus) f += code_du_fichier(c);
  EXPECT_TRUE(writeBytes("Touches.sp", f));
  for (int i = 0; i < 14; ++i) *controles::Assigns[i] = -5;
  ChargerAssign();
  std::vector<long> garde;
  for (int i = 0; i < 14; ++i) garde.push_back(*controles::Assigns[i]);
  EXPECT_TRUE(SauvegarderAssign());
  const std::string ecrit = readBytes("Touches.sp");
  EXPECT_EQ(ecrit.size(), 56u);
  for (int i = 0; i < 14 && ecrit.size() == 56u; ++i)
    EXPECT_EQ(ecrit.substr(4 * i, 4), code_du_fichier(garde[i])) << i;
  return garde;
}
}  // namespace

// Every screen takes the screenshot key for itself: an action given F12 in the file could never
// be used, so it gets its default key, as for any code the game cannot use.
TEST_F(Saves, AnActionAssignedTheScreenshotKeyGetsItsDefault) {
  const long F12 = SDLK_F12;
  const std::vector<long> lus = {F12, 'a', F12,     SDLK_F11, 's', F12, 275,
                                 F12, 't', SDLK_F1, F12,      'v', 'r', F12};
  const std::vector<long> attendus = {100, 'a', 32,      SDLK_F11, 's', 276, 275,
                                      122, 't', SDLK_F1, 101,      'v', 'r', 13};
  EXPECT_EQ(charger_codes(lus), attendus);
}

// The file holds 24-bit codes: every one of them is kept as read, even one no key of this system
// delivers (it simply has no name: the key screen's line reads "Not listed" in either language).
// Only codes beyond 24 bits get the default key.
TEST_F(Saves, KeyFileCodesUpTo24BitsAreKeptAsRead) {
  const std::vector<long> lus = {
      65536, 70000, 16777215,   16777216, 0xFFFFFF00, 65535,     1000000, SDLK_F12 + 65536,
      'z',   0,     0x7FFFFFFF, 131072,   'c',        0x00FFFFFE};
  const std::vector<long> attendus = {
      65536, 70000, 16777215, 115,    122, 65535,     1000000, SDLK_F12 + 65536,
      'z',   0,     101,      131072, 'c', 0x00FFFFFE};
  EXPECT_EQ(charger_codes(lus), attendus);
  for (int l = 0; l < 2; ++l) EXPECT_EQ(general::Noms_Touches[l][70000], general::Noms_Touches[l][-1]) << l;
}

TEST_F(Saves, StartUpRestoresTheKeys) {
  ASSERT_NE(demarrage::ChargerAssign, nullptr);
  controles::C_MENU = 'p';
  ASSERT_TRUE(SauvegarderAssign());
  controles::C_MENU = 13;
  demarrage::ChargerAssign();
  EXPECT_EQ(controles::C_MENU, 'p');
}

TEST(Ordering, StableAscending) {
  struct Cas {
    std::vector<int> source, attendu;
  } cas[] = {{{5, 3, 5, 1}, {1, 3, 5, 5}},
             {{7}, {7}},
             {{2, 2, 2}, {2, 2, 2}},
             {{-4, 10, -4, 0, 10, 3}, {-4, -4, 0, 3, 10, 10}},
             {{9, 8, 7, 6}, {6, 7, 8, 9}}};
  for (const Cas& c : cas) {
    std::vector<int> d(c.source.size(), -99);
    std::vector<int> s = c.source;
    tri_creation(s.data(), d.data(), static_cast<int>(s.size()));
    EXPECT_EQ(d, c.attendu);
    EXPECT_EQ(s, c.source);
    // The positions walk gives the same order, equal values in their source order.
    std::vector<int> p(c.source.size(), -99);
    tri_creation_positions(s.data(), p.data(), static_cast<int>(s.size()));
    for (size_t k = 0; k < p.size(); ++k) {
      ASSERT_GE(p[k], 0);
      EXPECT_EQ(s[p[k]], c.attendu[k]);
      if (k > 0 && s[p[k]] == s[p[k - 1]]) {
        EXPECT_GT(p[k], p[k - 1]);
      }
    }
  }
}

TEST(Ordering, NextPosition) {
  int t[] = {5, 3, 5, 1};
  EXPECT_EQ(position_suivant(t, 4, 0, 5), 2);   // the same value further on: the second 5
  EXPECT_EQ(position_suivant(t, 4, 3, 5), 1);   // 1 -> the 3
  EXPECT_EQ(position_suivant(t, 4, 1, 5), 0);   // 3 -> the first 5
  EXPECT_EQ(position_suivant(t, 4, 2, 5), -1);  // the last maximum: nothing follows
  EXPECT_EQ(position_suivant(t, 4, 9, 5), -1);  // outside the table
}
