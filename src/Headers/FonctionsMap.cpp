// Map files (the writer, the editor reader, the game pre-pass and the game reader) and the
// mission lists.
//
// Map files come from outside: every read is checked. A record that cannot be read in full ends
// the record list; a property that cannot be read in full ends the file (it and every later
// property keep their previous values). Nothing is reported.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Ascenseur.h"
#include "Classes.h"
#include "CodesJeu.h"
#include "Fonctions.h"
#include "Headers.h"
#include "Mappeur.h"
#include "Mapping.h"
#include "Ombre.h"
#include "Tramer.h"
#include "cc.h"
#include "eau.h"
#include "platform/AtomicFile.h"
#include "platform/PlainFile.h"

namespace carte_crochets {
Mapping* (*creer_vehicule)(int categorie, char* nom, SDL_Rect position) = nullptr;
static void attacher_par_defaut(Mapping* hote, int camp, int vie) {
  if (hote) hote->be_objectif(camp, vie);
}
void (*attacher_objectif)(Mapping* hote, int camp, int vie) = &attacher_par_defaut;
}  // namespace carte_crochets

namespace {

// Slots the loader leaves free in the object table for what the level run makes after the map
// (the hero, its companion, the backdrop layers).
constexpr long PLACES_RESERVEES = 16;

// ---------------------------------------------------------------------------------------------
// Byte reader over a whole file in memory. Once a read fails the reader is at its end for good.
class Lecteur {
 public:
  explicit Lecteur(std::string_view d) : d_(d) {}
  bool fin() const { return fin_; }
  // The next n bytes, or null (and the end for good) when fewer are left. A record is taken in
  // one piece and then decoded, with a single bounds check.
  const Uint8* prendre(size_t n) {
    if (fin_ || d_.size() - pos_ < n) {
      fin_ = true;
      return nullptr;
    }
    const Uint8* p = reinterpret_cast<const Uint8*>(d_.data()) + pos_;
    pos_ += n;
    return p;
  }
  static int16_t lire16(const Uint8* b) {
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
  }
  static int32_t lire32(const Uint8* b) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
  }
  bool u8(Uint8& v) {
    const Uint8* b = prendre(1);
    if (b) v = b[0];
    return b != nullptr;
  }
  bool i32(int32_t& v) {
    const Uint8* b = prendre(4);
    if (b) v = lire32(b);
    return b != nullptr;
  }
  // One length byte and that many bytes; the field keeps its value when the text is cut. The text
  // stops at its first NUL, as the field holds a C string. A field that already holds that text
  // is left alone (the default names come back on nearly every map).
  bool chaine(P_char& champ) {
    Uint8 l;
    if (!u8(l)) return false;
    const Uint8* b = prendre(l);
    if (!b) return false;
    char t[256];
    std::memcpy(t, b, l);
    t[l] = '\0';
    if (!champ.texte || std::strcmp(champ.texte, t) != 0) champ = t;
    return true;
  }

 private:
  std::string_view d_;
  size_t pos_ = 0;
  bool fin_ = false;
};

struct Enregistrement {
  Uint8 type = 0;
  signed char origine = 0;
  int16_t x = 0;  // only the low 16 bits of the stored 4 bytes count
  int16_t y = 0;
  int16_t vie = 0;
};

// The record list: N, then at most N complete records, each handed to `f` as it is read (the
// readers make their objects on the way, without a table of records in between).
template <class F>
void pour_chaque_enregistrement(Lecteur& L, F&& f) {
  int32_t n = 0;
  if (!L.i32(n) || n <= 0) return;
  for (int32_t i = 0; i < n; ++i) {
    // type, origin, x and y (4 bytes each, only the low 16 bits count); hit points after an
    // objective marker.
    const Uint8* b = L.prendre(10);
    if (!b) break;
    Enregistrement r;
    r.type = b[0];
    r.origine = static_cast<signed char>(b[1]);
    r.x = Lecteur::lire16(b + 2);
    r.y = Lecteur::lire16(b + 6);
    if (r.type == CATEGORIE_OBJECTIFS) {
      const Uint8* v = L.prendre(2);
      if (!v) break;
      r.vie = Lecteur::lire16(v);
    }
    f(r);
  }
}

