// Replays: the file's coding (every kind of input a pass can carry comes back as it went in, a pass
// without change costs at most a byte, a damaged or cut file stops where it is damaged, another
// format or game version is refused), the Replays folder's clean-up, and the proof that a replay
// gives the same game: each campaign map played through keys and mouse (on every other one with
// orders given in the order screen), recorded, and played back in a fresh process (one of them
// while this test keeps every core busy), ends on the same world every 500 passes and on the same
// world and picture at the end; a cut replay stops at the cut, a replay of a changed map and one
// of a future format are refused.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../tools/soak/Soak.h"
#include "Avis.h"
#include "Reglages.h"
#include "Replay.h"
#include "platform/AtomicFile.h"
#include "platform/UserTree.h"
#include "support/Sandbox.h"
#include "support/SuiteCampagne.h"

#ifndef ORVANTIS_DATA_DIR
#define ORVANTIS_DATA_DIR "data"
#endif

namespace {

replay::Entete EnteteDEssai() {
  replay::Entete e;
  e.version_jeu = replay::VERSION_JEU;
  e.carte = "m2-1";
  e.mission = 1;
  e.map = 0;
  e.date = 1767225600;
  e.fichiers = {{"Cartes/m2-1.map", true, 0x1122334455667788ULL}, {"Persos/absent.perso", false, 0}};
  e.depart.graine = 0xDEADBEEF;
  e.depart.perso = 2;
  e.depart.fusil = 3;
  e.depart.pistolet = 8;
  e.depart.experience = 123456789012LL;
  e.depart.missions_finies = 1;
  e.depart.mode_cache = true;
  for (std::size_t i = 0; i < replay::TOUCHES_ASSIGNEES; ++i) e.depart.touches[i] = static_cast<int>(100 + i);
  e.depart.horloge_ouverture = 1000;
  e.depart.horloge_cinematique = 1500;
  e.depart.horloge = 1520;
  return e;
}

// Passes of every kind: nothing, keys, buttons, the aim by the same step, a near step and a far
// one, the pointer at the aim and elsewhere, each event, a fingerprint, a slow pass, runs of empty
// passes longer than one byte can count.
std::vector<replay::Passe> PassesDEssai() {
  std::vector<replay::Passe> v;
  long t = 1520;
  auto passe = [&](long travail = 0, long attente = 40) {
    replay::Passe p;
    p.t_lecture = t + travail;
    p.t_verification = p.t_lecture + attente;
    t = p.t_verification;
    return p;
  };
  for (int i = 0; i < 3; ++i) v.push_back(passe());
  replay::Passe p = passe();
  p.basculees = {275, 97, 65535};
  v.push_back(p);
  p = passe();
  p.souris = 0x32;  // left button and both wheel notches
  v.push_back(p);
  p = passe();
  p.souris = 0x30;  // the left button alone let go
  v.push_back(p);
  p = passe();
  p.souris = 0x32;  // and pressed again
  v.push_back(p);
  std::int32_t x = 480, y = 272;
  for (const auto& [dx, dy] :
       std::vector<std::pair<int, int>>{{5, -3}, {5, -3}, {6, -1}, {-300, 900}, {-300, 900}}) {
    p = passe();
    x += dx;
    y += dy;
    p.visee = true;
    p.visee_x = x;
    p.visee_y = y;
    p.pointeur = true;
    p.pointeur_a_la_visee = true;
    v.push_back(p);
  }
  p = passe(3, 10);  // a slow pass: only the minimum wait after it
  p.pointeur = true;
  p.pointeur_x = -20;
  p.pointeur_y = 32000;
  v.push_back(p);
  for (std::uint8_t ev = 1; ev <= replay::EVENEMENT_MAX; ++ev) {
    p = passe();
    p.evenement = ev;
    v.push_back(p);
  }
  // Order screens: one left at once, one with every kind of event and long runs of passes without
  // any, the hidden one opened with walking keys held, and a pause choice in the same reading.
  p = passe();
  p.ecrans.resize(3);
  p.ecrans[0].tours = {};
  p.ecrans[1].touches = 0x05;
  using E = replay::EvenementEcran;
  p.ecrans[1].tours = {{1, {{E::TOUCHE_RELACHEE, 111, 0, 0}}},
                       {70, {}},
                       {1,
                        {{E::SOURIS_DEPLACEE, 0, 959, 543},
                         {E::BOUTON_ENFONCE, 1, 60, 70},
                         {E::BOUTON_RELACHE, 1, 60, 70},
                         {E::TOUCHE_ENFONCEE, 275, 0, 0},
                         {E::FERMETURE, 0, 0, 0}}},
                       {1000000, {}},
                       {1, {{E::BOUTON_ENFONCE, 5, 65535, 0}, {E::TOUCHE_ENFONCEE, 111, 0, 0}}}};
  p.ecrans[2].cache = 1;
  p.ecrans[2].touches = 0x0F;
  p.ecrans[2].tours = {{3, {}}, {1, {{E::TOUCHE_ENFONCEE, 65535, 0, 0}}}};
  p.evenement = replay::RECOMMENCER;
  v.push_back(p);
  p = passe();
  p.a_empreinte = true;
  p.empreinte = 0xFEDCBA9876543210ULL;
  v.push_back(p);
  for (int i = 0; i < 150; ++i) v.push_back(passe());
  p = passe();
  p.basculees = {32};
  p.souris = 0;
  v.push_back(p);
  return v;
}

std::string Encoder(const replay::Entete& e, const std::vector<replay::Passe>& passes,
                    std::size_t* taille_entete = nullptr) {
  replay::Encodeur enc;
  enc.entete(e);
  if (taille_entete) *taille_entete = enc.octets().size();
  for (const replay::Passe& p : passes) enc.passe(p);
  enc.fin(replay::PERDUE, 42);
  return enc.octets();
}

void ComparerPasse(const replay::Passe& a, const replay::Passe& b, std::size_t i) {
  SCOPED_TRACE("pass " + std::to_string(i + 1));
  EXPECT_EQ(a.t_lecture, b.t_lecture);
  EXPECT_EQ(a.t_verification, b.t_verification);
  EXPECT_EQ(a.basculees, b.basculees);
  EXPECT_EQ(a.souris, b.souris);
  EXPECT_EQ(a.visee, b.visee);
  if (a.visee) {
    EXPECT_EQ(a.visee_x, b.visee_x);
    EXPECT_EQ(a.visee_y, b.visee_y);
  }
  EXPECT_EQ(a.pointeur, b.pointeur);
  EXPECT_EQ(a.pointeur_a_la_visee, b.pointeur_a_la_visee);
  if (a.pointeur && !a.pointeur_a_la_visee) {
    EXPECT_EQ(a.pointeur_x, b.pointeur_x);
    EXPECT_EQ(a.pointeur_y, b.pointeur_y);
  }
  EXPECT_EQ(a.evenement, b.evenement);
  EXPECT_TRUE(a.ecrans == b.ecrans) << a.ecrans.size() << " order screens went in, " << b.ecrans.size()
                                    << " came back";
  EXPECT_EQ(a.a_empreinte, b.a_empreinte);
  if (a.a_empreinte) {
    EXPECT_EQ(a.empreinte, b.empreinte);
  }
}

TEST(ReplayFile, EveryKindOfPassComesBackAsItWentIn) {
  const replay::Entete e = EnteteDEssai();
  const std::vector<replay::Passe> passes = PassesDEssai();
  const std::string octets = Encoder(e, passes);
  replay::Decodeur d;
  ASSERT_TRUE(d.ouvrir(octets)) << d.erreur();
  const replay::Entete& l = d.entete();
  EXPECT_EQ(l.carte, "m2-1");
  EXPECT_EQ(l.mission, 1);
  EXPECT_EQ(l.date, e.date);
  ASSERT_EQ(l.fichiers.size(), 2u);
  EXPECT_EQ(l.fichiers[0].nom, "Cartes/m2-1.map");
  EXPECT_EQ(l.fichiers[0].empreinte, 0x1122334455667788ULL);
  EXPECT_FALSE(l.fichiers[1].present);
  EXPECT_EQ(l.depart.graine, 0xDEADBEEF);
  EXPECT_EQ(l.depart.experience, 123456789012LL);
  EXPECT_TRUE(l.depart.mode_cache);
  EXPECT_EQ(l.depart.touches[13], 113);
  EXPECT_EQ(l.depart.horloge_cinematique, 1500);
  std::size_t i = 0;
  replay::Passe p;
  while (d.suivante(p)) {
    ASSERT_LT(i, passes.size());
    ComparerPasse(passes[i], p, i);
    ++i;
  }
  EXPECT_EQ(d.erreur(), "");
  EXPECT_TRUE(d.fini());
  EXPECT_EQ(i, passes.size());
  EXPECT_EQ(d.issue(), replay::PERDUE);
  EXPECT_EQ(d.empreinte_finale(), 42u);
}

TEST(ReplayFile, PassesWithoutChangeCostAtMostAByte) {
  const replay::Entete e = EnteteDEssai();
  replay::Encodeur enc;
  enc.entete(e);
  const std::size_t entete = enc.octets().size();
  replay::Passe p;
  long t = e.depart.horloge;
  for (int i = 0; i < 1500; ++i) {  // a minute of play without touching anything
    p.t_lecture = t;
    p.t_verification = t + 40;
    t += 40;
    enc.passe(p);
  }
  // Runs of up to 64 passes a byte (the first pass also gives the pace: a few bytes more).
  const std::size_t immobile = enc.octets().size() - entete;
  EXPECT_LE(immobile, 1500u / 64 + 8);
  // And a minute of play moving the mouse every pass by a steady hand costs a byte a pass.
  for (int i = 0; i < 1500; ++i) {
    p.t_lecture = t;
    p.t_verification = t + 40;
    t += 40;
    p.visee = p.pointeur = p.pointeur_a_la_visee = true;
    p.visee_x += 3;
    p.visee_y -= 1;
    enc.passe(p);
  }
  EXPECT_LE(enc.octets().size() - entete - immobile, 1500u + 4);
}

TEST(ReplayFile, OtherFormatsAndGamesAreRefusedWithOneLine) {
  const std::string bon = Encoder(EnteteDEssai(), PassesDEssai());
  struct Cas {
    const char* nom;
    std::string octets;
    std::string message;
  };
  std::string futur = bon, ancien = bon;
  futur[4] = 3;   // format 3
  ancien[4] = 0;  // format 0, before the first
  replay::Entete autre_jeu = EnteteDEssai();
  autre_jeu.version_jeu = "9.9.9";
  const Cas cas[] = {
      {"not a replay", "PNG\x0d\x0a-----", "Not a replay: cannot be played."},
      {"empty", "", "Not a replay: cannot be played."},
      {"future format", futur,
       "Recorded in replay format 3 (this game reads formats 1 to 2): cannot be played."},
      {"format before the first", ancien,
       "Recorded in replay format 0 (this game reads formats 1 to 2): cannot be played."},
      {"other game", Encoder(autre_jeu, {}),
       std::string("Recorded by Orvantis 9.9.9 (this is ") + replay::VERSION_JEU + "): cannot be played."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    replay::Decodeur d;
    EXPECT_FALSE(d.ouvrir(k.octets));
    EXPECT_EQ(d.erreur(), k.message);
    EXPECT_EQ(d.erreur().find('\n'), std::string::npos);
  }
}

// A replay of format 1 (written before the order screens were recorded) reads as it always did:
// the same passes, an order screen's opening as the event that stops its playback there; what
// format 1 could not say is damage in it (an order screen's record, the cut-short outcome).
TEST(ReplayFile, FormatOneReadsAsItAlwaysDid) {
  replay::Entete e = EnteteDEssai();
  e.version_format = 1;
  std::vector<replay::Passe> passes = PassesDEssai();
  for (replay::Passe& p : passes) p.ecrans.clear();
  for (std::uint8_t ev : {replay::ORDRES, replay::ORDRES_CACHES}) {
    replay::Passe p = passes.back();
    p.t_lecture = p.t_verification + 1;
    p.t_verification = p.t_lecture + 40;
    p.evenement = ev;
    passes.push_back(p);
  }
  const std::string octets = Encoder(e, passes);
  replay::Decodeur d;
  ASSERT_TRUE(d.ouvrir(octets)) << d.erreur();
  EXPECT_EQ(d.entete().version_format, 1);
  replay::Passe p;
  std::size_t i = 0;
  while (d.suivante(p)) {
    ASSERT_LT(i, passes.size());
    ComparerPasse(passes[i], p, i);
    ++i;
  }
  EXPECT_TRUE(d.fini()) << d.erreur();
  EXPECT_EQ(i, passes.size());

  // The same passes in format 2: events 4 and 5 are not written there any more.
  e.version_format = 2;
  replay::Decodeur d2;
  ASSERT_TRUE(d2.ouvrir(Encoder(e, passes)));
  while (d2.suivante(p)) {
  }
  EXPECT_NE(d2.erreur().find("(event)"), std::string::npos) << d2.erreur();

  // Format 1 with an order screen's record, or with the cut-short outcome, is damaged.
  std::size_t entete = 0;
  e.version_format = 2;
  std::vector<replay::Passe> une(1);
  une[0].t_lecture = une[0].t_verification = e.depart.horloge;
  une[0].ecrans.resize(1);
  std::string avec_ecran = Encoder(e, une, &entete);
  avec_ecran[4] = 1;
  replay::Decodeur d3;
  ASSERT_TRUE(d3.ouvrir(avec_ecran));
  EXPECT_FALSE(d3.suivante(p));
  EXPECT_NE(d3.erreur().find("unknown flag"), std::string::npos) << d3.erreur();
  replay::Encodeur enc;
  enc.entete(e);
  enc.fin(replay::COUPEE, 7);
  std::string coupee = enc.octets();
  replay::Resume r;
  ASSERT_TRUE(replay::Resumer(coupee, r));
  EXPECT_TRUE(r.complet);
  EXPECT_EQ(r.issue, replay::COUPEE);
  coupee[4] = 1;
  ASSERT_TRUE(replay::Resumer(coupee, r));
  EXPECT_FALSE(r.complet);
  EXPECT_NE(r.erreur.find("unreadable end"), std::string::npos) << r.erreur;
  // And a format-1 writer never writes what its readers would call damage.
  e.version_format = 1;
  replay::Encodeur enc1;
  enc1.entete(e);
  enc1.passe(une[0]);
  enc1.fin(replay::COUPEE, 7);
  ASSERT_TRUE(replay::Resumer(enc1.octets(), r));
  EXPECT_TRUE(r.complet) << r.erreur;
  EXPECT_EQ(r.issue, replay::FERMEE);
}

// Cut anywhere: the header refuses, the body gives every whole pass before the cut and then says
// where it stopped; no cut reads past the end or plays a pass that was not recorded.
TEST(ReplayFile, ACutFilePlaysUpToTheCutAndSaysWhere) {
  std::size_t entete = 0;
  const std::vector<replay::Passe> passes = PassesDEssai();
  const std::string bon = Encoder(EnteteDEssai(), passes, &entete);
  long avant = 0;
  for (std::size_t n = 0; n < bon.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    replay::Decodeur d;
    if (n < entete) {
      EXPECT_FALSE(d.ouvrir(bon.substr(0, n)));
      EXPECT_NE(d.erreur(), "");
      continue;
    }
    ASSERT_TRUE(d.ouvrir(bon.substr(0, n)));
    replay::Passe p;
    long lues = 0;
    while (d.suivante(p)) {
      ASSERT_LT(static_cast<std::size_t>(lues), passes.size());
      ComparerPasse(passes[static_cast<std::size_t>(lues)], p, static_cast<std::size_t>(lues));
      ++lues;
    }
    EXPECT_FALSE(d.fini());
    EXPECT_NE(d.erreur().find("damaged at byte"), std::string::npos) << d.erreur();
    EXPECT_NE(d.erreur().find("after pass " + std::to_string(lues)), std::string::npos) << d.erreur();
    EXPECT_GE(lues, avant);  // a longer piece never gives fewer passes
    avant = lues;
  }
  EXPECT_GT(avant, static_cast<long>(passes.size()) - 5);
}

TEST(ReplayFile, DamagedBytesStopThePlaybackThere) {
  std::size_t entete = 0;
  const std::vector<replay::Passe> passes = PassesDEssai();
  const std::string bon = Encoder(EnteteDEssai(), passes, &entete);
  struct Cas {
    const char* nom;
    std::string octets;
    const char* raison;
    long passes_max;  // at most this many passes are played before it stops
  };
  std::string inconnu = bon, suite = bon, fin = bon, apres = bon + "x";
  inconnu[entete + 1] = static_cast<char>(0xC0);  // the flags of the pass with keys: bits no writer sets
  suite[entete + 1] = static_cast<char>(0x40);    // the first pass's second flag byte: a flag no writer sets
  fin[bon.size() - 9] = static_cast<char>(fin[bon.size() - 9] + 1);  // the end counts one pass more
  const long tous = static_cast<long>(passes.size());
  const Cas cas[] = {{"unknown flags", inconnu, "unknown flag", 3},
                     {"unknown second flags", suite, "unknown flag", 3},
                     {"an end counting other passes", fin, "the end counts other passes", tous},
                     {"bytes after the end", apres, "bytes after the end", tous}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    replay::Decodeur d;
    ASSERT_TRUE(d.ouvrir(k.octets));
    replay::Passe p;
    long lues = 0;
    while (d.suivante(p)) ++lues;
    EXPECT_FALSE(d.fini());
    EXPECT_NE(d.erreur().find(k.raison), std::string::npos) << d.erreur();
    EXPECT_NE(d.erreur().find("after pass " + std::to_string(lues) + "."), std::string::npos) << d.erreur();
    EXPECT_LE(lues, k.passes_max);
  }
}

// An order screen's count of passes without events is a varint: the largest one a file can hold
// is damage (the screen would stay open beyond any limit), not a count that wraps round to none.
TEST(ReplayFile, AnOrderScreenOpenBeyondAnyCountIsDamage) {
  replay::Passe p = PassesDEssai().front();
  p.ecrans.resize(1);
  p.ecrans[0].touches = 0x0B;
  p.ecrans[0].tours = {{5, {}}};
  const std::string bon = Encoder(EnteteDEssai(), {p});
  const std::string ecran("\x01\x00\x0B\x09\x00", 5);  // one screen, its keys, 5 passes, the end
  const std::size_t ou = bon.find(ecran);
  ASSERT_NE(ou, std::string::npos);
  ASSERT_EQ(bon.find(ecran, ou + 1), std::string::npos);
  std::string trop = bon;
  trop.replace(ou + 3, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", 10));  // 2^64 - 1
  for (const std::string* octets : std::vector<const std::string*>{&bon, &trop}) {
    replay::Decodeur d;
    ASSERT_TRUE(d.ouvrir(*octets));
    replay::Passe lue;
    const bool une = d.suivante(lue);
    if (octets == &bon) {
      ASSERT_TRUE(une) << d.erreur();
      ASSERT_EQ(lue.ecrans.size(), 1u);
      EXPECT_EQ(lue.ecrans[0].passes(), 5);
    } else {
      EXPECT_FALSE(une);
      EXPECT_NE(d.erreur().find("order screen open too long"), std::string::npos) << d.erreur();
    }
  }
}

// How the Replays page names each outcome, in both languages: a run stopped from outside the game
// says where, a closed window is not called a cut, and every outcome reads apart.
TEST(ReplayList, EachOutcomeIsShownAsWhatHappened) {
  struct Cas {
    std::uint8_t issue;
    const char* fr;
    const char* en;
  };
  const Cas cas[] = {{replay::GAGNEE,
                      "gagn\xe9"
                      "e",
                      "won"},
                     {replay::PERDUE, "perdue", "lost"},
                     {replay::RECOMMENCEE,
                      "recommenc\xe9"
                      "e",
                      "retried"},
                     {replay::QUITTEE,
                      "abandonn\xe9"
                      "e",
                      "left"},
                     {replay::FERMEE,
                      "fen\xeatre ferm\xe9"
                      "e",
                      "window closed"},
                     {replay::COUPEE,
                      "arr\xeat\xe9"
                      "e \xe0 la passe 1234",
                      "stopped at pass 1234"}};
  const int langue = reglages::actuels().langue;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.en);
    reglages::actuels().langue = reglages::LANGUE_FRANCAIS;
    EXPECT_EQ(replay::IssueAffichee(k.issue, 1234), k.fr);
    reglages::actuels().langue = reglages::LANGUE_ANGLAIS;
    EXPECT_EQ(replay::IssueAffichee(k.issue, 1234), k.en);
  }
  reglages::actuels().langue = langue;
  EXPECT_STREQ(replay::NomIssue(replay::COUPEE), "cut short");
  EXPECT_STREQ(replay::NomIssue(replay::FERMEE), "closed");
}

// The folder keeps the 20 newest replays and every kept one, whatever their map.
TEST(ReplayFolder, KeepsTheTwentyNewestAndTheKeptOnes) {
  testsupport::Sandbox bac;
  std::vector<std::string> noms;
  for (int i = 0; i < 26; ++i) {
    char nom[64];
    // Maps named so that their alphabetical order is not their date order.
    std::snprintf(nom, sizeof nom, "%s-202701%02d-1200%02d.orr", i % 2 ? "a1-1" : "z9-9", 1 + i, i);
    noms.push_back(nom);
    ASSERT_TRUE(testsupport::writeBytes(std::string("Replays/") + nom, "ORVR"));
  }
  ASSERT_TRUE(testsupport::writeBytes("Replays/z9-9-20270101-120000-2.orr", "ORVR"));  // same second
  ASSERT_TRUE(replay::ChangerGarde(noms[1], true));
  ASSERT_TRUE(replay::ChangerGarde(noms[3], true));
  ASSERT_TRUE(replay::ChangerGarde(noms[3], false));
  EXPECT_TRUE(replay::EstGarde(noms[1]));
  EXPECT_FALSE(replay::EstGarde(noms[3]));
  const std::vector<std::string> avant = replay::ListerReplays();
  ASSERT_EQ(avant.size(), 27u);
  EXPECT_EQ(avant.front(), noms[25]);  // newest first
  EXPECT_EQ(avant[avant.size() - 2], "z9-9-20270101-120000-2.orr");
  EXPECT_EQ(avant.back(), noms[0]);
  EXPECT_EQ(replay::NettoyerDossier(), 6);
  const std::vector<std::string> apres = replay::ListerReplays();
  ASSERT_EQ(apres.size(), 21u);
  for (int i = 6; i < 26; ++i)
    EXPECT_TRUE(testsupport::fileExists("Replays/" + noms[static_cast<std::size_t>(i)])) << i;
  EXPECT_TRUE(testsupport::fileExists("Replays/" + noms[1]));  // kept
  EXPECT_FALSE(testsupport::fileExists("Replays/" + noms[0]));
  EXPECT_FALSE(testsupport::fileExists("Replays/" + noms[3]));
}

// A level that ends writes its replay once, under its map's name and the time, through the atomic
// writer; a second level ending in the same second does not replace the first.
TEST(ReplayFolder, ALevelThatEndsWritesItsReplayOnce) {
  testsupport::Sandbox bac;
  replay::ActiverEcritureAuto(true);
  const P_char nom = general::nom_map;
  general::nom_map = "Cartes/m9\\9.map";  // the file's own name, never a path in the folder
  for (int i = 0; i < 2; ++i) {
    replay::OuvrirNiveau();
    replay::ApresCinematique();
    replay::NiveauPret(0, 0);
    replay::FinNiveau(replay::GAGNEE);
  }
  replay::ActiverEcritureAuto(false);
  general::nom_map = nom;
  const std::vector<std::string> noms = replay::ListerReplays();
  ASSERT_EQ(noms.size(), 2u);
  for (const std::string& n : noms) {
    SCOPED_TRACE(n);
    EXPECT_EQ(n.rfind("m9_9-", 0), 0u);
    EXPECT_EQ(n.find('/'), std::string::npos);
    replay::Resume r;
    ASSERT_TRUE(replay::Resumer(testsupport::readBytes("Replays/" + n), r)) << r.erreur;
    EXPECT_TRUE(r.complet);
    EXPECT_EQ(r.issue, replay::GAGNEE);
    EXPECT_EQ(r.entete.carte, "Cartes/m9\\9.map");
    EXPECT_GT(r.entete.date, 1700000000);
  }
  const bool meme_seconde = noms[0].size() == noms[1].size() + 2 || noms[1].size() == noms[0].size() + 2;
  if (meme_seconde) {
    EXPECT_NE(noms[0].find("-2.orr"), std::string::npos);
  }
  EXPECT_EQ(replay::DernierFichier(), "Replays/" + noms[0]);
}

#ifdef ORVANTIS_BINARY_DIR
// `orvantis --replay FILE` with a replay it cannot play: one line on stderr, exit status 1; a name
// relative to where the game was started is found there.
TEST(ReplayCommandLine, AReplayThatCannotBePlayedSaysWhyAndEndsWithStatusOne) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/police.ttf"))
    GTEST_SKIP() << "the demo data was not generated";
  testsupport::Sandbox bac;
  std::string futur = Encoder(EnteteDEssai(), {});
  futur[4] = 7;
  ASSERT_TRUE(testsupport::writeBytes("futur.orr", futur));
  struct Cas {
    std::string arguments, sortie;
    int statut;
  } cas[] = {
      {"--replay futur.orr",
       "orvantis: Recorded in replay format 7 (this game reads formats 1 to 2): cannot be played.\n", 1},
      {"--replay absent.orr", "orvantis: cannot read the replay " + bac.path() + "/absent.orr\n", 1},
      {"--replay", "orvantis: --replay needs a replay file\n", 2},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.arguments);
    const std::string commande =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
        std::string(ORVANTIS_BINARY_DIR) + "/orvantis' " + k.arguments + " 2>&1 >/dev/null";
    std::string sortie;
    EXPECT_EQ(testsupport::runCommand(commande, &sortie), k.statut);
    if (k.statut == 2) {
      // A command line that cannot be read: its line, then the usage.
      EXPECT_EQ(sortie.substr(0, k.sortie.size()), k.sortie);
      EXPECT_NE(sortie.find("Usage: orvantis"), std::string::npos);
    } else {
      EXPECT_EQ(sortie, k.sortie);
    }
  }
}
#endif

