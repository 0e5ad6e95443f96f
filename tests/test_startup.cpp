// Start-up: the key tables and names, the default assignments, the body and arm strip tables with
// their shared and composite slots, the common sounds, the window, and the logo sequence with the
// loading steps in their places.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Headers.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {
// Strip N with n frames; frame k is (10 + k) pixels wide so frames can be told apart.
void bande(const std::string& n, int frames) {
  // File names count from 1 while k counts from 0, so "run" with 6 frames gives run1.png to
  // run6.png, 10 to 15 pixels wide. ASSERT_TRUE returns from this helper alone: after a failed
  // write the caller carries on with its next strip.
  for (int k = 0; k < frames; ++k)
    ASSERT_TRUE(writePNG(n + std::to_string(k + 1) + ".png", 10 + k, 4, 90, 90, 90));
}
}  // namespace

// One sandbox and one run of initialisation() serve the whole suite, because loading is done in
// SetUpTestSuite rather than per test. The tests therefore share the global tables, the screen and
// the files on disk. A test that changes one of them must put it back, or later tests must set up
// what they need themselves.
class Demarrage : public ::testing::Test {
 protected:
  // Order matters here: the sandbox comes first, then the reset to starting values, then the
  // image, sound and font files, and initialisation() last. The tests look for strips and sounds
  // in the tables right after it, so a file written later would not be seen there.
  static void SetUpTestSuite() {
    box_ = new Sandbox();
    headlessScreen();
    // Start-up is checked against the values a run starts with, whatever ran before.
    general::RemettreEtatDeDepart();
    for (const char* d : {"Hommes/Blanc/", "Femmes/Blanc/", "Femmes/Noir/"}) {
      std::string D = d;
      // The frame counts are chosen for the composite checks. Six run frames give a fifth one with
      // its own width of 14, and two "ejecte" frames (10 and 11 wide) show which one was held.
      bande(D + "run", 6);
      bande(D + "discret", 2);
      bande(D + "saut", 3);
      bande(D + "die", 2);
      bande(D + "ejecte", 2);
      bande(D + "couche", 1);
      bande(D + "Bras/gun", 1);
      bande(D + "Bras/riflei", 1);
      bande(D + "Bras/rifle", 2);
      bande(D + "Bras/hrifle", 1);
      // Two frames here and one in "projectile" cover both sides of the rule that copies frame 1
      // into a third frame.
      bande(D + "Bras/cc", 2);
      bande(D + "Bras/projectile", 1);
    }
    // The dark male set only has a crouch strip: every composite built from "run" is skipped.
    bande("Hommes/Noir/discret", 2);
    for (int k = 1; k <= 4; ++k) writePNG("Explosion/" + std::to_string(k) + ".png", 3, 3, 1, 1, 1);
    // Just these two sounds exist, so the window test can expect general::tirer and
    // general::Mort[1] to be loaded while Mort[0] and Impact stay null.
    writeWAV("Armes/tir.wav");
    writeWAV("Armes/crifemme.wav");
    // The font comes from the host system. If it cannot be read, the stream yields an empty
    // string, police.ttf is not written, and the text checks are guarded by general::Police
    // instead of failing.
    std::ifstream f("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::string police((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!police.empty()) writeBytes("police.ttf", police);
    initialisation();
  }
  static void TearDownTestSuite() {
    delete box_;
    box_ = nullptr;
  }
  // Static because SetUpTestSuite and TearDownTestSuite are static and run without a fixture
  // object. The suite owns the pointer from the first to the last test.
  static Sandbox* box_;
};
Sandbox* Demarrage::box_ = nullptr;

TEST_F(Demarrage, KeyNamesInBothLanguages) {
  struct Case {
    long code;
    const char* en;
    // Accented letters are single Latin-1 bytes. Where the next letter is a hexadecimal digit, as
    // in "\xE9" "e", the literal is split in two, otherwise the compiler would read the e as part
    // of the escape.
    const char* fr;
  } cases[] = {{13, " Enter",
                " Entr\xE9"
                "e"},
               {27, " Escape", " Echap"},
               {32, " Space", " Espace"},
               {33, " ! ", " ! "},
               {36, " $", " $"},
               {42, " * ", " * "},
               {43, " + ", " + "},
               {45, " - ", " - "},
               {61, " = ", " = "},
               {48, " \xE0", " \xE0"},
               {50, " \xE9", " \xE9"},
               {55, " \xE8", " \xE8"},
               {57, " \xE7", " \xE7"},
               {97, " a", " q"},
               {113, " q", " a"},
               {119, " w ", " z "},
               {122, " z ", " w"},
               {98, " b", " b"},
               {112, " p", " p"},
               {114, " r", " r"},
               {121, " y", " y"},
               {127, " Delete", " Supprimer"},
               {256, " 0 pad num", " 0 pad num"},
               {265, " 9 pad num", " 9 pad num"},
               {271, " Enter ( numeric pad)",
                " Entr\xE9"
                "e ( pad num\xE9rique)"},
               {273, " Up", " Touche Haut"},
               {276, " Left", " Touche Gauche"},
               {277, " Insert", " Ins\xE9rer"},
               {279, " End", " Fin"},
               {280, " Pag up", " Pagination haut"},
               {281, " Pag down", " Pagination bas"},
               {282, " Fonction 1", " Fonction 1"},
               {293, " Fonction 12", " Fonction 12"},
               {301, "CapsLock", " Verrouillage des caract\xE8res"},
               {303, " Right Shift", " Shift Droit"},
               {304, " Left Shift", " Shift Gauche"},
               {305, " Right Ctrl", " Contr\xF4le Droit"},
               {306, " Left Ctrl", " Contr\xF4le Gauche "},
               {313, " %", " %"},
               // Unlisted codes, in and out of the table.
               {0, "Not listed",
                "Pas list\xE9"
                "e"},
               {278, "Not listed",
                "Pas list\xE9"
                "e"},
               {294, "Not listed",
                "Pas list\xE9"
                "e"},
               {65535, "Not listed",
                "Pas list\xE9"
                "e"},
               {65536, "Not listed",
                "Pas list\xE9"
                "e"},
               {-3, "Not listed",
                "Pas list\xE9"
                "e"},
               {16777215, "Not listed",
                "Pas list\xE9"
                "e"}};
  // Codes such as -3, 65536 and 16777215 go through the same index operator as valid ones, so the
  // lookup must check its range and return the "not listed" text of the right language.
  for (auto c : cases) {
    EXPECT_STREQ(general::Noms_Touches[0][c.code], c.en) << c.code;
    EXPECT_STREQ(general::Noms_Touches[1][c.code], c.fr) << c.code;
  }
  // Writes outside the table are dropped; the raw table is there for name-table widgets.
  general::Noms_Touches[0][70000] = const_cast<char*>("oops");
  EXPECT_STREQ(general::Noms_Touches[0][70000], "Not listed");
  // This conversion hands out a plain pointer array. Indexing it is ordinary pointer arithmetic
  // with no fallback text, so callers must keep to codes inside the table.
  char** brut = general::Noms_Touches[0];
  EXPECT_STREQ(brut[276], " Left");
}

// Both input tables get the same treatment: a pattern is written to the 65536 valid codes and read
// back, then codes outside that range are written and must still read false.
TEST_F(Demarrage, InputTablesTakeEverySixteenBitCodeAndIgnoreOthers) {
  for (TableBooleens* t : {&Touches, &Souris}) {
    for (long c = 0; c < 65536; ++c) (*t)[c] = (c % 3 == 0);
    long vrais = 0;
    // Matches are counted instead of being tested one by one, so a broken table gives a single
    // failure with a number rather than thousands of messages.
    for (long c = 0; c < 65536; ++c) vrais += (*t)[c] == (c % 3 == 0);
    EXPECT_EQ(vrais, 65536);
    // The list takes the first codes past the end, larger ones up to 16777215, and negatives. Both
    // -1 and -65536 would land inside the table if the index were cut to sixteen bits.
    for (long c : {65536L, 65537L, 1L << 20, (1L << 24) - 1, -1L, -65536L}) {
      (*t)[c] = true;
      EXPECT_FALSE((*t)[c]) << c;
    }
    // 65535 is divisible by 3, so the expression is 65535 itself, the last valid code, which the
    // pattern had set to true.
    EXPECT_TRUE((*t)[65535 - 65535 % 3]) << "out-of-table writes do not land in the table";
    // Leaves no key or button held down for later tests. Code 0 was true in the pattern (0 % 3 is
    // 0), so reading false afterwards shows that the clearing took effect.
    t->effacer();
    EXPECT_FALSE((*t)[0]);
  }
}

TEST_F(Demarrage, DefaultAssignmentsAndLabels) {
  struct Case {
    // Holds the address of the control variable, not its value: Assigns must point at the live
    // variable, so that changing an entry through the table changes the control itself.
    long* var;
    long code;
    const char* label;
  } cases[] = {{&controles::C_DROITE, 100, "Go Right : "},
               {&controles::C_GAUCHE, 113, "Go Left : "},
               {&controles::C_SAUT, 32, "To Jump : "},
               {&controles::C_HAUT, 115, " Go down : "},
               {&controles::C_BAS, 122, "Go up : "},
               {&controles::C_ARMEP, 276, "To Change main weapon : "},
               {&controles::C_ARMES, 275, "To Change secondary weapon : "},
               {&controles::C_DISCRET, 122, "Be discreet : "},
               {&controles::C_INTERRAGIR, 116, "Interraction with objects : "},
               {&controles::C_ORDRE, 99, "To give orders : "},
               {&controles::C_RAMASSER, 101, "Take a weapon on the floor : "},
               {&controles::C_VISER, 118, "To aim(with a sniper) : "},
               {&controles::C_RECHARGER, 114, "To recharge : "},
               {&controles::C_MENU, 13, "Open the menu : "}};
  // Row i ties together three things: the variable, its default code and its label. Inserting or
  // reordering an assignment means moving the same row in Assigns, Noms_Assigns and this table.
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(controles::Assigns[i], cases[i].var) << i;
    EXPECT_EQ(*controles::Assigns[i], cases[i].code) << i;
    EXPECT_STREQ(controles::Noms_Assigns[i], cases[i].label) << i;
  }
  // Two separate variables start with the same code, 122, so one key press matches both by
  // default.
  EXPECT_EQ(controles::C_BAS, controles::C_DISCRET);
  // C_ECHAP and C_PROP have defaults too but are not among the 14 rows checked above.
  EXPECT_EQ(controles::C_ECHAP, 27);
  EXPECT_EQ(controles::C_PROP, 120);
}

