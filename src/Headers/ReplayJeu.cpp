// The game's side of replays: what a level records while it runs (kept in memory, written once
// when it ends), how a replay is played back through the same level run, and the Replays folder.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "Avis.h"
#include "Empreinte.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mapping.h"
#include "Menus.h"
#include "Missions.h"
#include "Reglages.h"
#include "Replay.h"
#include "Tramer.h"
#include "input/Passe.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/PlainFile.h"

namespace replay {
namespace {

// Everything the replays keep between calls, in one place (see Remettre()).
struct Etat {
  bool ecriture_auto = false;
  // Recording of the level running now.
  bool enregistre = false;
  Encodeur encodeur;
  Entete entete;
  std::vector<Fichier> lus;  // the files read since the level began, in reading order
  bool noter = false;
  std::vector<unsigned char> touches_avant;  // Touches before the pass's reading
  bool visee_avant = false;                  // the hero's aim before the reading, when there is one
  std::int32_t visee_avant_x = 0, visee_avant_y = 0;
  Passe passe;
  bool en_lecture_niveau = false;       // between the level's AvantLecture and ApresLecture
  bool ecran_note = false;              // the order screen open now is being recorded...
  long passes_ecran = 0;                // ...and has had this many passes
  std::uint8_t issue_imposee = FERMEE;  // the outcome given from outside the game (CouperNiveau)
  long numero = 0;                      // passes of this level so far
  std::string dernier;
  std::string dernier_fichier;
  // Playback.
  bool lecture = false;
  Decodeur decodeur;
  bool arret = false;  // the replay stopped (damage, parting, a format-1 order screen): no pass more
  std::string message;
  // The recorded order screen being played back now, and where in it.
  const EcranLu* ecran = nullptr;
  std::size_t tour = 0;
  long dans_tour = 0;
  std::vector<unsigned char> touches_pass, souris_pass;  // the tables kept aside meanwhile
  std::int64_t t_verification = 0;
  void (*rappel)(long, long) = nullptr;
  long total = 0;
  std::uint8_t issue = FERMEE;  // how the last level run ended
  std::uint8_t pilote = 0;
};

Etat& etat() {
  static Etat e;
  return e;
}

bool fichier_de_cours(const std::string& nom) {
  // Pictures and sounds do not change what happens in a level: the files whose numbers do are
  // the map, the characters and the text catalogs.
  const std::string::size_type p = nom.rfind('.');
  if (p == std::string::npos) return true;
  std::string ext = nom.substr(p + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The save slot and the key file are read too, but what the level takes from them is in the
  // start state (a replay plays the same whatever slot is loaded now).
  return ext != "png" && ext != "jpg" && ext != "jpeg" && ext != "bmp" && ext != "wav" && ext != "ogg" &&
         ext != "ttf" && ext != "sav" && ext != "sp";
}

void observer(const std::string& nom, const std::string& contenu) {
  Etat& e = etat();
  if (!e.noter || !fichier_de_cours(nom)) return;
  for (const Fichier& f : e.lus)
    if (f.nom == nom) return;
  if (e.lus.size() >= FICHIERS_MAX) return;
  e.lus.push_back({nom, true, Fnv1a(contenu)});
}

Fichier empreinte_de(const std::string& nom) {
  Fichier f;
  f.nom = nom;
  std::string contenu;
  f.present = platform::readPlainFile(nom, contenu);
  f.empreinte = f.present ? Fnv1a(contenu) : 0;
  return f;
}

std::string court(const std::string& nom) {
  const std::string::size_type p = nom.rfind('/');
  return Lisible(p == std::string::npos ? nom : nom.substr(p + 1));
}

Depart depart_actuel() {
  Depart d;
  d.perso = general::perso_choisi;
  d.fusil = general::fusil_choisi;
  d.pistolet = general::pistolet_choisi;
  d.projectile = general::projectile_choisi;
  d.melee = general::melee_choisie;
  d.aura = general::aura_choisie;
  d.experience = general::wex_actuelle;
  d.missions_finies = static_cast<std::int32_t>(general::nb_mission_accompli);
  d.maps_finies_mission = static_cast<std::int32_t>(general::nb_map_accompli_mission);
  d.maps_finies = static_cast<std::int32_t>(general::nb_map_accompli);
  d.mode_cache = general::code;
  for (std::size_t i = 0; i < TOUCHES_ASSIGNEES; ++i)
    d.touches[i] = static_cast<std::int32_t>(*controles::Assigns[i]);
  return d;
}

void poser_depart(const Depart& d) {
  general::perso_choisi = d.perso;
  general::fusil_choisi = d.fusil;
  general::pistolet_choisi = d.pistolet;
  general::projectile_choisi = d.projectile;
  general::melee_choisie = d.melee;
  general::aura_choisie = d.aura;
  general::wex_actuelle = static_cast<long>(d.experience);
  general::nb_mission_accompli = d.missions_finies;
  general::nb_map_accompli_mission = d.maps_finies_mission;
  general::nb_map_accompli = d.maps_finies;
  general::code = d.mode_cache;
  for (std::size_t i = 0; i < TOUCHES_ASSIGNEES; ++i) *controles::Assigns[i] = d.touches[i];
}

// What a playback changes and puts back: the campaign, the statistics, the loadout, the keys.
struct Sauvegarde {
  Depart depart = depart_actuel();
  long nb_tue = general::nb_tue, nb_mort = general::nb_mort, nb_hs = general::nb_hs;
  long temps_de_jeu = general::temps_de_jeu, nb_map_mission = general::nb_map_mission;
  int statut = general::statut_jeu;
  int limite[2] = {Tramer::limite[0], Tramer::limite[1]};
  Timing fenetre = Tramer::TLimites;
  void remettre() const {
    poser_depart(depart);
    Tramer::limite[0] = limite[0];
    Tramer::limite[1] = limite[1];
    Tramer::TLimites = fenetre;
    general::nb_tue = nb_tue;
    general::nb_mort = nb_mort;
    general::nb_hs = nb_hs;
    general::temps_de_jeu = temps_de_jeu;
    general::nb_map_mission = nb_map_mission;
    general::statut_jeu = statut;
  }
};

Sint16 sature(std::int32_t v) { return static_cast<Sint16>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

// What an order screen acts on, as the replay keeps it; false for the events it passes over.
bool vers_replay(const SDL_Event& ev, EvenementEcran& v) {
  v = EvenementEcran();
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (static_cast<long>(ev.key.keysym.sym) >= CODES_TOUCHES)
        return false;  // SDL's key codes are never negative
      v.sorte = ev.type == SDL_KEYDOWN ? EvenementEcran::TOUCHE_ENFONCEE : EvenementEcran::TOUCHE_RELACHEE;
      v.code = static_cast<std::uint16_t>(ev.key.keysym.sym);
      return true;
    case SDL_MOUSEMOTION:
      v.sorte = EvenementEcran::SOURIS_DEPLACEE;
      v.x = ev.motion.x;
      v.y = ev.motion.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      v.sorte = ev.type == SDL_MOUSEBUTTONDOWN ? EvenementEcran::BOUTON_ENFONCE
                                               : EvenementEcran::BOUTON_RELACHE;
      v.code = ev.button.button;
      v.x = ev.button.x;
      v.y = ev.button.y;
      return true;
    case SDL_QUIT:
      v.sorte = EvenementEcran::FERMETURE;
      return true;
    default:
      return false;
  }
}

SDL_Event vers_sdl(const EvenementEcran& v) {
  SDL_Event ev;
  std::memset(&ev, 0, sizeof ev);
  switch (v.sorte) {
    case EvenementEcran::TOUCHE_ENFONCEE:
    case EvenementEcran::TOUCHE_RELACHEE:
      ev.type = v.sorte == EvenementEcran::TOUCHE_ENFONCEE ? SDL_KEYDOWN : SDL_KEYUP;
      ev.key.type = ev.type;
      ev.key.state = ev.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.key.keysym.sym = static_cast<SDLKey>(v.code);
      break;
    case EvenementEcran::SOURIS_DEPLACEE:
      ev.type = SDL_MOUSEMOTION;
      ev.motion.type = ev.type;
      ev.motion.x = v.x;
      ev.motion.y = v.y;
      break;
    case EvenementEcran::BOUTON_ENFONCE:
    case EvenementEcran::BOUTON_RELACHE:
      ev.type = v.sorte == EvenementEcran::BOUTON_ENFONCE ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.type = ev.type;
      ev.button.state = ev.type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.button = static_cast<Uint8>(v.code);
      ev.button.x = v.x;
      ev.button.y = v.y;
      break;
    default:
      ev.type = SDL_QUIT;
      ev.quit.type = ev.type;
      break;
  }
  return ev;
}

// The walking keys scroll an order screen while held: which of them were held when it opened.
std::uint8_t touches_de_defilement() {
  const long codes[4] = {controles::C_GAUCHE, controles::C_DROITE, controles::C_HAUT, controles::C_BAS};
  std::uint8_t bits = 0;
  for (int i = 0; i < 4; ++i)
    if (Touches[codes[i]]) bits = static_cast<std::uint8_t>(bits | (1u << i));
  return bits;
}

void copier_table(TableBooleens& t, std::vector<unsigned char>& v) {
  const unsigned char* d = reinterpret_cast<const unsigned char*>(&t[0]);
  v.assign(d, d + t.taille());
}

void poser_table(TableBooleens& t, const std::vector<unsigned char>& v) {
  if (v.size() == static_cast<std::size_t>(t.taille())) std::memcpy(&t[0], v.data(), v.size());
}

// Playback: the order screens the pass opened, each run again on what it read when recorded, in
// the world as the last pass left it (as when recorded: it opened before this pass's work). The
// key and button tables are put back afterwards, for the pass's own input to be given from them.
void jouer_ecrans(Etat& e, const std::vector<EcranLu>& ecrans) {
  copier_table(Touches, e.touches_pass);
  copier_table(Souris, e.souris_pass);
  const long codes[4] = {controles::C_GAUCHE, controles::C_DROITE, controles::C_HAUT, controles::C_BAS};
  for (const EcranLu& l : ecrans) {
    if (e.arret || !general::continuer) break;
    void (*ouvrir)() = l.cache ? boucle_crochets::selectionner_cibleur2
                               : boucle_crochets::selectionner_cibleur;
    if (!ouvrir) break;
    for (int i = 0; i < 4; ++i) Touches[codes[i]] = (l.touches >> i) & 1;
    // The screen opens on the key that opened it (not where the mouse stands).
    std::memset(&general::event, 0, sizeof general::event);
    general::event.type = SDL_KEYDOWN;
    general::event.key.keysym.sym = static_cast<SDLKey>(controles::C_ORDRE);
    e.ecran = &l;
    e.tour = 0;
    e.dans_tour = 0;
    ouvrir();
    // Closed before the passes it had when recorded: this is another game from here on.
    bool reste = false;
    for (std::size_t t = e.tour; t < l.tours.size() && !reste; ++t)
      reste = t > e.tour || e.dans_tour < l.tours[t].passes;
    e.ecran = nullptr;
    if (reste && !e.arret && general::continuer) {
      e.message = "The replay parts from the recorded game at pass " + std::to_string(e.numero + 1) +
                  " (an order screen): it stops there.";
      e.arret = true;
    }
  }
  poser_table(Touches, e.touches_pass);
  poser_table(Souris, e.souris_pass);
}

// "Cartes/m1-1.map" -> "m1-1": the map's own name, with nothing that could name a folder.
std::string nom_sans_barre(std::string s) {
  const std::string::size_type barre = s.rfind('/');
  if (barre != std::string::npos) s = s.substr(barre + 1);
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".map") == 0) s.resize(s.size() - 4);
  for (char& c : s)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  return s.empty() ? "map" : s;
}

void ecrire_fichier(const std::string& octets, std::int64_t date, const std::string& carte) {
  Etat& e = etat();
  ::mkdir(DOSSIER, 0755);
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm tm{};
  localtime_r(&t, &tm);
  char horodatage[32];
  std::strftime(horodatage, sizeof horodatage, "%Y%m%d-%H%M%S", &tm);
  const std::string base = std::string(DOSSIER) + "/" + nom_sans_barre(carte) + "-" + horodatage;
  // Two levels ending in the same second (a quick retry) get "-2", "-3" ...
  for (int n = 1; n < 100; ++n) {
    const std::string nom = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".orr";
    bool existait = false;
    if (platform::createFileAtomically(nom, octets, &existait)) {
      e.dernier_fichier = nom;
      return;
    }
    if (!existait) break;
  }
  // A full disk or a folder that cannot be written: the game goes on, and says so as a save does.
  const int erreur = errno;
  AfficherAvis(std::string(reglages::T("Sauvegarde impossible : ", "Could not save: ")) + base +
                   ".orr: " + std::strerror(erreur),
               DUREE_AVIS_SAUVEGARDE_MS);
}

}  // namespace

