// The script bindings' game events as far as the rule runtime needs them:
// a raised kind becomes a record without a history node (the current
// possession is not known here: -1; the time stamp the director history's
// elapsed time) and is evaluated at once or queued (20 records) for the
// frame's rules update. Records are marked for the engine's generator, so
// the rules' draws never move the game's sequence. No rule database
// answers a value query and no binding marks an actor yet.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr int32_t SCRIPTBIND_EVENT_QUEUE = 20;

void ScriptBind_InitGameEvents();
// Non-zero when the rule databases answer; out holds five values (cleared
// when they do not).
int32_t ScriptBind_QueryValue(int32_t a, int32_t b, float out[5]);
// The record a kind is raised with.
SCRIPT_EVENT ScriptBind_MakeGameEvent(int32_t event_id);
// Evaluated at once; deferred to the next rules update (a 21st queued
// record is dropped).
void ScriptBind_RaiseGameEvent(int32_t event_id);
void ScriptBind_RaiseGameEventEx(int32_t event_id);
// Evaluates the queued records in one call and empties the queue.
int32_t ScriptBind_FlushEventQueue();
int32_t ScriptBind_GetQueuedEventCount();
// Once a frame: the queued records, then the rules clock and the instances.
void ScriptBind_UpdateRules(float seconds);
// Event 192 after a lineup change, deferred.
void ScriptBind_PostLineupChangeEvent();
// No binding marks an actor yet: clearing the marks leaves nothing.
void ScriptBind_ClearActorMarks();
