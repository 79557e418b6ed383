// The dunk contest's presentation as the rules read it: the contest
// namespace (720, global 61) with its two state facets (715, 716), the
// page handles and the awards' count word; the contest entry (725, global
// 62) with the current dunker (722, 721) and the current input prompt
// (724, 723); and the contest's time-out callback. The contest's state
// words, dunker, prompt and timers are the contest's own and reach the
// rules through SCRIPT_CONTEST_SERVICES. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_CONTEST_STATE = 715;
constexpr uint32_t SCRIPT_TYPE_CONTEST_STATE_B = 716;
constexpr uint32_t SCRIPT_TYPE_CONTEST_ENTRY = 725;
constexpr uint32_t SCRIPT_TYPE_CONTEST_ACTOR_HANDLE = 722;
constexpr uint32_t SCRIPT_TYPE_CONTEST_ACTOR = 721;
constexpr uint32_t SCRIPT_TYPE_CONTEST_PROMPT_HANDLE = 724;
constexpr uint32_t SCRIPT_TYPE_CONTEST_PROMPT = 723;

struct SCRIPT_CONTEST_PROMPT {
  int32_t step;
  int32_t done;
};

struct SCRIPT_CONTEST_SERVICES {
  int32_t (*Contest_GetStateWordA)() = nullptr;
  int32_t (*Contest_GetStateWordB)() = nullptr;
  // The current dunker's actor and input prompt, null when none.
  const void* (*Contest_GetDunkerActor)() = nullptr;
  const SCRIPT_CONTEST_PROMPT* (*Contest_GetInputPrompt)() = nullptr;
  // State record k's timer: armed and its limit; the running contest time;
  // the advance to the next state.
  int32_t (*Contest_IsTimerArmed)(int32_t record) = nullptr;
  float (*Contest_GetTimeLimit)(int32_t record) = nullptr;
  float (*Contest_GetRunningTime)() = nullptr;
  void (*Contest_Advance)() = nullptr;
  // The awards module's count word.
  int32_t (*Award_GetCountWord)() = nullptr;
};
// The table is copied; null restores the empty one.
void ScriptBind_SetContestServices(const SCRIPT_CONTEST_SERVICES* services);
const SCRIPT_CONTEST_SERVICES& ScriptBind_GetContestServices();

// In local variant 2: the state record state word B selects, its timer
// armed and the running time past its limit, advances the contest.
void ScriptBind_CheckContestTimeout();

// Globals 61 and 62 (null values).
void ScriptBind_FillContestGlobals(SCRIPT_GLOBAL_CALLS* calls);
const SCRIPT_FIELD_ROW* ScriptBind_FindContestTypeRows(uint32_t v1_type, int32_t* count);
