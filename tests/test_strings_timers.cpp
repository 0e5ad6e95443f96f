// Owned texts (with the leading-blank rule of +=) and interval timers on the driven clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "P_char.h"
#include "Reglages.h"
#include "Timing.h"
#include "platform/Clock.h"

namespace {
char* neuf(const char* t) {
  char* r = new char[std::strlen(t) + 1];
  std::strcpy(r, t);
  return r;
}
std::string prendre(char* t) {
  std::string s = t;
  delete[] t;
  return s;
}
}  // namespace

TEST(Texts, SwitchboolFlipsOnlyZeroAndOne) {
  bool b = false;
  switchbool(b);
  EXPECT_TRUE(b);
  switchbool(b);
  EXPECT_FALSE(b);
  struct Case {
    int avant, apres;
  } cases[] = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}, {7, 7}};
  for (auto c : cases) {
    int i = c.avant;
    switchbool(i);
    EXPECT_EQ(i, c.apres) << "int " << c.avant;
    char ch = static_cast<char>(c.avant);
    switchbool(ch);
    EXPECT_EQ(ch, static_cast<char>(c.apres)) << "char " << c.avant;
  }
}

TEST(Texts, IntcharWritesDecimalDigitsWithSignForNegatives) {
  struct Case {
    int n;
    const char* texte;
  } cases[] = {{0, "0"},
               {7, "7"},
               {1234, "1234"},
               {-1, "-1"},
               {-305, "-305"},
               {INT_MAX, "2147483647"},
               {INT_MIN, "-2147483648"}};
  for (auto c : cases) {
    EXPECT_EQ(prendre(intchar(c.n)), c.texte);
    EXPECT_STREQ(P_char(c.n).texte, c.texte);
    P_char p("x");
    p = c.n;
    EXPECT_STREQ(p.texte, c.texte);
    P_char q("n=");
    q += c.n;
    EXPECT_EQ(std::string(q.texte), std::string("n=") + c.texte);
    P_char r("v");
    P_char copie = r + c.n;
    EXPECT_EQ(std::string(copie.texte), std::string("v") + c.texte);
    EXPECT_STREQ(r.texte, copie.texte) << "+ changes the object itself";
  }
}

TEST(Texts, ConcatenationKeepsTheBlankConstconcatenationDropsIt) {
  EXPECT_EQ(prendre(concatenation(neuf(" abc"), neuf("d"))), " abcd");
  char a[] = " abc";
  char b[] = "d";
  EXPECT_EQ(prendre(constconcatenation(a, b)), "abcd");
  EXPECT_STREQ(a, " abc") << "constconcatenation leaves its arguments alone";
  EXPECT_EQ(prendre(constconcatenation("abc", " d")), "abc d") << "only a leading blank of a";
  EXPECT_EQ(prendre(constconcatenation(" ", "x")), "x");
  EXPECT_EQ(prendre(constconcatenation("  two", "")), " two") << "one blank only";
}

TEST(Texts, CharcmpIsExactWholeTextComparison) {
  struct Case {
    const char* a;
    const char* b;
    bool egal;
  } cases[] = {{"", "", true},
               {"ab", "abc", false},
               {"abc", "ab", false},
               {"Ab", "ab", false},
               {"Hommes/run", "Hommes/run", true},
               {"\xE9", "\xE9", true},
               {"a", "", false}};
  for (auto c : cases) EXPECT_EQ(charcmp(c.a, c.b), c.egal) << c.a << " / " << c.b;
  char x[] = "same", y[] = "same";
  EXPECT_TRUE(charcmp(x, y));
}

// The bilingual pick: French for the French language setting, English for anything else.
TEST(Texts, RetourneurPicksByLanguage) {
  char fr[] = "Fran", en[] = "Eng";
  EXPECT_EQ(retourneur(fr, en, reglages::LANGUE_FRANCAIS), fr);
  EXPECT_EQ(retourneur(fr, en, reglages::LANGUE_ANGLAIS), en);
  EXPECT_EQ(retourneur(fr, en, 2), en);
  EXPECT_EQ(retourneur(fr, en, -1), en);
  EXPECT_STREQ(retourneur("Bonjour", "Hello", 0), "Hello");
  EXPECT_STREQ(retourneur("Bonjour", "Hello", 1), "Bonjour");
}

