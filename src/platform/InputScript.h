// Scripted input for a whole run of the program, read from a text file named by the game's
// `--input-script FILE` option: how the installed game is walked through its screens headless
// (the install test, the start-up tests of a whole program). With a script the clock is driven (each
// flip moves it 10 ms), the real event queue is not read, and the window is closed once the script
// has run out, so the run always ends.
//
// One step a line; blank lines and lines starting with '#' are skipped:
//   wait N        N more frames before the next step
//   tap KEY       press and release      down KEY / up KEY    press / release
//   hold KEY N    press, N frames, release
//   type TEXT     every byte of the rest of the line typed (Latin-1)
//   erase N       N backspaces
//   quit          close the window
// KEY is one character (its own key) or return, escape, space, backspace, tab, up, down, left,
// right, f1 ... f12. Each step waits for the screen to have taken the previous one, then one
// frame (plus its wait) more.
#ifndef ORVANTIS_PLATFORM_INPUTSCRIPT_H
#define ORVANTIS_PLATFORM_INPUTSCRIPT_H

#include <string>

namespace platform {

// Reads the script and plugs it in (frame hook, driven clock, real events ignored). False, with
// the line at fault in `error`, when the file is not a plain file that can be read or a line is
// not understood; then nothing is plugged in.
bool startInputScript(const std::string& path, std::string& error);
// True once every step has been delivered and taken.
bool inputScriptFinished();

}  // namespace platform

#endif
