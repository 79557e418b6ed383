/*
 * Answers timing questions about clips: how far the root moves in a step, which events a time
 * range crosses, and where to enter one clip so that it matches another. A layer's root delta
 * feeds the mixing of old and new motion while the player blends. Foot matching runs as a chain:
 * collect the first clip's phase marks, bracket the time between them, then look for the chosen
 * mark in the second clip's list. No state is kept here; the foot match also reads the game
 * timer's last step.
 */
#include "gameplay/anim/clip/clip_timing.h"

#include <cmath>
#include <limits>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"

namespace clip_timing_local {

int32_t Loops(const ANIM_CLIP* c) { return (c->word_b & ANIM_CLIP_LOOPS) != 0; }
int32_t Mirrored(const ANIM_CLIP* c) { return (c->word_b & ANIM_CLIP_MIRRORED) != 0; }
// The stored count; 0 is kept here (cycle entry treats it apart).
uint32_t RawPhaseCount(const ANIM_CLIP* c) { return (c->word_b >> 4) & 15u; }
float SpeedScale(const ANIM_CLIP* c) { return static_cast<float>((c->word_b >> 8) & 0xFFu); }
int32_t SyncExcluded(const ANIM_CLIP* c) { return (c->word_c & ANIM_CLIP_NO_PHASE_MATCH) != 0; }
float CycleLength(const ANIM_CLIP* c) { return c->duration / static_cast<float>(Anim_ClipCycleCount(c)); }
int32_t IsPlant(int32_t id) { return id >= 23 && id <= 25; }

// Null stands for no clip, no list and a list holding just the end mark alike, so a non-null
// result has at least one real event to read.
const ANIM_EVENT* Events(const ANIM_CLIP* c) {
  const ANIM_EVENT* e = c ? c->events.get() : nullptr;
  return e && e->id != ANIM_EVENT_END_ID ? e : nullptr;
}

}  // namespace clip_timing_local

// On a result of 0 the output is left unwritten, so callers must test the result before they use
// it.
int32_t Anim_LayerRootDelta(ANIM_ROOT_DELTA* out, const ANIM_LAYER* layer, float dt) {
  using namespace clip_timing_local;
  if (!out || !layer || !layer->clip) return 0;
  const ANIM_CLIP* clip = layer->clip;
  const float start = layer->time;
  const float end = start + layer->rate * dt;
  const float length = clip->duration;
  if (end > length) {
    // A clip that does not loop gives no delta at all for a step past its end, not a shortened
    // one. The length test also keeps the loop below from running forever, as it subtracts the
    // length each time.
    if (!Loops(clip) || !(length > 0.0f)) return 0;
    ANIM_ROOT_DELTA sum;
    Anim_SampleRootDelta(clip, start, length, &sum);
    // With length 1, start 0.75 and end 2.5 the sum takes 0.75..1, then 0..1, then 0..0.5, and its
    // dt is 1.75.
    for (float r = end - length; r > 0.0f; r -= length) {
      ANIM_ROOT_DELTA d;
      Anim_SampleRootDelta(clip, 0.0f, r < length ? r : length, &d);
      sum.dx += d.dx;
      sum.dz += d.dz;
      // Added as unsigned so that a large total wraps instead of overflowing a signed integer.
      sum.heading = static_cast<int32_t>(static_cast<uint32_t>(sum.heading) + static_cast<uint32_t>(d.heading));
      // y is a height at the slice's end, not a step, so the last slice replaces it.
      sum.y = d.y;
    }
    sum.dt = end - start;
    *out = sum;
    return 1;
  }
  if (start < 0.0f) return 0;
  Anim_SampleRootDelta(clip, start, end, out);
  return 1;
}

