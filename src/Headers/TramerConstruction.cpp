// Soldier construction: the body and arm strips, the clothing layers, the weapons, the squads, the
// start marker and the companion hero; the class-wide tables, counting and accessors.
#include <cstring>
#include <string>

#include "Armes.h"
#include "CodesJeu.h"
#include "CreerPerso.h"
#include "Fonctions.h"
#include "Headers.h"
#include "OuvrirImage.h"
#include "Partie.h"
#include "Tramer.h"

// Builds a soldier from a character record and keeps the class-wide tables that list soldiers by
// slot, squad and reinforcement. AllouerPerso() reads the record and runs the constructor, which
// goes through construire(), Initialiser(), AllouerArmes() and InitialiserTimers(), then the squad
// and the start marker; only a finished soldier is entered in Persos. Body, arm and clothing
// strips are shared between soldiers, while the weapons belong to the soldier and are deleted with
// it. Leaving the tables nulls entries without closing the gap, so loops over them must test for
// null.
Tramer* Tramer::Persos[Tramer::CAPACITE] = {};
long Tramer::nb_persos = 0;
Tramer* Tramer::Hero = nullptr;
Tramer* Tramer::Escouade[2][Tramer::NB_ESCOUADES][Tramer::TAILLE_ESCOUADE] = {};
int Tramer::effectif_escouades[2][Tramer::NB_ESCOUADES] = {};
int Tramer::nb_escouade[2] = {0, 0};
Mapping* Tramer::ordre_escouades[2][Tramer::NB_ESCOUADES] = {};
Tramer* Tramer::Renforts[Tramer::CAPACITE_RENFORTS] = {};
int Tramer::nb_renfort = 0;
int Tramer::limite[2] = {0, 0};
Timing Tramer::TLimites;
bool Tramer::Fin = false;
P_char* Tramer::Noms = nullptr;
bool Tramer::SurvivalMode = false;

namespace {

// A strip already in the cache under that name (no loading), or null.
Partie* bande_en_cache(const std::string& nom) {
  for (std::size_t i = 0; i < Partie::nom_Parties.size() && i < Partie::Parties.size(); ++i)
    if (Partie::Parties[i] && charcmp(Partie::nom_Parties[i].c_str(), nom.c_str())) return Partie::Parties[i];
  return nullptr;
}

// The still strip of `n` copies of the last frame of R, shared under `nom`.
Partie* bande_immobile(Partie* R, const std::string& nom, int n) {
  // Looking in the cache first lets soldiers in the same clothing share one strip. When R has no
  // frame, R itself is returned and nothing is stored.
  if (Partie* p = bande_en_cache(nom)) return p;
  const int dernier = R->relever_nb_frame() - 1;
  if (dernier < 0) return R;
  Partie* p = new Partie();
  for (int i = 0; i < n; ++i) {
    P_char noms[2] = {R->ReleverNoms(dernier)[0], R->ReleverNoms(dernier)[1]};
    p->ChangerImage(noms, i);
  }
  Partie::StockerPartie(nom.c_str(), p);
  // Reads the cache back because it decides which strip is shared: if it holds another one under
  // this name, the new one is deleted and that one used; if it holds none, the new strip is still
  // returned.
  Partie* stockee = bande_en_cache(nom);
  if (stockee && stockee != p) {
    delete p;
    return stockee;
  }
  return stockee ? stockee : p;
}

// A two-frame sleeve strip gets a third frame, a copy of its second one. Never on a null strip.
void tripler(Partie* p) {
  if (!p || p->relever_nb_frame() < 2) return;
  P_char noms[2] = {p->ReleverNoms(1)[0], p->ReleverNoms(1)[1]};
  p->ChangerImage(noms, 2);
}

}  // namespace

// --------------------------------------------------------------------------- creation

Tramer* Tramer::AllouerPerso(char* nom, bool hero) {
  if (nb_persos >= CAPACITE || nb_persos < 0) return nullptr;
  const char* n = nom ? nom : "";
  if (charcmp(n, "Varkon") || charcmp(n, "Lisk")) hero = true;
  Perso perso = LirePerso(n);
  // Built first: the soldier may create the companion hero, which takes a slot of its own.
  Tramer* t = new Tramer(P_char(n), perso, hero);
  // The count is tested again because the constructor may have entered a companion: with 199
  // soldiers on entry, the companion takes slot 199 and no slot is left. Deleting the soldier also
  // takes it out of the squad table it had joined.
  if (nb_persos >= CAPACITE || !t->enregistre) {
    delete t;
    return nullptr;
  }
  Persos[nb_persos] = t;
  // The id is the index in Persos. A companion is entered before the hero who created it, so from
  // an empty table "Varkon" gets id 1 and his "Lisk" id 0.
  t->id = static_cast<int>(nb_persos);
  ++nb_persos;
  return t;
}

