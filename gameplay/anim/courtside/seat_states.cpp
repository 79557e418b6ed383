#include "gameplay/anim/courtside/seat_states.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/activity_modes.h"

namespace seat_states_local {

ANIM_SEAT_SERVICES services = {};

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float DrawFloat() { return Util_RandomBitsToFloat(Draw()); }
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }

const ANIM_CLIP* CurrentClip(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
float CurrentTime(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->time : 0.0f;
}
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
int32_t Requested(const GAME_ACTOR* a) { return a->controller ? a->controller->requested_move : 0; }
void ResetBlendIfUsed(GAME_ACTOR* a) {
  if (a->physics && !a->physics->blend_channel.idle) Anim_ResetBlendChannel(&a->physics->blend_channel);
}
void ClearSidePoses(GAME_ACTOR* a) {
  if (a->kind == ACTOR_KIND_PLAYER) a->anim_state->side_pose[0] = a->anim_state->side_pose[1] = 0;
}
int32_t Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics ? 1 : 0; }

// The pose tables' clip cells, resolved on first use.
ANIM_REF r152[2][3] = {{{0xe19842a1u, {}}, {0x2cf20444u, {}}, {0x7546c442u, {}}},
                       {{0x1b977fc2u, {}}, {0xd6fd3927u, {}}, {0x8f49f921u, {}}}};
ANIM_REF r153_idle[2][3] = {{{0x8bb59f31u, {}}, {0x69c3f220u, {}}, {0x8dd696e2u, {}}},
                            {{0x71baa252u, {}}, {0x93cccf43u, {}}, {0x77d9ab81u, {}}}};
ANIM_REF r153_settle = {0xfcb8fd44u, {}};
ANIM_REF r153_up = {0x0d739c77u, {}};
ANIM_REF r154[2][3] = {{{0x9a992059u, {}}, {0x44df8362u, {}}, {0x979e66c3u, {}}},
                       {{0x60961d3a, {}}, {0xbed0be01u, {}}, {0x6d915ba0u, {}}}};
ANIM_REF* const p152[2][3] = {{&r152[0][0], &r152[0][1], &r152[0][2]}, {&r152[1][0], &r152[1][1], &r152[1][2]}};
ANIM_REF* const p153_idle[2][3] = {{&r153_idle[0][0], &r153_idle[0][1], &r153_idle[0][2]},
                                   {&r153_idle[1][0], &r153_idle[1][1], &r153_idle[1][2]}};
ANIM_REF* const p153_settle[1] = {&r153_settle};
ANIM_REF* const p153_up[1] = {&r153_up};
ANIM_REF* const p154[2][3] = {{&r154[0][0], &r154[0][1], &r154[0][2]}, {&r154[1][0], &r154[1][1], &r154[1][2]}};

// The sit-down clips are content.
ANIM_REF sit_refs[ANIM_SIT_DOWN_ROWS] = {};

// The walk-off rows: one entry over all angles per band; their clips are content.
constexpr ANIM_CHOICE kWalkOff = {ANIM_CHOICE_FACE, nullptr, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
constexpr ANIM_CHOICE_BAND kRowsA[] = {{0, 0.0f, 0.1f, &kWalkOff, 1}, {0, 0.1f, 0.55f, &kWalkOff, 1},
                                      {0, 0.55f, 0.8f, &kWalkOff, 1}, {0, 0.8f, 1.0f, &kWalkOff, 1}};
constexpr ANIM_CHOICE_BAND kRowsB[] = {{0, 0.0f, 0.1f, &kWalkOff, 1}, {0, 0.1f, 0.55f, &kWalkOff, 1},
                                      {0, 0.55f, 1.0f, &kWalkOff, 1}};
constexpr ANIM_CHOICE_BAND kRowsC[] = {{0, 0.0f, 0.1f, &kWalkOff, 1}, {0, 0.1f, 0.55f, &kWalkOff, 1},
                                      {0, 0.55f, 1.0f, &kWalkOff, 1}};

const SEAT_POSE_TABLE* PoseTable(int32_t move) {
  return move >= 152 && move <= 154 ? &SEAT_POSE_TABLES[move - 152] : nullptr;
}

// The bench idle of the home side, then of the away side.
ANIM_REF bench_idles[2] = {{0xf8c2d12bu, {}}, {0x02cdec48u, {}}};
ANIM_REF stand_up_151 = {0x7adfeddeu, {}};
ANIM_REF stand_up_150 = {0xcceafcccu, {}};

const ANIM_CLIP* Named(ANIM_REF* ref) {
  if (!ref->animation.get()) ref->animation = Anim_FindSingleActorAnim(ref->name_hash, ANIM_PACKAGE_GROUP_HASH, 0);
  return ref->animation.get();
}

float PlanarLength(const ANIM_CLIP* clip, float a, float b) {
  ANIM_ROOT_DELTA d;
  Anim_SampleRootDelta(clip, a, b, &d);
  return std::sqrt(d.dx * d.dx + d.dz * d.dz);
}

}  // namespace seat_states_local
namespace SEAT = seat_states_local;

