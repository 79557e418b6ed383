#include "script/bind/script_bind.h"

#include <cstring>

#include "script/bind/script_value.h"
#include "script/runtime/rule_eval.h"

namespace script_bind_local {

SCRIPT_EVENT g_queue[SCRIPTBIND_EVENT_QUEUE] = {};
int32_t g_queued = 0;

}  // namespace script_bind_local

void ScriptBind_InitGameEvents() { script_bind_local::g_queued = 0; }

int32_t ScriptBind_QueryValue(int32_t, int32_t, float out[5]) {
  if (out)
    for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  return 0;
}

SCRIPT_EVENT ScriptBind_MakeGameEvent(int32_t event_id) {
  SCRIPT_EVENT e = {};
  e.kind = static_cast<uint32_t>(event_id);
  e.possession = 0xFFFFFFFFu;
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  e.clock = s.elapsed_time ? s.elapsed_time() : 0.0f;
  e.engine_random = 1;
  return e;
}

void ScriptBind_RaiseGameEvent(int32_t event_id) {
  const SCRIPT_EVENT e = ScriptBind_MakeGameEvent(event_id);
  Script_EvaluateEvents(&e, 1);
}

void ScriptBind_RaiseGameEventEx(int32_t event_id) {
  namespace L = script_bind_local;
  if (L::g_queued >= SCRIPTBIND_EVENT_QUEUE) return;
  L::g_queue[L::g_queued++] = ScriptBind_MakeGameEvent(event_id);
}

int32_t ScriptBind_FlushEventQueue() {
  namespace L = script_bind_local;
  if (L::g_queued == 0) return 0;
  // Taken out first: an event a rule raises while these run waits for the
  // next flush.
  SCRIPT_EVENT batch[SCRIPTBIND_EVENT_QUEUE];
  const int32_t count = L::g_queued;
  std::memcpy(batch, L::g_queue, sizeof(SCRIPT_EVENT) * static_cast<size_t>(count));
  L::g_queued = 0;
  return Script_EvaluateEvents(batch, count);
}

int32_t ScriptBind_GetQueuedEventCount() { return script_bind_local::g_queued; }

void ScriptBind_UpdateRules(float seconds) {
  ScriptBind_FlushEventQueue();
  Script_UpdateRules(seconds);
}

void ScriptBind_PostLineupChangeEvent() { ScriptBind_RaiseGameEventEx(192); }

void ScriptBind_ClearActorMarks() {}
