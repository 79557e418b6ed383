/*
 * Keeps a script record for each pooled player and one for the proxy, and turns them into clip
 * time, movement and flight. Operations write a target, a duration or a velocity into the record.
 * Player_UpdateTimedPlay then spends the record's budget to move current_time, and
 * Player_ApplyScriptMotion moves the actor by the root step between previous_time and current_time
 * plus the flight and slide. Player_AlignScriptActor corrects the position from the pose, so it
 * belongs after the pose is evaluated. Player_InitScriptRecords comes first, with the blob already
 * loaded. Record velocities are in feet per second, positions in centimetres, and angles count
 * 65536 to a full turn.
 */
#include "gameplay/players/scripts/script_records.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/flight_solvers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/court/state_predicates.h"

namespace script_records_local {

constexpr uint32_t kPackageGroup = 0xD78FAEF8u;
constexpr uint32_t kNoAnimation = 0x135E11FBu;
constexpr float kSixth = 1.0f / 6.0f;
constexpr float kPerFrame = 60.0f / SCRIPT_FEET_TO_CM;  // cm per frame -> feet per second
// Slices of the clip player one timed-play step may take; each slice ends
// at a clip end, a blend end or a cutting event, so a step takes few.
constexpr int32_t kClipAdvanceLimit = 64;

// The default clip set does not ship yet, so no slot names a clip: every slot
// stays without one.
SCRIPT_CLIP_SLOT slots[SCRIPT_CLIP_SLOT_COUNT] = {};

NAMED_SCRIPT_RECORD records[SCRIPT_RECORD_POOL];
NAMED_SCRIPT_RECORD proxy_record;

// The proxy actor and the static copies of its records.
PLAYER_ACTOR proxy;
ANIM_STATE proxy_state;
ANIM_PLAYER_RECORDS proxy_player;
ACTOR_PHYSICS proxy_physics;
ACTOR_MATRIX proxy_pose[ACTOR_POSE_JOINTS];

// May be called any number of times. The animation player is set up only while it has no layer, so
// that a state copied into it survives. The pool index of -1 keeps the proxy out of the pooled
// records, and the cleared links end any walk over an actor list.
void LinkProxy() {
  proxy.kind = ACTOR_KIND_PLAYER;
  proxy.pool_index = -1;
  proxy.anim_state = &proxy_state;
  if (!proxy_player.player.layer_a) Anim_SetUpPlayer(&proxy_player, 0, 0u, nullptr);
  proxy.anim_player = &proxy_player.player;
  proxy.physics = &proxy_physics;
  proxy.pose = proxy_pose;
  proxy.next_actor = nullptr;
  proxy.next_of_kind = nullptr;
  proxy.next_teammate = nullptr;
}

void ResetRecord(NAMED_SCRIPT_RECORD* r) {
  *r = NAMED_SCRIPT_RECORD{};
  // The idle return place: Player_ScriptOpReturn recognises "no call open" by this address.
  r->variables = Player_GetScriptBlobCountWord();
  // The rate is a divisor in Player_ScriptOpPlayToTime, so it must not start at zero.
  r->rate = r->rate_scale = 1.0f;
  // -1 means no clip is pending; 0 would name a real slot.
  r->pending_slot = -1;
  // Bit 0 of these flags is the one without which Player_ApplyScriptMotion does nothing.
  r->root_flags = 0x7fffffu;
  r->start_with_frame_time = 1;
  r->gravity = SCRIPT_DEFAULT_GRAVITY;
}

// The package group is searched first, so its resource wins over one found by the same hash with
// group 0.
const void* FindSlotResource(uint32_t hash, uint32_t type) {
  void* data = Util_FindResource(ANIM_CLIP_DATA_KIND, kPackageGroup, hash, type, 0, nullptr, 0);
  return data ? data : Util_FindResource(ANIM_CLIP_DATA_KIND, 0, hash, type, 0, nullptr, 0);
}

// A NaN passes through, since both comparisons fail; Player_UpdateTimedPlay tests for it before
// clamping.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The play of the current clip again from the record's time, as the
// movement operations restart it.
void RestartClip(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r) {
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  if (actor->anim_player && clip) Anim_PlayerStartClip(actor->anim_player, clip, r->current_time, r->rate);
}

// The flight time of vertical speed vy (feet per second) from the record's
// height under its gravity.
float FlightTimeOf(const NAMED_SCRIPT_RECORD* r, float vy) { return Player_SolveBallisticTime(vy, r->height, r->gravity); }

// Play-to-time targets: event by id (*missing when the clip lacks it),
// event 39 when ahead, presets, frames or an operand.
int32_t ReadEventTarget(NAMED_SCRIPT_RECORD* r, const ANIM_CLIP* clip, float* a, int32_t* missing) {
  // There are two ways to fail. A return of 0 means the read ended the script; 1 with *missing set
  // means the clip lacks the event, *a is untouched and the caller has to pass over the rest of
  // its operands. Having no clip counts as a missing event.
  uint32_t id = 0;
  if (!Player_ScriptReadWord(r, &id)) return 0;
  const float t = clip ? Anim_GetEventTime(clip, static_cast<int32_t>(id)) : ANIM_NO_EVENT_TIME;
  if (t == ANIM_NO_EVENT_TIME) {
    *missing = 1;
  } else {
    *a = t;
  }
  return 1;
}

// An event already passed would make the play run backwards, so the clip's end is used then: with
// event 39 at 1.2 s, the answer is 1.2 from 0.5 s and the duration from 1.5 s.
float Event39OrEnd(const NAMED_SCRIPT_RECORD* r, const ANIM_CLIP* clip) {
  const float duration = clip ? clip->duration : 0.0f;
  const float t = clip ? Anim_GetEventTime(clip, 39) : ANIM_NO_EVENT_TIME;
  // The presentation runs no teaser in gameplay yet, so event 39 always counts.
  return t != ANIM_NO_EVENT_TIME && t > r->current_time ? t : duration;
}

// Skips the number of words in bits 16..23, counted from the cursor, so the event id already read
// is not part of it. Without this the interpreter would take operands for commands. The loop stops
// when a read ends the script.
void SkipOperands(NAMED_SCRIPT_RECORD* r, uint32_t word) {
  const uint32_t n = (word >> 16) & 0xffu;
  uint32_t ignored = 0;
  for (uint32_t i = 0; i < n && r->next; ++i) Player_ScriptReadWord(r, &ignored);
}

// The duration must be above zero, which the callers check, because the rate divides by it. From
// 0.5 to 1.5 in 2 s the clip layer runs at 0.5; a target behind the current time gives a negative
// rate. start_time stays fixed for the whole play, as Player_UpdateTimedPlay interpolates from it.
void StartTimedPlay(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, float target, float duration) {
  r->flags |= SCRIPT_FLAG_TIMED_PLAY;
  r->play_elapsed = 0.0f;
  r->play_duration = duration;
  r->start_time = r->current_time;
  r->target_time = target;
  if (actor->anim_player) actor->anim_player->layer_a->rate = (target - r->current_time) / duration;
}

// Bone j's model-space position: its origin taken through its own matrix,
// its skeleton offset added, then up the parent chain, as the world
// matrices are built.
void BonePosition(const ACTOR_MATRIX* pose, int32_t j, float out[3]) {
  const PLAYER_SKELETON* k = Player_GetStandardSkeleton();
  float p[3] = {0.0f, 0.0f, 0.0f};
  // The step count bounds the walk, so a parent chain that loops cannot hang it.
  for (int32_t step = 0; j >= 0 && step < PLAYER_SKELETON_JOINTS; ++step, j = Player_GetJointParent(j)) {
    const float (*m)[4] = pose[j].m;
    const float o[3] = {k->offsets[j].x, k->offsets[j].y, k->offsets[j].z};
    float q[3];
    // Each component needs all three old values, so the result is gathered in q before p is
    // overwritten.
    for (int32_t c = 0; c < 3; ++c) q[c] = p[0] * m[0][c] + p[1] * m[1][c] + p[2] * m[2][c] + m[3][c] + o[c];
    for (int32_t c = 0; c < 3; ++c) p[c] = q[c];
  }
  for (int32_t c = 0; c < 3; ++c) out[c] = p[c];
}

// A model-space offset turned by the actor's heading and scaled, as the
// root step moves the actor.
void ToWorldOffset(const GAME_ACTOR* actor, const float in[3], float out[3]) {
  // Without an animation player the heading counts as zero. At a quarter turn (cosine 0, sine 1)
  // an offset of 10 along z becomes 10 along x, times the scale; the height is only scaled.
  const ANIM_PLAYER* p = actor->anim_player;
  const float c = p ? p->cos_heading : 1.0f;
  const float s = p ? p->sin_heading : 0.0f;
  out[0] = (in[0] * c + in[2] * s) * actor->scale;
  out[1] = in[1] * actor->scale;
  out[2] = (in[2] * c - in[0] * s) * actor->scale;
}

// The midpoint of two bones of the actor's current pose (the proxy's for a
// proxy copy) in the world.
int32_t BoneMidpointInWorld(const GAME_ACTOR* actor, const NAMED_SCRIPT_RECORD* r, int32_t a, int32_t b,
                            float out[4]) {
  // Only the pose comes from the proxy; heading, scale and position are those of the actor passed
  // in. The caller must have checked that the actor has physics.
  const GAME_ACTOR* posed = (r->flags & SCRIPT_FLAG_PROXY_COPY) ? &proxy : actor;
  float mid[4];
  if (!Player_GetBoneMidpoint(mid, posed->pose, a, b)) return 0;
  float offset[3];
  ToWorldOffset(actor, mid, offset);
  for (int32_t i = 0; i < 3; ++i) out[i] = actor->physics->position[i] + offset[i];
  out[3] = 1.0f;
  return 1;
}

// The script clip's root displacement from the record's time to t, in the
// world (turned and scaled); y the root height at t less the one now.
void RootStepInWorld(const GAME_ACTOR* actor, const NAMED_SCRIPT_RECORD* r, const ANIM_CLIP* clip, float t,
                     float out[3]) {
  ANIM_ROOT_DELTA d = {};
  Anim_SampleRootDelta(clip, r->current_time, t, &d);
  const float in[3] = {d.dx, d.y - Anim_SampleRootHeight(clip, r->current_time), d.dz};
  ToWorldOffset(actor, in, out);
}

// Takes centimetres per second and stores feet per second, the unit in which
// Player_ApplyScriptMotion and the flight-time helper read the record.
void StartFlight(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, const float velocity_cm[3], float duration) {
  for (int32_t i = 0; i < 3; ++i) r->velocity[i] = velocity_cm[i] / SCRIPT_FEET_TO_CM;
  r->velocity[3] = 0.0f;
  r->flight_time = 0.0f;
  r->flight_duration = duration;
  r->modes |= SCRIPT_MODE_BALLISTIC;
  RestartClip(actor, r);
}

}  // namespace script_records_local

