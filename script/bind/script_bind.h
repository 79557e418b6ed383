// The script bindings' typed game events, before the rule system exists:
// no event is pending, so clearing them leaves nothing; no rule database
// answers a value query or listens to a raised event.
#pragma once
#include <cstdint>

void ScriptBind_InitGameEvents();
// Non-zero when the rule databases answer; out holds five values (cleared
// when they do not).
int32_t ScriptBind_QueryValue(int32_t a, int32_t b, float out[5]);
// Raises the game event into the rule system, plain and with evaluation.
void ScriptBind_RaiseGameEvent(int32_t event_id);
void ScriptBind_RaiseGameEventEx(int32_t event_id);
// Event 192 after a lineup change; no rule database listens yet.
void ScriptBind_PostLineupChangeEvent();
// No binding marks an actor yet: clearing the marks leaves nothing.
void ScriptBind_ClearActorMarks();
