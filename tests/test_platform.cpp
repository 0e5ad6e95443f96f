// The seams every screen and test relies on: the driven clock, scripted events, atomic files and
// screenshots.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"
#include "platform/Screenshot.h"
#include "support/Sandbox.h"

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace testsupport;

TEST(Clock, ManualClockOnlyMovesWhenToldOrWaitedOn) {
  platform::useManualClock(1000);
  EXPECT_EQ(platform::ticks(), 1000);
  platform::advanceClock(250);
  EXPECT_EQ(platform::ticks(), 1250);
  platform::delay(10);  // a frame wait advances the driven clock instead of sleeping
  EXPECT_EQ(platform::ticks(), 1260);
  platform::delay(-5);
  EXPECT_EQ(platform::ticks(), 1260);
  platform::useRealClock();
  EXPECT_FALSE(platform::usingManualClock());
}

TEST(ScriptedEvents, DeliveredAfterTheirFrameInOrder) {
  platform::resetScript();
  platform::ignoreRealEvents(true);
  platform::scheduleKey(0, SDLK_a, true);
  platform::scheduleKey(2, SDLK_b, true);
  platform::scheduleQuit(2);
  platform::scheduleMouseButton(1, 3, true, 40, 50);

  SDL_Event e;
  ASSERT_EQ(platform::pollEvent(&e), 1);
  EXPECT_EQ(e.type, SDL_KEYDOWN);
  EXPECT_EQ(e.key.keysym.sym, SDLK_a);
  EXPECT_EQ(platform::pollEvent(&e), 0) << "frame-1 events must wait for the first flip";

  platform::flip(nullptr);
  ASSERT_EQ(platform::pollEvent(&e), 1);
  EXPECT_EQ(e.type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(e.button.button, 3);
  EXPECT_EQ(e.button.x, 40);
  EXPECT_EQ(platform::pollEvent(&e), 0);

  std::vector<long> seen;
  platform::setFrameHook([&](long f) { seen.push_back(f); });
  platform::flip(nullptr);
  ASSERT_EQ(platform::pollEvent(&e), 1);
  EXPECT_EQ(e.key.keysym.sym, SDLK_b);
  ASSERT_EQ(platform::pollEvent(&e), 1);
  EXPECT_EQ(e.type, SDL_QUIT);
  EXPECT_EQ(platform::pollEvent(&e), 0);
  EXPECT_EQ(seen, std::vector<long>{2});
  EXPECT_EQ(platform::frameCount(), 2);

  platform::scheduleKeyTap(5, SDLK_c);
  EXPECT_EQ(platform::pendingScriptedEvents(), 2);
  platform::resetScript();
  EXPECT_EQ(platform::pendingScriptedEvents(), 0);
  EXPECT_EQ(platform::frameCount(), 0);
  platform::ignoreRealEvents(false);
}

TEST(AtomicFile, ReplacesWholeAndKeepsOldOnFailure) {
  Sandbox box;
  ASSERT_TRUE(platform::writeFileAtomically("slot.sav", std::string("old-content")));
  ASSERT_TRUE(platform::writeFileAtomically("slot.sav", std::string("new")));
  EXPECT_EQ(readBytes("slot.sav"), "new");

  // A folder that does not exist: nothing is written, nothing reported as success.
  EXPECT_FALSE(platform::writeFileAtomically("missing/dir/slot.sav", std::string("x")));

  // A read-only folder: the old file stays complete and no temporary file is left behind.
  ASSERT_EQ(mkdir("ro", 0755), 0);
  ASSERT_TRUE(platform::writeFileAtomically("ro/keys.sp", std::string("keep me")));
  chmod("ro", 0555);
  bool wrote = platform::writeFileAtomically("ro/keys.sp", std::string("lost?"));
  chmod("ro", 0755);
  if (geteuid() != 0) {
    EXPECT_FALSE(wrote);  // root ignores folder permissions
  }
  if (!wrote) {
    EXPECT_EQ(readBytes("ro/keys.sp"), "keep me");
  }

  std::string content;
  EXPECT_FALSE(platform::readWholeFile("nope", content));
  ASSERT_TRUE(platform::readWholeFile("slot.sav", content));
  EXPECT_EQ(content, "new");
}

// The new name of a written file is made durable too: after the rename (or the link of a new
// file) the folder holding it is flushed to disk, so a power cut just after a save cannot bring
// the old file back. A write that fails flushes nothing.
namespace {
std::vector<std::string> g_journal;
platform::FileOperations g_reelles;
int journal_rename(const char* a, const char* b) {
  g_journal.push_back(std::string("rename ") + b);
  return g_reelles.rename(a, b);
}
int journal_link(const char* a, const char* b) {
  g_journal.push_back(std::string("link ") + b);
  return g_reelles.link(a, b);
}
int journal_unlink(const char* a) {
  g_journal.push_back(std::string("unlink ") + a);
  return g_reelles.unlink(a);
}
int journal_sync(const char* dossier) {
  g_journal.push_back(std::string("sync ") + dossier);
  return g_reelles.syncFolder(dossier);
}
}  // namespace

TEST(AtomicFile, TheFolderIsFlushedAfterTheNewNameIsMade) {
  Sandbox box;
  ASSERT_EQ(mkdir("a", 0755), 0);
  ASSERT_EQ(mkdir("a/b", 0755), 0);
  g_reelles = platform::fileOperations();
  platform::fileOperations() = {&journal_link, &journal_rename, &journal_unlink, &journal_sync};
  const std::string pid = std::to_string(static_cast<long>(getpid()));
  struct Cas {
    std::string chemin, dossier;
  };
  const Cas cas[] = {{"slot.sav", "."}, {"a/b/carte.map", "a/b"}, {box.file("a/perso"), box.file("a")}};
  for (const Cas& c : cas) {
    g_journal.clear();
    EXPECT_TRUE(platform::writeFileAtomically(c.chemin, std::string("contenu")));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"rename " + c.chemin, "sync " + c.dossier})) << c.chemin;
    g_journal.clear();
    EXPECT_TRUE(platform::createFileAtomically(c.chemin + ".png", "image"));
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"link " + c.chemin + ".png", "unlink " + c.chemin + ".png.tmp" + pid,
                                        "sync " + c.dossier}))
        << c.chemin;
  }
  // Failed writes: no folder to flush.
  g_journal.clear();
  EXPECT_FALSE(platform::writeFileAtomically("absent/slot.sav", std::string("x")));
  EXPECT_FALSE(platform::createFileAtomically("slot.sav.png", "deja la"));
  platform::fileOperations() = g_reelles;
  for (const std::string& e : g_journal) EXPECT_NE(e.rfind("sync", 0), 0u) << e;
  // The real flush of a folder works, and says so when there is no folder.
  EXPECT_EQ(g_reelles.syncFolder("a/b"), 0);
  EXPECT_NE(g_reelles.syncFolder("absent"), 0);
}