using Replays = testsupport::SuiteCampagne<int>;

// In this process: a map played through keys and mouse is played back to the same world, and the
// playback leaves the campaign, the statistics, the loadout and the keys as they were.
TEST_F(Replays, PlaybackGivesTheSameGameAndChangesNothingOfThePlayers) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_GT(cartes_.size(), 2u);
  const soak::Resultat r = soak::SoakerCarte(cartes_[2], 400, false, soak::ModeHero::TOUCHES, true);
  ASSERT_EQ(r.faute, "");
  ASSERT_FALSE(r.replay.empty());
  EXPECT_GT(r.tirs, 0) << "the hero did nothing worth replaying";

  general::nb_tue = 17;
  general::nb_mort = 4;
  general::wex_actuelle = 999;
  general::fusil_choisi = 5;
  general::nb_mission_accompli = 3;
  const long saut = controles::C_SAUT;
  soak::Resultat l;
  std::string message;
  ASSERT_TRUE(soak::RejouerCarte(r.replay, l, message)) << message;
  EXPECT_EQ(l.arret_replay, "");
  EXPECT_EQ(l.passes, r.passes);
  EXPECT_EQ(l.empreinte_monde, r.empreinte_monde);
  EXPECT_EQ(l.empreinte_ecran, r.empreinte_ecran);
  EXPECT_EQ(general::nb_tue, 17);
  EXPECT_EQ(general::nb_mort, 4);
  EXPECT_EQ(general::wex_actuelle, 999);
  EXPECT_EQ(general::fusil_choisi, 5);
  EXPECT_EQ(general::nb_mission_accompli, 3);
  EXPECT_EQ(controles::C_SAUT, saut);
  EXPECT_FALSE(replay::EnLecture());
  general::nb_tue = general::nb_mort = general::wex_actuelle = 0;
  general::fusil_choisi = 0;
  general::nb_mission_accompli = 0;

  // The replay's own fingerprints catch a game that parts from it.
  std::string change = r.replay;
  replay::Resume resume;
  ASSERT_TRUE(replay::Resumer(change, resume));
  EXPECT_EQ(resume.passes, r.passes);
  EXPECT_TRUE(resume.complet);
  // The soak stopped the run: its replay says how (cut at its passes, or decided), not "closed".
  const std::uint8_t issue = r.premiere_issue == soak::Issue::GAGNEE   ? replay::GAGNEE
                             : r.premiere_issue == soak::Issue::PERDUE ? replay::PERDUE
                                                                       : replay::COUPEE;
  EXPECT_EQ(resume.issue, issue);
}

