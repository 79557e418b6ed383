// The activity mode of each actor: a record {flags, enter, update, exit}
// that says what the actor is busy with beside its animation state. A
// change runs the old mode's exit, clears the time in the mode, remembers
// the old mode as the previous one (unless the old mode has flag bit 1),
// installs the new one and runs its enter. Held is set while a bench
// transition holds the actor, watch (flag bit 1) when a bench or reaction
// clip settles, react while a reaction plays. The records are kept per
// actor id and cleared by TeamAI_ResetActivityModes. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t ACTIVITY_MODE_TRANSIENT = 1u << 1;  // not remembered as the previous mode

struct ACTIVITY_MODE {
  uint32_t flags;
  void (*enter)(GAME_ACTOR* actor);
  void (*update)(GAME_ACTOR* actor);
  void (*exit)(GAME_ACTOR* actor);
};
extern const ACTIVITY_MODE ACTIVITY_MODE_HELD;
extern const ACTIVITY_MODE ACTIVITY_MODE_WATCH;
extern const ACTIVITY_MODE ACTIVITY_MODE_REACT;

struct ACTIVITY_MODE_RECORD {
  const ACTIVITY_MODE* mode;      // null none
  const ACTIVITY_MODE* previous;  // null none
  float mode_time;                // s
};

// Null for a null actor or an id past the records.
ACTIVITY_MODE_RECORD* TeamAI_GetActivityModeRecord(const GAME_ACTOR* actor);
void TeamAI_SetActivityMode(GAME_ACTOR* actor, const ACTIVITY_MODE* mode);
void TeamAI_ResetActivityModes();
