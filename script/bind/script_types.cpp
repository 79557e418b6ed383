/*
 * Answers, for a script type number, the table of field rows through which the rules read a value
 * of that type. ScriptBind_FindTypeRows asks the type families of the other modules first, then
 * the small tables built here, and last the variable types. The accessors in those tables take a
 * script value, check it and write their answer into a result value; they return 0 when an input
 * they need is missing. The tables are constant and end in an empty row that the reported count
 * leaves out.
 */
#include "script/bind/script_types.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "gameplay/players/order/match_teams.h"
#include "script/bind/arena_types.h"
#include "script/bind/camera_types.h"
#include "script/bind/date_values.h"
#include "script/bind/director_types.h"
#include "script/bind/director_event_types.h"
#include "script/bind/enum_constants.h"
#include "script/bind/highlight_types.h"
#include "script/bind/game_state_types.h"
#include "script/bind/game_type_types.h"
#include "script/bind/studio_segments.h"
#include "script/bind/career_hints.h"
#include "script/bind/stage_natives.h"
#include "script/bind/broadcast_rows.h"
#include "script/bind/contest_types.h"
#include "script/bind/league_show_types.h"
#include "script/bind/intro_topics.h"
#include "script/bind/matchup_stats.h"
#include "script/bind/named_directories.h"
#include "script/bind/outcome_tallies.h"
#include "script/bind/play_event_types.h"
#include "script/bind/player_types.h"
#include "script/bind/possession_event_types.h"
#include "script/bind/rating_views.h"
#include "script/bind/season_highs.h"
#include "script/bind/split_records.h"
#include "script/bind/rule_layer.h"
#include "script/bind/schedule_games.h"
#include "script/bind/shot_event_types.h"
#include "script/bind/speech_line_sets.h"
#include "script/director/career_database.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/script_variables.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/stat_queries.h"
#include "script/bind/stat_query_builders.h"
#include "script/bind/team_compare.h"
#include "script/bind/coach_record.h"
#include "script/bind/team_series.h"
#include "script/bind/team_shot_history.h"
#include "script/bind/team_standings.h"
#include "script/bind/team_types.h"
#include "script/runtime/rule_slots.h"
#include "stats/matchup/matchup_counters.h"

namespace script_types_local {

// The float truncated toward zero to a 32-bit integer's bits (saturated;
// NaN is 0).
uint16_t IdOf(const SCRIPT_VALUE* object) { return static_cast<uint16_t>(Script_GetValueInt(object)); }

// A null team answers 0 and leaves the result unwritten, which is different from writing false:
// false means that the team was searched and no player has the id. The id is compared by its low
// 16 bits, so 65537 finds player 1.
int32_t TeamHasId(const TEAMDATA* team, const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result || !team) return 0;
  const uint16_t id = IdOf(object);
  int32_t found = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p && !found; p = RosterRecord_GetNextPlayer(team, p))
    found = p->unique_id == id;
  return Script_SetBoolValue(result, found, 0);
}

// Common body of the distance accessors. The number is read as a float, so fractions survive the
// scaling.
int32_t Scaled(const SCRIPT_VALUE* object, SCRIPT_VALUE* result, float factor) {
  if (!object || !result) return 0;
  return Script_SetFloatNumberValue(result, Script_GetValueNumber(object) * factor);
}

