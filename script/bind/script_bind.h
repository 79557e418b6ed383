// The script bindings' typed game events, before the rule system exists:
// no event is pending, so clearing them leaves nothing.
#pragma once

void ScriptBind_InitGameEvents();
