/*
 * Keeps cues in a ring of timed slots plus one delayed cue, and hands them to the rules by raising
 * the cue event. Each update counts the delayed cue down first and releases it without asking the
 * channel, then walks the slots from ring onward for one to release or expire. A release records
 * its kind and repeat count before the raise, so a handler can read them through the getters.
 */
#include "presentation/overlay/cue_queue.h"

#include "presentation/overlay/presentation_random.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_bind.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/script_registry.h"

namespace cue_queue_local {

OVERLAY_CUE_QUEUE queue = {};

// The lambdas adapt the runtime's functions to the plain pointer types. Each pointer is tested
// before its call, so a service may be set to null.
OVERLAY_CUE_SERVICES services = [] {
  OVERLAY_CUE_SERVICES s;
  s.Script_IsChannelBusy = &Script_IsChannelBusy;
  s.ScriptBind_RaiseGameEvent = [](int32_t event) { ScriptBind_RaiseGameEvent(event); };
  s.ScriptBind_RaiseObjectEvent = [](int32_t event, const void* subject) {
    ScriptBind_RaiseEventForNode(event, subject);
  };
  s.Script_GetEvaluatedObject = []() -> const void* {
    const SCRIPT_EVENT* e = Script_GetCurrentTriggerEvent();
    return e ? e->node : nullptr;
  };
  s.Replay_GetNewestEvent = []() -> const void* { return Replay_GetNewestEvent(); };
  return s;
}();

void Raise(const void* subject) {
  if (subject && services.ScriptBind_RaiseObjectEvent) services.ScriptBind_RaiseObjectEvent(OVERLAY_CUE_EVENT, subject);
  else if (services.ScriptBind_RaiseGameEvent) services.ScriptBind_RaiseGameEvent(OVERLAY_CUE_EVENT);
}

// Repeats count from 0: three releases of kind 7 in a row after another kind give 0, 1, 2.
// Clearing pending before the raise keeps a delayed cue that a handler queues in response.
void ReleaseDelayed() {
  OVERLAY_DELAYED_CUE& d = queue.delayed;
  queue.repeat_count = d.kind == queue.last_kind ? queue.repeat_count + 1 : 0;
  queue.last_kind = d.kind;
  if (d.kind >= 0 && d.kind < OVERLAY_CUE_KIND_MARKS) queue.released[d.kind] = 1;
  d.pending = 0;
  Raise(nullptr);
}

// The ring moves to the next active slot after the one that left, 0 when none.
void Retire(int32_t index) {
  queue.slots[index] = {};
  queue.ring = 0;
  // If slot 5 leaves while 2 and 9 are active, the ring moves to 9.
  for (int32_t i = 1; i <= OVERLAY_CUE_SLOTS; ++i) {
    const int32_t next = (index + i) % OVERLAY_CUE_SLOTS;
    if (queue.slots[next].active) {
      queue.ring = next;
      return;
    }
  }
}

int32_t ChannelFree() {
  return !services.Script_IsChannelBusy || !services.Script_IsChannelBusy(OVERLAY_CUE_CHANNEL) ? 1 : 0;
}

}  // namespace cue_queue_local

namespace CQL = cue_queue_local;

OVERLAY_CUE_SERVICES& Overlay_GetCueServices() { return CQL::services; }
const OVERLAY_CUE_QUEUE& Overlay_GetCueQueue() { return CQL::queue; }

void Overlay_ResetCueQueue() {
  CQL::queue = {};
  CQL::queue.started = 1;
}

void Overlay_ClearCueQueue() { CQL::queue = {}; }

