#include "gameplay/behavior/set_play_spot_rows.h"

#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/play_table.h"
#include "gameplay/behavior/behavior_tables.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/behavior/dribble_attack.h"
#include "gameplay/behavior/offball_rows.h"
#include "gameplay/behavior/option_context.h"
#include "gameplay/behavior/set_play_rows.h"
#include "gameplay/behavior/set_play_support.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/multianim/pass_checks.h"
#include "gameplay/courteval/play_record.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/teamai/slot_states.h"

namespace set_play_spot_rows_local {

constexpr float kNear = 304.8f;
constexpr float kCentreWidth = 457.2f;
constexpr float kApproachNear = 152.4f;
constexpr float kApproachSpeed = 0.625f;
constexpr int32_t kApproachMode = 2;
constexpr int32_t kPhasedKind = 2;
constexpr int32_t kBasketFacing = 14564;  // 80 degrees

using namespace set_play_support;  // NOLINT: the shared court helpers
GAME_ACTOR* Holder() {
  GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* h = b ? b->holder : nullptr;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}
int32_t SetPlayKind(const GAME_ACTOR* a) {
  const COURTEVAL_PLAY_RECORD* r = CourtEval_GetActorPlayRecord(a);
  return r ? r->set_play_kind : 0;
}
// The set-play spot row of the index in the attack frame; 0 past the rows.
int32_t SpotRow(int32_t index, float out[4]) {
  const BEHAVIOR_TABLES* t = Behavior_GetTables();
  if (!t || index < 0 || index >= t->spot_count || index >= BEHAVIOR_SPOT_ROWS) return 0;
  out[0] = t->spots[index].x;
  out[1] = 0.0f;
  out[2] = t->spots[index].z;
  out[3] = 1.0f;
  return 1;
}
// A spot row point in the court frame: x as stored for spot indices 1 and
// 3, else times the attack direction; z always times it.
void SpotTarget(const GAME_ACTOR* a, int32_t index, const float row[4], float out[4]) {
  const float dir = Dir(a);
  out[0] = index == 1 || index == 3 ? row[0] : row[0] * dir;
  out[1] = 0.0f;
  out[2] = row[2] * dir;
  out[3] = 1.0f;
}

// The steps the position rows share: 0 when the play's point cannot be read.
int32_t RunPositionSteps(GAME_ACTOR* actor, const BEHAVIOR_SET_PLAY_POINT_WORDS* words) {
  float point[4];
  if (!Behavior_GetSetPlayPoint(actor, words, point)) return 0;
  Rules_SteerActorTo(actor, point, 1.0f, 0.0f, 1);
  const float* pos = Pos(actor);
  const float near2 = kNear * kNear;
  if (Holder() == actor && Dist2(pos, point) <= near2) {
    ReleaseSprint(actor);
    return 1;
  }
  float basket[4];
  Basket(actor, basket);
  if (Dist2(pos, basket) > near2 && std::abs(point[0]) < kCentreWidth) {
    // The approach slows near the point in the approach mode.
    if (words->mode == kApproachMode && Dist2(pos, point) <= kApproachNear * kApproachNear)
      Rules_SteerActorTo(actor, point, kApproachSpeed, 0.0f, 1);
  }
  return 1;
}

constexpr uint32_t kHandoffExcluded = 356u;  // options 2, 5, 6, 8
constexpr float kHandoffFar = 1097.28f;
constexpr float kProtectReach = 609.6f;
constexpr int32_t kHandingCategory = 0x23;
constexpr int32_t kReadyCategory = 0x2d;
constexpr uint32_t kHandOffNodeFlags = 0x80000001u;
constexpr uint32_t kHandOffNodeClear = 0x1000u;
constexpr int32_t kHandOffMove = 19;
constexpr int32_t kHandOffArgument = 20;

BALL_HAND_OFF_STARTER hand_off_starter = nullptr;

bool MateReady(GAME_ACTOR* h, GAME_ACTOR* m) {
  if (MultiAnim_CanPassTo(h, m)) return true;
  const ANIM_STATE* s = m->anim_state;
  if (s && s->desc == &ANIM_STATE_LOCOMOTION && (s->flag_word1 & kHandOffNodeFlags) == kHandOffNodeFlags &&
      !(s->flag_word1 & kHandOffNodeClear))
    return true;
  const int32_t c = Anim_GetStateCategory(m);
  return c == kHandingCategory || c == kReadyCategory;
}
void Release(GAME_ACTOR* h) {
  if (!h->controller) return;
  h->controller->move_arg = kHandOffArgument;
  Behavior_WriteRequestedMove(h->controller, kHandOffMove);
}

}  // namespace set_play_spot_rows_local

