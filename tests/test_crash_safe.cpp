// Files the game writes survive a kill at any moment: a writer process saves a map, a character,
// a save slot and the key file over and over, and is killed (SIGKILL) at random points; after
// every kill each file on disk is one complete version, old or new. A save that cannot be
// written (no room left, a folder that cannot be written) fails and leaves the old file whole.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Fonctions.h"
#include "EtatProcessus.h"
#include "Headers.h"
#include "CreerPerso.h"
#include "Menus.h"
#include "platform/AtomicFile.h"
#include "support/Sandbox.h"

using namespace testsupport;

namespace {

// Every version v of each file carries v in a way that lets a reader tell a whole version from
// a torn or cut one.
std::string marque(long v) { return "V" + std::to_string(v); }

void poser_version(long v) {
  // Map: texts whose length changes with the version, so old and new differ in size too.
  general::nom_map = "crash";
  general::infiltration = static_cast<char>(v & 1);
  general::Choix_perso = static_cast<char>(v % 3);
  general::effectifs_map[1] = v;
  general::effectifs_map[0] = -v;
  general::nom_fond = marque(v).c_str();
  general::nom_sol = std::string(static_cast<size_t>(v % 200), 's').c_str();
  general::nom_cine_debut_de_map = marque(v).c_str();
  general::nom_cine_fin_de_map = std::string(static_cast<size_t>((v * 7) % 250), 'f').c_str();
  general::temps_map = v;
  general::Meteorologie = marque(v).c_str();
  // Character: life and weapon experience tie together.
  general::nom_perso = "crash-perso";
  general::vie_perso = v & 0xFFFF;
  general::Wex = (v & 0xFFFF) ^ 0xFFFF;
  general::sexe = 1;
  general::camp_perso = 1;
  // Save slot: head shots, kills and deaths from the version.
  general::fichier_utilise = 3;
  general::nb_hs = v & 0xFF;
  general::nb_tue = (v + 1) & 0xFF;
  general::nb_mort = (v + 2) & 0xFF;
  general::wex_actuelle = v & 0xFFFFFF;
  // Keys: 14 consecutive codes.
  for (int k = 0; k < 14; ++k) *controles::Assigns[k] = v + k;
}

bool tout_sauver() {
  const bool a = SauvegarderMap();
  const bool b = SauvegarderPerso();
  const bool c = SauvegardeSysteme();
  const bool d = SauvegarderAssign();
  return a && b && c && d;
}

long lire32(const std::string& s, size_t i) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<Uint8>(s[i])) |
                              (static_cast<uint32_t>(static_cast<Uint8>(s[i + 1])) << 8) |
                              (static_cast<uint32_t>(static_cast<Uint8>(s[i + 2])) << 16) |
                              (static_cast<uint32_t>(static_cast<Uint8>(s[i + 3])) << 24));
}

// The version a map file holds, or -1 when it is not one complete version.
long version_carte(const std::string& d) {
  size_t i = 0;
  auto reste = [&](size_t n) { return d.size() >= i + n; };
  if (!reste(4 + 2 + 8) || lire32(d, 0) != 0) return -1;
  i = 6;
  const long v = lire32(d, i);
  if (lire32(d, i + 4) != -v) return -1;
  i += 8;
  std::string t[5];
  for (int k = 0; k < 4; ++k) {
    if (!reste(1)) return -1;
    const size_t l = static_cast<Uint8>(d[i++]);
    if (!reste(l)) return -1;
    t[k] = d.substr(i, l);
    i += l;
  }
  if (!reste(4) || lire32(d, i) != v) return -1;
  i += 4;
  if (!reste(1)) return -1;
  const size_t l = static_cast<Uint8>(d[i++]);
  if (!reste(l)) return -1;
  t[4] = d.substr(i, l);
  i += l;
  if (i != d.size()) return -1;
  if (static_cast<Uint8>(d[4]) != (v & 1) || static_cast<Uint8>(d[5]) != v % 3) return -1;
  if (t[0] != marque(v) || t[2] != marque(v) || t[4] != marque(v)) return -1;
  if (t[1] != std::string(static_cast<size_t>(v % 200), 's')) return -1;
  if (t[3] != std::string(static_cast<size_t>((v * 7) % 250), 'f')) return -1;
  return v;
}