namespace srl = script_records_local;

SCRIPT_CLIP_SLOT* Player_GetScriptClipSlots() { return srl::slots; }

// Links on each call, so the returned actor has its records even before anything was copied to it.
GAME_ACTOR* Player_GetProxyActor() {
  srl::LinkProxy();
  return &srl::proxy;
}

NAMED_SCRIPT_RECORD* Player_GetScriptRecord(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  // Tested first, because the proxy's pool index of -1 would be refused below.
  if (actor == &srl::proxy) return &srl::proxy_record;
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  if (!p || p->pool_index < 0 || p->pool_index >= SCRIPT_RECORD_POOL) return nullptr;
  return &srl::records[p->pool_index];
}

// Load the blob before this call: the records take their idle return place from it and the rows
// are resolved against it. All running scripts are dropped.
void Player_InitScriptRecords() {
  for (SCRIPT_CLIP_SLOT& s : srl::slots) {
    // Cleared first, so a slot without a name or whose resource is not found stays null, which the
    // clip lookup treats as no clip.
    s.resource = nullptr;
    if (s.name_hash == 0 || s.name_hash == srl::kNoAnimation) continue;
    s.resource = srl::FindSlotResource(s.name_hash, s.multi_actor ? ANM_MULTIPLE_ACTOR_RESOURCE_TYPE
                                                                  : ANM_SINGLE_ACTOR_RESOURCE_TYPE);
  }
  for (NAMED_SCRIPT_RECORD& r : srl::records) srl::ResetRecord(&r);
  srl::ResetRecord(&srl::proxy_record);
  Player_ResolveNamedScripts();
}

void Player_ClearScriptRecord(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return;
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  // A null cursor means that the script has already ended; its record is then left as it is.
  if (!r || !r->next) return;
  r->velocity[0] = r->velocity[1] = r->velocity[2] = r->velocity[3] = 0.0f;
  r->flight_time = r->flight_duration = r->height = 0.0f;
  r->gravity = SCRIPT_DEFAULT_GRAVITY;
  r->modes = 0;
  // Assigned and not added, so timed play, ramp and proxy marks go as well. Clip slot, clip time
  // and rate are kept.
  r->flags = SCRIPT_FLAG_FINISHED;
  r->scratch = 0;
  r->next = nullptr;
}