// The level properties after the records, in file order.
void lire_proprietes(Lecteur& L, bool jeu) {
  if (jeu) {
    general::nom_fond = "defaut";
    general::nom_sol = "defaut";
  }
  Uint8 b;
  int32_t v;
  if (!L.u8(b)) return;
  general::infiltration = static_cast<char>(b);
  if (!L.u8(b)) return;
  general::Choix_perso = static_cast<char>(b);
  if (!L.i32(v)) return;
  general::effectifs_map[1] = v;
  if (!L.i32(v)) return;
  general::effectifs_map[0] = v;
  if (!L.chaine(general::nom_fond)) return;
  if (!L.chaine(general::nom_sol)) return;
  if (!L.chaine(general::nom_cine_debut_de_map)) return;
  if (!L.chaine(general::nom_cine_fin_de_map)) return;
  if (!L.i32(v)) return;
  general::temps_map = v;
  L.chaine(general::Meteorologie);
}

// The palette entries by (category, number), as a search from the start of the palette would
// find them (the first entry wins). The palette is made at start-up and hardly ever changes, so
// the index is kept for the whole run: every read only checks that the palette still holds the
// entries it was built from (the same entries with the same category and number), and builds it
// again when not.
class IndexPalette {
 public:
  static const IndexPalette& actuel() {
    static IndexPalette& index = *new IndexPalette();  // lives as long as the program
    index.suivre();
    return index;
  }
  Objet_de_Reference* trouver(const Enregistrement& r) const {
    if (r.type == Objet_de_Reference::SENTINELLE) return nullptr;
    return table_[cle(r.type, r.origine)];
  }

 private:
  struct Vu {
    Objet_de_Reference* entree;
    signed char type;
    int32_t numero;
  };
  IndexPalette() : table_(256 * 256, nullptr) {}
  static size_t cle(Uint8 type, signed char origine) {
    return static_cast<size_t>(type) * 256 + static_cast<Uint8>(origine);
  }
  static Vu vu(Objet_de_Reference* e) { return e ? Vu{e, e->type, e->element_actuel} : Vu{nullptr, 0, 0}; }
  bool a_jour() const {
    const int n = std::max(0, Objet_de_Reference::nb_Objet_de_reference);
    if (vus_.size() != static_cast<size_t>(n)) return false;
    for (int i = 0; i < n; ++i) {
      const Vu v = vu(Objet_de_Reference::Objets_de_Reference[i]);
      const Vu& w = vus_[static_cast<size_t>(i)];
      if (v.entree != w.entree || v.type != w.type || v.numero != w.numero) return false;
    }
    return true;
  }
  void suivre() {
    if (a_jour()) return;
    for (size_t c : remplies_) table_[c] = nullptr;
    remplies_.clear();
    vus_.clear();
    for (int i = 0; i < Objet_de_Reference::nb_Objet_de_reference; ++i) {
      Objet_de_Reference* e = Objet_de_Reference::Objets_de_Reference[i];
      vus_.push_back(vu(e));
      if (!e || e->type == Objet_de_Reference::SENTINELLE || e->type < 0) continue;
      if (e->element_actuel < -128 || e->element_actuel > 127) continue;
      const size_t c = cle(static_cast<Uint8>(e->type), static_cast<signed char>(e->element_actuel));
      if (table_[c]) continue;
      table_[c] = e;
      remplies_.push_back(c);
    }
  }
  std::vector<Objet_de_Reference*> table_;
  std::vector<size_t> remplies_;  // the keys set in table_
  std::vector<Vu> vus_;           // the palette the index was built from
};

// The character file of each soldier entry, read once per map: a map places many soldiers of the
// same few entries, and the file does not change while the map is read. The entries of one map
// are few: a short list looked through is cheaper than a hash table.
class PersosLus {
 public:
  const Perso& lire(const Objet_de_Reference* e) {
    for (const auto& [entree, perso] : lus_)
      if (entree == e) return perso;
    lus_.emplace_back(e, LirePerso(e->Nom.c_str()));
    return lus_.back().second;
  }

 private:
  std::vector<std::pair<const Objet_de_Reference*, Perso>> lus_;
};

