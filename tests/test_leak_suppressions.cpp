// The leak suppressions of the tests cover only the libraries' own start-up: a surface, an image,
// a rendered line or a font that game code loses is still reported by LeakSanitizer. Each leak is
// made on purpose by a small program in a process of its own (tests/leak_probe), started the way
// the tests start; broad entries naming whole libraries would hide every one of them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/Sandbox.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool avec_asan = true;
#else
constexpr bool avec_asan = false;
#endif

struct Issue {
  int code = -1;
  std::string sortie;  // stdout and stderr
};

// Runs the probe in the data tree with these suppressions, as ctest runs the tests.
Issue lancer_sonde(const std::string& fuite, const std::string& suppressions) {
  Issue r;
  int tube[2];
  if (pipe(tube) != 0) return r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    dup2(tube[1], 1);
    dup2(tube[1], 2);
    close(tube[0]);
    close(tube[1]);
    if (chdir(ORVANTIS_DATA_DIR) != 0) _exit(126);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
    setenv("LSAN_OPTIONS", ("suppressions=" + suppressions + ":fast_unwind_on_malloc=0").c_str(), 1);
    execl(ORVANTIS_LEAK_PROBE, ORVANTIS_LEAK_PROBE, fuite.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(tube[1]);
  char tampon[4096];
  ssize_t n;
  while ((n = read(tube[0], tampon, sizeof tampon)) > 0) r.sortie.append(tampon, static_cast<size_t>(n));
  close(tube[0]);
  int statut = 0;
  waitpid(pid, &statut, 0);
  r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
  return r;
}

const std::string suppressions_des_tests = std::string(ORVANTIS_SOURCE_DIR) + "/tests/lsan.supp";

struct Fuite {
  const char* quoi;
  const char* fonction;  // the library call the lost memory comes from, named in the report
};
const Fuite fuites[] = {{"surface", "SDL_CreateRGBSurface"},
                        {"image", "IMG_Load"},
                        {"text", "TTF_RenderText_Solid"},
                        {"font", "TTF_OpenFont"}};

}  // namespace

TEST(LeakSuppressions, WhatGameCodeLosesIsReportedAndTheStartUpIsClean) {
  if (!avec_asan) GTEST_SKIP() << "LeakSanitizer runs only in the sanitizer build";
  const Issue rien = lancer_sonde("none", suppressions_des_tests);
  EXPECT_EQ(rien.code, 0) << rien.sortie;
  EXPECT_EQ(rien.sortie.find("LeakSanitizer"), std::string::npos) << rien.sortie;
  for (const Fuite& f : fuites) {
    const Issue r = lancer_sonde(f.quoi, suppressions_des_tests);
    EXPECT_NE(r.sortie.find(std::string(f.quoi) + " leaked"), std::string::npos) << r.sortie;
    EXPECT_NE(r.code, 0) << f.quoi << " was lost and nothing was reported";
    EXPECT_NE(r.sortie.find("LeakSanitizer: detected memory leaks"), std::string::npos) << f.quoi;
    EXPECT_NE(r.sortie.find(f.fonction), std::string::npos) << f.quoi << ":\n" << r.sortie;
  }
}

// The probe's leaks do go through the libraries: entries naming a whole library, or a function
// every font goes through, hide them. (What the narrow entries above are tested against.)
TEST(LeakSuppressions, EntriesNamingAWholeLibraryWouldHideThem) {
  if (!avec_asan) GTEST_SKIP() << "LeakSanitizer runs only in the sanitizer build";
  testsupport::Sandbox box;
  ASSERT_TRUE(testsupport::writeBytes("large.supp", "leak:libSDL-1.2.so\nleak:TTF_OpenFontIndex\n"));
  for (const Fuite& f : fuites) {
    const Issue r = lancer_sonde(f.quoi, box.file("large.supp"));
    EXPECT_NE(r.sortie.find(std::string(f.quoi) + " leaked"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.code, 0) << f.quoi << ":\n" << r.sortie;
  }
}