// The most allied soldiers that had an enemy soldier as their objective after any pass of a
// playback.
long& OrdresVus() {
  static long n = 0;
  return n;
}
void CompterOrdres(long passe, long) {
  if (passe == 1) OrdresVus() = 0;
  long n = 0;
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    Tramer* o = t ? dynamic_cast<Tramer*>(t->get_objectif()) : nullptr;
    if (t && t->camp == 0 && o && o->camp == 1) ++n;
  }
  if (n > OrdresVus()) OrdresVus() = n;
}

// Orders given in the order screen play back. The stand-in player opens it every 250 passes,
// picks his nearest squad, clicks the enemy nearest to him as its objective, closes it and plays
// on: the replay gives the same world at every stored fingerprint and the same world and picture
// at the end. Without the screens' records the squad never gets its order; in format 1, whose replays did not hold them, it stops where the first screen opened and says so.
TEST_F(Replays, OrdersGivenInTheOrderScreenPlayBackTheSame) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  soak::Resultat r;
  long donnes = 0;
  for (std::size_t k = 0; k < cartes_.size() && donnes == 0; ++k) {
    soak::HeroParTouches::donner_ordres(250);
    r = soak::SoakerCarte(cartes_[k], 1100, false, soak::ModeHero::TOUCHES, true);
    donnes = soak::HeroParTouches::ordres_donnes();
  }
  soak::HeroParTouches::donner_ordres(0);
  ASSERT_EQ(r.faute, "");
  ASSERT_GT(donnes, 0) << "no squad took an order on any map";

  replay::Decodeur d;
  ASSERT_TRUE(d.ouvrir(r.replay)) << d.erreur();
  std::vector<replay::Passe> passes;
  replay::Passe p;
  long ecrans = 0, clics = 0, premiere = 0;
  while (d.suivante(p)) {
    passes.push_back(p);
    if (!p.ecrans.empty() && premiere == 0) premiere = static_cast<long>(passes.size());
    for (const replay::EcranLu& l : p.ecrans) {
      ++ecrans;
      for (const replay::TourEcran& t : l.tours)
        for (const replay::EvenementEcran& v : t.evenements)
          if (v.sorte == replay::EvenementEcran::BOUTON_ENFONCE) ++clics;
    }
  }
  ASSERT_TRUE(d.fini()) << d.erreur();
  EXPECT_GE(ecrans, donnes);
  EXPECT_GE(clics, 2 * donnes);  // a row of the list, then the objective
  ASSERT_GT(premiere, 0);

  soak::Resultat l;
  std::string message;
  ASSERT_TRUE(soak::RejouerCarte(r.replay, l, message)) << message;
  EXPECT_EQ(l.arret_replay, "");
  EXPECT_EQ(l.passes, r.passes);
  EXPECT_EQ(l.empreinte_monde, r.empreinte_monde);
  EXPECT_EQ(l.empreinte_ecran, r.empreinte_ecran);

  // The same input without the order screens: no squad ever has an enemy to go for (only an
  // order gives a soldier another soldier as objective).
  replay::Encodeur sans;
  sans.entete(d.entete());
  for (replay::Passe q : passes) {
    q.ecrans.clear();
    sans.passe(q);
  }
  sans.fin(d.issue(), d.empreinte_finale());
  replay::SurPasseLue(&CompterOrdres);
  soak::Resultat l2;
  ASSERT_TRUE(soak::RejouerCarte(r.replay, l2, message)) << message;
  const long avec_ordres = OrdresVus();
  ASSERT_TRUE(soak::RejouerCarte(sans.octets(), l2, message)) << message;
  const long sans_ordres = OrdresVus();
  replay::SurPasseLue(nullptr);
  EXPECT_GT(avec_ordres, sans_ordres);
  EXPECT_GT(avec_ordres, 0);

  // Format 1: the screen's opening was an event, and the playback stopped after that pass.
  replay::Entete e1 = d.entete();
  e1.version_format = 1;
  replay::Encodeur v1;
  v1.entete(e1);
  for (replay::Passe q : passes) {
    if (!q.ecrans.empty() && q.evenement == replay::AUCUN)
      q.evenement = q.ecrans[0].cache ? replay::ORDRES_CACHES : replay::ORDRES;
    q.ecrans.clear();
    v1.passe(q);
  }
  v1.fin(d.issue(), d.empreinte_finale());
  soak::Resultat l3;
  ASSERT_TRUE(soak::RejouerCarte(v1.octets(), l3, message)) << message;
  EXPECT_EQ(l3.arret_replay, "The replay stops at pass " + std::to_string(premiere) +
                                 ": squad orders given there are not in replays of format 1.");
  EXPECT_EQ(l3.passes, premiere);  // that pass itself still ran, without its orders
}

