/*
 * Reads foot plants and phase marks from clip event lists and works out at which times two cycles
 * stand on the same foot. Single-clip queries scan the list directly; Player_GetFootPhaseAt first
 * flattens it with Player_CollectFootEvents, so a looping clip shows its neighbouring cycles as
 * plain times. Player_MatchPhase instead walks a cursor pair over both clips, picks the pair
 * nearest the wanted times and converts its times through PHASE_MAP. Ids are stored and compared
 * unmirrored; mirroring is applied only when a side or foot code is handed out. Pair walks either
 * move both cursors or leave both where they were.
 */
#include "gameplay/players/clips/foot_events.h"

#include <cmath>

namespace foot_events_local {

constexpr int32_t kLeftPlant = 23;
constexpr int32_t kRightPlant = 24;
constexpr int32_t kBothPlant = 25;
constexpr int32_t kCallerPlant = 26;
constexpr int32_t kPhaseStart = 27;
constexpr int32_t kPhaseMarkA = 29;
constexpr int32_t kPhaseMarkB = 30;
constexpr int32_t kPhaseMatch = 57;
constexpr int32_t kEarlyA = 141;
constexpr int32_t kEarlyB = 142;
constexpr float kLargest = 3.4028235e38f;

bool Mirrored(const ANIM_CLIP* clip) { return clip && (clip->word_b & ANIM_CLIP_MIRRORED) != 0; }
bool Loops(const ANIM_CLIP* clip) { return clip && (clip->word_b & ANIM_CLIP_LOOPS) != 0; }

// Relies on ids 23 to 26 being consecutive, with the caller's plant last.
bool IsSide(int32_t id) { return id >= kLeftPlant && id <= kCallerPlant; }
bool IsCollected(int32_t id) { return (id >= kLeftPlant && id <= kPhaseStart) || id == kPhaseMatch; }

// Only 23 and 24 swap. Other values pass through, including the 0 that callers use for no event
// found.
int32_t MirrorSide(int32_t id, bool mirrored) {
  if (!mirrored) return id;
  if (id == kLeftPlant) return kRightPlant;
  if (id == kRightPlant) return kLeftPlant;
  return id;
}

int32_t EventCount(const ANIM_CLIP* clip) {
  int32_t n = 0;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) ++n;
  return n;
}

void Append(FOOT_EVENT_PAIRS* out, int32_t* count, int32_t id, float time) {
  if (*count >= PLAYER_FOOT_EVENT_MAX) return;
  out->pairs[*count] = {id, time};
  ++*count;
}

// Forward (or back) until the cursor stands on an event the test accepts;
// one lap of the list at most.
template <typename Accept>
int32_t WalkUntil(EVENT_CURSOR* cursor, bool forward, Accept accept) {
  // Enough steps to visit each event, the starting one included, even from a cursor not yet
  // stepped. Without the limit a looping clip that lacks the wanted id would wrap forever.
  const int32_t limit = EventCount(cursor->animation) + 1;
  for (int32_t step = 0; step < limit; ++step) {
    if (!(forward ? Player_CursorForward(cursor) : Player_CursorBack(cursor))) return 0;
    if (accept(cursor->event->id)) return 1;
  }
  return 0;
}

// Both walks or neither: a pair whose walk fails stays where it stood.
template <typename Accept>
int32_t WalkPair(EventCursorPair* pair, bool forward, Accept accept) {
  // WalkUntil moves its cursor even when it fails, and a wrap also changes the offset, so the
  // whole pair is saved and put back.
  const EventCursorPair start = *pair;
  if (WalkUntil(&pair->first, forward, accept) && WalkUntil(&pair->second, forward, accept)) return 1;
  *pair = start;
  return 0;
}

int32_t PairToSide(EventCursorPair* pair, bool forward) {
  const EventCursorPair start = *pair;
  // Event 26 is not accepted here, since its side depends on the caller and could not be paired
  // between two clips. The second cursor then has to find the very id the first one stopped on.
  if (WalkUntil(&pair->first, forward, [](int32_t id) { return id >= kLeftPlant && id <= kBothPlant; })) {
    const int32_t id = pair->first.event->id;
    if (WalkUntil(&pair->second, forward, [id](int32_t other) { return other == id; })) return 1;
  }
  *pair = start;
  return 0;
}

// lerp(x, y, w) kept between x and y.
float ClampedLerp(float x, float y, float w) {
  // The clamp keeps a weight outside 0 to 1, or rounding, from giving a time beyond the two
  // events.
  const float v = x + (y - x) * w;
  const float lo = std::fmin(x, y), hi = std::fmax(x, y);
  return std::fmin(std::fmax(v, lo), hi);
}