// Eleven rows, for bits 0 to 10, and the empty end row. The template bodies stand further down and
// have to stay in this file, because taking their addresses here instantiates them.
const std::array<SCRIPT_FIELD_ROW, 12> kShotOutcomeFlags = {
    Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<0>),  Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<1>),
    Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<2>),  Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<3>),
    Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<4>),  Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<5>),
    Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<6>),  Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<7>),
    Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<8>),  Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<9>),
    Script_ArgumentRow(1, &ScriptBind_ShotOutcomeFlag<10>), SCRIPT_FIELD_ROW{},
};
// The first three rows answer yes or no for an id, the fourth gives the player himself. All of
// them start from a number, not from a player object.
const std::array<SCRIPT_FIELD_ROW, 5> kPlayerId = {
    Script_ObjectRow(1, &ScriptBind_IsMatchPlayerId),
    Script_ObjectRow(1, &ScriptBind_IsHomePlayerId),
    Script_ObjectRow(1, &ScriptBind_IsAwayPlayerId),
    Script_ObjectRow(138, &ScriptBind_GetMatchPlayerOfId),
    SCRIPT_FIELD_ROW{},
};
}  // namespace script_types_local
// The team comes from the template argument alone; the incoming object is ignored. That is why
// each named team needs its own instantiation, whose position in the table is also its script
// index.
template <int32_t K>
int32_t ScriptBind_NamedTeamAccessor(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetPointerValue(result, Script_GetTeamForScriptIndex(K), 0);
}
namespace script_types_local {
// Expands the index sequence into one row per index plus the end row: indexes 0, 1 and 2 give an
// array of four.
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> ScriptTeamRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(106, &ScriptBind_NamedTeamAccessor<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
// The row count follows SCRIPT_TEAM_COUNT, so a change of that constant resizes the table without
// an edit here.
const auto kScriptTeams = ScriptTeamRows(std::make_index_sequence<SCRIPT_TEAM_COUNT>());
const std::array<SCRIPT_FIELD_ROW, 2> kTeamId = {Script_ObjectRow(106, &ScriptBind_GetTeamOfId), SCRIPT_FIELD_ROW{}};
// Fields 0, 1 and 2 select groups 1, 2 and 3; the group number is one more than the field's place.
const std::array<SCRIPT_FIELD_ROW, 4> kRatingGroups = {
    Script_ObjectRow(405, &ScriptBind_SelectRatingGroup<1>), Script_ObjectRow(408, &ScriptBind_SelectRatingGroup<2>),
    Script_ObjectRow(411, &ScriptBind_SelectRatingGroup<3>), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 4> kTeamRatings = {Script_CastRow(412), Script_CastRow(413), Script_CastRow(414),
                                                      SCRIPT_FIELD_ROW{}};
// The place in the table is the field number: metres, the unscaled number, feet, inches.
// Reordering the rows would change what existing scripts read.
const std::array<SCRIPT_FIELD_ROW, 5> kDistance = {
    Script_ObjectRow(0, &ScriptBind_DistanceInMetres), Script_ObjectRow(0, &ScriptBind_GetFirstFloat),
    Script_ObjectRow(0, &ScriptBind_DistanceInFeet), Script_ObjectRow(0, &ScriptBind_DistanceInInches),
    SCRIPT_FIELD_ROW{}};

// A type of COUNT rows, all unfilled but those given.
template <size_t COUNT>
std::array<SCRIPT_FIELD_ROW, COUNT + 1> Partial(std::initializer_list<std::pair<size_t, SCRIPT_FIELD_ROW>> given) {
  // One entry more than COUNT is made and left empty, so the table keeps its end row after the
  // loop has marked the others unfilled.
  std::array<SCRIPT_FIELD_ROW, COUNT + 1> rows = {};
  for (size_t i = 0; i < COUNT; ++i) rows[i] = Script_UnfilledRow();
  // The given rows overwrite the unfilled ones, and the last wins if a field is given twice. Field
  // numbers must be below COUNT: COUNT itself would overwrite the end row, and nothing checks a
  // larger one.
  for (const auto& [field, row] : given) rows[field] = row;
  return rows;
}

}  // namespace script_types_local
namespace STL = script_types_local;

// Searches the home players first, then the away players, so a home player wins if both sides hold
// the id. Null means that neither side has it.
const PLAYERDATA* ScriptBind_FindMatchPlayer(uint16_t id) {
  for (const PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (p->unique_id == id) return p;
  for (const PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p))
    if (p->unique_id == id) return p;
  return nullptr;
}

namespace script_types_local {

// Row order must agree with the template argument: 0 reads shots, 1 makes and 2 points.
const std::array<SCRIPT_FIELD_ROW, 4> kMatchupPair = {Script_ArgumentRow(1, &ScriptBind_MatchupPairCounter<0>),
                                                      Script_ArgumentRow(1, &ScriptBind_MatchupPairCounter<1>),
                                                      Script_ArgumentRow(1, &ScriptBind_MatchupPairCounter<2>),
                                                      SCRIPT_FIELD_ROW{}};
// All seven fields are given here, so none stays unfilled; the array's eighth entry is the end
// row.
const std::array<SCRIPT_FIELD_ROW, 8> kPlayerRatings = Partial<7>(
    {{0, Script_ObjectRow(1, &ScriptBind_ZoneIndicatorRow<0>)}, {1, Script_ObjectRow(1, &ScriptBind_ZoneIndicatorRow<1>)},
     {2, Script_ObjectRow(1, &ScriptBind_ZoneIndicatorRow<2>)}, {3, Script_CastRow(399)}, {4, Script_CastRow(400)},
     {5, Script_CastRow(401)}, {6, Script_CastRow(402)}});

}  // namespace script_types_local

template <int32_t K>
int32_t ScriptBind_ShotOutcomeFlag(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  // The value is a bit mask: 5 has bits 0 and 2 set, so rows 0 and 2 answer true and row 1 false.
  // The shift is done unsigned so that a negative value brings in no copies of its sign bit.
  return Script_SetBoolValue(result, (static_cast<uint32_t>(Script_GetValueInt(object)) >> K) & 1u, 0);
}

// An id that nobody in the match has is a valid question and writes false; only a missing object
// or result gives up early.
int32_t ScriptBind_IsMatchPlayerId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetBoolValue(result, ScriptBind_FindMatchPlayer(STL::IdOf(object)) != nullptr, 0);
}
// Walks the roster of the home game team, not the home player list that ScriptBind_FindMatchPlayer
// uses, and gives no answer while there is no such team.
int32_t ScriptBind_IsHomePlayerId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return STL::TeamHasId(Player_GetHomeGameTeam(), object, result);
}
int32_t ScriptBind_IsAwayPlayerId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return STL::TeamHasId(Player_GetAwayGameTeam(), object, result);
}
// Finds the player as ScriptBind_IsMatchPlayerId does but hands on the player himself, which is
// null for an unknown id. A rule can ask the yes-or-no field first to tell the cases apart.
int32_t ScriptBind_GetMatchPlayerOfId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  return Script_SetObjectValue(result, ScriptBind_FindMatchPlayer(STL::IdOf(object)), 0);
}

