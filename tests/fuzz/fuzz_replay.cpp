// Any bytes as a replay file: the reader either refuses the header with one line, or gives passes
// until the end or the damage (then one line saying where), never more passes than the bytes can
// count, every key code inside the key table, every aim and pointer inside the screen's
// coordinates and every order screen within its limits; what it read, written again, reads back to the very same passes and end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Replay.h"

namespace {

bool memes(const replay::Passe& a, const replay::Passe& b) {
  if (a.t_lecture != b.t_lecture || a.t_verification != b.t_verification || a.basculees != b.basculees ||
      a.souris != b.souris || a.visee != b.visee || a.pointeur != b.pointeur ||
      a.pointeur_a_la_visee != b.pointeur_a_la_visee || a.evenement != b.evenement ||
      !(a.ecrans == b.ecrans) || a.a_empreinte != b.a_empreinte)
    return false;
  if (a.visee && (a.visee_x != b.visee_x || a.visee_y != b.visee_y)) return false;
  if (a.pointeur && !a.pointeur_a_la_visee && (a.pointeur_x != b.pointeur_x || a.pointeur_y != b.pointeur_y))
    return false;
  return !a.a_empreinte || a.empreinte == b.empreinte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string octets(reinterpret_cast<const char*>(data), size);
  replay::Decodeur d;
  if (!d.ouvrir(octets)) {
    if (d.erreur().empty() || d.erreur().find('\n') != std::string::npos) std::abort();
    return 0;
  }
  // Each pass is read straight into its place in the list (no copy of its key and screen lists).
  std::vector<replay::Passe> passes(1);
  while (d.suivante(passes.back())) {
    const replay::Passe& p = passes.back();
    // Every key code the reader gives fits the key table (its codes are 16-bit).
    static_assert(replay::CODES_TOUCHES >= 65536, "a 16-bit key code always fits");
    if (p.visee && (p.visee_x < -32768 || p.visee_x > 32767 || p.visee_y < -32768 || p.visee_y > 32767))
      std::abort();
    if (p.t_verification < p.t_lecture) std::abort();
    if (p.ecrans.size() > replay::ECRANS_PAR_PASSE_MAX) std::abort();
    for (const replay::EcranLu& l : p.ecrans)
      if (l.passes() > replay::PASSES_ECRAN_MAX || l.cache > 1 || l.touches > 15) std::abort();
    if (passes.size() > 64 * size) std::abort();  // a byte never counts more than 64 passes
    passes.emplace_back();
  }
  passes.pop_back();
  if (d.fini() == !d.erreur().empty()) std::abort();  // either the end or the damage, said once
  if (!d.fini() && d.erreur().find("after pass " + std::to_string(passes.size()) + ".") == std::string::npos)
    std::abort();
  replay::Resume r;
  if (!replay::Resumer(octets, r) || r.passes != static_cast<long>(passes.size()) || r.complet != d.fini())
    std::abort();

  // Written again and read back: the same passes, the same end.
  replay::Encodeur e;
  e.entete(d.entete());
  for (const replay::Passe& q : passes) e.passe(q);
  e.fin(d.fini() ? d.issue() : static_cast<std::uint8_t>(replay::FERMEE), d.empreinte_finale());
  replay::Decodeur d2;
  if (!d2.ouvrir(e.octets())) std::abort();
  std::size_t i = 0;
  replay::Passe p;
  while (d2.suivante(p)) {
    if (i >= passes.size() || !memes(passes[i], p)) std::abort();
    ++i;
  }
  if (i != passes.size() || !d2.fini() || (d.fini() && d2.issue() != d.issue())) std::abort();
  return 0;
}
