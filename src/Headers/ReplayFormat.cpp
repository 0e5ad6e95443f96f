// The replay file, encoded and decoded (layout in docs/REPLAYS.md). Numbers are little-endian;
// the passes store only what changed since the pass before, so a pass without change is one byte.
#include <cstring>

#include "Replay.h"

namespace replay {

// NiveauPret puts this text in the header and Decodeur::ouvrir compares it for exact equality, so
// changing a single character here makes recordings written under the former value refused.
const char* const VERSION_JEU = "2.0.0";

namespace {

// The first byte of a pass.
enum : std::uint8_t {
  F_TOUCHES = 0x01,  // key codes that changed
  F_GAUCHE = 0x02,   // the left button (the trigger) went down or up, and no other button changed
  // How the aim moved (two bits): not at all, by the same step as in the last pass (nothing
  // follows), by a step near it (one byte: two signed nibbles), or by any step (two numbers).
  F_VISEE = 0x0C,
  V_MEME_PAS = 0x04,
  V_PROCHE = 0x08,
  V_LIBRE = 0x0C,
  F_POINTEUR_VISEE = 0x10,  // the camera was given the pointer where the aim stands after the reading
  F_SUITE = 0x20,           // a second byte of flags follows
  // 0x40 stands for one quiet pass and 0x7F for 64. The decoder tests this bit together with
  // F_FIN, so a byte with both bits set is not taken for a run.
  F_SERIE = 0x40,           // alone: (low six bits + 1) passes without any change
  F_FIN = 0x80,             // alone: the end
};
constexpr int SERIE_MAX = 64;
// The second byte.
enum : std::uint8_t {
  S_TEMPS = 0x01,      // the pass's times differ from the last pass's
  S_POINTEUR = 0x02,   // the camera was given the pointer elsewhere than the aim
  S_EVENEMENT = 0x04,  // something else the player did
  S_EMPREINTE = 0x08,  // the world's fingerprint
  S_SOURIS = 0x10,     // the mouse buttons changed otherwise: all of them follow
  S_ECRANS = 0x20,     // order screens were opened (format 2 on)
  // Bits outside these masks are refused by the decoder as an unknown flag. The two differ by
  // S_ECRANS alone (0x1F + 0x20 = 0x3F), so a new flag has to enter the mask of the format that
  // brings it.
  S_CONNUS_V1 = 0x1F,
  S_CONNUS = 0x3F,
};

// Least significant byte first: fixe(o, 0x0102, 2) appends 02 then 01. Bits above the n bytes are
// dropped, and n must not pass 8, or the shift would exceed the width of v.
void fixe(std::string& o, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Seven bits per byte, lowest first, with the high bit set while more bytes follow: 300 becomes AC
// 02. Zero takes the single byte 00, which ecrire_ecrans uses to end a list.
void varint(std::string& o, std::uint64_t v) {
  while (v >= 0x80) {
    o.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  o.push_back(static_cast<char>(v));
}
// Maps 0, -1, 1, -2 to 0, 1, 2, 3, so that small steps in either direction stay short as varints.
// The right shift by 63 spreads the sign bit: all ones for a negative v, zero otherwise.
std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The low bit is the sign and the rest the size: 3 gives 1 ^ -1 = -2.
std::int64_t dezigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}
void texte(std::string& o, const std::string& s) {
  // A longer text is cut silently, by bytes and not by characters. Its length goes in one byte, so
  // LONGUEUR_TEXTE_MAX must stay at 255 or less, or the reader would lose its place.
  const std::size_t n = s.size() < LONGUEUR_TEXTE_MAX ? s.size() : LONGUEUR_TEXTE_MAX;
  o.push_back(static_cast<char>(n));
  o.append(s, 0, n);
}

// The order screens of a pass: their count, then for each its kind, the walking keys held when it
// opened, and its passes as a list of varints ended by 0 (odd c: (c + 1) / 2 passes without any
// event; even c: one pass with c / 2 events, which follow).
void ecrire_ecrans(std::string& o, const std::vector<EcranLu>& ecrans) {
  varint(o, ecrans.size());
  for (const EcranLu& e : ecrans) {
    o.push_back(static_cast<char>(e.cache));
    o.push_back(static_cast<char>(e.touches & 0x0F));
    for (const TourEcran& t : e.tours) {
      if (t.evenements.empty()) {
        // Three quiet passes are written as 5, which the reader turns back into 5 / 2 + 1 = 3. A
        // run of no passes is left out, because 0 * 2 - 1 would wrap to a huge number.
        if (t.passes > 0) varint(o, static_cast<std::uint64_t>(t.passes) * 2 - 1);
        continue;
      }
      // Three events are written as 6. The value is at least 2 here, so it cannot be mistaken for
      // the 0 that ends the list. The number of passes is not written: an even value means one.
      varint(o, t.evenements.size() * 2);
      for (const EvenementEcran& v : t.evenements) {
        o.push_back(static_cast<char>(v.sorte));
        switch (v.sorte) {
          case EvenementEcran::TOUCHE_ENFONCEE:
          case EvenementEcran::TOUCHE_RELACHEE:
            varint(o, v.code);
            break;
          case EvenementEcran::BOUTON_ENFONCE:
          case EvenementEcran::BOUTON_RELACHE:
            // A button event is its button followed by the pointer position, hence the fall into
            // the case of a mouse move. lire_ecrans falls through in the same way and must be kept
            // in step.
            o.push_back(static_cast<char>(v.code));
            [[fallthrough]];
          case EvenementEcran::SOURIS_DEPLACEE:
            varint(o, v.x);
            varint(o, v.y);
            break;
          default:
            break;
        }
      }
    }
    o.push_back(0);
  }
}

}  // namespace

// Makes text taken from a file fit for a message. The cast to unsigned char matters where char is
// signed: bytes above 127, as in accented UTF-8 text, would otherwise be negative and be replaced
// too.
std::string Lisible(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return r;
}

const char* NomIssue(int issue) {
  switch (issue) {
    case GAGNEE:
      return "won";
    case QUITTEE:
      return "left";
    case PERDUE:
      return "lost";
    case RECOMMENCEE:
      return "retried";
    case COUPEE:
      return "cut short";
    // FERMEE is named here, and so is a number outside the list.
    default:
      return "closed";
  }
}

long EcranLu::passes() const {
  long n = 0;
  for (const TourEcran& t : tours) n += t.passes;
  return n;
}

std::uint64_t Fnv1a(const std::string& octets) {
  std::uint64_t h = 1469598103934665603ULL;
  // Reading the bytes as unsigned keeps those above 127 from spreading their sign into the upper
  // bits of h. The results are stored in replays and compared at playback, so a change in the
  // computation would make existing recordings fail to match.
  for (unsigned char c : octets) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// --- encoding ---

void Encodeur::entete(const Entete& e) {
  // Starts a recording afresh, so it has to come before the first passe(). FinNiveau encodes the
  // header a second time and puts it in place of the first by length, which works because the date
  // is the one field changed in between and has a fixed size.
  octets_.clear();
  passes_ = 0;
  version_ = e.version_format;
  octets_.append(reinterpret_cast<const char*>(MAGIC), 4);
  fixe(octets_, e.version_format, 2);
  texte(octets_, e.version_jeu);
  texte(octets_, e.carte);
  octets_.push_back(static_cast<char>(e.mission));
  octets_.push_back(static_cast<char>(e.map));
  octets_.push_back(static_cast<char>(e.pilote));
  fixe(octets_, static_cast<std::uint64_t>(e.date), 8);
  // Files beyond the limit are left out without a word. The count fills one byte, so FICHIERS_MAX
  // must not exceed 255.
  const std::size_t n = e.fichiers.size() < FICHIERS_MAX ? e.fichiers.size() : FICHIERS_MAX;
  octets_.push_back(static_cast<char>(n));
  for (std::size_t i = 0; i < n; ++i) {
    texte(octets_, e.fichiers[i].nom);
    octets_.push_back(e.fichiers[i].present ? 1 : 0);
    fixe(octets_, e.fichiers[i].empreinte, 8);
  }
  const Depart& d = e.depart;
  fixe(octets_, d.graine, 4);
  for (std::int32_t v : {d.perso, d.fusil, d.pistolet, d.projectile, d.melee, d.aura})
    fixe(octets_, static_cast<std::uint32_t>(v), 4);
  fixe(octets_, static_cast<std::uint64_t>(d.experience), 8);
  for (std::int32_t v : {d.missions_finies, d.maps_finies_mission, d.maps_finies})
    fixe(octets_, static_cast<std::uint32_t>(v), 4);
  octets_.push_back(d.mode_cache ? 1 : 0);
  fixe(octets_, static_cast<std::uint32_t>(d.reapparitions[0]), 4);
  fixe(octets_, static_cast<std::uint32_t>(d.reapparitions[1]), 4);
  fixe(octets_, static_cast<std::uint64_t>(d.age_fenetre), 8);
  octets_.push_back(d.fenetre_en_cours ? 1 : 0);
  // The number of keys goes before them so that a reader built with another number refuses the
  // file instead of misreading what follows.
  octets_.push_back(static_cast<char>(TOUCHES_ASSIGNEES));
  for (std::int32_t v : d.touches) fixe(octets_, static_cast<std::uint32_t>(v), 4);
  fixe(octets_, static_cast<std::uint64_t>(d.horloge_ouverture), 8);
  fixe(octets_, static_cast<std::uint64_t>(d.horloge_cinematique), 8);
  fixe(octets_, static_cast<std::uint64_t>(d.horloge), 8);
  // The state against which the first pass is compared. Decodeur::ouvrir sets the same values
  // after reading the header; if the two differed, the passes would decode to other times and
  // positions.
  avant_ = Passe();
  avant_.t_lecture = avant_.t_verification = d.horloge;
  ecart_lecture_ = ecart_verification_ = 0;
  pointeur_x_ = pointeur_y_ = 0;
  pas_x_ = pas_y_ = 0;
  serie_ = 0;
}

void Encodeur::passe(const Passe& p) {
  // Times are kept as two gaps: from the last check to this reading, then from this reading to its
  // check. After a check at 1000, a pass at 1016 and 1018 gives 16 and 2; the next, at 1034 and
  // 1036, gives the same gaps and needs no time bytes.
  const std::int64_t dl = p.t_lecture - avant_.t_verification, dv = p.t_verification - p.t_lecture;
  std::uint8_t f = 0, g = 0;
  if (dl != ecart_lecture_ || dv != ecart_verification_) g |= S_TEMPS;
  if (!p.basculees.empty()) f |= F_TOUCHES;
  // The exclusive or leaves the bits of the buttons that changed. Exactly 0x02 means the left
  // button alone, which a flag can tell; for other changes the whole button state is written.
  const std::uint8_t boutons = p.souris ^ avant_.souris;
  if (boutons == 0x02)
    f |= F_GAUCHE;
  else if (boutons)
    g |= S_SOURIS;
  std::int64_t px = 0, py = 0;
  if (p.visee) {
    px = static_cast<std::int64_t>(p.visee_x) - avant_.visee_x;
    py = static_cast<std::int64_t>(p.visee_y) - avant_.visee_y;
    // What is stored is the change of step, not the step itself, so an aim moving at a steady
    // speed costs nothing beyond its flag.
    const std::int64_t rx = px - pas_x_, ry = py - pas_y_;
    // A step of zero equal to the last one is not marked V_MEME_PAS, since the decoder refuses
    // that flag when there is no step to repeat. It goes on to V_PROCHE, with a byte of 0.
    if (rx == 0 && ry == 0 && (px != 0 || py != 0))
      f |= V_MEME_PAS;
    else if (rx >= -8 && rx <= 7 && ry >= -8 && ry <= 7)
      f |= V_PROCHE;
    else
      f |= V_LIBRE;
  }
  if (p.pointeur) {
    if (p.pointeur_a_la_visee)
      f |= F_POINTEUR_VISEE;
    else
      g |= S_POINTEUR;
  }
  if (p.evenement != AUCUN) g |= S_EVENEMENT;
  if (p.a_empreinte) g |= S_EMPREINTE;
  // In format 1 the screens are dropped here, as its readers do not know the flag.
  const bool ecrans = !p.ecrans.empty() && version_ >= 2;
  if (ecrans) g |= S_ECRANS;
  if (g) f |= F_SUITE;
  // Passes without any change are counted in one byte per run.
  if (f == 0) {
    // The first quiet pass appends 0x40, and the second rewrites that byte as 0x41. The 64th makes
    // it 0x7F, after which serie_ returns to 0 and the next quiet pass starts a new byte.
    if (serie_ > 0 && serie_ < SERIE_MAX) {
      octets_[octets_.size() - 1] = static_cast<char>(F_SERIE | serie_);
    } else {
      octets_.push_back(static_cast<char>(F_SERIE));
      serie_ = 0;
    }
    ++serie_;
    ++passes_;
    if (serie_ == SERIE_MAX) serie_ = 0;
    // The aim did not move, so the step is forgotten, as the decoder does for the same pass. The
    // times still advance below, because the next gap is measured from this pass's check.
    pas_x_ = pas_y_ = 0;
    avant_.t_lecture = p.t_lecture;
    avant_.t_verification = p.t_verification;
    return;
  }
  // Ends the run. Otherwise the next quiet pass would overwrite the last byte of the pass written
  // here.
  serie_ = 0;
  octets_.push_back(static_cast<char>(f));
  if (g) octets_.push_back(static_cast<char>(g));
  // From here the fields follow the order in which Decodeur::suivante reads them: times, keys,
  // buttons, aim, pointer, event, screens, fingerprint. Nothing in the file marks where a field
  // begins, so the two orders must change together.
  if (g & S_TEMPS) {
    varint(octets_, zigzag(dl));
    varint(octets_, zigzag(dv));
    ecart_lecture_ = dl;
    ecart_verification_ = dv;
  }
  if (f & F_TOUCHES) {
    varint(octets_, p.basculees.size());
    for (std::uint16_t c : p.basculees) varint(octets_, c);
  }
  if (g & S_SOURIS) octets_.push_back(static_cast<char>(p.souris));
  if ((f & F_VISEE) == V_PROCHE) {
    // The x difference takes the low nibble and y the high one, in two's complement. After a step
    // of (5, -2), a step of (7, -3) differs by (2, -1) and gives F2.
    octets_.push_back(static_cast<char>(((px - pas_x_) & 0x0F) | (((py - pas_y_) & 0x0F) << 4)));
  } else if ((f & F_VISEE) == V_LIBRE) {
    varint(octets_, zigzag(px - pas_x_));
    varint(octets_, zigzag(py - pas_y_));
  }
  if (p.visee) {
    pas_x_ = static_cast<std::int32_t>(px);
    pas_y_ = static_cast<std::int32_t>(py);
    avant_.visee_x = p.visee_x;
    avant_.visee_y = p.visee_y;
  } else {
    pas_x_ = pas_y_ = 0;
  }
  // The pointer's base moves only when a position is written out. A pointer given at the aim
  // leaves it alone, on both sides, so later differences still start from the same point.
  if (p.pointeur && !p.pointeur_a_la_visee) {
    if (g & S_POINTEUR) {
      varint(octets_, zigzag(static_cast<std::int64_t>(p.pointeur_x) - pointeur_x_));
      varint(octets_, zigzag(static_cast<std::int64_t>(p.pointeur_y) - pointeur_y_));
    }
    pointeur_x_ = p.pointeur_x;
    pointeur_y_ = p.pointeur_y;
  }
  if (g & S_EVENEMENT) octets_.push_back(static_cast<char>(p.evenement));
  if (g & S_ECRANS) ecrire_ecrans(octets_, p.ecrans);
  if (g & S_EMPREINTE) fixe(octets_, p.empreinte, 8);
  avant_.t_lecture = p.t_lecture;
  avant_.t_verification = p.t_verification;
  avant_.souris = p.souris;
  ++passes_;
}

void Encodeur::fin(std::uint8_t issue, std::uint64_t empreinte_finale) {
  serie_ = 0;
  octets_.push_back(static_cast<char>(F_FIN));
  // Format 1 knew no cut-short outcome: such a run was "closed".
  if (version_ < 2 && issue > ISSUE_MAX_V1) issue = FERMEE;
  octets_.push_back(static_cast<char>(issue));
  // The decoder compares this count with the passes it has read, which reveals a file whose passes
  // were lost or added.
  varint(octets_, static_cast<std::uint64_t>(passes_));
  fixe(octets_, empreinte_finale, 8);
}

// --- decoding ---

bool Decodeur::lire_octet(std::uint8_t& v) {
  if (pos_ >= octets_.size()) return false;
  v = static_cast<std::uint8_t>(octets_[pos_++]);
  return true;
}

bool Decodeur::lire_varint(std::uint64_t& v) {
  v = 0;
  // Ten bytes at most, with shifts from 0 to 63: of the tenth byte, just the lowest bit still
  // fits. Stopping there also keeps the shift below the width of v, beyond which it would be
  // undefined.
  for (int decalage = 0; decalage < 64; decalage += 7) {
    std::uint8_t o;
    if (!lire_octet(o)) return false;
    v |= static_cast<std::uint64_t>(o & 0x7F) << decalage;
    if (!(o & 0x80)) return true;
  }
  return false;  // more than ten bytes: not a number this writer makes
}

bool Decodeur::lire_signe(std::int64_t& v) {
  std::uint64_t u;
  if (!lire_varint(u)) return false;
  v = dezigzag(u);
  return true;
}

bool Decodeur::lire_fixe(std::uint64_t& v, int n) {
  // Asked before anything is read, so a failure leaves pos_ and v untouched. The second test
  // covers a position past the end, where the unsigned subtraction would wrap to a large number.
  if (octets_.size() - pos_ < static_cast<std::size_t>(n) || pos_ > octets_.size()) return false;
  v = 0;
  for (int i = 0; i < n; ++i)
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(octets_[pos_ + i])) << (8 * i);
  pos_ += static_cast<std::size_t>(n);
  return true;
}

bool Decodeur::lire_texte(std::string& s) {
  std::uint8_t n;
  // The length must be read first: once lire_octet has succeeded, pos_ is at most the size and the
  // subtraction cannot wrap.
  if (!lire_octet(n) || octets_.size() - pos_ < n) return false;
  s.assign(octets_, pos_, n);
  pos_ += n;
  return true;
}

bool Decodeur::abimee(const char* quoi) {
  // Returns false so that callers can return its result directly. The message also serves as a
  // state: while erreur_ is not empty, suivante() refuses to go on.
  erreur_ = "The replay is damaged at byte " + std::to_string(pos_) + " (" + quoi +
            "): it stops after pass " + std::to_string(passes_lues_) + ".";
  return false;
}

bool Decodeur::ouvrir(const std::string& octets) {
  // Keeps its own copy of the bytes. On true, pos_ stands at the first pass; on false, erreur_
  // holds a sentence for the player.
  octets_ = octets;
  pos_ = 0;
  entete_ = Entete();
  fini_ = false;
  erreur_.clear();
  passes_lues_ = 0;
  passes_annoncees_ = 0;
  issue_ = FERMEE;
  std::uint64_t v = 0;
  // Six bytes are the four of MAGIC and the two of the format number, so the lire_fixe below
  // cannot fail and its result is not looked at.
  if (octets_.size() < 6 || std::memcmp(octets_.data(), MAGIC, 4) != 0) {
    erreur_ = "Not a replay: cannot be played.";
    return false;
  }
  pos_ = 4;
  lire_fixe(v, 2);
  entete_.version_format = static_cast<std::uint16_t>(v);
  version_ = entete_.version_format;
  if (version_ < VERSION_FORMAT_MIN || version_ > VERSION_FORMAT) {
    erreur_ = "Recorded in replay format " + std::to_string(entete_.version_format) +
              " (this game reads formats " + std::to_string(VERSION_FORMAT_MIN) + " to " +
              std::to_string(VERSION_FORMAT) + "): cannot be played.";
    return false;
  }
  const char* const coupe = "Replay header cut short: cannot be played.";
  if (!lire_texte(entete_.version_jeu)) return (erreur_ = coupe, false);
  // Checked as soon as it is read, so a recording of another version is named as such even if the
  // rest of its header is laid out differently or cut.
  if (entete_.version_jeu != VERSION_JEU) {
    erreur_ = "Recorded by Orvantis " + Lisible(entete_.version_jeu) + " (this is " + VERSION_JEU +
              "): cannot be played.";
    return false;
  }
  std::uint8_t n = 0;
  if (!lire_texte(entete_.carte) || !lire_octet(entete_.mission) || !lire_octet(entete_.map) ||
      !lire_octet(entete_.pilote) || entete_.pilote > 1 || !lire_fixe(v, 8))
    return (erreur_ = coupe, false);
  entete_.date = static_cast<std::int64_t>(v);
  if (!lire_octet(n)) return (erreur_ = coupe, false);
  for (int i = 0; i < n; ++i) {
    Fichier f;
    std::uint8_t present = 0;
    if (!lire_texte(f.nom) || !lire_octet(present) || present > 1 || !lire_fixe(f.empreinte, 8))
      return (erreur_ = coupe, false);
    f.present = present == 1;
    entete_.fichiers.push_back(f);
  }
  Depart& d = entete_.depart;
  if (!lire_fixe(v, 4)) return (erreur_ = coupe, false);
  d.graine = static_cast<std::uint32_t>(v);
  for (std::int32_t* c : {&d.perso, &d.fusil, &d.pistolet, &d.projectile, &d.melee, &d.aura}) {
    // Going through 32 unsigned bits brings negative values back: FF FF FF FF is read as
    // 4294967295 and becomes -1.
    if (!lire_fixe(v, 4)) return (erreur_ = coupe, false);
    *c = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  if (!lire_fixe(v, 8)) return (erreur_ = coupe, false);
  d.experience = static_cast<std::int64_t>(v);
  for (std::int32_t* c : {&d.missions_finies, &d.maps_finies_mission, &d.maps_finies}) {
    if (!lire_fixe(v, 4)) return (erreur_ = coupe, false);
    *c = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  std::uint8_t cache = 0, nt = 0, fenetre = 0;
  if (!lire_octet(cache) || cache > 1) return (erreur_ = coupe, false);
  d.mode_cache = cache == 1;
  for (std::int32_t& r : d.reapparitions) {
    if (!lire_fixe(v, 4)) return (erreur_ = coupe, false);
    r = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  if (!lire_fixe(v, 8) || !lire_octet(fenetre) || fenetre > 1) return (erreur_ = coupe, false);
  d.age_fenetre = static_cast<std::int64_t>(v);
  d.fenetre_en_cours = fenetre == 1;
  if (!lire_octet(nt) || nt != TOUCHES_ASSIGNEES) return (erreur_ = coupe, false);
  for (std::int32_t& t : d.touches) {
    if (!lire_fixe(v, 4)) return (erreur_ = coupe, false);
    t = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  for (std::int64_t* h : {&d.horloge_ouverture, &d.horloge_cinematique, &d.horloge}) {
    if (!lire_fixe(v, 8)) return (erreur_ = coupe, false);
    *h = static_cast<std::int64_t>(v);
    // The clock of a game runs from 0 and never goes back.
    if (*h < 0 || *h > (std::int64_t(1) << 50))
      return (erreur_ = "Replay header damaged (clock): cannot be played.", false);
  }
  // Equal times are accepted, as when a level has no wait between two of these moments.
  if (d.horloge_cinematique < d.horloge_ouverture || d.horloge < d.horloge_cinematique)
    return (erreur_ = "Replay header damaged (clock): cannot be played.", false);
  avant_ = Passe();
  avant_.t_lecture = avant_.t_verification = d.horloge;
  ecart_lecture_ = ecart_verification_ = 0;
  pointeur_x_ = pointeur_y_ = 0;
  pas_x_ = pas_y_ = 0;
  serie_ = 0;
  return true;
}

bool Decodeur::suivante(Passe& p) {
  // False means either the end or damage: fini() tells them apart, and erreur() says what was
  // wrong. After either, further calls change nothing.
  if (fini_ || !erreur_.empty()) return false;
  std::uint8_t f, g = 0;
  if (serie_ > 0) {
    --serie_;
    f = 0;
  } else {
    if (!lire_octet(f)) return abimee("the file ends before its last pass");
    if ((f & 0xC0) == F_SERIE) {
      // This pass is the first of the run, and serie_ counts those still to come: 0x41 gives this
      // one and one more.
      serie_ = f & 0x3F;
      f = 0;
    }
  }
  if (f & F_FIN) {
    std::uint64_t n = 0, h = 0;
    // The end byte must stand alone, so the other bits must be clear. fini_ is set after the count
    // and the length have been checked too, so it vouches for the whole file having been read.
    if (f != F_FIN || !lire_octet(issue_) || issue_ > (version_ < 2 ? ISSUE_MAX_V1 : ISSUE_MAX) ||
        !lire_varint(n) || !lire_fixe(h, 8))
      return abimee("unreadable end");
    if (n != static_cast<std::uint64_t>(passes_lues_)) return abimee("the end counts other passes");
    if (pos_ != octets_.size()) return abimee("bytes after the end");
    passes_annoncees_ = static_cast<long>(n);
    empreinte_finale_ = h;
    fini_ = true;
    return false;
  }
  if (f & F_SUITE) {
    if (!lire_octet(g)) return abimee("the file ends in a pass");
    // The encoder writes a second byte when it has a flag to put in it, so a zero is damage. A
    // format 1 file that carries the flag for order screens is refused here as well.
    if (g == 0 || (g & ~(version_ < 2 ? S_CONNUS_V1 : S_CONNUS))) return abimee("unknown flag");
    if ((g & S_POINTEUR) && (f & F_POINTEUR_VISEE)) return abimee("two pointers");
  }
  // The pass is filled afresh, its key list keeping its room (no allocation for a pass of keys).
  p.basculees.clear();
  p.souris = 0;
  p.visee = p.pointeur = p.pointeur_a_la_visee = p.a_empreinte = false;
  p.visee_x = p.visee_y = p.pointeur_x = p.pointeur_y = 0;
  p.evenement = AUCUN;
  p.ecrans.clear();
  p.empreinte = 0;
  std::int64_t a = 0, b = 0;
  if (g & S_TEMPS) {
    if (!lire_signe(a) || !lire_signe(b)) return abimee("unreadable times");
    ecart_lecture_ = a;
    ecart_verification_ = b;
  }
  // No pass of the game lasts a day; times beyond that are damage.
  constexpr std::int64_t JOUR = 86400000;
  // The gaps checked may be those of an earlier pass, kept when S_TEMPS is absent. Refusing
  // negative ones keeps the clock from going back, and the limit on the last check keeps the sums
  // below far from overflow.
  if (ecart_lecture_ < 0 || ecart_verification_ < 0 || ecart_lecture_ > JOUR || ecart_verification_ > JOUR ||
      avant_.t_verification > (std::int64_t(1) << 50))
    return abimee("times out of range");
  p.t_lecture = avant_.t_verification + ecart_lecture_;
  p.t_verification = p.t_lecture + ecart_verification_;
  if (f & F_TOUCHES) {
    std::uint64_t n = 0;
    if (!lire_varint(n) || n == 0 || n > static_cast<std::uint64_t>(CODES_TOUCHES))
      return abimee("key count");
    // Each code is at least a byte: a count beyond what is left is damage, not a reason to reserve.
    if (n > octets_.size() - pos_) return abimee("key count beyond the file");
    p.basculees.reserve(static_cast<std::size_t>(n));
    for (std::uint64_t i = 0; i < n; ++i) {
      std::uint64_t c = 0;
      if (!lire_varint(c) || c >= static_cast<std::uint64_t>(CODES_TOUCHES)) return abimee("key code");
      p.basculees.push_back(static_cast<std::uint16_t>(c));
    }
  }
  // Buttons start from the last pass, and F_GAUCHE flips bit 1 of that: a missed pass would leave
  // the trigger inverted until the buttons are next written in full.
  p.souris = avant_.souris;
  if ((g & S_SOURIS) && (f & F_GAUCHE)) return abimee("two button changes");
  if (f & F_GAUCHE) p.souris = static_cast<std::uint8_t>(p.souris ^ 0x02);
  if ((g & S_SOURIS) && !lire_octet(p.souris)) return abimee("mouse buttons");
  std::int64_t px = 0, py = 0;
  const std::uint8_t visee = f & F_VISEE;
  // Steps and moves stay far inside the screen's coordinates; beyond is damage (and sums of such
  // numbers would overflow).
  constexpr std::int64_t ECART_MAX = 1 << 20;
  auto hors = [](std::int64_t v) { return v < -ECART_MAX || v > ECART_MAX; };
  if (visee == V_LIBRE) {
    if (!lire_signe(a) || !lire_signe(b) || hors(a) || hors(b)) return abimee("aim");
    px = pas_x_ + a;
    py = pas_y_ + b;
  } else if (visee == V_PROCHE) {
    std::uint8_t o;
    if (!lire_octet(o)) return abimee("aim");
    // Turns a nibble back into a number from -8 to 7: 2 becomes 10 - 8 = 2, and 15 becomes 7 - 8 =
    // -1.
    px = pas_x_ + ((o & 0x0F) ^ 8) - 8;
    py = pas_y_ + ((o >> 4) ^ 8) - 8;
  } else if (visee == V_MEME_PAS) {
    if (pas_x_ == 0 && pas_y_ == 0) return abimee("aim step without a step");
    px = pas_x_;
    py = pas_y_;
  }
  if (visee) {
    const std::int64_t x = avant_.visee_x + px, y = avant_.visee_y + py;
    // These are the limits of the 16-bit coordinates of an SDL_Rect. As both the old and the new
    // aim lie within them, the step is at most 65535 either way and fits the 32 bits it is stored
    // in.
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX) return abimee("aim out of range");
    p.visee = true;
    p.visee_x = avant_.visee_x = static_cast<std::int32_t>(x);
    p.visee_y = avant_.visee_y = static_cast<std::int32_t>(y);
    pas_x_ = static_cast<std::int32_t>(px);
    pas_y_ = static_cast<std::int32_t>(py);
  } else {
    pas_x_ = pas_y_ = 0;
  }
  if (f & F_POINTEUR_VISEE) {
    // The coordinates stay 0 in this case: AppliquerPasse takes them from the hero's aim.
    p.pointeur = true;
    p.pointeur_a_la_visee = true;
  }
  if (g & S_POINTEUR) {
    if (!lire_signe(a) || !lire_signe(b) || hors(a) || hors(b)) return abimee("pointer");
    const std::int64_t x = pointeur_x_ + a, y = pointeur_y_ + b;
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX)
      return abimee("pointer out of range");
    p.pointeur = true;
    p.pointeur_x = pointeur_x_ = static_cast<std::int32_t>(x);
    p.pointeur_y = pointeur_y_ = static_cast<std::int32_t>(y);
  }
  if (g & S_EVENEMENT) {
    if (!lire_octet(p.evenement) || p.evenement == AUCUN ||
        p.evenement > (version_ < 2 ? EVENEMENT_MAX_V1 : EVENEMENT_MAX))
      return abimee("event");
  }
  // lire_ecrans has already put its own reason in erreur_, so abimee is not called again over it.
  if ((g & S_ECRANS) && !lire_ecrans(p.ecrans)) return false;
  if (g & S_EMPREINTE) {
    if (!lire_fixe(p.empreinte, 8)) return abimee("fingerprint");
    p.a_empreinte = true;
  }
  // The aim was carried over where it was read; the times and buttons are carried over here, once
  // the pass has been read in full.
  avant_.t_lecture = p.t_lecture;
  avant_.t_verification = p.t_verification;
  avant_.souris = p.souris;
  ++passes_lues_;
  return true;
}

bool Decodeur::lire_ecrans(std::vector<EcranLu>& ecrans) {
  std::uint64_t n = 0;
  // A screen takes at least three bytes: a count beyond what is left is damage.
  if (!lire_varint(n) || n == 0 || n > ECRANS_PAR_PASSE_MAX || n > (octets_.size() - pos_) / 3)
    return abimee("order screen count");
  ecrans.resize(static_cast<std::size_t>(n));
  for (EcranLu& e : ecrans) {
    e.tours.clear();
    if (!lire_octet(e.cache) || e.cache > 1 || !lire_octet(e.touches) || e.touches > 0x0F)
      return abimee("order screen");
    long passes = 0;
    for (;;) {
      std::uint64_t c = 0;
      if (!lire_varint(c)) return abimee("order screen pass");
      if (c == 0) break;
      TourEcran t;
      if (c & 1) {
        // (c + 1) / 2 passes, counted without c + 1 wrapping round to none at the top of the range.
        const std::uint64_t n = c / 2 + 1;
        // passes never exceeds the limit, so the subtraction is not negative. Comparing with what
        // remains, rather than adding first, keeps a huge count from overflowing the sum.
        if (n > static_cast<std::uint64_t>(PASSES_ECRAN_MAX - passes))
          return abimee("order screen open too long");
        t.passes = static_cast<long>(n);
      } else {
        // Each event is at least a byte.
        if (c / 2 > EVENEMENTS_ECRAN_MAX || c / 2 > octets_.size() - pos_)
          return abimee("order screen events beyond the file");
        if (passes >= PASSES_ECRAN_MAX) return abimee("order screen open too long");
        t.evenements.resize(static_cast<std::size_t>(c / 2));
        for (EvenementEcran& v : t.evenements) {
          std::uint64_t code = 0, x = 0, y = 0;
          if (!lire_octet(v.sorte) || v.sorte == 0 || v.sorte > EvenementEcran::SORTE_MAX)
            return abimee("order screen event");
          switch (v.sorte) {
            case EvenementEcran::TOUCHE_ENFONCEE:
            case EvenementEcran::TOUCHE_RELACHEE:
              if (!lire_varint(code) || code >= static_cast<std::uint64_t>(CODES_TOUCHES))
                return abimee("order screen key");
              v.code = static_cast<std::uint16_t>(code);
              break;
            case EvenementEcran::BOUTON_ENFONCE:
            case EvenementEcran::BOUTON_RELACHE: {
              std::uint8_t bouton = 0;
              if (!lire_octet(bouton)) return abimee("order screen button");
              v.code = bouton;
            }
              [[fallthrough]];
            case EvenementEcran::SOURIS_DEPLACEE:
              // The limit of 16 bits is tested before the casts below, which would otherwise fold
              // 65536 into 0.
              if (!lire_varint(x) || !lire_varint(y) || x > 0xFFFF || y > 0xFFFF)
                return abimee("order screen pointer");
              v.x = static_cast<std::uint16_t>(x);
              v.y = static_cast<std::uint16_t>(y);
              break;
            default:
              break;
          }
        }
      }
      // For a pass with events, t.passes was not set above and keeps the value that TourEcran
      // gives it.
      passes += t.passes;
      e.tours.push_back(std::move(t));
    }
  }
  return true;
}

bool Resumer(const std::string& octets, Resume& r) {
  // Reads the whole replay without playing it. False means that the header was refused; damage
  // further on still returns true, with complet false and the reason in r.erreur, so callers must
  // look at both.
  Decodeur d;
  r = Resume();
  if (!d.ouvrir(octets)) {
    r.erreur = d.erreur();
    return false;
  }
  r.entete = d.entete();
  // One Passe serves for the whole file, which lets suivante() reuse the room of its key list.
  Passe p;
  while (d.suivante(p)) {
  }
  r.passes = d.passes_lues();
  r.complet = d.fini();
  // A replay that breaks off has no outcome that can be read, so it counts as FERMEE.
  r.issue = d.fini() ? d.issue() : static_cast<std::uint8_t>(FERMEE);
  if (!d.fini()) r.erreur = d.erreur();
  return true;
}

}  // namespace replay