// Only dx and dz are mixed; height, heading and dt stay those of the new layers. Each early return
// leaves the displacement as the new layers gave it.
void Anim_BlendRootDisplacement(const ANIM_PLAYER* player, ANIM_ROOT_DELTA* displacement, float dt) {
  if (!player || !displacement || !(player->player_flags & ANIM_PLAYER_BLENDING)) return;
  const ANIM_LAYER* a = player->old_layer_a;
  const ANIM_LAYER* b = player->old_layer_b;
  if (!a || !a->clip || player->hold_old_pose) return;
  float x, z;
  ANIM_ROOT_DELTA da;
  if ((player->player_flags & ANIM_PLAYER_OLD_B_BLENDS) && (player->old_mask & 1u) && b && b->clip) {
    ANIM_ROOT_DELTA db;
    // Both old layers must yield a delta; mixing in just one would drop the other's share of the
    // travel.
    if (!Anim_LayerRootDelta(&da, a, dt) || !Anim_LayerRootDelta(&db, b, dt)) return;
    x = da.dx * a->weight + db.dx * b->weight;
    z = da.dz * a->weight + db.dz * b->weight;
  } else {
    // A lone old layer counts in full: its own weight is not applied.
    if (!Anim_LayerRootDelta(&da, a, dt)) return;
    x = da.dx;
    z = da.dz;
  }
  // Turned by the heading the old layers played in, as the new layers' delta
  // is turned by the current one.
  const float s = player->saved_sin;
  const float c = player->saved_cos;
  const float wx = x * c + z * s;
  const float wz = z * c - x * s;
  const float w = player->blend_weight;
  // The blend weight is the new motion's share: at 0.25 a quarter comes from the new layers and
  // three quarters from the old.
  displacement->dx = displacement->dx * w + wx * (1.0f - w);
  displacement->dz = displacement->dz * w + wz * (1.0f - w);
}

// Returns the position after the last pointer written, or out itself when nothing was found, so a
// caller gets the count by subtraction. The pointers refer to the clip's own event list and are
// good only as long as it lives.
const ANIM_EVENT** Anim_CollectEventsInRange(int32_t limit, int32_t wrap, const ANIM_CLIP* clip, float from, float to,
                                             const ANIM_EVENT** out) {
  using namespace clip_timing_local;
  const ANIM_EVENT* first = Events(clip);
  if (!first || !out || limit <= 0) return out;
  int32_t n = 0;
  if (to > from) {
    // A forward range leaves out its start and includes its end, so back-to-back slices deliver an
    // event once. An event at time 0 would then be missed by a slice starting at 0; on a wrap the
    // start moves just below 0 to let it in.
    if (from == 0.0f && wrap) from = -std::numeric_limits<float>::denorm_min();
    // The list ascends: the walk passes the events up to the range's start
    // with the fewest tests an event, then ends at the first event past it.
    const ANIM_EVENT* e = first;
    while (e->id != ANIM_EVENT_END_ID && e->time <= from) ++e;
    for (; e->id != ANIM_EVENT_END_ID && n < limit && e->time <= to; ++e)
      if (e->time > from) out[n++] = e;
    return out + n;
  }
  // Played backwards the range includes its end `to` and leaves out `from`. On a wrap, moving `to`
  // just above the duration keeps an event at the very end out of this slice.
  if (to == clip->duration && wrap) to = Util_NextFloatUp(to);
  const ANIM_EVENT* last = nullptr;
  for (const ANIM_EVENT* e = first; e->id != ANIM_EVENT_END_ID && e->time < from; ++e) last = e;
  // Latest event first: from 1.0 to 0.5 over events at 0.5, 0.8 and 1.0 gives 0.8, then 0.5. The
  // test against the first event stops the walk before it steps ahead of the array.
  for (const ANIM_EVENT* e = last; e && e->time >= to && n < limit; e = e == first ? nullptr : e - 1) out[n++] = e;
  return out + n;
}

// Both bounds are exclusive. Events of an unknown kind do not count, and a clip without events
// gives 1. Stopping at the upper bound relies on ascending times.
int32_t Anim_NoSignificantEventBetween(const ANIM_CLIP* clip, float lower, float upper) {
  for (const ANIM_EVENT* e = clip_timing_local::Events(clip); e && e->id != ANIM_EVENT_END_ID && e->time < upper; ++e) {
    if (!(e->time > lower)) continue;
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
    if (kind && !(kind->flags & ANIM_EVENT_TAIL_SKIPPABLE)) return 0;
  }
  return 1;
}