// Unlike a player id, the team id keeps its full 32-bit integer and is not cut to 16 bits.
int32_t ScriptBind_GetTeamOfId(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const int32_t id = Script_GetValueInt(object);
  return Script_SetPointerValue(result, RosterData_FindTeamById(id, nullptr), 0);
}

// Writes word 2 alone and leaves words 0 and 1 of the result as the caller passed them. The object
// is tested for null but not read, so the answer depends only on the template argument.
template <uint32_t G>
int32_t ScriptBind_SelectRatingGroup(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  Script_PutValueWord(result, 2, G);
  return 1;
}

// Builds a three-word value with the object in word 0. The other words are cleared explicitly, so
// nothing from an earlier use of the result remains in them. Without an object the result isn't
// touched.
int32_t Script_GetObjectAsFirstWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* player = object ? Script_GetValueObject(object) : nullptr;
  if (!result || !player) return 0;
  Script_PutValueObject(result, 0, player);
  Script_PutValueWord(result, 1, 0);
  Script_PutValueWord(result, 2, 0);
  return 1;
}

// The counterpart of Script_GetObjectAsFirstWord: the object goes into word 1 and word 0 is
// cleared, so a reader can tell the two forms apart by which word is filled.
int32_t Script_GetObjectAsSecondWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* team = object ? Script_GetValueObject(object) : nullptr;
  if (!result || !team) return 0;
  Script_PutValueWord(result, 0, 0);
  Script_PutValueObject(result, 1, team);
  Script_PutValueWord(result, 2, 0);
  return 1;
}

// Takes the object from word 1 of the incoming value, where ScriptBind_TeamStatsSeasonHighs takes
// its own from word 0.
int32_t ScriptBind_PlayerStatsSeasonHighs(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object) return 0;
  return Script_SetObjectValue(result, Script_GetValueObject(object, 1), 65);
}

// Reads the same word as the season highs above; only the last argument of the store differs, 0
// instead of 65.
int32_t ScriptBind_PlayerStatsMatchups(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object) return 0;
  return Script_SetObjectValue(result, Script_GetValueObject(object, 1), 0);
}

int32_t ScriptBind_TeamStatsSeasonHighs(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object) return 0;
  return Script_SetPointerValue(result, Script_GetValueObject(object, 0), 66);
}

