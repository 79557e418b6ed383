/*
 * Serves a player's split statistics in two steps. A field of the splits value looks up one
 * category's record for the player in word 1 and puts it in word 0; a field of the resulting split
 * type then reads one statistic from that record. Both tables are built from index sequences, so a
 * field's number is its accessor's template argument.
 */
#include "script/bind/split_records.h"

#include <utility>

#include "league/records/player_data.h"
#include "league/season/split_stats.h"
#include "script/bind/script_value.h"

namespace split_records_local {

// Entry 0 of category K into word 0; a missing record leaves 0 there.
template <int32_t K>
int32_t PickSplit(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* player = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 1));
  const SPLIT_PLAYER_LINE* record = player ? RosterData_GetPlayerSplitLine(player, K, 0) : nullptr;
  Script_PutValueObject(result, 0, record);
  return record ? 1 : 0;
}
template <int32_t J>
int32_t SplitStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* record = static_cast<const SPLIT_PLAYER_LINE*>(Script_GetValueObject(object, 0));
  if (!record) return 0;
  // J is a field number and not a stat id: field 3 reads stat 16.
  return Script_SetFloatValue(result, 0, RosterData_GetStoredStatC(record, SPLIT_RECORD_STATS[J]));
}

template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> SplitRows(std::index_sequence<K...>) {
  // The type is computed from the category, so the split types must stay consecutive and in
  // category order: 2 gives 122 and 10 gives 130.
  return {Script_ObjectRow(SCRIPT_TYPE_SPLIT_VS_OPPONENT + K, &PickSplit<static_cast<int32_t>(K)>)...,
          SCRIPT_FIELD_ROW{}};
}
template <size_t... J>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(J) + 1> StatRows(std::index_sequence<J...>) {
  return {Script_ObjectRow(0, &SplitStat<static_cast<int32_t>(J)>)..., SCRIPT_FIELD_ROW{}};
}
const auto kSplits = SplitRows(std::make_index_sequence<SPLIT_CATEGORY_COUNT>());
const auto kStats = StatRows(std::make_index_sequence<SPLIT_RECORD_FIELD_COUNT>());
const std::array<SCRIPT_FIELD_ROW, 2> kView = {Script_CastRow(SCRIPT_TYPE_PLAYER_SPLITS), SCRIPT_FIELD_ROW{}};

}  // namespace split_records_local
namespace SRL = split_records_local;

const SCRIPT_FIELD_ROW* ScriptBind_FindSplitTypeRows(uint32_t v1_type, int32_t* count) {
  // One table serves the whole range, since a record is read alike whatever its category.
  if (v1_type >= SCRIPT_TYPE_SPLIT_VS_OPPONENT && v1_type <= SCRIPT_TYPE_SPLIT_CONFERENCE)
    return Script_TableRows(SRL::kStats, count);
  if (v1_type == SCRIPT_TYPE_PLAYER_SPLITS) return Script_TableRows(SRL::kSplits, count);
  if (v1_type == SCRIPT_TYPE_PLAYER_SPLITS_VIEW) return Script_TableRows(SRL::kView, count);
  return nullptr;
}
