// The cinematics of the demo campaign: each map opens and closes with its own scene, told in the
// order the maps are played, in English like the menus. Only the closing scene of the citadel,
// the last map of the last mission, ends the war. The two scenes of maps made in the editor with
// untouched properties ("Queno", "khhio" on the map-properties screen) belong to no map and stay
// neutral, since they may open and close any level.
//
// The art generator draws one picture per entry of `images` (Cinematiques/<nom>1.jpg, 2.jpg, ...:
// the cinematic player shows them until one is missing); each picture shows its lines of text.
// The campaign maps name their scenes in tools/campaign/maps/*.txt ("cine <opening> <closing>").
#ifndef ORVANTIS_TOOLS_CAMPAIGN_SCENES_H
#define ORVANTIS_TOOLS_CAMPAIGN_SCENES_H

#include <string>
#include <vector>

namespace campagne {

struct Scene {
  std::string nom;     // cinematic name (never ends with a digit: the picture number follows it)
  std::string carte;   // the mission-list line of the map it opens or closes; "" for the defaults
  bool fin_de_guerre;  // the campaign's ending
  std::vector<std::vector<std::string>> images;  // the lines of each picture, at most 4 a picture
};

// Lines stay within the picture's text box (840 px of 22-point text).
constexpr size_t LARGEUR_LIGNE_MAX = 56;

inline const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"Queno", "", false, {{"Orvantis.", "The front line is ahead."}}},
      {"khhio", "", false, {{"The fighting here is over.", "Regroup and wait for orders."}}},

      {"prologue",
       "Cartes/m1-1.map",
       false,
       {{"Orvantis, year zero. The borders are burning.", "The Orvantis army crossed the river at dawn."},
        {"Varkon leads squad Zel through the Varn woods.", "Orders: retake the relay post on the tree line."},
        {"Stay together. Good luck."}}},
      {"varn_tenue",
       "Cartes/m1-1.map",
       false,
       {{"The relay post is ours again.", "Radio reports: the enemy falls back to the ford."}}},

      {"gue_debut",
       "Cartes/m1-2.map",
       false,
       {{"Rain all night. The Varn river has burst its banks.",
         "Across the ford their marksmen are waiting."}}},
      {"gue_fin",
       "Cartes/m1-2.map",
       false,
       {{"The ford is crossed and the Varn valley is free.", "But the enemy army still holds the south."}}},

      {"khar_debut",
       "Cartes/m2-1.map",
       false,
       {{"Mission 2. The Khar dunes, far to the south.", "Lisk is dropped to cut the enemy's fuel line."}}},
      {"khar_fin",
       "Cartes/m2-1.map",
       false,
       {{"The Khar depot burns: their tanks will run dry.", "A captured map names a listening post: Orsk."}}},

      {"orsk_debut",
       "Cartes/m3-1.map",
       false,
       {{"Mission 3. Night over the Orsk listening post.", "Not a sound. Blow up the radar and the antenna,",
         "then reach the extraction point unseen."}}},
      {"orsk_fin",
       "Cartes/m3-1.map",
       false,
       {{"Orsk is deaf and blind.", "Their next convoy will sail for Mereth unwatched."}}},

      {"mereth_debut",
       "Cartes/m4-1.map",
       false,
       {{"Mission 4. The Mereth docks.", "Hold our supply depot whatever the cost,",
         "and find Colonel Drask in the harbour office."}}},
      {"mereth_fin",
       "Cartes/m4-1.map",
       false,
       {{"Drask is down and the docks are ours.", "His orders point to a post under Sael bay."}}},

      {"sael_debut",
       "Cartes/m5-1.map",
       false,
       {{"Mission 5. Beneath Sael bay, among the reefs.",
         "Keep to the sea-floor plates:", "below them there is nothing but the deep."}}},
      {"sael_fin",
       "Cartes/m5-1.map",
       false,
       {{"The sunken command post is flooded.", "The enemy pulls its last column north, to lake Ysk."}}},

      {"ysk_debut",
       "Cartes/m6-1.map",
       false,
       {{"Mission 6. Snow over the frozen lake Ysk.",
         "Their column crosses the ice in ten minutes:", "take the command centres before it arrives."}}},
      {"ysk_fin",
       "Cartes/m6-1.map",
       false,
       {{"The column is broken on the ice.", "Only the capital, Tarvos, stands between us and peace."}}},

      {"tarvos_debut",
       "Cartes/m7-1.map",
       false,
       {{"Mission 7. Rain over Tarvos, the enemy capital.", "Varkon and Lisk fight side by side.",
         "Major Venn holds the avenue."}}},
      {"tarvos_fin",
       "Cartes/m7-1.map",
       false,
       {{"The avenue is taken.", "The last of their army shuts itself in the citadel."}}},

      {"citadelle",
       "Cartes/m7-2.map",
       false,
       {{"The citadel of Tarvos, last enemy stronghold.", "Its garrison waits below the ramparts."},
        {"Take the citadel and the war is over."}}},
      {"victoire",
       "Cartes/m7-2.map",
       true,
       {{"The last enemy centres have fallen.", "The citadel of Tarvos flies our colours."},
        {"Orvantis is free.", "Thank you for playing!"}}},
  };
  return scenes;
}

}  // namespace campagne

#endif