long version_perso(const std::string& d) {
  if (d.size() != 23 || d[0] != 1 || d[22] != 1) return -1;
  const long vie = static_cast<Uint8>(d[18]) | (static_cast<Uint8>(d[19]) << 8);
  const long wex = static_cast<Uint8>(d[20]) | (static_cast<Uint8>(d[21]) << 8);
  return (vie ^ 0xFFFF) == wex ? vie : -1;
}

long version_slot(const std::string& d) {
  if (d.size() != 22) return -1;
  const long hs = static_cast<Uint8>(d[4]);
  if (static_cast<Uint8>(d[5]) != ((hs + 1) & 0xFF) || static_cast<Uint8>(d[6]) != ((hs + 2) & 0xFF))
    return -1;
  if (static_cast<Uint8>(d[7]) != hs) return -1;  // low byte of the weapon experience
  return hs;
}

long version_touches(const std::string& d) {
  if (d.size() != 56) return -1;
  const long v = lire32(d, 0);
  for (int k = 1; k < 14; ++k)
    if (lire32(d, 4 * static_cast<size_t>(k)) != v + k) return -1;
  return v;
}

// The state the saves are made from (key assignments, names, slot), put back after each test.
using EtatSauve = etat_processus::Instantane;

struct Fichier {
  const char* nom;
  long (*version)(const std::string&);
};
const Fichier fichiers[] = {{"crash.map", &version_carte},
                            {"crash-perso", &version_perso},
                            {"Systeme3.sav", &version_slot},
                            {"Touches.sp", &version_touches}};

}  // namespace

TEST(CrashSafeFiles, KilledWriterAlwaysLeavesAWholeOldOrNewFile) {
  Sandbox box;
  EtatSauve etat;
  poser_version(0);
  ASSERT_TRUE(tout_sauver());
  for (const Fichier& f : fichiers) ASSERT_EQ(f.version(readBytes(f.nom)), 0) << f.nom;

  std::mt19937 alea(20240611);
  std::set<long> vues;  // map versions seen after kills: the writer really was writing
  long depart = 1;
  const int nb_kills = 40;
  for (int kill = 0; kill < nb_kills; ++kill) {
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(tube[0]);
      // Versions go on from where the previous writer may have got to.
      for (long v = depart;; ++v) {
        poser_version(v);
        tout_sauver();
        if (v == depart) {
          const char c = 1;
          if (write(tube[1], &c, 1) != 1) _exit(3);
        }
      }
    }
    close(tube[1]);
    char c;
    ASSERT_EQ(read(tube[0], &c, 1), 1);  // one full round written
    close(tube[0]);
    usleep(std::uniform_int_distribution<int>(0, 20000)(alea));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int statut = 0;
    ASSERT_EQ(waitpid(pid, &statut, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL);
    long plus_haute = depart;
    for (const Fichier& f : fichiers) {
      const long v = f.version(readBytes(f.nom));
      EXPECT_GE(v, 0) << f.nom << " is not a whole version after kill " << kill;
      if (v > plus_haute) plus_haute = v;
      if (f.version == &version_carte) vues.insert(v);
    }
    depart = plus_haute + 1000;  // later versions never collide with what is on disk
  }
  // The kills fell at different points of the writer's work.
  EXPECT_GT(vues.size(), static_cast<size_t>(nb_kills / 2));
}