void ActiverEcritureAuto(bool oui) { etat().ecriture_auto = oui; }
const std::string& DernierEnregistrement() { return etat().dernier; }
const std::string& DernierFichier() { return etat().dernier_fichier; }
bool EnLecture() { return etat().lecture; }
bool RejouerCinematiques() { return !etat().lecture; }
void SurPasseLue(void (*rappel)(long, long)) { etat().rappel = rappel; }
void PiloteEnregistre(std::uint8_t pilote) { etat().pilote = pilote; }
void ArreterLecture() {
  if (etat().lecture) etat().arret = true;
}

void OuvrirNiveau() {
  Etat& e = etat();
  e.issue_imposee = FERMEE;
  e.lus.clear();
  e.numero = 0;
  e.noter = true;
  platform::setPlainFileObserver(&observer);
  if (e.lecture) {
    const Depart& d = e.decodeur.entete().depart;
    std::srand(d.graine);
    platform::setManualClock(d.horloge_ouverture);
    Tramer::limite[0] = d.reapparitions[0];
    Tramer::limite[1] = d.reapparitions[1];
    Tramer::TLimites.duree_de_depart = static_cast<long>(d.horloge_ouverture - d.age_fenetre);
    Tramer::TLimites.en_cours = d.fenetre_en_cours;
    return;
  }
  // The level's random draws start from a seed of their own, stored in the replay.
  e.entete = Entete();
  e.entete.depart.graine = static_cast<std::uint32_t>(std::rand());
  std::srand(e.entete.depart.graine);
  e.entete.depart.horloge_ouverture = platform::ticks();
  e.entete.depart.reapparitions[0] = Tramer::limite[0];
  e.entete.depart.reapparitions[1] = Tramer::limite[1];
  e.entete.depart.age_fenetre = platform::ticks() - Tramer::TLimites.duree_de_depart;
  e.entete.depart.fenetre_en_cours = Tramer::TLimites.en_cours;
  e.enregistre = true;
}

