/*
 * Samples the root track of a clip, turns pairs of samples into movement over a time span, and
 * applies that movement to an actor. In such a movement x, z and heading are changes, but y is the
 * height at the end time. Anim_ApplyRootDelta is the stepping path: actor scale, then the
 * modifier, then position and facing, and last the warp, which may overwrite x, z and facing.
 * Headings are integers that wrap at 65536.
 */
#include "gameplay/anim/clip/anim_root.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"

namespace anim_root_local {

// Keys are rows of int16: x, y, z and, unless the clip has no root heading, a fourth value for it.
// The 64-bit product keeps k * stride from wrapping.
const int16_t* Key(const ANIM_CLIP* clip, uint32_t k) {
  const uint32_t stride = (clip->word_b & ANIM_CLIP_NO_ROOT_HEADING) ? 3 : 4;
  return reinterpret_cast<const int16_t*>(clip->root_keys.get()) + static_cast<uint64_t>(k) * stride;
}

// Round half away from zero, kept inside the int32 range.
int32_t RoundToInt(float v) {
  const float r = std::round(v);
  if (!(r > -2147483648.0f)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(r);
}

// b - a is taken in int, so -32768 and 32767 differ by 65535 without wrapping. Headings are
// interpolated the same way, with no shortest-turn choice between keys.
float Lerp(int16_t a, int16_t b, float u) { return static_cast<float>(a) + static_cast<float>(b - a) * u; }

}  // namespace anim_root_local

int32_t Anim_RootKeyHeading(const ANIM_CLIP* clip, uint32_t k) {
  if (clip->word_b & ANIM_CLIP_NO_ROOT_HEADING) return 0;
  return anim_root_local::Key(clip, k)[3] * 8;
}

ANIM_ROOT_SAMPLE Anim_SampleRoot(const ANIM_CLIP* clip, float t) {
  using namespace anim_root_local;
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k1, &u);
  const int16_t* a = Key(clip, k);
  const int16_t* b = Key(clip, k1);
  ANIM_ROOT_SAMPLE s;
  s.x = Lerp(a[0], b[0], u) * 0.125f;
  s.y = Lerp(a[1], b[1], u) * 0.125f;
  s.z = Lerp(a[2], b[2], u) * 0.125f;
  // Rounding comes before the factor 8, so the result is a multiple of 8: keys 100 and 103 at u =
  // 0.5 give 101.5, then 102, then 816. Without a heading the row ends at index 2, and a[3] would
  // belong to the next key.
  s.heading = (clip->word_b & ANIM_CLIP_NO_ROOT_HEADING) ? 0 : static_cast<int32_t>(static_cast<uint32_t>(RoundToInt(Lerp(a[3], b[3], u))) * 8u);
  if (clip->word_b & ANIM_CLIP_MIRRORED) {
    s.x = -s.x;
    s.heading = static_cast<int32_t>(0u - static_cast<uint32_t>(s.heading));
  }
  return s;
}

int32_t Anim_SampleRootAngle(const ANIM_CLIP* clip, float t) { return Anim_SampleRoot(clip, t).heading; }

float Anim_SampleRootHeight(const ANIM_CLIP* clip, float t) { return Anim_SampleRoot(clip, t).y; }

void Anim_SampleRootAt(const ANIM_CLIP* clip, float t, ANIM_ROOT_SAMPLE_AT* out) {
  const ANIM_ROOT_SAMPLE s = Anim_SampleRoot(clip, t);
  *out = {s.x, s.y, s.z, s.heading, t};
}

namespace anim_root_local {

// y is passed on as the height at b, so users assign it where they add dx and dz. The heading
// difference is not cut to 16 bits here.
ANIM_ROOT_DELTA Between(const ANIM_ROOT_SAMPLE& sa, const ANIM_ROOT_SAMPLE& sb, float a, float b) {
  return {sb.x - sa.x, sb.y, sb.z - sa.z, static_cast<int32_t>(static_cast<uint32_t>(sb.heading) - static_cast<uint32_t>(sa.heading)), b - a};
}

uint32_t Bits(float v) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

}  // namespace anim_root_local