TEST(CrashSafeFiles, SaveThatCannotBeWrittenFailsAndKeepsTheOldFile) {
  Sandbox box;
  EtatSauve etat;
  poser_version(7);
  ASSERT_TRUE(tout_sauver());
  const std::string avant[4] = {readBytes("crash.map"), readBytes("crash-perso"), readBytes("Systeme3.sav"),
                                readBytes("Touches.sp")};

  // No room left: a writer limited to 16 bytes per file (as a full disk would stop it).
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{16, 16};
    setrlimit(RLIMIT_FSIZE, &r);
    poser_version(8);
    int code = 0;
    if (SauvegarderMap()) code |= 1;
    if (SauvegarderPerso()) code |= 2;
    if (SauvegardeSysteme()) code |= 4;
    if (SauvegarderAssign()) code |= 8;
    _exit(code);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 0) << "a save reported success without room to write";
  EXPECT_EQ(readBytes("crash.map"), avant[0]);
  EXPECT_EQ(readBytes("crash-perso"), avant[1]);
  EXPECT_EQ(readBytes("Systeme3.sav"), avant[2]);
  EXPECT_EQ(readBytes("Touches.sp"), avant[3]);

  // A folder that is a plain file: nothing can be created under it, even by root.
  ASSERT_TRUE(writeBytes("pas-un-dossier", "contenu"));
  general::nom_map = "pas-un-dossier/carte";
  EXPECT_FALSE(SauvegarderMap());
  general::nom_perso = "pas-un-dossier/perso";
  EXPECT_FALSE(SauvegarderPerso());
  EXPECT_EQ(readBytes("pas-un-dossier"), "contenu");

  // A read-only folder (only meaningful when not running as root, who may write anywhere).
  if (geteuid() != 0) {
    ASSERT_EQ(mkdir("lecture-seule", 0755), 0);
    general::nom_map = "lecture-seule/carte";
    poser_version(9);
    ASSERT_TRUE(SauvegarderMap());
    const std::string ancien = readBytes("lecture-seule/carte.map");
    ASSERT_EQ(chmod("lecture-seule", 0555), 0);
    poser_version(10);
    EXPECT_FALSE(SauvegarderMap());
    chmod("lecture-seule", 0755);
    EXPECT_EQ(readBytes("lecture-seule/carte.map"), ancien);
    EXPECT_EQ(version_carte(ancien), 9);
  }
}

// Runs `lecture` in a child process (a reader that runs away or blocks must not take the test
// run with it). The child's exit code, or -1 when it did not come back within ten seconds.
template <class F>
int dans_un_enfant(F lecture) {
  const pid_t pid = fork();
  if (pid < 0) return -2;
  if (pid == 0) _exit(lecture() ? 0 : 1);
  int statut = 0;
  pid_t fini = 0;
  for (int i = 0; i < 200 && fini == 0; ++i) {
    fini = waitpid(pid, &statut, WNOHANG);
    if (fini == 0) usleep(50000);
  }
  if (fini == 0) {
    ::kill(pid, SIGKILL);
    waitpid(pid, &statut, 0);
    return -1;
  }
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -3;
}

// Names read from outside (a mission list line, a catalog line) may designate a device or a
// pipe: the map, character and catalog readers treat those as missing files instead of reading
// forever ("/dev/zero") or waiting forever for a writer (a pipe).
TEST(HostileFiles, DevicesAndPipesReadAsMissingFiles) {
  Sandbox box;
  ASSERT_EQ(mkfifo("tube", 0644), 0);
  ASSERT_EQ(mkfifo("Mission5.txt", 0644), 0);  // found through its lower-case spelling too
  ASSERT_EQ(symlink("/dev/zero", "Mission6.txt"), 0);
  const int code = dans_un_enfant([] {
    const Perso p = LirePerso("/dev/zero");
    const Perso q = LirePerso("tube");
    general::Choix_perso = 5;
    LireMap3("/dev/zero");
    LireMap3("tube");
    const bool listes = ReleverNbMap("tube") == 1 && LireNbMapMission(4) == 1 && *LireNomMap(4, 0) == '\0' &&
                        LireNbMapMission(5) == 1 && *LireNomMap(5, 3) == '\0';
    return listes && general::Choix_perso == 5 && p.camp_perso && q.camp_perso && p.sexe == 0;
  });
  ASSERT_NE(code, -1) << "a reader did not come back from a device or a pipe";
  EXPECT_EQ(code, 0);
}

