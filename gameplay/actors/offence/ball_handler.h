// What a computer-controlled offensive player does with the ball, each
// frame it holds it: finish at the rim, run the best ball-handler option,
// play the transition (shoot, pass along the pass order, drive, hit a
// cutter or a team-mate ahead), pass to the best open target, or hold the
// ball. Also the two option scorers the player AI's choosers call (the rim
// pass of the ball handler and the basket cut of an off-ball player) and
// the trailer behaviour's update.
//
// A pass is always asked through Behavior_RequestPass. The transition
// coordinator (transition.h) gives the run state, the option, the pass
// orders and lane kinds, and keeps the pass target this code chose with
// its distance to the attacked basket. A receiver's pass refusal (its
// animation-state pair) is forgotten 10 s after its stamp. Walks over the
// pass orders take, for each order below the coordinator's ordered count,
// the player of the slot holding it; an order no slot holds, or a slot
// without a player, is skipped.
//
// Distances are planar centimetres; the attacked basket (the rim point)
// is (0, direction x 1274.445). No draws. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BEHAVIOR_OPTION_SLOT;

constexpr float BALL_HANDLER_NO_SCORE = -1.0f;
constexpr float BALL_HANDLER_RIM_PASS_SCORE = 0.05f;

// 1 when an action was started. `argument` is the pass flag argument of
// the calling behaviour; `allow` is cleared for a slot-1 holder in its
// backcourt.
int32_t Actor_DecideBallHandler(GAME_ACTOR* handler, int32_t argument, int32_t allow);
// The transition steps in order; 1 when one acted.
int32_t Actor_TryTransitionPlay(GAME_ACTOR* handler, float distance, int32_t allow);
// 1 when a pass was requested.
int32_t Actor_PassAlongPassOrder(GAME_ACTOR* handler);
int32_t Actor_PassToOpenTeammate(GAME_ACTOR* handler, float distance, float minimum_openness);
int32_t Actor_PassToCutter(GAME_ACTOR* handler, float minimum_openness);
int32_t Actor_PassToBestTarget(GAME_ACTOR* handler);

// BALL_HANDLER_RIM_PASS_SCORE with the receiver stored in the slot, or
// BALL_HANDLER_NO_SCORE.
float Actor_ScoreRimPassOption(BEHAVIOR_OPTION_SLOT* slot, GAME_ACTOR* handler);
// Curve: the minimum-score curve's three knots over the handler's rating
// 10 (x0, x1, x2, y0, y1, y2). The team-mate with the best score above the
// minimum, or null.
struct TUNING_CURVE3;
GAME_ACTOR* Actor_FindRimPassTarget(const TUNING_CURVE3* curve, GAME_ACTOR* handler, int32_t post, float minimum);
float Actor_ScoreBasketCutOption(GAME_ACTOR* player);

// The trailer behaviour's update: 3 to be popped and run the new top
// again, 0 to stay.
int32_t Actor_UpdateTrailer(GAME_ACTOR* actor, void* params);

// 1 while the receiver's refusal flag holds at the game time (it is
// forgotten, flag 0 and stamp never, once 10 s have passed).
int32_t Actor_IsPassRefused(GAME_ACTOR* receiver);
