// The matchup queries every gameplay module asks of a player: who his
// matchup is and whether that matchup is the ball handler. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Null for anyone but an on-court player. A defender: with use_opponent
// his assigned opponent, else the matchup his behaviour stack keeps. An
// attacker: the first opposing player whose assigned opponent (the
// matchup table by court slot) he is; else the opposing player nearest
// him, else the first player, else the opposing team's first player.
GAME_ACTOR* MultiAnim_GetMatchup(const GAME_ACTOR* actor, int32_t use_opponent);
// 1 when the matchup is the ball handler or carries the ball.
int32_t MultiAnim_IsMatchupBallHandler(const GAME_ACTOR* actor, int32_t loose);