void ApresCinematique() {
  Etat& e = etat();
  if (e.lecture)
    platform::setManualClock(e.decodeur.entete().depart.horloge_cinematique);
  else if (e.enregistre)
    e.entete.depart.horloge_cinematique = platform::ticks();
}

void ApresLectureSysteme() {
  Etat& e = etat();
  if (e.lecture) poser_depart(e.decodeur.entete().depart);
}

void NiveauPret(int mission, int map) {
  Etat& e = etat();
  e.noter = false;
  platform::setPlainFileObserver(nullptr);
  std::vector<Fichier> fichiers = e.lus;
  // The catalogs the start-up read: they give every object, weapon and soldier its numbers.
  for (int c = 0; c < catalogues::NB_CATALOGUES; ++c)
    fichiers.push_back(empreinte_de(catalogues::NomCatalogue(static_cast<catalogues::Catalogue>(c))));
  if (e.lecture) {
    const Entete& r = e.decodeur.entete();
    // The level read other files than when recorded (or other contents): it would not be the
    // same game.
    std::set<std::string> noms;
    for (const Fichier& f : r.fichiers) noms.insert(f.nom);
    for (const Fichier& f : fichiers) {
      const auto it = std::find_if(r.fichiers.begin(), r.fichiers.end(),
                                   [&](const Fichier& g) { return g.nom == f.nom; });
      if (it == r.fichiers.end() || it->present != f.present || it->empreinte != f.empreinte) {
        e.arret = true;
        e.message = "Recorded on a different " + court(f.nom) + ": cannot be played";
        break;
      }
    }
    e.t_verification = r.depart.horloge;
    platform::setManualClock(r.depart.horloge);
    return;
  }
  if (!e.enregistre) return;
  e.entete.carte = general::nom_map.c_str();
  e.entete.mission = static_cast<std::uint8_t>(mission);
  e.entete.map = static_cast<std::uint8_t>(map);
  e.entete.version_jeu = VERSION_JEU;
  e.entete.pilote = e.pilote;
  e.entete.fichiers = fichiers;
  const Depart avant = e.entete.depart;
  e.entete.depart = depart_actuel();
  e.entete.depart.graine = avant.graine;
  e.entete.depart.horloge_ouverture = avant.horloge_ouverture;
  e.entete.depart.horloge_cinematique = avant.horloge_cinematique;
  for (int c = 0; c < 2; ++c) e.entete.depart.reapparitions[c] = avant.reapparitions[c];
  e.entete.depart.age_fenetre = avant.age_fenetre;
  e.entete.depart.fenetre_en_cours = avant.fenetre_en_cours;
  e.entete.depart.horloge = platform::ticks();
  // The date is known at the end; the header is encoded again then (the passes are kept apart).
  e.encodeur.entete(e.entete);
}