// A level won at its tenth pass, its cinematics skipped with Escape: what the test of a failed
// replay write plays.
struct NiveauGagne {
  static long& passes() {
    static long n = 0;
    return n;
  }
  static int verifier() { return ++passes() >= 10 ? 0 : 1; }
  static std::vector<std::string>& avis() {
    static std::vector<std::string> v;
    return v;
  }
};

// A replay that cannot be written (a file where the Replays folder should be, which refuses even
// root; or the disk full as the replay gets its name, through the file operations' seam): the
// usual "Could not save" notice shows, nothing is left behind in its place, the replay is still
// in memory, and the level's outcome is taken as ever (the map counted as won, the campaign
// saved).
TEST_F(Replays, AReplayThatCannotBeWrittenSaysSoAndTheLevelEndsAsItShould) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  struct Cas {
    const char* nom;
    bool fichier_a_la_place;
    int erreur;
  };
  const Cas cas[] = {{"a file where the folder should be", true, ENOTDIR},
                     {"the disk full as the replay gets its name", false, ENOSPC}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    testsupport::Sandbox bac;
    platform::MirrorReport rapport;
    std::string erreur;
    ASSERT_TRUE(platform::mirrorTree(ORVANTIS_DATA_DIR, bac.path() + "/jeu", rapport, erreur)) << erreur;
    ASSERT_EQ(chdir((bac.path() + "/jeu").c_str()), 0);
    if (k.fichier_a_la_place) {
      ASSERT_TRUE(testsupport::writeBytes("Replays", "not a folder"));
    }
    const platform::FileOperations avant = platform::fileOperations();
    if (!k.fichier_a_la_place) {
      platform::fileOperations().link = [](const char* de, const char* vers) {
        if (std::string(vers).rfind("Replays/", 0) == 0) {
          errno = ENOSPC;
          return -1;
        }
        return ::link(de, vers);
      };
    }
    const soak::NouvelleCampagne campagne;
    general::nb_mission_accompli = general::nb_map_accompli_mission = general::nb_map_accompli = 0;
    int (*verifier)() = boucle_crochets::check_statut_de_jeu;
    boucle_crochets::check_statut_de_jeu = &NiveauGagne::verifier;
    NiveauGagne::passes() = 0;
    NiveauGagne::avis().clear();
    platform::resetScript();
    const std::string deja = AvisEnCours();  // what an earlier case left showing
    platform::setFrameHook([deja](long frame) {
      if (NiveauGagne::passes() == 0 || NiveauGagne::passes() >= 10)
        platform::scheduleKeyTap(frame + 1, SDLK_ESCAPE);  // the cinematics
      const std::string a = AvisEnCours();
      if (!a.empty() && a != deja && (NiveauGagne::avis().empty() || NiveauGagne::avis().back() != a))
        NiveauGagne::avis().push_back(a);
    });
    replay::ActiverEcritureAuto(true);
    general::continuer = true;
    const int res = JouerMap(cartes_[0].mission, cartes_[0].map);
    replay::ActiverEcritureAuto(false);
    platform::setFrameHook(nullptr);
    platform::resetScript();
    boucle_crochets::check_statut_de_jeu = verifier;
    platform::fileOperations() = avant;
    general::continuer = true;

    EXPECT_EQ(res, 0);
    EXPECT_EQ(NiveauGagne::passes(), 10);
    EXPECT_EQ(general::nb_map_accompli, 1);  // the map is counted as won...
    EXPECT_EQ(general::nb_map_accompli_mission, 1);
    // ...and the campaign saved here (a file of its own, not the mirror's link to the data tree).
    struct stat sauvegarde {};
    const std::string nom_sauvegarde = sauvegarde::NomSysteme(general::fichier_utilise);
    EXPECT_TRUE(lstat(nom_sauvegarde.c_str(), &sauvegarde) == 0 && S_ISREG(sauvegarde.st_mode))
        << nom_sauvegarde << " not written";
    ASSERT_FALSE(NiveauGagne::avis().empty());
    const std::string& a = NiveauGagne::avis().front();
    EXPECT_EQ(a.rfind("Could not save: Replays/m1-1-", 0), 0u) << a;
    const std::string fin = std::string(".orr: ") + std::strerror(k.erreur);
    EXPECT_TRUE(a.size() > fin.size() && a.compare(a.size() - fin.size(), fin.size(), fin) == 0) << a;
    EXPECT_EQ(replay::DernierFichier(), "");
    replay::Resume r;
    ASSERT_TRUE(replay::Resumer(replay::DernierEnregistrement(), r)) << r.erreur;
    EXPECT_TRUE(r.complet);
    EXPECT_EQ(r.issue, replay::GAGNEE);
    EXPECT_EQ(r.passes, 10);
    // Nothing left where the replay would have gone.
    if (k.fichier_a_la_place) {
      EXPECT_EQ(testsupport::readBytes("Replays"), "not a folder");
    } else {
      EXPECT_TRUE(replay::ListerReplays().empty());
      std::size_t restes = 0;
      if (DIR* d = opendir("Replays")) {
        while (dirent* f = readdir(d))
          if (f->d_name[0] != '.') ++restes;
        closedir(d);
      }
      EXPECT_EQ(restes, 0u) << "a partial or temporary file stayed in Replays/";
    }
    ASSERT_EQ(chdir(ORVANTIS_DATA_DIR), 0);
  }
}

