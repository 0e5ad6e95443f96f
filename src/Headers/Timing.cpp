#include "Timing.h"

#include <algorithm>

#include "platform/Clock.h"

namespace {
GuetMinuteurs* g_guet = nullptr;  // the watch on, if any
}  // namespace

Timing::Timing()
    : duree_en_cours(platform::ticks()),
      duree_de_depart(duree_en_cours),
      en_cours(false),
      reprise_(0),
      reprise_le_(-1) {}

void Timing::remise_a_zero() {
  const long maintenant = platform::ticks();
  duree_de_depart = (reprise_le_ >= 0 && reprise_le_ == maintenant) ? reprise_ : maintenant;
  reprise_le_ = -1;
}

void Timing::oublier_regard() {
  duree_en_cours = duree_de_depart - (1L << 40);
  reprise_le_ = -1;
}

long Timing::cycle(int duree) {
  if (g_guet) g_guet->vus_.push_back({this, duree, g_guet->qui_});
  const long vu_avant = duree_en_cours;
  duree_en_cours = platform::ticks();
  // The clock only runs backwards when it is started again (a test driving the clock from 0 after
  // another, or SDL's tick count wrapping after 49 days): an interval begun "in the future" would
  // otherwise hold its owner still for that long (a weapon that never fires again). It starts now.
  if (duree_en_cours < duree_de_depart) duree_de_depart = duree_en_cours;
  reprise_le_ = -1;
  if (!(en_cours && duree_de_depart + duree < duree_en_cours)) return 2;
  // Fired. The next interval begins where this one was due when the owner was watching: it came
  // due since the previous look, and that look is at most one period old (so the restart is never
  // more than one period behind now and the next firing is at least one look away). A timer that
  // nobody looked at for a while (a trigger just pulled again, a key pressed again, a level left
  // paused) starts from now as it always did, so a long stall never turns into a burst.
  const long echeance = duree_de_depart + duree;
  const bool a_l_heure = vu_avant <= echeance && duree_en_cours - vu_avant <= duree;
  reprise_ = a_l_heure ? echeance : duree_en_cours;
  reprise_le_ = duree_en_cours;
  return 3;
}

void GuetMinuteurs::commencer() {
  vus_.clear();
  qui_ = 0;
  g_guet = this;
}

void GuetMinuteurs::finir() {
  if (g_guet == this) g_guet = nullptr;
}

GuetMinuteurs::~GuetMinuteurs() { finir(); }

bool GuetMinuteurs::du(const Vu& v, long maintenant) {
  const Timing& t = *v.minuteur;
  if (maintenant < t.duree_de_depart) return true;  // cycle() would start it again
  return t.en_cours && t.duree_de_depart + v.duree < maintenant;
}

bool GuetMinuteurs::rien_ne_change() const {
  const long maintenant = platform::ticks();
  for (const Vu& v : vus_)
    if (du(v, maintenant)) return false;
  return true;
}

std::vector<long> GuetMinuteurs::dus() const {
  const long maintenant = platform::ticks();
  std::vector<long> qui;
  for (const Vu& v : vus_)
    if (du(v, maintenant) && std::find(qui.begin(), qui.end(), v.qui) == qui.end()) qui.push_back(v.qui);
  return qui;
}

void GuetMinuteurs::revoir() {
  GuetMinuteurs* avant = g_guet;
  g_guet = nullptr;  // looking again notes nothing new
  for (const Vu& v : vus_) v.minuteur->cycle(v.duree);
  g_guet = avant;
}
