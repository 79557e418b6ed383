// A coach's record as the rules read it: the coach's stat namespace (705,
// from the coach's row 1; the coach in its third word) gives the coach
// under 704, whose six rows read the staff stats 205..210 last season
// (argument 12, scope 21) or over his career (argument 13, scope 24). V1
// numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_COACH_RECORD = 704;
constexpr uint32_t SCRIPT_TYPE_COACH_STATS = 705;

// The scope of a coach-record argument: 21 for 12, 24 for 13, -1 for any other.
int32_t ScriptBind_CoachRecordScope(uint8_t argument);
// Coach row 1: a stat namespace value with the coach (word 0 of the
// object) in its third word and the other words 0; fails for a null coach.
int32_t ScriptBind_CoachStatsValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// The V1 rows of 704 and 705 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindCoachRecordTypeRows(uint32_t v1_type, int32_t* count);
