/*
 * Runs the action lists of started rules in a fixed pool of records. Starting a rule claims a free
 * record, counts its channels up and steps it at once; the frame pass then steps it until its
 * status is no longer running. Ending releases the channels, frees the record and may queue a
 * follow-up event, which the flush hands back to rule evaluation. Natives called from a step find
 * their instance through the current pointer and may end or replace records, so code that steps a
 * record compares its serial before and after.
 */
#include "script/runtime/rule_instances.h"

#include <algorithm>
#include <cstring>

#include "camera/core/camera_bell.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_slots.h"

namespace rule_instances_local {

RULE_INSTANCE g_instances[RULE_INSTANCE_COUNT] = {};
int32_t g_channels[RULE_CHANNEL_COUNT] = {};
SCRIPT_EVENT g_follow_ups[RULE_FOLLOW_UP_CAPACITY] = {};
int32_t g_follow_up_count = 0;
RULE_INSTANCE* g_current = nullptr;
float g_frame_time = 0.0f;
int32_t g_suspended = 0;
float g_random_wait = 0.0f;
// Not put back by Script_ResetRuleInstances: a reset record has serial 0 while the counter runs
// on, so a step in progress still sees that its record changed.
uint32_t g_serial = 0;

uint32_t NextSerial() { return ++g_serial; }

// Skips channel 0, as the counting up in Script_StartRuleInstance does. A count already at zero
// stays there, because Script_ClearChannel may have emptied a channel while the rule still ran.
void ReleaseChannels(const RULE_RECORD* rule) {
  if (!rule) return;
  for (int32_t c = 1; c < RULE_CHANNEL_COUNT; ++c)
    if (((rule->channels >> c) & 1u) && g_channels[c] > 0) --g_channels[c];
}

// The database's slot: its registry and where its chunk ends. Null when the
// database is not bound (its actions cannot be read safely).
const RULE_DATABASE_SLOT* SlotOf(const RULE_DATABASE* database) {
  const int32_t index = Script_GetDatabaseSlotIndex(database);
  return index >= 0 ? Script_GetDatabaseSlot(index) : nullptr;
}

// Fails when the cursor's database is no longer bound. Column 1 runs the action's native and
// column 0 its resume function; the slot's v1 flag picks the call for the matching native table.
uint32_t Call(SCRIPT_BIT_CURSOR* cursor, int32_t column) {
  const RULE_DATABASE_SLOT* slot = SlotOf(cursor->database);
  if (!slot) return SCRIPT_NATIVE_FAILED;
  // A cursor kept from an earlier frame gets the bound from the slot again before anything is
  // decoded.
  cursor->end = slot->end;
  return slot->v1 ? Script_CallNative(cursor, 1, column) : Script_CallNativeB(cursor, 1, column);
}

void RaiseDelayed(uint32_t event_id) { ScriptBind_RaiseGameEventEx(static_cast<int32_t>(event_id)); }

}  // namespace rule_instances_local

// Clearing the whole record leaves the cursor's byte null, which tells the first step to begin at
// the rule's actions. The new serial marks the record as reused; a null event leaves a zeroed
// event copy.
void Script_InitRuleInstance(RULE_INSTANCE* instance, const RULE_RECORD* rule, const SCRIPT_EVENT* event,
                             const RULE_DATABASE* database) {
  *instance = RULE_INSTANCE{};
  instance->rule = rule;
  instance->database = database;
  instance->serial = rule_instances_local::NextSerial();
  if (event) instance->event = *event;
}

// Any nonzero count blocks, whether it comes from a running rule or from Script_HoldChannel. A
// null rule counts as free.
int32_t Script_AreRuleChannelsFree(const RULE_RECORD* rule) {
  if (!rule) return 1;
  for (int32_t c = 1; c < RULE_CHANNEL_COUNT; ++c)
    if (((rule->channels >> c) & 1u) && rule_instances_local::g_channels[c] != 0) return 0;
  return 1;
}