void Anim_SampleRootDelta(const ANIM_CLIP* clip, float a, float b, ANIM_ROOT_DELTA* out) {
  const ANIM_ROOT_SAMPLE sa = Anim_SampleRoot(clip, a);
  const ANIM_ROOT_SAMPLE sb = Anim_SampleRoot(clip, b);
  *out = anim_root_local::Between(sa, sb, a, b);
}

// Keeps one entry. Besides the clip address, the key pointer, both flag words, the time scale and
// the exact bits of t must match, so a change in any of these samples afresh; the key values
// themselves are not compared.
ANIM_ROOT_SAMPLE Anim_SampleRootMemo(ANIM_ROOT_MEMO* memo, const ANIM_CLIP* clip, float t) {
  using anim_root_local::Bits;
  const void* keys = clip->root_keys.get();
  const uint32_t tb = Bits(t), sb = Bits(clip->time_scale);
  if (memo->clip == clip && memo->time_bits == tb && memo->root_keys == keys && memo->word_a == clip->word_a &&
      memo->word_b == clip->word_b && memo->time_scale_bits == sb)
    return memo->sample;
  const ANIM_ROOT_SAMPLE s = Anim_SampleRoot(clip, t);
  *memo = {clip, keys, clip->word_a, clip->word_b, sb, tb, s};
  return s;
}

void Anim_SampleRootDeltaMemo(ANIM_ROOT_MEMO* memo, const ANIM_CLIP* clip, float a, float b, ANIM_ROOT_DELTA* out) {
  // a is asked before b so that the memo ends on b; a next step starting there then needs only one
  // new sample.
  const ANIM_ROOT_SAMPLE sa = Anim_SampleRootMemo(memo, clip, a);
  const ANIM_ROOT_SAMPLE sb = Anim_SampleRootMemo(memo, clip, b);
  *out = anim_root_local::Between(sa, sb, a, b);
}

// --------------------------------------------------------------- planning

namespace anim_root_local {

// On a difference of angles this gives the shorter way round: 40000 becomes -25536.
int32_t Int16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xffffu)); }
int32_t Uint16(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) & 0xffffu); }
int32_t AddAngles(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t SubAngles(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Truncation towards zero, kept inside the int32 range (NaN gives 0).
int32_t TruncToInt(float v) {
  if (!(v == v)) return 0;
  if (v <= -2147483648.0f) return INT32_MIN;
  if (v >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(v);
}

void Scaled(const ANIM_CLIP* clip, float a, float b, float scale, ANIM_ROOT_DELTA* d) {
  Anim_SampleRootDelta(clip, a, b, d);
  d->dx *= scale;
  d->y *= scale;
  d->dz *= scale;
}

}  // namespace anim_root_local

// Turns the movement from a to b by theta, the heading of the clip's own axes, and adds it to
// start. With with_start_heading set, heading is theta itself; otherwise it is the facing at a,
// and the clip's heading there is taken off. For heading 1000, clip heading 200 at a and a turn of
// 300, the first gives theta 1000 and result 1500, the second 800 and 1300.
int32_t Anim_ApplyRootMotion(const ANIM_CLIP* clip, const float start[4], float a, float b, int32_t heading,
                             float scale, float out_position[4], int32_t* out_heading, int32_t with_start_heading) {
  using namespace anim_root_local;
  ANIM_ROOT_DELTA d;
  Scaled(clip, a, b, scale, &d);
  const int32_t r = Anim_SampleRootAngle(clip, a);
  const int32_t theta = with_start_heading ? heading : SubAngles(heading, r);
  float s, c;
  Util_AngleSinCos(theta, &s, &c);
  // x and z are worked out before any write, so out_position may be start itself; start[1] is not
  // used.
  const float x = start[0] + c * d.dx + s * d.dz;
  const float z = start[2] + c * d.dz - s * d.dx;
  out_position[0] = x;
  out_position[1] = d.y;
  out_position[2] = z;
  out_position[3] = 1.0f;
  const int32_t h = Int16(AddAngles(AddAngles(heading, d.heading), with_start_heading ? r : 0));
  if (out_heading) *out_heading = h;
  return h;
}

// Moves point in place along x and z, leaving its height alone; an end past the clip counts as its
// duration.
void Anim_PredictPositionAfter(const ANIM_CLIP* clip, float a, float b, int32_t heading, float scale, float point[4],
                               int32_t with_start_heading) {
  if (!clip || !point || !(b > a)) return;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, a, std::fmin(b, clip->duration), &d);
  const int32_t theta = with_start_heading ? heading : heading - Anim_SampleRootAngle(clip, a);
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(theta, &s, &c);
  point[0] += (d.dx * c + d.dz * s) * scale;
  point[2] += (d.dz * c - d.dx * s) * scale;
}

// The movement stays in the clip's own axes, not turned by any heading.
int32_t Anim_PredictRootTransform(const ANIM_CLIP* clip, float out[4], float scale, float from, float to) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!clip) return 0;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, from, to, &d);
  out[0] = d.dx * scale;
  out[1] = d.y * scale;
  out[2] = d.dz * scale;
  return anim_root_local::Int16(d.heading);
}

