// The matchup type (119): a value holding one player; field j pairs him
// with the player that object subject j names at the moment of the read,
// as a matchup pair (118) whose fields read the match's counters for the
// ordered pair. V1 numbering; V2's eight extra subjects are inserted rows.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_MATCHUP_STATS = 119;

// The V1 rows of 119 (count without the end row); null for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindMatchupTypeRows(uint32_t v1_type, int32_t* count);
// V2's rows for the subjects 1308-1315.
extern const SCRIPT_FIELD_ROW ScriptBind_MatchupRowsV2[8];