namespace SPS = set_play_spot_rows_local;

int32_t Behavior_GetSetPlayPoint(const GAME_ACTOR* actor, const BEHAVIOR_SET_PLAY_POINT_WORDS* words, float out[4]) {
  if (!words || !out) return 0;
  // The packed words live in the play table; nothing outside it is read.
  if (words->count <= 0 || words->count > 0x00FFFFFF) return 0;
  if (!Ball_IsInPlayTable(words->list, static_cast<uint32_t>(words->count) * 4u)) return 0;
  const uint32_t* packed = static_cast<const uint32_t*>(Window_FromOffset(words->list));
  Behavior_DecodePlayWordSpot(packed[words->count - 1], words->scale_x, words->scale_z, out);
  const float dir = SPS::Dir(actor);
  if (words->mode != 1 && words->mode != 3) out[0] *= dir;
  out[2] *= dir;
  return 1;
}

int32_t Behavior_TryPlayPostHandOff(GAME_ACTOR*, float) { return 0; }

int32_t Behavior_UpdateSetPlayPosition(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_SET_PLAY_POSITION_PARAMS* p = static_cast<const BEHAVIOR_SET_PLAY_POSITION_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  return SPS::RunPositionSteps(actor, &p->point) ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t Behavior_UpdateSetPlayPositionOwnBall(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_SET_PLAY_POSITION_PARAMS* p = static_cast<const BEHAVIOR_SET_PLAY_POSITION_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  if (SPS::OtherSide(Actor_GetBallHandler(), actor)) return BEHAVIOR_POP_AND_RUN;
  if (!SPS::RunPositionSteps(actor, &p->point)) return BEHAVIOR_POP;
  SPS::ReleaseSprint(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSetPlaySpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SET_PLAY_SPOT_PARAMS* p = static_cast<BEHAVIOR_SET_PLAY_SPOT_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  const int32_t state = SPS::PlayState(actor);
  GAME_ACTOR* holder = SPS::Holder();
  if ((state != 0 && state != 2) || SPS::OtherSide(holder, actor)) return BEHAVIOR_POP_AND_RUN;
  const int32_t kind = SPS::SetPlayKind(actor);
  float basket[4];
  SPS::Basket(actor, basket);
  if (kind == SPS::kPhasedKind && p->phase == 0 && SPS::Dist2(SPS::Pos(actor), basket) <= SPS::kNear * SPS::kNear) {
    if (!SPS::SpotRow(p->spot_index, p->spot)) return BEHAVIOR_POP;
    p->phase = 2;
    p->w24 = 0;
  }
  if (p->phase == 0 || p->phase == 1) {
    if (holder == actor && Behavior_TryPlayPostHandOff(actor, p->hold_time)) return BEHAVIOR_STAY;
    if (!SPS::RunPositionSteps(actor, &p->point)) return BEHAVIOR_POP;
    if (actor->controller && actor->anim_state)
      actor->anim_state->facing_target = static_cast<int32_t>(actor->controller->stick_angle & 0xFFFF);
    if (holder == actor && kind == SPS::kPhasedKind && p->phase == 1) {
      const float* pos = SPS::Pos(actor);
      const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - pos[0], basket[2] - pos[2]));
      const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(actor->physics->facing - to)));
      if (gap <= SPS::kBasketFacing) {
        float row[4], target[4];
        if (!SPS::SpotRow(p->spot_index, row)) return BEHAVIOR_POP;
        SPS::SpotTarget(actor, p->spot_index, row, target);
        Rules_SteerActorTo(actor, target, 1.0f, 0.0f, 1);
        SPS::ReleaseSprint(actor);
      }
    }
    return BEHAVIOR_STAY;
  }
  if (holder == actor && Behavior_TryPlayPostHandOff(actor, static_cast<float>(p->phase - 2))) return BEHAVIOR_STAY;
  float target[4];
  SPS::SpotTarget(actor, p->spot_index, p->spot, target);
  Rules_SteerActorTo(actor, target, 1.0f, 0.0f, 1);
  SPS::ReleaseSprint(actor);
  return BEHAVIOR_STAY;
}

