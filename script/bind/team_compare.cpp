/*
 * Scores a club against its match opponent on fourteen team stats and exposes each score as a
 * script field. One accessor template is instantiated per entry of a constant table: it checks the
 * volume rule, reads the compared stat for both clubs and reduces the pair to a code from 0 to 4.
 * The field rows are generated from the same indices, so a row's place is also its entry in the
 * constant table.
 */
#include "script/bind/team_compare.h"

#include <array>
#include <utility>

#include "gameplay/players/order/match_teams.h"
#include "stats/value/stat_value.h"

namespace team_compare_local {

struct COMPARISON {
  int32_t stat;
  int32_t volume_stat;
  float volume;
  bool opponent_volume_too;  // fails only when both sides are below it
  float margin;
};
// Rows 3-5 compare ratios whose volume is their base count.
constexpr COMPARISON kRows[14] = {
    {19, 19, 3, false, 10},  {13, 13, 3, false, 10},  {14, 14, 3, false, 10},  {109, 4, 4, true, 0.1f},
    {112, 8, 4, true, 0.1f}, {110, 2, 4, true, 0.25f}, {67, 67, 4, true, 10},   {29, 29, 8, true, 10},
    {22, 22, 8, true, 10},   {28, 28, 30, true, 20},   {69, 69, 8, true, 10},   {18, 18, 3, true, 10},
    {38, 38, 3, true, 10},   {108, 108, 3, true, 10},
};

// Compares addresses, not team ids, so the caller's pointer must be the match's own home copy to
// be taken as the home side.
const TEAMDATA* OpponentOf(const TEAMDATA* club) {
  const TEAMDATA* home = Player_GetHomeGameTeam();
  return club == home ? Player_GetAwayGameTeam() : home;
}

template <int32_t ROW>
int32_t Compare(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* club = static_cast<const TEAMDATA*>(Script_GetValueObject(object));
  const TEAMDATA* opponent = club ? OpponentOf(club) : nullptr;
  if (!club || !opponent) return 0;
  const COMPARISON& c = kRows[ROW];
  // With entry 0 (volume 3, flag false) a club at 2 fails whatever the opponent has. With entry 6
  // (volume 4, flag true) a club at 2 is still compared if the opponent has 5.
  const bool own_low = Stats_GetTeamValue(club, c.volume_stat, 0, 0) < c.volume;
  if (own_low && (!c.opponent_volume_too || Stats_GetTeamValue(opponent, c.volume_stat, 0, 0) < c.volume)) return 0;
  return Script_SetIntValue(result,
                            ScriptBind_CompareCode(Stats_GetTeamValue(club, c.stat, 0, 0),
                                                   Stats_GetTeamValue(opponent, c.stat, 0, 0), c.margin),
                            0);
}

template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> Rows(std::index_sequence<I...>) {
  return {Script_ArgumentRow(1, &Compare<static_cast<int32_t>(I)>)..., SCRIPT_FIELD_ROW{}};
}
constexpr auto kTable = Rows(std::make_index_sequence<14>());

}  // namespace team_compare_local

// The tests run from best to worst, and each relies on those above having failed. With margin 10,
// an own value of 30 gives 4 against 20, 3 against 25, 2 against 30, 1 against 40 and 0 against
// 41.
int32_t ScriptBind_CompareCode(float own, float opponent, float margin) {
  if (own >= opponent + margin) return 4;
  if (own > opponent) return 3;
  if (own == opponent) return 2;
  if (opponent <= own + margin) return 1;
  return 0;
}

int32_t ScriptBind_TeamStatsCompare(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object) return 0;
  return Script_SetPointerValue(result, Script_GetValueObject(object), 0);
}

const SCRIPT_FIELD_ROW* ScriptBind_FindTeamCompareTypeRows(uint32_t v1_type, int32_t* count) {
  if (v1_type != SCRIPT_TYPE_TEAM_STAT_COMPARE) return nullptr;
  if (count) *count = static_cast<int32_t>(team_compare_local::kTable.size() - 1);
  return team_compare_local::kTable.data();
}
