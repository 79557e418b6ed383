/*
 * Serves staff stats to the rules in two steps. ScriptBind_CoachStatsValue builds a five-word
 * value holding the coach, the single namespace row turns that into a plain coach pointer, and the
 * record rows read one stat each from it. The word index matters along the way: the namespace
 * keeps the coach in word 2, the other objects in word 0.
 */
#include "script/bind/coach_record.h"

#include <array>
#include <cmath>

#include "stats/ranking/stat_ranking.h"

namespace coach_record_local {

constexpr int32_t kCoachWord = 2;  // of the stat namespace value
constexpr int32_t kNamespaceWords = 5;

const COACHDATA* CoachOf(const SCRIPT_VALUE* object, int32_t word) {
  return object ? static_cast<const COACHDATA*>(Script_GetValueObject(object, word)) : nullptr;
}

int32_t NamespaceRecord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object, kCoachWord);
  if (!coach || !result) return 0;
  return Script_SetPointerValue(result, coach, 0);
}

// The stat number is fixed at compile time, so each row gets its own function. A null coach or
// result, or an argument without a scope, returns 0 before the stats are asked.
template <int32_t STAT>
int32_t RecordStat(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CoachOf(object, 0);
  const int32_t scope = ScriptBind_CoachRecordScope(argument);
  if (!coach || !result || scope < 0) return 0;
  const float v = Stats_GetStaffStat(coach, STAT, scope, 0);
  // The fraction is dropped toward zero, not rounded: 7.9 gives 7.
  return Script_SetIntValue(result, static_cast<int32_t>(std::trunc(v)), 0);
}

constexpr std::array<SCRIPT_FIELD_ROW, 2> kStats = {Script_ObjectRow(SCRIPT_TYPE_COACH_RECORD, &NamespaceRecord),
                                                    SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 7> kRecord = {
    Script_ArgumentRow(1, &RecordStat<205>), Script_ArgumentRow(1, &RecordStat<206>),
    Script_ArgumentRow(1, &RecordStat<207>), Script_ArgumentRow(1, &RecordStat<208>),
    Script_ArgumentRow(1, &RecordStat<209>), Script_ArgumentRow(1, &RecordStat<210>),
    SCRIPT_FIELD_ROW{}};

}  // namespace coach_record_local
namespace CRL = coach_record_local;

int32_t ScriptBind_CoachRecordScope(uint8_t argument) { return argument == 12 ? 21 : argument == 13 ? 24 : -1; }

int32_t ScriptBind_CoachStatsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const COACHDATA* coach = CRL::CoachOf(object, 0);
  if (!coach || !result) return 0;
  // All five words are cleared before the coach is put in; the other order would wipe word 2
  // again.
  for (int32_t k = 0; k < CRL::kNamespaceWords; ++k) Script_PutValueWord(result, k, 0);
  Script_PutValueObject(result, CRL::kCoachWord, coach);
  return 1;
}

const SCRIPT_FIELD_ROW* ScriptBind_FindCoachRecordTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_COACH_STATS: return Script_TableRows(CRL::kStats, count);
    case SCRIPT_TYPE_COACH_RECORD: return Script_TableRows(CRL::kRecord, count);
    default: return nullptr;
  }
}
