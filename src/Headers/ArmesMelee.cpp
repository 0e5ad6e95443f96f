// Blades in the hand: the strike frames drawn at the blade's offsets from the soldier's hand.
// (A blade's construction, reach picture and strike answer live with the other weapon kinds; the
// auras only answer the soldier, who switches them.)
#include "Armes.h"
#include "Headers.h"

short Katana::afficher_arme(SDL_Rect pos, int frame, int dir) {
  const double z = general::zoom;
  const int n = katana ? katana->relever_nb_frame() : 0;
  long x = pos.x, y = pos.y;
  if (dir == 1) {
    // Mirrored about the hand: the width of the frame shown (0 without a strip).
    const int k = n > 0 ? ((frame % n) + n) % n : 0;
    const long W = n > 0 ? katana->relever_largeur(k) : 0;
    x = static_cast<long>(130 * z - W * z + x);
  }
  const int dx[3] = {x0, x1, x2}, dy[3] = {y0, y1, y2};
  if (frame >= 0 && frame <= 2) {
    x = static_cast<long>(dir == 1 ? x - dx[frame] * z : x + dx[frame] * z);
    y = static_cast<long>(dy[frame] * z + y);
  }
  if (n > 0) {
    SDL_Rect p = {sature16(x), sature16(y), 0, 0};
    katana->bliting(frame, p, dir == 1 ? 1 : 0, general::dezoom != 0);
  }
  return 0;
}
