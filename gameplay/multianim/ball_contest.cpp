/*
 * Three constant answers of 0; no argument is read, so null is accepted.
 */
#include "gameplay/multianim/ball_contest.h"

int32_t MultiAnim_CanGiveBall(const GAME_ACTOR*, const GAME_ACTOR*) { return 0; }
int32_t MultiAnim_IsContestActive() { return 0; }
int32_t MultiAnim_TryGatherBall(GAME_ACTOR*, GAME_BALL*, int32_t, float) { return 0; }