TEST_F(Demarrage, GlobalTablesAndDefaults) {
  const char* en[] = {"Story", "Statistics", "Credits", "Controls", "Quit the Game"};
  const char* fr[] = {"Histoire",
                      "Statistiques",
                      "Informations",
                      "Cr\xE9"
                      "dits",
                      "Controles",
                      "Quitter"};
  // The two menus differ in length: English has five entries and French six. The slots after the
  // last entry must be null, which is why index 5 is null in English but filled in French.
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(general::Intro[0][i], en[i]);
  EXPECT_EQ(general::Intro[0][5], nullptr);
  EXPECT_EQ(general::Intro[0][6], nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(general::Intro[1][i], fr[i]);
  EXPECT_EQ(general::Intro[1][6], nullptr);
  EXPECT_STREQ(general::Infos[1][3], "L'OMUS");
  EXPECT_EQ(general::Infos[0][5], nullptr);
  EXPECT_STREQ(general::Missions[6], "Mission-7");
  EXPECT_EQ(general::FMissions[7], nullptr);
  EXPECT_STREQ(general::Images_Missions[0], "Menus/histoire/Missions/1.png");
  EXPECT_STREQ(general::FichesFusils[6], "Menus/histoire/missions/armes/fusils/ndestructor.png");
  EXPECT_STREQ(general::FichesPistolets[1], "Menus/histoire/missions/armes/legeres/Migal513.png");
  EXPECT_STREQ(general::FichesAura[2], "Menus/histoire/missions/armes/aura/regeneration.png");
  EXPECT_STREQ(Nombre[9], "10.png");
  EXPECT_STREQ(NombreJ[0], "1.jpg");
  EXPECT_STREQ(Nombres_Grecques[10], "Athis");
  EXPECT_STREQ(RepertoiresPersos[3][0], "/Haut-1/run");
  EXPECT_STREQ(RepertoiresPersos[10][5], "/Casque/saut");
  EXPECT_STREQ(RepertoiresPersos[0][15], "/Bas-1/couche");
  // Body strip rows have gaps: slot 1 is null between filled slots, so code walking a row cannot
  // stop at the first null.
  EXPECT_EQ(RepertoiresPersos[0][1], nullptr);
  EXPECT_EQ(RepertoiresPersos[0][16], nullptr);

  EXPECT_STREQ(general::Flammes[0][1], "Armes/Tirs/1/flamme2.png");
  EXPECT_STREQ(general::Tirs[0][2], "Armes/Tirs/1/tir3.png");
  EXPECT_EQ(general::Tirs[0][3], nullptr);
  EXPECT_EQ(general::Tirs[1][1], nullptr);
  EXPECT_STREQ(general::Flammes[3][0], "Armes/Tirs/4/1.png");
  EXPECT_STREQ(general::Tirs[3][0], "Armes/Tirs/3/tir.png");
  EXPECT_EQ(general::Flammes[3][1], nullptr);

  EXPECT_EQ(general::pos_epaule[1].x, 16);
  EXPECT_EQ(general::pos_bras[0][2][1].x, 97);
  EXPECT_EQ(general::pos_bras[0][2][1].y, 108);
  EXPECT_EQ(general::pos_bras[1][1][2].x, 77);
  EXPECT_EQ(general::pos_bras[1][2][2].y, 0);
  EXPECT_EQ(general::decalages_y[1][2], 58);
  EXPECT_EQ(general::decalages_y[0][2], 84);

  EXPECT_STREQ(general::nom_map.texte, "map");
  EXPECT_STREQ(general::nom_fond.texte, "fond2.png");
  EXPECT_STREQ(general::nom_cine_fin_de_map.texte, "khhio");
  EXPECT_STREQ(general::Meteorologie.texte, "Rien/");
  EXPECT_EQ(general::Fin_map.y, 10000);
  EXPECT_EQ(general::pistolet_choisi, 8);
  EXPECT_EQ(general::camp_perso, 1);
  EXPECT_EQ(general::effectifs_map[0], 50);
  EXPECT_EQ(general::Blanc.r, 254);
}

TEST_F(Demarrage, WindowSoundsAndFont) {
  ASSERT_NE(general::ecran, nullptr);
  EXPECT_EQ(general::ecran->w, 960);
  EXPECT_EQ(general::ecran->h, 544);
  EXPECT_EQ(general::ecran->format->BitsPerPixel, 32);
  char* titre = nullptr;
  SDL_WM_GetCaption(&titre, nullptr);
  EXPECT_STREQ(titre, "Orvantis 2.0");
  EXPECT_NE(general::tirer, nullptr);
  EXPECT_NE(general::Mort[1], nullptr);
  EXPECT_EQ(general::Mort[0], nullptr) << "a missing sound stays null";
  EXPECT_EQ(general::Impact, nullptr);
  EXPECT_GE(ReleverSlotImage("Explosion/4.png"), 0);
  // Runs when a font was loaded. Empty and null texts give a null surface, so callers have to test
  // the result before reading its size or blitting it.
  if (general::Police) {
    SDL_Surface* s = RendreTexte("Caf\xE9", general::Blanc);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(RendreTexte("", general::Blanc), nullptr);
    EXPECT_EQ(RendreTexte(nullptr, general::Blanc), nullptr);
  }
  EXPECT_EQ(RendreTexte(nullptr, "text", general::Blanc), nullptr) << "no font: nothing rendered";
}

// Strips are compared by pointer. This relies on AllouerPartie returning the same object for a
// path already loaded, so equal pointers mean that two slots share one strip, and changing it
// through one slot shows in the other.
TEST_F(Demarrage, BodySetsShareAndComposeTheirStrips) {
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) {
      // The dark male set has no run strip and is checked separately after the loops.
      if (s == 0 && c == 1) continue;
      std::string D = std::string(s ? "Femmes/" : "Hommes/") + (c ? "Noir/" : "Blanc/");
      Partie** b = BCorps[s][c];
      Partie* run = Partie::AllouerPartie((D + "run").c_str());
      ASSERT_NE(run, nullptr) << D;
      for (int slot : {0, 1, 10, 17, 18, 19}) EXPECT_EQ(b[slot], run) << D << slot;
      EXPECT_EQ(b[13], b[3]) << D;
      EXPECT_EQ(b[2], b[8]) << D;
      EXPECT_EQ(b[2], Partie::AllouerPartie((D + "discret").c_str()));
      EXPECT_EQ(b[4], b[5]);
      EXPECT_EQ(b[7], Partie::AllouerPartie((D + "die").c_str()));
      // Standing still: three copies of the fifth run frame; the one-frame pose likewise.
      ASSERT_NE(b[3], run);
      EXPECT_EQ(b[3]->relever_nb_frame(), 3);
      // Frame k is 10 + k wide, so 14 means k = 4, the fifth run frame, in each of the three
      // copies.
      for (int k = 0; k < 3; ++k) EXPECT_EQ(b[3]->relever_largeur(k), 14);
      EXPECT_EQ(b[6]->relever_nb_frame(), 1);
      EXPECT_EQ(b[6]->relever_largeur(0), 14);
      for (int slot : {9, 11, 12}) EXPECT_EQ(b[slot], b[6]);
      // Thrown back: frame 0 held over four frames.
      EXPECT_EQ(b[14]->relever_nb_frame(), 4);
      // Width 10 identifies ejecte1.png; the second frame of that strip would be 11 wide.
      for (int k = 0; k < 4; ++k) EXPECT_EQ(b[14]->relever_largeur(k), 10) << k;
      EXPECT_STREQ(b[14]->Noms[0][3].texte, (D + "ejecte1.png").c_str());
      // Lying down.
      Partie* couche_blanche = Partie::AllouerPartie("Femmes/Blanc/couche");
      if (s == 1) {
        EXPECT_EQ(b[15], couche_blanche) << "both female sets lie down with the light strip";
        EXPECT_EQ(b[16], run) << "female slot 16 keeps the run strip";
      } else {
        EXPECT_EQ(b[15], Partie::AllouerPartie((D + "couche").c_str()));
        EXPECT_EQ(b[16], b[15]);
      }
    }
  // A set without its run strip: plain slots stay null, composites are skipped, start-up went on.
  Partie** noir = BCorps[0][1];
  EXPECT_EQ(noir[0], nullptr);
  EXPECT_EQ(noir[3], nullptr);
  EXPECT_EQ(noir[6], nullptr);
  EXPECT_EQ(noir[14], nullptr);
  EXPECT_NE(noir[2], nullptr);
  EXPECT_EQ(noir[2], noir[8]);
}

