// The match census: the eighteen pool counts the game start copies from
// its play type's row (gameplay/players/order/game_order.h), adjusted here
// for the kind of game before the pools are built. Columns: 0 and 2 the
// players on court (-1: the rules' players per side), 1 and 3 the benches,
// 4 and 5 the coaching staff, 6 the next pool, 7 the balls, 8-13 arena
// pools, 14 court-side spectators, 15 announcers, 16 and 17 two last pools.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMETYPE_CENSUS_COLUMNS = 18;

// What the census asks of the arena, which gives no routine yet: whether
// the arena keeps the pool of column 17. Null: the row's count stays.
struct GAMETYPE_CENSUS_SERVICES {
  int32_t (*Arena_IsLastPoolOn)();
};
void GameType_SetCensusServices(const GAMETYPE_CENSUS_SERVICES* services);
const GAMETYPE_CENSUS_SERVICES& GameType_GetCensusServices();

// (census, home starters, away starters): the dunk contest's 24
// spectators and no announcers; practice benches from the roster sizes and
// the options' staff; a HORSE game's 5 balls; no arena pools 8, 11, 12 for
// a historic matchup before 1979; career stages 1 and 4; column 17 by the
// arena. A null census is left alone.
void GameType_AdjustCensus(int32_t census[GAMETYPE_CENSUS_COLUMNS], int32_t home_starters, int32_t away_starters);