TEST(Texts, PlusEqualsReplacesTheBlankPlaceholderPlusDoesNot) {
  P_char vide(" ");
  vide += "x";
  EXPECT_STREQ(vide.texte, "x");

  P_char a(" y");
  P_char r = a + "z";
  EXPECT_STREQ(r.texte, " yz");
  EXPECT_STREQ(a.texte, " yz");

  P_char b(" y");
  b += "z";
  EXPECT_STREQ(b.texte, "yz");

  P_char c;
  EXPECT_STREQ(c.texte, "");
  c += "abc";
  c += "def";
  EXPECT_STREQ(c.texte, "abcdef");
}

TEST(Texts, CopiesAreIndependent) {
  char source[] = "abc";
  P_char p(source);
  source[0] = 'X';
  EXPECT_STREQ(p.texte, "abc") << "P_char(char*) keeps a private copy";
  P_char q = p;
  q += "d";
  EXPECT_STREQ(p.texte, "abc");
  EXPECT_STREQ(q.texte, "abcd");
  p = p;  // self-assignment keeps the text
  EXPECT_STREQ(p.texte, "abc");
  p = p.texte;  // assigning one's own text keeps it too
  EXPECT_STREQ(p.retournertexte(), "abc");
}

TEST(Timers, CycleFiresStrictlyAfterThePeriodOnlyWhileRunning) {
  platform::useManualClock(10000);
  Timing t;
  EXPECT_FALSE(t.en_cours);
  EXPECT_EQ(t.duree_de_depart, 10000);
  platform::advanceClock(600);
  EXPECT_EQ(t.cycle(500), 2) << "a timer never started never fires";
  EXPECT_EQ(t.duree_en_cours, 10600);

  t.en_cours = true;
  t.remise_a_zero();
  EXPECT_EQ(t.duree_de_depart, 10600);
  platform::advanceClock(400);
  EXPECT_EQ(t.cycle(500), 2);
  platform::advanceClock(100);
  EXPECT_EQ(t.cycle(500), 2) << "exactly the period is not past it";
  platform::advanceClock(1);
  EXPECT_EQ(t.cycle(500), 3);
  EXPECT_EQ(t.duree_en_cours, 11101);
  EXPECT_EQ(t.cycle(500), 3) << "keeps firing until restarted";

  t.remise_a_zero();
  EXPECT_TRUE(t.en_cours) << "restart leaves en_cours alone";
  EXPECT_EQ(t.cycle(500), 2);
  t.en_cours = false;
  platform::advanceClock(10000);
  EXPECT_EQ(t.cycle(500), 2);
  platform::useRealClock();
}

// A timer kept across a restart of the clock (a weapon of the arsenal, a soldier's class timer)
// counts its interval from the restart instead of waiting for the clock to catch up with it.
TEST(Timers, AClockStartedAgainFromEarlierRestartsTheInterval) {
  platform::useManualClock(50000);
  Timing t;
  t.en_cours = true;
  platform::useManualClock(100);
  EXPECT_EQ(t.cycle(500), 2);
  EXPECT_EQ(t.duree_de_depart, 100) << "the interval starts again at the clock's new time";
  platform::advanceClock(500);
  EXPECT_EQ(t.cycle(500), 2);
  platform::advanceClock(1);
  EXPECT_EQ(t.cycle(500), 3) << "fires one period after the restart, not 50 s later";
  platform::useRealClock();
}