// The value carries two players, in words 0 and 1, and both are needed. They are passed on in that
// order, so swapping them asks a different question.
template <int32_t K>
int32_t ScriptBind_MatchupPairCounter(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* first = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 0));
  const auto* second = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 1));
  if (!first || !second) return 0;
  // Any argument other than 0 or 1 reads points, so a fourth counter needs its own branch here.
  const int32_t n = K == 0   ? Stats_GetMatchupShots(first, second)
                    : K == 1 ? Stats_GetMatchupMakes(first, second)
                             : Stats_GetMatchupPoints(first, second);
  return Script_SetIntValue(result, n, 0);
}

// The factors of the three conversions fit an input in centimetres: 250 gives 2.5 metres, about
// 8.2 feet and about 98.4 inches.
int32_t ScriptBind_DistanceInMetres(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return STL::Scaled(object, result, 0.01f);
}
int32_t ScriptBind_DistanceInFeet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return STL::Scaled(object, result, 0.0328084f);
}
int32_t ScriptBind_DistanceInInches(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return STL::Scaled(object, result, 0.39370078f);
}

// The first family that answers wins, so the order matters if two of them know the same type. A
// table added to the switch is reached only when every finder before it has answered null.
const SCRIPT_FIELD_ROW* ScriptBind_FindTypeRows(uint32_t v1_type, int32_t* count) {
  // Used for the tables of this file: it takes the end row off the count, so the 12 entries of the
  // shot outcome flags report 11. The count is optional and is skipped when the pointer is null.
  auto answer = [count](const SCRIPT_FIELD_ROW* rows, size_t n) {
    if (count) *count = static_cast<int32_t>(n - 1);
    return rows;
  };
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindEventTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindShotTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindPlayEventTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindPossessionTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindDirectoryTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindEnumTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindHighlightTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindDirectorTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindCameraTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindLineTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindDateTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindMatchupTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindArenaTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindTeamCompareTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindTeamSeriesTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindCoachRecordTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindTeamShotTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindRatingViewTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindSeasonHighTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindSplitTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindOutcomeTallyTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindStatQueryTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindScheduleTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindStatQuestionTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindPlayerTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindTeamTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindStandingsTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindGameStateTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindGameTypeTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindStudioTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindCareerHintTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindStageTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindContestTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindBroadcastTypeRows(v1_type, count)) return rows;
  if (const SCRIPT_FIELD_ROW* rows = ScriptBind_FindLeagueShowTypeRows(v1_type, count)) return rows;
  switch (v1_type) {
    case SCRIPT_TYPE_SHOT_OUTCOME_FLAGS: return answer(STL::kShotOutcomeFlags.data(), STL::kShotOutcomeFlags.size());
    case SCRIPT_TYPE_NAMED_TEAMS: return answer(STL::kScriptTeams.data(), STL::kScriptTeams.size());
    case SCRIPT_TYPE_PLAYER_ID: return answer(STL::kPlayerId.data(), STL::kPlayerId.size());
    case SCRIPT_TEAM_ID: return answer(STL::kTeamId.data(), STL::kTeamId.size());
    case SCRIPT_TYPE_TEAM_RATING_GROUPS: return answer(STL::kRatingGroups.data(), STL::kRatingGroups.size());
    case SCRIPT_TYPE_TEAM_RATINGS: return answer(STL::kTeamRatings.data(), STL::kTeamRatings.size());
    case SCRIPT_TYPE_DISTANCE: return answer(STL::kDistance.data(), STL::kDistance.size());
    case SCRIPT_TYPE_PLAYER_MATCHUP: return answer(STL::kMatchupPair.data(), STL::kMatchupPair.size());
    case SCRIPT_TYPE_PLAYER_RATINGS: return answer(STL::kPlayerRatings.data(), STL::kPlayerRatings.size());
    // This type and the three after it have their tables in other modules, which receive the count
    // pointer themselves, so the answer helper is not used.
    case SCRIPT_TYPE_SCRIPT_TIMERS: return ScriptBind_GetTimerRows(count);
    case SCRIPT_MATCHUP_CONDITIONS: return ScriptBind_GetMatchupConditionRows(count);
    case SCRIPT_MATCHUP_STORY: return ScriptBind_GetMatchupStoryRows(count);
    case SCRIPT_TYPE_CAREER_DATABASE: return Script_GetCareerTypeRows(count);
    // A type that nothing above knows goes to the variable types, whose answer is returned as it
    // is.
    default: return Script_FindVariableTypeRows(v1_type, count);
  }
}
