/*
 * Keeps timed keys in an array the caller owns and lets the user mark, apply, repeat and delete
 * segments on it. MarkAction collects a start and an end mark over successive calls, then asks how
 * to apply them. ConfirmSegment and RepeatSegment turn the marks into key pairs through
 * InsertSegment, which moves later keys to make room; deleting a segment moves them back. Inserts
 * and deletes shift indices, so the type 1 links are rebuilt after them. Reel time and clip data
 * come from one shared table of function pointers.
 */
#include "ui/menu/reel/reel_timeline.h"

#include <cstring>

#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"

namespace reel_timeline_local {

// Shared by all timelines. Entries may be null: Ask reads a missing float as 0, and the other
// calls are tested before use.
REEL_TIMELINE_SERVICES services{};

// Two marks must lie more than kMinimumMark apart; the longer kMinimumApplied is checked only when
// choice 1 of the mark dialog is taken.
constexpr float kMinimumMark = 0.25f;
constexpr float kMinimumApplied = 1.0f;
constexpr float kAxisDeadZone = 0.05f;
constexpr uint32_t kEffectNames[] = {0xA929E6C3u, 0xBD5D8D15u, 0xAE378323u};

float Ask(float (*f)()) { return f ? f() : 0.0f; }

// A null timeline, a negative count or one above the capacity reads as empty, so loops bounded by
// this stay inside the array.
int32_t Count(const REEL_TIMELINE* t) {
  if (!t || !t->keys || !t->count) return 0;
  const int32_t n = *t->count;
  return n >= 0 && n <= t->capacity ? n : 0;
}

// Tells an empty timeline from a broken one, which Count reports alike as 0. Inserts need the
// difference because they write through the count.
bool Valid(const REEL_TIMELINE* t) {
  return t && t->keys && t->count && *t->count >= 0 && *t->count <= t->capacity;
}

bool InRange(const REEL_TIMELINE* t, int32_t i) { return i >= 0 && i < Count(t); }

void Box(uint32_t text) { VelkoMenu_MessageBox(nullptr, text, nullptr, -1, -1); }

// Anything but 0 selects slot B, so callers check for 0 or 1 first.
REEL_SLOT& Slot(REEL_TIMELINE_KEY& k, int32_t slot) { return slot == 0 ? k.slot_a : k.slot_b; }

// The index of the first key at or after position from whose time is above
// time, else the count.
int32_t AfterTime(const REEL_TIMELINE* t, float time) {
  // Relies on time order. The scan stops at the first key not below time: with keys at 1, 3, 3, 5,
  // time 3 gives index 1 and time 6 gives 4, the count.
  const int32_t n = Count(t);
  int32_t at = 0;
  while (at < n && t->keys[at].time < time) ++at;
  return at;
}

// The end key that closes the start key at index s, -1 none.
int32_t EndOf(const REEL_TIMELINE* t, int32_t s) {
  // Pairs by position alone: the nearest end key after s is taken even across another start key,
  // so segments must not nest.
  for (int32_t i = s + 1; i < Count(t); ++i)
    if (t->keys[i].type == REEL_KEY_END) return i;
  return -1;
}

// The start key that opens the end key at index e, -1 none.
int32_t StartOf(const REEL_TIMELINE* t, int32_t e) {
  for (int32_t i = e - 1; i >= 0; --i)
    if (t->keys[i].type == REEL_KEY_START) return i;
  return -1;
}

// The index must be in range, which also guarantees a count of at least 1 for the write at n - 1.
void RemoveAt(REEL_TIMELINE* t, int32_t index) {
  const int32_t n = Count(t);
  for (int32_t i = index; i + 1 < n; ++i) t->keys[i] = t->keys[i + 1];
  // The vacated entry must read as REEL_KEY_EMPTY, because InsertKey refuses to insert while the
  // array's last entry has a type.
  std::memset(&t->keys[n - 1], 0, sizeof(REEL_TIMELINE_KEY));
  *t->count = n - 1;
}

// Times and types stay, so a segment keeps its place while its two keys trade slots. Flag bit 0
// flips on both keys, so a second swap restores them.
void SwapSlots(REEL_TIMELINE* t, int32_t a, int32_t b) {
  if (!InRange(t, a) || !InRange(t, b)) return;
  REEL_TIMELINE_KEY& x = t->keys[a];
  REEL_TIMELINE_KEY& y = t->keys[b];
  const REEL_SLOT xa = x.slot_a, xb = x.slot_b;
  x.slot_a = y.slot_a;
  x.slot_b = y.slot_b;
  y.slot_a = xa;
  y.slot_b = xb;
  x.flags ^= 1u;
  y.flags ^= 1u;
}

// Leaves the four mark times alone; BeginMarking and CancelMark are what reset them.
void EndMarking(REEL_TIMELINE* t) {
  t->flags &= ~(REEL_MARKING | REEL_AWAITING);
  if (services.refresh) services.refresh();
}

}  // namespace reel_timeline_local

