// Field tables of the script types whose rows the script runtime's own
// services give: the shot-outcome flags (88), the matchup pair (118), the
// player and team ids (151,
// 152), the team rating groups and ratings (414, 415) and the distance
// (417), the director-event family (its own file), with the player (138), team (106) and player-ratings (135) types
// whose other rows belong to families not built yet (unfilled rows keep
// the numbering), in V1 numbering; the registry derives their V2 twins.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_SHOT_OUTCOME_FLAGS = 88;
constexpr uint32_t SCRIPT_TYPE_PLAYER_RATINGS = 135;
constexpr uint32_t SCRIPT_TYPE_PLAYER_MATCHUP = 118;
// The named teams: field k is the team at script index k.
constexpr uint32_t SCRIPT_TYPE_NAMED_TEAMS = 150;
constexpr uint32_t SCRIPT_TYPE_PLAYER_ID = 151;
constexpr uint32_t SCRIPT_TEAM_ID = 152;
constexpr uint32_t SCRIPT_TYPE_TEAM_RATING_GROUPS = 414;
constexpr uint32_t SCRIPT_TYPE_TEAM_RATINGS = 415;
constexpr uint32_t SCRIPT_TYPE_DISTANCE = 417;

// The V1 rows of one of these types (count without the end row); null for
// any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindTypeRows(uint32_t v1_type, int32_t* count);

// Bit K of the value's number truncated toward zero to a 32-bit integer, as
// a truth value; never fails.
template <int32_t K>
int32_t ScriptBind_ShotOutcomeFlag(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
struct PLAYERDATA;
// The in-match player record with the unique id (home players first), null
// when none takes part.
const PLAYERDATA* ScriptBind_FindMatchPlayer(uint16_t id);
// The value's number as a 16-bit unique player id: whether an in-match
// player has it; whether a player of the home (away) in-match team has it
// (no value without that team); that in-match player as a player value.
int32_t ScriptBind_IsMatchPlayerId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_IsHomePlayerId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_IsAwayPlayerId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_GetMatchPlayerOfId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// The roster's team of the value's number as a team id; no value when none.
int32_t ScriptBind_GetTeamOfId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// Writes group G into word 2 of the output (the object's own slot: the team
// word stays); fails only for a null object or output.
template <uint32_t G>
int32_t ScriptBind_SelectRatingGroup(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// Player field 36 and team field 25: a ratings value of the object word's
// player (word 0; words 1 and 2 zero) or team (word 1; words 0 and 2
// zero); no value for a null record.
int32_t Script_GetObjectAsFirstWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t Script_GetObjectAsSecondWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// Player-statistics fields 1 and 5: the value's player (word 1) as a
// player of the season highs (type 65) or the matchups; team-statistics
// field 2: the value's team (word 0) as a team of the season highs (type
// 66). No value for a null record.
int32_t ScriptBind_PlayerStatsSeasonHighs(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
int32_t ScriptBind_PlayerStatsMatchups(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
int32_t ScriptBind_TeamStatsSeasonHighs(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
// Counter K (0 attempts, 1 makes, 2 points) of the first player (word 0)
// against the second (word 1) in the match; no value when either is null.
template <int32_t K>
int32_t ScriptBind_MatchupPairCounter(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
// The value's number scaled (centimetres to metres, feet, inches); never fails.
int32_t ScriptBind_DistanceInMetres(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_DistanceInFeet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_DistanceInInches(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