void Anim_SyncCycleRates(const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float rate_a, float rate_b, float weight_b,
                         int32_t sync, float* out_rate_a, float* out_rate_b) {
  using namespace clip_timing_local;
  float ra = rate_a, rb = rate_b;
  if (sync && clip_a && clip_b && !SyncExcluded(clip_a) && !SyncExcluded(clip_b)) {
    const float ca = CycleLength(clip_a);
    const float cb = CycleLength(clip_b);
    if (ca > 0.0f && cb > 0.0f) {
      // Each rate becomes the weighted mean of its own and the other's converted to this clip's
      // cycle length, so both clips finish a cycle together. Cycles of 1.0 and 0.5 s at rate 1 and
      // weight 0.5 give rates 1.5 and 0.75, and both cycles then take 2/3 s.
      const float u = 1.0f - weight_b;
      ra = rate_a * u + weight_b * (rate_b * ca / cb);
      rb = u * (rate_a * cb / ca) + rate_b * weight_b;
    }
  }
  if (out_rate_a) *out_rate_a = ra;
  if (out_rate_b) *out_rate_b = rb;
}

float Anim_MapCyclePhase(const ANIM_CLIP* target, const ANIM_CLIP* source, float time) {
  using namespace clip_timing_local;
  if (!target || !source || target == source) return time;
  const float d = CycleLength(source);
  if (!(d > 0.0f)) return 0.0f;
  // Whole source cycles are dropped, so the phase lands in the target's first cycle. With source
  // cycles of 1 s, time 2.25 and a 1.2 s target of two cycles, the result is 0.25 x 0.6 = 0.15.
  const float e = std::floor(time / d) * d;
  const float n = static_cast<float>(Anim_ClipCycleCount(target));
  const float length = target->duration;
  const float into = (time - e) * length / (n * d);
  if (Mirrored(target) != Mirrored(source)) {
    // Clips of opposite mirroring are matched half a target cycle apart: the 0.15 above becomes
    // 0.45. With a single cycle the sum can pass the end and is wrapped back.
    float r = length / (2.0f * n) + into;
    if (r > length) r -= length;
    return r;
  }
  return into;
}

ANIM_PHASE_PAIR* Anim_CollectPhaseEvents(ANIM_PHASE_PAIR* buffer, const ANIM_CLIP* clip, int32_t mirrored,
                                         ANIM_PHASE_PAIR** out_first, ANIM_PHASE_PAIR** out_end) {
  using namespace clip_timing_local;
  // Entry 0 is kept free for the wrapped copy put in front later; another copy may follow the last
  // mark, so the buffer needs two entries beyond ANIM_PHASE_PAIRS.
  ANIM_PHASE_PAIR* first = buffer + 1;
  ANIM_PHASE_PAIR* end = first;
  for (const ANIM_EVENT* e = Events(clip); e && e->id != ANIM_EVENT_END_ID && end - first < ANIM_PHASE_PAIRS; ++e) {
    int32_t id = e->id;
    if (id != 23 && id != 24 && id != 25 && id != 27 && id != 57) continue;
    // Swaps 23 and 24, as 47 - 23 = 24; the other ids are the same in a mirrored clip.
    if (mirrored && (id == 23 || id == 24)) id = 47 - id;
    *end++ = ANIM_PHASE_PAIR{e->time, id};
  }
  if (clip && Loops(clip) && end > first) {
    const float length = clip->duration;
    for (ANIM_PHASE_PAIR* p = first; p < end; ++p) p->time = p->time < 0.0f ? 0.0f : (p->time > length ? length : p->time);
    // A mark at the very start repeats the one at the end.
    if (end - first > 1 && first->time <= 0.0f && first->id == end[-1].id) ++first;
    // A loop gets its last mark repeated one length earlier and its first one length later. Marks
    // at 0.2 and 0.7 in a 1 s clip become -0.3, 0.2, 0.7 and 1.2, so times near the seam find
    // neighbours across it.
    const ANIM_PHASE_PAIR head = *first;
    const ANIM_PHASE_PAIR tail = end[-1];
    *end++ = ANIM_PHASE_PAIR{head.time + length, head.id};
    *--first = ANIM_PHASE_PAIR{tail.time - length, tail.id};
  }
  if (out_first) *out_first = first;
  if (out_end) *out_end = end;
  return end;
}