void AvantLecture() {
  Etat& e = etat();
  if (!e.enregistre || e.lecture) return;
  e.en_lecture_niveau = true;
  const bool* t = &Touches[0];
  e.touches_avant.assign(reinterpret_cast<const unsigned char*>(t),
                         reinterpret_cast<const unsigned char*>(t) + CODES_TOUCHES);
  e.passe = Passe();
  SDL_Rect* c = monde_crochets::cible_du_hero ? monde_crochets::cible_du_hero() : nullptr;
  e.visee_avant = c != nullptr;
  if (c) {
    e.visee_avant_x = c->x;
    e.visee_avant_y = c->y;
  }
}

void PointeurDonne(int x, int y) {
  Etat& e = etat();
  if (!e.enregistre || e.lecture) return;
  e.passe.pointeur = true;
  e.passe.pointeur_x = x;
  e.passe.pointeur_y = y;
}

void EvenementPasse(std::uint8_t evenement) {
  Etat& e = etat();
  if (e.enregistre && !e.lecture && e.passe.evenement == AUCUN) e.passe.evenement = evenement;
}

void ApresLecture(long t_lecture) {
  Etat& e = etat();
  if (!e.enregistre || e.lecture) return;
  e.en_lecture_niveau = false;
  Passe& p = e.passe;
  p.t_lecture = t_lecture;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(&Touches[0]);
  const unsigned char* a = e.touches_avant.data();
  // Compared in blocks: a pass almost never changes a key.
  constexpr long BLOC = 256;
  for (long b = 0; b < CODES_TOUCHES; b += BLOC) {
    if (std::memcmp(t + b, a + b, BLOC) == 0) continue;
    for (long c = b; c < b + BLOC; ++c)
      if ((t[c] != 0) != (a[c] != 0)) p.basculees.push_back(static_cast<std::uint16_t>(c));
  }
  for (int b = 0; b < 8; ++b)
    if (Souris[b]) p.souris = static_cast<std::uint8_t>(p.souris | (1u << b));
  // The aim is input when the reading moved it (the game moves it too: recoil, the scope).
  if (SDL_Rect* c = monde_crochets::cible_du_hero ? monde_crochets::cible_du_hero() : nullptr) {
    if (!e.visee_avant || c->x != e.visee_avant_x || c->y != e.visee_avant_y) {
      p.visee = true;
      p.visee_x = c->x;
      p.visee_y = c->y;
    }
    p.pointeur_a_la_visee = p.pointeur && p.pointeur_x == c->x && p.pointeur_y == c->y;
  }
}