// The inverse of Anim_ApplyRootMotion: works back from position and heading at b to those at a.
// Heading 1500, turn 300 and clip heading 200 at a give facing 1200 and theta 1000. The movement
// is turned by theta in both modes; with_start_heading only chooses which of the two headings is
// returned.
void Anim_SolveRootStart(const ANIM_CLIP* clip, const float target[4], float a, float b, int32_t heading,
                         float scale, float out_position[4], int32_t* out_heading, int32_t with_start_heading) {
  using namespace anim_root_local;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, a, b, &d);
  const ANIM_ROOT_SAMPLE at_a = Anim_SampleRoot(clip, a);
  const int32_t turned = SubAngles(heading, d.heading);
  const int32_t theta = Int16(SubAngles(turned, at_a.heading));
  float s, c;
  Util_AngleSinCos(theta, &s, &c);
  const float x = target[0] - (s * d.dz * scale + c * d.dx * scale);
  const float z = target[2] - (c * d.dz * scale - s * d.dx * scale);
  out_position[0] = x;
  out_position[1] = at_a.y * scale;
  out_position[2] = z;
  out_position[3] = 1.0f;
  if (out_heading) *out_heading = with_start_heading ? theta : Int16(turned);
}

// Averages over the whole clip, whatever the current playing time: 300 along z in a duration of
// 1.5, at rate 2 and scale 1, gives 400 when the cosine is 1 and the sine 0.
void Anim_GetRootVelocity(const GAME_ACTOR* actor, float out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const ANIM_PLAYER* p = actor ? actor->anim_player : nullptr;
  const ANIM_CLIP* clip = p && p->layer_a ? p->layer_a->clip : nullptr;
  if (!clip || !(clip->duration > 0.0f)) return;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  const float k = p->layer_a->rate * actor->scale / clip->duration;
  const float c = p->cos_heading, s = p->sin_heading;
  out[0] = (c * d.dx + s * d.dz) * k;
  out[2] = (c * d.dz - s * d.dx) * k;
}

// ---------------------------------------------------------------- turning

void Anim_TurnActorTo(GAME_ACTOR* actor, int32_t facing) {
  using namespace anim_root_local;
  if (!actor) return;
  // Measured once, before any heading changes, then added to each, so offsets between them
  // survive. From 65000 to 500 the difference -64500 wraps to 1036, the short way.
  const int32_t d = Int16(SubAngles(facing, Anim_GetActorFacing(actor)));
  if (ANIM_STATE* s = actor->anim_state) {
    s->own_facing = Uint16(AddAngles(s->own_facing, d));
    s->facing_target = Uint16(facing);
  }
  if (ANIM_PLAYER* p = actor->anim_player) Anim_SetHeading(p, AddAngles(p->heading, d));
  if (ACTOR_PHYSICS* ph = actor->physics) ph->facing = Uint16(AddAngles(ph->facing, d));
}