TEST_F(Demarrage, ArmStripsByRowAndKind) {
  for (int s = 0; s < 2; ++s)
    for (int c = 0; c < 2; ++c) {
      if (s == 0 && c == 1) {
        for (int r = 0; r < 2; ++r)
          for (int k = 0; k < 5; ++k) EXPECT_EQ(BBras[s][c][r][k], nullptr);
        continue;
      }
      std::string A = std::string(s ? "Femmes/" : "Hommes/") + (c ? "Noir/" : "Blanc/") + "Bras/";
      // Asks for the strip by its path, so each comparison below checks both that the slot is
      // filled and that it came from the right folder.
      auto strip = [&](const char* n) { return Partie::AllouerPartie((A + n).c_str()); };
      for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(BBras[s][c][r][0], strip("gun"));
        EXPECT_EQ(BBras[s][c][r][2], strip("hrifle"));
        EXPECT_EQ(BBras[s][c][r][3], strip("cc"));
        EXPECT_EQ(BBras[s][c][r][4], strip("projectile"));
      }
      // Kind 1 is the one that differs between the rows: row 0 takes "riflei" and row 1 "rifle".
      // The other four kinds hold the same strip in both.
      EXPECT_EQ(BBras[s][c][0][1], strip("riflei"));
      EXPECT_EQ(BBras[s][c][1][1], strip("rifle"));
      Partie* cc = strip("cc");
      EXPECT_EQ(cc->relever_nb_frame(), 3) << "a two-frame strip gets its frame 1 again as frame 2";
      EXPECT_STREQ(cc->Noms[0][2].texte, (A + "cc2.png").c_str());
      // The second name list keeps the file name with "1" added at the end, and the copied frame
      // must follow that pattern as well.
      EXPECT_STREQ(cc->Noms[1][2].texte, (A + "cc2.png1").c_str());
      EXPECT_EQ(strip("projectile")->relever_nb_frame(), 1) << "no frame 1 to copy";
    }
}

