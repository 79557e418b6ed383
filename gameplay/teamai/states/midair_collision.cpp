/*
 * Fits two-player animations to actors whose bodies meet in the air, and holds the air-to-ground
 * and hand-off variants of that matching. ResolveAnims measures the clips and stores contact
 * times, heights, spacing and headings in the candidate, so it must run before the tests that read
 * them. AlignParticipants then writes targets, scale and launch values into the match; the
 * direction, reach, acceptance and cost tests judge those targets, and PlayParticipantAnim passes
 * the launch to the actor's physics. Lengths are centimetres, headings are 16-bit angles with
 * 65536 to the turn, and clip time becomes real time when divided by a play rate.
 */
#include "gameplay/teamai/states/midair_collision.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/flight_solvers.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace midair_collision_local {

constexpr int32_t kContactEvent = 41;
constexpr int32_t kJumpEvents[4] = {20, 29, 30, 31};
// Largest height disagreement, in cm at scale 1, that ValidateAgainstActors lets through.
constexpr float kMaxMismatch = 22.86f;
// A standing actor has no run direction, so he is judged as if the target lay this many degrees
// off it, which gives him the shortest reach.
constexpr float kStandingAngle = 120.0f;
constexpr float kBasketZ = 1274.445f;
constexpr float kFeetPerCm = 0.0328084f;
// Equals 923.4 cm/s^2 downwards; half of that is the 461.7 in ComputeLaunch, so the two have to
// change together.
constexpr float kGravityFeet = -30.295277f;  // ft/s^2
constexpr float kDegrees = 360.0f / 65536.0f;

// Planar speed only: the vertical part is left out, so an actor falling straight down counts as
// standing.
float Speed(const GAME_ACTOR* a) {
  return a && a->physics ? std::sqrt(a->physics->velocity[0] * a->physics->velocity[0] +
                                     a->physics->velocity[2] * a->physics->velocity[2])
                         : 0.0f;
}
bool Moving(const GAME_ACTOR* a) { return Speed(a) > MIDAIR_MOVING_SPEED; }
int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
// Folds a heading into -32768..32767, so a difference taken across the seam comes out as the short
// way round: 30000 - (-30000) = 60000 becomes -5536.
int32_t Wrap(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
// Unsigned turn between two headings, 0 to 32768. The exact half turn wraps to -32768, and its
// negation still fits because the arithmetic is 32 bits wide.
int32_t AbsDiff(int32_t a, int32_t b) {
  const int32_t d = Wrap(a - b);
  return d < 0 ? -d : d;
}
float Degrees(int32_t a) { return static_cast<float>(a) * kDegrees; }
// Wraps first, so the result lies in -180..180 and can be compared with the signed degree windows
// of a candidate.
int32_t RoundDegrees(int32_t a) { return static_cast<int32_t>(std::lround(Degrees(Wrap(a)))); }

const MIDAIR_CANDIDATE* Row(const MULTI_ANIM_MATCH* m) {
  return m ? static_cast<const MIDAIR_CANDIDATE*>(m->candidate) : nullptr;
}

// The reach allowed to the contact point (squared cm): 106.68^2 at 60
// degrees off the run and below, 45.72^2 at 120 and above.
float ReachLimit(float degrees) {
  // The limit falls linearly in between: at 90 degrees it is 11380.622 - 4645.152 = 6735.47, a
  // reach of about 82 cm.
  return std::clamp((degrees - 60.0f) * (-9290.304f) / 60.0f + 11380.622f, 2090.3186f, 11380.622f);
}

// The clips of a candidate's animation (its multi-actor resource).
int32_t Clips(const MULTI_ANIM_CANDIDATE* c, const ANIM_CLIP** out, int32_t n) {
  // The first animation reference holds the whole multi-actor resource, hence the cast from a
  // single clip.
  const ANIM_MULTI_CLIP* multi = c ? reinterpret_cast<const ANIM_MULTI_CLIP*>(c->animations[0].animation.get()) : nullptr;
  int32_t k = 0;
  // Entries past the returned count are not written, so callers clear their array beforehand and
  // may then test its pointers.
  for (; multi && k < n && static_cast<uint32_t>(k) < multi->actor_count; ++k) out[k] = Anim_GetMultiClipActorClip(multi, k);
  return k;
}

}  // namespace midair_collision_local
namespace MCL = midair_collision_local;

// Searches all the clips together, since either actor's jump limits the blend. On equal times the
// earlier clip's event stays, because only a strictly smaller time replaces it; null means that no
// clip has one.
const ANIM_EVENT* TeamAI_FindEarliestJumpEvent(const ANIM_CLIP* const* clips, int32_t count) {
  const ANIM_EVENT* best = nullptr;
  for (int32_t i = 0; clips && i < count; ++i)
    for (const ANIM_EVENT* e = clips[i] ? Anim_GetEventList(clips[i]) : nullptr; e; e = Anim_NextEvent(e))
      if (std::find(std::begin(MCL::kJumpEvents), std::end(MCL::kJumpEvents), e->id) != std::end(MCL::kJumpEvents) &&
          (!best || e->time < best->time))
        best = e;
  return best;
}