void Anim_TurnActorBy(GAME_ACTOR* actor, int32_t turn) {
  using namespace anim_root_local;
  if (!actor) return;
  if (ANIM_PLAYER* p = actor->anim_player) {
    // Saved before Anim_TurnActorTo sets the new heading. pending_turn takes the opposite of the
    // turn, so successive turns add up in it.
    p->saved_sin = p->sin_heading;
    p->saved_cos = p->cos_heading;
    p->pending_turn = Int16(SubAngles(p->pending_turn, turn));
  }
  Anim_TurnActorTo(actor, AddAngles(Anim_GetActorFacing(actor), turn));
}

void Anim_TurnTowardTarget(GAME_ACTOR* actor, float rate) {
  using namespace anim_root_local;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  // Kept because Anim_TurnActorTo overwrites facing_target with the intermediate facing; restoring
  // it lets the next call go on to the same goal.
  const int32_t target = s->facing_target;
  const int32_t facing = Anim_GetActorFacing(actor);
  int32_t d = Int16(SubAngles(target, facing));
  const float raw = std::trunc(GameTimer_GetLastStep() * rate);
  // The cap of 32768 covers the widest gap and keeps the cast in range. A step of 0.03125 at rate
  // 9600 allows 300, so a gap of 1000 closes in four calls: 300, 300, 300, 100.
  const int32_t limit = raw >= 32768.0f ? 32768 : (raw <= 0.0f ? 0 : static_cast<int32_t>(raw));
  d = d > limit ? limit : (d < -limit ? -limit : d);
  if (!d) return;
  Anim_TurnActorTo(actor, AddAngles(facing, d));
  s->facing_target = target;
}

void Anim_GetRootDelta(const ANIM_ROOT_OFFSET_STATE* state, ANIM_ROOT_DELTA* out, float time) {
  if (!out) return;
  *out = ANIM_ROOT_DELTA{};
  if (!state || !state->clip) return;
  const float t = std::fmin(std::fmax(time, 0.0f), state->clip->duration);
  // Measured from the clip's start, so the state's offset is added whole on each call and does not
  // build up.
  Anim_SampleRootDelta(state->clip, 0.0f, t, out);
  out->dx += state->offset[0];
  out->y += state->offset[1];
  out->dz += state->offset[2];
}

// Rewrites the goal on each running call, so a facing_target set elsewhere does not divert the
// turn. Running out of time stops it where it stands, with no jump to heading.
int32_t Anim_StepTimedTurn(ANIM_TIMED_TURN* turn) {
  if (!turn || !turn->actor || !turn->actor->anim_state || turn->time >= turn->end_time) return 0;
  turn->time += GameTimer_GetLastStep();
  turn->actor->anim_state->facing_target = turn->heading;
  Anim_TurnTowardTarget(turn->actor, turn->rate);
  return 1;
}

// ------------------------------------------------- root modifier and warp

void Anim_ResetRootWarp(ROOT_WARP* warp) {
  if (!warp) return;
  *warp = ROOT_WARP{};
  // Anim_RestartRootWarp keeps the rate and scale it finds, and PredictWarp refuses a rate of 0.
  warp->rate = 1.0f;
  warp->scale = 1.0f;
}

// Sets neutral factors and velocities, with which Anim_ApplyRootModifier passes movement and
// height through and adds no turn.
void Anim_ResetRootModifier(ROOT_MODIFIER* block) {
  if (!block) return;
  block->size_factor = 1.0f;
  block->size_direction_dirty = 1;
  block->size_partner = nullptr;
  block->partner_factor = 1.0f;
  block->size_words[0] = block->size_words[1] = 0;
  Anim_ResetRootWarp(&block->warp);
  block->turn_scale = 1.0f;
  block->turn_rate = 0.0f;
  block->accumulated_turn = 0;
  block->x_scale = 1.0f;
  block->x_velocity = 0.0f;
  block->z_scale = 1.0f;
  block->z_velocity = 0.0f;
  block->height_offset = 0.0f;
  block->height_scale = 1.0f;
  block->vertical_velocity = 0.0f;
  block->vertical_acceleration = 0.0f;
  // An inverted window contains no elapsed time, so no bump runs.
  block->bump_start = INFINITY;
  block->bump_end = -INFINITY;
  block->modifier_flags = 0;
  block->words[0] = block->words[1] = block->words[2] = 0;
}

