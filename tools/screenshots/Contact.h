// The contact sheet of the README: soldiers of each sex and side in several actions with their
// arms at three angles, every vehicle and every weapon, each drawn by the game's own drawing
// (the soldier's paper doll, the vehicle, the weapon lying on the floor) on the screen and copied
// into one picture.
#ifndef ORVANTIS_SCREENSHOTS_CONTACT_H
#define ORVANTIS_SCREENSHOTS_CONTACT_H

#include <string>

namespace shots {

// Needs the game started (tables, pictures, palette). Leaves the world empty. False when the
// sheet cannot be written.
bool PlancheContact(const std::string& chemin, double echelle);

}  // namespace shots

#endif
