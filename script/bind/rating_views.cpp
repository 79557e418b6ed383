/*
 * Turns player and team ratings into whole numbers, grades 0 to 2 and levels 0 to 4, and offers
 * them to the rule scripts as one field per table row. A row index into RATING_VIEW_ROWS picks the
 * getter, the thresholds, the reference byte and the source of a team's value. The Overlay
 * functions first work out a value and then grade it; team values come from the team's record or
 * from averaging the players. The script accessors near the end fix the row index at compile time
 * and call those same functions.
 */
#include "script/bind/rating_views.h"

#include <array>
#include <cmath>
#include <utility>

#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_reference.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_fields.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/script_value.h"
#include "stats/value/stat_value.h"

namespace rating_views_local {

template <int32_t (*F)(const PLAYERDATA*)>
float Number(const PLAYERDATA* player) {
  return static_cast<float>(F(player));
}
// N is the rating number, not the row index: row 13 reads rating 12 and row 18 reads rating 40.
template <int32_t N>
float Rating(const PLAYERDATA* player) {
  return static_cast<float>(RosterRecord_GetRating(player, N));
}
template <int32_t N>
float Attribute(const PLAYERDATA* player) {
  return static_cast<float>(RosterRecord_GetAttribute(player, N));
}
// Ratings 24-26 and the height, without team context: 0.25..0.99.
float PhysicalComposite(const PLAYERDATA* player) { return RosterRecord_GetBaseHeightComposite(player); }

constexpr RATING_VIEW_TEAM_VALUE AVG = RATING_VIEW_TEAM_AVERAGE;
// Gives players and teams the same thresholds; a row where they differ has to be written out in
// full. A reference of -1 means the row has no levels, so both tier functions return 0.
constexpr RATING_VIEW_ROW Row(float (*getter)(const PLAYERDATA*), uint8_t high, uint8_t low, int8_t reference,
                              RATING_VIEW_TEAM_VALUE team = AVG) {
  return {getter, high, low, high, low, reference, team};
}

}  // namespace rating_views_local
namespace RVL = rating_views_local;

// clang-format off
const RATING_VIEW_ROW RATING_VIEW_ROWS[RATING_VIEW_ROW_COUNT] = {
    RVL::Row(&RVL::Rating<0>, 85, 65, -1),  RVL::Row(&RVL::Rating<1>, 90, 70, 1),
    RVL::Row(&RVL::Rating<2>, 85, 70, 2),   RVL::Row(&RVL::Rating<3>, 80, 65, 3),
    RVL::Row(&RVL::Rating<4>, 85, 60, 4),   RVL::Row(&RVL::Rating<5>, 85, 65, -1),
    RVL::Row(&RVL::Rating<6>, 90, 60, 5),   RVL::Row(&RVL::Rating<7>, 85, 60, 6),
    RVL::Row(&RVL::Rating<8>, 85, 65, -1),  RVL::Row(&RVL::Rating<9>, 85, 65, -1),
    RVL::Row(&RVL::Rating<10>, 85, 65, -1), RVL::Row(&RVL::Rating<11>, 85, 65, -1),
    RVL::Row(&RVL::Number<&RosterRecord_GetCompositeRating>, 90, 70, 7),
    RVL::Row(&RVL::Rating<12>, 85, 65, -1), RVL::Row(&RVL::Rating<13>, 85, 65, -1),
    RVL::Row(&RVL::Rating<14>, 85, 65, 8),  RVL::Row(&RVL::Rating<15>, 85, 65, 12),
    RVL::Row(&RVL::Rating<16>, 85, 65, -1), RVL::Row(&RVL::Rating<40>, 85, 65, 9),
    RVL::Row(&RVL::Rating<41>, 85, 65, 10), RVL::Row(&RVL::Rating<17>, 85, 65, 11),
    RVL::Row(&RVL::Rating<18>, 85, 65, 13), RVL::Row(&RVL::Rating<19>, 85, 65, -1),
    RVL::Row(&RVL::Rating<20>, 85, 65, 14), RVL::Row(&RVL::Rating<21>, 85, 65, 17),
    RVL::Row(&RVL::Rating<22>, 85, 70, 18), RVL::Row(&RVL::Rating<23>, 85, 65, -1),
    RVL::Row(&RVL::Rating<24>, 85, 65, -1), RVL::Row(&RVL::Rating<25>, 90, 65, 15),
    RVL::Row(&RVL::Rating<26>, 90, 65, 16), RVL::Row(&RVL::PhysicalComposite, 87, 70, -1),
    RVL::Row(&RVL::Rating<27>, 85, 70, 19), RVL::Row(&RVL::Rating<28>, 85, 70, 21),
    RVL::Row(&RVL::Rating<29>, 85, 70, 20), RVL::Row(&RVL::Rating<30>, 85, 65, 22),
    RVL::Row(&RVL::Rating<31>, 85, 65, -1, RATING_VIEW_TEAM_COMPOSITE_1),
    RVL::Row(&RVL::Rating<32>, 85, 65, -1), RVL::Row(&RVL::Rating<33>, 85, 65, 0),
    RVL::Row(&RVL::Rating<34>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<0>, 85, 65, -1),  RVL::Row(&RVL::Attribute<1>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<2>, 85, 65, -1),  RVL::Row(&RVL::Attribute<3>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<4>, 85, 65, -1),  RVL::Row(&RVL::Attribute<5>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<31>, 85, 65, -1), RVL::Row(&RVL::Attribute<38>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<51>, 85, 65, -1), RVL::Row(&RVL::Attribute<52>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<59>, 85, 65, -1), RVL::Row(&RVL::Attribute<53>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<54>, 85, 65, -1), RVL::Row(&RVL::Attribute<55>, 85, 65, -1),
    RVL::Row(&RVL::Attribute<57>, 85, 65, -1), RVL::Row(&RVL::Attribute<58>, 85, 65, -1),
    RVL::Row(&RVL::Number<&RosterRecord_GetOverallRating>, 80, 60, 23, RATING_VIEW_TEAM_OVERALL),
    RVL::Row(nullptr, 85, 70, -1),
    // The physical composite again; only its team high threshold differs from row 30's.
    RATING_VIEW_ROW{&RVL::PhysicalComposite, 87, 70, 85, 70, -1, RATING_VIEW_TEAM_AVERAGE},
    RVL::Row(nullptr, 0, 0, -1, RATING_VIEW_TEAM_COMPOSITE_2),
};
// clang-format on

