// The off-ball state (0x44000000): an offensive player without the ball
// and the defender assigned to him play a cut or bump together under the
// off-ball strategy. A ball state of a shot, a loose or dead ball or one
// out of play ends the pair; a guarding or ball-carrier behaviour on top of
// a member's stack (the carrier's drive to a target player is not among the
// behaviour rows yet, so only the guard counts), or a human defender steering more than a quarter turn
// off his motion (or pressing button 0), breaks that member away. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_candidate.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

extern const ANIM_STATE_DESC MULTIANIM_STATE_OFFBALL;
constexpr int32_t MULTIANIM_OFFBALL_CANDIDATES = 10;

int32_t MultiAnim_UpdateOffBallState(GAME_ACTOR* actor);
void MultiAnim_ExitOffBallState(GAME_ACTOR* actor);
// The 10 candidates as pointers, for the search; count in *count.
const MULTI_ANIM_CANDIDATE* const* MultiAnim_GetOffBallTable(int32_t* count);
// Resolves both animations of every candidate (game start).
void MultiAnim_ResolveOffBallTable();
// 1 while the actor is in the off-ball state with both caller values set.
int32_t MultiAnim_IsOffBallMoveActive(GAME_ACTOR* actor);
