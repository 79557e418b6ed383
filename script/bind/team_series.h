// The playoff facets of a club (700, from the team statistics' row 1 while
// the league is in the playoffs): its current series (696: its wins and the
// opponent's, each with the game in progress counted for its leader, and
// the series' games 695 as won 1, lost 0, no result -1) and its series in
// bracket stages 3, 2 and 1 (697-699: the two wins). Values hold the
// roster's record of the club. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_TEAM_SERIES_GAMES = 695;
constexpr uint32_t SCRIPT_TYPE_TEAM_SERIES = 696;
constexpr uint32_t SCRIPT_TYPE_TEAM_STAGE_3 = 697;
constexpr uint32_t SCRIPT_TYPE_TEAM_STAGE_2 = 698;
constexpr uint32_t SCRIPT_TYPE_TEAM_STAGE_1 = 699;
constexpr uint32_t SCRIPT_TYPE_TEAM_PLAYOFFS = 700;

// The game in progress as a win: 1 for the club's row when its side leads
// the running match, 1 for the opponent's row when it does not; 0 outside
// a match (and for a club playing in none).
int32_t ScriptBind_LiveSeriesWin(const TEAMDATA* club, int32_t opponent_row);
// Game k (1..7) of the club's current series from the club's side: 1 won,
// 0 lost, -1 no result, no such game or no series (league slot of the club).
int32_t ScriptBind_SeriesGameResult(int32_t slot, int32_t game);

// Team statistics row 1: the club under 700 while the league is in the playoffs.
int32_t ScriptBind_TeamStatsPlayoffs(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
// The V1 rows of 695-700 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindTeamSeriesTypeRows(uint32_t v1_type, int32_t* count);
