// Timed callbacks: a function with a 32-bit argument called once a given
// number of seconds of frame time has passed. Two independent owners:
// owner 0 advances with the main loop every frame, owner 1 with the match
// update and the highlight-reel player, so its timers run on game time.
//
// Each owner keeps 16 slots in a list sorted by due time, each slot's delta
// being its time after the previous one, and a ring of free slot indices
// that blocks one short of empty: at most 15 timers are active at once.
// There is no cancelling of one timer; a reset frees them all.
//
// Main thread only.
#pragma once
#include <cstdint>

typedef void (*MAIN_TIMED_CALLBACK)(uint32_t argument);

constexpr int32_t MAIN_TIMED_CALLBACK_OWNERS = 2;
constexpr int32_t MAIN_TIMED_CALLBACK_SLOTS = 16;
constexpr int32_t MAIN_TIMED_CALLBACK_ID_LIMIT = 10000;

struct MAIN_TIMED_CALLBACK_SLOT {
  int32_t id;  // -1 when free
  MAIN_TIMED_CALLBACK callback;
  uint32_t argument;
  float delta;   // seconds after the previous timer of the list
  int32_t next;  // slot index, -1 at the end
};

struct MAIN_TIMED_CALLBACK_OWNER {
  MAIN_TIMED_CALLBACK_SLOT slots[MAIN_TIMED_CALLBACK_SLOTS];
  int32_t free_ring[MAIN_TIMED_CALLBACK_SLOTS];
  int32_t take;  // ring position of the next slot to hand out
  int32_t put;   // ring position a freed slot goes back to
  int32_t first;
  int32_t id_counter;  // 0..9999
};

// Null for an owner other than 0 or 1.
MAIN_TIMED_CALLBACK_OWNER* Main_GetTimedCallbackOwner(int32_t owner);
void Main_ResetTimedCallbacks(int32_t owner);
void Main_ResetAllTimedCallbacks();
// The timer's id, or -1 when the callback is null, the seconds are not a
// finite number, the owner is unknown or 15 timers are active.
int32_t Main_AddTimedCallback(int32_t owner, MAIN_TIMED_CALLBACK callback, float seconds, uint32_t argument);
// Timers due in this frame fire in list order; an overshoot carries over to
// the next timer.
void Main_UpdateTimedCallbacks(int32_t owner, float seconds);
// Active timers of an owner.
int32_t Main_GetTimedCallbackCount(int32_t owner);

// While held (holds nest) no owner's timers advance or fire: a modal
// prompt runs whole frames, and the timers wait for the game to go on. A
// release without a hold does nothing.
void Main_HoldTimedCallbacks();
void Main_ReleaseTimedCallbacks();
int32_t Main_AreTimedCallbacksHeld();
