// Rule instances: a rule that passed evaluation runs its action list, a
// sequence of native calls decoded from its bit stream. An action may end
// at once, fail, or keep running across frames, when its resume function is
// polled each frame until it reports done. While it runs an instance holds
// the channels of its rule's mask; other modules test, hold and clear
// channels to keep rules away from what they are doing. An ended instance
// may leave a follow-up event (its success or failure id with the
// triggering event's words 1-5), which the next drain evaluates.
//
// Main thread only: the current instance, the frame time and the one
// random-wait threshold are module state.
#pragma once
#include <cstdint>

#include "script/runtime/rule_database.h"
#include "script/runtime/script_registry.h"

constexpr int32_t RULE_INSTANCE_COUNT = 64;
constexpr int32_t RULE_CHANNEL_COUNT = 28;
constexpr int32_t RULE_FOLLOW_UP_CAPACITY = 64;

struct RULE_INSTANCE {
  const RULE_RECORD* rule;  // null: free
  const RULE_DATABASE* database;
  SCRIPT_BIT_CURSOR cursor;  // the running action's start; byte null before the first step
  SCRIPT_EVENT event;        // the triggering event's copy
  uint16_t success_event;
  uint16_t failure_event;
  int32_t finished;
  float action_timer;  // seconds since the current action began
  uint32_t serial;
};

void Script_InitRuleInstance(RULE_INSTANCE* instance, const RULE_RECORD* rule, const SCRIPT_EVENT* event,
                             const RULE_DATABASE* database);
// Nothing when a channel of the rule is busy or all 64 instances run.
void Script_StartRuleInstance(const RULE_RECORD* rule, const SCRIPT_EVENT* event, const RULE_DATABASE* database);
void Script_StepRuleInstances(float seconds);
// SCRIPT_NATIVE_RUNNING: keep running; 0 done; SCRIPT_NATIVE_FAILED failed.
uint32_t Script_StepRuleInstance(RULE_INSTANCE* instance);
void Script_EndRuleInstance(RULE_INSTANCE* instance, uint32_t status);
void Script_EndFinishedInstances();
void Script_StopAllRuleInstances();
void Script_AbortAllRuleInstances();
void Script_AbortChannelInstances(int32_t channel);
void Script_FinishRuleInstance(RULE_INSTANCE* instance, int32_t success, int32_t quiet);
void Script_ResetRuleInstances();
void Script_SuspendRules();
void Script_ResumeRules();
RULE_INSTANCE* Script_GetRuleInstance(int32_t index);

// A 65th queued event is dropped.
void Script_QueueFollowUpEvent(const SCRIPT_EVENT* event);
// 0 when the queue is empty; else evaluates the queued events and returns
// 1. Events queued while they are evaluated stay for the next pass.
int32_t Script_FlushFollowUpEvents();
int32_t Script_GetFollowUpCount();

// Channels 0..27 (a rule's mask uses 1..27). Out-of-range channels are
// ignored (busy answers 0).
int32_t Script_AreRuleChannelsFree(const RULE_RECORD* rule);
void Script_HoldChannel(int32_t channel);
int32_t Script_ReleaseChannel(int32_t channel);
void Script_ClearChannel(int32_t channel);
int32_t Script_IsChannelBusy(int32_t channel);
int32_t Script_GetChannelCount(int32_t channel);

RULE_INSTANCE* Script_GetCurrentRuleInstance();
// The current instance's event copy; null without one.
const SCRIPT_EVENT* Script_GetCurrentTriggerEvent();
float Script_GetActionElapsed();
// 0 while the match frame update runs, else the current step's frame time.
float Script_GetActionFrameTime();
// The running action at the cursor, its resume function (column 0) or its
// native, through the natives table of the cursor database's registry.
uint32_t Script_ResumeAction(SCRIPT_BIT_CURSOR* cursor, int32_t column);

// The natives of this module (rows 26-30 of SCRIPT_NATIVES_V1, 27-31 of V2).
uint32_t Script_WaitSeconds(float seconds);
uint32_t Script_PollWaitSeconds(float seconds);
uint32_t Script_StartRandomWait(float centre, float spread);
uint32_t Script_PollRandomWait(float centre, float spread);
void Script_SetSuccessEvent(uint16_t event_id);
void Script_SetFailureEvent(uint16_t event_id);
void Script_RaiseEventAfter(uint16_t event_id, float seconds);
// Puts them in their rows of both tables.
void Script_InstallRuleNatives();