// Leaves the record in the state Player_ClearScriptRecord gives it, and likewise does nothing once
// the script has ended.
void Player_StopNamedScript(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return;
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!r || !r->next) return;
  r->flags &= ~SCRIPT_FLAG_RAMP;
  Player_ClearScriptRecord(actor);
}

// Takes a full snapshot, so that a script can be run on the proxy without moving the actor. Parts
// the actor lacks are set to their defaults, so nothing remains from an actor copied earlier.
void Player_CopyActorToProxy(const GAME_ACTOR* actor) {
  const NAMED_SCRIPT_RECORD* from = Player_GetScriptRecord(actor);
  if (!from || actor == &srl::proxy) return;
  srl::proxy_record = *from;
  // The copy mark turns clip events off and lets the motion run even when the copied cursor is
  // null.
  srl::proxy_record.flags = (from->flags & ~(SCRIPT_FLAG_PROXY_START | SCRIPT_FLAG_PROXY_COPY)) | SCRIPT_FLAG_PROXY_COPY;
  srl::proxy_state = actor->anim_state ? *actor->anim_state : ANIM_STATE{};
  if (actor->anim_player) {
    // An animation player points to its layers, so it is copied by its own routine; a plain
    // assignment would leave the proxy sharing the actor's layers.
    Anim_CopyPlayerRecords(&srl::proxy_player, actor->anim_player);
  } else {
    Anim_SetUpPlayer(&srl::proxy_player, 0, 0u, nullptr);
  }
  srl::proxy_physics = actor->physics ? *actor->physics : ACTOR_PHYSICS{};
  if (actor->pose) {
    // Copies ACTOR_POSE_JOINTS matrices, so the actor's pose must hold at least that many.
    std::memcpy(srl::proxy_pose, actor->pose, sizeof(srl::proxy_pose));
  } else {
    std::memset(srl::proxy_pose, 0, sizeof(srl::proxy_pose));
  }
  srl::proxy.scale = actor->scale;
  srl::proxy.base_scale = actor->base_scale;
  srl::proxy.team = actor->team;
  if (const PLAYER_ACTOR* p = Actor_AsPlayer(actor)) {
    srl::proxy.player = p->player;
    srl::proxy.court_slot = p->court_slot;
  }
  srl::LinkProxy();
}

// ---------------------------------------------------------------- motion

void Player_ApplyScriptMotion(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, const ANIM_ROOT_DELTA* override_delta,
                              float step) {
  // Collects the ground movement in dx and dz and writes the position once at the end. An early
  // return leaves step_time unspent.
  if (!actor || !r || !actor->physics) return;
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  // A proxy copy moves even after its script has ended.
  const int32_t runs = r->next != nullptr || (r->flags & SCRIPT_FLAG_PROXY_COPY);
  if (!(r->root_flags & 1u) || !runs || !clip) return;
  const float scale = actor->scale;
  float dx = 0.0f;
  float dz = 0.0f;
  // 1. The clip's root step, turned into the actor's frame.
  if (r->pending_slot == -1) {
    // While a clip is pending the root step is left out and previous_time stays where it is.
    ANIM_ROOT_DELTA d = {};
    if (override_delta) {
      d = *override_delta;
    } else {
      Anim_SampleRootDelta(clip, r->previous_time, r->current_time, &d);
      // Outside a timed play only half of the clip's turn is taken: 1000 angle units become 500.
      if (!(r->flags & SCRIPT_FLAG_TIMED_PLAY)) d.heading /= 2;
      r->previous_time = r->current_time;  // each stretch of clip time moves the actor once
    }
    // Works once. When the step was sampled here previous_time has already moved on, so the
    // dropped distance is not made up later; the turn still counts.
    if (r->modes & SCRIPT_MODE_RESET_ROOT_STEP) {
      d.dx = d.dz = 0.0f;
      r->modes &= ~SCRIPT_MODE_RESET_ROOT_STEP;
    }
    if (ANIM_PLAYER* p = actor->anim_player) {
      // The step is turned by the heading from before this step's own turn, so the heading must be
      // updated after these two lines.
      dx = (d.dx * p->cos_heading + d.dz * p->sin_heading) * scale;
      dz = (d.dz * p->cos_heading - d.dx * p->sin_heading) * scale;
      Anim_SetHeading(p, p->heading + static_cast<int32_t>(static_cast<float>(d.heading) * scale));
    }
  }
  // 2. Re-anchoring keeps the height from jumping (not in the first frames).
  if ((r->modes & SCRIPT_MODE_REANCHOR_ROOT) && GameTimer_GetStepCount() > 5) {
    r->modes &= ~SCRIPT_MODE_REANCHOR_ROOT;
    r->root_height = Anim_SampleRootHeight(clip, r->current_time);
  }
  // 3. Flight.
  dx += step * r->velocity[0] * SCRIPT_FEET_TO_CM;
  dz += step * r->velocity[2] * SCRIPT_FEET_TO_CM;
  // Uses the speed from before gravity; together with the half-g term below this is exact for
  // constant gravity. At 10 ft/s, gravity -32 and a step of 0.1 s, the height grows by 1.0 - 0.16
  // = 0.84 ft and the speed falls to 6.8.
  r->height += step * r->velocity[1] * SCRIPT_FEET_TO_CM;
  // While the height is aligned to a point gravity is held off, but a remaining vertical speed
  // still acts.
  if (!(r->modes & SCRIPT_MODE_ALIGN_HEIGHT)) {
    r->height += step * step * r->gravity / 2.0f * SCRIPT_FEET_TO_CM;
    r->velocity[1] += r->gravity * step;
  }
  // 4. Slide.
  if ((r->slide_x != 0.0f || r->slide_z != 0.0f) && r->slide_elapsed < r->slide_duration) {
    r->slide_elapsed += step;
    const float u = r->slide_elapsed / r->slide_duration < 1.0f ? r->slide_elapsed / r->slide_duration : 1.0f;
    // Eases in and out: a quarter of the time gives 0.156 of the way and half gives 0.5. Only the
    // gain since the last step is added, so the steps sum to exactly the slide distance.
    const float s = u * u * (3.0f - 2.0f * u);
    dx += r->slide_x * (s - r->slide_previous);
    dz += r->slide_z * (s - r->slide_previous);
    r->slide_previous = s;
  }
  // 5. Landing.
  if (r->height < 0.0f && !(r->velocity[1] > 0.0f)) {
    r->modes &= ~SCRIPT_MODE_BALLISTIC;
    r->height = 0.0f;
    r->velocity[1] = 0.0f;
  }
  // 6.
  actor->physics->position[0] += dx;
  actor->physics->position[2] += dz;
  // The height is set and not added, so any other change to it since the last step is overwritten
  // here.
  actor->physics->position[1] = r->root_height + r->height;
  // Marks the time as spent, so a second call in the same frame adds no flight.
  r->step_time = 0.0f;
}

