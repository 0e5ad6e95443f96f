// Gamepad play. The game's screens read keys and mouse buttons only (the Touches and Souris
// tables, the key codes of the key-assignment screen), so a pad is plugged in as an input adapter
// of the event seam: its sticks, hat and buttons become the key presses and mouse events the
// current screen already understands. In a level the pad speaks the player's assigned keys (jump,
// be discreet, reload, interact, orders, menu, the four directions), everywhere else it speaks the
// menus' keys (arrows, Return, Escape). Remapped keys therefore work on the pad too.
//
// Default layout (the common layout of pads under Linux):
//   left stick (axes 0/1) or hat 0   the four directions
//   right stick (axes 3/4)           moves the pointer (aim point): full tilt crosses the screen
//                                    in about one second
//   button 0 (A)  jump / Return      button 1 (B)  be discreet / Escape
//   button 2 (X)  reload             button 3 (Y)  interact
//   button 4 (left shoulder)         the secondary weapon (right mouse button)
//   button 5 (right shoulder) or the right trigger (axis 5)   fire (left mouse button)
//   button 6 (back)   the order screen / Escape
//   button 7 (start)  the menu / Return
// "Manette.sp" beside "Touches.sp" may remap every number (see loadMapping).
#ifndef ORVANTIS_INPUT_GAMEPAD_H
#define ORVANTIS_INPUT_GAMEPAD_H

#include <SDL.h>

#include <string>
#include <vector>

namespace gamepad {

// Which axes and buttons of the pad play which part. -1 leaves a part unplayed.
struct Mapping {
  int moveX = 0, moveY = 1;  // left stick
  int aimX = 3, aimY = 4;    // right stick
  int fireAxis = 5;          // right trigger (pressed past the dead zone toward +)
  int buttonA = 0, buttonB = 1, buttonX = 2, buttonY = 3;
  int leftShoulder = 4, rightShoulder = 5, back = 6, start = 7;
  int hat = 0;          // the D-pad
  int deadZone = 8000;  // axis values with |v| <= deadZone count as centred
  bool operator==(const Mapping& o) const;
};

// The mapping in force.
Mapping& mapping();

// "Manette.sp": one "name value" pair a line (names as in Mapping: moveX, aimY, buttonA, deadZone,
// ...). Unknown names, malformed lines and out-of-range numbers are skipped; a missing or unreadable
// file (not a plain file, or larger than 4 KiB) leaves the defaults. True when the file was read.
extern const char* const kFile;
bool loadMapping(const std::string& path = kFile);
// Writes the mapping in force with the game's atomic writer. False when nothing was written.
bool saveMapping(const std::string& path = kFile);
// The text saveMapping writes.
std::string formatMapping(const Mapping& m);

// Opens the first pad SDL sees and starts translating its events; nothing (and no change to any
// screen) when there is none. Returns whether a pad is in use.
bool openFirstPad();
// Starts / stops translating joystick events whether or not a device is open (tests drive the pad
// with scripted joystick events through the event seam).
void enable();
void disable();
bool enabled();
// Forgets every held control and the pointer position (tests).
void reset();

// While a LevelInput lives, pad events polled are translated for the level (the player's keys);
// otherwise for the menus. The level's frame loop holds one around its own event reading and
// releases it while a screen of its own (pause, orders) runs.
class LevelInput {
 public:
  LevelInput();
  ~LevelInput();
  LevelInput(const LevelInput&) = delete;
  LevelInput& operator=(const LevelInput&) = delete;

 private:
  bool before_;
};
class MenuInput {
 public:
  MenuInput();
  ~MenuInput();
  MenuInput(const MenuInput&) = delete;
  MenuInput& operator=(const MenuInput&) = delete;

 private:
  bool before_;
};
bool inLevel();

// Pointer speed of the right stick at full tilt, in pixels a second.
constexpr double kAimSpeed = 960.0;

}  // namespace gamepad

#endif