// Needs `description` filled in beforehand: the sex, skin, clothes, side, life and weapons are all
// read from it.
void Tramer::construire(bool hero) {
  // Statistics and flags.
  stats = caracteristiques(100, 100, 10, 2);
  TLimites.en_cours = true;
  clone = false;
  P_aura = nullptr;
  before_aura = 0;
  aura = 100;
  regeneration = 10;
  aura_activee = false;
  statut = general::infiltration ? 0 : 4;
  force = 1;
  directionE = 0;
  escouade_en_cours = 0;
  Objectif = nullptr;
  cible = Rect(0, 0, 0, 0);
  physique = true;
  classe = 0;
  conducteur = false;
  defense = false;
  lead = false;
  role = false;
  bras_en_cours = 1;
  cacher = false;
  reapparaitre = true;
  id = 0;
  saut = 0;
  nb_diffusion = 0;
  // Must be null before Initialiser() runs, since AllouerArmes() starts by deleting the weapons
  // held.
  ArmePrincipale = nullptr;
  ArmeSecondaire = nullptr;
  const int s = perso_valide::sexe(description);
  const int p = perso_valide::peau(description);

  // Arms: the bare arms, and the sleeve element's strips over them.
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 5; ++k) Bras[r][k] = VBras[r][k] = BBras[s][p][r][k];
  // Element 0 means no sleeves, and VBras then keeps the bare arms set above.
  const int manche = perso_valide::element(s, description.Bras);
  if (manche != 0) {
    const std::string D = std::string(Element::Elements[s][manche]->nom.c_str()) + "/Bras/";
    VBras[0][0] = Partie::AllouerPartie((D + "gun").c_str());
    VBras[0][3] = Partie::AllouerPartie((D + "cc").c_str());
    VBras[0][1] = Partie::AllouerPartie((D + "rifle").c_str());
    VBras[0][2] = Partie::AllouerPartie((D + "hrifle").c_str());
    VBras[0][4] = Partie::AllouerPartie((D + "projectile").c_str());
    tripler(VBras[0][3]);
    tripler(VBras[0][4]);
    // Row 1 is copied before "riflei" replaces entry 1 of row 0, so row 1 keeps "rifle". Swapping
    // these two lines would put "riflei" in both rows.
    for (int k = 0; k < 5; ++k) VBras[1][k] = VBras[0][k];
    VBras[0][1] = Partie::AllouerPartie((D + "riflei").c_str());
  }

  // The rest of the record.
  Inventaire2 = new Armes*[2];
  Inventaire2[0] = Inventaire2[1] = nullptr;
  posseder_arme = true;
  vivant = true;
  type_objet = OBJET_SOLDAT;
  decalage = Rect(0, 0, 0, 0);
  direction = 0;
  action = ACTION_TOMBER;
  layer = 4;
  comportement_actuel = COMPORTEMENT_ATTAQUE;
  affichage = true;
  std::memset(Corps, 0, sizeof Corps);
  pos_arme = Rect(0, 49, 40, 0);
  nb_mouvement = 12;
  decalage_x_arme = 40;
  TramePrincipale.x = 50;
  TramePrincipale.y = 0;

  // Alive and falling, its side and full life set, armed, its timers started.
  Initialiser(hero);

  // The object's own pictures (never drawn for a soldier).
  image[0] = AllouerImage("default.png", 0);
  SDL_Surface* miroir = AllouerImage("default.png1", 0);
  // Though never drawn, image[0] counts: p_collision() passes over an object that has none, so
  // soldiers would no longer block each other.
  image[1] = miroir ? miroir : image[0];

  // Clothing layers.
  std::memset(Habits, 0, sizeof Habits);
  for (int i = 0; i < 11; ++i) {
    const int v = perso_valide::element(s, description.Vetements[i]);
    Element* e = Element::Elements[s][v];
    if (!e) continue;
    const std::string E = e->nom.c_str();
    auto S = [&](int k) {
      const char* r = RepertoiresPersos[i][k];
      return E + (r ? r : "");
    };
    Partie* R = Partie::AllouerPartie(S(0).c_str());
    if (!R) continue;
    // The first index of Habits is an action code and the second the clothing layer. Codes 10 and
    // 17 to 19 are not filled and stay null.
    auto slot = [&](int c) -> Partie*& { return Habits[c][i]; };
    slot(0) = slot(1) = slot(2) = slot(8) = R;
    // Landing and scope actions show a single still frame. The "1" and "2" added to the names only
    // tell the cache entries apart: the "2" strip holds three frames, as many as the sleeves
    // extended by tripler() for strikes and throws.
    Partie* un = bande_immobile(R, S(0) + "1", 1);
    slot(6) = slot(9) = slot(11) = slot(12) = un;
    Partie* trois = bande_immobile(R, S(0) + "2", 3);
    slot(3) = slot(13) = trois;
    // A missing strip falls back on the run strip, here and for the actions below, so a layer that
    // has a run strip is never null in an action it covers.
    Partie* sa = Partie::AllouerPartie(S(5).c_str());
    slot(5) = sa ? sa : R;
    slot(4) = slot(5);
    Partie* di = Partie::AllouerPartie(S(8).c_str());
    slot(8) = di ? di : R;
    slot(2) = slot(8);
    Partie* ej = Partie::AllouerPartie(S(14).c_str());
    slot(14) = ej ? ej : R;
    Partie* mo = Partie::AllouerPartie(S(7).c_str());
    slot(7) = mo ? mo : R;
    Partie* co = Partie::AllouerPartie(S(15).c_str());
    slot(15) = co ? co : R;
    slot(16) = slot(15);
  }

  // One frame, speed and animation period; at the origin until placed.
  nb_framex = nb_framey = 1;
  vitesse = 20;
  frequence = frequenceTemp = 100;
  En_mouvement = true;
  diffusion = 0;
  position = Rect(0, 0, 0, 0);

  // Body strips; the frame is the size of the run strip (0 x 0 when it is missing).
  for (int j = 0; j < 20; ++j) Corps[j] = BCorps[s][p][j];
  TramePrincipale.w = Corps[ACTION_COURIR] ? Corps[ACTION_COURIR]->dm_image.w : 0;
  TramePrincipale.h = Corps[ACTION_COURIR] ? Corps[ACTION_COURIR]->dm_image.h : 0;
  // p_collision() trims this much off the side the soldier faces. With a frame 150 wide at x =
  // 200, it blocks from 200 to 300 facing right and from 250 to 350 facing left.
  TramePrincipale.x = 50;
  TramePrincipale.y = 0;
}

