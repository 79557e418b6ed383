// The actor core's evaluation of a pass from the ball holder to one
// team-mate, as the scripted offence's pass waits ask it: no pass possible
// now, the holder busy, the receiver covered (his receive test, or with the
// lane flag the pass lane) or open, and then whether his pass score reaches
// the caller's threshold. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t ACTOR_PASS_NONE = 0;        // no pass to the receiver is possible now
constexpr int32_t ACTOR_PASS_COVERED = 1;     // receiver covered or lane blocked
constexpr int32_t ACTOR_PASS_OPEN_BELOW = 2;  // open but below the threshold, or the holder busy
constexpr int32_t ACTOR_PASS_NOW = 3;

constexpr float ACTOR_PASS_LANE_RADIUS = 100.0f;
constexpr float ACTOR_PASS_LANE_RADIUS_THROW_IN = 300.0f;  // in game state 8
constexpr float ACTOR_PASS_LANE_WIDTH = 50.0f;

// In order: 0 without a holder holding the current ball, a team-mate
// receiver other than him, or a pass that fits the two now
// (MultiAnim_CanPassTo); 2 while the holder's stack carries a busy row; 1
// when the receiver fails his receive test (Behavior_CanReceiveAdvance).
// Then the receiver's pass is scored (CourtEval_ScorePassTarget): with the
// lane flag the lane is blocked (1) unless the scored pass's target lies
// within the lane radius of the receiver's spot and not more than the lane
// width behind it along his run (Behavior_TestPassLane, his planar velocity
// as the direction); else 3 when the threshold is not above the score, 2
// otherwise. The out point (when given) gets the scored pass's target.
int32_t Actor_EvaluatePassTo(GAME_ACTOR* holder, GAME_ACTOR* receiver, const float spot[4], float out[4],
                             float threshold, int32_t lane_check);