// Swaps the left and right bit of five adjacent pairs (6/7, 8/9, 10/11, 14/15, 17/18) and leaves
// the other bits alone. Bit 6 alone becomes bit 7, and a second call restores the word.
uint32_t MIDAIR_COLLISION_UTIL::MirrorFlags(uint32_t f) const {
  constexpr uint32_t kLow = (1u << 6) | (1u << 8) | (1u << 10) | (1u << 14) | (1u << 17);
  constexpr uint32_t kPairs = kLow | (kLow << 1);
  return (f & ~kPairs) | ((f & kLow) << 1) | ((f >> 1) & kLow);
}

void MIDAIR_COLLISION_UTIL::ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const {
  // The base pass goes first, because the measurements below read the clips through the
  // candidate's animation reference.
  MULTI_ANIM_UTIL::ResolveAnims(candidates, count);
  for (int32_t i = 0; candidates && i < count; ++i) {
    auto* c = static_cast<MIDAIR_CANDIDATE*>(candidates[i]);
    if (!c) continue;
    const ANIM_CLIP* clips[2] = {};
    const int32_t n = MCL::Clips(c, clips, 2);
    // A start time below zero is sampled from the beginning of the clip.
    const float start = c->start_time > 0.0f ? c->start_time : 0.0f;
    // 1. Each part's root motion from its start sample, each part set where
    // the resource places it (without its place every pair would meet at
    // one point): the second's end point in the first's frame, and their
    // relative heading.
    float ends[2][4] = {};
    int32_t headings[2] = {};
    const auto* multi = reinterpret_cast<const ANIM_MULTI_CLIP*>(c->animations[0].animation.get());
    for (int32_t k = 0; k < n; ++k) {
      MULTI_ANIM_PART part{};
      MultiAnim_GetPart(multi, k, &part);
      const float origin[4] = {part.x, 0.0f, part.z, 1.0f};
      // Runs the root from the start sample to the contact event, so ends holds where each part
      // stands at the moment of contact. A clip without that event has contact time 0.
      headings[k] =
          Anim_ApplyRootMotion(clips[k], origin, start, GetContactTime(clips[k]), part.heading, 1.0f, ends[k], nullptr, 1);
    }
    const KZVECTOR4 d = {ends[1][0] - ends[0][0], 0.0f, ends[1][2] - ends[0][2], 0.0f};
    KZVECTOR4 lateral;
    // Turning by minus the first part's heading makes the offset independent of how the resource
    // was laid out; AlignParticipants later turns it back onto the line between the real actors.
    Util_RotateVecByAngle16(&lateral, &d, -headings[0]);
    c->lateral[0] = lateral.x;
    c->lateral[1] = lateral.z;
    c->relative_heading = MCL::Wrap(headings[1] - headings[0]);
    // 2. The aligned start from the first part's root at the start time.
    c->valid = n > 0 && clips[0] ? 1 : 0;
    // Defaults for a candidate without a first clip, so that its start fields hold no values from
    // an earlier resolve.
    c->start_point[0] = c->start_point[1] = c->start_point[2] = 0.0f;
    c->start_point[3] = 1.0f;
    c->start_heading = 0;
    if (c->valid) {
      const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(clips[0], start);
      c->start_point[0] = r.x;
      c->start_point[1] = r.y;
      c->start_point[2] = r.z;
      c->start_heading = r.heading;
      ANIM_ROOT_DELTA travel{};
      // The root's travel over the first 0.2 s gives the direction of the run-up.
      Anim_SampleRootDelta(clips[0], start, start + 0.2f, &travel);
      c->approach_heading = MCL::Heading(travel.dx, travel.dz);
    }
    // 3. Per part: contact time and height, travel heading at contact,
    // height at the start.
    for (int32_t k = 0; k < n && k < 2; ++k) {
      MIDAIR_PART& p = c->parts[k];
      // ComputeLaunch and TeamAI_SolveJumpTiming aim for this time and height.
      p.contact_time = GetContactTime(clips[k]);
      p.contact_height = clips[k] ? Anim_SampleRootHeight(clips[k], p.contact_time) : 0.0f;
      ANIM_ROOT_DELTA travel{};
      if (clips[k]) Anim_SampleRootDelta(clips[k], start, start + 0.2f, &travel);
      // Direction of travel over the 0.2 s after the start sample. ApplyDirectionConstraints adds
      // it to the target heading to compare with a moving actor's velocity.
      p.travel_heading = MCL::Heading(travel.dx, travel.dz);
      p.start_height = clips[k] ? Anim_SampleRootHeight(clips[k], start) : 0.0f;
    }
  }
}

void MIDAIR_COLLISION_UTIL::FillBlendParams(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r,
                                            MULTI_ANIM_PARTICIPANT_LIST* list) const {
  if (!list) return;
  MULTI_ANIM_UTIL::FillBlendParams(c, r, list);
  list->turn_by_root = 0;
  const ANIM_CLIP* clips[MULTI_ANIM_PARTICIPANTS] = {};
  const int32_t n = MCL::Clips(c, clips, MULTI_ANIM_PARTICIPANTS);
  if (const ANIM_EVENT* e = TeamAI_FindEarliestJumpEvent(clips, n)) {
    // The blend should be done by the take-off: it lasts as long as the gap to the jump event,
    // held to 0.2..0.3 s, while the correction window is the gap capped at 0.15 s. A gap of 0.1 s
    // gives 0.2 and 0.1; one of 0.25 s gives 0.25 and 0.15. Without a jump event the base values
    // stay.
    const float gap = e->time - list->start_time;
    list->blend_time = std::min(std::max(gap, 0.2f), 0.3f);
    list->correction_window = std::min({gap, 0.5f, 0.15f});
  }
  list->turn_by_root = 1;  // ready
}