Tramer::Tramer(P_char nom, Perso perso, bool hero) : Mapping() {
  description = perso;
  verifier = nom;
  construire(hero);

  // Squad.
  if (hero || perso_valide::arme_principale(description) != 2) rejoindre_escouade(hero);

  // Start marker and companion.
  bool placer = true;
  if (general::infiltration) {
    if (camp == 1)
      placer = false;
    else
      comportement_actuel = COMPORTEMENT_SUIVRE;
  }
  // Only the first hero passes, because other allies start at squad 1. It also stops the
  // recursion: a companion joins as second member, finds a count of 2 and creates no companion of
  // its own.
  if (placer && camp == 0 && effectif_escouades[0][0] == 1 && Escouade[0][0][0] == this) {
    position.x = general::Debut_map.x;
    position.y = general::Debut_map.y;
    if (general::Choix_perso == 1 && hero) {
      const char* n = verifier.c_str();
      Tramer* compagnon = nullptr;
      if (charcmp(n, "Varkon") || charcmp(n, "varkon"))
        compagnon = AllouerPerso("Lisk", true);
      else if (charcmp(n, "Lisk") || charcmp(n, "lisk"))
        compagnon = AllouerPerso("Varkon", true);
      if (compagnon) {
        compagnon->position.x = position.x;
        compagnon->position.y = position.y;
        deplacer_sature(compagnon->position.x, -75);
      }
    }
  }
  // No role yet; the patrol start point at the origin.
  role = false;
  // Init2() records the real patrol point, so it has to run after the soldier has been placed.
  pos_depart = Rect(0, 0, 0, 0);
}

// Takes over the character, not the condition: life and weapons are rebuilt from the record, so a
// reinforcement modelled on a wounded soldier starts with full life. It is not entered in Persos
// here, and its id stays 0.
Tramer::Tramer(Tramer* modele) : Mapping() {
  if (modele) {
    description = modele->description;
    verifier = modele->verifier;
  }
  construire(false);
  classe = 0;
  clone = true;
  role = false;
  pos_depart = Rect(0, 0, 0, 0);
}