int32_t Overlay_QueueCue(int32_t kind, const void* subject, float lifetime, float priority) {
  OVERLAY_CUE_QUEUE& q = CQL::queue;
  // Refusal is decided before anything is dropped, so a refused cue leaves the queue as it was.
  for (const OVERLAY_CUE_SLOT& s : q.slots)
    if (s.active && priority < s.priority) return 0;
  if (q.delayed.pending && priority < q.delayed.priority) return 0;
  // Nothing left outranks the new cue, so after this drop all active slots share its priority.
  // With two cues at 3 waiting, a 5 clears both and a 3 joins them, unless all 16 slots are taken.
  for (OVERLAY_CUE_SLOT& s : q.slots)
    if (s.active && priority > s.priority) s = {};
  if (q.delayed.pending && priority > q.delayed.priority) q.delayed = {};
  for (int32_t i = 0; i < OVERLAY_CUE_SLOTS; ++i) {
    OVERLAY_CUE_SLOT& s = q.slots[(q.ring + i) % OVERLAY_CUE_SLOTS];
    if (s.active) continue;
    s = {1, kind, subject, lifetime, priority};
    return 1;
  }
  return 0;
}

// Kind and priority keep only their low 8 bits, so kind 300 is queued as 44.
int32_t Overlay_QueueCueForSubject(int32_t kind, int32_t priority, float lifetime) {
  const void* subject = CQL::services.Script_GetEvaluatedObject ? CQL::services.Script_GetEvaluatedObject() : nullptr;
  if (!subject && CQL::services.Replay_GetNewestEvent) subject = CQL::services.Replay_GetNewestEvent();
  return Overlay_QueueCue(kind & 0xff, subject, lifetime, static_cast<float>(priority & 0xff));
}

// A new delayed cue replaces a waiting one, which is then never raised. Its priority is above 0
// only when it is queued during a slot's raise, since the update resets current_priority
// afterwards.
void Overlay_QueueDelayedCue(int32_t kind, float minimum_delay, float maximum_delay) {
  OVERLAY_DELAYED_CUE& d = CQL::queue.delayed;
  d = {1, CQL::queue.current_priority, Overlay_RandomPresentationFloat(minimum_delay, maximum_delay), kind};
  if (d.time_left <= 0.0f) CQL::ReleaseDelayed();
}

// Queued slots, the delayed cue and the released marks stay as they are.
int32_t Overlay_ClearCurrentCue() {
  CQL::queue.current_kind = 0;
  CQL::queue.last_kind = 0;
  CQL::queue.repeat_count = 0;
  CQL::queue.current_priority = 0.0f;
  return 0;
}

void Overlay_UpdateCueQueue(float dt) {
  OVERLAY_CUE_QUEUE& q = CQL::queue;
  if (q.delayed.pending) {
    q.delayed.time_left -= dt;
    if (q.delayed.time_left <= 0.0f) CQL::ReleaseDelayed();
  }
  // Retire moves the ring during the walk, so the starting point is kept here.
  const int32_t start = q.ring;
  for (int32_t i = 0; i < OVERLAY_CUE_SLOTS; ++i) {
    const int32_t index = (start + i) % OVERLAY_CUE_SLOTS;
    OVERLAY_CUE_SLOT& s = q.slots[index];
    if (!s.active) continue;
    s.time_left -= dt;
    // Release is tried before expiry, so a cue whose time runs out this frame still goes out if
    // the channel is free.
    if (CQL::ChannelFree() && !q.delayed.pending) {
      // Copied because Retire blanks the slot before the raise.
      const OVERLAY_CUE_SLOT released = s;
      q.current_priority = released.priority;
      q.current_kind = released.kind;
      q.last_kind = 1;
      q.repeat_count = 0;
      for (uint8_t& mark : q.released) mark = 0;
      CQL::Retire(index);
      CQL::Raise(released.subject);
      q.current_priority = 0.0f;
      return;  // at most one cue a frame
    }
    if (s.time_left <= 0.0f) CQL::Retire(index);
  }
}

// Only delayed releases set a mark, and a slot release clears them all.
int32_t Overlay_WasCueKindReleased(int32_t kind) {
  return kind >= 0 && kind < OVERLAY_CUE_KIND_MARKS ? CQL::queue.released[kind] : 0;
}
int32_t Overlay_GetCueKind() { return CQL::queue.current_kind; }
int32_t Overlay_GetLastCueKind() { return CQL::queue.last_kind; }
int32_t Overlay_GetCueRepeatCount() { return CQL::queue.repeat_count; }