void Anim_ResetRootModifierIfFree(ACTOR_PHYSICS* physics) {
  if (physics && physics->lock_word == 0) Anim_ResetRootModifier(&physics->root_modifier);
}

// Changes dx, dz and y in place and returns the turn to add on top of d->heading. Its height,
// velocity and time state advances by dt, so it must run once per step.
int32_t Anim_ApplyRootModifier(ROOT_MODIFIER* m, ANIM_ROOT_DELTA* d) {
  using namespace anim_root_local;
  const float dt = d->dt;
  float dx = m->x_scale * d->dx + m->x_velocity * dt;
  float dz = m->z_scale * d->dz + m->z_velocity * dt;
  if (m->vertical_acceleration == 0.0f) {
    m->height_offset += m->vertical_velocity * dt;
  } else {
    const float a = m->vertical_acceleration;
    // Uses the velocity from before the step, hence the update after it: velocity 2, acceleration
    // -10 and dt 0.1 add 0.15 and leave velocity 1.
    m->height_offset += 0.5f * a * dt * dt + m->vertical_velocity * dt;
    m->vertical_velocity += a * dt;
  }
  m->elapsed += dt;
  if (m->bump_start <= m->elapsed && m->elapsed <= m->bump_end) {
    // A window without a rise (or fall) stands at the peak.
    float u = 1.0f;
    if (m->elapsed < m->bump_peak) {
      const float span = m->bump_peak - m->bump_start;
      if (span != 0.0f) u = (m->elapsed - m->bump_start) / span;
    } else {
      const float span = m->bump_end - m->bump_peak;
      if (span != 0.0f) u = (m->bump_end - m->elapsed) / span;
    }
    // Replaces the offset built up above while the window lasts. Start 1, peak 2, end 4 and height
    // 40 give u = 0.5 at elapsed 3, and an offset of 20.
    m->height_offset = (3.0f - 2.0f * u) * u * u * m->bump_height;
  }
  d->y = m->height_scale * d->y + m->height_offset;
  // Only the surplus over d->heading: turn scale 1.5 on heading 200 and turn rate 400 over dt 0.25
  // give 100 + 100, so the caller turns by 400 in all.
  const int32_t extra = static_cast<int32_t>(
      static_cast<uint32_t>(TruncToInt((m->turn_scale - 1.0f) * static_cast<float>(d->heading))) +
      static_cast<uint32_t>(TruncToInt(m->turn_rate * dt)));
  if (m->modifier_flags & ROOT_MODIFIER_TURN_DISPLACEMENT) {
    float s, c;
    Util_AngleSinCos(m->accumulated_turn, &s, &c);
    // Twice the vector minus its turned copy: unchanged at an accumulated turn of 0, and close to
    // a turn the opposite way for small angles. This step's extra turn is added afterwards and
    // first counts in the next step.
    const float tx = 2.0f * dx - (dx * c + dz * s);
    const float tz = 2.0f * dz - (dz * c - dx * s);
    dx = tx;
    dz = tz;
    m->accumulated_turn = Uint16(AddAngles(m->accumulated_turn, extra));
  }
  d->dx = dx;
  d->dz = dz;
  return extra;
}

