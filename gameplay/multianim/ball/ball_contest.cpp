/*
 * Answers no to both the hand-over and the contest question.
 */
#include "gameplay/multianim/ball/ball_contest.h"

int32_t MultiAnim_CanGiveBall(const GAME_ACTOR*, const GAME_ACTOR*) { return 0; }
int32_t MultiAnim_IsContestActive() { return 0; }