namespace rating_views_local {

// These index RATING_VIEW_ROWS, so inserting or moving rows means updating them too.
constexpr int32_t kAveragedRow = 56;
constexpr int32_t kWeightedRow = 57;
constexpr int32_t kPhysicalRow = 30;
// Must not contain kAveragedRow: the composite asks Overlay_GetProfileValue for each entry, which
// would call the composite again without end.
constexpr std::array<int32_t, 7> kAveragedRows = {33, 7, 6, 5, 3, 2, 1};

bool ValidRow(int32_t row) { return row >= 0 && row < RATING_VIEW_ROW_COUNT; }

// Fractions above 0 and up to 1 become percents, other values are only truncated: 0.75 gives 75,
// 62.8 gives 62, and exactly 1 gives 100.
int32_t Converted(float x) {
  if (x > 0.0f && x <= 1.0f) x *= 100.0f;
  return static_cast<int32_t>(x);
}

// Grade 0 is the best, and a value equal to a threshold gets the better grade. With 90 and 70, a
// value of 90 gives 0, 89 and 70 give 1, and 69 gives 2.
int32_t Grade(int32_t value, int32_t high, int32_t low) { return value >= high ? 0 : (value < low ? 2 : 1); }

// The references of a row at a position's five levels; null entries where
// a record is absent.
std::array<const uint8_t*, RATING_REFERENCE_LEVELS> References(int32_t position) {
  std::array<const uint8_t*, RATING_REFERENCE_LEVELS> r{};
  for (int32_t j = 0; j < RATING_REFERENCE_LEVELS; ++j) r[j] = RosterRecord_GetRatingReference(position, j);
  return r;
}

// The first level whose reference the scaled value reaches; 4 when none.
int32_t FirstReached(int32_t value, const std::array<const uint8_t*, RATING_REFERENCE_LEVELS>& refs, int32_t byte,
                     int32_t sign) {
  // A sign of -1 reverses the comparison for references that rise from level to level. With sign 1
  // and references 90, 80, 70, 60, 50, a value of 75 stops at level 2; with sign -1 and 50, 60,
  // 70, 80, 90 it stops at level 3. Absent references are skipped.
  for (int32_t j = 0; j < RATING_REFERENCE_LEVELS; ++j)
    if (refs[j] && value * sign >= refs[j][byte] * sign) return j;
  return RATING_REFERENCE_LEVELS - 1;
}

int32_t TeamPercent(float fraction) { return static_cast<int32_t>(fraction * 100.0f); }

// The rows a team reads from its own record; -1 for an averaged row.
int32_t TeamRecordValue(const TEAMDATA* team, int32_t row, int32_t group) {
  // The two composite kinds use the team's record whatever the group. The overall row does so only
  // for group 0, so groups 1 to 3 average the players' overall ratings instead.
  switch (RATING_VIEW_ROWS[row].team_value) {
    case RATING_VIEW_TEAM_COMPOSITE_1: return TeamPercent(RosterRecord_GetTeamOffense(team));
    case RATING_VIEW_TEAM_COMPOSITE_2: return TeamPercent(RosterRecord_GetTeamDefense(team));
    case RATING_VIEW_TEAM_OVERALL: return group == 0 ? RosterRecord_GetTeamOverallRating(team) : -1;
    default: return -1;
  }
}

// Matches on team_id, not on the pointer, so another record of the same team still finds the
// match's own one. Null when the team is neither home nor away.
const TEAMDATA* SideTeamOf(const TEAMDATA* team) {
  const TEAMDATA* home = Player_GetHomeGameTeam();
  const TEAMDATA* away = Player_GetAwayGameTeam();
  if (home && home->team_id == team->team_id) return home;
  if (away && away->team_id == team->team_id) return away;
  return nullptr;
}

// When the service is set, its answer replaces the given record for the actor lookup, and a null
// answer means not on court.
bool OnCourt(const PLAYERDATA* player) {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  const auto* record = s.find_match_player ? static_cast<const PLAYERDATA*>(s.find_match_player(player)) : player;
  return record && Player_GetOnCourtActorOf(record);
}

}  // namespace rating_views_local

