/*
 * Stores one start time per side, with the largest float meaning no start yet.
 */
#include "gameplay/courteval/play_clock.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"

namespace play_clock_local {
float starts[2] = {3.4028235e38f, 3.4028235e38f};
}  // namespace play_clock_local

void CourtEval_StartPlayClock(const TEAM_GAME_RECORD* team) {
  // Masking with 1 keeps the index inside the two entries; the getter masks the same way, so both
  // reach the same one.
  if (team) play_clock_local::starts[team->side_index & 1] = GameTimer_GetRootSeconds();
}

float CourtEval_GetPlayClockStart(const TEAM_GAME_RECORD* team) {
  return team ? play_clock_local::starts[team->side_index & 1] : 3.4028235e38f;
}

void CourtEval_ResetPlayClocks() { play_clock_local::starts[0] = play_clock_local::starts[1] = 3.4028235e38f; }