void Player_StepScriptFlight(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r) {
  if (!r) return;
  // Has to come before the motion, which sets step_time to zero. The flight time stops at the
  // flight's duration.
  r->flight_time = r->flight_time + r->step_time < r->flight_duration ? r->flight_time + r->step_time : r->flight_duration;
  Player_ApplyScriptMotion(actor, r, nullptr, r->step_time);
}

float Player_GetFlightTimeLeft(const NAMED_SCRIPT_RECORD* r) { return r ? srl::FlightTimeOf(r, r->velocity[1]) : 0.0f; }

// Spends the record's budget on the running timed play and leaves what the play did not need in
// the budget. It ends with wait at 1, except when a pending clip takes over: then wait is 0.
void Player_UpdateTimedPlay(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r) {
  if (r->flags & SCRIPT_FLAG_RAMP) {
    // The ramp counts the whole budget, so it is advanced before the play below takes its share.
    r->ramp_elapsed = r->ramp_elapsed + r->budget < r->ramp_end ? r->ramp_elapsed + r->budget : r->ramp_end;
    if (r->ramp_elapsed >= r->ramp_end) r->flags &= ~SCRIPT_FLAG_RAMP;
  }
  if (!(r->flags & SCRIPT_FLAG_TIMED_PLAY)) {
    r->wait = 1;
    return;
  }
  const float remaining = r->play_duration - r->play_elapsed;
  const float elapsed_before = r->play_elapsed;
  // The speed runs from rate_floor at the start of the play to 1 at its target, by the clip
  // player's own time. With a floor of 0.5, a play from 1 to 2 s and the clip at 1.5 s, the rate
  // is 0.75.
  if (r->flags & SCRIPT_FLAG_FOLLOW_RATE) {
    const float player_time = actor->anim_player ? actor->anim_player->layer_a->time : r->current_time;
    const float span = r->target_time - r->start_time;
    float rate = span != 0.0f ? r->rate_floor + (player_time - r->start_time) * (1.0f - r->rate_floor) / span : 1.0f;
    // The floor may lie above 1, so the smaller of the two is taken as the lower limit.
    rate = srl::Clamp(rate, r->rate_floor < 1.0f ? r->rate_floor : 1.0f, r->rate_floor > 1.0f ? r->rate_floor : 1.0f);
    const float scaled = r->budget * rate;
    const float used = scaled < remaining ? scaled : remaining;
    r->play_elapsed += used;
    // Turns play time back into budget time: at rate 0.75 with 0.01 s left to play, a budget of
    // 0.02 loses 0.0133. A rate of zero uses up the whole budget, which avoids the division.
    r->budget = rate > 0.0f ? r->budget - used / rate : 0.0f;
  } else {
    // With a budget of 0.033 s and 0.02 s left to play, 0.013 s remain.
    const float used = r->budget < remaining ? r->budget : remaining;
    r->play_elapsed += used;
    r->budget -= used;
  }
  // Taken before the range check below can raise play_elapsed to the full duration, so the clip
  // player gets only the time actually used.
  const float step = r->play_elapsed - elapsed_before;
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  const float duration = clip ? clip->duration : 0.0f;
  r->previous_time = r->current_time;
  // Computed from the fixed start and not summed up, so rounding does not build up and a full play
  // arrives at the target. From 0.5 to 1.5 in 2 s, 0.5 s of play gives 0.75.
  const float t = r->start_time + (r->target_time - r->start_time) * r->play_elapsed / r->play_duration;
  // Only a NaN differs from itself; the clip then stays at the time it had.
  if (t != t) {
    r->current_time = r->previous_time;
  } else if (t < 0.0f || t > duration) {
    r->current_time = srl::Clamp(t, 0.0f, duration);
    // A time outside the clip ends the play, so the finishing block below runs in this same call.
    r->play_elapsed = r->play_duration;
  } else {
    r->current_time = t;
  }
  // The clip player follows the play at the rate the play gave it, without
  // moving the actor (the script's motion does). While a script runs it
  // hands back the time after each slice, so it is asked again; the clip's
  // events run only when the script asks for them, never for the proxy.
  if (actor->anim_player && step > 0.0f) {
    const int32_t no_events =
        actor == Player_GetProxyActor() || (r->flags & SCRIPT_FLAG_PROXY_COPY) || !(r->modes & SCRIPT_MODE_CLIP_EVENTS)
            ? 1
            : 0;
    float left = step;
    for (int32_t n = 0; left > 0.0f && n < srl::kClipAdvanceLimit; ++n)
      left = Anim_AdvancePlayback(actor->anim_player, actor, left, nullptr, Anim_OnAnimationEnd, no_events);
  }
  if (r->play_elapsed >= r->play_duration) {
    r->flags &= ~(SCRIPT_FLAG_TIMED_PLAY | SCRIPT_FLAG_FOLLOW_RATE);
    if (r->pending_slot != -1) {
      // These one-time requests belong to the clip that has just ended and must not act on the new
      // one.
      r->modes &= ~(SCRIPT_MODE_REANCHOR_ROOT | SCRIPT_MODE_RESET_ROOT_STEP);
      if (!(r->flags & SCRIPT_FLAG_PROXY_COPY) && (r->modes & SCRIPT_MODE_CLIP_EVENTS)) {
        // Must run before pending_slot is cleared below, since the clip is found through it.
        Player_RunScriptClipEvents(actor, Player_GetPendingScriptClip(r), r->current_time);
      }
      r->clip_slot = r->pending_slot;
      r->pending_slot = -1;
      r->wait = 0;
      return;
    }
  }
  r->wait = 1;
}

// The result is in model space, without heading, scale or position. Bad joint numbers or a null
// pose return 0 and leave out untouched.
int32_t Player_GetBoneMidpoint(float out[4], const ACTOR_MATRIX* pose, int32_t a, int32_t b) {
  if (!pose || a < 0 || a >= PLAYER_SKELETON_JOINTS || b < 0 || b >= PLAYER_SKELETON_JOINTS) return 0;
  float p[2][3];
  for (int32_t k = 0; k < 2; ++k) {
    srl::BonePosition(pose, k ? b : a, p[k]);
  }
  for (int32_t i = 0; i < 3; ++i) out[i] = (p[0][i] + p[1][i]) * 0.5f;
  out[3] = 1.0f;
  return 1;
}