void Anim_BracketPhasePairs(const ANIM_PHASE_PAIR* first, const ANIM_PHASE_PAIR* end, float time,
                            const ANIM_PHASE_PAIR** out_previous, const ANIM_PHASE_PAIR** out_next) {
  const ANIM_PHASE_PAIR* next = nullptr;
  for (const ANIM_PHASE_PAIR* p = first; p < end; ++p) {
    if (p->time >= time) {
      next = p;
      break;
    }
  }
  // A mark exactly at the time counts as next. Past the last mark only previous is set, before the
  // first only next, and an empty list leaves both null.
  const ANIM_PHASE_PAIR* previous = next ? (next > first ? next - 1 : nullptr) : (end > first ? end - 1 : nullptr);
  if (out_previous) *out_previous = previous;
  if (out_next) *out_next = next;
}

float Anim_PhaseTimeForEvent(const ANIM_PHASE_PAIR* first, const ANIM_PHASE_PAIR* end, int32_t id, float offset) {
  using namespace clip_timing_local;
  const int32_t count = static_cast<int32_t>(end - first);
  const int32_t middle = count / 2;
  const ANIM_PHASE_PAIR* best = nullptr;
  // The first pass wants the exact id; only for a plant id does a second pass accept any plant.
  for (int32_t pass = 0; pass < 2 && !best; ++pass) {
    if (pass == 1 && !IsPlant(id)) break;
    int32_t distance = 128;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t fits = pass == 0 ? first[i].id == id : IsPlant(first[i].id);
      // The match nearest the middle of the list wins, which favours marks with neighbours on both
      // sides over the wrapped copies at the ends. On a tie the earlier one stays.
      const int32_t d = i > middle ? i - middle : middle - i;
      if (fits && d < distance) {
        distance = d;
        best = first + i;
      }
    }
  }
  if (!best) return ANIM_NO_PHASE_TIME;
  float t = best->time - offset;
  // The offset may not carry the time past a neighbouring mark. A mark at 0.5 with offset 0.4
  // gives 0.1, but a previous mark at 0.2 raises that to 0.21.
  if (best > first && best[-1].time > t) t = best[-1].time + 0.01f;
  if (best + 1 < end && best[1].time < t) t = best[1].time - 0.01f;
  return t;
}

float Anim_MatchFootPhaseTime(const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time) {
  using namespace clip_timing_local;
  if (!clip_a || !clip_b) return ANIM_NO_PHASE_TIME;
  ANIM_PHASE_PAIR pairs[ANIM_PHASE_BUFFER];
  ANIM_PHASE_PAIR *first, *end;
  Anim_CollectPhaseEvents(pairs, clip_a, Mirrored(clip_a), &first, &end);
  if (first == end) return ANIM_NO_PHASE_TIME;
  const ANIM_PHASE_PAIR *previous, *next;
  Anim_BracketPhasePairs(first, end, time, &previous, &next);
  int32_t id;
  float offset;
  if (next) {
    // Between two plants the earlier one is matched at its own time; otherwise the distance to the
    // coming mark is kept.
    if (previous && IsPlant(previous->id) && IsPlant(next->id)) {
      id = previous->id;
      offset = 0.0f;
    } else {
      id = next->id;
      offset = next->time - time;
    }
  } else {
    if (!previous) return ANIM_NO_PHASE_TIME;
    id = previous->id;
    offset = IsPlant(id) ? 0.0f : previous->time - time;
  }
  // The offset is subtracted from the mark's time, so adding the last step enters the second clip
  // that much earlier. A mark at 0.6 with offset 0.1 and step 0.02 gives 0.48.
  const float target = GameTimer_GetLastStep() + offset;
  // This overwrites the buffer that previous and next point into, so id and offset had to be taken
  // before.
  Anim_CollectPhaseEvents(pairs, clip_b, Mirrored(clip_b), &first, &end);
  if (first == end) return ANIM_NO_PHASE_TIME;
  float o = Anim_PhaseTimeForEvent(first, end, id, target);
  // The marker value must leave before the wrapping below, which could turn it into an ordinary
  // time.
  if (o == ANIM_NO_PHASE_TIME) return o;
  const float length = clip_b->duration;
  // A length of zero would keep the wrapping loops from ending. Otherwise -0.2 in a 1 s clip
  // becomes 0.8, while the length itself is not wrapped to 0.
  if (!(length > 0.0f)) return 0.0f;
  while (o < 0.0f) o += length;
  while (o > Util_NextFloatUp(length)) o -= length;
  return o;
}

