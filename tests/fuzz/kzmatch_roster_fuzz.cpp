// kzmatch's roster file check on hostile bytes: a roster save image (the
// save header, then the roster's saved form). The check must read only
// inside the image and say why it refuses one; an image it accepts must
// install.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "league/game_mode/state/league_header.h"
#include "league/roster/roster_data.h"
#include "tools/app/kzmatch_roster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > KZMATCH_ROSTER_FILE_LIMIT) return 0;
  static bool started = [] {
    RosterData_Init();
    GameMode_ClearLeagueHeader();
    return true;
  }();
  (void)started;
  const std::string image(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!KzMatch_CheckRosterImage(image.data(), static_cast<uint32_t>(image.size()), &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!KzMatch_InstallRosterImage(image, &error)) std::abort();
  return 0;
}