namespace anim_root_local {

// Predicts the heading pure root motion ends with; 0 when the warp cannot run.
int32_t PredictWarp(ROOT_WARP* w, int32_t with_start_heading, float out_position[4]) {
  if (!w->clip || !(w->start_time <= w->end_time) || !(std::fabs(w->rate) >= ANIM_ROOT_EPSILON)) {
    w->warp_flags &= ~ROOT_WARP_ACTIVE;
    return 0;
  }
  float p[4];
  w->target_root_heading = Anim_ApplyRootMotion(w->clip, w->origin, w->start_time, w->end_time, w->origin_heading,
                                                w->scale, out_position ? out_position : p, nullptr, with_start_heading);
  return 1;
}

void Store(ROOT_WARP* w, const float origin[4], float a, float b, int32_t origin_heading, int32_t target_facing) {
  for (int32_t i = 0; i < 4; ++i) w->origin[i] = origin[i];
  w->time = w->start_time = a;
  w->end_time = b;
  w->origin_heading = origin_heading;
  w->target_facing = target_facing;
}

}  // namespace anim_root_local

// Assigning warp_flags drops the flags of an earlier warp, so further flags must be set after the
// start. origin_heading is the heading of the clip's axes here; Anim_RestartRootWarp takes the
// facing at a instead.
void Anim_StartRootWarp(ROOT_WARP* warp, const ANIM_CLIP* clip, float a, float b, float rate, float scale,
                        const float origin[4], int32_t origin_heading, const float target[4], int32_t target_facing,
                        int32_t ease_kind) {
  if (!warp) return;
  warp->rate = rate;
  warp->clip = clip;
  warp->scale = scale;
  anim_root_local::Store(warp, origin, a, b, origin_heading, target_facing);
  for (int32_t i = 0; i < 4; ++i) warp->target[i] = target[i];
  warp->ease_kind = ease_kind;
  warp->warp_flags = ROOT_WARP_ACTIVE;
  anim_root_local::PredictWarp(warp, 1, nullptr);
}

// The target is where the plain motion arrives at b, and the keep-position flag leaves x and z
// alone, so only the facing is corrected.
void Anim_StartRootWarpToClipEnd(ROOT_WARP* warp, const ANIM_CLIP* clip, float a, float b, float rate, float scale,
                                 const float origin[4], int32_t origin_heading, int32_t target_facing,
                                 int32_t ease_kind) {
  if (!warp) return;
  warp->rate = rate;
  warp->clip = clip;
  warp->scale = scale;
  anim_root_local::Store(warp, origin, a, b, origin_heading, target_facing);
  // Without a prediction the target stays on the origin; the warp is off.
  for (int32_t i = 0; i < 4; ++i) warp->target[i] = origin[i];
  warp->ease_kind = ease_kind;
  warp->warp_flags = ROOT_WARP_ACTIVE | ROOT_WARP_KEEP_POSITION;
  anim_root_local::PredictWarp(warp, 1, warp->target);
}

void Anim_RestartRootWarp(ROOT_WARP* warp, const float origin[4], float a, float b, int32_t origin_heading,
                          const float target[4], int32_t target_facing) {
  if (!warp) return;
  anim_root_local::Store(warp, origin, a, b, origin_heading, target_facing);
  for (int32_t i = 0; i < 4; ++i) warp->target[i] = target[i];
  // The no-start-heading flag and the 0 given to PredictWarp must agree, since Anim_StepRootWarp
  // replays the motion by the flag.
  warp->warp_flags = ROOT_WARP_ACTIVE | ROOT_WARP_NO_START_HEADING;
  anim_root_local::PredictWarp(warp, 0, nullptr);
}

