// Victory conditions of a level, the objective texts, the command-centre countdown and the outcome
// check run after every pass of the frame loop.
#include "Objectifs.h"

#include <cstdlib>

#include "Barre.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Reglages.h"
#include "Missions.h"
#include "Ombre.h"
#include "P_char.h"
#include "Tramer.h"
#include "cc.h"

// --------------------------------------------------------------------------- records

Objectif** Objectif::Objectifs = nullptr;
long Objectif::nb_objectif = 0;

// The index starts at -1, so initialisation() takes the record as not yet registered and gives it
// a slot.
Objectif::Objectif(Mapping* cible, short type)
    : accompli(false), element_actuel(-1), type_objectif(type), objectif(cible) {
  initialisation();
}

// Frees the slot only if it still holds this very record. The table keeps its length, so the other
// records' indexes stay valid.
Objectif::~Objectif() {
  if (element_actuel >= 0 && element_actuel < nb_objectif && Objectifs[element_actuel] == this)
    Objectifs[element_actuel] = nullptr;
}

void Objectif::initialisation() {
  // A record already in the table keeps its slot, so a second call does not enter it twice.
  if (element_actuel >= 0 && element_actuel < nb_objectif && Objectifs[element_actuel] == this) return;
  for (long i = nb_objectif - 1; i > 0; --i) {
    if (!Objectifs[i]) {
      Objectifs[i] = this;
      element_actuel = i;
      return;
    }
  }
  // No free slot: the table is copied into one a single entry longer. For the first record nothing
  // is copied, the null table is deleted harmlessly, and the record gets index 0 with a count of
  // 1.
  Objectif** t = new Objectif*[nb_objectif + 1];
  for (long i = 0; i < nb_objectif; ++i) t[i] = Objectifs[i];
  t[nb_objectif] = this;
  delete[] Objectifs;
  Objectifs = t;
  element_actuel = nb_objectif++;
}

// The records stay in the table with a null target, so none is left pointing at a deleted object.
void Objectif::Oublier(Mapping* m) {
  for (long i = 0; i < nb_objectif; ++i)
    if (Objectifs[i] && Objectifs[i]->objectif == m) Objectifs[i]->objectif = nullptr;
}

void Objectif::Vider() {
  for (long i = 0; i < nb_objectif; ++i) {
    Objectif* o = Objectifs[i];
    Objectifs[i] = nullptr;
    if (o) {
      // With -1 the destructor leaves the table alone while it is being emptied here.
      o->element_actuel = -1;
      delete o;
    }
  }
  delete[] Objectifs;
  Objectifs = nullptr;
  nb_objectif = 0;
}

// --------------------------------------------------------------------------- level start

namespace {

Temps_Limite* g_compte = nullptr;

bool sol_sous_marin(const char* sol) {
  return charcmp(sol, "eau/") || charcmp(sol, "eau2/") || charcmp(sol, "eau3/");
}

// A living soldier of that side that does not respawn.
bool soldat_cible(int camp) {
  for (long i = 0; i < Tramer::nb_persos && i < Tramer::CAPACITE; ++i) {
    Tramer* t = Tramer::Persos[i];
    if (t && t->camp == camp && t->vivant && !t->reapparaitre) return true;
  }
  return false;
}

bool centre_de(int camp) {
  for (int i = 0; i < cc::nb_cc && i < cc::CAPACITE; ++i)
    if (cc::CCs[i] && cc::CCs[i]->camp == camp) return true;
  return false;
}

int nb_centres(int camp) {
  int n = 0;
  for (int i = 0; i < cc::nb_cc && i < cc::CAPACITE; ++i)
    if (cc::CCs[i] && cc::CCs[i]->camp == camp) ++n;
  return n;
}

// nb is both the next free index and the running count, so affiches is read at the same index as
// the text just written.
void ajouter(char** textes, int& nb, bool** affiches, const char* francais, const char* anglais) {
  textes[nb] = const_cast<char*>(retourneur(francais, anglais, reglages::Langue()));
  if (affiches && affiches[nb]) *affiches[nb] = true;
  ++nb;
}

}  // namespace

// The flags record what the map holds at its start, so this runs once everything is placed.
// check_statut_de_jeu needs them to tell targets all destroyed from a map that never had any,
// which would otherwise end on its first check.
void Creer_Objectifs() {
  // In infiltration the outcome check never touches the countdown, so one left by the level before
  // has to go here.
  SupprimerCompteAReboursCC();
  general::sous_marin = sol_sous_marin(general::nom_sol.c_str());
  Jeu::cc_allies = Jeu::cc_ennemis = false;
  Jeu::nb_persos_base[0] = Tramer::relever_nb_allies();
  Jeu::nb_persos_base[1] = Tramer::relever_nb_ennemis();
  Jeu::objets_a_detruire = ReleverObjetsaDetruire();
  Jeu::objets_a_defendre = false;
  Jeu::allie_a_proteger = soldat_cible(0);
  Jeu::ennemis_a_tuer = soldat_cible(1);
  if (!general::infiltration) {
    Jeu::objets_a_defendre = ReleverObjetsaDefendre();
    Jeu::cc_allies = centre_de(0);
    Jeu::cc_ennemis = centre_de(1);
  }
}

