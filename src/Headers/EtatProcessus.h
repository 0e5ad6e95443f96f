// Every piece of process-wide state of the game in one registry: each namespace-scope variable and
// static data member of the game library is known here by the name the linker gives it, with
// how it is held:
// - a value (snapshot and restore copy it; the `general` ones also have their starting value in
//   EtatGeneral.h);
// - a table built once by start-up, or a constant, and only read afterwards;
// - state held by a module (a cache, the world's tables, the clock, the event script), put back
//   by that module's own reset, which the fresh start calls.
// A test reads the library's symbols and fails when one is missing here (see CONTRIBUTING.md:
// registering a new variable is one line in EtatProcessus.cpp).
#ifndef ORVANTIS_HEADERS_ETATPROCESSUS_H
#define ORVANTIS_HEADERS_ETATPROCESSUS_H

#include <functional>
#include <string>
#include <vector>

namespace etat_processus {

enum class Tenue { VALEUR, TABLE_DE_DEPART, MODULE };

struct Variable {
  const char* nom;  // as the linker shows it demangled: "general::nom_map", "Tramer::limite"
  Tenue tenue;
  const char* qui;  // for a module's state: what holds it and puts it back
  // For a value: takes a copy now and gives what puts that copy back.
  std::function<std::function<void()>()> copier;
};

// The registry, in the order of the list.
const std::vector<Variable>& Variables();
// Whether a name is registered.
bool Connue(const std::string& nom);

// The values of the process as they stand now (every value of the registry: `general`,
// `controles`, `Jeu`, the hooks, the camera's object, the respawn windows...), put back by
// restaurer() or at destruction.
class Instantane {
 public:
  Instantane();
  ~Instantane();
  Instantane(const Instantane&) = delete;
  Instantane& operator=(const Instantane&) = delete;
  void restaurer() const;

 private:
  std::vector<std::function<void()>> remises_;
};

// The process as a program just started and wired, before its start-up: the starting values of
// `general`, the victory flags cleared, no key or button held, the level cleared and no widget
// registered (not even the mouse cursor, which the entry point places after start-up), no arsenal
// (the next start-up builds it), the caches and
// their missing-file lists forgotten, the respawn windows fresh, the water tables to be built
// again, the real clock, no event script, and the modules' hooks as start-up wires them.
void RepartirAZero();

}  // namespace etat_processus

#endif
