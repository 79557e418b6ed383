// The rating views of a player or a team: one list of 59 rating rows, each
// with a player getter, player and team grade thresholds and, for 24 rows,
// a byte of the position rating references. A player reads as values,
// grades (0 good, 1 fair, 2 poor), levels against his own position's
// references and peak levels against the position where the rating counts
// most; a team reads as values and grades over all its players (group 0)
// or weighted 0.7/0.3 towards one group: 1 the players of their side's
// in-match team, 2 those with stat 77 in scope 0, 3 those on the court.
//
// Values hold the player in word 0 or the team in word 1 with the group in
// word 2. Types 399-413 (V1 numbering) share four sets of 59 accessors;
// 405, 408 and 411 cast to their group's values and grades. The overlays
// call the computations below directly. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t RATING_VIEW_ROW_COUNT = 59;
constexpr uint32_t SCRIPT_TYPE_PLAYER_RATING_VALUES = 399;
constexpr uint32_t SCRIPT_TYPE_PLAYER_RATING_GRADES = 400;
constexpr uint32_t SCRIPT_TYPE_PLAYER_RATING_LEVELS = 401;
constexpr uint32_t SCRIPT_TYPE_PLAYER_RATING_PEAK_LEVELS = 402;
constexpr uint32_t SCRIPT_TYPE_GROUP1_RATING_VALUES = 403;
constexpr uint32_t SCRIPT_TYPE_GROUP1_RATING_GRADES = 404;
constexpr uint32_t SCRIPT_TYPE_GROUP1_RATINGS = 405;
constexpr uint32_t SCRIPT_TYPE_GROUP2_RATING_VALUES = 406;
constexpr uint32_t SCRIPT_TYPE_GROUP2_RATING_GRADES = 407;
constexpr uint32_t SCRIPT_TYPE_GROUP2_RATINGS = 408;
constexpr uint32_t SCRIPT_TYPE_GROUP3_RATING_VALUES = 409;
constexpr uint32_t SCRIPT_TYPE_GROUP3_RATING_GRADES = 410;
constexpr uint32_t SCRIPT_TYPE_GROUP3_RATINGS = 411;
constexpr uint32_t SCRIPT_TYPE_TEAM_RATING_VALUES = 412;
constexpr uint32_t SCRIPT_TYPE_TEAM_RATING_GRADES = 413;

enum RATING_VIEW_TEAM_VALUE : uint8_t {
  RATING_VIEW_TEAM_AVERAGE = 0,      // the (group-weighted) average of the players
  RATING_VIEW_TEAM_COMPOSITE_1 = 1,  // team composite 1 in percent, every group
  RATING_VIEW_TEAM_COMPOSITE_2 = 2,  // team composite 2 in percent, every group
  RATING_VIEW_TEAM_OVERALL = 3,      // team overall in percent for group 0, else averaged
};
struct RATING_VIEW_ROW {
  // The player getter; null for the row averaging seven others (56) and
  // the row without one (58).
  float (*getter)(const PLAYERDATA* player);
  uint8_t player_high, player_low, team_high, team_low;
  int8_t reference_byte;  // -1 none
  RATING_VIEW_TEAM_VALUE team_value;
};
extern const RATING_VIEW_ROW RATING_VIEW_ROWS[RATING_VIEW_ROW_COUNT];

// Row 56: the integer mean of rows 33, 7, 6, 5, 3, 2 and 1; row 57: the
// position-weighted physical composite in percent, truncated; 0 for null.
int32_t Overlay_GetCompositeProfileValue(const PLAYERDATA* player);
int32_t Overlay_GetWeightedProfileValue(const PLAYERDATA* player);
// The player value of a row: the getter's integer, or for the physical
// composite (rows 30 and 57) its fraction times 100, truncated. 0 for a null player, a row outside 0..58 or row 58.
int32_t Overlay_GetProfileValue(const PLAYERDATA* player, int32_t row);
// 0 at or above the high threshold, 2 below the low one, else 1; 2 for a
// row above 58.
int32_t Overlay_ClassifyPlayer(const PLAYERDATA* player, int32_t row);
// Levels 0..4 against the player's position; 0, writing nothing, for a
// null player, a row without reference byte, no reference table or a
// stored position outside 0..4.
int32_t Overlay_GetTierAtPosition(int32_t* out, const PLAYERDATA* player, int32_t row);
// Levels 0..4 against the position with the highest level-0 reference;
// 0, writing nothing, as above or when no level-0 reference exists.
int32_t Overlay_GetTierAcrossPositions(int32_t* out, const PLAYERDATA* player, int32_t row);
// The team value of a row over all players (group 0) or one group 1..3.
int32_t Overlay_GetTeamAverage(const TEAMDATA* team, int32_t row);
int32_t Overlay_GetTeamWeightedAverage(const TEAMDATA* team, int32_t row, int32_t group);
int32_t Overlay_ClassifyTeam(const TEAMDATA* team, int32_t row);
int32_t Overlay_ClassifyTeamWeighted(const TEAMDATA* team, int32_t row, int32_t group);
// 1 when the player belongs to group 1..3 of his team (0 for group 0).
int32_t ScriptBind_IsInRatingGroup(const TEAMDATA* team, const PLAYERDATA* player, int32_t group);

// The V1 rows of 399-413 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindRatingViewTypeRows(uint32_t v1_type, int32_t* count);