#ifdef ORVANTIS_SOAK
#if defined(__SANITIZE_ADDRESS__)
constexpr long PASSES = 600;
#else
constexpr long PASSES = 3000;
#endif

// A soak process started now; its output (stdout and stderr) and exit status read by attendre().
class Processus {
 public:
  explicit Processus(const std::string& arguments) {
    const std::string commande =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
        std::string(ORVANTIS_SOAK) + "' " + arguments + " 2>&1";
    tube_ = popen(commande.c_str(), "r");
  }
  std::string attendre(int& statut) {
    std::string sortie;
    statut = -1;
    if (!tube_) return sortie;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, tube_)) sortie += buf;
    const int s = pclose(tube_);
    tube_ = nullptr;
    statut = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return sortie;
  }
  ~Processus() {
    if (tube_) pclose(tube_);
  }

 private:
  FILE* tube_ = nullptr;
};

std::string Valeur(const std::string& sortie, const std::string& cle) {
  const std::size_t p = sortie.rfind(" " + cle + "=");
  if (p == std::string::npos) return "";
  const std::size_t d = p + cle.size() + 2;
  return sortie.substr(d, sortie.find_first_of(" \n", d) - d);
}

// The world's fingerprint after every pass, by pass number.
std::map<long, std::string> Trace(const std::string& fichier) {
  std::map<long, std::string> t;
  FILE* f = std::fopen(fichier.c_str(), "r");
  if (!f) return t;
  long n;
  char h[32];
  while (std::fscanf(f, "%ld %31s", &n, h) == 2) t[n] = h;
  std::fclose(f);
  return t;
}

