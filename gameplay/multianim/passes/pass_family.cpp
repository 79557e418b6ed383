#include "gameplay/multianim/passes/pass_family.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"

const ANIM_STATE_DESC PASS_THROW_STATE = {0x1D000000u, nullptr, MultiAnim_UpdatePassThrow, nullptr,
                                          MultiAnim_ExitPassThrow};
const ANIM_STATE_DESC PASS_FAMILY_STATES[5] = {
    {0x1F000000u, nullptr, MultiAnim_UpdatePassState, Anim_DefaultFinish, MultiAnim_ExitPassState},
    {0x1F000000u, nullptr, MultiAnim_UpdatePassState, Anim_DefaultFinish, MultiAnim_ExitPassState},
    {0x1F000000u, nullptr, MultiAnim_UpdatePassState, Anim_DefaultFinish, MultiAnim_ExitPassState},
    {0x1F000000u, nullptr, MultiAnim_UpdatePassState, Anim_DefaultFinish, MultiAnim_ExitPassState},
    {0x1F000000u, nullptr, MultiAnim_UpdatePassState, Anim_DefaultFinish, MultiAnim_ExitResizedPassState},
};
const ANIM_STATE_DESC PASS_FAMILY_IDLE_STATE = {0x1F000000u, nullptr, nullptr, Anim_DefaultFinish,
                                                MultiAnim_ExitPassState};
const ANIM_STATE_DESC PASS_FAMILY_STATE_0C = {0x0C000000u, nullptr, MultiAnim_UpdatePassState, Anim_DefaultFinish,
                                              MultiAnim_ExitPassState};
const ANIM_STATE_DESC PASS_FAMILY_STATE_1E = {0x1E000000u, nullptr, nullptr, Anim_DefaultFinish,
                                              MultiAnim_ExitPassState};

namespace pass_family_local {
PASS_TURN_RECORD turn_records[ANIM_STATE_POOL] = {};
PASS_THROW_BLOCK none{};

int32_t Requested(const GAME_ACTOR* a) { return a->controller ? a->controller->requested_move : 0; }
int32_t Argument(const GAME_ACTOR* a) { return a->controller ? a->controller->move_arg : 0; }

// Part of the pending-move rule: 17 and 19..41 are stored with their
// argument; 18 turns a stored 17 or 20..41 into 19.
void RecordPending(ANIM_STATE* s, int32_t m, int32_t argument) {
  if (m == 17 || (m >= 19 && m <= 41)) {
    s->pending_move = m;
    s->pending_move_argument = argument;
  } else if (m == 18 && (s->pending_move == 17 || (s->pending_move >= 20 && s->pending_move <= 41))) {
    s->pending_move = 19;
  }
}

float AnimTime(const GAME_ACTOR* a) {
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  return l ? l->time : 0.0f;
}

void Turn(GAME_ACTOR* a, float start, float end, float rate) {
  PASS_TURN_RECORD* r = MultiAnim_GetPassTurnRecord(a);
  if (!r) return;
  const float t = AnimTime(a);
  r->weight = 1.0f;
  r->rate = t >= start && t <= end ? rate : 0.0f;
}

int32_t CarriesBall(const GAME_ACTOR* a) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->holder == a ? 1 : 0;
}

// The smallest move that brings the actor's position inside the court
// shrunk by the margin (its checked points are its root).
void KeepInCourt(GAME_ACTOR* a) {
  if (!a->physics || Player_IsInsideCourt(a->physics->position, -PASS_COURT_MARGIN)) return;
  constexpr float kHalfX = 762.0f - PASS_COURT_MARGIN, kHalfZ = 1432.56f - PASS_COURT_MARGIN;
  float* p = a->physics->position;
  const float cx = std::clamp(p[0] - std::clamp(p[0], -kHalfX, kHalfX), -PASS_COURT_PUSH_LIMIT, PASS_COURT_PUSH_LIMIT);
  const float cz = std::clamp(p[2] - std::clamp(p[2], -kHalfZ, kHalfZ), -PASS_COURT_PUSH_LIMIT, PASS_COURT_PUSH_LIMIT);
  p[0] -= cx;
  p[2] -= cz;
}

void ClearPassFlags(GAME_ACTOR* a) {
  if (a->anim_state) a->anim_state->flag_word1 &= ~PASS_STATE_FLAG;
  if (COLLISION_BODY* b = a->body) {
    b->flags = (b->flags | 0x8u) & ~0x20u;
    b->next_check_time = 0.0f;
  }
}
}  // namespace pass_family_local