void Anim_StepRootWarp(ROOT_WARP* w, const ANIM_ROOT_DELTA* delta, float position[4], int32_t* facing) {
  using namespace anim_root_local;
  if (!w || !(w->warp_flags & ROOT_WARP_ACTIVE)) return;
  w->time += delta->dt * w->rate;
  // The ending step writes nothing: position and facing keep what the caller put there, without a
  // snap to the target.
  if (w->time >= w->end_time || !w->clip) {
    w->warp_flags &= ~ROOT_WARP_ACTIVE;
    return;
  }
  float solved[4], pure[4];
  // solved is where the root would have to be now for the remaining motion to end on the target;
  // pure is where it would be without correction. The weight slides from pure to solved: 10 and 14
  // at 0.25 give 11.
  Anim_SolveRootStart(w->clip, w->target, w->time, w->end_time, w->target_root_heading, w->scale, solved, nullptr, 0);
  const int32_t h = Anim_ApplyRootMotion(w->clip, w->origin, w->start_time, w->time, w->origin_heading, w->scale,
                                         pure, nullptr, (w->warp_flags & ROOT_WARP_NO_START_HEADING) ? 0 : 1);
  const float weight = Anim_EaseWeight(w->ease_kind, w->time - w->start_time, w->end_time - w->start_time);
  if (!(w->warp_flags & ROOT_WARP_KEEP_POSITION)) {
    position[0] = pure[0] + (solved[0] - pure[0]) * weight;
    position[2] = pure[2] + (solved[2] - pure[2]) * weight;
  }
  if (!(w->warp_flags & ROOT_WARP_KEEP_FACING) && facing) {
    // The short way round: h -500 and target 300 at weight 0.5 give -100, stored as 65436.
    const int32_t gap = Int16(SubAngles(w->target_facing, h));
    *facing = Uint16(AddAngles(h, TruncToInt(static_cast<float>(gap) * weight)));
  }
}

void Anim_CancelRootWarpOnMove(ROOT_WARP* warp, float dx, float dz) {
  if (!warp || !(warp->warp_flags & ROOT_WARP_ACTIVE)) return;
  if (std::fabs(dx) > ANIM_ROOT_EPSILON || std::fabs(dz) > ANIM_ROOT_EPSILON) warp->warp_flags &= ~ROOT_WARP_ACTIVE;
}

void Anim_ApplyRootDelta(GAME_ACTOR* actor, const ANIM_ROOT_DELTA* delta) {
  using namespace anim_root_local;
  if (!actor || !delta || !actor->physics) return;
  ACTOR_PHYSICS* ph = actor->physics;
  ANIM_ROOT_DELTA d = *delta;
  d.dx *= actor->scale;
  d.y *= actor->scale;
  d.dz *= actor->scale;
  const int32_t extra = Anim_ApplyRootModifier(&ph->root_modifier, &d);
  ph->position[0] += d.dx;
  ph->position[1] = d.y;
  ph->position[2] += d.dz;
  ph->position[3] = 1.0f;
  ph->facing = Uint16(AddAngles(AddAngles(ph->facing, d.heading), extra));
  // The player's heading takes only the extra turn; the clip's own turn goes to the facing alone.
  if (extra != 0 && actor->anim_player)
    Anim_SetHeading(actor->anim_player, AddAngles(actor->anim_player->heading, extra));
  // Runs last because it replaces x, z and facing with absolute values rather than adding to them.
  Anim_StepRootWarp(&ph->root_modifier.warp, &d, ph->position, &ph->facing);
}

// --------------------------------------------------------------- easing

float Anim_EaseWeight(int32_t kind, float t, float T) {
  if (std::fabs(T) < ANIM_ROOT_EPSILON) return 1.0f;
  const float x = t / T;
  const float m = x < 1.0f ? x : 1.0f;
  float w;
  switch (kind) {
    case ANIM_EASE_QUADRATIC: w = m * m; break;
    case ANIM_EASE_SQUARE_ROOT: w = m > 0.0f ? std::sqrt(m) : 0.0f; break;
    case ANIM_EASE_SMOOTHSTEP: w = (3.0f - 2.0f * m) * m * m; break;
    default: w = x; break;
  }
  if (!(w > 0.0f)) return 0.0f;
  return w > 1.0f ? 1.0f : w;
}

float Anim_EaseOffset(GAME_ACTOR* actor, int32_t kind, float t, float T, float kx, float kz, float* previous) {
  const float w = Anim_EaseWeight(kind, t, T);
  // Adding only the growth of the weight makes the steps sum to kx and kz over a full ease,
  // however many there are, if previous starts at 0. From 0.25 to 0.5 with kx 40 adds 10.
  const float d = w - *previous;
  *previous = w;
  if (actor && actor->physics) {
    actor->physics->position[0] += d * kx;
    actor->physics->position[2] += d * kz;
  }
  return d;
}
