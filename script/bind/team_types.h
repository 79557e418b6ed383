// The club as the rules read it in a match (106) and its match facets: a
// facet is the same club value under another type whose rows read one
// aspect (fouls, score, profile, players by slot and leaders). The home
// side is the club that is the home in-match copy; any other club,
// including a roster team outside the match, reads as the away side. A
// facet row succeeds for a null club; a reading row fails for one. V1
// numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_TEAM_PLAY = 93;
constexpr uint32_t SCRIPT_TYPE_TEAM_POSSESSION_COUNTS = 94;
constexpr uint32_t SCRIPT_TYPE_TEAM_TIMEOUT_CALLER = 95;
constexpr uint32_t SCRIPT_TYPE_TEAM_PROFILE = 96;
constexpr uint32_t SCRIPT_TYPE_TEAM_SCORE = 97;
constexpr uint32_t SCRIPT_TYPE_TEAM_FOULS = 98;
constexpr uint32_t SCRIPT_TYPE_TEAM_GAME_POINT = 99;
constexpr uint32_t SCRIPT_TYPE_TEAM_RIVALRY = 101;
constexpr uint32_t SCRIPT_TYPE_TEAM_RUNS = 107;
constexpr uint32_t SCRIPT_TYPE_TEAM_PLAYERS = 108;
constexpr uint32_t SCRIPT_TYPE_TEAM_SHOTS = 109;
constexpr uint32_t SCRIPT_TYPE_TEAM_CROWD_MOMENTUM = 688;
constexpr uint32_t SCRIPT_TYPE_TEAM_COACH_FLAG_VALUE = 701;
constexpr uint32_t SCRIPT_TYPE_TEAM_COACH_FLAG = 702;
constexpr uint32_t SCRIPT_TYPE_TEAM_EMPTY_A = 709;
constexpr uint32_t SCRIPT_TYPE_TEAM_EMPTY_B = 710;
constexpr uint32_t SCRIPT_TYPE_TEAM_EMPTY_C = 711;

// The stat scope an expression's byte argument selects: 0 -> 0, 3 -> 5,
// 4 -> 1, 5 -> 2, 6 -> 3, 7 -> 4, 9 -> 7, 10 -> 8; -1 for any other.
int32_t ScriptBind_StatScopeOfArgument(uint8_t argument);
// The club's points (team stat 55) in the argument's scope; 0 for an
// argument outside the selector and for a null club.
float ScriptBind_TeamPointsInScope(const TEAMDATA* club, uint8_t argument);
// 1 for the away side (any club that is not the home in-match copy).
int32_t ScriptBind_TeamSide(const TEAMDATA* club);
// The fatigue level of a mean on-court energy: 3 below 0.55, 2 below 0.6,
// 1 below 0.65, else 0.
int32_t ScriptBind_FatigueLevel(float mean_energy);
// Team fouls to the bonus: under 120 s on the game clock the smaller of
// (limit - period fouls) and (2 - late fouls), else limit - period fouls.
int32_t ScriptBind_FoulsToBonus(int32_t limit, int32_t period_fouls, int32_t late_fouls, float clock);

// The V1 rows of the club type and its facets (count without the end
// row); null for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindTeamTypeRows(uint32_t v1_type, int32_t* count);