namespace RTL = reel_timeline_local;

// Copies the table, so the caller's struct may go away afterwards. The parameter hides the
// namespace variable, hence the qualified name.
void VelkoMenu_SetReelServices(const REEL_TIMELINE_SERVICES* services) {
  RTL::services = services ? *services : REEL_TIMELINE_SERVICES{};
}
const REEL_TIMELINE_SERVICES& VelkoMenu_GetReelServices() { return RTL::services; }

// The caller keeps ownership of keys and count, and both must outlive the timeline. Neither is
// cleared here, so the array's last entry must already be empty or InsertKey reports a full
// timeline.
void VelkoMenu_ReelInitTimeline(REEL_TIMELINE* t, REEL_TIMELINE_KEY* keys, int32_t* count, int32_t capacity) {
  if (!t) return;
  *t = REEL_TIMELINE{keys, count, capacity, 1, 0, -1, -1.0f, -1.0f, -1.0f, -1.0f, 0};
}

void VelkoMenu_ReelClearTimelineMarks(REEL_TIMELINE* t) {
  if (t) t->flags &= ~(REEL_MARKING | REEL_AWAITING);
}

void VelkoMenu_ReelBeginMarking(REEL_TIMELINE* t, int32_t word) {
  if (!t) return;
  t->selected = word;
  t->flags = (t->flags | REEL_MARKING) & ~REEL_AWAITING;
  // -1 means not set; MarkAction tests for a negative value to know which mark comes next.
  t->mark_start = t->mark_start_clip = t->mark_end = t->mark_end_clip = -1.0f;
}

int32_t VelkoMenu_ReelGetKeyCount(const REEL_TIMELINE* t) { return RTL::Count(t); }

int32_t VelkoMenu_ReelGetKeyType(const REEL_TIMELINE* t, int32_t index) {
  return RTL::InRange(t, index) ? t->keys[index].type : 0;
}

float VelkoMenu_ReelGetKeyTime(const REEL_TIMELINE* t, int32_t index) {
  if (!RTL::InRange(t, index) || t->keys[index].type == REEL_KEY_EMPTY) return -1.0f;
  return t->keys[index].time;
}

// The slot's kind is not consulted, so the caller must ask for the type that was stored. A bad
// index or slot gives 1, not 0.
float VelkoMenu_ReelGetKeySlotFloat(const REEL_TIMELINE* t, int32_t index, int32_t slot) {
  if (!RTL::InRange(t, index) || slot < 0 || slot > 1) return 1.0f;
  return RTL::Slot(t->keys[index], slot).f;
}

int32_t VelkoMenu_ReelGetKeySlotInt(const REEL_TIMELINE* t, int32_t index, int32_t slot) {
  if (!RTL::InRange(t, index) || slot < 0 || slot > 1) return 0;
  return RTL::Slot(t->keys[index], slot).i;
}

void VelkoMenu_ReelSetKeySlotFloat(REEL_TIMELINE* t, int32_t index, int32_t slot, float value) {
  if (!RTL::InRange(t, index) || slot < 0 || slot > 1) return;
  REEL_SLOT& s = RTL::Slot(t->keys[index], slot);
  s.kind = 1;
  s.f = value;
}