// Links the two time bases by second = first x e / d + s. Times converts each cursor's time into
// the other's base and blends both by w, so the two results still satisfy that relation. With d 1,
// e 2, s 0.5, w 0.25 and times 0.4 and 1.7, first is 0.45 and second is 1.4, which is 0.45 x 2 +
// 0.5. The cycle offset is taken off the second time last.
struct PHASE_MAP {
  float s, d, e, w, offset;
  void Times(const EventCursorPair& pair, float* first, float* second) const {
    const float t1 = Player_CursorTime(&pair.first);
    const float t2 = Player_CursorTime(&pair.second);
    *first = ClampedLerp(t1, (t2 - s) * d / e, w);
    *second = ClampedLerp(t1 * e / d + s, t2, w) - offset;
  }
};

}  // namespace foot_events_local

namespace FEL = foot_events_local;

int32_t Player_FootCodeOfEvent(int32_t id, int32_t mirrored) {
  if (id == FEL::kLeftPlant) return mirrored ? 3 : 2;
  if (id == FEL::kRightPlant) return mirrored ? 2 : 3;
  if (id == FEL::kBothPlant) return 4;
  return 1;
}

int32_t Anim_GetSideEventBefore(const ANIM_CLIP* animation, int32_t default_code, float t) {
  const bool mirrored = FEL::Mirrored(animation);
  int32_t found = 0;
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e)) {
    // The time test counts only once a side is found, so a time before the first plant yields that
    // plant. With 23 at 0.3 and 24 at 0.7, times 0.1 and 0.5 both give 23, and 0.7 gives 24.
    if (found && e->time > t) break;
    if (FEL::IsSide(e->id)) found = FEL::MirrorSide(e->id, mirrored);
  }
  return found ? found : default_code;
}

int32_t Player_GetFirstSideEvent(const ANIM_CLIP* animation) {
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e))
    if (FEL::IsSide(e->id)) return FEL::MirrorSide(e->id, FEL::Mirrored(animation));
  return 0;
}

int32_t Player_GetSideEventAfter(const ANIM_CLIP* animation, float t) {
  int32_t found = 0;
  // Walks backwards and overwrites the find each time, so what remains is the earliest plant later
  // than t.
  for (const ANIM_EVENT* e = Anim_GetLastEvent(animation); e && e->time > t; e = Anim_PrevEvent(animation, e))
    if (FEL::IsSide(e->id)) found = e->id;
  return FEL::MirrorSide(found, FEL::Mirrored(animation));
}

void Player_RunEarlyEvents(const ANIM_CLIP* animation, GAME_ACTOR* context, float t) {
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e)) {
    // Skips instead of stopping, so this scan does not depend on the events being in time order.
    if (!(e->time < t) || (e->id != FEL::kEarlyA && e->id != FEL::kEarlyB)) continue;
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
    if (kind && kind->handler) kind->handler(e, animation, context);
  }
}

int32_t Player_HasAnyEvent(const ANIM_CLIP* animation, const int32_t* ids, int32_t count) {
  if (!animation || !ids || count <= 0) return 0;
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e))
    for (int32_t i = 0; i < count; ++i)
      if (e->id == ids[i]) return 1;
  return 0;
}

const ANIM_EVENT* Player_FindPhaseMarkEvent(const ANIM_CLIP* animation) {
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e))
    if (e->id == FEL::kPhaseMarkA || e->id == FEL::kPhaseMarkB) return e;
  return nullptr;
}

int32_t Player_CollectFootEvents(FOOT_EVENT_PAIRS* out, const ANIM_CLIP* animation) {
  int32_t count = 0;
  if (!out || !animation) return 0;
  const bool loops = FEL::Loops(animation);
  const float duration = animation->duration;
  if (loops) {
    // The previous cycle is needed only from its last plant on, as that is the foot still down at
    // time 0. A clip without plants gets no previous-cycle entries.
    const ANIM_EVENT* from = Anim_GetLastEvent(animation);
    while (from && !FEL::IsSide(from->id)) from = Anim_PrevEvent(animation, from);
    // Worked example: duration 1.0, 23 at 0.2 and 24 at 0.7 give 24 at -0.3, 23 at 0.2, 24 at 0.7
    // and 23 at 1.2 once all three passes are done.
    for (const ANIM_EVENT* e = from; e; e = Anim_NextEvent(e))
      if (FEL::IsCollected(e->id)) FEL::Append(out, &count, e->id, e->time - duration);
  }
  for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e))
    if (FEL::IsCollected(e->id)) FEL::Append(out, &count, e->id, e->time);
  if (loops) {
    for (const ANIM_EVENT* e = Anim_GetEventList(animation); e; e = Anim_NextEvent(e)) {
      // Appended before the break below, so the plant that ends the walk is itself in the list.
      if (e->id == FEL::kPhaseStart || e->id == FEL::kPhaseMatch || FEL::IsSide(e->id))
        FEL::Append(out, &count, e->id, e->time + duration);
      if (FEL::IsSide(e->id)) break;
    }
  }
  return count;
}