float Anim_CycleEntryTime(const GAME_ACTOR* actor, const ANIM_CLIP* current, const ANIM_CLIP* cycle, float time) {
  using namespace clip_timing_local;
  if (!cycle || !Loops(cycle) || RawPhaseCount(cycle) == 0) return 0.0f;
  if (current == cycle) return time;
  const uint32_t n = RawPhaseCount(cycle);
  // Dividing by the actor's scale compares the speed of actors of different size on one measure. A
  // mirrored cycle reverses both the sideways and the forward motion.
  float k = actor && actor->scale > 0.0f ? 1.0f / actor->scale : 1.0f;
  if (Mirrored(cycle)) k = -k;
  // The motion across and along the facing, from the physics velocity;
  // nothing reverses the forward sense yet.
  float side = 0.0f, forward = 0.0f;
  const int32_t reverse = 0;
  if (actor && actor->physics) {
    float s, c;
    Util_AngleSinCos(actor->physics->facing, &s, &c);
    const float vx = actor->physics->velocity[0];
    const float vz = actor->physics->velocity[2];
    side = vx * c - vz * s;
    forward = vx * s + vz * c;
  }
  const float e = side * k;
  float f = forward * k;
  if (reverse) f = -f;
  const int32_t forward_moving = f > 0.0f;
  const float scale = SpeedScale(cycle);
  const float length = cycle->duration;
  float result;
  // Counts above 10 use half-range curves and n - 10 cycles. With n 12, length 2, speed scale 100
  // and e 50 moving forward, v is 0.25, and the result is 2 x 0.125 + 1/15, about 0.317.
  if (n > 10) {
    float m, l;
    if (e <= 0.0f) {
      m = 0.0f, l = 0.0f;
    } else if (forward_moving) {
      m = 1.0f, l = 0.0f;
    } else {
      m = -1.0f, l = 1.0f;
    }
    m /= 2.0f;
    // With a scale byte of 0 only e <= 0 comes here, where m is 0.
    const float v = (e > scale ? m : (scale > 0.0f ? m * e / scale : 0.0f)) + l;
    result = length * (n < 12 ? v : v / static_cast<float>(n - 10)) + 1.0f / 15.0f;
  } else {
    // The direction picks a place around the cycle: forward starts at 0 or 1, anything else at
    // 0.5, and sideways speed shifts it by up to a quarter. At half the speed scale, positive e
    // gives 0.125 going forward and 0.375 going back.
    const float g = forward_moving ? (e > 0.0f ? 1.0f : -1.0f) : (e > 0.0f ? -1.0f : 1.0f);
    const float h = forward_moving ? (e > 0.0f ? 0.0f : 1.0f) : 0.5f;
    const float a = std::fabs(e);
    // With a scale byte of 0 only a standstill comes here: no offset.
    const float v = (a > scale ? g * 0.25f : (scale > 0.0f ? g * 0.25f * a / scale : 0.0f)) + h;
    result = length * (n < 2 ? v : v / static_cast<float>(n)) + 1.0f / 15.0f;
  }
  // The added fifteenth can pass the end of a single cycle: length 1 and v 0.98 make about 1.047,
  // which is held at 1.
  return result < length ? result : length;
}