void VelkoMenu_ReelSetKeySlotInt(REEL_TIMELINE* t, int32_t index, int32_t slot, int32_t value) {
  if (!RTL::InRange(t, index) || slot < 0 || slot > 1) return;
  REEL_SLOT& s = RTL::Slot(t->keys[index], slot);
  s.kind = 2;
  s.i = value;
}

// Keys at 1, 3, 3, 5: time 3 gives index 1 in modes 2 and 3, index 2 in modes 0 and 1. Time 4
// gives index 2 in modes 0 and 2, index 3 in modes 1 and 3. Equality is exact, so a nearly equal
// time counts as before or after.
int32_t VelkoMenu_ReelFindKey(const REEL_TIMELINE* t, int32_t mode, float time) {
  int32_t before = -1, after = -1, first_at = -1, last_at = -1;
  for (int32_t i = 0; i < RTL::Count(t); ++i) {
    const float k = t->keys[i].time;
    if (k < time) before = i;
    if (k > time && after < 0) after = i;
    if (k == time) {
      if (first_at < 0) first_at = i;
      last_at = i;
    }
  }
  if (first_at < 0) return mode == 0 || mode == 2 ? before : after;
  return mode >= 2 ? first_at : last_at;
}

// Both edges count as inside. Where segments of 10 to 13 and 13 to 16 touch, time 13 finds the
// earlier one.
int32_t VelkoMenu_ReelFindSegmentStart(const REEL_TIMELINE* t, float time) {
  for (int32_t i = 0; i < RTL::Count(t); ++i) {
    if (t->keys[i].type != REEL_KEY_START || t->keys[i].time > time) continue;
    const int32_t e = RTL::EndOf(t, i);
    if (e >= 0 && t->keys[e].time >= time) return i;
  }
  return -1;
}

int32_t VelkoMenu_ReelFindSegmentEnd(const REEL_TIMELINE* t, float time) {
  const int32_t s = VelkoMenu_ReelFindSegmentStart(t, time);
  return s < 0 ? -1 : RTL::EndOf(t, s);
}

// Strict leaves the edges out, which lets InsertSegment place a segment right at another's start
// or end; marking uses the inclusive test.
int32_t VelkoMenu_ReelIsInsideSegment(const REEL_TIMELINE* t, int32_t strict, float time) {
  for (int32_t i = 0; i < RTL::Count(t); ++i) {
    if (t->keys[i].type != REEL_KEY_START) continue;
    const int32_t e = RTL::EndOf(t, i);
    if (e < 0) continue;
    const float a = t->keys[i].time, b = t->keys[e].time;
    if (strict ? (time > a && time < b) : (time >= a && time <= b)) return 1;
  }
  return 0;
}

// Links are array indices, so any insert or removal can make them stale. Slot B of a type 1 key is
// overwritten here, and a value a caller sets there lasts only until the next insert or delete.
void VelkoMenu_ReelRelinkTypeOneKeys(REEL_TIMELINE* t) {
  int32_t previous = -1;
  for (int32_t i = 0; i < RTL::Count(t); ++i) {
    if (t->keys[i].type != REEL_KEY_SINGLE) continue;
    t->keys[i].slot_b.kind = 2;
    t->keys[i].slot_b.i = previous;
    previous = i;
  }
}