int32_t Player_GetFootPhaseAt(FootPhase* out, const ANIM_CLIP* animation, float t, int32_t c) {
  if (!out) return 0;
  const int32_t mirrored = FEL::Mirrored(animation) ? 1 : 0;
  FOOT_EVENT_PAIRS pairs;
  const int32_t n = Player_CollectFootEvents(&pairs, animation);
  // Foot code 1 doubles as the sign that no plant has been seen yet. The record's second-clip
  // times are never written here, and markTime is meaningful only when hasMark is set.
  out->entryFoot = 1;
  out->hasStart = out->hasMark = 0;
  int32_t met = 0;
  int32_t i = 0;
  for (; i < n; ++i) {
    const FOOT_EVENT_PAIR& p = pairs.pairs[i];
    // Stops at the first event after t, but only once a plant is known; until then later events
    // are taken as well, so a clip whose first plant follows t still gets an entry foot.
    if (p.time > t && out->entryFoot != 1) break;
    if (p.id == FEL::kCallerPlant) {
      // The caller's event is converted without mirroring, unlike the clip's own ids.
      out->entryFoot = Player_FootCodeOfEvent(c, 0);
      out->entryTime = p.time;
      out->hasStart = out->hasMark = 0;
    } else if (FEL::IsSide(p.id)) {
      out->entryTime = p.time;
      out->entryFoot = Player_FootCodeOfEvent(p.id, mirrored);
      // Each plant begins a new step, so a start or match point recorded before it no longer
      // applies.
      out->hasStart = out->hasMark = 0;
    } else if (p.id == FEL::kPhaseStart) {
      out->entryTime = p.time;
      out->hasStart = 1;
      met = 1;
    } else if (p.id == FEL::kPhaseMatch) {
      out->markTime = p.time;
      out->hasMark = 1;
      met = 1;
    }
  }
  if (out->entryFoot == 1) {
    out->entryFoot = Player_FootCodeOfEvent(c, 0);
    out->entryTime = t;
  }
  // Without a phase start there is no span to report: both feet are the same and both times are t.
  if (!out->hasStart) {
    out->exitFoot = out->entryFoot;
    out->entryTime = out->exitTime = t;
    return met;
  }
  out->exitTime = out->entryTime;
  out->exitFoot = out->entryFoot;
  // Goes on from the event that stopped the first loop, looking for the plant that ends the phase.
  // With 23 at 0.2, 27 at 0.5, 24 at 0.7 and t 0.6, the phase runs from 0.5 on foot 2 to 0.7 on
  // foot 3.
  for (; i < n; ++i) {
    const FOOT_EVENT_PAIR& p = pairs.pairs[i];
    if (FEL::IsSide(p.id)) {
      out->exitTime = p.time;
      out->exitFoot = p.id == FEL::kCallerPlant ? Player_FootCodeOfEvent(c, 0) : Player_FootCodeOfEvent(p.id, mirrored);
      return 1;
    }
    if (p.id == FEL::kPhaseMatch) {
      out->markTime = p.time;
      out->hasMark = 1;
    }
  }
  // A start with no plant after it has no end, so the record falls back to t and the flags are
  // cleared.
  out->exitFoot = out->entryFoot;
  out->hasStart = out->hasMark = 0;
  out->entryTime = out->exitTime = t;
  return 0;
}

// ------------------------------------------------- cursors

void Player_InitCursor(EVENT_CURSOR* cursor, const ANIM_CLIP* animation, float offset) {
  cursor->animation = animation;
  cursor->event = nullptr;
  cursor->offset = offset;
}

int32_t Player_CursorForward(EVENT_CURSOR* cursor) {
  const ANIM_CLIP* clip = cursor->animation;
  const ANIM_EVENT* next = cursor->event ? Anim_NextEvent(cursor->event) : Anim_GetEventList(clip);
  // A wrap adds one duration, so times keep rising: with duration 1.0, stepping from an event at
  // 0.9 to one at 0.1 gives 1.1. The offset changes only when there is an event to land on, so a
  // failed step leaves the cursor as it was.
  if (!next && cursor->event && FEL::Loops(clip)) {
    next = Anim_GetEventList(clip);
    if (next) cursor->offset += clip->duration;
  }
  if (!next) return 0;
  cursor->event = next;
  return 1;
}