// Only plain files are maps: a name that designates a device ("/dev/zero" never ends), a pipe
// (opening it waits for a writer) or a folder reads as a file that does not open.
bool lire_fichier(const std::string& nom, std::string& contenu) {
  return platform::readPlainFile(nom, contenu);
}

// ---------------------------------------------------------------------------------------------
// World objects by position, for the objective markers: every object of the table standing
// exactly at a point, without scanning the whole table for every marker.
class IndexPositions {
 public:
  std::vector<Mapping*> a(SDL_Rect p) {
    mettre_a_jour();
    std::vector<Mapping*> hotes;
    auto it = index_.find(cle(p.x, p.y));
    if (it == index_.end()) return hotes;
    for (Mapping* m : it->second)
      if (toujours_la(m) && m->position.x == p.x && m->position.y == p.y) hotes.push_back(m);
    return hotes;
  }
  // An object made by the loader itself (it may have taken a freed slot already indexed).
  void noter(Mapping* m) {
    if (m && m->enregistre && static_cast<long>(m->element_actuel) < indexe_)
      index_[cle(m->position.x, m->position.y)].push_back(m);
  }

 private:
  static uint32_t cle(Sint16 x, Sint16 y) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16) | static_cast<uint16_t>(y);
  }
  static bool toujours_la(Mapping* m) {
    const unsigned long i = m->element_actuel;
    return m->enregistre && i < static_cast<unsigned long>(Mapping::dernier_objet) && Mapping::Objets[i] == m;
  }
  void mettre_a_jour() {
    if (Mapping::dernier_objet < indexe_) {  // the table was compacted: start again
      index_.clear();
      indexe_ = 0;
    }
    for (; indexe_ < Mapping::dernier_objet; ++indexe_) {
      Mapping* m = Mapping::Objets[indexe_];
      if (!m || Mapping::est_emplacement_libre(m)) continue;
      index_[cle(m->position.x, m->position.y)].push_back(m);
    }
  }
  std::unordered_map<uint32_t, std::vector<Mapping*>> index_;
  long indexe_ = 0;
};

// A world object made by the loader: kept when the table took it, deleted otherwise.
template <class T>
T* garder(T* m, IndexPositions& positions) {
  if (!m) return nullptr;
  if (!m->enregistre) {
    delete m;
    return nullptr;
  }
  positions.noter(m);
  return m;
}

bool place_pour(long n) { return Mapping::places_libres() >= n + PLACES_RESERVEES; }

// Places of the soldier table the loader leaves free for the hero and the companion it may bring,
// both made after the map: a map full of soldiers must still give the player a hero.
constexpr long PLACES_HEROS = 2;

// Room in the soldier table for the soldier of this name: a hero-named soldier may bring its
// companion along, which takes a second place.
bool place_soldat_pour(const std::string& nom) {
  const long n = (charcmp(nom.c_str(), "Varkon") || charcmp(nom.c_str(), "Lisk")) ? 2 : 1;
  return Tramer::nb_persos >= 0 && Tramer::nb_persos + n + PLACES_HEROS <= Tramer::CAPACITE;
}

std::string nom_entree(const Objet_de_Reference* e) { return e->Nom.c_str(); }

// World position of a record (fixed 960 x 544 window).
SDL_Rect position_monde(const Enregistrement& r) {
  return Rect(sature16(2L * r.x - 480), sature16(2L * r.y - 544), 0, 0);
}

void creer_objet_cle(const std::string& nom, SDL_Rect p, IndexPositions& positions) {
  const std::string n = "Divers/" + nom;
  if (n == "Divers/Debut.png") {
    general::Debut_map.x = p.x;
    general::Debut_map.y = p.y;
  } else if (n == "Divers/Fin.png") {
    general::Fin_map.x = p.x;
    general::Fin_map.y = p.y;
  } else if (!place_pour(1)) {
    return;
  } else if (n == "Divers/Ascenseur.png") {
    if (!Ascenseur::plein()) garder(new Ascenseur(p), positions);
  } else if (n == "Divers/b-ascenseur.png") {
    garder(new Bouton_Ascenseur(p), positions);
  } else if (n == "Divers/eau.png") {
    if (!Eau::plein()) garder(new Eau(p), positions);
  } else if (n == "Divers/cc-allie.png" || n == "Divers/cc-neutre.png" || n == "Divers/cc-ennemi.png") {
    if (cc::plein()) return;
    const int camp = n == "Divers/cc-allie.png" ? 0 : (n == "Divers/cc-ennemi.png" ? 1 : 2);
    garder(new cc(camp, p), positions);
  }
}

}  // namespace