int32_t VelkoMenu_ReelInsertKey(REEL_TIMELINE* t, int32_t type, float time) {
  if (!RTL::Valid(t)) return -1;
  const int32_t n = *t->count;
  if (n >= t->capacity || (t->capacity > 0 && t->keys[t->capacity - 1].type != REEL_KEY_EMPTY)) {
    RTL::Box(REEL_TEXT_FULL);
    return -1;
  }
  int32_t at = 0;
  if (n > 0) {
    if (type == REEL_KEY_START) {
      at = RTL::AfterTime(t, time);
      // A start key goes behind other kinds of key at its time but ahead of a start key there. An
      // end key at 10 therefore still closes its own segment when a new one starts at 10.
      while (at < n && t->keys[at].time == time && t->keys[at].type != REEL_KEY_START &&
             t->keys[at].type != REEL_KEY_EMPTY)
        ++at;
    } else {
      // Only the same type at exactly the same time is refused; a type 4 key may share its time
      // with a type 1 key. End keys skip the test.
      if (type != REEL_KEY_END)
        for (int32_t i = 0; i < n; ++i)
          if (t->keys[i].time == time && t->keys[i].type == type) {
            RTL::Box(REEL_TEXT_SAME_TIME);
            return -1;
          }
      at = RTL::AfterTime(t, time);
      // Other keys go behind an end key at the same time, so they fall outside the segment it
      // closes. A new end key goes ahead of whatever shares its time.
      if (at < n && t->keys[at].time == time && t->keys[at].type == REEL_KEY_END && type != REEL_KEY_END) ++at;
    }
  }
  // Runs from the back so that no key is overwritten before it has been copied.
  for (int32_t i = n; i > at; --i) t->keys[i] = t->keys[i - 1];
  REEL_TIMELINE_KEY& k = t->keys[at];
  std::memset(&k, 0, sizeof k);
  k.type = type;
  k.time = time;
  k.flags = 3;
  *t->count = n + 1;
  VelkoMenu_ReelRelinkTypeOneKeys(t);
  t->last_inserted = at;
  return at;
}

int32_t VelkoMenu_ReelInsertKeyFloat(REEL_TIMELINE* t, int32_t type, float time, float a) {
  const int32_t at = VelkoMenu_ReelInsertKey(t, type, time);
  // A refused insert gives -1, which the setter's range check ignores.
  VelkoMenu_ReelSetKeySlotFloat(t, at, 0, a);
  return at;
}

int32_t VelkoMenu_ReelInsertKeyInt(REEL_TIMELINE* t, int32_t type, float time, int32_t a) {
  const int32_t at = VelkoMenu_ReelInsertKey(t, type, time);
  VelkoMenu_ReelSetKeySlotInt(t, at, 0, a);
  return at;
}

int32_t VelkoMenu_ReelInsertSegment(REEL_TIMELINE* t, float time, int32_t* start, int32_t* end) {
  if (!RTL::Valid(t)) return 0;
  if (VelkoMenu_ReelIsInsideSegment(t, 1, time)) {
    RTL::Box(REEL_TEXT_INSIDE_SEGMENT);
    return 0;
  }
  // Checked for both keys up front, so a lack of room cannot leave a start key without its end.
  if (*t->count + 2 > t->capacity) {
    RTL::Box(REEL_TEXT_FULL);
    return 0;
  }
  const float value = RTL::Ask(RTL::services.current_value);
  const int32_t s = VelkoMenu_ReelInsertKeyFloat(t, REEL_KEY_START, time, value);
  if (s < 0) return 0;
  // The start key holds the current value and the start mark, the end key the end mark and the
  // current value. SwapSlots turns this pairing around.
  VelkoMenu_ReelSetKeySlotFloat(t, s, 1, t->mark_start);
  const float d = t->mark_end - t->mark_start;
  // With marks 2 and 5, d is 3: a segment inserted at 10 moves a key from 12 to 15, and its end
  // key then goes in at 13. Shifting first keeps the array in time order for that second insert.
  for (int32_t i = s + 1; i < *t->count; ++i) t->keys[i].time += d;
  if (RTL::services.shift_after) RTL::services.shift_after(time, d);
  const int32_t e = VelkoMenu_ReelInsertKeyFloat(t, REEL_KEY_END, time + d, t->mark_end);
  VelkoMenu_ReelSetKeySlotFloat(t, e, 1, value);
  if (start) *start = s;
  if (end) *end = e;
  return 1;
}

