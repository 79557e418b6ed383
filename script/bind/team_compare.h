// The clubs compared stat by stat (68): each row sets one team stat of the
// club against the same stat of its opponent in the match (the other side;
// any club that is not the home copy is set against the home copy) in
// scope 0, after a volume rule on the stat or its base count: 4 ahead by
// the margin or more, 3 ahead, 2 level, 1 behind by less than the margin,
// 0 behind by more. Reached from the team stat namespace's row 0. V1
// numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_TEAM_STAT_COMPARE = 68;

// The comparison code of own against opponent with the margin.
int32_t ScriptBind_CompareCode(float own, float opponent, float margin);

// The V1 rows of 68 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindTeamCompareTypeRows(uint32_t v1_type, int32_t* count);
// Team stat namespace row 0: the club (word 0) under type 68.
int32_t ScriptBind_TeamStatsCompare(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