namespace {

// The mean time between firings of a timer looked at once a pass (pas ms) for fenetre ms, its owner
// restarting it whenever it fires, as every owner in the game does.
double PeriodeMoyenne(int duree, long pas, long fenetre) {
  platform::useManualClock(5000);
  Timing t;
  t.en_cours = true;
  t.remise_a_zero();
  long premier = -1, dernier = -1, n = 0;
  for (long ecoule = 0; ecoule < fenetre; ecoule += pas) {
    platform::advanceClock(pas);
    if (t.cycle(duree) == 3) {
      if (premier < 0) premier = platform::ticks();
      dernier = platform::ticks();
      ++n;
      t.remise_a_zero();
    }
  }
  platform::useRealClock();
  return n > 1 ? static_cast<double>(dernier - premier) / static_cast<double>(n - 1) : -1.0;
}

}  // namespace

// At 25 passes a second every cadence, animation and delay of the game keeps its own period on
// average instead of one rounded up to the next whole pass (55 ms would otherwise last 80).
TEST(Timers, EveryDurationOfTheGameKeepsItsMeanPeriodAt25PassesASecond) {
  const int durees[] = {50,  55,  70,   75,   100,  120,  150,  200,  250,  300,   333,   400,   500,
                        600, 800, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 10000, 15000, 20000, 60000};
  for (int d : durees) {
    // 20 s, or ten periods for the long delays, so that every duration fires several times.
    const long fenetre = std::max(20000L, 10L * d + 40);
    const double p = PeriodeMoyenne(d, 40, fenetre);
    EXPECT_NEAR(p, d, 0.02 * d) << d << " ms";
  }
}

// A period shorter than a pass fires once a pass, never twice in the same one.
TEST(Timers, APeriodShorterThanAPassFiresOncePerPass) {
  for (int d : {1, 10, 20, 39}) {
    platform::useManualClock(1000);
    Timing t;
    t.en_cours = true;
    t.remise_a_zero();
    int feux = 0;
    for (int passe = 0; passe < 100; ++passe) {
      platform::advanceClock(40);
      int dans_la_passe = 0;
      for (int regard = 0; regard < 3; ++regard)
        if (t.cycle(d) == 3) {
          ++dans_la_passe;
          t.remise_a_zero();
        }
      EXPECT_LE(dans_la_passe, 1) << d << " ms, pass " << passe;
      feux += dans_la_passe;
    }
    EXPECT_EQ(feux, 100) << d << " ms";
    platform::useRealClock();
  }
}

// A timer nobody looked at for a while (a trigger pulled again, a level left paused) fires once
// and then waits its whole period again: a stall never turns into a burst.
TEST(Timers, AStallOrAGapBetweenLooksNeverMakesABurst) {
  struct Cas {
    int duree;
    long trou;  // ms without a look
  } cas[] = {{100, 10000}, {100, 140}, {500, 2000}, {55, 1000}};
  for (const Cas& c : cas) {
    platform::useManualClock(1000);
    Timing t;
    t.en_cours = true;
    t.remise_a_zero();
    platform::advanceClock(c.trou);
    ASSERT_EQ(t.cycle(c.duree), 3);
    t.remise_a_zero();
    EXPECT_EQ(t.duree_de_depart, platform::ticks()) << c.duree << " after " << c.trou;
    long suivant = 0;
    for (int passe = 1; passe < 100 && !suivant; ++passe) {
      platform::advanceClock(40);
      if (t.cycle(c.duree) == 3) suivant = passe * 40L;
    }
    EXPECT_GT(suivant, c.duree) << c.duree << " after " << c.trou;
    platform::useRealClock();
  }
}

// A restart that does not follow a firing (a key released, an order given) starts from now.
TEST(Timers, ARestartWithoutAFiringStartsFromNow) {
  platform::useManualClock(1000);
  Timing t;
  t.en_cours = true;
  t.remise_a_zero();
  platform::advanceClock(120);
  ASSERT_EQ(t.cycle(100), 3);
  platform::advanceClock(40);  // acted upon a pass later: the firing is forgotten
  t.remise_a_zero();
  EXPECT_EQ(t.duree_de_depart, 1160);
  platform::advanceClock(40);
  EXPECT_EQ(t.cycle(100), 2);
  t.remise_a_zero();
  EXPECT_EQ(t.duree_de_depart, 1200);
  platform::useRealClock();
}