// Gives a direction even for an actor at rest, whose velocity would yield a meaningless heading:
// his facing stands in for it. The rise is reported as 0 in every case.
void MIDAIR_COLLISION_UTIL::GetMotionVectors(const GAME_ACTOR* a, float out[4], float* rise) const {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (rise) *rise = 0.0f;
  if (!a || !a->physics) return;
  if (MCL::Moving(a)) {
    out[0] = a->physics->velocity[0];
    out[2] = a->physics->velocity[2];
  } else {
    TeamAI_VectorAtHeading(Anim_GetActorFacing(a), out, MIDAIR_MOVING_SPEED);
  }
}

// About 60 degrees (10923 * 360 / 65536).
int32_t MIDAIR_COLLISION_UTIL::GetMaxApproachAngle() const { return 10923; }

// Drops linearly from 1 for parallel vectors to 0.66 at 60 degrees and stays there; 30 degrees
// gives 0.83.
float MIDAIR_COLLISION_UTIL::GetAngleFactor(const float a[4], const float b[4]) const {
  const float degrees = MCL::Degrees(MCL::AbsDiff(MCL::Heading(a[0], a[2]), MCL::Heading(b[0], b[2])));
  return std::clamp(1.0f - 0.34f * degrees / 60.0f, 0.66f, 1.0f);
}

// Clip time of the contact event. Zero stands for a missing clip or event and cannot be told from
// an event at the very start.
float MIDAIR_COLLISION_UTIL::GetContactTime(const ANIM_CLIP* clip) const {
  const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, MCL::kContactEvent) : nullptr;
  return e ? e->time : 0.0f;
}

float MIDAIR_COLLISION_UTIL::GetHeightMismatch(const MIDAIR_CANDIDATE* c, const GAME_ACTOR* a,
                                              const GAME_ACTOR* b) const {
  // An unusable actor or scale yields 0, which the caller reads as a perfect match; such actors
  // have to be refused by its other tests.
  if (!c || !a || !b || !a->physics || !b->physics || !(a->scale > 0.0f) || !(b->scale > 0.0f)) return 0.0f;
  const float ya = a->physics->root_modifier.height_offset, yb = b->physics->root_modifier.height_offset;
  // Dividing by each actor's scale brings real heights to the size of the animation. Authored
  // offsets 100 and 40 differ by 60; actors at 90 (scale 1) and 45 (scale 0.9, so 50) differ by
  // 40, and the mismatch is 20, within the limit.
  return std::fabs((c->height_offset[0] - c->height_offset[1]) - (ya / a->scale - yb / b->scale));
}

// Finds the vertical speed and acceleration that bring the actor from his present height to the
// contact height exactly at contact. Under plain gravity, a rise of 50 cm in 0.5 s needs (50 +
// 461.7 * 0.25) / 0.5 = 330.85 cm/s. Both outputs stay 0 when there is no usable time, and
// PlayParticipantAnim takes that as no launch.
void MIDAIR_COLLISION_UTIL::ComputeLaunch(const MIDAIR_CANDIDATE* c, int32_t k, const GAME_ACTOR* actor, float scale,
                                          int32_t use_animation, float* speed, float* acceleration) const {
  *speed = *acceleration = 0.0f;
  if (!c || k < 0 || k > 1 || !(c->reference_speed > 0.0f)) return;
  // Real seconds to contact: 0.6 s of clip at reference speed 1.2 pass in 0.5 s. Zero or less must
  // stop here, since the formulas below divide by it.
  const float a = (c->parts[k].contact_time - c->start_time) / c->reference_speed;
  if (!(a > 0.0f)) return;
  const float now = actor && actor->physics ? actor->physics->root_modifier.height_offset : 0.0f;
  const float h = c->parts[k].contact_height * scale - now;
  const ANIM_CLIP* clips[2] = {};
  const bool jump = use_animation && MCL::Clips(c, clips, 2) > k && clips[k] && Anim_FindEvent(clips[k], 40);
  if (jump) {
    const ANIM_EVENT* e = Anim_FindEvent(clips[k], 40);
    // The take-off speed comes from the event's payload, in feet per second, turned into cm. With
    // the speed fixed, the acceleration is what remains to be solved from h = v * t + a * t^2 / 2,
    // so it may differ from gravity.
    const float rise = e->payload.get() ? static_cast<float>(e->payload.get()[0]) * 30.48f : 0.0f;
    *speed = rise;
    *acceleration = (h - rise * a) / (0.5f * a * a);
    return;
  }
  *acceleration = MIDAIR_GRAVITY;
  *speed = (h + 461.7f * a * a) / a;
}

float MIDAIR_COLLISION_UTIL::GetFallTime(const MIDAIR_CANDIDATE* c, int32_t k, const GAME_ACTOR* actor) const {
  return TeamAI_SolveJumpTiming(c, k, actor);
}