bool AppliquerPasse(bool& recommencer, bool& cont) {
  Etat& e = etat();
  Passe& p = e.passe;
  if (e.arret || !e.decodeur.suivante(p)) {
    if (!e.arret && !e.decodeur.fini()) e.message = e.decodeur.erreur();
    e.arret = true;
    cont = false;
    return false;
  }
  // The order screens opened in the reading come first: when recorded, they ran before this
  // pass's work, and before the keys, buttons and aim it went on with.
  if (!p.ecrans.empty()) {
    jouer_ecrans(e, p.ecrans);
    if (e.arret) {
      cont = false;
      return false;
    }
  }
  for (std::uint16_t c : p.basculees) Touches[c] = !Touches[c];
  for (int b = 0; b < 8; ++b) Souris[b] = (p.souris >> b) & 1;
  SDL_Rect* c = monde_crochets::cible_du_hero ? monde_crochets::cible_du_hero() : nullptr;
  if (c && p.visee) {
    c->x = sature(p.visee_x);
    c->y = sature(p.visee_y);
  }
  if (p.pointeur && Mapping::centre_scrolling) {
    SDL_Rect pos = {sature(p.pointeur_x), sature(p.pointeur_y), 0, 0};
    if (p.pointeur_a_la_visee && c) pos = {c->x, c->y, 0, 0};
    Mapping::centre_scrolling->set_cible(pos);
    // The camera may be the hero himself: his aim stays where the reading left it.
    if (c && p.visee) {
      c->x = sature(p.visee_x);
      c->y = sature(p.visee_y);
    }
  }
  switch (p.evenement) {
    case RECOMMENCER:
      recommencer = true;
      break;
    case QUITTER:
    case FERMER:
      cont = false;
      break;
    case ORDRES:
    case ORDRES_CACHES:
      // A replay of format 1: the orders given in that screen are not in the file.
      e.message = "The replay stops at pass " + std::to_string(e.numero + 1) +
                  ": squad orders given there are not in replays of format 1.";
      e.arret = true;
      cont = false;
      break;
    default:
      break;
  }
  platform::setManualClock(p.t_lecture);
  e.t_verification = p.t_verification;
  return true;
}