// =============================================================================================
// Writing

namespace {
// Little-endian into a byte buffer.
void poser16(Uint8* b, int32_t v) {
  b[0] = static_cast<Uint8>(v & 0xFF);
  b[1] = static_cast<Uint8>((v >> 8) & 0xFF);
}
void poser32(Uint8* b, int64_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  b[0] = static_cast<Uint8>(u & 0xFF);
  b[1] = static_cast<Uint8>((u >> 8) & 0xFF);
  b[2] = static_cast<Uint8>((u >> 16) & 0xFF);
  b[3] = static_cast<Uint8>((u >> 24) & 0xFF);
}
}  // namespace

std::string EncoderMap() {
  const int n = std::min<int>(Reference::derniere_Reference, static_cast<int>(Reference::References.size()));
  std::string o;
  // Room for every record at its largest and the properties, so that the text never grows on the
  // way; each record is laid out in a small buffer and appended whole.
  o.reserve(4 + 12 * static_cast<size_t>(std::max(0, n)) + 2 + 4 + 4 + 4 + 5 * 256);
  auto octets = [&](const Uint8* b, size_t l) { o.append(reinterpret_cast<const char*>(b), l); };
  auto u8 = [&](Uint8 v) { o.push_back(static_cast<char>(v)); };
  auto i32 = [&](int64_t v) {
    Uint8 b[4];
    poser32(b, v);
    octets(b, 4);
  };
  // Texts longer than 255 bytes are cut to 255, with a matching length byte.
  auto chaine = [&](const P_char& t) {
    const size_t l = std::min<size_t>(std::strlen(t.c_str()), 255);
    u8(static_cast<Uint8>(l));
    o.append(t.c_str(), l);
  };

  i32(0);  // the record count, known once the records are written
  int64_t nb = 0;
  for (int i = 0; i < n; ++i) {
    Reference* r = Reference::References[static_cast<size_t>(i)];
    if (!r) continue;
    const Uint8 type = r->type;
    if (type == Objet_de_Reference::SENTINELLE) continue;
    Uint8 b[12];
    b[0] = type;
    b[1] = static_cast<Uint8>(r->Origine);
    const SDL_Rect p = r->position;
    poser32(b + 2, p.x);
    poser32(b + 6, p.y);
    if (type == CATEGORIE_OBJECTIFS) poser16(b + 10, r->retourner_vie());
    octets(b, type == CATEGORIE_OBJECTIFS ? 12 : 10);
    ++nb;
  }
  Uint8 compte[4];
  poser32(compte, nb);
  o.replace(0, 4, reinterpret_cast<const char*>(compte), 4);
  u8(static_cast<Uint8>(general::infiltration));
  u8(static_cast<Uint8>(general::Choix_perso));
  i32(general::effectifs_map[1]);
  i32(general::effectifs_map[0]);
  chaine(general::nom_fond);
  chaine(general::nom_sol);
  chaine(general::nom_cine_debut_de_map);
  chaine(general::nom_cine_fin_de_map);
  i32(general::temps_map);
  chaine(general::Meteorologie);
  return o;
}

bool SauvegarderMap() {
  return EcrireFichierJeu(std::string(general::nom_map.c_str()) + ".map", EncoderMap());
}

// =============================================================================================
// Reading

void LireMap() {
  std::string d;
  if (lire_fichier(std::string(general::nom_map.c_str()) + ".map", d)) LireMapOctets(d);
}

