// The process state: one registry knows every namespace-scope variable and static data member of
// the game library (read back from the library's own symbols), a snapshot puts every value back,
// and the fresh start hands the process back as a program just started.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "EtatProcessus.h"
#include "Headers.h"
#include "Missions.h"
#include "Tramer.h"
#include "platform/Clock.h"

namespace {

// The writable data of the library at namespace scope, demangled: what `nm` lists in the data and
// bss sections, without function-local statics (their name holds "function()::") and without the
// compiler's own (guard variables, vtables, type information, names beginning with "_" or ".").
std::set<std::string> VariablesDeLaBibliotheque(const std::string& bibliotheque, bool& lue) {
  std::set<std::string> noms;
  lue = false;
  FILE* p = popen(("nm -C --defined-only '" + bibliotheque + "' 2>/dev/null").c_str(), "r");
  if (!p) return noms;
  char ligne[4096];
  while (std::fgets(ligne, sizeof ligne, p)) {
    std::string l = ligne;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    // "<address> <kind> <name>"
    const size_t a = l.find(' ');
    if (a == std::string::npos || a + 3 > l.size()) continue;
    lue = true;
    const char genre = l[a + 1];
    if (std::string("BbDdGgSs").find(genre) == std::string::npos) continue;
    const std::string nom = l.substr(a + 3);
    if (nom.empty() || nom[0] == '_' || nom[0] == '.') continue;
    if (nom.rfind("guard variable", 0) == 0 || nom.rfind("vtable", 0) == 0 || nom.rfind("typeinfo", 0) == 0)
      continue;
    std::string sans = nom;
    for (size_t k; (k = sans.find("(anonymous namespace)")) != std::string::npos;) sans.replace(k, 21, "@");
    if (sans.find(")::") != std::string::npos) continue;  // a function's own static
    noms.insert(nom);
  }
  pclose(p);
  return noms;
}

#ifdef ORVANTIS_CORE_LIB
TEST(EtatProcessus, EveryVariableOfTheGameIsKnownToTheProcessState) {
  bool lue = false;
  const std::set<std::string> noms = VariablesDeLaBibliotheque(ORVANTIS_CORE_LIB, lue);
  if (!lue) GTEST_SKIP() << "nm could not read " << ORVANTIS_CORE_LIB;
  ASSERT_GT(noms.size(), 100u);
  for (const std::string& n : noms)
    EXPECT_TRUE(etat_processus::Connue(n))
        << n << " is a variable of the game unknown to the process state: give it its line in "
        << "src/Headers/EtatProcessus.cpp (see CONTRIBUTING.md)";
  // And the registry names nothing that is gone.
  for (const etat_processus::Variable& v : etat_processus::Variables())
    EXPECT_EQ(noms.count(v.nom), 1u) << v.nom << " is registered but is no variable of the game any more";
  // The filter sees what it must: a value, a table and a module's state.
  EXPECT_EQ(noms.count("general::nom_map"), 1u);
  EXPECT_EQ(noms.count("Tramer::limite"), 1u);
  EXPECT_EQ(noms.count("platform::(anonymous namespace)::g_now"), 1u);
}
#endif

TEST(EtatProcessus, EveryNameIsRegisteredOnceAndEveryValueCanBeCopied) {
  std::set<std::string> vus;
  for (const etat_processus::Variable& v : etat_processus::Variables()) {
    EXPECT_TRUE(vus.insert(v.nom).second) << v.nom << " is registered twice";
    EXPECT_EQ(v.tenue == etat_processus::Tenue::VALEUR, static_cast<bool>(v.copier)) << v.nom;
    if (v.tenue == etat_processus::Tenue::MODULE) {
      EXPECT_STRNE(v.qui, "") << v.nom;
    }
  }
}

// A snapshot puts back values of every kind: texts, numbers, tables, hooks, timers.
TEST(EtatProcessus, ASnapshotPutsEveryValueBack) {
  const P_char nom = general::nom_map;
  const long tues = general::nb_tue;
  const long effectif = general::effectifs_map[1];
  const long touche = controles::C_SAUT;
  const bool cc = Jeu::cc_ennemis;
  const int limite = Tramer::limite[1];
  int (*const verifier)() = boucle_crochets::check_statut_de_jeu;
  platform::useManualClock(5000);
  Tramer::TLimites.remise_a_zero();
  const long depart = Tramer::TLimites.duree_de_depart;
  {
    etat_processus::Instantane instantane;
    general::nom_map = "ailleurs";
    general::nb_tue = tues + 41;
    general::effectifs_map[1] = effectif + 7;
    controles::C_SAUT = touche + 1;
    Jeu::cc_ennemis = !cc;
    Tramer::limite[1] = limite + 3;
    boucle_crochets::check_statut_de_jeu = nullptr;
    platform::useManualClock(9000);
    Tramer::TLimites.remise_a_zero();
    instantane.restaurer();
    EXPECT_STREQ(general::nom_map.c_str(), nom.c_str());
    general::nb_tue = 0;  // and once more when it goes
  }
  EXPECT_STREQ(general::nom_map.c_str(), nom.c_str());
  EXPECT_EQ(general::nb_tue, tues);
  EXPECT_EQ(general::effectifs_map[1], effectif);
  EXPECT_EQ(controles::C_SAUT, touche);
  EXPECT_EQ(Jeu::cc_ennemis, cc);
  EXPECT_EQ(Tramer::limite[1], limite);
  EXPECT_EQ(boucle_crochets::check_statut_de_jeu, verifier);
  EXPECT_EQ(Tramer::TLimites.duree_de_depart, depart);
  platform::useRealClock();
}

// The starting values of `general` are those of its definitions: a process just started and a
// process put back to its start agree, and the fresh start leaves no key held and the real clock.
TEST(EtatProcessus, TheFreshStartGivesTheStartingValues) {
  etat_processus::Instantane garde;
  general::nom_map = "x";
  general::pistolet_choisi = 2;
  general::effectifs_map[0] = 3;
  general::Fin_map.y = 5;
  general::zoom = 2.0;
  Jeu::ennemis_a_tuer = true;
  Jeu::nb_persos_base[1] = 9;
  Touches[SDLK_a] = true;
  Souris[1] = true;
  platform::useManualClock(123);
  etat_processus::RepartirAZero();
  EXPECT_STREQ(general::nom_map.c_str(), "map");
  EXPECT_EQ(general::pistolet_choisi, 8);
  EXPECT_EQ(general::effectifs_map[0], 50);
  EXPECT_EQ(general::Fin_map.y, 10000);
  EXPECT_EQ(general::zoom, 0.5);
  EXPECT_STREQ(general::Meteorologie.c_str(), "Rien/");
  EXPECT_FALSE(Jeu::ennemis_a_tuer);
  EXPECT_EQ(Jeu::nb_persos_base[1], 0);
  EXPECT_FALSE(Touches[SDLK_a]);
  EXPECT_FALSE(Souris[1]);
  EXPECT_FALSE(platform::usingManualClock());
}

}  // namespace