void Ball_SetHandOffStarter(BALL_HAND_OFF_STARTER starter) { SPS::hand_off_starter = starter; }
int32_t Ball_StartHandOff(GAME_ACTOR* receiver, GAME_ACTOR* giver) {
  return SPS::hand_off_starter && receiver && giver ? SPS::hand_off_starter(receiver, giver) : 0;
}

BEHAVIOR_ENTRY* Behavior_PushDrive(GAME_ACTOR* actor, uint32_t value) {
  if (!actor || !actor->physics) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_HANDLER_SET_PLAY);
  if (!e) return nullptr;
  BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p = Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(e);
  p->point_x = SPS::Pos(actor)[0];
  p->point_z = SPS::Pos(actor)[2];
  p->first_word = static_cast<int32_t>(value);
  return e;
}

int32_t Behavior_UpdateHandoff(GAME_ACTOR* h, void* params) {
  BEHAVIOR_HANDOFF_PARAMS* p = static_cast<BEHAVIOR_HANDOFF_PARAMS*>(params);
  if (!h || !h->physics || !Actor_IsHoldingBall(h)) return BEHAVIOR_POP;
  if (Behavior_RunDecisionStep(h, SPS::kHandoffExcluded, 0u, 0, 0.0f, h->behavior_stack->count - 1))
    return BEHAVIOR_RUN_AGAIN;
  float basket[4];
  SPS::Basket(h, basket);
  const float* pos = SPS::Pos(h);
  if (p->phase == 0) {
    if (SPS::Dist2(pos, basket) > SPS::kHandoffFar * SPS::kHandoffFar) {
      Rules_SteerActorTo(h, basket, 1.0f, 0.0f, 1);
      return BEHAVIOR_STAY;
    }
    p->phase = 1;
  }
  if (p->phase == 1) {
    GAME_ACTOR* m = p->mate;
    if (!m || !m->physics || m == h || m->team != h->team || !SPS::MateReady(h, m)) return BEHAVIOR_POP;
    Rules_SteerActorTo(h, SPS::Pos(m), 1.0f, 0.0f, 1);
    if (Anim_GetStateCategory(m) == SPS::kReadyCategory) {
      if (!Ball_StartHandOff(m, h)) return BEHAVIOR_STAY;
      SPS::Release(h);
    } else if (SPS::Dist2(pos, SPS::Pos(m)) > SPS::kProtectReach * SPS::kProtectReach) {
      Behavior_ProtectBall(h, Player_FindMatchedOpponent(h));
    } else {
      SPS::Release(h);
    }
    return BEHAVIOR_STAY;
  }
  Rules_SteerActorTo(h, p->point, 1.0f, 0.0f, 1);
  // Once the point lies behind the handler along the run's direction.
  const float dot = (p->point[0] - pos[0]) * p->direction[0] + (p->point[2] - pos[2]) * p->direction[2];
  if (dot < 0.0f) {
    const uint32_t mate = p->mate.word;
    Behavior_PopOne(h);
    Behavior_PushDrive(h, mate);
  }
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_POSITION = {Behavior_UpdateSetPlayPosition, nullptr, 0, &BEHAVIOR_SET_PLAY_POSITION};
const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_POSITION_OWN_BALL = {Behavior_UpdateSetPlayPositionOwnBall, nullptr, 0,
                                                           &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL};
const BEHAVIOR_DESC BEHAVIOR_SET_PLAY_SPOT = {Behavior_UpdateSetPlaySpot, nullptr, 0, &BEHAVIOR_SET_PLAY_SPOT};
const BEHAVIOR_DESC BEHAVIOR_HANDOFF = {Behavior_UpdateHandoff, nullptr, 0, &BEHAVIOR_HANDOFF};