// Can be called from inside another instance's action, so the current instance and the frame time
// are saved and restored around the first step.
void Script_StartRuleInstance(const RULE_RECORD* rule, const SCRIPT_EVENT* event, const RULE_DATABASE* database) {
  namespace L = rule_instances_local;
  if (!rule || !Script_AreRuleChannelsFree(rule)) return;
  RULE_INSTANCE* instance = nullptr;
  for (RULE_INSTANCE& i : L::g_instances) {
    if (!i.rule) {
      instance = &i;
      break;
    }
  }
  if (!instance) return;
  Script_InitRuleInstance(instance, rule, event, database);
  for (int32_t c = 1; c < RULE_CHANNEL_COUNT; ++c)
    if ((rule->channels >> c) & 1u) ++L::g_channels[c];
  const float saved_time = L::g_frame_time;
  RULE_INSTANCE* const saved_current = L::g_current;
  // The first step runs outside the frame's time, so natives that ask for the frame time get 0.
  L::g_frame_time = 0.0f;
  L::g_current = instance;
  const uint32_t serial = instance->serial;
  const uint32_t status = Script_StepRuleInstance(instance);
  L::g_frame_time = saved_time;
  L::g_current = saved_current;
  // Only failure ends the record here. A rule whose actions all finish at once keeps its record
  // and channels, marked finished, until the next frame pass or Script_EndFinishedInstances ends
  // it.
  if (status == SCRIPT_NATIVE_FAILED && instance->serial == serial) Script_EndRuleInstance(instance, status);
}

// Resumes the action left running, if any, then runs the following actions until one keeps
// running, one fails or the list ends. A failure is returned once: finished is set for it too, so
// another step would answer done. The caller must therefore act on the status straight away.
uint32_t Script_StepRuleInstance(RULE_INSTANCE* instance) {
  namespace L = rule_instances_local;
  if (instance->finished) return SCRIPT_NATIVE_DONE;
  const uint32_t serial = instance->serial;
  SCRIPT_BIT_CURSOR cursor;
  uint32_t status = SCRIPT_NATIVE_DONE;
  if (!instance->cursor.byte) {
    cursor = {Script_GetRuleActions(instance->rule), 0, instance->database, nullptr};
  } else {
    // The time is added before the poll, so the resume function already sees this frame in the
    // elapsed time.
    instance->action_timer += Script_GetActionFrameTime();
    // The poll works on a copy. While the action keeps running, the instance's cursor must stay at
    // its start so the next frame decodes it again.
    cursor = instance->cursor;
    status = Script_ResumeAction(&cursor, 0);
  }
  // The record was ended or reused during the call; answering running keeps the caller from ending
  // whatever it holds now.
  if (instance->serial != serial) return SCRIPT_NATIVE_RUNNING;
  // Actions that finish at once run back to back in the same step; the loop continues from where
  // the call left the cursor.
  while (status == SCRIPT_NATIVE_DONE) {
    const RULE_DATABASE_SLOT* slot = L::SlotOf(instance->database);
    if (!slot) {
      status = SCRIPT_NATIVE_FAILED;
      break;
    }
    cursor.end = slot->end;
    // Reading the index moves the probe only, since the call decodes the action again from its
    // start.
    SCRIPT_BIT_CURSOR probe = cursor;
    uint32_t index = 0;
    if (!Script_ReadNativeIndex(&probe, &index)) {
      status = SCRIPT_NATIVE_FAILED;
      break;
    }
    // Index 0 closes the list, and the status is still done.
    if (index == 0) break;
    // Stored before the call: if the action keeps running, this is where the next step resumes it,
    // with its timer counted from zero.
    instance->cursor = cursor;
    instance->action_timer = 0.0f;
    status = L::Call(&cursor, 1);
    if (instance->serial != serial) break;
  }
  if (instance->serial != serial) return SCRIPT_NATIVE_RUNNING;
  if (status == SCRIPT_NATIVE_RUNNING) return status;
  instance->finished = 1;
  return status;
}

// Skipped while rules are suspended, and while an active match is updating with no reel playing. A
// service that is not set counts as false. With a reel playing during the update the pass still
// runs, but action timers stand still because Script_GetActionFrameTime answers 0.
void Script_StepRuleInstances(float seconds) {
  namespace L = rule_instances_local;
  if (L::g_suspended) return;
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  const bool match = s.active_match && s.active_match();
  const bool updating = s.is_match_updating && s.is_match_updating();
  const bool reel = s.reel_playing && s.reel_playing();
  if (match && updating && !reel) return;
  L::g_frame_time = seconds;
  // A rule started by an action in this pass is stepped again in the same pass if it landed in a
  // later record.
  for (RULE_INSTANCE& i : L::g_instances) {
    if (!i.rule) continue;
    L::g_current = &i;
    const uint32_t serial = i.serial;
    const uint32_t status = Script_StepRuleInstance(&i);
    // Without the serial check, a rule newly started in this record would be ended with its
    // predecessor's status.
    if (status != SCRIPT_NATIVE_RUNNING && i.serial == serial) Script_EndRuleInstance(&i, status);
  }
  L::g_frame_time = 0.0f;
  L::g_current = nullptr;
}