// Shifts the actor by the distance its bone midpoint has drifted from the stored point: a point at
// x 100 with the bones at 103 moves it by -3. It reads the current pose, so an old pose would give
// a wrong shift.
void Player_AlignScriptActor(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r) {
  if (!actor || !r || !actor->physics || !(r->modes & (SCRIPT_MODE_ALIGN_HEIGHT | SCRIPT_MODE_ALIGN_PLANAR))) return;
  // With this mode the alignment holds only while the ramp lasts and then fades out of effect by
  // itself.
  if ((r->modes & SCRIPT_MODE_ALIGN_WHILE_RAMP) && !(r->flags & SCRIPT_FLAG_RAMP)) return;
  float now[4];
  if (!srl::BoneMidpointInWorld(actor, r, r->bone_a, r->bone_b, now)) return;
  float move[3] = {0.0f, 0.0f, 0.0f};
  if (r->modes & SCRIPT_MODE_ALIGN_HEIGHT) move[1] = r->align_point[1] - now[1];
  if (r->modes & SCRIPT_MODE_ALIGN_PLANAR) {
    move[0] = r->align_point[0] - now[0];
    move[2] = r->align_point[2] - now[2];
  }
  for (int32_t i = 0; i < 3; ++i) actor->physics->position[i] += move[i];
  // A ball attached to the actor gets the same shift, otherwise it would leave the hands. The kind
  // is tested first because object has no type of its own.
  for (ACTOR_ATTACHMENT* at = actor->attachments; at; at = at->next) {
    if (at->kind != ACTOR_ATTACHMENT_BALL || !at->object) continue;
    GAME_BALL* ball = static_cast<GAME_BALL*>(at->object);
    for (int32_t i = 0; i < 3; ++i) ball->position[i] += move[i];
  }
}

// ------------------------------------------------------------ operations

void Player_ScriptOpPlayToTime(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t word) {
  // Chooses a clip time to reach and then the seconds to take for it, so inline words come in that
  // order. The first matching bit wins in both choices. With m = 5 the target is an event's time
  // and the play runs at the clip's own speed: from 0.5 to 1.8 takes 1.3 s at rate 1.
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  const float duration = clip ? clip->duration : 0.0f;
  float a = 0.0f;
  if (m & 1u) {
    int32_t missing = 0;
    if (!srl::ReadEventTarget(r, clip, &a, &missing)) return;
    if (missing) {
      // Without the event the command does nothing and does not wait, so the script goes on with
      // the next command.
      srl::SkipOperands(r, word);
      return;
    }
  } else if (m & 2u) {
    a = srl::Event39OrEnd(r, clip);
  } else if (m & (1u << 9)) {
    a = r->preset_time1;
  } else if (m & (1u << 10)) {
    a = r->preset_time2;
  } else if (m & (1u << 11)) {
    a = r->preset_time3;
  } else if (m & (1u << 12)) {
    // Frames count 60 to the second: 30 frames are 0.5 s.
    a = static_cast<float>(r->frames_a) / 60.0f;
  } else if (!Player_ScriptReadFloat(r, &a)) {
    return;
  }
  float target = 0.0f;
  // A looping clip may be played right to its end; the margin and the event search below are for
  // the others.
  if (clip && (clip->word_b & ANIM_CLIP_LOOPS)) {
    target = srl::Clamp(a, 0.0f, duration);
  } else {
    const float end = duration - srl::kSixth;
    if (a >= end) {
      target = a < 0.0f ? 0.0f : a;
      if (target > end) target = end;
      // The end is taken back to just after the last event that must not be
      // skipped, so that its reaction still runs.
      for (const ANIM_EVENT* e = clip ? Anim_GetLastEvent(clip) : nullptr; e; e = Anim_PrevEvent(clip, e)) {
        // The walk goes backwards and stops at the first event before the target. In a 2 s clip
        // the target starts at 1.833; an event at 1.9 that may not be skipped moves it to 1.95,
        // and one at 1.98 to the clip's end at 2.0. An event of unknown kind counts as one that
        // may not be skipped.
        if (e->time < target) break;
        const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
        if (!kind || !(kind->flags & ANIM_EVENT_TAIL_SKIPPABLE)) {
          target = e->time + 0.05f < duration ? e->time + 0.05f : duration;
          break;
        }
      }
    } else {
      target = a < 0.0f ? 0.0f : a;
    }
  }
  float b = 0.0f;
  if (m & 4u) {
    b = std::fabs(target - r->current_time);
  } else if (m & 8u) {
    // The play then lasts as long as the flight still does, so the clip reaches its target at the
    // landing.
    b = Player_GetFlightTimeLeft(r);
  } else if (m & 16u) {
    b = r->flight_duration;
  } else if (m & 64u) {
    b = r->preset_a;
  } else if (m & 128u) {
    b = r->preset_time1;
  } else if (m & 256u) {
    b = static_cast<float>(r->frames_b) / 60.0f;
  } else if (!Player_ScriptReadFloat(r, &b)) {
    return;
  }
  // Flight time does not change with the play rate, so the rate must be 1 or clip and flight would
  // drift apart.
  if ((r->modes & SCRIPT_MODE_BALLISTIC) || (m & 8u)) r->rate = 1.0f;
  const float d = b / r->rate;
  // Shorter plays are not started, because the duration divides in StartTimedPlay. The script
  // still waits.
  if (d > 0.001f) {
    srl::StartTimedPlay(actor, r, target, d);
    if (m & 32u) r->flags |= SCRIPT_FLAG_FOLLOW_RATE;
  }
  r->wait = 1;
  // With no_advance set the play takes its first step here. This comes after wait is set, as the
  // update may clear it again for a pending clip.
  if (r->no_advance && d > 0.001f) Player_UpdateTimedPlay(actor, r);
}