int32_t Player_CursorBack(EVENT_CURSOR* cursor) {
  const ANIM_CLIP* clip = cursor->animation;
  const ANIM_EVENT* prev = cursor->event ? Anim_PrevEvent(clip, cursor->event) : nullptr;
  // Unlike the forward step, this also wraps a cursor that has not been stepped yet; it lands on
  // the last event of the cycle before.
  if (!prev && FEL::Loops(clip)) {
    prev = Anim_GetLastEvent(clip);
    if (prev) cursor->offset -= clip->duration;
  }
  if (!prev) return 0;
  cursor->event = prev;
  return 1;
}

float Player_CursorTime(const EVENT_CURSOR* cursor) {
  // A cursor not yet stepped counts as time 0 of its cycle.
  return (cursor->event ? cursor->event->time : 0.0f) + cursor->offset;
}

int32_t Player_CursorsToEvent(EventCursorPair* pair, int32_t id) {
  return FEL::WalkPair(pair, true, [id](int32_t other) { return other == id; });
}

int32_t Player_CursorsToNextSide(EventCursorPair* pair) { return FEL::PairToSide(pair, true); }
int32_t Player_CursorsToPrevSide(EventCursorPair* pair) { return FEL::PairToSide(pair, false); }

int32_t Player_CursorsToPrevStart(EventCursorPair* pair) {
  return FEL::WalkPair(pair, false, [](int32_t id) { return id == FEL::kPhaseStart; });
}

// ------------------------------------------------- phase matching

int32_t Player_MatchPhase(const ANIM_CLIP* second, FootPhase* out, const ANIM_CLIP* first, float w, float a,
                          float b, float d, float e) {
  // Both ratio terms serve as divisors, here and in PHASE_MAP.
  if (!second || !out || !first || d == 0.0f || e == 0.0f) return 0;
  // The shift s is the second clip's time when the first is at 0, chosen so that a maps onto b.
  FEL::PHASE_MAP map{b - a * e / d, d, e, w, 0.0f};
  // A shift before the second clip's start is moved one cycle later; one within 0.001 of zero is
  // taken as rounding and set to 0.
  if (map.s < -0.001f)
    map.s += second->duration;
  else if (map.s < 0.0f)
    map.s = 0.0f;
  // When the shift was moved, b lies in the next cycle too. With a 0.5, b 0.3, d and e 1 and a
  // duration of 1.0, s goes from -0.2 to 0.8, the offset is 1.0, and a maps to 1.3, which is b
  // plus the offset.
  map.offset = map.s > b + 0.001f ? second->duration : 0.0f;

  EventCursorPair pair;
  Player_InitCursor(&pair.first, first, 0.0f);
  Player_InitCursor(&pair.second, second, map.offset);
  // One plant id serves both clips, so the search begins with both on the same stored foot event;
  // 24 is preferred and 23 used only when the first clip has no 24.
  const int32_t plant = Anim_FindEvent(first, FEL::kRightPlant) ? FEL::kRightPlant : FEL::kLeftPlant;
  if (!Player_CursorsToEvent(&pair, plant)) return 0;

  const int32_t tries = static_cast<int32_t>(Anim_ClipCycleCount(first)) + 1;
  float best_cost = FEL::kLargest;
  EventCursorPair best{};
  bool kept = false;
  for (int32_t i = 0; i < tries; ++i) {
    // The cost is how far the pair lies from both wanted times, b being taken in the offset cycle.
    // The plant pair is weighed first, then the successive 57 pairs.
    const float cost = std::fabs(Player_CursorTime(&pair.first) - a) +
                       std::fabs(Player_CursorTime(&pair.second) - (map.offset + b));
    // A strict comparison, so on equal cost the earlier pair stays.
    if (cost < best_cost) {
      best_cost = cost;
      best = pair;
      kept = true;
    }
    if (i + 1 < tries && !Player_CursorsToEvent(&pair, FEL::kPhaseMatch)) break;
  }
  if (!kept) return 0;

  map.Times(best, &out->markTime, &out->markTime2);
  // The order matters, as each walk starts where the last one ended: from the best pair back to
  // the start mark, back to the plant before it, then forward to the next plant. A walk that fails
  // leaves the pair in place, so the event read for the foot code is never null.
  Player_CursorsToPrevStart(&best);
  map.Times(best, &out->entryTime, &out->entryTime2);
  Player_CursorsToPrevSide(&best);
  out->entryFoot = Player_FootCodeOfEvent(best.first.event->id, FEL::Mirrored(first) ? 1 : 0);
  Player_CursorsToNextSide(&best);
  map.Times(best, &out->exitTime, &out->exitTime2);
  // Both foot codes follow the first clip's events and mirroring; the second clip's mirroring is
  // not consulted.
  out->exitFoot = Player_FootCodeOfEvent(best.first.event->id, FEL::Mirrored(first) ? 1 : 0);
  out->hasStart = out->hasMark = 1;
  return 1;
}