float TeamAI_SolveJumpTiming(const MIDAIR_CANDIDATE* c, int32_t k, const GAME_ACTOR* actor) {
  if (!c || k < 0 || k > 1 || !actor || !actor->physics || !(c->reference_speed > 0.0f)) return 0.0f;
  const float v = actor->physics->root_modifier.vertical_velocity;
  // Height above the contact height, scaled to the actor; negative while he is still below it.
  const float h = actor->physics->root_modifier.height_offset - c->parts[k].contact_height * actor->scale;
  // An actor who is neither rising nor above the contact height cannot come down to it, so no time
  // is solved. Zero is the answer for every refusal here.
  if (!(v > 0.0f) && !(h > 0.0f)) return 0.0f;
  float t = 0.0f;
  // The solver is given feet and feet per second, matching the gravity constant passed with them.
  if (!Anim_SolveBallisticTime(actor, v * MCL::kFeetPerCm, h * MCL::kFeetPerCm, MCL::kGravityFeet, &t)) return 0.0f;
  return (t - c->start_time) / c->reference_speed;
}

// Refuses a fit that would turn either actor more than the approach limit away from his motion,
// both in the direction the clip sets off in and in the shift to his target. The targets must
// already be aligned.
int32_t MIDAIR_COLLISION_UTIL::ApplyDirectionConstraints(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH* m) const {
  const MIDAIR_CANDIDATE* c = MCL::Row(m);
  if (!c) return 0;
  const int32_t limit = GetMaxApproachAngle();
  for (int32_t i = 0; i < 2 && i < m->list.count; ++i) {
    const GAME_ACTOR* a = m->list.actors[i];
    if (!a || !a->physics) return 0;
    float v[4];
    GetMotionVectors(a, v, nullptr);
    const int32_t h = MCL::Heading(v[0], v[2]);
    int32_t g = 0;
    // A standing actor is compared with the target heading itself, since the clip's travel only
    // matters to someone already running. Mirroring reverses the sign of the turn.
    if (MCL::Moving(a)) g = m->mirrored ? -c->parts[i].travel_heading : c->parts[i].travel_heading;
    const MULTI_ANIM_TARGET& t = m->alignment.targets[i];
    if (MCL::AbsDiff(t.heading + g, h) > limit) return 0;
    const float dx = t.position[0] - a->physics->position[0], dz = t.position[2] - a->physics->position[2];
    // Shifts under 15.24 cm (232.2576 is its square) skip this test, as the direction of so small
    // a step says little.
    if (dx * dx + dz * dz >= 232.2576f && MCL::AbsDiff(MCL::Heading(dx, dz), h) > limit) return 0;
  }
  return 1;
}

// Puts the cheap height test first, then limits how far each actor may be pulled to his target,
// and leaves the remaining checks to the base. A runner whose target lies straight ahead may be
// moved further than one who must leave his line.
int32_t MIDAIR_COLLISION_UTIL::ValidateAgainstActors(const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* m) const {
  const MIDAIR_CANDIDATE* c = MCL::Row(m);
  if (!c || m->list.count < 2) return 0;
  if (GetHeightMismatch(c, m->list.actors[0], m->list.actors[1]) > MCL::kMaxMismatch) return 0;
  for (int32_t i = 0; i < 2; ++i) {
    const GAME_ACTOR* a = m->list.actors[i];
    if (!a || !a->physics) return 0;
    const float cx = m->alignment.targets[i].position[0] - a->physics->position[0];
    const float cz = m->alignment.targets[i].position[2] - a->physics->position[2];
    // Kept for a standing actor; a moving one gets the angle between his velocity and the way to
    // the target.
    float degrees = MCL::kStandingAngle;
    if (MCL::Moving(a))
      degrees = MCL::Degrees(MCL::AbsDiff(MCL::Heading(cx, cz), MCL::Heading(a->physics->velocity[0], a->physics->velocity[2])));
    if (cx * cx + cz * cz > MCL::ReachLimit(degrees)) return 0;
  }
  return MULTI_ANIM_UTIL::ValidateAgainstActors(r, m);
}

