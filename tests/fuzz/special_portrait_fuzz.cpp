// The saved special portrait on hostile bytes, as the league load hands it
// over: a block is taken only when it is exactly the saved size with the
// size word 0x20000, and then saves back byte for byte; anything else
// leaves the special portrait empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "presentation/overlay/posed/portrait_capture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Overlay_InitSpecialPortrait();
    return Overlay_GetSpecialPortrait() != nullptr;
  }();
  if (!ready || size > 2 * OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE) return 0;
  PLAYERDATA player{};
  player.word28 = 12;
  player.unique_id = 34;
  const int32_t taken = Overlay_LoadSpecialPortrait(data, static_cast<uint32_t>(size), &player);
  uint32_t word = 0;
  if (size >= 4) std::memcpy(&word, data, 4);
  const bool sound = size == OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE && word == 0x20000u;
  if ((taken == 1) != sound || Overlay_IsSpecialPortraitValid() != (sound ? 1 : 0)) abort();
  static std::vector<uint8_t> saved(OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE);
  if (Overlay_SaveSpecialPortrait(saved.data(), &player) != 1) abort();
  if (sound ? std::memcmp(saved.data(), data, size) != 0 : (saved[0] | saved[1] | saved[2] | saved[3]) != 0) abort();
  Overlay_ClearSpecialPortrait();
  return 0;
}
