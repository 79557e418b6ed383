/*
 * Turns one entry of the contest's dunk list into placed actors and running states. Both the walk
 * to the marks and the dunk itself build their flight plan afresh from the dunker's current
 * position and scale, so the path can turn differently between the two calls if he has moved.
 * Assistants are laid out around the plan's lead point, the feeder around its take-off point, both
 * in the frame of the plan's start facing. The approach clips have to be set before actors are
 * placed, while starting a dunk doesn't read them. The feeder is prepared before the dunker
 * changes state, because the dunker's parameter block carries the pointer to him.
 */
#include "gameplay/anim/courtside/contest_dunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/body/jump_flight.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace contest_dunks_local {

// Indexed by the ball state worked out in Anim_ChooseDunkApproach. A null slot makes placing fail
// for that ball state before any actor is touched.
const ANIM_CLIP* approach_clips[3] = {nullptr, nullptr, nullptr};
// Written only when a dunk starts with a feeder; a dunk without one leaves the earlier value
// standing.
int32_t contest_heading = 0;

constexpr int32_t kFeederPriority = 300;
constexpr int32_t kDunkerWithFeeder = 2000;
constexpr int32_t kDunkerAlone = 1000;
constexpr float kBallHold = 30.0f;
constexpr float kBallHoldSeconds = 30.0f;
constexpr float kMarkPathSeconds = 4.0f;
constexpr uint32_t kAlternateHold = 1u << 1;

// Wraps an angle into the signed 16-bit range, so a difference of two headings becomes the short
// way round: 60000 - 1000 = 59000 wraps to -6536.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

int32_t Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics && a->anim_player ? 1 : 0; }

int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// base + the planar (x, z) turned by the angle; the height is kept.
void AddTurned(const float base[4], float x, float z, int32_t angle, float out[4]) {
  KZVECTOR4 v = {x, 0.0f, z, 0.0f};
  Util_RotateVecByAngle16(&v, &v, angle);
  out[0] = base[0] + v.x;
  out[1] = base[1];
  out[2] = base[2] + v.z;
  out[3] = base[3];
}

// May return null when the row lacks the chosen clip; the callers that play or place from it test
// for that.
const ANIM_CLIP* DunkClip(const ANIM_CONTEST_DUNK_ENTRY* e, int32_t mirrored) {
  const ANIM_DUNK_ROW& r = e->dunk;
  return r.kind >= 2 ? (mirrored ? r.mirrored_sub_clip : r.sub_clip) : (mirrored ? r.mirrored_clip : r.clip);
}

// The plan at the dunker's scale, turned toward him by at most the entry's
// maximum turn.
void PlanDunk(const GAME_ACTOR* dunker, const ANIM_CONTEST_DUNK_ENTRY* e, int32_t mirrored, ANIM_FLIGHT_PLAN* plan) {
  *plan = ANIM_FLIGHT_PLAN{};
  // A first plan without turn is needed to learn where the take-off lies, since the turn is
  // measured from that point's direction to the rim.
  Anim_BuildDunkFlightPlan(plan, dunker->scale, &e->dunk, 0, mirrored, ANIM_CONTEST_RIM_POINT);
  const int32_t from_take_off = AngleTo(plan->start, ANIM_CONTEST_RIM_POINT);
  const int32_t from_dunker = AngleTo(dunker->physics->position, ANIM_CONTEST_RIM_POINT);
  // The absolute value keeps the clamp's lower bound below its upper one even for a negative
  // entry. With a limit of 2000, a wrapped difference of -6536 becomes a turn of -2000.
  const int32_t limit = std::abs(e->max_turn);
  const int32_t turn = std::clamp(Short(from_dunker - from_take_off), -limit, limit);
  *plan = ANIM_FLIGHT_PLAN{};
  Anim_BuildDunkFlightPlan(plan, dunker->scale, &e->dunk, turn, mirrored, ANIM_CONTEST_RIM_POINT);
}

// A missing clip or event gives 0, and a negative event time is raised to 0, so callers can use
// the result as a duration without a test.
float FlightTime(const ANIM_CLIP* clip) {
  return clip && Anim_FindEvent(clip, ANIM_EVENT_APEX) ? std::fmax(Anim_GetEventTime(clip, ANIM_EVENT_APEX), 0.0f)
                                                       : 0.0f;
}

// The null test matters: without it a null actor would match a ball whose holder is null.
GAME_BALL* BallOf(const GAME_ACTOR* actor) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (actor && b->holder == actor) return b;
  return nullptr;
}

void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }

// The side path set in place, without the enter or the exit of either
// state: the offset to the point over the mark time.
void SetMarkPath(GAME_ACTOR* actor, const float point[4]) {
  ANIM_STATE* s = actor->anim_state;
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->time_in_state = 0.0f;
  s->desc = &ANIM_STATE_SIDE_PATH;
  std::memset(s->params, ANIM_STATE_PARAMS_FILL, sizeof(s->params));
  ANIM_APPROACH_WORDS* w = Anim_StateParams<ANIM_APPROACH_WORDS>(s);
  const float* p = actor->physics->position;
  // The path holds a displacement from where the actor stands now, not a world point: from x 100
  // to a mark at x 250 it stores 150. Height is left out.
  w->path = ANIM_PATH{point[0] - p[0], point[2] - p[2], 0.0f, 0.0f, kMarkPathSeconds};
}