void VelkoMenu_ReelDeleteKeyAt(REEL_TIMELINE* t, int32_t index) {
  if (!RTL::InRange(t, index)) return;
  const int32_t type = t->keys[index].type;
  if (type == REEL_KEY_EMPTY) return;
  if (type == REEL_KEY_START || type == REEL_KEY_END) {
    const int32_t s = type == REEL_KEY_START ? index : RTL::StartOf(t, index);
    const int32_t e = type == REEL_KEY_END ? index : RTL::EndOf(t, index);
    // Without a partner there is no length to take out, so later keys and clips keep their times.
    if (s < 0 || e < 0) {
      RTL::RemoveAt(t, index);  // a half segment: only the key goes
      VelkoMenu_ReelRelinkTypeOneKeys(t);
      return;
    }
    const float from = t->keys[s].time;
    const float d = t->keys[e].time - from;
    // The end goes first because removing the start would move it down one index. Index e then
    // holds the first key after the segment, where the shift back begins.
    RTL::RemoveAt(t, e);
    for (int32_t i = e; i < *t->count; ++i) t->keys[i].time -= d;
    RTL::RemoveAt(t, s);
    if (RTL::services.shift_after) RTL::services.shift_after(from, -d);
    VelkoMenu_ReelRelinkTypeOneKeys(t);
    return;
  }
  // Must run before RemoveAt, which overwrites the key the pointer refers to.
  if ((type == REEL_KEY_SINGLE || type == 4) && RTL::services.remove_effect)
    RTL::services.remove_effect(&t->keys[index]);
  RTL::RemoveAt(t, index);
  VelkoMenu_ReelRelinkTypeOneKeys(t);
}

void VelkoMenu_ReelCancelMark(REEL_TIMELINE* t) {
  if (!t) return;
  t->mark_start = t->mark_start_clip = t->mark_end = t->mark_end_clip = -1.0f;
  RTL::EndMarking(t);
}

// One call does one step: it sets the start mark, then the end mark, then opens the choice dialog.
// A refused step leaves its mark unset, so the next call tries it again.
void VelkoMenu_ReelMarkAction(REEL_TIMELINE* t, MENU_PROCESS* process) {
  if (!t) return;
  const float x = RTL::Ask(RTL::services.clip_position);
  const float now = RTL::Ask(RTL::services.reel_time);
  if (t->mark_start < 0.0f) {
    if (x >= RTL::Ask(RTL::services.clip_end) - RTL::kMinimumMark) {
      RTL::Box(REEL_TEXT_TOO_SHORT);
    } else if (VelkoMenu_ReelIsInsideSegment(t, 0, now)) {
      RTL::Box(REEL_TEXT_OVERLAP);
    } else {
      // mark_start holds the position within the clip, while mark_start_clip holds the reel time,
      // despite its name. The end marks follow the same pattern.
      t->mark_start = x;
      t->mark_start_clip = now;
    }
    return;
  }
  if (t->mark_end < 0.0f) {
    bool end_between = false;
    // Catches a segment lying wholly between the marks, which the inside test misses: with a start
    // at 4 and a segment from 5 to 6, time 7 is outside it but the end key at 6 gives it away.
    for (int32_t i = 0; i < RTL::Count(t); ++i)
      end_between = end_between || (t->keys[i].type == REEL_KEY_END && t->keys[i].time > t->mark_start_clip &&
                                    t->keys[i].time < now);
    if (VelkoMenu_ReelIsInsideSegment(t, 0, now))
      RTL::Box(REEL_TEXT_OVERLAP);
    else if (x <= t->mark_start + RTL::kMinimumMark)
      RTL::Box(REEL_TEXT_TOO_SHORT);
    else if (end_between)
      RTL::Box(REEL_TEXT_OVERLAP);
    else {
      t->mark_end = x;
      t->mark_end_clip = now;
    }
    return;
  }
  static const DIALOG_BUTTON kChoices[] = {{0xA9320107u, 1}, {0x5A4FAB40u, 2}, {0, 0}};
  const MENU_DIALOG_OUTCOME* outcome =
      VelkoMenu_OpenChoiceDialog(REEL_TEXT_APPLY, kChoices, nullptr, process, 1, -1, nullptr, nullptr, 0);
  if (VelkoMenu_IsOutcomeCancelled(outcome)) {
    // The start mark is kept, so the next call sets a new end.
    t->mark_end = t->mark_end_clip = -1.0f;  // backed out
    return;
  }
  if (outcome->result == 1) {
    // Marks at 2.0 and 2.9 pass the 0.25 test but not this one.
    if (t->mark_end - t->mark_start < RTL::kMinimumApplied) {
      RTL::Box(REEL_TEXT_TOO_SHORT);
      t->mark_end = t->mark_end_clip = -1.0f;
      return;
    }
    VelkoMenu_ReelConfirmSegment(t, process, 1);
  } else if (outcome->result == 2) {
    VelkoMenu_ReelRepeatSegment(t, process);
  } else {
    RTL::Box(REEL_TEXT_REFUSED);
  }
}