// ---------------------------------------------------------------- logo sequence
namespace {
// Saves the start-up hooks other modules registered, empties them, and puts them back afterwards.
struct CrochetsVides {
  using F = void (*)();
  using G = void (*)(char*);
  // Addresses of the hook variables, so one loop can save, empty and restore them. A new hook has
  // to be added here and the sizes and loop bounds raised, or it would still run during the logo
  // tests.
  F* simples[11] = {&demarrage::InitierPersos,
                    &demarrage::LectureObjets,
                    &demarrage::LectureObjets_Destructibles,
                    &demarrage::LectureObstacles,
                    &demarrage::LectureOmbres,
                    &demarrage::LectureVehiculesTerrestres,
                    &demarrage::LectureVehiculesAeriens,
                    &demarrage::LectureVehiculesPolyvalents,
                    &demarrage::LecturePersos,
                    &demarrage::LectureObjetsAnimes,
                    &demarrage::InitialiserMappeur};
  G* palette[2] = {&demarrage::Reference_Objet_cle, &demarrage::Reference_Cible};
  F garde[11];
  G garde_palette[2];
  CrochetsVides() {
    // The comma operator runs left to right: the hook is saved first and cleared second.
    for (int i = 0; i < 11; ++i) garde[i] = *simples[i], *simples[i] = nullptr;
    for (int i = 0; i < 2; ++i) garde_palette[i] = *palette[i], *palette[i] = nullptr;
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
  ~CrochetsVides() {
    for (int i = 0; i < 11; ++i) *simples[i] = garde[i];
    for (int i = 0; i < 2; ++i) *palette[i] = garde_palette[i];
  }
};
// Kept at namespace scope because the hooks are plain function pointers. Only lambdas without
// captures convert to those, so they cannot reach a local variable.
std::vector<std::string> journal;
void note(const char* etape) { journal.push_back(etape); }
}  // namespace

TEST_F(Demarrage, LogoSequenceRunsTheLoadingStepsInOrder) {
  CrochetsVides sauvegarde;
  demarrage::InitierPersos = [] { note("InitierPersos"); };
  // The prefix records which of the two hooks received the name, so a file sent to the wrong one
  // shows up in the comparison.
  demarrage::Reference_Objet_cle = [](char* n) { journal.push_back(std::string("cle:") + n); };
  demarrage::Reference_Cible = [](char* n) { journal.push_back(std::string("cible:") + n); };
  demarrage::LectureObjets = [] { note("LectureObjets"); };
  demarrage::LectureObjets_Destructibles = [] { note("LectureObjets_Destructibles"); };
  demarrage::LectureObstacles = [] { note("LectureObstacles"); };
  demarrage::LectureOmbres = [] { note("LectureOmbres"); };
  demarrage::LectureVehiculesTerrestres = [] { note("LectureVehiculesTerrestres"); };
  demarrage::LectureVehiculesAeriens = [] { note("LectureVehiculesAeriens"); };
  demarrage::LectureVehiculesPolyvalents = [] { note("LectureVehiculesPolyvalents"); };
  demarrage::LecturePersos = [] { note("LecturePersos"); };
  demarrage::LectureObjetsAnimes = [] { note("LectureObjetsAnimes"); };

  // Comparing whole vectors checks order, names and number of calls at once. InitialiserMappeur
  // was emptied and is not replaced, so it has no entry here.
  const std::vector<std::string> attendu = {"InitierPersos",
                                            "cle:Ascenseur.png",
                                            "cle:Debut.png",
                                            "cle:Fin.png",
                                            "cle:cc-allie.png",
                                            "cle:cc-neutre.png",
                                            "cle:cc-ennemi.png",
                                            "cible:defendre.png",
                                            "cible:detruire.png",
                                            "cle:b-ascenseur.png",
                                            "cle:eau.png",
                                            "LectureObjets",
                                            "LectureObjets_Destructibles",
                                            "LectureObstacles",
                                            "LectureOmbres",
                                            "LectureVehiculesTerrestres",
                                            "LectureVehiculesAeriens",
                                            "LectureVehiculesPolyvalents",
                                            "LecturePersos",
                                            "LectureObjetsAnimes"};

  // Each logo: 26 fade-in steps and 13 fade-out steps, one flip and a 1 ms wait each.

  for (bool avec_logos : {false, true}) {
    for (int i = 0; i < 4; ++i) {
      const std::string logo = "Logo" + std::to_string(i) + ".png";
      if (avec_logos)
        ASSERT_TRUE(writePNG(logo, 40, 30, 250, 250, 250));
      else
        std::remove(logo.c_str());  // another test of the suite may have written them
    }
    // The checks after Logos() use absolute totals, so the journal, the script and the clock are
    // all reset in each round.
    journal.clear();
    platform::resetScript();
    platform::useManualClock(0);
    EXPECT_EQ(Logos(nullptr), 0);
    EXPECT_EQ(journal, attendu) << (avec_logos ? "with logos" : "logos missing");
    // Four logos of 39 steps make 156 flips, and at 1 ms a step the manual clock, started at 0,
    // must also read 156. Missing logos do not shorten the sequence.
    EXPECT_EQ(platform::frameCount(), 4 * (26 + 13));
    EXPECT_EQ(platform::ticks(), 4 * (26 + 13));
    platform::useRealClock();
    if (!avec_logos) {
      Uint8 r, g, b;
      SDL_GetRGB(*static_cast<Uint32*>(general::ecran->pixels), general::ecran->format, &r, &g, &b);
      EXPECT_EQ(r, 180) << "without logos every step still fills the background";
      EXPECT_EQ(g, 20);
    }
  }
  // The last fade-out leaves logo 3 at alpha 135 over the red background.
  Uint8 r, g, b;
  SDL_LockSurface(general::ecran);
  // The pitch is in bytes, so the row offset is added to a byte pointer before the cast; 4 is the
  // size of a 32-bit pixel. Point (5, 5) lies inside the 40 by 30 logo.
  Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(general::ecran->pixels) +
                                        5 * general::ecran->pitch + 5 * 4);
  SDL_UnlockSurface(general::ecran);
  SDL_GetRGB(v, general::ecran->format, &r, &g, &b);
  // Ordinary alpha blending: (250 * 135 + 180 * 120) / 255 is 217 for red, and the green line
  // gives 141. The margin of 3 allows for rounding in the blend.
  EXPECT_NEAR(r, (250 * 135 + 180 * 120) / 255, 3);
  EXPECT_NEAR(g, (250 * 135 + 20 * 120) / 255, 3);
  // Point (100, 100) is outside the logo, so it must show the bare background, exactly 180 and 20.
  SDL_GetRGB(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(general::ecran->pixels) +
                                        100 * general::ecran->pitch + 100 * 4),
             general::ecran->format, &r, &g, &b);
  EXPECT_EQ(r, 180);
  EXPECT_EQ(g, 20);
}