// Does not touch the channels: the caller releases them first, because the rule pointer is cleared
// here. The event ids and the event copy stay readable after that. An id of 0 means no follow-up;
// with success_event 40, a success queues the triggering event with its kind changed to 40.
void Script_FinishRuleInstance(RULE_INSTANCE* instance, int32_t success, int32_t quiet) {
  instance->serial = rule_instances_local::NextSerial();
  instance->rule = nullptr;
  if (quiet) return;
  const uint16_t id = success ? instance->success_event : instance->failure_event;
  if (id == 0) return;
  SCRIPT_EVENT follow = instance->event;
  follow.kind = id;
  Script_QueueFollowUpEvent(&follow);
}

// The null check makes a second end harmless to the channel counts. Any status other than
// SCRIPT_NATIVE_FAILED counts as success.
void Script_EndRuleInstance(RULE_INSTANCE* instance, uint32_t status) {
  if (!instance->rule) return;
  rule_instances_local::ReleaseChannels(instance->rule);
  Script_FinishRuleInstance(instance, status != SCRIPT_NATIVE_FAILED, 0);
}

void Script_EndFinishedInstances() {
  for (RULE_INSTANCE& i : rule_instances_local::g_instances)
    if (i.rule && i.finished) Script_EndRuleInstance(&i, SCRIPT_NATIVE_DONE);
}

// Quiet: no failure events are queued. The final fill also drops holds taken through
// Script_HoldChannel, unlike Script_AbortAllRuleInstances, which queues failure events and leaves
// those holds counted.
void Script_StopAllRuleInstances() {
  namespace L = rule_instances_local;
  for (RULE_INSTANCE& i : L::g_instances) {
    if (!i.rule) continue;
    L::ReleaseChannels(i.rule);
    Script_FinishRuleInstance(&i, 0, 1);
  }
  std::fill(std::begin(L::g_channels), std::end(L::g_channels), 0);
}

void Script_AbortAllRuleInstances() {
  for (RULE_INSTANCE& i : rule_instances_local::g_instances)
    if (i.rule) Script_EndRuleInstance(&i, SCRIPT_NATIVE_FAILED);
}

void Script_AbortChannelInstances(int32_t channel) {
  if (channel < 0 || channel >= RULE_CHANNEL_COUNT) return;
  for (RULE_INSTANCE& i : rule_instances_local::g_instances)
    if (i.rule && ((i.rule->channels >> channel) & 1u)) Script_EndRuleInstance(&i, SCRIPT_NATIVE_FAILED);
}

void Script_ResetRuleInstances() {
  namespace L = rule_instances_local;
  for (RULE_INSTANCE& i : L::g_instances) i = RULE_INSTANCE{};
  std::fill(std::begin(L::g_channels), std::end(L::g_channels), 0);
  L::g_follow_up_count = 0;
  L::g_frame_time = 0.0f;
  L::g_current = nullptr;
  L::g_suspended = 0;
}

// A flag, not a count: one resume undoes any number of suspends. Script_StartRuleInstance does not
// test it, so a rule can still start and run its first step.
void Script_SuspendRules() { rule_instances_local::g_suspended = 1; }
void Script_ResumeRules() { rule_instances_local::g_suspended = 0; }

RULE_INSTANCE* Script_GetRuleInstance(int32_t index) {
  return index >= 0 && index < RULE_INSTANCE_COUNT ? &rule_instances_local::g_instances[index] : nullptr;
}

void Script_QueueFollowUpEvent(const SCRIPT_EVENT* event) {
  namespace L = rule_instances_local;
  if (!event || L::g_follow_up_count >= RULE_FOLLOW_UP_CAPACITY) return;
  L::g_follow_ups[L::g_follow_up_count++] = *event;
}

// Makes one pass only, so a chain of rules that trigger each other advances one link per call.
int32_t Script_FlushFollowUpEvents() {
  namespace L = rule_instances_local;
  if (L::g_follow_up_count == 0) return 0;
  // The batch is taken out first: what its instances queue waits for the
  // next pass instead of being emptied with it.
  SCRIPT_EVENT batch[RULE_FOLLOW_UP_CAPACITY];
  const int32_t count = L::g_follow_up_count;
  std::memcpy(batch, L::g_follow_ups, sizeof(SCRIPT_EVENT) * static_cast<size_t>(count));
  L::g_follow_up_count = 0;
  Script_EvaluateEvents(batch, count);
  return 1;
}

int32_t Script_GetFollowUpCount() { return rule_instances_local::g_follow_up_count; }

