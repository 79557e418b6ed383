// The move-target decision of a player P relative to a reference player V
// (the team-mate the move relates to): the point P is to move to, how he
// approaches it (0 none, 1 move, 2 attack through it), the headings to face
// and to move, the direct flag and the drive bit, from P's own run, V's
// pass or set-play targets, open fast-break lanes and the ball's flight.
// The multi-actor code uses the prediction to see where a partner goes.
// The locomotion state is the dedicated run state and the drive cut the
// drive state; no post-up state is in the move table, so its rule never
// applies. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;

// Move kinds that matter: 4 running, 5 drive, 11 off-ball cut for a human
// partner, 15 and 16 set-play moves.
void TeamAI_ChooseMoveTarget(MOVE_DECISION* decision, GAME_ACTOR* reference, GAME_ACTOR* player, int32_t move_kind,
                             uint32_t situation_flags);
// Move kind 1 on a zeroed scratch record (its backing-out bit from the two
// players); the target point.
void TeamAI_PredictMoveTarget(float out[4], GAME_ACTOR* reference, GAME_ACTOR* player);
// (approach, proceed) from P's animation state, time in it and speed.
void TeamAI_GetRunApproach(const GAME_ACTOR* player, const MOVE_DECISION* decision, int32_t* approach,
                           int32_t* proceed);
int32_t TeamAI_IsRunningAtBasket(const GAME_ACTOR* player);
int32_t TeamAI_IsHeadingToBasket(const GAME_ACTOR* player);
int32_t TeamAI_FindFastBreakLane(const GAME_ACTOR* player, const GAME_ACTOR* reference);
// 1 with V's pass target and its flag (catch spot: 1, drill spot: 0).
int32_t TeamAI_GetPassTarget(const GAME_ACTOR* reference, float out[4], int32_t* flag);
