/*
 * Builds, as constants, the field rows that turn a player value into pairs with the players named
 * by object subjects. One reader is instantiated per subject, so a row's function pointer alone
 * carries the subject number. The first subjects go into a table closed by an end row; the later
 * ones go into a separate exported array without one.
 */
#include "script/bind/matchup_stats.h"

#include <array>

#include "script/bind/script_globals.h"
#include "script/bind/script_types.h"
#include "script/bind/subject_lists.h"

// The first player is always the value's; the subject gives the second.
template <int32_t ID>
struct ScriptBind_PairWithSubject {
  static int32_t Read(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
    if (!object || !result) return 0;
    const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
    // The hook may be unset; the pair is then stored with a null second player instead of the read
    // stopping here.
    const void* subject = s.Overlay_GetSubjectObject ? s.Overlay_GetSubjectObject(ID) : nullptr;
    return Script_SetObjectPairValue(result, Script_GetValueObject(object), subject, 0);
  }
};

namespace matchup_stats_local {

constexpr auto kRows = [] {
  const auto rows =
      ScriptBind_ObjectSubjectRows<ScriptBind_PairWithSubject, 0, OBJECT_SUBJECT_COUNT_V1>(SCRIPT_TYPE_PLAYER_MATCHUP);
  // One element more than is copied below, so the last row stays empty and closes the table.
  std::array<SCRIPT_FIELD_ROW, OBJECT_SUBJECT_COUNT_V1 + 1> table{};
  for (size_t i = 0; i < rows.size(); ++i) table[i] = rows[i];
  return table;
}();
constexpr auto kRowsV2 = ScriptBind_ObjectSubjectRows<ScriptBind_PairWithSubject, OBJECT_SUBJECT_COUNT_V1,
                                                      OBJECT_SUBJECT_COUNT_V2 - OBJECT_SUBJECT_COUNT_V1>(
    SCRIPT_TYPE_PLAYER_MATCHUP);

}  // namespace matchup_stats_local
namespace MSL = matchup_stats_local;

const SCRIPT_FIELD_ROW ScriptBind_MatchupRowsV2[8] = {MSL::kRowsV2[0], MSL::kRowsV2[1], MSL::kRowsV2[2],
                                                      MSL::kRowsV2[3], MSL::kRowsV2[4], MSL::kRowsV2[5],
                                                      MSL::kRowsV2[6], MSL::kRowsV2[7]};

const SCRIPT_FIELD_ROW* ScriptBind_FindMatchupTypeRows(uint32_t v1_type, int32_t* count) {
  if (v1_type != SCRIPT_MATCHUP_STATS) return nullptr;
  if (count) *count = static_cast<int32_t>(MSL::kRows.size() - 1);
  return MSL::kRows.data();
}