// The save slots and the key file sit in the game's own folder, where anything may have taken
// their names: a link to a device, a pipe, a folder. Each reads as a missing file (the state
// read into stays as it was) and comes back at once; the start-up reads the key file, so a
// device there would stop the game before its title.
TEST(HostileFiles, SlotAndKeyFilesThatAreNotPlainFilesReadAsMissing) {
  struct Cas {
    const char* quoi;
    int (*poser)(const char* nom);
  };
  const Cas cas[] = {
      {"a link to /dev/zero", [](const char* nom) { return symlink("/dev/zero", nom); }},
      {"a link to /dev/urandom", [](const char* nom) { return symlink("/dev/urandom", nom); }},
      {"a pipe", [](const char* nom) { return mkfifo(nom, 0644); }},
      {"a folder", [](const char* nom) { return mkdir(nom, 0755); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Sandbox box;
    ASSERT_EQ(c.poser("Touches.sp"), 0);
    ASSERT_EQ(c.poser("Systeme4.sav"), 0);
    const int code = dans_un_enfant([] {
      for (int k = 0; k < 14; ++k) *controles::Assigns[k] = 200 + k;
      ChargerAssign();
      bool intact = true;
      for (int k = 0; k < 14; ++k) intact = intact && *controles::Assigns[k] == 200 + k;
      general::fichier_utilise = 4;
      general::temps_de_jeu = 0;
      general::nb_hs = 7;
      general::wex_actuelle = 1234;
      general::nb_mission_accompli = 2;
      LectureSysteme(2, 1);
      return intact && general::temps_de_jeu == 0 && general::nb_hs == 7 && general::wex_actuelle == 1234 &&
             general::nb_mission_accompli == 2;
    });
    ASSERT_NE(code, -1) << "a reader did not come back";
    EXPECT_EQ(code, 0) << "a reader took bytes from something that is not a plain file";
  }
}

// ------------------------------------------------------------------------------ slot deletion

namespace {
// The deletion runs in a child process whose file operations go through a seam that kills the
// child (SIGKILL) right before its step number `g_arret`: every point a kill could fall at.
long g_pas = 0;
long g_arret = -1;
platform::FileOperations g_vraies;
void pas() {
  if (g_pas++ == g_arret) raise(SIGKILL);
}
int link_compte(const char* a, const char* b) {
  pas();
  return g_vraies.link(a, b);
}
int rename_compte(const char* a, const char* b) {
  pas();
  return g_vraies.rename(a, b);
}
int unlink_compte(const char* a) {
  pas();
  return g_vraies.unlink(a);
}

// Runs `action` (true when it did its job) in a child process whose file operations go through
// the counting seam, killed right before its step `arret`: true when the child got to its end
// (and succeeded), false when the kill came first.
template <class Action>
bool JouerTueAuPas(long arret, Action action) {
  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return true;
  }
  if (pid == 0) {
    g_pas = 0;
    g_arret = arret;
    platform::fileOperations() = {&link_compte, &rename_compte, &unlink_compte, g_vraies.syncFolder};
    _exit(action() ? 0 : 1);
  }
  int statut = 0;
  EXPECT_EQ(waitpid(pid, &statut, 0), pid);
  if (WIFEXITED(statut)) {
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    return true;
  }
  EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL);
  return false;
}

std::string contenu_slot(int j) { return "slot " + std::to_string(j); }
std::string contenu_compagnon(int j) { return "companion " + std::to_string(j); }

struct Suppression {
  int nombre;           // slots on disk before
  int supprime;         // the slot deleted
  unsigned compagnons;  // bit j: slot j has its "Partie" file
};

void poser_slots(const Suppression& c) {
  for (int j = 0; j < 6; ++j) {
    std::remove(sauvegarde::NomSysteme(j).c_str());
    std::remove(sauvegarde::NomPartie(j).c_str());
  }
  for (int j = 0; j < c.nombre; ++j) {
    ASSERT_TRUE(writeBytes(sauvegarde::NomSysteme(j), contenu_slot(j)));
    if (c.compagnons & (1u << j)) {
      ASSERT_TRUE(writeBytes(sauvegarde::NomPartie(j), contenu_compagnon(j)));
    }
  }
}

std::vector<std::string> fichiers_du_dossier() {
  std::vector<std::string> v;
  if (DIR* d = opendir(".")) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') v.push_back(e->d_name);
    closedir(d);
  }
  return v;
}