TEST_F(Demarrage, FadesStepAlphaBetweenLoadingSteps) {
  // The screen seen right when each loading step runs: the logo at full alpha 250 over the
  // previous one left at 135.
  ASSERT_TRUE(writePNG("Logo0.png", 40, 30, 0, 0, 250));
  // Half as wide as logo 0, so x = 10 is covered by both logos and x = 30 by logo 0 alone. That
  // lets one moment show both alpha values.
  ASSERT_TRUE(writePNG("Logo1.png", 20, 30, 0, 250, 0));
  ASSERT_TRUE(writePNG("Logo2.png", 40, 30, 250, 250, 250));
  ASSERT_TRUE(writePNG("Logo3.png", 40, 30, 250, 250, 250));
  CrochetsVides crochets;
  // Static so that the captureless hook can use it without a capture. It outlives the test, hence
  // the clear() in case the test is repeated in the same process.
  static std::vector<Uint32> vus;
  vus.clear();
  demarrage::Reference_Objet_cle = [](char* n) {
    // The hook is called for several file names; sampling at this one alone takes the two pixels
    // once, during the first loading step that passes a name to it.
    if (std::strcmp(n, "Ascenseur.png") != 0) return;
    SDL_Surface* e = general::ecran;
    auto px = [e](int x, int y) {
      return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(e->pixels) + y * e->pitch + x * 4);
    };
    vus.push_back(px(10, 10));  // logo 1 at 250 over logo 0 at 135
    vus.push_back(px(30, 10));  // logo 0 alone at 135 over the red
  };
  platform::useManualClock(0);
  Logos(nullptr);
  platform::useRealClock();
  ASSERT_EQ(vus.size(), 2u);
  Uint8 r, g, b;
  SDL_GetRGB(vus[1], general::ecran->format, &r, &g, &b);
  // Logo 0 is pure blue, so red comes from the background alone: 180 * 120 / 255 is 84. Blue mixes
  // 250 at alpha 135 with 20 from the background, giving 141.
  EXPECT_NEAR(r, 180 * 120 / 255, 3);
  EXPECT_NEAR(b, (250 * 135 + 20 * 120) / 255, 3);
  SDL_GetRGB(vus[0], general::ecran->format, &r, &g, &b);
  // Logo 1 is green 250 at alpha 250 over a green of about 9, which blends to about 245. A logo
  // still at a low alpha would stay well below 240.
  EXPECT_GE(g, 240);
}