// The remainder is dropped: values of 80, 75, 70, 85, 90, 65 and 61 add up to 526 and give 75.
int32_t Overlay_GetCompositeProfileValue(const PLAYERDATA* player) {
  if (!player) return 0;
  int32_t sum = 0;
  for (int32_t k : RVL::kAveragedRows) sum += Overlay_GetProfileValue(player, k);
  return sum / static_cast<int32_t>(RVL::kAveragedRows.size());
}

int32_t Overlay_GetWeightedProfileValue(const PLAYERDATA* player) {
  return player ? RVL::Converted(RVL::PhysicalComposite(player)) : 0;
}

// The two special rows branch off before the table is read, since the averaged one has no getter.
// A null player, a row out of range or another row without a getter gives 0.
int32_t Overlay_GetProfileValue(const PLAYERDATA* player, int32_t row) {
  if (!player || !RVL::ValidRow(row)) return 0;
  if (row == RVL::kAveragedRow) return Overlay_GetCompositeProfileValue(player);
  if (row == RVL::kWeightedRow) return Overlay_GetWeightedProfileValue(player);
  const RATING_VIEW_ROW& r = RATING_VIEW_ROWS[row];
  if (!r.getter) return 0;
  // Only the physical composite is a fraction; a rating of 1 stays 1.
  const float x = r.getter(player);
  return row == RVL::kPhysicalRow ? RVL::Converted(x) : static_cast<int32_t>(x);
}

int32_t Overlay_ClassifyPlayer(const PLAYERDATA* player, int32_t row) {
  if (!RVL::ValidRow(row)) return 2;
  const RATING_VIEW_ROW& r = RATING_VIEW_ROWS[row];
  return RVL::Grade(Overlay_GetProfileValue(player, row), r.player_high, r.player_low);
}

// Compares the player with the five references of their own position. On a return of 0 nothing is
// written to out.
int32_t Overlay_GetTierAtPosition(int32_t* out, const PLAYERDATA* player, int32_t row) {
  if (!out || !player || !RVL::ValidRow(row) || RATING_VIEW_ROWS[row].reference_byte < 0) return 0;
  // The getter needs no null check below: rows without one have reference_byte -1 and were turned
  // away above. A new row with a reference must therefore have a getter.
  const RATING_VIEW_ROW& r = RATING_VIEW_ROWS[row];
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  const auto refs = RVL::References(position);
  // All five must exist, because the first and last are read next to find whether higher or lower
  // values are better.
  for (const uint8_t* ref : refs)
    if (!ref) return 0;
  const int32_t byte = r.reference_byte;
  const int32_t sign = refs[0][byte] >= refs[RATING_REFERENCE_LEVELS - 1][byte] ? 1 : -1;
  // The rating as its getter gives it, without the percent conversion.
  const int32_t value = static_cast<int32_t>(r.getter(player));
  *out = RVL::FirstReached(value, refs, byte, sign);
  return 1;
}