// What the slot screen lists after a kill: every save but the deleted one must still be there,
// each with its companion somewhere beside a copy of it; at most one save twice.
void verifier_apres_kill(const Suppression& c, long arret) {
  const int vus = Relever_Nb_Partie();
  std::multiset<std::string> listes;
  for (int i = 0; i < vus; ++i) listes.insert(readBytes(sauvegarde::NomSysteme(i)));
  EXPECT_TRUE(vus == c.nombre || vus == c.nombre - 1) << "kill at step " << arret << ": " << vus << " listed";
  for (int j = 0; j < c.nombre; ++j) {
    if (j == c.supprime) continue;
    EXPECT_GE(listes.count(contenu_slot(j)), 1u) << "kill at step " << arret << " hid save " << j;
    if (!(c.compagnons & (1u << j))) continue;
    bool avec_compagnon = false;
    for (int i = 0; i < vus; ++i)
      if (readBytes(sauvegarde::NomSysteme(i)) == contenu_slot(j) &&
          readBytes(sauvegarde::NomPartie(i)) == contenu_compagnon(j))
        avec_compagnon = true;
    EXPECT_TRUE(avec_compagnon) << "kill at step " << arret << " lost the companion of save " << j;
  }
  int doubles = 0;
  for (const std::string& s : std::set<std::string>(listes.begin(), listes.end()))
    if (listes.count(s) > 1) doubles += static_cast<int>(listes.count(s)) - 1;
  EXPECT_LE(doubles, 1) << "kill at step " << arret;
  for (const std::string& s : listes) EXPECT_EQ(s.rfind("slot ", 0), 0u) << "kill at step " << arret;
}
}  // namespace

TEST(CrashSafeFiles, DeletingASlotKilledAtAnyStepNeverHidesAnotherSave) {
  Sandbox box;
  g_vraies = platform::fileOperations();
  const Suppression cas[] = {{1, 0, 1}, {2, 0, 3}, {2, 1, 1},  {3, 0, 0},  {3, 0, 7},
                             {3, 1, 5}, {3, 2, 7}, {4, 1, 13}, {5, 0, 22}, {5, 3, 31}};
  for (const Suppression& c : cas) {
    SCOPED_TRACE("slots " + std::to_string(c.nombre) + ", deleting " + std::to_string(c.supprime));
    bool finie = false;
    long arret = 0;
    for (; !finie && arret < 200; ++arret) {
      poser_slots(c);
      if (JouerTueAuPas(arret, [&] {
            int nombre = Relever_Nb_Partie();
            SupprimerSauvegarde(c.supprime, nombre);
            return nombre == c.nombre - 1;
          })) {
        finie = true;
        break;
      }
      verifier_apres_kill(c, arret);
      // The start-up clean-up takes away what the killed deletion left half-made.
      platform::removeStaleTempFiles(".");
      for (const std::string& f : fichiers_du_dossier())
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f << " left after a kill at step " << arret;
    }
    ASSERT_TRUE(finie) << "the deletion never ended";
    EXPECT_GE(arret, 2) << "the deletion was never killed half-way";
    // Done: the saves above moved down one, each with its own companion, nothing else left.
    std::vector<std::string> attendu_slots, attendu_compagnons;
    for (int j = 0; j < c.nombre; ++j) {
      if (j == c.supprime) continue;
      attendu_slots.push_back(contenu_slot(j));
      attendu_compagnons.push_back(c.compagnons & (1u << j) ? contenu_compagnon(j) : "");
    }
    EXPECT_EQ(Relever_Nb_Partie(), c.nombre - 1);
    for (size_t i = 0; i < attendu_slots.size(); ++i) {
      EXPECT_EQ(readBytes(sauvegarde::NomSysteme(static_cast<long>(i))), attendu_slots[i]) << i;
      EXPECT_EQ(fileExists(sauvegarde::NomPartie(static_cast<long>(i))), !attendu_compagnons[i].empty()) << i;
      if (!attendu_compagnons[i].empty()) {
        EXPECT_EQ(readBytes(sauvegarde::NomPartie(static_cast<long>(i))), attendu_compagnons[i]) << i;
      }
    }
    EXPECT_FALSE(fileExists(sauvegarde::NomSysteme(c.nombre - 1)));
    EXPECT_FALSE(fileExists(sauvegarde::NomPartie(c.nombre - 1)));
    EXPECT_EQ(fichiers_du_dossier().size(),
              attendu_slots.size() +
                  static_cast<size_t>(std::count_if(attendu_compagnons.begin(), attendu_compagnons.end(),
                                                    [](const std::string& s) { return !s.empty(); })));
  }
}

