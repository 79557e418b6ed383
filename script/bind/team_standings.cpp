/*
 * Answers the script rows on a club's standings by handing one club pointer along a chain of typed
 * values: standings, then the sixteen places, then a single place. The rows check the type stamped
 * on their input, so a row run on a value of another type fails. The numbers come through the
 * function pointers in services, which ScriptBind_SetStandingsServices must fill before a reading
 * can succeed. ScriptBind_TeamStandingsValue is the way in from a club and alone tests whether
 * standings may be shown; the later steps do not repeat that test.
 */
#include "script/bind/team_standings.h"

#include <array>
#include <utility>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/schedule/schedule.h"
#include "script/bind/stat_line_fields.h"

namespace team_standings_local {

SCRIPT_STANDINGS_SERVICES services;

// Gives null both for a null value and for one that holds no club, so after a caller's club test
// it may read object->type.
const TEAMDATA* Club(const SCRIPT_VALUE* object) {
  return object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
}

// Standings rows 0-2: the seed, the division place, the conference place.
template <int32_t ROW>
int32_t Standing(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result || object->type != SCRIPT_TYPE_TEAM_STANDINGS) return 0;
  const auto read = ROW == 0 ? services.Overlay_GetBracketLine
                    : ROW == 1 ? services.Overlay_GetDivisionRank
                               : services.Overlay_GetConferenceRank;
  if (!read) return 0;
  // The number goes out as the service gave it: a place of -1 or a bracket line of 0 is a value
  // here, not a failure.
  return Script_SetIntValue(result, read(club), 0);
}
int32_t Places(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!Club(object) || !result || object->type != SCRIPT_TYPE_TEAM_STANDINGS) return 0;
  return Script_CopyValueWithType(result, object, 0);
}

// Places row k: the club with the place k + 1.
template <uint32_t K>
int32_t Place(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result || object->type != SCRIPT_TYPE_TEAM_STANDINGS_PLACES) return 0;
  Script_SetPointerValue(result, club, 0);
  // Word 1 carries the place, counted from 1, for GamesBehind to read back: K = 0 stores 1 and K =
  // 15 stores 16.
  Script_PutValueWord(result, 1, K + 1);
  return 1;
}
template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> PlaceRows(std::index_sequence<I...>) {
  return {Script_ObjectRow(SCRIPT_TYPE_TEAM_STANDINGS_PLACE, &Place<static_cast<uint32_t>(I)>)..., SCRIPT_FIELD_ROW{}};
}

// Place rows: games behind the holder of place k in the conference (row 0,
// places 1-15), the division (row 1, 1-5) or the bracket half (row 2,
// lines 1-8); rows 3-5 the same negated.
template <int32_t ROW>
int32_t GamesBehind(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* club = Club(object);
  if (!club || !result || object->type != SCRIPT_TYPE_TEAM_STANDINGS_PLACE) return 0;
  const int32_t k = static_cast<int32_t>(Script_GetValueWord(object, 1));
  constexpr int32_t kLast[3] = {15, 5, 8};
  // The limit depends on the table: place 6 is read for the conference but fails for the division
  // (6 > 5), and place 16 fails in all six rows.
  if (k < 1 || k > kLast[ROW % 3]) return 0;
  const auto read = ROW % 3 == 0 ? services.Overlay_GetGamesBehindConferenceRank
                    : ROW % 3 == 1 ? services.Overlay_GetGamesBehindDivisionRank
                                   : services.Overlay_GetGamesBehindBracketTeam;
  if (!read) return 0;
  const float behind = read(k, club);
  // Must come before the sign is turned, or rows 3-5 would give the marker negated as if it were a
  // real distance.
  if (behind == SCRIPT_NO_REAL) return 0;
  // With 2.5 from the service, row 0 gives 2.5 and row 3 gives -2.5.
  return Script_SetFloatValue(result, 0, ROW < 3 ? behind : -behind);
}

const std::array<SCRIPT_FIELD_ROW, 5> kStandings = {
    Script_ObjectRow(1, &Standing<0>), Script_ObjectRow(1, &Standing<1>), Script_ObjectRow(1, &Standing<2>),
    Script_ObjectRow(SCRIPT_TYPE_TEAM_STANDINGS_PLACES, &Places), SCRIPT_FIELD_ROW{}};
const auto kPlaces = PlaceRows(std::make_index_sequence<16>());
const std::array<SCRIPT_FIELD_ROW, 7> kPlace = {
    Script_ObjectRow(0, &GamesBehind<0>), Script_ObjectRow(0, &GamesBehind<1>), Script_ObjectRow(0, &GamesBehind<2>),
    Script_ObjectRow(0, &GamesBehind<3>), Script_ObjectRow(0, &GamesBehind<4>), Script_ObjectRow(0, &GamesBehind<5>),
    SCRIPT_FIELD_ROW{}};

}  // namespace team_standings_local
namespace TSTL = team_standings_local;

void ScriptBind_SetStandingsServices(const SCRIPT_STANDINGS_SERVICES* services) {
  TSTL::services = services ? *services : SCRIPT_STANDINGS_SERVICES{};
}
const SCRIPT_STANDINGS_SERVICES& ScriptBind_GetStandingsServices() { return TSTL::services; }

int32_t ScriptBind_AreStandingsShown() {
  if (!RosterData_HasSchedule()) return 0;
  const auto blocked = Script_GetGameServices().presentation_blocked;
  if (blocked && blocked()) return 0;
  // A game type that has not started leaves the standings shown whatever the rule bit says.
  return GameType_IsStarted() && GameType_TestRuleBit(5, 0) ? 0 : 1;
}

int32_t ScriptBind_TeamStandingsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const TEAMDATA* club = TSTL::Club(object);
  if (!club || !result || object->type != SCRIPT_TYPE_TEAM || !ScriptBind_AreStandingsShown()) return 0;
  return Script_SetPointerValue(result, club, 0);
}

const SCRIPT_FIELD_ROW* ScriptBind_FindStandingsTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_TEAM_STANDINGS: return Script_TableRows(TSTL::kStandings, count);
    case SCRIPT_TYPE_TEAM_STANDINGS_PLACES: return Script_TableRows(TSTL::kPlaces, count);
    case SCRIPT_TYPE_TEAM_STANDINGS_PLACE: return Script_TableRows(TSTL::kPlace, count);
    // count is not written on this path, so the caller must test the pointer before using it.
    default: return nullptr;
  }
}