class Charge {
 public:
  Charge() {
    const unsigned n = std::thread::hardware_concurrency();
    for (unsigned i = 0; i < (n ? n : 4); ++i)
      fils_.emplace_back([this] {
        volatile unsigned long x = 0;
        while (!fin_.load(std::memory_order_relaxed)) x = x + 1;
      });
  }
  ~Charge() {
    fin_ = true;
    for (std::thread& t : fils_) t.join();
  }

 private:
  std::atomic<bool> fin_{false};
  std::vector<std::thread> fils_;
};

// A soak run whose verdict is not ok (five passes: nobody has fired yet) leaves the replay of the
// map's run in the folder it was started from, and says how to watch it.
TEST_F(Replays, ASoakRunThatFailsLeavesItsReplayBesideItsOutput) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  testsupport::Sandbox bac;
  int statut = 0;
  const std::string sortie =
      Processus(std::string("'") + ORVANTIS_DATA_DIR + "' 5 1 --hero idle").attendre(statut);
  EXPECT_EQ(statut, 1) << sortie;
  EXPECT_NE(sortie.find("FAULT: no activity"), std::string::npos) << sortie;
  const std::string laisse = bac.path() + "/soak-m1-1.orr";
  EXPECT_NE(sortie.find("its last run is in " + laisse), std::string::npos) << sortie;
  replay::Resume r;
  ASSERT_TRUE(replay::Resumer(testsupport::readBytes(laisse), r)) << r.erreur;
  EXPECT_TRUE(r.complet);
  EXPECT_EQ(r.passes, 5);
  EXPECT_EQ(r.issue, replay::COUPEE);  // stopped by the soak after its five passes
}