// ------------------------------------------------------------------------------ leftover temp files

namespace {
// A process id that no running process has: a child that has ended and been waited for.
long pid_fini() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int statut = 0;
  waitpid(pid, &statut, 0);
  return static_cast<long>(pid);
}
}  // namespace

TEST(LeftoverTempFiles, OnlyTheWritersOwnNamesOfEndedProcessesAreRemoved) {
  Sandbox box;
  const std::string mort = std::to_string(pid_fini());
  const std::string moi = std::to_string(static_cast<long>(getpid()));
  struct Cas {
    std::string nom;
    bool retire;
  };
  const Cas cas[] = {
      {"Systeme0.sav.tmp" + mort, true},  // a slot write killed before its rename
      {"Touches.sp.tmp" + mort, true},
      {"carte.map.tmp" + moi, true},  // this process's pid: an earlier process had it
      {"carte.map.tmp1", false},      // pid 1 is always running: it might be writing
      {"Systeme0.sav", false},
      {".tmp" + mort, false},    // no file name before the suffix
      {"a.tmp0" + mort, false},  // the writer never prints a leading zero
      {"a.tmp" + mort + "x", false},
      {"a.tmp", false},
      {"a.tmp-" + mort, false},
      {"a.tmp99999999999", false},  // beyond any pid
      {"a.TMP" + mort, false},
  };
  for (const Cas& c : cas) ASSERT_TRUE(writeBytes(c.nom, "x")) << c.nom;
  // Only plain files: a folder or a link of that name is not the writer's.
  ASSERT_EQ(mkdir(("dossier.tmp" + mort).c_str(), 0755), 0);
  ASSERT_EQ(symlink("Systeme0.sav", ("lien.sav.tmp" + mort).c_str()), 0);
  EXPECT_EQ(platform::removeStaleTempFiles("."), 3);
  for (const Cas& c : cas) EXPECT_EQ(fileExists(c.nom), !c.retire) << c.nom;
  struct stat st;
  EXPECT_EQ(stat(("dossier.tmp" + mort).c_str(), &st), 0);
  EXPECT_EQ(lstat(("lien.sav.tmp" + mort).c_str(), &st), 0);
  EXPECT_EQ(platform::removeStaleTempFiles("absent"), 0);
}

