#include "shell/timed/timed_callbacks.h"

#include <cmath>

namespace timed_callbacks_local {

MAIN_TIMED_CALLBACK_OWNER owners[MAIN_TIMED_CALLBACK_OWNERS];
int32_t initialised = 0;
// Bumped by every reset, so an update notices a callback that reset its owner.
uint32_t generation[MAIN_TIMED_CALLBACK_OWNERS] = {};
// Per owner: set while its update runs; timers added then carry the mark
// and wait for the next update, so a callback that re-arms itself with no
// delay cannot keep one update going for ever.
int32_t updating[MAIN_TIMED_CALLBACK_OWNERS] = {};
uint8_t added_during_update[MAIN_TIMED_CALLBACK_OWNERS][MAIN_TIMED_CALLBACK_SLOTS] = {};
int32_t hold_count = 0;

void EnsureInitialised() {
  if (initialised) return;
  initialised = 1;
  for (int32_t owner = 0; owner < MAIN_TIMED_CALLBACK_OWNERS; ++owner) Main_ResetTimedCallbacks(owner);
}

int IsBlocked(const MAIN_TIMED_CALLBACK_OWNER& o) {
  return (o.take + 1) % MAIN_TIMED_CALLBACK_SLOTS == o.put;
}

void FreeSlot(MAIN_TIMED_CALLBACK_OWNER& o, int32_t slot) {
  o.slots[slot].id = -1;
  o.slots[slot].callback = nullptr;
  o.slots[slot].next = -1;
  o.free_ring[o.put] = slot;
  o.put = (o.put + 1) % MAIN_TIMED_CALLBACK_SLOTS;
}

// Takes a fired slot out of the list wherever it now stands (a callback may
// have added timers ahead of it) and frees it. Its delta, zero or negative,
// carries over to its successor.
void RemoveFired(MAIN_TIMED_CALLBACK_OWNER& o, int32_t slot) {
  int32_t previous = -1;
  int32_t at = o.first;
  while (at != -1 && at != slot) {
    previous = at;
    at = o.slots[at].next;
  }
  if (at == -1) return;
  int32_t successor = o.slots[slot].next;
  if (successor != -1) o.slots[successor].delta += o.slots[slot].delta;
  if (previous == -1) o.first = successor;
  else o.slots[previous].next = successor;
  FreeSlot(o, slot);
}

}  // namespace timed_callbacks_local

MAIN_TIMED_CALLBACK_OWNER* Main_GetTimedCallbackOwner(int32_t owner) {
  if (owner < 0 || owner >= MAIN_TIMED_CALLBACK_OWNERS) return nullptr;
  timed_callbacks_local::EnsureInitialised();
  return &timed_callbacks_local::owners[owner];
}

void Main_ResetTimedCallbacks(int32_t owner) {
  if (owner < 0 || owner >= MAIN_TIMED_CALLBACK_OWNERS) return;
  // The first use prepares both owners, whichever it names.
  timed_callbacks_local::EnsureInitialised();
  MAIN_TIMED_CALLBACK_OWNER& o = timed_callbacks_local::owners[owner];
  for (int32_t i = 0; i < MAIN_TIMED_CALLBACK_SLOTS; ++i) {
    o.slots[i] = MAIN_TIMED_CALLBACK_SLOT{-1, nullptr, 0, 0.0f, -1};
    o.free_ring[i] = i;
  }
  o.take = 0;
  o.put = 0;
  o.first = -1;
  o.id_counter = 0;
  ++timed_callbacks_local::generation[owner];
  for (uint8_t& mark : timed_callbacks_local::added_during_update[owner]) mark = 0;
}

void Main_ResetAllTimedCallbacks() {
  for (int32_t owner = 0; owner < MAIN_TIMED_CALLBACK_OWNERS; ++owner) Main_ResetTimedCallbacks(owner);
}

int32_t Main_AddTimedCallback(int32_t owner, MAIN_TIMED_CALLBACK callback, float seconds, uint32_t argument) {
  MAIN_TIMED_CALLBACK_OWNER* found = Main_GetTimedCallbackOwner(owner);
  // A NaN or infinite time would never fire, or poison every later delta.
  if (!found || !callback || !std::isfinite(seconds)) return -1;
  MAIN_TIMED_CALLBACK_OWNER& o = *found;
  if (timed_callbacks_local::IsBlocked(o)) return -1;

  int32_t slot = o.free_ring[o.take];
  o.take = (o.take + 1) % MAIN_TIMED_CALLBACK_SLOTS;
  MAIN_TIMED_CALLBACK_SLOT& s = o.slots[slot];
  s.id = o.id_counter;
  o.id_counter = (o.id_counter + 1) % MAIN_TIMED_CALLBACK_ID_LIMIT;
  s.callback = callback;
  s.argument = argument;
  timed_callbacks_local::added_during_update[owner][slot] = timed_callbacks_local::updating[owner] ? 1 : 0;

  if (o.first == -1) {
    s.delta = seconds;
    s.next = -1;
    o.first = slot;
  } else if (o.slots[o.first].delta > seconds) {
    s.delta = seconds;
    s.next = o.first;
    o.slots[o.first].delta -= seconds;
    o.first = slot;
  } else {
    float remaining = seconds - o.slots[o.first].delta;
    int32_t previous = o.first;
    int32_t at = o.slots[o.first].next;
    while (at != -1 && remaining > o.slots[at].delta) {
      remaining -= o.slots[at].delta;
      previous = at;
      at = o.slots[at].next;
    }
    s.delta = remaining;
    s.next = at;
    o.slots[previous].next = slot;
    if (at != -1) o.slots[at].delta -= remaining;
  }
  return s.id;
}

void Main_UpdateTimedCallbacks(int32_t owner, float seconds) {
  namespace L = timed_callbacks_local;
  MAIN_TIMED_CALLBACK_OWNER* found = Main_GetTimedCallbackOwner(owner);
  if (!found || found->first == -1 || L::updating[owner] || L::hold_count > 0) return;
  MAIN_TIMED_CALLBACK_OWNER& o = *found;
  o.slots[o.first].delta -= seconds;
  L::updating[owner] = 1;
  while (o.first != -1 && o.slots[o.first].delta <= 0.0f && !L::added_during_update[owner][o.first]) {
    int32_t slot = o.first;
    MAIN_TIMED_CALLBACK_SLOT& s = o.slots[slot];
    uint32_t generation = L::generation[owner];
    s.callback(s.argument);
    // The callback may have reset the owner or added timers; the fired one
    // leaves the list either way.
    if (L::generation[owner] == generation) L::RemoveFired(o, slot);
  }
  for (uint8_t& mark : L::added_during_update[owner]) mark = 0;
  L::updating[owner] = 0;
}

int32_t Main_GetTimedCallbackCount(int32_t owner) {
  MAIN_TIMED_CALLBACK_OWNER* found = Main_GetTimedCallbackOwner(owner);
  if (!found) return 0;
  int32_t count = 0;
  for (int32_t at = found->first; at != -1; at = found->slots[at].next) ++count;
  return count;
}

void Main_HoldTimedCallbacks() { ++timed_callbacks_local::hold_count; }

void Main_ReleaseTimedCallbacks() {
  if (timed_callbacks_local::hold_count > 0) --timed_callbacks_local::hold_count;
}

int32_t Main_AreTimedCallbacksHeld() { return timed_callbacks_local::hold_count > 0 ? 1 : 0; }