SIT_DOWN_ROW SIT_DOWN_ROWS[ANIM_SIT_DOWN_ROWS] = {
    {&SEAT::sit_refs[0], -120, 120, 0.0f, 0.0f, 0.0f},
    {&SEAT::sit_refs[1], -120, 120, 0.0f, 0.0f, 0.0f},
    {&SEAT::sit_refs[2], -180, -120, 0.0f, 0.0f, 0.0f},
    {&SEAT::sit_refs[3], 120, 180, 0.0f, 0.0f, 0.0f},
};

const SEAT_POSE_TABLE SEAT_POSE_TABLES[3] = {
    {152, 8, 3, 7,
     {{{1, &SEAT::p152[0][0]}, {1, &SEAT::p152[0][1]}, {1, &SEAT::p152[0][2]}},
      {{1, &SEAT::p152[1][0]}, {1, &SEAT::p152[1][1]}, {1, &SEAT::p152[1][2]}}}},
    {153, 8, 2, 7,
     {{{3, SEAT::p153_idle[0]}, {1, SEAT::p153_settle}, {1, SEAT::p153_up}},
      {{3, SEAT::p153_idle[1]}, {1, SEAT::p153_settle}, {1, SEAT::p153_up}}}},
    {154, 8, 6, 7,
     {{{1, &SEAT::p154[0][0]}, {1, &SEAT::p154[0][1]}, {1, &SEAT::p154[0][2]}},
      {{1, &SEAT::p154[1][0]}, {1, &SEAT::p154[1][1]}, {1, &SEAT::p154[1][2]}}}},
};

const ANIM_CHOICE_TABLE ANIM_STAND_UP_TABLES[3] = {
    {SEAT::kRowsA, 0, 0, {nullptr, nullptr}, 4},
    {SEAT::kRowsB, 0, 0, {nullptr, nullptr}, 3},
    {SEAT::kRowsC, 0, 0, {nullptr, nullptr}, 3},
};

const ANIM_STATE_DESC ANIM_STATE_BENCH_SEATED = {0x01000000u, TeamAI_EnterBenchSeated, Anim_UpdateBenchSeated,
                                                 Anim_DefaultFinish, Anim_ExitBenchSeat};
const ANIM_STATE_DESC ANIM_STATE_BENCH_WAIT = {0x01000000u, nullptr, Anim_UpdateBenchWait, Anim_FinishBenchWait,
                                               Actor_ExitAnimState};

void Anim_SetSeatServices(const ANIM_SEAT_SERVICES* services) { SEAT::services = services ? *services : ANIM_SEAT_SERVICES{}; }

void TeamAI_DeriveSitDownRows() {
  for (SIT_DOWN_ROW& r : SIT_DOWN_ROWS) {
    const ANIM_CLIP* clip = Anim_GetRefAnimation(r.animation);
    if (!clip) {
      r.sit_time = r.far_distance = r.near_distance = 0.0f;
      continue;
    }
    const float t = Anim_GetEventTime(clip, 157);
    r.sit_time = t == ANIM_NO_EVENT_TIME ? 0.0f : t;
    r.far_distance = SEAT::PlanarLength(clip, 0.0f, clip->duration);
    r.near_distance = SEAT::PlanarLength(clip, r.sit_time, clip->duration);
  }
}

// ------------------------------------------------------------------ queries

const ANIM_CLIP* Anim_PickSeatPoseAnim(int32_t move, int32_t list, int32_t side) {
  const SEAT_POSE_TABLE* t = SEAT::PoseTable(move);
  if (!t || list < 0 || list > 2) return nullptr;
  if (side == 0 || side == 3) side = 1 + static_cast<int32_t>(SEAT::Draw() & 1u);
  if (side != 1 && side != 2) return nullptr;
  const SEAT_POSE_LIST& l = t->lists[side - 1][list];
  if (l.count <= 0) return nullptr;
  return Anim_GetRefAnimation(l.refs[SEAT::Draw() % static_cast<uint32_t>(l.count)]);
}