TEST(LeftoverTempFiles, StartUpCleansTheFoldersTheGameWritesTo) {
  Sandbox box;
  const std::string t = ".tmp" + std::to_string(pid_fini());
  writeBytes("Persos.txt", "Soldats/fusilier\r\nlisk\n");
  writeBytes("Mission1.txt", "Cartes/m1.map\nCartes/Nord/m2.map");
  writeBytes("mission7.txt", "../ailleurs-" + std::to_string(getpid()) + "/m7.map");
  const std::string ailleurs = "../ailleurs-" + std::to_string(getpid());
  ASSERT_EQ(mkdir(ailleurs.c_str(), 0755), 0);
  const std::vector<std::string> retires = {
      "Systeme1.sav" + t,       "Soldats/fusilier" + t,   "Cartes/m1.map" + t,
      "Cartes/Nord/m2.map" + t, ailleurs + "/m7.map" + t, "Captures/orvantis-20261231-235959.png" + t};
  const std::vector<std::string> gardes = {"Armes/arme" + t, "Cartes/Sud/m3.map" + t};
  for (const auto& f : retires) writeBytes(f, "litter");
  for (const auto& f : gardes) writeBytes(f, "not in a folder the game writes to");
  EXPECT_EQ(NettoyerFichiersTemporaires(), static_cast<int>(retires.size()));
  for (const auto& f : retires) EXPECT_FALSE(fileExists(f)) << f;
  for (const auto& f : gardes) EXPECT_TRUE(fileExists(f)) << f;
  std::remove(ailleurs.c_str());
}

// A screenshot is made under the writer's temp name and only then given its own: killed at any
// step, what it leaves beside the shots is gone after the start-up clean-up, and a shot under its
// own name is always whole.
TEST(LeftoverTempFiles, AScreenshotKilledAtAnyStepLeavesNothingTheStartUpKeeps) {
  Sandbox box;
  g_vraies = platform::fileOperations();
  const std::string image(64 * 1024, 'p');
  const std::string nom = "Captures/orvantis-20261231-235959.png";
  bool finie = false;
  long arret = 0;
  for (; !finie && arret < 20; ++arret) {
    std::error_code ec;
    std::filesystem::remove_all("Captures", ec);
    ASSERT_EQ(mkdir("Captures", 0755), 0);
    if (JouerTueAuPas(arret, [&] { return platform::createFileAtomically(nom, image); }))
      finie = true;
    else
      NettoyerFichiersTemporaires();
    std::vector<std::string> restes;
    for (const auto& e : std::filesystem::directory_iterator("Captures")) restes.push_back(e.path().string());
    EXPECT_LE(restes.size(), 1u) << "kill at step " << arret << " left " << restes.back();
    for (const std::string& f : restes) {
      EXPECT_EQ(f, nom) << "kill at step " << arret;
      EXPECT_EQ(readBytes(f), image) << "kill at step " << arret;
    }
  }
  EXPECT_TRUE(finie) << "the screenshot never ended";
  EXPECT_GE(arret, 2) << "the screenshot was never killed half-way";
}

