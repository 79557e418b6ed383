/*
 * Keeps two independent process-wide flags that start at 0; each setter only raises its own to 1,
 * and one call clears both.
 */
#include "script/bind/pregame_flags.h"

namespace pregame_flags_local {
int32_t flag_a = 0;
int32_t flag_b = 0;
}  // namespace pregame_flags_local

namespace PFL = pregame_flags_local;

void ScriptBind_SetPregameFlagA() { PFL::flag_a = 1; }
void ScriptBind_SetPregameFlagB() { PFL::flag_b = 1; }
int32_t ScriptBind_IsPregameFlagASet() { return PFL::flag_a; }
int32_t ScriptBind_IsPregameFlagBSet() { return PFL::flag_b; }
void ScriptBind_ClearPregameFlags() { PFL::flag_a = PFL::flag_b = 0; }