void EcranOrdresOuvert(bool cache) {
  Etat& e = etat();
  e.ecran_note = false;
  if (e.lecture || !e.enregistre || !e.en_lecture_niveau || e.passe.ecrans.size() >= ECRANS_PAR_PASSE_MAX)
    return;
  EcranLu l;
  l.cache = cache ? 1 : 0;
  l.touches = touches_de_defilement();
  e.passe.ecrans.push_back(l);
  e.ecran_note = true;
  e.passes_ecran = 0;
}

void EcranOrdresLu(const std::vector<input::Evenement>& lus, std::size_t n) {
  Etat& e = etat();
  if (e.lecture || !e.ecran_note || e.passe.ecrans.empty() || e.passes_ecran >= PASSES_ECRAN_MAX) return;
  ++e.passes_ecran;
  std::vector<TourEcran>& tours = e.passe.ecrans.back().tours;
  TourEcran t;
  EvenementEcran v;
  for (std::size_t i = 0; i < n && i < lus.size() && t.evenements.size() < EVENEMENTS_ECRAN_MAX; ++i)
    if (!lus[i].repete && vers_replay(lus[i].e, v)) t.evenements.push_back(v);
  if (t.evenements.empty() && !tours.empty() && tours.back().evenements.empty())
    ++tours.back().passes;
  else
    tours.push_back(std::move(t));
}

void EcranOrdresFerme() { etat().ecran_note = false; }

bool EcranOrdresRejoue(std::vector<input::Evenement>& lus) {
  Etat& e = etat();
  lus.clear();
  if (!e.lecture || !e.ecran || e.arret) return false;
  const std::vector<TourEcran>& tours = e.ecran->tours;
  while (e.tour < tours.size() && e.dans_tour >= tours[e.tour].passes) {
    ++e.tour;
    e.dans_tour = 0;
  }
  if (e.tour >= tours.size()) return false;
  ++e.dans_tour;
  for (const EvenementEcran& v : tours[e.tour].evenements) lus.push_back({vers_sdl(v), false});
  // The viewer's bar and pace hold in the order screen too.
  if (e.rappel) e.rappel(e.numero, e.total);
  return true;
}