// The game itself, started in a folder holding a killed save's leftover: the file goes away
// before the title screen (the program is then stopped; it waits there for ever).
TEST(LeftoverTempFiles, TheGameRemovesThemWhenItStarts) {
  const std::string jeu = std::string(ORVANTIS_DATA_DIR) + "/../orvantis";
  ASSERT_EQ(access(jeu.c_str(), X_OK), 0) << jeu;
  Sandbox box;
  // The folder is a data tree to the game (its font and object picture), so it starts right here.
  for (const char* f : {"police.ttf", "default.png"})
    ASSERT_EQ(symlink((std::string(ORVANTIS_DATA_DIR) + "/" + f).c_str(), f), 0) << f;
  const std::string reste = "Systeme0.sav.tmp" + std::to_string(pid_fini());
  ASSERT_TRUE(writeBytes(reste, "half a save"));
  ASSERT_TRUE(writeBytes("Systeme0.sav", std::string(22, '\0')));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl(jeu.c_str(), jeu.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  bool parti = false;
  for (int i = 0; i < 200 && !parti; ++i) {
    parti = !fileExists(reste);
    if (!parti) usleep(50000);
  }
  int statut = 0;
  const bool encore = waitpid(pid, &statut, WNOHANG) == 0;
  ::kill(pid, SIGKILL);
  waitpid(pid, &statut, 0);
  EXPECT_TRUE(encore) << "the game stopped at start-up";
  EXPECT_TRUE(parti) << reste << " is still there";
  EXPECT_EQ(readBytes("Systeme0.sav"), std::string(22, '\0'));
}

// A folder where files cannot have a second name (some file systems refuse hard links, with one
// cause or another): the deletion moves the saves above down by renaming them, and ends exactly
// as it does where links work. Links that stop working half-way hand over to the renames too.
// Any other failure of a step still stops the deletion where it is, with every save listed.
namespace {
int g_liens_permis = 0;  // links that still work before the refusals begin
int g_refus = EPERM;
int lien_refuse(const char* a, const char* b) {
  if (g_liens_permis > 0) {
    --g_liens_permis;
    return g_vraies.link(a, b);
  }
  errno = g_refus;
  return -1;
}
}  // namespace

TEST(CrashSafeFiles, DeletingASlotWhereNoSecondNameCanBeMadeRenamesTheSavesDown) {
  Sandbox box;
  g_vraies = platform::fileOperations();
  struct Cas {
    Suppression s;
    int refus;
    int liens_permis;
  };
  const Cas cas[] = {{{3, 0, 7}, EPERM, 0},  {{3, 1, 5}, ENOTSUP, 0}, {{4, 0, 13}, EXDEV, 0},
                     {{5, 1, 22}, EPERM, 2}, {{2, 1, 3}, EPERM, 0},   {{5, 3, 31}, EPERM, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE("slots " + std::to_string(c.s.nombre) + ", deleting " + std::to_string(c.s.supprime) +
                 ", refusal " + std::to_string(c.refus) + " after " + std::to_string(c.liens_permis));
    poser_slots(c.s);
    g_refus = c.refus;
    g_liens_permis = c.liens_permis;
    platform::fileOperations().link = &lien_refuse;
    int nombre = Relever_Nb_Partie();
    SupprimerSauvegarde(c.s.supprime, nombre);
    platform::fileOperations() = g_vraies;
    EXPECT_EQ(nombre, c.s.nombre - 1);
    EXPECT_EQ(Relever_Nb_Partie(), c.s.nombre - 1);
    int i = 0;
    for (int j = 0; j < c.s.nombre; ++j) {
      if (j == c.s.supprime) continue;
      EXPECT_EQ(readBytes(sauvegarde::NomSysteme(i)), contenu_slot(j)) << i;
      const bool compagnon = (c.s.compagnons & (1u << j)) != 0;
      EXPECT_EQ(fileExists(sauvegarde::NomPartie(i)), compagnon) << i;
      if (compagnon) {
        EXPECT_EQ(readBytes(sauvegarde::NomPartie(i)), contenu_compagnon(j)) << i;
      }
      ++i;
    }
    EXPECT_FALSE(fileExists(sauvegarde::NomSysteme(c.s.nombre - 1)));
    EXPECT_FALSE(fileExists(sauvegarde::NomPartie(c.s.nombre - 1)));
    for (const std::string& f : fichiers_du_dossier()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
  }
}

TEST(CrashSafeFiles, DeletingASlotWhoseStepFailsOtherwiseLosesNothing) {
  Sandbox box;
  g_vraies = platform::fileOperations();
  const Suppression c{3, 0, 7};
  poser_slots(c);
  platform::fileOperations().link = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  int nombre = Relever_Nb_Partie();
  SupprimerSauvegarde(c.supprime, nombre);
  platform::fileOperations() = g_vraies;
  EXPECT_EQ(nombre, 3);
  EXPECT_EQ(Relever_Nb_Partie(), 3);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(readBytes(sauvegarde::NomSysteme(j)), contenu_slot(j)) << j;
    EXPECT_EQ(readBytes(sauvegarde::NomPartie(j)), contenu_compagnon(j)) << j;
  }
  for (const std::string& f : fichiers_du_dossier()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
}