void VelkoMenu_ReelConfirmSegment(REEL_TIMELINE* t, MENU_PROCESS* process, int32_t first_choice) {
  if (!t) return;
  // A no here clears only the awaiting flag; marking goes on and the marks stay.
  if (!VelkoMenu_ConfirmBox(process, REEL_TEXT_APPLY)) {
    t->flags &= ~REEL_AWAITING;
    return;
  }
  int32_t s = -1, e = -1;
  // A nonzero first_choice trades the slots of the new pair.
  if (VelkoMenu_ReelInsertSegment(t, RTL::Ask(RTL::services.reel_time), &s, &e) && first_choice) RTL::SwapSlots(t, s, e);
  if (RTL::services.record_edit) RTL::services.record_edit();
  // The marks survive a yes, so the next MarkAction goes straight to the choice dialog.
  if (VelkoMenu_ConfirmBox(process, REEL_TEXT_ANOTHER))
    t->flags |= REEL_AWAITING;
  else
    RTL::EndMarking(t);
}

void VelkoMenu_ReelRepeatSegment(REEL_TIMELINE* t, MENU_PROCESS* process) {
  if (!t) return;
  do {
    // mark_end_clip is a reel time. The position is read back after the seek, so without a seek
    // service the copies go in wherever the reel stands.
    if (RTL::services.seek) RTL::services.seek(t->mark_end_clip);
    const float at = RTL::Ask(RTL::services.reel_time);
    int32_t s1 = -1, e1 = -1, s2 = -1, e2 = -1;
    if (!VelkoMenu_ReelInsertSegment(t, at, &s1, &e1)) break;
    // Takes the same time as the first and lands ahead of it: with at 10 and a length of 3, this
    // one spans 10 to 13 and the first moves to 13 to 16. Only this earlier one gets its slots
    // swapped.
    if (!VelkoMenu_ReelInsertSegment(t, at, &s2, &e2)) break;
    RTL::SwapSlots(t, s2, e2);
  } while (VelkoMenu_ConfirmBox(process, REEL_TEXT_REPEAT_AGAIN));
  RTL::EndMarking(t);
}

namespace reel_timeline_local {

float Axis(int32_t controller, int32_t axis) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(VelkoMenu_GetMainProcess(), 0);
  if (top && (top->flags & 0x8u)) return 0.0f;  // the current menu blocks input
  const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices();
  return in && in->axis ? in->axis(controller, 0, axis) : 0.0f;
}

float Speed(float v) { return v * v * v * 2.25f + 0.25f; }

}  // namespace reel_timeline_local

float VelkoMenu_ReelGetScrubForward(int32_t controller) {
  const float v = RTL::Axis(controller, 5);
  return v > RTL::kAxisDeadZone ? RTL::Speed(v) : 0.0f;
}

// Forward wins when both axes are pressed. The result is negative, so the two scrub values can be
// added.
float VelkoMenu_ReelGetScrubBackward(int32_t controller) {
  if (RTL::Axis(controller, 5) > RTL::kAxisDeadZone) return 0.0f;
  const float v = RTL::Axis(controller, 4);
  return v > RTL::kAxisDeadZone ? -RTL::Speed(v) : 0.0f;
}

float VelkoMenu_ReelGetClipTime() {
  return RTL::Ask(RTL::services.reel_time) - RTL::Ask(RTL::services.clip_start);
}

uint32_t VelkoMenu_ReelGetEffectNameHash(int32_t index) {
  constexpr int32_t n = static_cast<int32_t>(sizeof RTL::kEffectNames / sizeof RTL::kEffectNames[0]);
  return index >= 0 && index < n ? RTL::kEffectNames[index] : 0;
}