// Tests the first actor's place on the court against the candidate's windows: motion kind,
// optional basket window, angle, relative heading, distance and finally scale. It reads the
// aligned target, so it has to follow AlignParticipants.
int32_t MIDAIR_COLLISION_UTIL::Accept(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH* m) const {
  const MIDAIR_CANDIDATE* c = MCL::Row(m);
  const GAME_ACTOR* a = c && m->list.count > 0 ? m->list.actors[0] : nullptr;
  if (!a || !a->physics || !a->team) return 0;
  const bool moving = MCL::Moving(a);
  if (!(c->flags_a & (moving ? MIDAIR_MOVING_ROW : MIDAIR_STANDING_ROW))) return 0;
  const MULTI_ANIM_TARGET& t = m->alignment.targets[0];
  const float scale = m->alignment.scale;
  if (c->basket_window) {
    const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
    const float dir = static_cast<float>(offence ? Actor_GetAttackDirection(offence) : 1);
    const int32_t to_basket = MCL::Heading(-a->physics->position[0], dir * MCL::kBasketZ - a->physics->position[2]);
    const int32_t base = m->mirrored ? -c->base_heading : c->base_heading;
    // 12743 is about 70 degrees: the line to the basket must lie within that of the heading the
    // candidate was made for.
    if (MCL::AbsDiff(to_basket, base) > 12743) return 0;
    // The authored offset is mirrored, scaled and turned by the target heading, so that q becomes
    // a point on the real court.
    const KZVECTOR4 off = {(m->mirrored ? -c->offset[0] : c->offset[0]) * scale, 0.0f, c->offset[2] * scale, 0.0f};
    KZVECTOR4 q;
    Util_RotateVecByAngle16(&q, &off, t.heading);
    q.x += t.position[0];
    q.z += t.position[2];
    // Multiplying by the attack direction makes the distance grow towards the attacked basket at
    // both ends. Near the centre line (x under 34.7345) the limit is the tighter 1239.7104,
    // elsewhere 1298.829.
    const float d = dir * q.z;
    if (d > 1239.7104f && (std::fabs(q.x) < 34.7345f || d > 1298.829f)) return 0;
    // A moving fit may not carry the point across the court's long axis from the side the target
    // is on.
    if (moving && ((q.x < 0.0f) != (t.position[0] < 0.0f))) return 0;
  }
  const float own_dir = static_cast<float>(Actor_GetAttackDirection(a->team));
  const float bx = -a->physics->position[0], bz = own_dir * MCL::kBasketZ - a->physics->position[2];
  int32_t heading = MCL::Heading(bx, bz);
  // The half turn for a team attacking towards negative z makes the angle read alike at both ends,
  // so one window serves both baskets.
  if (!(own_dir > 0.0f)) heading += 0x8000;
  int32_t angle = MCL::RoundDegrees(heading);
  int32_t relative = MCL::RoundDegrees(t.heading - heading);
  // The windows are written for the normal version, so a mirrored fit flips the measured angles
  // instead of the window bounds.
  if (m->mirrored) {
    angle = -angle;
    relative = -relative;
  }
  const float feet = std::sqrt(bx * bx + bz * bz) * MCL::kFeetPerCm;
  if (angle < c->angle_window[0] || angle > c->angle_window[1]) return 0;
  if (relative < c->relative_window[0] || relative > c->relative_window[1]) return 0;
  if (feet < c->distance_window[0] || feet > c->distance_window[1]) return 0;
  // Refuses fits that would stretch or shrink the animation too far; the bounds themselves are
  // allowed.
  return scale >= 0.65f && scale <= 1.5f ? 1 : 0;
}

// Keeps the line between the actors and sets the targets on it at the animation's own spacing,
// then turns the pair so that the authored offset lies along that line. The match must be a
// MIDAIR_MATCH, because the launch values are stored in it.
void MIDAIR_COLLISION_UTIL::AlignParticipants(MULTI_ANIM_MATCH* m) const {
  const MIDAIR_CANDIDATE* c = MCL::Row(m);
  if (!c || m->list.count < 2 || !m->list.actors[0] || !m->list.actors[1]) return;
  auto* mm = static_cast<MIDAIR_MATCH*>(m);
  const GAME_ACTOR* p0 = m->list.actors[0];
  const GAME_ACTOR* p1 = m->list.actors[1];
  float s = 0.5f * (p0->scale + p1->scale);
  // Only time scales above 1 shrink the fit; slower ones leave the mean of the two actor scales as
  // it is.
  if (mm->time_scale > 1.0f) s /= mm->time_scale;
  const float lx = m->mirrored ? -c->lateral[0] : c->lateral[0], lz = c->lateral[1];
  const float length = std::sqrt(lx * lx + lz * lz);
  const float* a = p0->physics->position;
  const float* b = p1->physics->position;
  float ox = a[0] - b[0], oz = a[2] - b[2];
  const float ab = std::sqrt(ox * ox + oz * oz);
  // Actors on the same spot have no line between them; the offset then stays zero, which avoids
  // the division, and both targets coincide.
  if (ab > 0.0f) {
    ox = ox / ab * s * length;
    oz = oz / ab * s * length;
  }
  const float bx = b[0] + ox, bz = b[2] + oz;
  MULTI_ANIM_TARGET& t0 = m->alignment.targets[0];
  MULTI_ANIM_TARGET& t1 = m->alignment.targets[1];
  // blend_fraction shares out the correction: at 1 the first actor stays put, at 0 the second
  // does. With the first at x 200, the second at 0, a spacing of 100 and a fraction of 0.25, the
  // targets are 125 and 25, so the first moves 75 and the second 25.
  t0.position[0] = bx + (a[0] - bx) * c->blend_fraction;
  t0.position[2] = bz + (a[2] - bz) * c->blend_fraction;
  t0.position[1] = 0.0f;
  t0.position[3] = 1.0f;
  t1.position[0] = t0.position[0] - ox;
  t1.position[2] = t0.position[2] - oz;
  t1.position[1] = 0.0f;
  t1.position[3] = 1.0f;
  // The heading that turns the candidate's own offset direction onto the real line between the
  // targets; the second actor keeps his authored turn relative to the first.
  const int32_t h = MCL::Heading(t1.position[0] - t0.position[0], t1.position[2] - t0.position[2]) - MCL::Heading(lx, lz);
  const int32_t relative = m->mirrored ? -c->relative_heading : c->relative_heading;
  t0.heading = h & 0xFFFF;
  t1.heading = (h + relative) & 0xFFFF;
  m->alignment.scale = s;
  // Only the first actor may take his launch from the clip's event; the second is always solved
  // under gravity.
  ComputeLaunch(c, 0, p0, s, 1, &mm->launch_speed[0], &mm->launch_accel[0]);
  ComputeLaunch(c, 1, p1, s, 0, &mm->launch_speed[1], &mm->launch_accel[1]);
}

