// The presentation cue queue: the rules ask for broadcast cues (a kind, a
// subject, a lifetime and a priority, or a kind after a random delay) and
// the queue releases them to the rules as game event 267: the delayed cue
// when its time is up, and at most one slot a frame, only while the rules'
// channel 4 is free and no delayed cue waits. A cue of higher priority drops
// the queued ones, one of lower priority is refused, equals queue side by
// side. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t OVERLAY_CUE_SLOTS = 16;
constexpr int32_t OVERLAY_CUE_KIND_MARKS = 104;
constexpr int32_t OVERLAY_CUE_EVENT = 267;
constexpr int32_t OVERLAY_CUE_CHANNEL = 4;

struct OVERLAY_CUE_SLOT {
  int32_t active;
  int32_t kind;
  const void* subject;
  float time_left;
  float priority;
};

struct OVERLAY_DELAYED_CUE {
  int32_t pending;
  float priority;
  float time_left;
  int32_t kind;
};

struct OVERLAY_CUE_QUEUE {
  int32_t started;  // 1 after the reset, 0 after the clear
  OVERLAY_CUE_SLOT slots[OVERLAY_CUE_SLOTS];
  int32_t ring;  // where the next scan starts
  OVERLAY_DELAYED_CUE delayed;
  float current_priority;
  int32_t current_kind;
  int32_t last_kind;
  int32_t repeat_count;
  uint8_t released[OVERLAY_CUE_KIND_MARKS];
};

// What the queue asks of the rules; the defaults are the script runtime's
// and the director history's own.
struct OVERLAY_CUE_SERVICES {
  int32_t (*Script_IsChannelBusy)(int32_t channel) = nullptr;
  void (*ScriptBind_RaiseGameEvent)(int32_t event) = nullptr;
  void (*ScriptBind_RaiseObjectEvent)(int32_t event, const void* subject) = nullptr;
  // The object of the event the rules are evaluating; null when none.
  const void* (*Script_GetEvaluatedObject)() = nullptr;
  const void* (*Replay_GetNewestEvent)() = nullptr;
};
OVERLAY_CUE_SERVICES& Overlay_GetCueServices();

const OVERLAY_CUE_QUEUE& Overlay_GetCueQueue();
void Overlay_ResetCueQueue();
void Overlay_ClearCueQueue();
// 1 when queued, 0 when refused.
int32_t Overlay_QueueCue(int32_t kind, const void* subject, float lifetime, float priority);
int32_t Overlay_QueueCueForSubject(int32_t kind, int32_t priority, float lifetime);
// Priority the current cue's; delay drawn from the presentation's
// generator; a delay of 0 or less releases the cue at once.
void Overlay_QueueDelayedCue(int32_t kind, float minimum_delay, float maximum_delay);
int32_t Overlay_ClearCurrentCue();
void Overlay_UpdateCueQueue(float dt);
int32_t Overlay_WasCueKindReleased(int32_t kind);
int32_t Overlay_GetCueKind();
int32_t Overlay_GetLastCueKind();
int32_t Overlay_GetCueRepeatCount();
