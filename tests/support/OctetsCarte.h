// Bytes of a map file built by hand: little-endian numbers, item records and counted texts, as
// the map writer lays them out.
#ifndef ORVANTIS_TESTS_OCTETSCARTE_H
#define ORVANTIS_TESTS_OCTETSCARTE_H

#include <cstdint>
#include <string>

namespace testsupport {

inline std::string i32(int32_t v) {
  std::string s;
  for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  return s;
}
// One item record: category, number within it, position.
inline std::string rec(int type, int origine, int x, int y) {
  return std::string(1, static_cast<char>(type)) + static_cast<char>(origine) + i32(x) + i32(y);
}
// A text behind its one-byte length.
inline std::string chaine(const std::string& t) { return std::string(1, static_cast<char>(t.size())) + t; }

}  // namespace testsupport

#endif