// Cost of the fit, lower being better, taken from the worse of the two actors rather than their
// sum, so one good placement cannot hide a bad one. The two float weights are not used.
float MIDAIR_COLLISION_UTIL::CheckCandidate(const MULTI_ANIM_MATCH* m, float, float) const {
  if (!m) return MULTI_ANIM_NO_SCORE;
  const auto* mm = static_cast<const MIDAIR_MATCH*>(m);
  float distance = 0.0f, heading = 0.0f;
  for (int32_t i = 0; i < m->list.count && i < 2; ++i) {
    const GAME_ACTOR* a = m->list.actors[i];
    if (!a || !a->physics) continue;
    const MULTI_ANIM_TARGET& t = m->alignment.targets[i];
    const float dx = t.position[0] - a->physics->position[0], dz = t.position[2] - a->physics->position[2];
    float w = 1.0f;
    if (MCL::Moving(a)) {
      const float d = MCL::Degrees(
          MCL::AbsDiff(MCL::Heading(dx, dz), MCL::Heading(a->physics->velocity[0], a->physics->velocity[2])));
      // A shift along the run is cheap and one against it dear: weight 0.5 up to 30 degrees, 1 at
      // 60, where both branches meet, and 3 from 120 on.
      w = d < 60.0f ? std::clamp(0.5f + (d - 30.0f) * 0.5f / 30.0f, 0.5f, 1.0f)
                    : std::clamp(1.0f + (d - 60.0f) * 2.0f / 60.0f, 1.0f, 3.0f);
    }
    distance = std::max(distance, std::sqrt(dx * dx + dz * dz) * w);
    heading = std::max(heading, MCL::Degrees(MCL::AbsDiff(t.heading, Anim_GetActorFacing(a))));
  }
  // With less than 0.15 s available the distance counts more: 0.05 s triples it. More time earns
  // no discount.
  const float k = mm->available_time > 0.0f ? std::max(0.15f / mm->available_time, 1.0f) : 1.0f;
  // The factors put both errors on one scale: 45.72 cm and 67.5 degrees each cost 10.
  return std::max(k * distance * 0.21872266f, heading * 0.14814815f);
}

void MIDAIR_COLLISION_UTIL::PlayParticipantAnim(GAME_ACTOR* actor, const MULTI_ANIM_MATCH* m) const {
  MULTI_ANIM_UTIL::PlayParticipantAnim(actor, m);
  if (!actor || !actor->physics || !m) return;
  const auto* mm = static_cast<const MIDAIR_MATCH*>(m);
  int32_t i = 0;
  while (i < m->list.count && i < 2 && m->list.actors[i] != actor) ++i;
  // Stops for an actor who is not one of the first two, or whose launch was left at zero by
  // ComputeLaunch; he keeps what the base set up.
  if (i >= 2 || i >= m->list.count || mm->launch_speed[i] == 0.0f || mm->launch_accel[i] == 0.0f) return;
  ACTOR_PHYSICS* ph = actor->physics;
  // The launch starts from the actor's real height with its clock at zero, since the speed and
  // acceleration were solved from the moment of the start. The largest float as landing time
  // leaves no landing scheduled.
  ph->root_modifier.height_offset = ph->position[1];
  ph->root_modifier.elapsed = 0.0f;
  ph->root_modifier.vertical_velocity = mm->launch_speed[i];
  ph->root_modifier.vertical_acceleration = mm->launch_accel[i];
  ph->landing_time = 3.4028235e38f;
}

// Tests the first actor's way to his target for clearance and then goes straight to the general
// base test, without the height and reach limits of the midair version.
int32_t AIR_TO_GROUND_COLLISION_UTIL::ValidateAgainstActors(const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* m) const {
  const GAME_ACTOR* a = m && m->list.count > 0 ? m->list.actors[0] : nullptr;
  if (!a || !a->physics) return 0;
  POSE_CLEARANCE_CANDIDATE c{};
  for (int32_t k = 0; k < 4; ++k) {
    c.participant[k] = a->physics->position[k];
    c.target[k] = m->alignment.targets[0].position[k];
  }
  c.facing = Anim_GetActorFacing(a);
  return Player_TestClearance(&c) ? MULTI_ANIM_UTIL::ValidateAgainstActors(r, m) : 0;
}

// Picks the first clip that has the contact event but no event 40; 0 is also the answer when
// neither qualifies.
int32_t AIR_TO_GROUND_COLLISION_UTIL::ChooseAirborne(const ANIM_CLIP* first, const ANIM_CLIP* second) const {
  const ANIM_CLIP* clips[2] = {first, second};
  for (int32_t k = 0; k < 2; ++k)
    if (clips[k] && Anim_FindEvent(clips[k], MCL::kContactEvent) && !Anim_FindEvent(clips[k], 40)) return k;
  return 0;
}

float AIR_TO_GROUND_COLLISION_UTIL::GetPairBlendTime(AIR_TO_GROUND_PAIRING* p) const {
  if (!p) return 0.1f;
  // Any value of airborne other than 1 selects the first actor, so the index stays within the two
  // entries.
  const int32_t a = p->airborne == 1 ? 1 : 0;
  const GAME_ACTOR* actor = p->actors[a];
  float d = 0.0f;
  if (actor && actor->physics)
    d = Util_Hypot(p->tracks[a].target[0] - actor->physics->position[0],
                   p->tracks[a].target[2] - actor->physics->position[2]);
  // The blend grows with the distance to cover: 0.1 s at none, 0.3 s at 22.86 cm, and 0.5 s from
  // 45.72 cm on. The result is also stored in the pairing.
  p->blend_time = std::clamp(d * 0.4f / 45.72f + 0.1f, 0.1f, 0.5f);
  return p->blend_time;
}

