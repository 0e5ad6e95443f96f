/*
 * Turns the arguments into a CommandLine and builds the usage text, without printing or exiting:
 * the caller picks the stream and the exit status. Reading stops at the first argument it cannot
 * accept and returns with error set, keeping whatever was read before it. Both programs therefore
 * test error first, ahead of help and version. The launcher passes its arguments on unchanged, so
 * the game reads the same line a second time.
 */
#include "platform/CommandLine.h"

#include <cstring>

#ifndef ORVANTIS_VERSION_TEXT
#define ORVANTIS_VERSION_TEXT "2.0.0"
#endif

namespace platform {

namespace {
// "2", "3", "fit": the scales a window can take; 0 is fit.
bool readScale(const char* text, int& scale) {
  if (!text) return false;
  if (std::strcmp(text, "fit") == 0) {
    scale = 0;
    return true;
  }
  // The length test refuses "12" and the empty string before the digit is looked at; "2" gives '2'
  // - '0' = 2.
  if (std::strlen(text) == 1 && text[0] >= '1' && text[0] <= '3') {
    scale = text[0] - '0';
    return true;
  }
  return false;
}
}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // Starts at 1 because argv[0] is the program's name, and stops at a null entry even when argc
  // promises more.
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      line.help = true;
    } else if (std::strcmp(a, "--version") == 0) {
      line.version = true;
    } else if (std::strcmp(a, "--fullscreen") == 0) {
      line.fullscreen = 1;
    } else if (std::strcmp(a, "--windowed") == 0) {
      line.fullscreen = 0;
    } else if (std::strcmp(a, "--scale") == 0 || std::strncmp(a, "--scale=", 8) == 0) {
      // The test above leaves only '=' or the terminator at a[7], since "--scale" is 7 characters
      // long. "--scale=2" reads "2" from a + 8; "--scale 2" takes the next argument and moves i
      // past it, so it is not read again as an option. A final "--scale" gives null, and the error
      // then quotes no value.
      const char* value = a[7] == '=' ? a + 8 : (i + 1 < argc ? argv[++i] : nullptr);
      if (!readScale(value, line.scale)) {
        line.error = std::string("--scale takes 1, 2, 3 or fit") +
                     (value ? std::string(", not \"") + value + "\"" : "");
        return line;
      }
    } else if (std::strcmp(a, "--replay") == 0) {
      // An empty name is refused too, because the game takes an empty replay as none asked for.
      // Any other next argument is taken as the name, even one that looks like an option:
      // "--replay --help" asks for a replay called "--help".
      if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0]) {
        line.error = "--replay needs a replay file";
        return line;
      }
      line.replay = argv[++i];
    } else if (std::strcmp(a, "--input-script") == 0) {
      if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0]) {
        line.error = "--input-script needs a script file";
        return line;
      }
      line.inputScript = argv[++i];
    } else {
      // Bare words end here as well, since no argument stands without an option. So does
      // --forget-install unless it is the launcher's only argument, the one case the launcher
      // handles before calling this.
      line.error = std::string("unknown option \"") + a + "\"";
      return line;
    }
  }
  return line;
}

std::string usageText(const std::string& program, const std::string& dataFolder,
                      const std::string& userFolder, bool launcher) {
  std::string t;
  t += "Usage: " + program + " [OPTION]...\n";
  t += "A side-view military action game: two heroes, squads, vehicles, a seven-mission campaign,\n";
  t += "with a map editor and a character creator.\n\n";
  t += "Options:\n";
  t += "  --fullscreen     start in fullscreen (F11 or Alt+Enter switches at any time)\n";
  t += "  --windowed       start in a window\n";
  t += "  --scale N|fit    window scale: 1, 2 or 3 times 960x544, or fit, the largest that fits\n";
  t += "                   the desktop (letterboxed)\n";
  t += "  --replay FILE    watch a replay (Replays/ in the player folder) instead of playing\n";
  t += "  --input-script FILE\n";
  t += "                   play the run from a script of keys instead of the keyboard and mouse,\n";
  t += "                   on a clock that moves 10 ms a frame; the window closes when the script\n";
  t += "                   ends (the tests walk the game with it)\n";
  t += "  --help           print this help and exit\n";
  t += "  --version        print the version of the game and of its libraries and exit\n";
  if (launcher) {
    t += "  --forget-install take the links to the installed files out of the player folder\n";
    t += "                   (before removing the packages); the player's own files stay\n";
  }
  t += "Options given here win over the settings page for this run and are not saved.\n\n";
  t += "Data folder:   " + dataFolder + "\n";
  t += "Player folder: " + userFolder + "\n\n";
  t += "Files read from the player folder (written there by the game):\n";
  t += "  Reglages.txt            settings (display, volumes, mute, language, pass time)\n";
  t += "  Touches.sp              key assignments        Manette.sp   the gamepad's buttons\n";
  t += "  SystemeN.sav PartieN.sav  save slots           Captures/    screenshots (F12)\n";
  t += "  maps and characters made in the editors, under their own names\n";
  t += "Files read from the data folder: pictures, sounds, the catalogs (Objets.txt, Persos.txt,\n";
  t += "...), the mission lists (Mission1.txt ... Mission7.txt), maps and characters.\n\n";
  t += "Keys on every screen: F11 or Alt+Enter fullscreen, M mute, F12 screenshot.\n";
  return t;
}

const char* gameVersion() { return ORVANTIS_VERSION_TEXT; }

}  // namespace platform