int32_t Anim_IsSeatPoseAnim(const ANIM_CLIP* animation, int32_t move, int32_t list, int32_t sides) {
  const SEAT_POSE_TABLE* t = SEAT::PoseTable(move);
  if (!animation || !t || list < 0 || list > 2) return 0;
  for (int32_t side = 1; side <= 2; ++side) {
    if (!(sides & side)) continue;
    const SEAT_POSE_LIST& l = t->lists[side - 1][list];
    for (int32_t i = 0; i < l.count; ++i)
      if (Anim_GetRefAnimation(l.refs[i]) == animation) return 1;
  }
  return 0;
}

int32_t Anim_ClassifySeatPose(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return ANIM_SEAT_STANDING;
  const ANIM_CLIP* clip = SEAT::CurrentClip(actor);
  for (int32_t move = 152; move <= 154; ++move)
    if (Anim_IsSeatPoseAnim(clip, move, 1, 3)) return SEAT_POSE_TABLES[move - 152].pose_state;
  const int32_t s = actor->anim_state->seat_state;
  if (s == 2 || s == 3 || s == 6) return s;
  if (!clip) return ANIM_SEAT_STANDING;
  const float now = SEAT::CurrentTime(actor);
  if (const ANIM_EVENT* e = Anim_FindEvent(clip, 6)) return e->time > now ? ANIM_SEAT_GETTING_UP : ANIM_SEAT_STANDING;
  if (const ANIM_EVENT* e = Anim_FindEvent(clip, 7)) return e->time > now ? ANIM_SEAT_SITTING_DOWN : ANIM_SEAT_SEATED;
  return Anim_SampleRootHeight(clip, now) > 91.44f ? ANIM_SEAT_STANDING : ANIM_SEAT_SEATED;
}

void Anim_GetSeatSpot(GAME_ACTOR* actor, float out_spot[4], int32_t* out_facing) {
  float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  const int32_t code = Player_GetKindStandPosition(actor, p, &heading);
  if (code == PLAYER_STAND_NONE) {
    const float* home = actor->anim_state->sideline_spot;
    p[0] = home[0];
    p[2] = home[2];
    if (p[0] * p[0] + p[2] * p[2] < 3716.1216f) {
      if (actor->team) {
        p[0] = actor->team->bench_centre[0];
        p[2] = actor->team->bench_centre[2];
      } else {
        p[0] = ANIM_SEAT_DEFAULT_X;
        p[2] = 0.0f;
      }
    }
    heading = ANIM_SEAT_FACING_NONE;
  }
  out_spot[0] = p[0];
  out_spot[1] = 0.0f;
  out_spot[2] = p[2];
  out_spot[3] = 1.0f;
  *out_facing = heading & 0xffff;
}

void Anim_PullTowardSeat(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor) || actor->anim_state->seat_state != ANIM_SEAT_SEATED || (actor->flags & 3u)) return;
  float spot[4];
  int32_t facing = 0;
  Anim_GetSeatSpot(actor, spot, &facing);
  const float* p = actor->physics->position;
  Actor_MoveBy(actor, 0.1f * (spot[0] - p[0]), 0.1f * (spot[2] - p[2]));
  const int32_t current = Anim_GetActorFacing(actor);
  int32_t d = SEAT::Short(facing - current);
  if (d > 728) d = 728;
  if (d < -728) d = -728;
  Anim_TurnActorTo(actor, current + d);
}

void Anim_SeatAiFlagsOff(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return;
  actor->body->kind_mask &= 0xff01u;
  actor->body->flags &= ~1u;
}

void Anim_SeatAiFlagsRestore(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return;
  actor->body->kind_mask = Actor_GetBodyKindMask(actor->kind);
  actor->body->flags |= 1u;
}

// ------------------------------------------------------------------ sit down

