// The virtual director as its rules read it back: the director namespace
// (684) with the current shot's id, timers, last watcher, variables and
// counter, the shot below, and handles on the shot slots (673), the
// current replay (674), the firing reel and clock markers (675, 676), the
// replay candidate counts (677 through 678), the focus requests (683) and
// a handle whose one field never has a value (682). Every row reads the
// director's state and writes nothing. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_SHOT_SLOTS = 673;
constexpr uint32_t SCRIPT_TYPE_DIRECTOR_REPLAY = 674;
constexpr uint32_t SCRIPT_TYPE_REEL_MARKER = 675;
constexpr uint32_t SCRIPT_TYPE_CLOCK_MARKER = 676;
constexpr uint32_t SCRIPT_TYPE_REPLAY_CANDIDATE_COUNTS = 677;
constexpr uint32_t SCRIPT_TYPE_CANDIDATE_COUNTS_HANDLE = 678;
constexpr uint32_t SCRIPT_TYPE_NO_VALUE_HANDLE = 682;
constexpr uint32_t SCRIPT_TYPE_FOCUS_REQUESTS = 683;

// The V1 rows of 673-678, 682-684 (count without the end row); null for
// any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindDirectorTypeRows(uint32_t v1_type, int32_t* count);
