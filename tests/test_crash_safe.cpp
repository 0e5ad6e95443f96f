// Files the game writes survive a kill at any moment: a writer process saves a map, a character,
// a save slot and the key file over and over, and is killed (SIGKILL) at random points; after
// every kill each file on disk is one complete version, old or new. A save that cannot be
// written (no room left, a folder that cannot be written) fails and leaves the old file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "Fonctions.h"
#include "Headers.h"
#include "CreerPerso.h"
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

// The state the saves are made from, put back after each test.
struct EtatSauve {
  long touches[14];
  P_char nom_map, nom_perso;
  int fichier;
  EtatSauve() : nom_map(general::nom_map), nom_perso(general::nom_perso), fichier(general::fichier_utilise) {
    for (int k = 0; k < 14; ++k) touches[k] = *controles::Assigns[k];
  }
  ~EtatSauve() {
    for (int k = 0; k < 14; ++k) *controles::Assigns[k] = touches[k];
    general::nom_map = nom_map;
    general::nom_perso = nom_perso;
    general::fichier_utilise = fichier;
  }
};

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
    const bool listes = ReleverNbMap("tube") == 1 && LireNbMapMission(4) == 1 &&
                        *LireNomMap(4, 0) == '\0' && LireNbMapMission(5) == 1 && *LireNomMap(5, 3) == '\0';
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
      return intact && general::temps_de_jeu == 0 && general::nb_hs == 7 &&
             general::wex_actuelle == 1234 && general::nb_mission_accompli == 2;
    });
    ASSERT_NE(code, -1) << "a reader did not come back";
    EXPECT_EQ(code, 0) << "a reader took bytes from something that is not a plain file";
  }
}
