/*
 * Keeps the latest 64 events in a ring driven by one running count, which places the next write
 * and bounds the reads.
 */
#include "modes/career/career_log.h"

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"

namespace career_log_local {

constexpr int32_t kHeld = 64;
CAREER_LOGGED_EVENT events[kHeld];
int32_t count = 0;  // appended since the last clear

}  // namespace career_log_local

void Career_LogEvent(const CAREER_EVENT* event, uint32_t date) {
  using namespace career_log_local;
  if (!event || GameMode_GetLeagueMode() != 3) return;
  events[count % kHeld] = {*event, date};
  ++count;
}

int32_t Career_GetLoggedEventCount() {
  return career_log_local::count < career_log_local::kHeld ? career_log_local::count : career_log_local::kHeld;
}

const CAREER_LOGGED_EVENT* Career_GetLoggedEvent(int32_t n) {
  using namespace career_log_local;
  if (n < 0 || n >= Career_GetLoggedEventCount()) return nullptr;
  // With count 70, n 0 reads index 69 % 64 = 5, the last one written, and n 63 reads index 6, the
  // oldest still held.
  return &events[(count - 1 - n) % kHeld];
}

void Career_ClearEventLog() { career_log_local::count = 0; }