void LireMapOctets(std::string_view d) {
  Lecteur L(d);
  const IndexPalette& palette = IndexPalette::actuel();
  PersosLus persos;
  pour_chaque_enregistrement(L, [&](const Enregistrement& r) {
    Objet_de_Reference* e = palette.trouver(r);
    if (!e) return;
    const SDL_Rect pos = Rect(r.x, r.y, 0, 0);
    if (r.type == CATEGORIE_ENNEMIS || r.type == CATEGORIE_ALLIES) {
      Reference_Perso* p = new Reference_Perso(e, pos, persos.lire(e));
      p->compter();
    } else if (r.type == CATEGORIE_OBJECTIFS) {
      new ReferenceCible(e, pos, r.vie);
    } else {
      new Reference(e, pos);
    }
  });
  lire_proprietes(L, false);
}

void LireMap3(const char* n) {
  std::string d;
  if (n && lire_fichier(n, d)) LireMap3Octets(d);
}

void LireMap3Octets(std::string_view d) {
  Lecteur L(d);
  const IndexPalette& palette = IndexPalette::actuel();
  pour_chaque_enregistrement(L, [&](const Enregistrement& r) {
    if (r.type != CATEGORIE_OBJETS_CLES) return;
    Objet_de_Reference* e = palette.trouver(r);
    if (!e || "Divers/" + nom_entree(e) != "Divers/Debut.png") return;
    general::Debut_map.x = r.x;
    general::Debut_map.y = r.y;
  });
  Uint8 b;
  if (!L.u8(b)) return;
  general::infiltration = static_cast<char>(b);
  if (!L.u8(b)) return;
  general::Choix_perso = static_cast<char>(b);
}
void LireMap3(char* n) { LireMap3(static_cast<const char*>(n)); }

void LireMap2() {
  // A map that cannot be opened is drawn on the default backdrop and ground too, never on the
  // previous map's.
  general::nom_fond = "defaut";
  general::nom_sol = "defaut";
  std::string d;
  if (lire_fichier(general::nom_map.c_str(), d)) LireMap2Octets(d);
}

void LireMap2Octets(std::string_view d) {
  Lecteur L(d);
  const IndexPalette& palette = IndexPalette::actuel();
  IndexPositions positions;
  pour_chaque_enregistrement(L, [&](const Enregistrement& r) {
    Objet_de_Reference* e = palette.trouver(r);
    if (!e) return;
    const SDL_Rect p = position_monde(r);
    const std::string nom = nom_entree(e);
    switch (r.type) {
      case CATEGORIE_ENNEMIS:
      case CATEGORIE_ALLIES: {
        // Room for the soldier and a companion it may bring, in the object table and in the
        // soldier table; a record beyond that is skipped like any refused record.
        if (!place_pour(2) || !place_soldat_pour(nom)) break;
        Tramer* t = Tramer::AllouerPerso(nom.c_str(), false);
        if (!t) break;
        t->position = p;
        t->physique = true;
        t->comportement_actuel = COMPORTEMENT_ATTAQUE;
        positions.noter(t);
        break;
      }
      case CATEGORIE_OBSTACLES:
        if (place_pour(1)) garder(new Obstacle(nom.c_str(), p), positions);
        break;
      case CATEGORIE_OBJETS_ANIMES:
        if (place_pour(1)) garder(new Objets_Animes(nom.c_str(), p), positions);
        break;
      case CATEGORIE_OBJETS:
        if (place_pour(2)) {
          if (Objet* o = garder(new Objet(nom.c_str(), p), positions)) o->physique = false;
          garder(new Ombre(nom.c_str(), p), positions);
        }
        break;
      case CATEGORIE_DESTRUCTIBLES:
        if (place_pour(1)) garder(new Objet_Destructible(nom.c_str(), p), positions);
        break;
      case CATEGORIE_OMBRES:
        if (place_pour(1)) garder(new Ombre(nom.c_str(), p), positions);
        break;
      case CATEGORIE_OBJETS_CLES:
        creer_objet_cle(nom, p, positions);
        break;
      case CATEGORIE_VEHICULES_TERRESTRES:
      case CATEGORIE_VEHICULES_AERIENS:
      case CATEGORIE_VEHICULES_POLYVALENTS:
        if (carte_crochets::creer_vehicule && place_pour(1)) {
          Mapping* v = carte_crochets::creer_vehicule(r.type, e->Nom.texte, p);
          positions.noter(v);
        }
        break;
      case CATEGORIE_OBJECTIFS: {
        const int camp = e->relever_camp();
        for (Mapping* hote : positions.a(p))
          if (carte_crochets::attacher_objectif) carte_crochets::attacher_objectif(hote, camp, r.vie);
        break;
      }
      default:
        break;
    }
  });
  lire_proprietes(L, true);
}

