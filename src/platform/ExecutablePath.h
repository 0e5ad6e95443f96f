// Where the running program lives, so the game can find the data generated beside it.
#ifndef ORVANTIS_PLATFORM_EXECUTABLEPATH_H
#define ORVANTIS_PLATFORM_EXECUTABLEPATH_H

#include <string>

namespace platform {

// The absolute path of the running executable (from /proc/self/exe); when the system does not
// tell, argv0 as given (empty for null).
std::string executablePath(const char* argv0);

}  // namespace platform

#endif