TEST_F(Replays, EveryMapPlaysBackInAFreshProcessToTheSameWorldAndPicture) {
  if (!testsupport::fileExists(std::string(ORVANTIS_DATA_DIR) + "/Mission1.txt"))
    GTEST_SKIP() << "the demo campaign was not generated";
  ASSERT_TRUE(demarre_);
  ASSERT_EQ(cartes_.size(), 9u);
  testsupport::Sandbox bac;
  const std::string dossier = bac.path() + "/";
  const std::string donnees = std::string("'") + ORVANTIS_DATA_DIR + "'";
  // The nine maps recorded side by side, then played back side by side; on every other map the
  // player also gives orders in the order screen now and then.
  std::vector<std::unique_ptr<Processus>> enregistrements;
  for (int m = 1; m <= 9; ++m) {
    const std::string n = std::to_string(m);
    const std::string ordres = m % 2 == 0 ? " --orders " + std::to_string(PASSES / 4) : "";
    enregistrements.emplace_back(new Processus(donnees + " " + std::to_string(PASSES) + " " + n +
                                               " --hero keys" + ordres + " --stop-at-outcome --record " +
                                               dossier + n + ".orr --trace-state=" + dossier + n + ".rec"));
  }
  std::vector<std::string> sorties(9);
  for (int m = 0; m < 9; ++m) {
    int statut = 0;
    sorties[static_cast<std::size_t>(m)] = enregistrements[static_cast<std::size_t>(m)]->attendre(statut);
    EXPECT_EQ(statut, 0) << sorties[static_cast<std::size_t>(m)];
  }
  std::vector<std::unique_ptr<Processus>> lectures;
  for (int m = 1; m <= 9; ++m) {
    const std::string n = std::to_string(m);
    lectures.emplace_back(
        new Processus(donnees + " --replay " + dossier + n + ".orr --trace-state=" + dossier + n + ".play"));
  }
  {
    const Charge charge;  // every core busy while the playbacks run
    for (int m = 0; m < 9; ++m) {
      SCOPED_TRACE(cartes_[static_cast<std::size_t>(m)].fichier);
      int statut = 0;
      const std::string lu = lectures[static_cast<std::size_t>(m)]->attendre(statut);
      const std::string& enr = sorties[static_cast<std::size_t>(m)];
      EXPECT_EQ(statut, 0) << lu;
      EXPECT_NE(Valeur(enr, "state"), "");
      EXPECT_EQ(Valeur(lu, "state"), Valeur(enr, "state")) << enr << lu;
      EXPECT_EQ(Valeur(lu, "screen"), Valeur(enr, "screen")) << enr << lu;
      const std::string n = std::to_string(m + 1);
      const std::map<long, std::string> a = Trace(dossier + n + ".rec"), b = Trace(dossier + n + ".play");
      ASSERT_FALSE(a.empty());
      EXPECT_EQ(a.size(), b.size());
      for (long p = 500; p <= a.rbegin()->first; p += 500) {
        const auto i = b.find(p);
        EXPECT_TRUE(i != b.end() && i->second == a.at(p)) << "pass " << p;
      }
      EXPECT_EQ(b.rbegin()->second, a.rbegin()->second);
    }
  }

  // A replay cut in the middle plays up to the cut, then stops and says where.
  const std::string entier = testsupport::readBytes(dossier + "2.orr");
  replay::Resume resume;
  ASSERT_TRUE(replay::Resumer(entier, resume)) << resume.erreur;
  replay::Encodeur entete;
  entete.entete(resume.entete);
  const std::size_t debut = entete.octets().size();  // the passes begin there
  ASSERT_GT(entier.size(), debut + 100);
  ASSERT_TRUE(
      testsupport::writeBytes(dossier + "coupe.orr", entier.substr(0, debut + (entier.size() - debut) / 2)));
  int statut = 0;
  std::string lu = Processus(donnees + " --replay " + dossier + "coupe.orr --trace-state=" + dossier +
                             "coupe.play")
                       .attendre(statut);
  EXPECT_EQ(statut, 1) << lu;
  EXPECT_NE(lu.find("stopped: The replay is damaged at byte"), std::string::npos) << lu;
  const std::map<long, std::string> a = Trace(dossier + "2.rec"), c = Trace(dossier + "coupe.play");
  EXPECT_GT(c.size(), 10u);
  EXPECT_LT(c.size(), a.size());
  for (const auto& [p, h] : c) EXPECT_EQ(h, a.at(p)) << "pass " << p;

  // A future format version is refused with one line, exit status 1.
  std::string futur = entier;
  futur[4] = 3;
  ASSERT_TRUE(testsupport::writeBytes(dossier + "futur.orr", futur));
  lu = Processus(donnees + " --replay " + dossier + "futur.orr").attendre(statut);
  EXPECT_EQ(statut, 1);
  EXPECT_EQ(lu, "Recorded in replay format 3 (this game reads formats 1 to 2): cannot be played.\n");

  // The same campaign with the second map changed by one byte: the replay is refused.
  const std::string miroir = bac.path() + "/donnees";
  platform::MirrorReport rapport;
  std::string erreur;
  ASSERT_TRUE(platform::mirrorTree(ORVANTIS_DATA_DIR, miroir, rapport, erreur)) << erreur;
  const std::string carte = miroir + "/" + cartes_[1].fichier;
  std::string octets = testsupport::readBytes(carte);
  ASSERT_FALSE(octets.empty()) << carte;
  octets.back() = static_cast<char>(octets.back() ^ 1);
  ASSERT_TRUE(platform::writeFileAtomically(carte, octets));
  lu = Processus("'" + miroir + "' --replay " + dossier + "2.orr").attendre(statut);
  EXPECT_EQ(statut, 1);
  std::string court = cartes_[1].fichier.substr(cartes_[1].fichier.rfind('/') + 1);
  EXPECT_EQ(lu, "Recorded on a different " + court + ": cannot be played\n");
}
#endif

}  // namespace