void PlayApproach(GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t heading, float rate) {
  // The player gets a turn relative to the current facing, so the world heading is converted here:
  // heading 64000 with facing 1000 gives 63000, wrapped to -2536.
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f / 3.0f, rate, Short(heading - Anim_GetActorFacing(actor)), 1, 0,
                         nullptr);
}

}  // namespace contest_dunks_local

namespace CDL = contest_dunks_local;

void Anim_SetContestApproachClips(const ANIM_CLIP* without_ball, const ANIM_CLIP* with_ball,
                                  const ANIM_CLIP* alternate_hold) {
  // The pointers are kept as they are, so the clips must outlive their use here.
  CDL::approach_clips[0] = without_ball;
  CDL::approach_clips[1] = with_ball;
  CDL::approach_clips[2] = alternate_hold;
}

int32_t Anim_GetContestDunkHeading() { return CDL::contest_heading; }

const ANIM_CLIP* Anim_ChooseDunkApproach(const GAME_ACTOR* actor, float out_point[4], const float from[4],
                                         const float to[4], int32_t* out_turn, float* out_rate) {
  if (!actor || !from || !to) return nullptr;
  const int32_t kind = !Anim_ActorHoldsBall(actor) ? 0
                       : actor->anim_state && (actor->anim_state->flag_word1 & CDL::kAlternateHold) ? 2
                                                                                                    : 1;
  const ANIM_CLIP* clip = CDL::approach_clips[kind];
  if (!clip) return nullptr;
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  // The clip's own heading change is taken off, so that the starting turn plus that change adds up
  // to the direction toward `to`: direction 16000 and change 1000 give a turn of 15000.
  const int32_t angle = CDL::AngleTo(from, to) - d.heading;
  const float s = actor->scale;
  float end[4];
  // Steps back from the end point by the scaled, turned root motion. At scale 1 and angle 0, a
  // clip travelling 300 along z toward z 500 has to start at z 200.
  CDL::AddTurned(from, -d.dx * s, -d.dz * s, angle, end);
  if (out_point) std::memcpy(out_point, end, sizeof(end));
  if (out_turn) *out_turn = angle;
  if (out_rate) *out_rate = 1.0f;
  return clip;
}

int32_t Anim_PlaceContestAssistants(GAME_ACTOR* const* actors, int32_t count, const ANIM_CONTEST_DUNK_ENTRY* entry,
                                    int32_t mirrored, float out_start[4]) {
  GAME_ACTOR* dunker = actors && count > 0 ? actors[0] : nullptr;
  if (!entry || !CDL::Ready(dunker) || !CDL::DunkClip(entry, mirrored)) return 0;
  ANIM_FLIGHT_PLAN plan;
  CDL::PlanDunk(dunker, entry, mirrored, &plan);
  // The dunk starts from its pose at event 1.
  const float* path_start = plan.lead_point;
  const float t = plan.lead_time;
  const int32_t path_angle = plan.start_facing;

  float point[4];
  int32_t heading = 0;
  float rate = 1.0f;
  const ANIM_CLIP* clip = Anim_ChooseDunkApproach(dunker, point, path_start, plan.target, &heading, &rate);
  if (!clip) return 0;
  // Copied out before the loop, which reuses point for the assistants.
  if (out_start) std::memcpy(out_start, point, sizeof(point));

  for (int32_t i = 0; i < count; ++i) {
    GAME_ACTOR* a = actors[i];
    // A skipped actor still uses up his index, so actors[2] takes assistants[1] whether or not
    // actors[1] was ready.
    if (!CDL::Ready(a)) continue;
    if (i > 0) {
      // Both limits are needed: the entry's count may be larger than the record array.
      if (i > entry->assistant_count || i > ANIM_CONTEST_DUNK_ASSISTANTS) break;
      const ANIM_CONTEST_ACTOR_RECORD& r = entry->assistants[i - 1];
      clip = r.animation;
      heading = r.angle + path_angle;
      rate = 1.0f;
      CDL::AddTurned(path_start, r.x * dunker->scale, r.z * dunker->scale, path_angle, point);
      // Moves the mark on by what the assistant's clip travels during the plan's lead time.
      // Offsets and travel use the dunker's scale, so the whole group keeps the proportions of his
      // plan.
      if (t > 0.0f && clip) Anim_PredictRootOffset(clip, point, dunker->scale, 0.0f, t, heading, point);
    }
    CDL::Unlock(a);
    // An actor with this flag has his move lock cleared but keeps his present state and clip.
    if (a->body && (a->body->flags & ANIM_HOLD_BODY_FLAG)) continue;
    CDL::SetMarkPath(a, point);
    if (clip) CDL::PlayApproach(a, clip, heading, rate);
  }
  return 1;
}