// =============================================================================================
// Editor helpers

void CreerMap() {
  Touches.effacer();
  Souris.effacer();
  DesallouerMap();
  char* nom = relever_texte("Veuillez relevez le nom de la nouvelle map", "Nouvelle_map");
  general::nom_map = nom ? nom : "";
  delete[] nom;
  Touches.effacer();
  LireMap();
}

void DesallouerMap() {
  // Deleting an item writes the empty item into its own slot only, once it has been read.
  const size_t n = std::min<size_t>(Reference::References.size(),
                                    static_cast<size_t>(std::max(0, Reference::derniere_Reference)));
  for (size_t i = 0; i < n; ++i) {
    Reference* r = Reference::References[i];
    if (r && r != Reference::Vide && r->type != Objet_de_Reference::SENTINELLE) delete r;
  }
  Reference::References.clear();
  Reference::derniere_Reference = 0;
}

// =============================================================================================
// Mission lists

std::string carte_crochets::resoudre_sans_casse(const std::string& nom) {
  if (nom.empty()) return nom;
  // Looked at, not opened: opening a pipe waits for a writer.
  if (platform::isPlainFile(nom)) return nom;
  std::string dossier = nom[0] == '/' ? "/" : "";
  std::string resolu = dossier;
  size_t debut = nom[0] == '/' ? 1 : 0;
  while (debut <= nom.size()) {
    size_t fin = nom.find('/', debut);
    if (fin == std::string::npos) fin = nom.size();
    const std::string partie = nom.substr(debut, fin - debut);
    if (!partie.empty()) {
      const std::string ici = resolu.empty() ? "." : resolu;
      DIR* dir = opendir(ici.c_str());
      if (!dir) return nom;
      std::string trouve;
      while (dirent* de = readdir(dir)) {
        if (partie == de->d_name) {
          trouve = de->d_name;
          break;
        }
        if (trouve.empty() && strcasecmp(partie.c_str(), de->d_name) == 0) trouve = de->d_name;
      }
      closedir(dir);
      if (trouve.empty()) return nom;
      if (!resolu.empty() && resolu.back() != '/') resolu += '/';
      resolu += trouve;
    }
    debut = fin + 1;
  }
  return resolu;
}

namespace {
bool lire_liste(const char* nom, std::string& contenu) {
  contenu.clear();
  if (!nom) return false;
  return lire_fichier(carte_crochets::resoudre_sans_casse(nom), contenu);
}
}  // namespace

std::string listes::Ligne(std::string_view texte, int map) {
  std::string ligne;
  int k = 0;
  for (char c : texte) {
    if (c == '\n') {
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      if (k == map) return ligne;
      ++k;
      ligne.clear();
    } else {
      ligne.push_back(c);
    }
  }
  // The list ends first: the line being read, as far as it was read.
  return ligne;
}

int listes::NbLignes(std::string_view texte) {
  int n = 1;
  for (char c : texte)
    if (c == '\n' && n < INT32_MAX) ++n;
  return n;
}

char* LireNomMap(int mission, int map) {
  static std::string ligne;
  ligne.clear();
  if (mission < 0 || mission > 6 || !general::FMissions[mission]) return &ligne[0];
  std::string d;
  lire_liste(general::FMissions[mission], d);  // a list that does not open reads as empty
  ligne = listes::Ligne(d, map);
  return &ligne[0];
}

int ReleverNbMap(const char* file) {
  std::string d;
  lire_liste(file, d);
  return listes::NbLignes(d);
}
int ReleverNbMap(char* file) { return ReleverNbMap(static_cast<const char*>(file)); }

int LireNbMapMission(int mission) {
  if (mission < 0 || mission > 6) return 0;
  const std::string nom = "mission" + std::to_string(mission + 1) + ".txt";
  return ReleverNbMap(nom.c_str());
}
