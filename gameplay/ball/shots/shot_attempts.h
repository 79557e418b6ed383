// The bookkeeping of a shot attempt around the matchup tables: the value
// credits of an attempt, the tracked attempt and lane shooter the
// contested-ball test reads, and the undo of an event's counters. Main
// thread only; nothing while the matchup hooks are switched off.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

struct BALL_TRACKED_ATTEMPT {
  int32_t kind;  // 2 or 3; 0 none
  GAME_ACTOR* shooter;
  GAME_ACTOR* lane_shooter;  // the tracked shooter
  GAME_ACTOR* last_shooter;
};
BALL_TRACKED_ATTEMPT* Ball_GetTrackedAttempt();
// Game start.
void Ball_ResetTrackedAttempt();

// Kind 0 in a free throw's state (category 0x2f), else 3 for a ball with
// the three-point flag, else 2. A positive up ramp credits matchup counter
// 33 (two) or 31 (three); a positive down ramp at the shooter's basket
// distance tracks the attempt; a shooter in the lane becomes the tracked
// shooter. The last attempt's shooter is always kept. Returns the lane
// test (0 without a ball or shooter, or with the hooks off).
int32_t Ball_RecordShotAttempt(GAME_BALL* ball, GAME_ACTOR* shooter, float value);
// With a tracked shooter: a shot in flight that does not count forgets
// him, and so, in game states 10 and 18, does a ball neither in flight,
// rebounding nor dead (every ball state reads 8 in the local variant 2).
void Ball_UpdateTrackedAttempt();
// Event kind 2 takes 1 off the player's matchup counter 8 (sub-kind 3), 4
// (sub-kind 0) or 3 (sub-kind 1).
void Ball_UndoEventCounters(int32_t kind, int32_t sub_kind, GAME_ACTOR* player);
