#include "script/bind/script_bind.h"

void ScriptBind_InitGameEvents() {}

int32_t ScriptBind_QueryValue(int32_t, int32_t, float out[5]) {
  if (out)
    for (int32_t i = 0; i < 5; ++i) out[i] = 0.0f;
  return 0;
}

void ScriptBind_RaiseGameEvent(int32_t) {}
void ScriptBind_RaiseGameEventEx(int32_t) {}
void ScriptBind_PostLineupChangeEvent() {}

void ScriptBind_ClearActorMarks() {}
