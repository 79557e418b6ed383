// The per-game event tallies of the in-match players: one record of counts
// for each of the 40 per-game states, cleared with the ball module at game
// start. The scoring, rebound, turnover and foul code add to them (free
// throws 0, offensive and defensive rebounds 3 and 4, points 11 and 12,
// turnovers 13, fouls made and drawn 14 and 15, the assist word 35); an
// add for no player, a player without per-game state or a tally outside
// 0..35 changes nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BALL_EVENT_TALLIES = 36;

void Ball_AddEventTally(GAME_ACTOR* player, int32_t tally, int32_t amount);
// 0 for what an add ignores.
int32_t Ball_GetEventTally(const GAME_ACTOR* player, int32_t tally);
void Ball_ResetEventTallies();
