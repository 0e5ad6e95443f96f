// The command line of the game and of its installed launcher. Read before anything else starts:
// `--help` and `--version` answer without a display, without the data tree and without writing
// a byte anywhere; an option the game does not know prints the usage and ends with status 2.
// No SDL here, so the launcher (which links no SDL) reads the same options.
#ifndef ORVANTIS_PLATFORM_COMMANDLINE_H
#define ORVANTIS_PLATFORM_COMMANDLINE_H

#include <string>

namespace platform {

struct CommandLine {
  bool help = false;
  bool version = false;
  int fullscreen = -1;  // -1 as the settings say, 0 --windowed, 1 --fullscreen
  int scale = -1;       // -1 as the settings say, 0 --scale fit, 1..3 --scale N
  std::string replay;   // --replay FILE: the replay to watch instead of the title screen
  // --input-script FILE: the run is played by that script of keys (platform/InputScript.h) on the
  // driven clock instead of by the player. The tests that run the whole program (the install
  // test, the start-up tests) walk the game with it; a player has no use for it.
  std::string inputScript;
  std::string error;  // set when the line cannot be read: the usage follows, status 2
};

// Reads argv[1..argc-1]. The last of --fullscreen / --windowed wins, and so does the last --scale,
// --replay and --input-script.
CommandLine readCommandLine(int argc, const char* const* argv);

// Exit status for a line that cannot be read.
constexpr int STATUS_USAGE = 2;

// The usage text. `program` is the name it was started as; `dataFolder` the data tree it reads
// (or what it would look for), `userFolder` where it writes the player's files.
// `launcher`: the installed launcher's usage, which also offers --forget-install.
std::string usageText(const std::string& program, const std::string& dataFolder,
                      const std::string& userFolder, bool launcher = false);

// The game's version ("2.0.0").
const char* gameVersion();

}  // namespace platform

#endif