void LireObjectifs(char** textes, int& nb, bool** affiches) {
  nb = 0;
  if (!textes) return;
  if (general::infiltration) {
    if (Jeu::objets_a_detruire)
      ajouter(textes, nb, affiches, "D\xE9truisez les cibles ennemies puis",
              "Destroy Ennemies's Targets then");
    ajouter(textes, nb, affiches, "Rendez vous au bout de la map sans vous faire tuer",
            "Go to the end of the level");
    return;
  }
  ajouter(textes, nb, affiches, "Prenez tous les cc ennemis", "Take all Ennemies's Command Centers");
  ajouter(textes, nb, affiches, "ou \xE9liminez tous leurs renforts",
          "Or Exterminate all their reinforcement");
  if (Jeu::objets_a_detruire || Jeu::ennemis_a_tuer)
    ajouter(textes, nb, affiches, "Ou D\xE9truisez les cibles ennemies", "Or Destroy Ennemies's Targets");
  if (Jeu::objets_a_defendre || Jeu::allie_a_proteger)
    ajouter(textes, nb, affiches,
            "Et Prot\xE9ger les cibles alli\xE9"
            "es",
            "And Protect allies's Targets");
}

// --------------------------------------------------------------------------- countdown

Temps_Limite* CompteAReboursCC() { return g_compte; }

void SupprimerCompteAReboursCC() {
  delete g_compte;  // leaves the widget table
  g_compte = nullptr;
}

namespace {

void creer_compte(bool allies) {
  constexpr long QUINZE_MINUTES = 15 * 60;
  Temps_Limite* t = new Temps_Limite(QUINZE_MINUTES, Rect(0, 0, 0, 0));
  // Drawn in the colour of the side holding the centres.
  t->Couleur = allies ? general::Bleu : general::Rouge;
  t->retirer_ligne();
  t->ajouter_ligne("15 min 0 sec");
  const int largeur_ecran = general::ecran ? general::ecran->w : 960;
  t->position = Rect(largeur_ecran - 10 - t->largeur_premiere_ligne(), 0, 0, 0);
  g_compte = t;
}

}  // namespace

// --------------------------------------------------------------------------- outcome

int check_statut_de_jeu() {
  // The first test that matches decides, so the order settles what happens when several conditions
  // are met on the same pass.
  const int c0 = nb_centres(0), c1 = nb_centres(1);
  if (!general::infiltration) {
    // debut_partie is still set on a level's first check, which clears a countdown or TimeUp left
    // from before.
    if ((c0 >= 1 && c1 >= 1) || general::debut_partie) {
      SupprimerCompteAReboursCC();
      general::TimeUp = false;
    }
    // Starts when exactly one side holds centres: 2 against 0 does, 0 against 0 or 2 against 1
    // does not.
    if (!g_compte && c0 != c1 && (c0 == 0 || c1 == 0)) creer_compte(c0 > 0);
    // Equal counts when the time is up lose the level.
    if (general::TimeUp) return c1 < c0 ? 0 : 2;
  } else {
    const bool cibles_debout = Jeu::objets_a_detruire && Relever_nb_Objets_Destructibles(1) > 0;
    Mapping* joueur = Mapping::centre_scrolling;
    // The end is reached strictly within 100 on both axes: with Fin_map.x at 5000, x from 4901 to
    // 5099 counts. This comes before the health test, so a hero arriving with no health left still
    // wins.
    if (!cibles_debout && joueur &&
        std::labs(static_cast<long>(joueur->position.x) - general::Fin_map.x) < 100 &&
        std::labs(static_cast<long>(joueur->position.y) - general::Fin_map.y) < 100)
      return 0;
    if (Tramer::Hero && Tramer::Hero->stats.pv_restants <= 0) return 2;
  }
  if (!general::infiltration) {
    if (Jeu::objets_a_detruire && Relever_nb_Objets_Destructibles(1) == 0) return 0;
    if (Jeu::objets_a_defendre && Relever_nb_Objets_Destructibles(0) == 0) return 2;
    // A side without soldiers stays in play while it holds a centre.
    if (Tramer::relever_nb_allies() == 0 && c0 == 0) return 2;
    if (Tramer::relever_nb_ennemis() == 0 && c1 == 0) return 0;
    // If both strengths run out on the same pass, the level is won.
    if (general::effectifs_map[1] < 1) return 0;
    if (general::effectifs_map[0] < 1) return 2;
  }
  // Applies in both modes. Losing the last soldier to protect outweighs killing the last target on
  // the same pass.
  if (Jeu::allie_a_proteger && !soldat_cible(0)) return 2;
  if (Jeu::ennemis_a_tuer && !soldat_cible(1)) return 0;
  return 1;
}

// Until this has run the hook is null, and the frame loop skips the check and leaves statut_jeu as
// it is.
void BrancherObjectifs() { boucle_crochets::check_statut_de_jeu = &check_statut_de_jeu; }
