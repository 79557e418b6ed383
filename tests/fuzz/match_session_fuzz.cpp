// Main_LoadMatchSession on hostile league saves. Input: the session block
// (2288 bytes; shorter input must be refused and change nothing). An
// accepted block must leave counts of at most 12 and player references that
// are the session's own records of the side; walking the records through
// the accessors and iterators must stay inside them; saving again and
// loading that must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/match/match_records.h"

namespace {

void Check() {
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* copy = side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
    if (Main_GetActiveCount(side) > 12 || copy->player_count > 12) abort();
    for (const auto& ref : copy->players) {
      if (!ref) continue;
      const auto* record = reinterpret_cast<const MATCH_PLAYER*>(ref.get());
      if (!Main_IsGamePlayerRecord(record) || Main_GetGamePlayer(side, Main_GetGamePlayerSlot(record)) != record)
        abort();
    }
  }
  int32_t n = 0;
  GAMEDATA_PLAYERCOACH_ITERATOR it;
  for (MATCH_PLAYER* r = it.First(); r; r = it.Next())
    if (++n > 28) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> before(MATCH_SESSION_SAVE_SIZE);
  Main_SaveMatchSession(before.data());
  if (!Main_LoadMatchSession(data, static_cast<uint32_t>(size))) {
    std::vector<uint8_t> after(MATCH_SESSION_SAVE_SIZE);
    Main_SaveMatchSession(after.data());
    if (before != after) abort();
    return 0;
  }
  Check();
  std::vector<uint8_t> once(MATCH_SESSION_SAVE_SIZE), twice(MATCH_SESSION_SAVE_SIZE);
  Main_SaveMatchSession(once.data());
  if (!Main_LoadMatchSession(once.data(), MATCH_SESSION_SAVE_SIZE)) abort();
  Main_SaveMatchSession(twice.data());
  if (once != twice) abort();
  return 0;
}