void AvantVerification() {
  Etat& e = etat();
  if (e.lecture) platform::setManualClock(e.t_verification);
}

void FinDePasse(long t_verification) {
  Etat& e = etat();
  ++e.numero;
  if (e.lecture) {
    if (e.passe.a_empreinte && e.passe.empreinte != EmpreinteMonde() && !e.arret) {
      e.message = "The replay parts from the recorded game at pass " + std::to_string(e.numero) +
                  ": it stops there.";
      e.arret = true;
    }
    if (e.rappel) e.rappel(e.numero, e.total);
    return;
  }
  if (!e.enregistre) return;
  e.passe.t_verification = t_verification;
  if (e.numero % PASSES_PAR_EMPREINTE == 0) {
    e.passe.a_empreinte = true;
    e.passe.empreinte = EmpreinteMonde();
  }
  e.encodeur.passe(e.passe);
}

void ArretDuDehors(std::uint8_t issue) {
  if (issue <= ISSUE_MAX) etat().issue_imposee = issue;
}

void FinNiveau(std::uint8_t issue) {
  Etat& e = etat();
  e.noter = false;
  platform::setPlainFileObserver(nullptr);
  // Stopped from outside the game: what happened rather than "closed".
  if (issue == FERMEE && e.issue_imposee != FERMEE) issue = e.issue_imposee;
  e.issue_imposee = FERMEE;
  // A playback that went to the end of its file ended as the recorded game did (a window closed
  // or a run stopped from outside ends a playback as its passes run out).
  if (e.lecture && e.decodeur.fini()) issue = e.decodeur.issue();
  e.issue = issue;
  if (e.lecture || !e.enregistre) return;
  e.enregistre = false;
  e.entete.date = static_cast<std::int64_t>(std::time(nullptr));
  e.encodeur.fin(issue, EmpreinteMonde());
  // The header again, now with its date (the same length), then the passes and the end.
  Encodeur entete;
  entete.entete(e.entete);
  std::string octets = entete.octets();
  octets.append(e.encodeur.octets(), octets.size(), std::string::npos);
  e.dernier = octets;
  e.dernier_fichier.clear();
  if (e.ecriture_auto) ecrire_fichier(octets, e.entete.date, e.entete.carte);
}

bool Jouable(const Entete& r, std::string& raison) {
  const char* nom = LireNomMap(r.mission, r.map);
  if (!nom || r.carte != nom) {
    raison = "Recorded on a different mission list (" + court(r.carte) +
             " is not there now): cannot be played";
    return false;
  }
  for (const Fichier& f : r.fichiers) {
    const Fichier maintenant = empreinte_de(f.nom);
    if (maintenant.present != f.present || maintenant.empreinte != f.empreinte) {
      raison = "Recorded on a different " + court(f.nom) + ": cannot be played";
      return false;
    }
  }
  return true;
}

bool Regarder(const std::string& octets, Lecture& resultat, bool avec_pilote) {
  Etat& e = etat();
  resultat = Lecture();
  Resume resume;
  if (!Resumer(octets, resume)) {
    resultat.message = resume.erreur;
    return false;
  }
  if (resume.entete.pilote != 0 && !avec_pilote) {
    resultat.message = "Played by the soak's stand-in player: watch it with orvantis_soak --replay";
    return false;
  }
  if (!Jouable(resume.entete, resultat.message)) return false;
  if (e.lecture) return false;
  const Sauvegarde avant;
  const bool horloge_menee = platform::usingManualClock();
  const long horloge = platform::ticks();
  e.decodeur.ouvrir(octets);
  e.lecture = true;
  e.arret = false;
  e.message.clear();
  e.total = resume.passes;
  if (!horloge_menee) platform::useManualClock(resume.entete.depart.horloge);
  e.issue = FERMEE;
  if (menus_crochets::JouerMap) menus_crochets::JouerMap(resume.entete.mission, resume.entete.map);
  resultat.passes = e.numero;
  resultat.empreinte_finale = EmpreinteMonde();
  resultat.issue = e.issue;
  resultat.message = e.message;
  const bool complet = !e.arret || (e.decodeur.fini() && e.message.empty());
  e.lecture = false;
  e.arret = false;
  e.decodeur = Decodeur();
  avant.remettre();
  if (horloge_menee)
    platform::setManualClock(horloge);
  else
    platform::useRealClock();
  return complet && resultat.message.empty();
}