// Reading a file from outside: a plain file gives its bytes up to the limit asked for, and
// nothing else is read at all (the content comes back empty).
TEST(PlainFile, ReadsPlainFilesUpToTheLimitAndNothingElse) {
  Sandbox box;
  const std::string mega(1 << 20, 'm');
  ASSERT_TRUE(writeBytes("mega", mega));
  ASSERT_TRUE(writeBytes("court", "abc"));
  ASSERT_TRUE(writeBytes("vide", ""));
  ASSERT_EQ(mkdir("dossier", 0755), 0);
  ASSERT_EQ(symlink("/dev/zero", "zero"), 0);
  ASSERT_EQ(symlink("court", "lien-vers-court"), 0);
  struct Cas {
    const char* nom;
    std::size_t limite;
    bool lu;
    std::string attendu;
  };
  const std::size_t tout = std::numeric_limits<std::size_t>::max();
  const Cas cas[] = {
      {"mega", 56, true, mega.substr(0, 56)},
      {"mega", tout, true, mega},
      {"mega", 0, true, ""},
      {"court", 56, true, "abc"},
      {"court", 2, true, "ab"},
      {"lien-vers-court", tout, true, "abc"},  // a link to a plain file is that file
      {"vide", 56, true, ""},
      {"absent", 56, false, ""},
      {"", 56, false, ""},
      {"dossier", 56, false, ""},
      {"zero", 56, false, ""},
      {"zero", tout, false, ""},
  };
  for (const Cas& c : cas) {
    std::string lu = "reste d'avant";
    EXPECT_EQ(platform::readPlainFile(c.nom, lu, c.limite), c.lu) << c.nom << " " << c.limite;
    EXPECT_EQ(lu, c.attendu) << c.nom << " " << c.limite;
  }
}