// nb_persos and the squad counts are left as they are, so the other soldiers' ids still match
// their slots. Every squad slot is searched because escouade_en_cours is also 0 for a soldier
// without a squad.
void Tramer::sortir_des_tables() {
  for (long i = 0; i < nb_persos && i < CAPACITE; ++i)
    if (Persos[i] == this) Persos[i] = nullptr;
  for (int c = 0; c < 2; ++c)
    for (int e = 0; e < NB_ESCOUADES; ++e)
      for (int m = 0; m < TAILLE_ESCOUADE; ++m)
        if (Escouade[c][e][m] == this) Escouade[c][e][m] = nullptr;
  for (int i = 0; i < CAPACITE_RENFORTS; ++i)
    if (Renforts[i] == this) Renforts[i] = nullptr;
  if (Hero == this) Hero = nullptr;
  if (Mapping::centre_scrolling == this) Mapping::centre_scrolling = nullptr;
}

Tramer::~Tramer() {
  sortir_des_tables();
  if (Inventaire2) {
    delete Inventaire2[0];
    delete Inventaire2[1];
    delete[] Inventaire2;
    Inventaire2 = nullptr;
  }
  delete ArmePrincipale;
  delete ArmeSecondaire;
}

// --------------------------------------------------------------------------- state

void Tramer::Initialiser(bool hero) {
  vivant = affichage = physique = true;
  cacher = false;
  layer = 4;
  action = ACTION_TOMBER;
  // The record gives the side here; rejoindre_escouade() then forces side 0 on a hero, so it has
  // to come after this call.
  camp = static_cast<short>(perso_valide::camp(description));
  stats.pv_max = stats.pv_restants = description.vie_perso;
  saut = 0;
  diffusion = 0;
  AllouerArmes(hero);
  // Comes after the arming so that the new weapons in Inventaire2 have their timers restarted too.
  InitialiserTimers();
}

void Tramer::InitialiserTimers() {
  Timing* t[] = {&Tvie, &Taura, &DureeStatut, &evenementie, &cycle, &csaut, &Invincibilite};
  for (Timing* x : t) {
    // Restarting does not set a timer running, and cycle() returns 3 only for a running one.
    // Without this line no timed action of the soldier would ever fire.
    x->en_cours = true;
    x->remise_a_zero();
  }
  if (Inventaire2)
    for (int i = 0; i < 2; ++i)
      if (Inventaire2[i]) Inventaire2[i]->cycle.remise_a_zero();
}

namespace {
// A fresh copy of the model at index i of a table of n, or the copy of the fallback index when i
// is out of range (loadout indexes come from the save slot).
Armes* copie_table(Armes* const* table, int n, long i, int repli) {
  if (i < 0 || i >= n) i = repli;
  return table ? Reproduire_Arme(table[i]) : nullptr;
}
}  // namespace

void Tramer::AllouerArmes(bool hero) {
  // Re-arming releases the four weapons held.
  if (Inventaire2) {
    delete Inventaire2[0];
    delete Inventaire2[1];
    Inventaire2[0] = Inventaire2[1] = nullptr;
  }
  delete ArmePrincipale;
  delete ArmeSecondaire;
  // Cleared at once, so that a weapon for which no copy is made is not deleted a second time
  // later.
  ArmePrincipale = ArmeSecondaire = nullptr;
  if (hero) {
    Inventaire2[0] = copie_table(Projectiles, 4, general::projectile_choisi, 0);
    Inventaire2[1] = copie_table(Element::Auras, 3, general::aura_choisie, 0);
    ArmeSecondaire = copie_table(Melee, 5, general::melee_choisie, 0);
    ArmePrincipale = copie_table(ArmesAuChoix, 12, general::fusil_choisi, 0);
    // This slot holds the weapon that changer_arme_principale() trades with the one in hand.
    if (Inventaire) {
      delete Inventaire[0];
      Inventaire[0] = copie_table(ArmesAuChoix, 12, general::pistolet_choisi, 8);
    }
    // A hero leaves before the lines below, so re-arming keeps its behaviour and class, while
    // other soldiers go back to attacking.
    return;
  }
  comportement_actuel = COMPORTEMENT_ATTAQUE;
  classe = 0;
  Inventaire2[0] = new Katana(P_char("HG-2/"), 25);
  Inventaire2[1] = new Bouclier("Armes/Bouclier/projectile.png");
  ArmeSecondaire = Reproduire_Arme(Element::ArmesMelee[description.arme_melee % 5]);
  const int n = perso_valide::arme_principale(description);
  Armes* modele = Element::ArmesPrincipales[n];
  if (n == 8 && modele) {
    if (modele->get_type2() == 2) {
      ArmePrincipale = Reproduire_Arme(modele);
    } else {
      LanceRoquette* l = new LanceRoquette(modele->get_nom(), modele->type, modele->force, modele->vitesse,
                                           modele->frequence, modele->recharge, modele->nb_munition,
                                           modele->temps_de_recharge, modele->snipe, modele->decalage_y);
      // These two are not constructor arguments and have to be copied by hand.
      l->id = modele->id;
      l->wex_requis = modele->wex_requis;
      ArmePrincipale = l;
    }
    classe = 2;
  } else {
    ArmePrincipale = Reproduire_Arme(modele);
  }
  // Tested last, so a scoped weapon gives class 3 even when the branch above chose 2. vue() relies
  // on it: 1520 instead of 380 outside infiltration.
  if (ArmePrincipale && ArmePrincipale->snipe)
    classe = 3;
  else if (n == 2)
    classe = 1;
}

