// Player package names from a damaged roster row. Input: a 464-byte player
// row, then a 68-byte uniform record, then a buffer size byte (short input
// is padded with zeros). Every name is built into a heap buffer of exactly
// that size: a name that does not fit is refused and leaves the buffer
// empty, and a written one ends inside it (the sanitizers watch each write).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "render/playermodel/player_names.h"

namespace {

void Check(int32_t built, const char16_t* out, int32_t capacity) {
  if (capacity <= 0) return;
  if (!built && out[0] != 0) std::abort();
  bool ended = false;
  for (int32_t i = 0; i < capacity && !ended; ++i) ended = out[i] == 0;
  if (!ended) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  std::vector<uint8_t> bytes(sizeof(PLAYERDATA) + 68 + 1, 0);
  std::memcpy(bytes.data(), input, size < bytes.size() ? size : bytes.size());
  PLAYERDATA row;
  std::memcpy(&row, bytes.data(), sizeof row);
  const uint8_t* uniform = bytes.data() + sizeof row;
  const int32_t capacity = 1 + bytes.back() % PLAYER_PACKAGE_PATH_CHARACTERS;
  std::vector<char16_t> out(static_cast<size_t>(capacity));
  for (int32_t extension = 0; extension < 2; ++extension) {
    Check(PlayerNames_BuildHeadPackage(&row, extension, out.data(), capacity), out.data(), capacity);
    Check(PlayerNames_BuildStaffHeadPackage(row.word116, extension, out.data(), capacity), out.data(), capacity);
  }
  Check(PlayerNames_BuildShoePackage(&row, out.data(), capacity), out.data(), capacity);
  for (int32_t level = 0; level < 3; ++level)
    Check(PlayerNames_BuildClothPackage(PlayerNames_UniformNeckStyle(uniform), PlayerNames_BodyType(&row), level,
                                        out.data(), capacity),
          out.data(), capacity);
  return 0;
}