void Player_ScriptOpPlayToTimeProportional(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t word) {
  // Like Player_ScriptOpPlayToTime, but the length is tied to the flight: all that is left of it
  // with bit 2, otherwise an inline share of the whole flight.
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  const float duration = clip ? clip->duration : 0.0f;
  float a = duration;
  if (m & 1u) {
    int32_t missing = 0;
    if (!srl::ReadEventTarget(r, clip, &a, &missing)) return;
    if (missing) {
      srl::SkipOperands(r, word);
      return;
    }
  } else if (m & 2u) {
    a = srl::Event39OrEnd(r, clip);
  } else if (m & 8u) {
    a = r->preset_time1;
  } else if (m & 16u) {
    a = r->preset_time2;
  } else if (m & 32u) {
    a = r->preset_time3;
  } else if (!Player_ScriptReadFloat(r, &a)) {
    return;
  }
  const float limit = clip && !(clip->word_b & ANIM_CLIP_LOOPS) ? duration - srl::kSixth : duration;
  // The inner test keeps the upper limit at zero or above for a clip shorter than the margin.
  const float target = srl::Clamp(a, 0.0f, limit < 0.0f ? 0.0f : limit);
  r->rate = 1.0f;
  float d = 0.0f;
  if (m & 4u) {
    d = r->flight_duration - r->flight_time;
    // When the recorded flight has run out, the time is worked out again from the current height
    // and speed.
    if (!(d > 0.0f)) d = Player_GetFlightTimeLeft(r);
    if (!(d > 0.0f)) {
      r->wait = 1;
      return;
    }
  } else {
    float share = 0.0f;
    if (!Player_ScriptReadFloat(r, &share)) return;
    const float left = r->flight_duration - r->flight_time;
    // The share is taken of the whole flight but cannot exceed what is left: for a flight of 0.8
    // s, 0.5 s flown and a share of 0.5, that is 0.3 and not 0.4.
    d = share * r->flight_duration < left ? share * r->flight_duration : left;
    if (!(d > 0.0f)) {
      r->wait = 1;
      return;
    }
  }
  srl::StartTimedPlay(actor, r, target, d);
  // Replaces the signed rate set by StartTimedPlay, so the clip layer never gets a negative one
  // here.
  if (actor->anim_player) actor->anim_player->layer_a->rate = std::fabs(target - r->current_time) / d;
  r->wait = 1;
  if (r->no_advance) Player_UpdateTimedPlay(actor, r);
}

void Player_ScriptOpEnd(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  if (!(r->flags & SCRIPT_FLAG_PROXY_COPY) && !(m & 1u)) {
    const ANIM_STATE_DESC* now = actor->anim_state ? actor->anim_state->desc : nullptr;
    // Finishing the state comes with the animation-state machine.
    if (now == r->state_word && r->no_advance) return;
  }
  // The remaining step time is moved first, because without a cursor or with the velocity cleared
  // this movement would be lost.
  Player_ApplyScriptMotion(actor, r, nullptr, r->step_time);
  Anim_ResetRootModifierIfFree(actor->physics);
  r->velocity[0] = r->velocity[1] = r->velocity[2] = r->velocity[3] = 0.0f;
  // Drops the low twenty mode bits, alignment and flight among them where they lie there, and
  // keeps the top twelve.
  r->modes &= 0xFFF00000u;
  r->flags = (r->flags & ~(SCRIPT_FLAG_TIMED_PLAY | SCRIPT_FLAG_RAMP | SCRIPT_FLAG_FOLLOW_RATE)) | SCRIPT_FLAG_FINISHED;
  r->rate = 1.0f;
  r->next = nullptr;
}

// Launches so that the apex lies at the aim's height in front of the attacked basket. The flight
// starts where the clip's root will be at event 33, or where the actor is now if the clip has no
// such event.
void Player_ScriptOpJumpAtBasket(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  if (!clip || !actor->physics) return;
  // Everything up to StartFlight is in centimetres; gravity is negative when it pulls down.
  const float g = r->gravity * SCRIPT_FEET_TO_CM;
  const float take_off = Anim_GetEventTime(clip, 33);
  ANIM_ROOT_DELTA d = {};
  Anim_SampleRootDelta(clip, r->current_time, take_off == ANIM_NO_EVENT_TIME ? r->current_time : take_off, &d);
  float moved[3];
  const float planar[3] = {d.dx, 0.0f, d.dz};
  srl::ToWorldOffset(actor, planar, moved);
  // The root's rise to the take-off counts unscaled, as the clip has it.
  const float* at = actor->physics->position;
  const float start[4] = {at[0] + moved[0], at[1] + d.y, at[2] + moved[2], 1.0f};
  const float target[4] = {0.0f, SCRIPT_BASKET_JUMP_HEIGHT,
                           static_cast<float>(Player_GetAttackDirection(actor)) * SCRIPT_BASKET_JUMP_Z, 1.0f};
  // The rise that reaches the aim's height at the apex; none when the
  // start is already above it.
  const float rise = SCRIPT_BASKET_JUMP_HEIGHT - start[1];
  // From v² = -2 g h: a rise of 100 with gravity -1000 needs a speed of 447.
  const float vy = rise > 0.0f && g < 0.0f ? std::sqrt(-2.0f * g * rise) : 0.0f;
  float time = 0.0f;
  // If the solver finds no time, the time to the apex is used: 447 / 1000 gives 0.447 s.
  if (!Anim_SolveFlightTime(start, target, vy, g, &time)) time = g < 0.0f ? vy / -g : 0.0f;
  // No flight time means no aim: dividing by it would give no number.
  if (!(time > 0.0f)) return;
  const float velocity[3] = {(target[0] - start[0]) / time, vy, (target[2] - start[2]) / time};
  // Two times are in play: the ground speed is spread over the time to the aim, while the recorded
  // flight runs on to the landing. The helper wants feet per second, hence the division.
  srl::StartFlight(actor, r, velocity, srl::FlightTimeOf(r, vy / SCRIPT_FEET_TO_CM));
  // Keeps the time to the aim, so that a later command can use it as a preset.
  r->preset_b = time;
  r->landing_event = Anim_FindEvent(clip, 34) ? 1 : 0;
}

void Player_ScriptOpLaunchToClipTarget(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  // Flies to the place where the clip's root would be at target_time, so an earlier command must
  // have set that time. If no launch speed solves it, the record is left unchanged.
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  if (!clip || !actor->physics) return;
  float step[3];
  srl::RootStepInWorld(actor, r, clip, r->target_time, step);
  const float* at = actor->physics->position;
  const float start[4] = {at[0], at[1], at[2], 1.0f};
  const float target[4] = {at[0] + step[0], at[1] + step[1], at[2] + step[2], 1.0f};
  float velocity[4];
  float duration = 0.0f;
  if (!Anim_SolveLaunchVelocity(start, target, r->gravity * SCRIPT_FEET_TO_CM, velocity, &duration)) return;
  srl::StartFlight(actor, r, velocity, duration);
}