void Tramer::rejoindre_escouade(bool hero) {
  if (hero) {
    camp = 0;
    escouade_en_cours = 0;
    if (effectif_escouades[0][0] < TAILLE_ESCOUADE) Escouade[0][0][effectif_escouades[0][0]++] = this;
    return;
  }
  const int c = camp == 0 ? 0 : 1;
  // Squad 0 of the allied side is kept for heroes.
  if (c == 0 && nb_escouade[0] == 0) nb_escouade[0] = 1;
  if (nb_escouade[c] < 0 || nb_escouade[c] >= NB_ESCOUADES) nb_escouade[c] = NB_ESCOUADES - 1;
  // nb_escouade is the index of the squad being filled, and a sixth member opens the next one.
  // From empty tables, twelve enemies fill squads 0 and 1 with five each and put two in squad 2.
  if (effectif_escouades[c][nb_escouade[c]] > 4) {
    // The last squad of a camp is full: the soldier joins none.
    if (nb_escouade[c] + 1 >= NB_ESCOUADES) return;
    ++nb_escouade[c];
  }
  const int e = nb_escouade[c];
  if (effectif_escouades[c][e] >= TAILLE_ESCOUADE) return;
  Escouade[c][e][effectif_escouades[c][e]++] = this;
  escouade_en_cours = e;
}

// --------------------------------------------------------------------------- counting

long Tramer::relever_nb_persos(int c) {
  long n = 0;
  for (long i = 0; i < nb_persos && i < CAPACITE; ++i)
    if (Persos[i] && Persos[i]->camp == c && Persos[i]->vivant) ++n;
  return n;
}
long Tramer::relever_nb_allies() { return relever_nb_persos(0); }
long Tramer::relever_nb_ennemis() { return relever_nb_persos(1); }

// --------------------------------------------------------------------------- accessors

int Tramer::get_id() { return id; }
void Tramer::set_action(short a) { action = a; }
void Tramer::set_cible(SDL_Rect c) { cible = c; }
Mapping* Tramer::get_objectif() { return Objectif; }
void Tramer::set_objectif(Mapping* o) { Objectif = o; }
int Tramer::get_vie_restante() { return static_cast<short>(stats.pv_restants); }
Mapping* Tramer::get_conducteur() { return conducteur ? this : nullptr; }
bool Tramer::possibilite_avoir_objectif() { return true; }
// One flag serves both purposes: a soldier made an objective is one that no longer respawns, and
// get_be_objectif() reads the same flag inverted.
void Tramer::be_objectif(int, int) { reapparaitre = false; }
bool Tramer::get_be_objectif() { return !reapparaitre; }
void Tramer::Init2() { pos_depart = position; }
void Tramer::interragir(Mapping*) {}
void Tramer::evenementie_incontinue() {}
void Tramer::crever() {}
void Tramer::supblit() {}
bool Tramer::collision() { return true; }

// The result also picks the arm anchor in tirer_arme_principale(). Scope, jump and fall count as
// standing.
short Tramer::nature_mvt() {
  switch (action) {
    case ACTION_TIRER_ACCROUPI:
    case ACTION_ACCROUPI:
      return 1;
    case ACTION_COUCHE:
    case ACTION_TIRER_COUCHE:
      return 2;
    default:
      return 0;
  }
}

bool Tramer::get_etre_discret() {
  return action == ACTION_TIRER_ACCROUPI || action == ACTION_ACCROUPI || action == ACTION_COUCHE ||
         action == ACTION_TIRER_COUCHE;
}

// Being prone does not count as hidden, nor does moving while crouched.
bool Tramer::get_cacher() { return nature_mvt() == 1 && cacher && !En_mouvement; }

int Tramer::vue() { return (classe == 3 && !general::infiltration) ? 1520 : 380; }

bool Tramer::viser() {
  return action != ACTION_COGNER && action != ACTION_MOURIR && action != ACTION_PROJETER;
}