TEST(Screenshot, SavesTheSurfaceAsAReadablePNG) {
  Sandbox box;
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 7, 3, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
  SDL_Rect r{6, 2, 1, 1};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, 250, 0, 5));
  ASSERT_TRUE(platform::saveSurfacePNG(s, "shot.png"));
  EXPECT_FALSE(platform::saveSurfacePNG(s, "no/such/dir/shot.png"));
  SDL_FreeSurface(s);

  SDL_Surface* back = IMG_Load("shot.png");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 7);
  EXPECT_EQ(back->h, 3);
  auto px = [&](int x, int y) {
    Uint8* p = static_cast<Uint8*>(back->pixels) + y * back->pitch + x * back->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, back->format->BytesPerPixel);
    Uint8 rr, gg, bb;
    SDL_GetRGB(v, back->format, &rr, &gg, &bb);
    return std::array<int, 3>{rr, gg, bb};
  };
  EXPECT_EQ(px(0, 0), (std::array<int, 3>{10, 20, 30}));
  EXPECT_EQ(px(6, 2), (std::array<int, 3>{250, 0, 5}));
  SDL_FreeSurface(back);
}

// Encoding a picture when memory runs out at any point (the address space capped a little above
// what the process already holds, from next to nothing to more than the encoding needs): the
// encoder either gives a whole PNG or says it could not, and the program goes on. It never ends
// the program, whatever allocation fails first, inside the PNG library or out of it.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {
long taille_virtuelle_ko() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char ligne[256];
  long ko = -1;
  while (std::fgets(ligne, sizeof ligne, f))
    if (std::sscanf(ligne, "VmSize: %ld kB", &ko) == 1) break;
  std::fclose(f);
  return ko;
}
}  // namespace

TEST(Screenshot, EncodingWithoutEnoughMemoryFailsCleanly) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 960, 544, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(s, nullptr);
  // Noise: the PNG is about as large as the pixels, so the encoder needs megabytes.
  Uint32 graine = 12345;
  for (int y = 0; y < s->h; ++y) {
    Uint32* ligne = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      graine = graine * 1103515245u + 12345u;
      ligne[x] = graine >> 8;
    }
  }
  int reussis = 0;
  for (long marge_ko : {0L, 64L, 256L, 1024L, 1536L, 2048L, 3072L, 4096L, 6144L, 65536L}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const long ko = taille_virtuelle_ko();
      if (ko <= 0) _exit(4);
      rlimit limite;
      if (getrlimit(RLIMIT_AS, &limite) != 0) _exit(4);
      limite.rlim_cur = static_cast<rlim_t>(ko + marge_ko) * 1024;
      if (setrlimit(RLIMIT_AS, &limite) != 0) _exit(4);
      // The child never goes back into the test runner: whatever happens ends it here.
      try {
        std::string png;
        const bool ok = platform::encodeSurfacePNG(s, png);
        if (!ok) _exit(png.empty() ? 0 : 5);
        _exit(png.size() > 8 && png.compare(1, 3, "PNG") == 0 ? 1 : 6);
      } catch (...) {
        _exit(7);  // the shortage escaped the encoder
      }
    }
    int statut = 0;
    ASSERT_EQ(waitpid(pid, &statut, 0), pid);
    ASSERT_TRUE(WIFEXITED(statut)) << "ended by signal " << (WIFSIGNALED(statut) ? WTERMSIG(statut) : 0)
                                   << " with " << marge_ko << " kB to spare";
    EXPECT_LE(WEXITSTATUS(statut), 1)
        << "status " << WEXITSTATUS(statut) << " with " << marge_ko << " kB to spare";
    reussis += WEXITSTATUS(statut) == 1;
  }
  SDL_FreeSurface(s);
  EXPECT_GE(reussis, 1) << "never encoded, even with 64 MB to spare";
}
#endif
