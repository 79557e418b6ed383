#include "script/bind/team_shot_history.h"

#include <array>
#include <utility>

#include "script/bind/team_types.h"

namespace team_shot_history_local {

template <int32_t ROW>
int32_t Query(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* club = static_cast<const TEAMDATA*>(Script_GetValueObject(object));
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  int32_t count = 0;
  if (!club || !s.Presentation_RunEventQueryRow ||
      !s.Presentation_RunEventQueryRow(SCRIPT_TEAM_SHOT_QUERIES[ROW], nullptr, club, &count))
    return 0;
  return Script_SetIntValue(result, count, 0);
}

template <size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, 58> Rows(std::index_sequence<I...>) {
  std::array<SCRIPT_FIELD_ROW, 58> rows = {Script_ArgumentRow(1, &Query<static_cast<int32_t>(I)>)...};
  // Rows 55 and 56 walk the rebounds: not built.
  rows[55] = Script_UnfilledRow();
  rows[56] = Script_UnfilledRow();
  rows[57] = SCRIPT_FIELD_ROW{};
  return rows;
}
constexpr auto kRows = Rows(std::make_index_sequence<SCRIPT_TEAM_SHOT_QUERY_ROWS>());

}  // namespace team_shot_history_local

const SCRIPT_FIELD_ROW* ScriptBind_FindTeamShotTypeRows(uint32_t v1_type, int32_t* count) {
  if (v1_type != SCRIPT_TYPE_TEAM_SHOT_HISTORY) return nullptr;
  return Script_TableRows(team_shot_history_local::kRows, count);
}
