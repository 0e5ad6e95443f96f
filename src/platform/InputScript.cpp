/*
 * Turns the script text into a list of single events, each with a wait in frames, then plays it
 * from the frame hook. The text is parsed whole before anything is plugged in. From then on each
 * flip calls onFlip, which moves the clock and hands at most one step to the event queue, once the
 * step before it has been polled.
 */
#include "platform/InputScript.h"

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/PlainFile.h"

namespace platform {
namespace {

struct Step {
  int wait;
  SDL_Event event;
};

std::deque<Step> g_steps;
int g_waited = 0;
// Flips since the last step was handed over.
long g_afterEnd = 0;

// Key symbol and the character it types; -1 when the name is unknown.
int keyNamed(const std::string& name, Uint16& unicode) {
  unicode = 0;
  if (name.size() == 1) {
    unicode = static_cast<unsigned char>(name[0]);
    return unicode;
  }
  static const struct {
    const char* name;
    int sym;
    Uint16 unicode;
  } named[] = {{"return", SDLK_RETURN, 13},      {"escape", SDLK_ESCAPE, 27}, {"space", SDLK_SPACE, ' '},
               {"backspace", SDLK_BACKSPACE, 8}, {"tab", SDLK_TAB, 9},        {"up", SDLK_UP, 0},
               {"down", SDLK_DOWN, 0},           {"left", SDLK_LEFT, 0},      {"right", SDLK_RIGHT, 0}};
  for (const auto& k : named)
    if (name == k.name) {
      unicode = k.unicode;
      return k.sym;
    }
  if (name.size() >= 2 && name[0] == 'f') {
    char* end = nullptr;
    const long n = std::strtol(name.c_str() + 1, &end, 10);
    // The end check refuses names such as f1x; f12 gives SDLK_F1 + 11.
    if (*end == '\0' && n >= 1 && n <= 12) return SDLK_F1 + static_cast<int>(n) - 1;
  }
  return -1;
}

bool parse(std::istream& in, std::deque<Step>& steps, std::string& error) {
  std::string line;
  int lineNo = 0, wait = 0;
  // The waits gathered so far go to the next event only: after wait 3 and wait 2, tap a makes a
  // press with wait 5 and a release with wait 0.
  auto add = [&](const SDL_Event& e) {
    steps.push_back({wait, e});
    wait = 0;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    const auto bad = [&] {
      error = "line " + std::to_string(lineNo) + ": " + line;
      return false;
    };
    if (verb == "wait" || verb == "erase") {
      int n = -1;
      if (!(words >> n) || n < 0) return bad();
      if (verb == "wait") wait += n;
      for (int i = 0; verb == "erase" && i < n; ++i) {
        add(keyEvent(SDLK_BACKSPACE, true, 8));
        add(keyEvent(SDLK_BACKSPACE, false, 0));
      }
    } else if (verb == "tap" || verb == "down" || verb == "up" || verb == "hold") {
      std::string name;
      Uint16 unicode = 0;
      int n = 0;
      if (!(words >> name)) return bad();
      const int sym = keyNamed(name, unicode);
      if (sym < 0 || (verb == "hold" && (!(words >> n) || n < 0))) return bad();
      if (verb != "up") add(keyEvent(sym, true, unicode));
      // Only hold sets n, which lands between its press and its release; for the other verbs this
      // adds 0.
      wait += n;
      if (verb != "down") add(keyEvent(sym, false, 0));
    } else if (verb == "type") {
      // Skips the verb and one separator, so further spaces are typed. A bare "type" puts this
      // past the end of the line and types nothing.
      const std::size_t at = line.find("type") + 5;
      const std::string text = at <= line.size() ? line.substr(at) : std::string();
      for (unsigned char c : text) {
        add(keyEvent(c, true, c));
        add(keyEvent(c, false, 0));
      }
    } else if (verb == "quit") {
      SDL_Event e{};
      e.type = e.quit.type = SDL_QUIT;
      add(e);
    } else {
      return bad();
    }
  }
  return true;
}

void onFlip(long frame) {
  advanceClock(10);
  if (g_steps.empty()) {
    // The script has run out: keep closing the window (and answering prompts) until every
    // screen has returned.
    if (++g_afterEnd % 10 == 0) {
      scheduleQuit(frame);
      scheduleKeyTap(frame, SDLK_RETURN, 13);
    }
    return;
  }
  // The screen has not polled the last event yet, so the count of waited frames starts over.
  if (pendingScriptedEvents() > 0) {
    g_waited = 0;
    return;
  }
  // With wait 0 the step goes out on the first flip counted, with wait 3 on the fourth.
  if (++g_waited <= g_steps.front().wait) return;
  scheduleEvent(frame, g_steps.front().event);
  g_steps.pop_front();
  g_waited = 0;
}

}  // namespace

bool startInputScript(const std::string& path, std::string& error) {
  // A plain file only: a folder would read as an empty script, a pipe would wait for a writer.
  std::string text;
  if (!readPlainFile(path, text)) {
    error = "cannot read " + path;
    return false;
  }
  std::istringstream in(text);
  // Parsed into a local list, so a bad line leaves the steps in place untouched.
  std::deque<Step> steps;
  if (!parse(in, steps, error)) return false;
  g_steps = std::move(steps);
  g_waited = 0;
  g_afterEnd = 0;
  useManualClock(0);
  ignoreRealEvents(true);
  // Must come before setFrameHook, since it clears the hook.
  resetScript();
  setFrameHook(&onFlip);
  return true;
}

// A step leaves the list when it is scheduled, before it is polled, hence both tests. The closing
// events sent after the end make this false again until they are taken.
bool inputScriptFinished() { return g_steps.empty() && pendingScriptedEvents() == 0; }

}  // namespace platform
