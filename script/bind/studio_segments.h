// The studio show's team highlight segment as the rules read it (713: a
// segment number 1 or 2; its item count, game word and three values, all
// 0 for any other number), and the two natives that only widen their byte
// arguments and hand them on (rows 1845 and 1487). Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_STUDIO_HIGHLIGHTS_SEGMENT = 713;

// Row 1845: both arguments widened with their sign to the team-state
// scenario; row 1487: the argument widened to the clipboard's poll.
void ScriptBind_SetTeamStateScenario(int8_t scenario, int8_t flag);
void ScriptBind_PollClipboardUsers(uint8_t value);
void ScriptBind_InstallStudioNatives();

const SCRIPT_FIELD_ROW* ScriptBind_FindStudioTypeRows(uint32_t v1_type, int32_t* count);
