// The two flags the rule bindings keep for the end of the pregame: set as
// the huddle breaks before the tip-off, cleared with the rules at match
// start. Main thread only.
#pragma once
#include <cstdint>

void ScriptBind_SetPregameFlagA();
void ScriptBind_SetPregameFlagB();
int32_t ScriptBind_IsPregameFlagASet();
int32_t ScriptBind_IsPregameFlagBSet();
void ScriptBind_ClearPregameFlags();