void Script_HoldChannel(int32_t channel) {
  if (channel >= 0 && channel < RULE_CHANNEL_COUNT) ++rule_instances_local::g_channels[channel];
}
// Returns the holds that remain: after two holds, successive releases give 1, 0 and 0.
int32_t Script_ReleaseChannel(int32_t channel) {
  if (channel < 0 || channel >= RULE_CHANNEL_COUNT) return 0;
  int32_t& c = rule_instances_local::g_channels[channel];
  if (c > 0) --c;
  return c;
}
void Script_ClearChannel(int32_t channel) {
  if (channel >= 0 && channel < RULE_CHANNEL_COUNT) rule_instances_local::g_channels[channel] = 0;
}
int32_t Script_IsChannelBusy(int32_t channel) { return Script_GetChannelCount(channel) != 0; }
int32_t Script_GetChannelCount(int32_t channel) {
  return channel >= 0 && channel < RULE_CHANNEL_COUNT ? rule_instances_local::g_channels[channel] : 0;
}

RULE_INSTANCE* Script_GetCurrentRuleInstance() { return rule_instances_local::g_current; }
const SCRIPT_EVENT* Script_GetCurrentTriggerEvent() {
  return rule_instances_local::g_current ? &rule_instances_local::g_current->event : nullptr;
}
float Script_GetActionElapsed() {
  return rule_instances_local::g_current ? rule_instances_local::g_current->action_timer : 0.0f;
}
float Script_GetActionFrameTime() {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  if (s.is_match_updating && s.is_match_updating()) return 0.0f;
  return rule_instances_local::g_frame_time;
}

uint32_t Script_ResumeAction(SCRIPT_BIT_CURSOR* cursor, int32_t column) {
  return rule_instances_local::Call(cursor, column);
}

// Never done on the starting call, so even a wait of 0 lasts until a later poll.
uint32_t Script_WaitSeconds(float) { return SCRIPT_NATIVE_RUNNING; }
// The comparison is strict. A wait of 0.1 at 0.04 seconds a frame sees 0.04, 0.08 and 0.12, and
// ends on the third poll.
uint32_t Script_PollWaitSeconds(float seconds) {
  return Script_GetActionElapsed() > seconds ? SCRIPT_NATIVE_DONE : SCRIPT_NATIVE_RUNNING;
}

// Centre 5 and spread 2 draw with a width argument of 1, then clamp to 3..7. The spread must not
// be negative, since std::clamp needs its low bound no higher than its high one.
uint32_t Script_StartRandomWait(float centre, float spread) {
  const float drawn = Camera_RandomBell(centre, spread * 0.5f);
  rule_instances_local::g_random_wait = std::clamp(drawn, centre - spread, centre + spread);
  return SCRIPT_NATIVE_RUNNING;
}
uint32_t Script_PollRandomWait(float, float) {
  return Script_GetActionElapsed() > rule_instances_local::g_random_wait ? SCRIPT_NATIVE_DONE : SCRIPT_NATIVE_RUNNING;
}

// Takes effect when the instance ends; the last id set wins and 0 cancels it. Nothing happens
// without a current instance.
void Script_SetSuccessEvent(uint16_t event_id) {
  if (RULE_INSTANCE* i = Script_GetCurrentRuleInstance()) i->success_event = event_id;
}
void Script_SetFailureEvent(uint16_t event_id) {
  if (RULE_INSTANCE* i = Script_GetCurrentRuleInstance()) i->failure_event = event_id;
}

// The event id travels as the callback's argument, so the delayed event does not depend on the
// instance still running.
void Script_RaiseEventAfter(uint16_t event_id, float seconds) {
  const SCRIPT_GAME_SERVICES& s = Script_GetGameServices();
  if (s.add_timed_callback) s.add_timed_callback(0, &rule_instances_local::RaiseDelayed, seconds, event_id);
}

void Script_InstallRuleNatives() {
  struct ROW {
    SCRIPT_NATIVE_FN native, resume;
  };
  const ROW rows[5] = {
      {reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_WaitSeconds), reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_PollWaitSeconds)},
      {reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_StartRandomWait),
       reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_PollRandomWait)},
      {reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_SetSuccessEvent), nullptr},
      {reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_SetFailureEvent), nullptr},
      {reinterpret_cast<SCRIPT_NATIVE_FN>(&Script_RaiseEventAfter), nullptr},
  };
  // The second table has the same natives one row later: the random wait (r = 1) goes to row 27 of
  // V1 and row 28 of V2. The casts only store addresses; a caller must convert back to the real
  // signature.
  for (uint32_t r = 0; r < 5; ++r) {
    Script_SetNativeRow(1, 26 + r, rows[r].native, rows[r].resume);
    Script_SetNativeRow(0, 27 + r, rows[r].native, rows[r].resume);
  }
}
