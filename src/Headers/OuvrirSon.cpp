// The sound cache and the rotating effect channels.
#include "OuvrirSon.h"

#include "FichiersAbsents.h"

#include <string>
#include <unordered_map>
#include "platform/PlainFile.h"

std::vector<FSOUND_SAMPLE*>& Sons = *new std::vector<FSOUND_SAMPLE*>();
std::deque<P_char> nom_Sons;
std::vector<bool> garderSon;
std::vector<long> nb_apparition_Son;
long nb_Sons = 0;
int canal_actuel = 10;

namespace {
std::unordered_map<std::string, long>& index_sons() {
  static std::unordered_map<std::string, long> index;
  return index;
}
}  // namespace

FSOUND_SAMPLE* AllouerSon(const char* nom, bool garder) {
  if (!nom) return nullptr;
  const std::string cle(nom);
  auto it = index_sons().find(cle);
  // A hit only raises the request count; the keep mark stays the one given by the request that
  // loaded the sample, whatever garder says now.
  if (it != index_sons().end()) {
    ++nb_apparition_Son[it->second];
    return Sons[it->second];
  }
  if (absents::connu(cle)) return nullptr;
  FSOUND_SAMPLE* s = platform::isPlainFile(nom) ? FSOUND_Sample_Load(-1, nom, 0, 0, 0) : nullptr;
  if (!s) {
    absents::noter(nom);
    return nullptr;
  }
  Sons.push_back(s);
  nom_Sons.emplace_back(nom);
  garderSon.push_back(garder);
  nb_apparition_Son.push_back(1);
  // nb_Sons still holds the old count here, which is the index of the sample just pushed: with 3
  // samples cached, the name maps to 3 and the count then becomes 4.
  index_sons().emplace(nom, nb_Sons);
  ++nb_Sons;
  return s;
}

void OublierSons() {
  static std::vector<FSOUND_SAMPLE*>& anciens = *new std::vector<FSOUND_SAMPLE*>();
  anciens.insert(anciens.end(), Sons.begin(), Sons.end());
  Sons.clear();
  nom_Sons.clear();
  garderSon.clear();
  nb_apparition_Son.clear();
  index_sons().clear();
  nb_Sons = 0;
  canal_actuel = 10;
}

void Jouer_son(FSOUND_SAMPLE* son, int volume) {
  int c = canal_actuel;
  FSOUND_StopSound(c);
  FSOUND_PlaySound(c, son);
  FSOUND_SetVolume(c, volume);
  canal_actuel = c + 1;
  // After channel 127 the value 128 wraps to 10. That makes 118 channels, so a long sound is cut
  // when the 118th call after its own comes back to its channel.
  if (canal_actuel >= 128) canal_actuel = 10;
}