int32_t Anim_GetDunkTakeoffPoint(const GAME_ACTOR* dunker, const ANIM_CONTEST_DUNK_ENTRY* entry, int32_t mirrored,
                                 float out[4]) {
  if (!dunker || !dunker->physics || !entry || !out) return 0;
  ANIM_FLIGHT_PLAN plan;
  CDL::PlanDunk(dunker, entry, mirrored, &plan);
  std::memcpy(out, plan.start, 4 * sizeof(float));
  out[3] = 1.0f;
  return 1;
}

int32_t Anim_StartContestDunk(GAME_ACTOR* dunker, const ANIM_CONTEST_DUNK_ENTRY* entry, int32_t mirrored,
                              GAME_ACTOR* feeder, int32_t keep_position) {
  const ANIM_CLIP* clip = entry ? CDL::DunkClip(entry, mirrored) : nullptr;
  if (!CDL::Ready(dunker) || !clip) return 0;
  // An unusable feeder is dropped rather than failing the call; the dunk then runs as if none was
  // given.
  if (feeder == dunker || (feeder && !CDL::Ready(feeder))) feeder = nullptr;

  alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, 0, sizeof(block));
  ANIM_CONTEST_DUNK_WORDS w;
  // Starting from the zeroed block leaves each word not set below at zero, the feeder pointer
  // included.
  std::memcpy(&w, block, sizeof(w));
  w.animation = clip;
  w.flags = entry->flags & ANIM_CONTEST_DUNK_STATE_BIT;
  w.value = entry->value;

  ANIM_FLIGHT_PLAN plan;
  CDL::PlanDunk(dunker, entry, mirrored, &plan);
  const int32_t path_angle = plan.start_facing;
  std::memcpy(w.take_off, plan.start, sizeof(w.take_off));
  w.facing = path_angle;
  const float flight_time = CDL::FlightTime(clip);

  if (feeder) {
    const ANIM_CONTEST_ACTOR_RECORD& r = entry->feeder[mirrored ? 1 : 0];
    // Must come before the offsets and the root travel below, which are both multiplied by the
    // feeder's scale.
    feeder->scale = dunker->scale;
    float spot[4];
    CDL::AddTurned(plan.start, r.x * feeder->scale, r.z * feeder->scale, path_angle, spot);
    const int32_t heading = r.angle + path_angle;
    // Stays zero with keep_position, so the feeder's clip starts with no shift toward his spot.
    float displacement[2] = {0.0f, 0.0f};
    if (!keep_position) {
      // He starts where his clip's root motion over the flight brings him
      // onto his spot.
      if (r.animation) {
        const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        float travel[4];
        Anim_PredictRootOffset(r.animation, origin, feeder->scale, 0.0f, flight_time, heading, travel);
        spot[0] -= travel[0];
        spot[2] -= travel[2];
      }
      displacement[0] = spot[0] - feeder->physics->position[0];
      displacement[1] = spot[2] - feeder->physics->position[2];
    }
    if (entry->flags & ANIM_CONTEST_DUNK_OPEN_MASK)
      if (ActorAiRecord* ai = Actor_GetAiRecord(feeder)) ai->contact_mask = ANIM_CATCH_MASK_OPEN;
    CDL::contest_heading = path_angle;
    // The time handed over is capped at 2 seconds: a flight of 2.6 passes 2.0, one of 0.8 passes
    // unchanged.
    if (r.animation)
      Anim_StartSideClip(heading, feeder, r.animation, 0.0f, 1.0f, std::fmin(flight_time, 2.0f), displacement);
    // Makes up for the borrowed scale in height: base scale 1.0, scale 1.25 and height 100 give
    // (0.8 - 1) * 100 = -20. The test guards the division.
    if (feeder->scale > 0.0f)
      feeder->physics->root_modifier.height_offset =
          (feeder->base_scale / feeder->scale - 1.0f) * feeder->physics->position[1];
    Anim_MarkPairHold(feeder, CDL::kFeederPriority);
    w.feeder = feeder;
  }
  if (GAME_BALL* ball = CDL::BallOf(feeder ? feeder : dunker)) {
    // Only raises the value; a ball already above the minimum keeps its own, while the end time is
    // replaced.
    ball->contest_hold_value = std::fmax(ball->contest_hold_value, CDL::kBallHold);
    ball->contest_hold_until = GameTimer_GetRootSeconds() + CDL::kBallHoldSeconds;
  }

  // Has to follow the last write to w, since the state switch reads the block and not w.
  std::memcpy(block, &w, sizeof(w));
  CDL::Unlock(dunker);
  MultiAnim_SwitchAnimState(dunker, &ANIM_STATE_APPROACH_JUMP, block);
  Anim_MarkPairHold(dunker, feeder ? CDL::kDunkerWithFeeder : CDL::kDunkerAlone);
  if (feeder && dunker->body && feeder->body) {
    GAME_ACTOR* const pair[2] = {dunker, feeder};
    Actor_LinkActors(pair, 2);
  }
  return 1;
}