// Uses the position whose level 0 reference is highest for this row, whatever the player's own
// position. Higher always counts as better here, so the sign stays 1.
int32_t Overlay_GetTierAcrossPositions(int32_t* out, const PLAYERDATA* player, int32_t row) {
  if (!out || !player || !RVL::ValidRow(row) || RATING_VIEW_ROWS[row].reference_byte < 0) return 0;
  const int32_t byte = RATING_VIEW_ROWS[row].reference_byte;
  // Starting at -1 lets a reference of 0 count, and the strict comparison keeps the lower position
  // number on a tie.
  int32_t peak = -1, best = -1;
  for (int32_t c = 0; c < RATING_REFERENCE_POSITIONS; ++c) {
    const uint8_t* level0 = RosterRecord_GetRatingReference(c, 0);
    if (level0 && level0[byte] > best) best = level0[byte], peak = c;
  }
  if (peak < 0) return 0;
  *out = RVL::FirstReached(Overlay_GetProfileValue(player, row), RVL::References(peak), byte, 1);
  return 1;
}

// Group 1 tests the roster of the matching side, group 2 a non-zero stat value 77, group 3
// presence on court. Groups 2 and 3 don't compare the player with the team, so callers pass
// players from that team's roster.
int32_t ScriptBind_IsInRatingGroup(const TEAMDATA* team, const PLAYERDATA* player, int32_t group) {
  if (!team || !player) return 0;
  switch (group) {
    case 1: {
      const TEAMDATA* side = RVL::SideTeamOf(team);
      return side && RosterData_IsPlayerOnTeam(side, player) ? 1 : 0;
    }
    case 2: return Stats_GetPlayerValue(player, 77, 0, 0) != 0.0f ? 1 : 0;
    case 3: return RVL::OnCourt(player) ? 1 : 0;
    default: return 0;
  }
}

// Group 0 lets the overall row use the team's own rating. Other averages drop their fraction, and
// an empty roster gives 0 rather than a division by zero.
int32_t Overlay_GetTeamAverage(const TEAMDATA* team, int32_t row) {
  if (!team || !RVL::ValidRow(row)) return 0;
  const int32_t own = RVL::TeamRecordValue(team, row, 0);
  if (own >= 0) return own;
  int32_t sum = 0, count = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p))
    sum += Overlay_GetProfileValue(p, row), ++count;
  return count ? sum / count : 0;
}

// Weights the group's average at 0.7 and the rest of the roster at 0.3; a group outside 1 to 3
// means the plain average.
int32_t Overlay_GetTeamWeightedAverage(const TEAMDATA* team, int32_t row, int32_t group) {
  if (!team || !RVL::ValidRow(row)) return 0;
  if (group < 1 || group > 3) return Overlay_GetTeamAverage(team, row);
  const int32_t own = RVL::TeamRecordValue(team, row, group);
  if (own >= 0) return own;
  int32_t in_sum = 0, in_count = 0, out_sum = 0, out_count = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p)) {
    const int32_t v = Overlay_GetProfileValue(p, row);
    if (ScriptBind_IsInRatingGroup(team, p, group))
      in_sum += v, ++in_count;
    else
      out_sum += v, ++out_count;
  }
  // An empty group gives 0 even if the roster has players, and leaving here keeps the divisions
  // below from dividing by zero.
  if (!in_count) return 0;
  if (!out_count) return static_cast<int32_t>(static_cast<double>(in_sum) / in_count);
  // Both averages are cut to whole numbers before weighting: 250 over 3 players gives 83 and 141
  // over 2 gives 70, so 58.1 plus 21 ends as 79.
  const double in_average = in_sum / in_count, out_average = out_sum / out_count;
  return static_cast<int32_t>(0.7 * in_average + 0.3 * out_average);
}

int32_t Overlay_ClassifyTeam(const TEAMDATA* team, int32_t row) {
  return Overlay_ClassifyTeamWeighted(team, row, 0);
}

// Grades against the team thresholds: for row 57 a team needs 85 for grade 0, where a player needs
// 87.
int32_t Overlay_ClassifyTeamWeighted(const TEAMDATA* team, int32_t row, int32_t group) {
  if (!RVL::ValidRow(row)) return 2;
  const RATING_VIEW_ROW& r = RATING_VIEW_ROWS[row];
  return RVL::Grade(Overlay_GetTeamWeightedAverage(team, row, group), r.team_high, r.team_low);
}

namespace rating_views_local {

// Slot 0 of a script object holds the player, slot 1 the team and slot 2 the group number.
const PLAYERDATA* PlayerOf(const SCRIPT_VALUE* object) {
  return static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 0));
}
const TEAMDATA* TeamOf(const SCRIPT_VALUE* object) {
  return static_cast<const TEAMDATA*>(Script_GetValueObject(object, 1));
}
int32_t GroupOf(const SCRIPT_VALUE* object) { return static_cast<int32_t>(Script_GetValueWord(object, 2)); }