void AIR_TO_GROUND_COLLISION_UTIL::GetInitialScore(float out[5]) const {
  if (!out) return;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = out[4] = FLT_MAX;
}

// Gravity launch for the airborne actor alone, solved as in ComputeLaunch but for the landing time
// and target height of his track. The other actor, or a time that is not positive, gets zeros;
// either output may be null.
void AIR_TO_GROUND_COLLISION_UTIL::GetPairLaunch(const AIR_TO_GROUND_PAIRING* p, int32_t k, const GAME_ACTOR* actor,
                                                 float* vertical_speed, float* gravity) const {
  if (vertical_speed) *vertical_speed = 0.0f;
  if (gravity) *gravity = 0.0f;
  if (!p || k != p->airborne || !actor || !actor->physics || !(p->play_rate > 0.0f)) return;
  // Real seconds until landing: from 0.3 to 0.9 in the clip at rate 1.5 takes 0.4 s.
  const float t = (p->tracks[k].landing_time - p->start_time) / p->play_rate;
  if (!(t > 0.0f)) return;
  const float h = p->tracks[k].target_height * actor->scale - actor->physics->root_modifier.height_offset;
  const float g = -MIDAIR_GRAVITY;
  if (gravity) *gravity = MIDAIR_GRAVITY;
  if (vertical_speed) *vertical_speed = (h + 0.5f * g * t * t) / t;
}

float AIR_TO_GROUND_COLLISION_UTIL::GetPairEventTime(const AIR_TO_GROUND_PAIRING* p) const {
  return p ? GetContactTime(p->tracks[p->airborne == 1 ? 1 : 0].animation) : 0.0f;
}

int32_t AIR_TO_GROUND_COLLISION_UTIL::GetFacingTolerance(const AIR_TO_GROUND_PAIRING* p, int32_t k) const {
  return p && k == p->airborne ? AIR_TO_GROUND_AIRBORNE_FACING : AIR_TO_GROUND_GROUND_FACING;
}

float AIR_TO_GROUND_COLLISION_UTIL::GetPairLandingTiming(const AIR_TO_GROUND_PAIRING* p,
                                                         const MIDAIR_CANDIDATE* candidate) const {
  return p ? TeamAI_SolveJumpTiming(candidate, p->airborne, p->actors[p->airborne == 1 ? 1 : 0]) : 0.0f;
}

MULTI_ANIM_PARTICIPANT* TeamAI_GetBodyContactParticipant(GAME_ACTOR* actor) {
  return static_cast<MULTI_ANIM_PARTICIPANT*>(Anim_CandidateState50(actor));
}

// One shared object, built at the first call and kept by the function; callers must not delete it.
MIDAIR_COLLISION_UTIL* TeamAI_GetMidairUtil() {
  static MIDAIR_COLLISION_UTIL util{TeamAI_GetBodyContactParticipant};
  return &util;
}

AIR_TO_GROUND_COLLISION_UTIL* TeamAI_GetAirToGroundUtil() {
  static AIR_TO_GROUND_COLLISION_UTIL util{TeamAI_GetBodyContactParticipant};
  return &util;
}

// Exchanges each listed bit with the one above it, so bit 22 becomes bit 23 and the reverse. The
// pairs reach bit 34, hence the 64-bit mask. Mirroring twice gives the word back.
uint64_t TeamAI_MirrorHandOffSetA(uint64_t w) {
  for (int32_t low : {22, 24, 26, 29, 31, 33}) {
    const uint64_t a = (w >> low) & 1u, b = (w >> (low + 1)) & 1u;
    w = (w & ~((uint64_t{3}) << low)) | (b << low) | (a << (low + 1));
  }
  return w;
}

// The same exchange for the second pair of words, whose side bits sit at other places.
uint64_t TeamAI_MirrorHandOffSetB(uint64_t w) {
  for (int32_t low : {17, 24, 26, 32}) {
    const uint64_t a = (w >> low) & 1u, b = (w >> (low + 1)) & 1u;
    w = (w & ~((uint64_t{3}) << low)) | (b << low) | (a << (low + 1));
  }
  return w;
}

