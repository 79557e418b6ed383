// A club's standings as the rules read them (104, from the club's row 11):
// its playoff seed in the bracket half that holds the current scheduled
// game, its places in its division and conference tables, and the sixteen
// places (103) each giving a {club, place} pair (102) whose rows are the
// games behind (rows 0-2) or ahead (3-5) of the club holding that place of
// its conference, its division or its bracket half. The tables are the
// overlays' league standings, handed down in SCRIPT_STANDINGS_SERVICES
// (null entries: no standings, every reading row fails). V1 numbering.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_TEAM_STANDINGS_PLACE = 102;
constexpr uint32_t SCRIPT_TYPE_TEAM_STANDINGS_PLACES = 103;
constexpr uint32_t SCRIPT_TYPE_TEAM_STANDINGS = 104;

// The overlays' standings: a club's conference and division place (-1 when
// not listed or in the playoff-bracket league mode), its line + 1 in the
// bracket half holding the current scheduled game (0 when none), and the
// games behind the club at a conference or division place or bracket line
// (3.4028235e38 when there is none).
struct SCRIPT_STANDINGS_SERVICES {
  int32_t (*Overlay_GetConferenceRank)(const TEAMDATA* team) = nullptr;
  int32_t (*Overlay_GetDivisionRank)(const TEAMDATA* team) = nullptr;
  int32_t (*Overlay_GetBracketLine)(const TEAMDATA* team) = nullptr;
  float (*Overlay_GetGamesBehindConferenceRank)(int32_t rank, const TEAMDATA* team) = nullptr;
  float (*Overlay_GetGamesBehindDivisionRank)(int32_t rank, const TEAMDATA* team) = nullptr;
  float (*Overlay_GetGamesBehindBracketTeam)(int32_t line, const TEAMDATA* team) = nullptr;
};
// The table is copied; null restores the empty one.
void ScriptBind_SetStandingsServices(const SCRIPT_STANDINGS_SERVICES* services);
const SCRIPT_STANDINGS_SERVICES& ScriptBind_GetStandingsServices();

// The standings test of the club's row 11: a schedule is set, the
// presentation is not blocked and the game type is not started with rule
// bit 0 of its word 5 set.
int32_t ScriptBind_AreStandingsShown();
// Club row 11: the club under 104 for a self of the club type when the
// standings are shown; fails otherwise.
int32_t ScriptBind_TeamStandingsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The V1 rows of 102-104 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindStandingsTypeRows(uint32_t v1_type, int32_t* count);