void Anim_EnterBenchSitDown(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  if (Anim_IsSeatedState(s->seat_state)) {
    Anim_SwitchState(actor, &ANIM_STATE_BENCH_SEATED);
    return;
  }
  SEAT::Lock(actor);
  Anim_SeatAiFlagsOff(actor);
  s->seat_state = ANIM_SEAT_SITTING_DOWN;
  float spot[4];
  int32_t seat_facing = 0;
  Anim_GetSeatSpot(actor, spot, &seat_facing);
  const int32_t rel = SEAT::Short(Anim_GetActorFacing(actor) - seat_facing) * 360 / 65536;

  const SIT_DOWN_ROW* row = &SIT_DOWN_ROWS[0];
  uint32_t matches = 0;
  for (const SIT_DOWN_ROW& r : SIT_DOWN_ROWS) {
    if (rel < r.min_angle || rel > r.max_angle) continue;
    ++matches;
    if (SEAT::Draw() % matches == 0) row = &r;
  }
  const ANIM_CLIP* clip = Anim_GetRefAnimation(row->animation);

  const float dx = spot[0] - actor->physics->position[0], dz = spot[2] - actor->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const float sc = actor->scale;
  const float t = row->sit_time;
  const float near = row->near_distance * sc, far = row->far_distance * sc;
  // Rows whose two distances agree have no band between them: inside the
  // near distance starts at the sit point, anywhere else at 0.
  float start = far != near ? t - t * (d - near) / (far - near) : (d <= near ? t : 0.0f);
  start = std::fmin(std::fmax(start, std::fmin(t, 0.0f)), std::fmax(t, 0.0f));

  const float speed = 0.85f + 0.4f * SEAT::DrawFloat();
  Player_StopNamedScript(actor);
  if (clip) {
    Anim_PlayOnActorSimple(actor, clip, start, 0.0f, speed, 0, 0, 0, nullptr);
    SEAT::ResetBlendIfUsed(actor);
    ROOT_WARP* warp = &actor->physics->root_modifier.warp;
    const int32_t heading = Anim_GetActorFacing(actor);
    if (start <= t - 0.1f) {
      float at_sit[4];
      int32_t sit_heading = 0;
      Anim_SolveRootStart(clip, spot, t, clip->duration, seat_facing, sc, at_sit, &sit_heading, 0);
      Anim_StartRootWarp(warp, clip, start, t, speed, sc, actor->physics->position, heading, at_sit, sit_heading, 0);
    } else {
      Anim_StartRootWarp(warp, clip, start, clip->duration - 1.0f / 6.0f, speed, sc, actor->physics->position, heading,
                         spot, seat_facing, 0);
    }
  }
  int32_t* w = Anim_StateParams<int32_t>(s);
  *reinterpret_cast<float*>(&w[0]) = t;
  w[1] = 0;
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_HELD);
}

int32_t Anim_UpdateBenchSitDown(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  s->seat_state = Anim_ClassifySeatPose(actor);
  Anim_SeatAiFlagsOff(actor);
  int32_t* w = Anim_StateParams<int32_t>(s);
  const float sit_time = *reinterpret_cast<const float*>(&w[0]);
  const ANIM_CLIP* clip = SEAT::CurrentClip(actor);
  if (w[1] == 0 && clip && SEAT::CurrentTime(actor) >= sit_time) {
    w[1] = 1;
    float spot[4];
    int32_t facing = 0;
    Anim_GetSeatSpot(actor, spot, &facing);
    Anim_RestartRootWarp(&actor->physics->root_modifier.warp, actor->physics->position, SEAT::CurrentTime(actor),
                         clip->duration - 1.0f / 6.0f, actor->physics->facing, spot, facing);
  }
  return 0;
}

void Anim_FinishBenchSitDown(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!SEAT::Ready(actor)) return;
  actor->anim_state->seat_state = ANIM_SEAT_SEATED;
  SEAT::ResetBlendIfUsed(actor);
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_WATCH);
  SEAT::ClearSidePoses(actor);
  Anim_SwitchToRequestedMove(actor);
}

void Anim_ExitBenchSeat(GAME_ACTOR* actor) {
  Anim_SeatAiFlagsRestore(actor);
  Actor_ExitAnimState(actor);
}

// ------------------------------------------------------------------ stand up