void Player_ScriptOpLaunchWithVelocity(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  // Bit 1 takes the presets in place of three inline floats, and bit 0 says the values are
  // centimetres per frame.
  float v[3] = {r->preset_a, r->preset_b, r->preset_c};
  if (!(m & 2u)) {
    for (float& c : v) {
      if (!Player_ScriptReadFloat(r, &c)) return;
    }
  }
  if (m & 1u) {
    for (float& c : v) c *= srl::kPerFrame;
  }
  // Without vertical speed there is no flight. The test comes after the operands are read, so the
  // cursor is already at the next command.
  if (v[1] == 0.0f) return;
  // Needs feet per second, so the unit conversion has to be done before.
  const float time = srl::FlightTimeOf(r, v[1]);
  // With bit 2 the ground values are distances to cover during the flight: 6 ft in 0.5 s become 12
  // ft/s.
  if ((m & 4u) && time > 0.0f) {
    v[0] /= time;
    v[2] /= time;
  }
  r->velocity[0] = v[0];
  r->velocity[1] = v[1];
  r->velocity[2] = v[2];
  r->flight_time = 0.0f;
  r->flight_duration = time;
  r->modes |= SCRIPT_MODE_BALLISTIC;
  srl::RestartClip(actor, r);
}

void Player_ScriptOpScaleVelocity(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  float k[3] = {r->preset_a, r->preset_a, r->preset_a};
  if (!(m & 1u)) {
    for (float& c : k) {
      if (!Player_ScriptReadFloat(r, &c)) return;
    }
  }
  r->velocity[0] *= k[0];
  if (!(m & 2u)) r->velocity[1] *= k[1];
  r->velocity[2] *= k[2];
  // A vertical speed of exactly 0 or 1 starts no new flight; the scaled ground speed stays in
  // effect.
  if (r->velocity[1] == 0.0f || r->velocity[1] == 1.0f) return;
  r->flight_time = 0.0f;
  srl::RestartClip(actor, r);
  r->flight_duration = srl::FlightTimeOf(r, r->velocity[1]);
  r->modes |= SCRIPT_MODE_BALLISTIC;
}

// Sets only the vertical speed, so the actor keeps its ground speed through the jump. A speed of
// zero leaves the record unchanged.
void Player_ScriptOpLaunchUpward(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  float vy = r->preset_a;
  if (!(m & 2u) && !Player_ScriptReadFloat(r, &vy)) return;
  if (m & 1u) vy *= srl::kPerFrame;
  if (vy == 0.0f) return;
  r->velocity[1] = vy;
  r->flight_time = 0.0f;
  r->flight_duration = srl::FlightTimeOf(r, vy);
  r->modes |= SCRIPT_MODE_BALLISTIC;
  srl::RestartClip(actor, r);
}

// Only the modes are cleared; the bones and the point stay in the record without effect.
void Player_ScriptOpStopAligning(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  r->modes &= ~(SCRIPT_MODE_ALIGN_WHILE_RAMP | SCRIPT_MODE_ALIGN_HEIGHT | SCRIPT_MODE_ALIGN_PLANAR);
}

// ------------------------------------------------------------ directions

const int32_t SCRIPT_DIRECTION_MAP16[16] = {4, 3, 3, 2, 2, 1, 1, 0, 0, 7, 7, 6, 6, 5, 5, 4};
const int32_t SCRIPT_DIRECTION_MAP8[8] = {2, 1, 1, 0, 0, 3, 3, 2};

// Joins sixteen sectors of 4096 units in pairs, so that each direction is centred on its angle. A
// difference of 0 gives 4, a quarter turn (16384) gives 2 and a half turn gives 0. The mask wraps
// negative differences: -16384 becomes 49152 and gives 6.
int32_t Player_ScriptDirection8(int32_t d) {
  return SCRIPT_DIRECTION_MAP16[(static_cast<uint32_t>(d) & 0xffffu) / 4096u];
}
// The same with four directions: 0 gives 2, 16384 gives 1, a half turn gives 0 and -16384 gives 3.
// Masks written for one numbering do not fit the other.
int32_t Player_ScriptDirection4(int32_t d) {
  return SCRIPT_DIRECTION_MAP8[(static_cast<uint32_t>(d) & 0xffffu) / 8192u];
}

namespace script_records_local {

// Takes x before z, matching Player_ScriptOpVelocityByAngle, which puts the sine on x. An actor
// without physics gets 0.
int32_t AngleToward(const GAME_ACTOR* actor, const float point[4]) {
  if (!actor->physics) return 0;
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  return static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
}

}  // namespace script_records_local

// Tells whether the stick points in one of the directions set in mask, seen from a reference that
// kind chooses. If that reference does not exist, such as no ball or no assignment, the actor's
// facing is used. With eight directions, mask 16 (bit 4) holds when the stick points along the
// reference.
int32_t Player_StickTest(GAME_ACTOR* actor, int32_t mask, int32_t kind, int32_t user_slot) {
  // A stick pushed less than 0.4 has no usable direction and never holds.
  if (!actor || !actor->controller || actor->controller->stick_magnitude < 0.4f) return 0;
  int32_t reference = Anim_GetActorFacing(actor);
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GAME_BALL* ball = Ball_GetCurrentBall();
  switch (kind) {
    case 4:
      reference = actor->physics ? actor->physics->facing : 0;
      break;
    case 5:
      Player_GetTeamAttackBasket(point, actor);
      // Mirrors the attacked basket to the other end of the court.
      point[2] = -point[2];
      reference = srl::AngleToward(actor, point);
      break;
    case 6:
      if (ball) reference = srl::AngleToward(actor, ball->position);
      break;
    case 7:
      if (actor->assignment && actor->assignment->physics) {
        reference = srl::AngleToward(actor, actor->assignment->physics->position);
      }
      break;
    case 8:
      if (ball && ball->holder && ball->holder->physics) {
        reference = srl::AngleToward(actor, ball->holder->physics->position);
      }
      break;
    case 11:
      reference = Anim_GetRootMotionFacing(actor);
      break;
    default:  // 2, 3 and the presentation slot's angle (none yet): the facing
      break;
  }
  // May be negative or exceed a full turn; the direction lookups wrap it.
  const int32_t d = actor->controller->stick_angle - reference;
  const int32_t direction = user_slot == 5 ? Player_ScriptDirection4(d) : Player_ScriptDirection8(d);
  return (static_cast<uint32_t>(mask) >> direction) & 1u ? 1 : 0;
}