// K is the table row, so each row gets its own accessor function. A player takes precedence over a
// team, and an object with neither yields 0.
template <int32_t K>
int32_t Values(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  int32_t v = 0;
  if (const PLAYERDATA* player = PlayerOf(object))
    v = Overlay_GetProfileValue(player, K);
  else if (const TEAMDATA* team = TeamOf(object))
    v = Overlay_GetTeamWeightedAverage(team, K, GroupOf(object));
  return Script_SetIntValue(result, v, 0);
}
template <int32_t K>
int32_t Grades(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  int32_t v = 0;
  if (const PLAYERDATA* player = PlayerOf(object))
    v = Overlay_ClassifyPlayer(player, K);
  else if (const TEAMDATA* team = TeamOf(object))
    v = Overlay_ClassifyTeamWeighted(team, K, GroupOf(object));
  return Script_SetIntValue(result, v, 0);
}
// LEVEL is one of the two tier functions. A player without a level makes the accessor return 0
// with result unwritten, while an object without a player yields level 0.
template <int32_t (*LEVEL)(int32_t*, const PLAYERDATA*, int32_t), int32_t K>
int32_t Levels(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const PLAYERDATA* player = PlayerOf(object);
  int32_t level = 0;
  if (player && !LEVEL(&level, player, K)) return 0;
  return Script_SetIntValue(result, level, 0);
}

// Expands to one row per index in order, so a field's place in the script type equals its table
// row. The extra element is the empty row that closes the array.
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> ValueRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &Values<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> GradeRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &Grades<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <int32_t (*LEVEL)(int32_t*, const PLAYERDATA*, int32_t), size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> LevelRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &Levels<LEVEL, static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}

using RowIndices = std::make_index_sequence<RATING_VIEW_ROW_COUNT>;
// The tables take their size from RATING_VIEW_ROW_COUNT, so a new table row gains its script
// fields without edits here.
const auto kValues = ValueRows(RowIndices());
const auto kGrades = GradeRows(RowIndices());
const auto kLevels = LevelRows<&Overlay_GetTierAtPosition>(RowIndices());
const auto kPeakLevels = LevelRows<&Overlay_GetTierAcrossPositions>(RowIndices());
template <uint32_t VALUES, uint32_t GRADES>
const std::array<SCRIPT_FIELD_ROW, 3> kGroup = {Script_CastRow(VALUES), Script_CastRow(GRADES), SCRIPT_FIELD_ROW{}};

}  // namespace rating_views_local

// Player, group and team types share the value and grade tables, because the accessors tell these
// cases apart by the object's slots. An unknown type returns null and leaves count unwritten.
const SCRIPT_FIELD_ROW* ScriptBind_FindRatingViewTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_PLAYER_RATING_VALUES:
    case SCRIPT_TYPE_GROUP1_RATING_VALUES:
    case SCRIPT_TYPE_GROUP2_RATING_VALUES:
    case SCRIPT_TYPE_GROUP3_RATING_VALUES:
    case SCRIPT_TYPE_TEAM_RATING_VALUES: return Script_TableRows(RVL::kValues, count);
    case SCRIPT_TYPE_PLAYER_RATING_GRADES:
    case SCRIPT_TYPE_GROUP1_RATING_GRADES:
    case SCRIPT_TYPE_GROUP2_RATING_GRADES:
    case SCRIPT_TYPE_GROUP3_RATING_GRADES:
    case SCRIPT_TYPE_TEAM_RATING_GRADES: return Script_TableRows(RVL::kGrades, count);
    case SCRIPT_TYPE_PLAYER_RATING_LEVELS: return Script_TableRows(RVL::kLevels, count);
    case SCRIPT_TYPE_PLAYER_RATING_PEAK_LEVELS: return Script_TableRows(RVL::kPeakLevels, count);
    case SCRIPT_TYPE_GROUP1_RATINGS:
      return Script_TableRows(RVL::kGroup<SCRIPT_TYPE_GROUP1_RATING_VALUES, SCRIPT_TYPE_GROUP1_RATING_GRADES>, count);
    case SCRIPT_TYPE_GROUP2_RATINGS:
      return Script_TableRows(RVL::kGroup<SCRIPT_TYPE_GROUP2_RATING_VALUES, SCRIPT_TYPE_GROUP2_RATING_GRADES>, count);
    case SCRIPT_TYPE_GROUP3_RATINGS:
      return Script_TableRows(RVL::kGroup<SCRIPT_TYPE_GROUP3_RATING_VALUES, SCRIPT_TYPE_GROUP3_RATING_GRADES>, count);
    default: return nullptr;
  }
}