void HANDOFF_MULTI_ANIM_UTIL::ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const {
  PASS_MULTI_ANIM_UTIL_BASE::ResolveAnims(candidates, count);
  for (int32_t i = 0; candidates && i < count; ++i) {
    auto* c = static_cast<HANDOFF_MULTI_CANDIDATE*>(candidates[i]);
    if (!c) continue;
    // The second animation is looked up only if it is still empty and has a real name, so one
    // already resolved is left alone.
    if (!c->animations[1].animation.get() && Anim_IsNamedHash(c->animations[1].name_hash))
      Anim_ResolveNameHash(&c->animations[1]);
    const ANIM_CLIP* clips[2] = {};
    const int32_t n = MCL::Clips(c, clips, 2);
    for (int32_t k = 0; k < 2; ++k) {
      const ANIM_CLIP* clip = k < n ? clips[k] : nullptr;
      ANIM_ROOT_DELTA early{}, whole{};
      if (clip) Anim_SampleRootDelta(clip, 0.0f, 0.3f, &early);
      c->handoff.participants[k].heading = MCL::Heading(early.dx, early.dz);
      // Travel over 0.3 s divided by that time: 45 cm gives 150 cm/s. A missing clip leaves a
      // speed of 0.
      c->handoff.participants[k].speed = std::sqrt(early.dx * early.dx + early.dz * early.dz) * 3.3333333f;
      // Slot 20 runs for the candidate and participant between the early
      // and the whole travel; the preparation keeps no answer of it.
      static_cast<void>(GetMovingFlag(c, k));
      // The travel over the full clip is kept unscaled and unturned; Accept applies the scale and
      // target heading to find where the second actor ends.
      if (clip) Anim_SampleRootDelta(clip, 0.0f, clip->duration, &whole);
      c->travel[k][0] = whole.dx;
      c->travel[k][1] = 0.0f;
      c->travel[k][2] = whole.dz;
      c->travel[k][3] = 0.0f;
    }
  }
}

// Compares masked words with wanted values, where zero mask bits mean that the bit does not
// matter: mask 110 and value 010 accept 011, since 011 & 110 = 010.
int32_t HANDOFF_MULTI_ANIM_UTIL::FlagsMatch(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                                            int32_t mirrored) const {
  if (!candidate || !request) return 0;
  const auto* c = static_cast<const HANDOFF_MULTI_CANDIDATE*>(candidate);
  const auto* r = static_cast<const HANDOFF_REQUEST*>(request);
  // For a mirrored fit the situation word is mirrored on the request's side, while the hand-off
  // words are mirrored on the candidate's side, mask and value alike.
  const uint32_t f = mirrored ? MirrorFlags(r->situation) : r->situation;
  if ((f & c->situation_mask) != c->situation_value) return 0;
  const uint64_t w1 = mirrored ? TeamAI_MirrorHandOffSetA(c->w1) : c->w1;
  const uint64_t w2 = mirrored ? TeamAI_MirrorHandOffSetA(c->w2) : c->w2;
  const uint64_t w3 = mirrored ? TeamAI_MirrorHandOffSetB(c->w3) : c->w3;
  const uint64_t w4 = mirrored ? TeamAI_MirrorHandOffSetB(c->w4) : c->w4;
  return w2 == (w1 & r->s1) && w4 == (w3 & r->s2) ? 1 : 0;
}

int32_t HANDOFF_MULTI_ANIM_UTIL::GetMovingFlag(const MULTI_ANIM_CANDIDATE* c, int32_t i) const {
  return c ? IsMovingParticipant(&static_cast<const HANDOFF_MULTI_CANDIDATE*>(c)->handoff, i) : 0;
}
float HANDOFF_MULTI_ANIM_UTIL::GetStartSpeed(const MULTI_ANIM_CANDIDATE* c, int32_t i) const {
  return c ? GetParticipantSpeed(&static_cast<const HANDOFF_MULTI_CANDIDATE*>(c)->handoff, i) : 0.0f;
}
int32_t HANDOFF_MULTI_ANIM_UTIL::GetStartDirection(const MULTI_ANIM_CANDIDATE* c, int32_t i, int32_t mirrored) const {
  return c ? GetParticipantHeading(&static_cast<const HANDOFF_MULTI_CANDIDATE*>(c)->handoff, i, mirrored) : 0;
}

// After the start motion test, the second actor passes if he already stands in the area near the
// basket; otherwise the place where his travel ends decides.
int32_t HANDOFF_MULTI_ANIM_UTIL::Accept(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH* m) const {
  // The pass acceptance, reading this object's slots 20..22.
  if (!AcceptStartMotion(m)) return 0;
  if (!m || !m->candidate || m->list.count < 2 || !m->list.actors[1] || !m->list.actors[1]->physics) return 0;
  const auto* c = static_cast<const HANDOFF_MULTI_CANDIDATE*>(m->candidate);
  const float* p = m->list.actors[1]->physics->position;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const float dir = static_cast<float>(offence ? Actor_GetAttackDirection(offence) : 1);
  // Beyond 1005.84 towards the basket the area is bounded by straight sides at 670.56; nearer
  // midcourt it is a circle of 723.9 around the basket. With direction 1, a player at (0, 600) is
  // 674.4 away and passes.
  if (p[2] * dir > 1005.84f) {
    if (std::fabs(p[0]) <= 670.56f) return 1;
  } else {
    const float dz = p[2] - 1274.445f * dir;
    if (p[0] * p[0] + dz * dz <= 723.9f * 723.9f) return 1;
  }
  const MULTI_ANIM_TARGET& t = m->alignment.targets[1];
  const KZVECTOR4 travel = {c->travel[1][0] * m->alignment.scale, 0.0f, c->travel[1][2] * m->alignment.scale, 0.0f};
  KZVECTOR4 turned;
  Util_RotateVecByAngle16(&turned, &travel, t.heading);
  const float end[4] = {t.position[0] + turned.x, 0.0f, t.position[2] + turned.z, 1.0f};
  // Reached only by an actor outside that area, so his end place alone settles the answer.
  return Rules_IsPointBeyondArc(end, 45.72f);
}