// Holds when the ball is within the distance and in one of the mask's directions, seen from the
// facing or, with basket set, from the line to the attacked basket.
int32_t Player_ScriptCondBallDirection(GAME_ACTOR* actor, int32_t distance_feet, int32_t mask, int32_t basket) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !actor->physics || !ball) return 0;
  int32_t reference = Anim_GetActorFacing(actor);
  if (basket) {
    float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Player_GetTeamAttackBasket(point, actor);
    reference = srl::AngleToward(actor, point);
  }
  const int32_t d = srl::AngleToward(actor, ball->position) - reference;
  if (!((static_cast<uint32_t>(mask) >> Player_ScriptDirection8(d)) & 1u)) return 0;
  const float dx = ball->position[0] - actor->physics->position[0];
  const float dz = ball->position[2] - actor->physics->position[2];
  const float reach = static_cast<float>(distance_feet) * SCRIPT_FEET_TO_CM;
  // Compares squares, which needs no root; a ball exactly at the distance still counts.
  return dx * dx + dz * dz <= reach * reach ? 1 : 0;
}

// Sets the ground velocity from a speed and an angle added to a base direction; the vertical speed
// stays. Inline words come in the order speed, degrees, clip slot.
void Player_ScriptOpVelocityByAngle(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  // The eight words from preset_a on, in the record's order.
  const float presets[8] = {r->preset_a,    r->preset_b,    r->preset_c,
                            r->preset_time1, r->preset_time2, r->preset_time3,
                            static_cast<float>(r->frames_b), r->budget};
  float speed = 0.0f;
  // The lowest set bit picks the word, so m = 4 takes preset_c. The per-frame conversion applies
  // only to an inline speed.
  if (m & 0xffu) {
    int32_t b = 0;
    while (!(m & (1u << b))) ++b;
    speed = presets[b];
  } else {
    if (!Player_ScriptReadFloat(r, &speed)) return;
    if (m & (1u << 18)) speed *= srl::kPerFrame;
  }
  int32_t degrees = 0;
  // The bone fields serve as angle presets in degrees here, and starting an alignment overwrites
  // bone_a and bone_b.
  if (m & (1u << 15)) {
    degrees = r->bone_a;
  } else if (m & (1u << 16)) {
    degrees = r->bone_b;
  } else if (m & (1u << 17)) {
    degrees = r->bone_word;
  } else {
    uint32_t w = 0;
    if (!Player_ScriptReadWord(r, &w)) return;
    degrees = static_cast<int32_t>(w);
  }
  // An angle from the script names a direction: whole turns drop out before
  // the conversion, so a large word neither saturates nor overflows the sum.
  const int32_t turn = Util_RoundToInt(static_cast<float>(degrees % 360) * 65536.0f / 360.0f);
  // Bit 25 takes the attacked basket as base, 26 the assignment, 27 the root motion and 30 the
  // stick, in that order of preference. A missing assignment or controller leaves the facing.
  const uint32_t base_bits = m >> 24;
  int32_t base = Anim_GetActorFacing(actor);
  if (base_bits & 2u) {
    float basket[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Player_GetTeamAttackBasket(basket, actor);
    base = srl::AngleToward(actor, basket);
  } else if (base_bits & 4u) {
    if (actor->assignment && actor->assignment->physics) base = srl::AngleToward(actor, actor->assignment->physics->position);
  } else if (base_bits & 8u) {
    base = Anim_GetRootMotionFacing(actor);
  } else if (base_bits & 0x40u) {
    if (actor->controller) base = actor->controller->stick_angle;
  }
  // Tested after the other operands are read; when another slot is playing, the velocity stays as
  // it was.
  if (m & (1u << 19)) {
    uint32_t slot = 0;
    if (!Player_ScriptReadWord(r, &slot)) return;
    if (static_cast<int32_t>(slot) != r->clip_slot) return;
  }
  float s = 0.0f, c = 0.0f;
  // The sum is made unsigned and cut to one turn: 60000 plus a quarter turn of 16384 gives 10848.
  Util_AngleSinCos(static_cast<int32_t>((static_cast<uint32_t>(base) + static_cast<uint32_t>(turn)) & 0xffffu), &s, &c);
  r->velocity[0] = s * speed;
  r->velocity[2] = c * speed;
}

namespace script_records_local {

// Operations 25 and 26: bone a, bone b and, with m bit 1, the clip slot the
// alignment belongs to.
void StartAligning(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t modes) {
  uint32_t a = 0, b = 0;
  if (!Player_ScriptReadWord(r, &a) || !Player_ScriptReadWord(r, &b)) return;
  if (m & 2u) {
    uint32_t slot = 0;
    if (!Player_ScriptReadWord(r, &slot)) return;
    if (static_cast<int32_t>(slot) != r->clip_slot) {
      // A copy with the other slot finds that slot's clip for the same sub-index without
      // disturbing the running record. Alignment still starts if this is the clip now on layer A.
      NAMED_SCRIPT_RECORD probe = *r;
      probe.clip_slot = static_cast<int32_t>(slot);
      const ANIM_CLIP* named = Player_GetScriptClip(&probe);
      const ANIM_CLIP* playing = actor->anim_player ? actor->anim_player->layer_a->clip : nullptr;
      if (!named || named != playing) return;
    }
  }
  if (!actor->physics) return;
  float point[4];
  // The present midpoint becomes the point to hold, so starting an alignment does not itself move
  // the actor.
  if (!BoneMidpointInWorld(actor, r, static_cast<int32_t>(a), static_cast<int32_t>(b), point)) return;
  if (m & 1u) r->modes |= SCRIPT_MODE_ALIGN_WHILE_RAMP;
  for (int32_t i = 0; i < 4; ++i) r->align_point[i] = point[i];
  r->bone_a = static_cast<int32_t>(a);
  r->bone_b = static_cast<int32_t>(b);
  // Modes are added and are set only after all checks passed. An earlier height alignment
  // therefore stays on until Player_ScriptOpStopAligning.
  r->modes |= modes;
}

}  // namespace script_records_local

// Holding the height as well makes Player_ApplyScriptMotion leave out gravity for as long as the
// mode is set.
void Player_ScriptOpAlignWithHeight(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  srl::StartAligning(actor, r, m, SCRIPT_MODE_ALIGN_HEIGHT | SCRIPT_MODE_ALIGN_PLANAR);
}

// Holds only the ground position, so the actor can still rise and fall.
void Player_ScriptOpAlign(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t m, uint32_t) {
  srl::StartAligning(actor, r, m, SCRIPT_MODE_ALIGN_PLANAR);
}
