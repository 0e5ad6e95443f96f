// The player's own folder for an installed game. The game reads every file relative to its working
// directory and writes its saves, keys, maps and characters there too; an installed data tree is
// read-only, so the game is started in a folder of the player's that mirrors the installed tree:
// the same folders, made real, and a link to every installed file. A file the game writes replaces
// its link (the atomic writer never writes through a link), so the player's own saves, maps and
// characters are found before the installed ones of the same name and the install never changes.
#ifndef ORVANTIS_PLATFORM_USERTREE_H
#define ORVANTIS_PLATFORM_USERTREE_H

#include <string>
#include <vector>

namespace platform {

// The player's folder: $XDG_DATA_HOME/orvantis, or $HOME/.local/share/orvantis when XDG_DATA_HOME
// is unset, empty or not an absolute path (such a value is to be ignored). Empty when neither
// gives an absolute folder.
std::string userDataFolder(const char* xdgDataHome, const char* home);

struct MirrorReport {
  long linksMade = 0;                  // links created or pointed again at the installed file
  long linksRemoved = 0;               // links to files the install no longer has
  long filesKept = 0;                  // the player's own files standing where the install has a file
  std::vector<std::string> conflicts;  // entries left alone (a file where the install has a folder)
};

// Makes `user` (created when missing) mirror `installed`: every installed folder becomes a real
// folder, every installed file gets a link to it unless the player has a file of that name, links
// that point elsewhere (an older install) are pointed at the installed file again, and links left
// dangling by an update are removed. The player's own files and folders are never touched.
// Returns false, with a reason in `error`, when the mirror cannot be made at all.
bool mirrorTree(const std::string& installed, const std::string& user, MirrorReport& report,
                std::string& error);

struct ForgetReport {
  long linksRemoved = 0;          // links to the install (or left dangling by its removal)
  long foldersRemoved = 0;        // folders left empty by that
  std::vector<std::string> kept;  // the player's own files that stay, relative to the folder
};

// Undoes the mirror in `user` before the game is removed: every link into `installed` and every
// dangling link goes, then every folder left empty (the player's folder itself too); the player's
// own files, folders with files and links elsewhere stay and are listed in `kept`. A missing
// `user` is nothing to forget. False, with a reason in `error`, when `user` is not a folder.
bool forgetInstall(const std::string& installed, const std::string& user, ForgetReport& report,
                   std::string& error);

}  // namespace platform

#endif