void Anim_EnterBenchStandUp(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  SEAT::Lock(actor);
  if (actor->body) {
    actor->body->flags |= 1u;
    actor->body->kind_mask &= 0xff01u;
  }
  s->seat_state = Anim_ClassifySeatPose(actor);
  const ANIM_CLIP* current = SEAT::CurrentClip(actor);
  if (Anim_IsStandingState(s->seat_state)) {
    int32_t table = 0;
    if (GameType_GetCurrentStateId() == 16)
      table = 2;
    else if (Behavior_IsBenchIdleMode3(actor))
      table = 1;
    Anim_SelectBySpeedAndAngle(actor, &ANIM_STAND_UP_TABLES[table]);
    if (s->seat_state == ANIM_SEAT_GETTING_UP && current && !(current->word_b & ANIM_CLIP_LOOPS)) return;
    SEAT::Unlock(actor);
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return;
  }
  int32_t move = SEAT::Requested(actor);
  if (s->seat_state == ANIM_SEAT_POSE_153) move = 153;
  else if (s->seat_state == ANIM_SEAT_POSE_152) move = 152;
  else if (s->seat_state == ANIM_SEAT_POSE_154) move = 154;
  const ANIM_CLIP* clip = nullptr;
  float speed = 1.0f;
  if (move >= 152 && move <= 154) {
    int32_t side = 0;
    if (Anim_IsSeatPoseAnim(current, move, 1, 1)) side = 1;
    else if (Anim_IsSeatPoseAnim(current, move, 1, 2)) side = 2;
    else side = actor->physics->position[2] < 0.0f ? 1 : 2;
    clip = Anim_PickSeatPoseAnim(move, 2, side);
    speed = 1.1f + 0.05f * SEAT::DrawFloat();
  } else if (move == 151) {
    clip = SEAT::Named(&SEAT::stand_up_151);
    speed = 0.9f + 0.2f * SEAT::DrawFloat();
  } else {
    clip = SEAT::Named(&SEAT::stand_up_150);
    speed = 0.6f + 0.4f * SEAT::DrawFloat();
  }
  Player_StopNamedScript(actor);
  if (clip) Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.25f, speed, 0, 0, 0, nullptr);
  s->seat_state = ANIM_SEAT_GETTING_UP;
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_HELD);
}

int32_t Anim_UpdateBenchStandUp(GAME_ACTOR* actor) {
  if (SEAT::Ready(actor)) actor->anim_state->seat_state = Anim_ClassifySeatPose(actor);
  return 0;
}

void Anim_FinishBenchStandUp(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!SEAT::Ready(actor)) return;
  actor->anim_state->seat_state = ANIM_SEAT_STANDING;
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_WATCH);
  SEAT::ClearSidePoses(actor);
  Anim_SwitchToRequestedMove(actor);
}

void Anim_ExitBenchStandUp(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->seat_state = ANIM_SEAT_STANDING;
  Anim_SeatAiFlagsRestore(actor);
  Actor_ExitAnimState(actor);
}

// ------------------------------------------------------------------ seat pose

void Anim_EnterBenchSeatPose(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor)) return;
  int32_t move = SEAT::Requested(actor);
  if (move < 152 || move > 154) move = 153;
  const int32_t side = actor->physics->position[2] > 0.0f ? 2 : 1;
  if (const ANIM_CLIP* clip = Anim_PickSeatPoseAnim(move, 1, side))
    Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f / 3.0f, 1.0f, 0, 0, 0, nullptr);
  actor->anim_state->seat_state = SEAT_POSE_TABLES[move - 152].pose_state;
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_WATCH);
}

void Anim_ExitBenchSeatPose(GAME_ACTOR* actor) {
  if (actor && actor->body) actor->body->flags |= 1u << 7;
  Actor_ExitAnimState(actor);
}

// ------------------------------------------------------------------ seated, wait

int32_t Anim_UpdateBenchSeated(GAME_ACTOR* actor) {
  Anim_PullTowardSeat(actor);
  return 0;
}

void TeamAI_EnterBenchSeated(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor)) return;
  Anim_SeatAiFlagsOff(actor);
  ANIM_STATE* s = actor->anim_state;
  if (!Anim_IsSeatedState(s->seat_state)) {
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return;
  }
  const ANIM_CLIP* clip = s->choice_entry ? Anim_GetChoiceClip(s->choice_entry) : nullptr;
  if (!clip) return;
  float spot[4];
  int32_t facing = 0;
  Anim_GetSeatSpot(actor, spot, &facing);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f / 3.0f, 1.0f, SEAT::Short(facing - Anim_GetActorFacing(actor)), 1, 0,
                         nullptr);
}

int32_t Anim_UpdateBenchWait(GAME_ACTOR* actor) {
  if (!SEAT::Ready(actor)) return 0;
  Anim_PullTowardSeat(actor);
  const int32_t requested = SEAT::Requested(actor);
  const float stick = actor->controller ? actor->controller->stick_magnitude : 0.0f;
  if (stick > 0.2f || requested == 150 || requested == 151) {
    SEAT::Unlock(actor);
    actor->anim_state->move_index = 0;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  }
  return 0;
}

void Anim_FinishBenchWait(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!SEAT::Ready(actor)) return;
  const int32_t home = actor->team && actor->team == Player_GetTeamGameRecord(0);
  if (const ANIM_CLIP* clip = SEAT::Named(&SEAT::bench_idles[home ? 0 : 1]))
    Anim_PlayOnActorSimple(actor, clip, -1.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_WATCH);
}