// --- the folder ---

namespace {
const char* const LISTE_GARDES = "Replays/kept.txt";

std::set<std::string> gardes() {
  std::set<std::string> s;
  std::string contenu;
  if (!platform::readPlainFile(LISTE_GARDES, contenu, 1 << 20)) return s;
  std::string::size_type debut = 0;
  while (debut < contenu.size()) {
    std::string::size_type fin = contenu.find('\n', debut);
    if (fin == std::string::npos) fin = contenu.size();
    if (fin > debut) s.insert(contenu.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return s;
}

// The date part of "<map>-YYYYMMDD-HHMMSS[-n].orr", for ordering newest first.
std::string cle_date(const std::string& nom) {
  std::string base = nom.substr(0, nom.size() - 4);
  // A "-n" after the time (two replays in the same second).
  const std::string::size_type t = base.rfind('-');
  if (t != std::string::npos && base.size() - t <= 3) {
    const std::string::size_type t2 = base.rfind('-', t - 1);
    if (t2 != std::string::npos && t - t2 == 7) {
      const std::string suffixe = base.substr(t + 1);
      base = base.substr(0, t);
      return (base.size() >= 15 ? base.substr(base.size() - 15) : base) + "-" +
             std::string(3 - suffixe.size(), '0') + suffixe;
    }
  }
  return (base.size() >= 15 ? base.substr(base.size() - 15) : base) + "-001";
}
}  // namespace

std::vector<std::string> ListerReplays() {
  std::vector<std::string> noms;
  DIR* d = ::opendir(DOSSIER);
  if (!d) return noms;
  while (dirent* f = ::readdir(d)) {
    const std::string n = f->d_name;
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".orr") == 0 &&
        platform::isPlainFile(std::string(DOSSIER) + "/" + n))
      noms.push_back(n);
  }
  ::closedir(d);
  std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
    const std::string ka = cle_date(a), kb = cle_date(b);
    return ka != kb ? ka > kb : a > b;
  });
  return noms;
}

bool EstGarde(const std::string& nom_fichier) { return gardes().count(nom_fichier) > 0; }

bool ChangerGarde(const std::string& nom_fichier, bool garder) {
  std::set<std::string> s = gardes();
  if (garder)
    s.insert(nom_fichier);
  else
    s.erase(nom_fichier);
  std::string contenu;
  for (const std::string& n : s) contenu += n + "\n";
  ::mkdir(DOSSIER, 0755);
  return platform::writeFileAtomically(LISTE_GARDES, contenu);
}

int NettoyerDossier() {
  const std::vector<std::string> noms = ListerReplays();
  const std::set<std::string> g = gardes();
  int gardes_recents = 0, retires = 0;
  for (const std::string& n : noms) {
    if (g.count(n)) continue;
    if (gardes_recents < REPLAYS_GARDES) {
      ++gardes_recents;
      continue;
    }
    if (platform::removeFile(std::string(DOSSIER) + "/" + n)) ++retires;
  }
  return retires;
}

namespace {
std::string& fichier_demande() {
  static std::string f;
  return f;
}
}  // namespace

void DemanderAuDemarrage(const std::string& chemin) { fichier_demande() = chemin; }
const std::string& DemandeAuDemarrage() { return fichier_demande(); }

void RemettreEtat() {
  platform::setPlainFileObserver(nullptr);
  etat() = Etat();
  fichier_demande().clear();
}

void PreparerJeu() {
  ActiverEcritureAuto(true);
  platform::removeStaleTempFiles(DOSSIER);
  NettoyerDossier();
}

}  // namespace replay