namespace PFAM = pass_family_local;

const ANIM_STATE_DESC* MultiAnim_GetInboundPassState() { return &PASS_FAMILY_STATES[0]; }
const ANIM_STATE_DESC* MultiAnim_GetResizedPassState() { return &PASS_FAMILY_STATES[4]; }

PASS_THROW_BLOCK* MultiAnim_GetPassThrowBlock(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) {
    PFAM::none = PASS_THROW_BLOCK{};
    return &PFAM::none;
  }
  return reinterpret_cast<PASS_THROW_BLOCK*>(actor->anim_state->params);
}

PASS_TURN_RECORD* MultiAnim_GetPassTurnRecord(const GAME_ACTOR* actor) {
  return actor && actor->id >= 0 && actor->id < ANIM_STATE_POOL ? &PFAM::turn_records[actor->id] : nullptr;
}
void MultiAnim_ResetPassTurnRecords() { std::memset(PFAM::turn_records, 0, sizeof PFAM::turn_records); }

int32_t MultiAnim_UpdatePassThrow(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t m = PFAM::Requested(actor);
  if ((m >= 1 && m <= 8) || (m >= 10 && m <= 16)) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_StepActor(actor);
    return 1;
  }
  if (m != 9) {
    PFAM::RecordPending(s, m, PFAM::Argument(actor));
    const int32_t now = PFAM::Requested(actor);
    if (now >= 1 && now <= 16) {
      s->pending_move = now;
      s->pending_move_argument = PFAM::Argument(actor);
    }
  }
  PASS_THROW_BLOCK block;
  std::memcpy(&block, s->params, sizeof block);
  if ((block.flags & PASS_THROW_QUEUE_BIT) && (m == 42 || m == 43 || (m >= 54 && m <= 72))) s->pending_move = m;
  PFAM::Turn(actor, block.window_start, block.window_end, block.turn_rate);
  return 0;
}

void MultiAnim_ExitPassThrow(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->anim_state) actor->anim_state->flag_word1 &= ~PASS_STATE_FLAG;
  Actor_ExitAnimState(actor);
}

int32_t MultiAnim_UpdatePassState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const PASS_BLOCK* q = MultiAnim_GetPassBlock(actor);
  if (q->out_of_bounds && PFAM::CarriesBall(actor)) PFAM::KeepInCourt(actor);
  PFAM::Turn(actor, q->release_time, q->window_end, q->turn_rate);
  if (q->start_motion) {
    const PASS_TURN_RECORD* r = MultiAnim_GetPassTurnRecord(actor);
    const float range = MultiAnim_ScaleByPassRange(actor, 1.0f);
    const float w = std::clamp((r ? r->aim_distance : 0.0f) / range + 0.2f, 0.625f, 1.0f);
    ANIM_STATE* s = actor->anim_state;
    s->speed = std::clamp(w, 0.0f, 1.0f);
    s->move_angle = r ? (r->aim_angle & 0xffff) : s->move_angle;
  }
  return 0;
}

void MultiAnim_ExitPassState(GAME_ACTOR* actor) {
  if (!actor) return;
  PFAM::ClearPassFlags(actor);
  Actor_ExitAnimState(actor);
}

void MultiAnim_ExitResizedPassState(GAME_ACTOR* actor) {
  if (!actor) return;
  Actor_RestoreSize(actor);
  MultiAnim_ExitPassState(actor);
}

float MultiAnim_ScaleByPassRange(const GAME_ACTOR* actor, float value) {
  PLAYER_GAME_STATE* gs = actor && actor->kind == ACTOR_KIND_PLAYER ? Player_GetActorGameState(actor) : nullptr;
  const float r = gs ? static_cast<float>(Player_GetRating(gs, 26)) : 25.0f;
  const float range = std::clamp((r - 25.0f) * 182.88f / 75.0f + PASS_RANGE_MIN, PASS_RANGE_MIN, PASS_RANGE_MAX);
  return value * range;
}

void MultiAnim_ResetCatchMarks(GAME_ACTOR* actor) {
  if (!actor) return;
  if (ANIM_STATE* s = actor->anim_state; s && s->busy_mark) {
    s->busy_mark = 0;
    s->busy_since = INFINITY;
  }
  const NAMED_SCRIPT_RECORD* script = actor->kind == ACTOR_KIND_PLAYER ? Player_GetScriptRecord(actor) : nullptr;
  if (script && script->next) return;
  if (actor->physics) {
    actor->physics->height_offset = 0.0f;
    actor->physics->stride_factor = 1.0f;
  }
}
