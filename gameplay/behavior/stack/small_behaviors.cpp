#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/behavior/stack/small_behaviors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/dead_ball_scene.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace small_behaviors_local {

constexpr float kSent = -1.0f;
constexpr int32_t kJumpBall = 7;
constexpr int32_t kAfterChange = 14;
constexpr float kOnGroundHeight = 91.44f;
constexpr int32_t kCategoryNoMoveOnGround = 0x3e;
constexpr float kSlowMagnitude = 0.625f;
constexpr float kPauseLength = 1.5f;
constexpr int32_t kHoldCategory = 0x24;
constexpr int32_t kWalkInCategory = 0x35;
constexpr float kBasketRange = 243.84f;
constexpr float kRampHint = 0.4f;
constexpr float kJogMagnitude = 0.41f;
constexpr int32_t kShotMove = 17;
constexpr float kHoldCountdown = 2.0f;
constexpr int32_t kFacingTolerance = 547;    // about 3 degrees
constexpr int32_t kBackToSeat = 17293;       // about 95 degrees
constexpr float kSettleReach = 45.72f;
constexpr float kSettleCountdown = 6.0f;
constexpr uint32_t kSettleClip = 0x63d0da5bu;
constexpr uint16_t kSettleBodyBit = 1u << 2;
constexpr float kHoldValue = BEHAVIOR_HOLD_VALUE;

float Now() { return GameTimer_GetRootSeconds(); }
float Step() { return GameTimer_GetLastStep(); }
int32_t GameState() { return GameType_GetCurrentStateId(); }
ACTOR_CONTROLLER* Control(GAME_ACTOR* a) { return a ? a->controller : nullptr; }
bool Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
void Unlock(GAME_ACTOR* a) {
  if (a && a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}
void StopStick(GAME_ACTOR* a) {
  if (ACTOR_CONTROLLER* c = Control(a)) c->stick_magnitude = 0.0f;
}
void StopStickAndAngle(GAME_ACTOR* a) {
  if (ACTOR_CONTROLLER* c = Control(a)) {
    c->stick_magnitude = 0.0f;
    c->stick_angle = 0;
  }
}
void Request(GAME_ACTOR* a, int32_t move) { Behavior_WriteRequestedMove(Control(a), move); }
void ClearButtons(GAME_ACTOR* a, uint32_t bits) {
  if (ACTOR_CONTROLLER* c = Control(a)) c->buttons &= ~bits;
}
void SetHint(GAME_ACTOR* a, int32_t hint) {
  if (a && a->anim_state) {
    a->anim_state->behavior_hint = hint;
    a->anim_state->behavior_hint_argument = 0;
  }
}
bool IsDefence(const GAME_ACTOR* a) { return a && a->team && a->team == Rules_GetState()->defence; }
GAME_ACTOR* CurrentHolder() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && !GameMode_IsLocalVariant2() ? b->holder : nullptr;
}
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
  return d < 0 ? -d : d;
}
template <class T>
T* Words(void* params) {
  return static_cast<T*>(params);
}
float& FloatWord(void* params, int32_t word) { return static_cast<float*>(params)[word]; }
int32_t& IntWord(void* params, int32_t word) { return static_cast<int32_t*>(params)[word]; }

// The dead-ball pose tables: poses of the dead-ball scene by name. Their
// rows are content: these name the default clip set's standing loops (a
// holder's dribble idle, everyone else's idle); a pose that no loaded
// package holds resolves to none.
ANIM_REF pose_holding_a[1] = {{ANIM_CLIP_DRIBBLE_IDLE, {}}};
ANIM_REF pose_free_a[4] = {{ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}};
ANIM_REF pose_holding_b[2] = {{ANIM_CLIP_DRIBBLE_IDLE, {}}, {ANIM_CLIP_DRIBBLE_IDLE, {}}};
ANIM_REF pose_free_b[4] = {{ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}, {ANIM_CLIP_IDLE, {}}};
const BEHAVIOR_POSE_TABLES pose_tables = {pose_holding_a, pose_free_a, pose_holding_b, pose_free_b};

void PlayPose(GAME_ACTOR* a, ANIM_REF* holding, int32_t holding_count, ANIM_REF* free, int32_t free_count) {
  ANIM_CLIP* clip = Actor_IsHoldingBall(a) ? Behavior_PickPoseAnim(holding, holding_count)
                                           : Behavior_PickPoseAnim(free, free_count);
  Behavior_PlaySettleAnim(a, clip, 1.0f, 0, 0.0f);
}

// The dead-ball poses' shared clears: no move, a still stick, released controls.
void DeadBallClears(GAME_ACTOR* a) {
  Request(a, 0);
  StopStickAndAngle(a);
  Behavior_ReleaseControls(a);
}

bool InCategories(const GAME_ACTOR* a, std::initializer_list<int32_t> categories) {
  const int32_t c = Anim_GetStateCategory(a);
  for (int32_t k : categories)
    if (c == k) return true;
  return false;
}

const ANIM_CLIP* CurrentClip(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}

}  // namespace small_behaviors_local

namespace SBL = small_behaviors_local;

const BEHAVIOR_CALLBACK BEHAVIOR_CALLBACK_TABLE[BEHAVIOR_CALLBACK_COUNT] = {nullptr};

// ------------------------------------------------- timed control writers

int32_t Behavior_UpdateRequestMoveAtTime(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_MOVE_WORDS* w = SBL::Words<BEHAVIOR_MOVE_WORDS>(params);
  SBL::StopStick(actor);
  if (w->time == SBL::kSent) return SBL::Locked(actor) ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
  if (SBL::Now() > w->time) {
    w->time = SBL::kSent;
    SBL::Request(actor, w->move);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateRequestMoveOnGround(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_MOVE_WORDS* w = SBL::Words<BEHAVIOR_MOVE_WORDS>(params);
  const int32_t state = SBL::GameState();
  if ((state == SBL::kAfterChange || state == GAME_STATE_DEAD_BALL) && actor->physics &&
      actor->physics->position[1] > SBL::kOnGroundHeight) {
    SBL::Unlock(actor);
    return BEHAVIOR_POP_AND_RUN;
  }
  SBL::StopStick(actor);
  const bool held_heading = actor->anim_player && (actor->anim_player->player_flags & 1u);
  if (Anim_GetStateCategory(actor) != SBL::kCategoryNoMoveOnGround && !held_heading) {
    if (w->time == SBL::kSent) return SBL::Locked(actor) ? BEHAVIOR_STAY : BEHAVIOR_POP_AND_RUN;
    w->time = SBL::kSent;
    SBL::Request(actor, w->move);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDefenderHoldStick(GAME_ACTOR* actor, void* params) {
  if (!SBL::IsDefence(actor)) return BEHAVIOR_POP;
  const BEHAVIOR_HOLD_STICK_WORDS* w = SBL::Words<BEHAVIOR_HOLD_STICK_WORDS>(params);
  if (SBL::Now() < w->end_time && SBL::GameState() != GAME_STATE_LIVE) {
    if (ACTOR_CONTROLLER* c = SBL::Control(actor)) {
      c->stick_magnitude = w->magnitude;
      c->stick_angle = w->angle;
    }
    return BEHAVIOR_STAY;
  }
  return BEHAVIOR_POP_AND_RUN;
}

int32_t Behavior_UpdateSlowThenStop(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_SLOW_STOP_WORDS* w = SBL::Words<BEHAVIOR_SLOW_STOP_WORDS>(params);
  const float now = SBL::Now();
  if (now > w->end_time) return BEHAVIOR_POP;
  SBL::ClearButtons(actor, 1u);
  if (ACTOR_CONTROLLER* c = SBL::Control(actor)) {
    if (now >= w->stop_time) c->stick_magnitude = 0.0f;
    else if (c->stick_magnitude > SBL::kSlowMagnitude) c->stick_magnitude = SBL::kSlowMagnitude;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStandStillUntil(GAME_ACTOR* actor, void* params) {
  if (Behavior_IsComputerOrAssisted(actor) && SBL::Now() < SBL::FloatWord(params, BEHAVIOR_STAND_STILL_END_WORD)) {
    SBL::StopStick(actor);
    return BEHAVIOR_STAY;
  }
  return BEHAVIOR_POP_AND_RUN;
}

int32_t Behavior_UpdateRequestMoveOnce(GAME_ACTOR* actor, void* params) {
  SBL::Request(actor, SBL::IntWord(params, 0));
  if (ACTOR_CONTROLLER* c = SBL::Control(actor)) c->move_arg = SBL::IntWord(params, 1);
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateRunCallbackOnce(GAME_ACTOR* actor, void* params) {
  const int32_t index = SBL::IntWord(params, BEHAVIOR_CALLBACK_WORD) - 1;
  if (index >= 0 && index < BEHAVIOR_CALLBACK_COUNT && BEHAVIOR_CALLBACK_TABLE[index])
    BEHAVIOR_CALLBACK_TABLE[index](actor, params);
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateWaitUntil(GAME_ACTOR*, void* params) {
  return SBL::Now() > SBL::FloatWord(params, BEHAVIOR_WAIT_END_WORD) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateRequestMove167(GAME_ACTOR* actor, void*) {
  SBL::StopStick(actor);
  SBL::Request(actor, 167);
  return SBL::Locked(actor) ? BEHAVIOR_POP_AND_RUN : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHintFiveUntilStateChange(GAME_ACTOR* actor, void*) {
  SBL::StopStick(actor);
  SBL::SetHint(actor, 5);
  return SBL::GameState() == SBL::kJumpBall ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t Behavior_UpdateStickRamp(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_RAMP_WORDS* w = SBL::Words<BEHAVIOR_RAMP_WORDS>(params);
  const float now = SBL::Now();
  const float span = w->end_time - w->start_time;
  float m = span > 0.0f ? w->start_magnitude + (w->end_magnitude - w->start_magnitude) * (now - w->start_time) / span
                        : w->end_magnitude;
  m = std::clamp(m, std::min(w->start_magnitude, w->end_magnitude), std::max(w->start_magnitude, w->end_magnitude));
  if (ACTOR_CONTROLLER* c = SBL::Control(actor)) {
    c->stick_magnitude = m;
    c->stick_angle = w->angle;
    c->buttons &= ~0x21u;
  }
  if (actor->anim_state) {
    if (m <= SBL::kRampHint) actor->anim_state->behavior_hint = 3;
    actor->anim_state->behavior_hint_argument = 0;
  }
  const float remaining = Actor_IsOutsideCourt(actor, 0.0f) ? 0.0f : w->end_time - now;
  return remaining <= 0.0f ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateJogBackUntilTeamBall(GAME_ACTOR* actor, void*) {
  const GAME_ACTOR* handler = Actor_GetBallHandler();
  if (handler && actor->team && handler->team == actor->team) return BEHAVIOR_POP_AND_RUN;
  if (ACTOR_CONTROLLER* c = SBL::Control(actor)) {
    c->buttons &= ~1u;
    const int32_t d = actor->team && actor->team->court_side ? actor->team->court_side->attack_direction : 1;
    c->stick_angle = d > 0 ? 0x8000 : 0;
    c->stick_magnitude = SBL::kJogMagnitude;
  }
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- dead-ball idles

int32_t Behavior_UpdateDeadBallPause(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_DEAD_BALL_WORDS* w = SBL::Words<BEHAVIOR_DEAD_BALL_WORDS>(params);
  SBL::Request(actor, 0);
  SBL::StopStickAndAngle(actor);
  w->timer += SBL::Step();
  return w->timer >= SBL::kPauseLength ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallIdle(GAME_ACTOR* actor, void*) {
  SBL::DeadBallClears(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallWaitForBall(GAME_ACTOR* actor, void*) {
  if (Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  SBL::StopStickAndAngle(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallHoldThenMove(GAME_ACTOR* actor, void* params) {
  if (!Actor_IsHoldingBall(actor) || Anim_GetStateCategory(actor) != SBL::kHoldCategory) return BEHAVIOR_POP;
  BEHAVIOR_DEAD_BALL_WORDS* w = SBL::Words<BEHAVIOR_DEAD_BALL_WORDS>(params);
  SBL::StopStickAndAngle(actor);
  Behavior_StepHoldPhases(actor, &w->phase, &w->timer, w->argument);
  return BEHAVIOR_STAY;
}

void Behavior_StepHoldPhases(GAME_ACTOR* actor, int32_t* phase, float* countdown, int32_t move) {
  if (!phase || !countdown) return;
  switch (*phase) {
    case 1:
      if (!SBL::Locked(actor)) {
        *countdown = SBL::kHoldCountdown;
        *phase = 2;
      }
      break;
    case 2:
      if (*countdown <= 0.0f) {
        SBL::Request(actor, move);
        *phase = 3;
      } else {
        *countdown -= SBL::Step();
      }
      break;
    case 3:
      *phase = 1;
      break;
    default:
      break;
  }
}

int32_t Behavior_UpdateHoldBallIdle(GAME_ACTOR* actor, void*) {
  Behavior_ReleaseControls(actor);
  return Actor_IsHoldingBall(actor) ? BEHAVIOR_STAY : BEHAVIOR_POP;
}

int32_t Behavior_UpdateDeadBallWatchBall(GAME_ACTOR* actor, void*) {
  SBL::StopStickAndAngle(actor);
  if (Actor_IsHoldingBall(actor) && !SBL::InCategories(actor, {10, 22, 23, 38, 39})) {
    SBL::Request(actor, SBL::kShotMove);
    if (ACTOR_CONTROLLER* c = SBL::Control(actor)) c->move_arg = 0;
    return BEHAVIOR_STAY;
  }
  GAME_ACTOR* user = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !user; p = Actor_GetNextOfKind(p))
    if (p->controller && p->controller->user_slot != -1) user = p;
  if (!user) return BEHAVIOR_POP;
  RULES_DEAD_BALL_SCENE* scene = Rules_GetDeadBallScene();
  if (scene->step == 2 && scene->player == user && (scene->ball_flags & RULES_SCENE_BALL_WATCH)) {
    const int32_t ball_state = Rules_GetBallState();
    if (ball_state == 4 || ball_state == 7 || ball_state == 9) {
      scene->flags |= RULES_SCENE_BALL_SETTLED;
      return BEHAVIOR_POP;
    }
    return BEHAVIOR_STAY;
  }
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateDeadBallWalkToBasket(GAME_ACTOR* actor, void*) {
  if (!Actor_IsHoldingBall(actor) || Anim_GetStateCategory(actor) == SBL::kWalkInCategory) return BEHAVIOR_POP;
  if (ACTOR_CONTROLLER* c = SBL::Control(actor)) {
    c->stick_magnitude = 1.0f;
    c->buttons |= 1u;
    c->stick_angle = Rules_GetAngleToBasket(actor);
  }
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  if (Player_GetDistanceToPoint(actor, basket) < SBL::kBasketRange) SBL::Request(actor, 25);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallPoseA(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_DEAD_BALL_WORDS* w = SBL::Words<BEHAVIOR_DEAD_BALL_WORDS>(params);
  SBL::DeadBallClears(actor);
  if (Behavior_IsDeadBallBusy(actor) || w->phase != 2) return BEHAVIOR_STAY;
  if (w->timer > 0.0f) {
    w->timer -= SBL::Step();
    return BEHAVIOR_STAY;
  }
  SBL::PlayPose(actor, SBL::pose_holding_a, 1, SBL::pose_free_a, 4);
  w->phase = 0;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDeadBallPoseB(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_DEAD_BALL_WORDS* w = SBL::Words<BEHAVIOR_DEAD_BALL_WORDS>(params);
  SBL::DeadBallClears(actor);
  if (Behavior_IsDeadBallBusy(actor) || w->phase > 3) return BEHAVIOR_STAY;
  switch (w->phase) {
    case 0:
    case 1:
      SBL::PlayPose(actor, SBL::pose_holding_b, 2, SBL::pose_free_b, 4);
      w->phase = 2;
      break;
    case 2:
      if (!actor->anim_state || actor->anim_state->desc != &ANIM_STATE_SINGLE_CLIP) w->phase = 3;
      break;
    case 3:
      Rules_OnScenePoseFinished(actor);
      return BEHAVIOR_POP;
    default:
      break;
  }
  return BEHAVIOR_STAY;
}

ANIM_CLIP* Behavior_PickPoseAnim(ANIM_REF* table, int32_t count) {
  if (!table || count <= 0) return nullptr;
  const uint32_t r = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  return Anim_GetRefAnimation(&table[r % static_cast<uint32_t>(count)]);
}

int32_t Behavior_IsDeadBallBusy(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && s->desc != &ANIM_STATE_SINGLE_CLIP) return 1;
  if (s->desc == &ANIM_STATE_ACTION) {
    const LOCOMOTION_BLOCK* w = MultiAnim_LocomotionBlock(const_cast<ANIM_STATE*>(s));
    const LOCOMOTION_ENTRY* r = w ? w->active.entry : nullptr;
    if (r) {
      const uint32_t mask = (r->flags_b & (1u << 30)) ? 0x40FFF000u : 0x00FFF000u;
      if (r->flags_b & mask) return 1;
    }
  }
  return 0;
}

void Behavior_DeadBallWanderPoint(float out[4], float angle_degrees, float distance_feet) {
  if (!out) return;
  const RULES_STATE* r = Rules_GetState();
  const int32_t dir = r->offence && r->offence->court_side ? r->offence->court_side->attack_direction : 1;
  int32_t h = Util_DegreesToAngle16(angle_degrees);
  if (dir > 0) h += 0x8000;
  h = static_cast<int16_t>(static_cast<uint16_t>(h));
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(h, &s, &c);
  const float d = distance_feet * 30.48f;
  out[0] = s * d;
  out[1] = 0.0f;
  out[2] = static_cast<float>(dir) * 1274.445f + c * d;
  out[3] = 1.0f;
}

void Behavior_DeadBallMarkStep(float* timer, int32_t move, GAME_ACTOR* actor, int32_t* phase) {
  if (!timer || !phase) return;
  if (*phase == 1) {
    *timer = SBL::kHoldCountdown;
    *phase = 2;
  } else if (*phase == 2) {
    *timer -= SBL::Step();
    if (*timer <= 0.0f && MultiAnim_CanStartMove(actor)) {
      SBL::Request(actor, move);
      *phase = 3;
    }
  }
}

// ------------------------------------------------- stack-flag idles

int32_t Behavior_UpdateIdleSetStackBit0(GAME_ACTOR* actor, void*) {
  Behavior_SetStackFlag0(actor, 1);
  Behavior_ReleaseControls(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateIdleClearStackBit0(GAME_ACTOR* actor, void*) {
  Behavior_ReleaseControls(actor);
  Behavior_SetStackFlag0(actor, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdatePinnedUntilBallFree(GAME_ACTOR* actor, void*) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->state != 7 && SBL::CurrentHolder() != actor) return BEHAVIOR_STAY;
  if (actor->behavior_stack) actor->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
  return BEHAVIOR_POP;
}

// ------------------------------------------------- game-state reactions

int32_t Behavior_UpdateWaitButton1State8(GAME_ACTOR* actor, void*) {
  SBL::ClearButtons(actor, 1u);
  if (GameType_GetDrillFlagWord() == 0 && SBL::GameState() == GAME_STATE_DEAD_BALL) {
    SBL::StopStick(actor);
    return BEHAVIOR_STAY;
  }
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateReactToScore(GAME_ACTOR* actor, void* params) {
  if (actor->anim_state && actor->anim_state->event_mark) {
    SBL::Request(actor, 151);
    return BEHAVIOR_STAY;
  }
  if (SBL::Now() > SBL::FloatWord(params, BEHAVIOR_REACT_END_WORD)) return BEHAVIOR_POP;
  const bool winning = Rules_GetScoreMargin(actor->team) > 0;
  const bool player = actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH;
  SBL::Request(actor, player ? (winning ? 137 : 143) : (winning ? 134 : 142));
  SBL::ClearButtons(actor, 1u);
  SBL::StopStick(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateTimedHolderMove17(GAME_ACTOR* actor, void* params) {
  float& fire = SBL::FloatWord(params, BEHAVIOR_HOLDER_FIRE_WORD);
  if (SBL::CurrentHolder() == actor && fire > 0.0f && fire < SBL::Now()) {
    SBL::Request(actor, SBL::kShotMove);
    fire = 0.0f;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdatePlayGameTypeAnim(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GAME_TYPE_ANIM_WORDS* w = SBL::Words<BEHAVIOR_GAME_TYPE_ANIM_WORDS>(params);
  if (!w->started) {
    if (w->record || GameType_IsActorInSpecialAnim(actor) || !SBL::Locked(actor)) {
      GameType_PlayActorAnim(actor, w->kind, w->record, w->speed);
      w->started = 1;
    }
    return BEHAVIOR_STAY;
  }
  return !GameType_IsActorInSpecialAnim(actor) && !SBL::Locked(actor) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateGameTypeIdle(GAME_ACTOR* actor, void*) {
  SBL::StopStick(actor);
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_COACH:
    case ACTOR_KIND_SECOND_COACH:
    case ACTOR_KIND_GAME_TYPE_B:
      if (actor->physics) actor->physics->hold_value = SBL::kHoldValue;
      break;
    default:
      break;
  }
  GameType_StartActorIdle(actor, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateFaceAwayFrozen(GAME_ACTOR* actor, void*) {
  Behavior_ReleaseControls(actor);
  if (!Behavior_IsTeaserActive() && actor->physics) {
    const float* p = actor->physics->position;
    Anim_TurnActorTo(actor, static_cast<int32_t>(Util_Atan2Angle16(p[0], p[2])));
    actor->flags |= ACTOR_FLAG_SKIP;
  }
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- stand spots

int32_t Behavior_UpdateTurnAwayFromStandSpot(GAME_ACTOR* actor, void*) {
  float spot[4];
  Player_GetStandTarget(actor, 1, spot);
  const float* p = actor->physics ? actor->physics->position : spot;
  const int32_t wanted = static_cast<int32_t>(Util_Atan2Angle16(p[0] - spot[0], p[2] - spot[2]));
  const int32_t facing = Anim_GetActorFacing(actor);
  ACTOR_CONTROLLER* c = SBL::Control(actor);
  if (SBL::Gap(wanted, facing) < SBL::kFacingTolerance) {
    if (c) {
      c->buttons &= ~0x20u;
      c->stick_angle = facing;
      c->stick_magnitude = 0.0f;
    }
    return BEHAVIOR_POP_AND_RUN;
  }
  if (c) {
    c->buttons |= 0x20u;
    c->stick_angle = wanted;
    c->stick_magnitude = 1.0f;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSettleAtStandSpot(GAME_ACTOR* actor, void* params) {
  float spot[4];
  Player_GetStandTarget(actor, 2, spot);
  const float* p = actor->physics ? actor->physics->position : spot;
  if (std::fabs(p[0]) - std::fabs(spot[0]) <= SBL::kSettleReach) {
    const int32_t facing = Anim_GetActorFacing(actor);
    const int32_t toward = player_geometry_inline::AngleTo(p, spot);
    if (SBL::Gap(facing, toward) > SBL::kBackToSeat) {
      ACTOR_CONTROLLER* c = SBL::Control(actor);
      if (c) {
        c->buttons &= ~0x228u;
        c->stick_angle = facing;
        c->stick_magnitude = 0.0f;
      }
      float& countdown = SBL::FloatWord(params, BEHAVIOR_SETTLE_COUNTDOWN_WORD);
      ANIM_REF ref = {SBL::kSettleClip, {}};
      const ANIM_CLIP* clip = Anim_GetRefAnimation(&ref);
      if (SBL::CurrentClip(actor) != clip) {
        if (actor->body) actor->body->kind_mask &= static_cast<uint16_t>(~SBL::kSettleBodyBit);
        countdown = SBL::kSettleCountdown;
        Behavior_PlaySettleAnim(actor, clip, 1.0f, 1, 0.0f);
        return BEHAVIOR_STAY;
      }
      countdown -= SBL::Step();
      if (!Behavior_IsAtStandSpot(actor, 1) && countdown >= 0.0f) return BEHAVIOR_STAY;
    }
  }
  SBL::Unlock(actor);
  return BEHAVIOR_POP_AND_RUN;
}

int32_t Behavior_IsAtStandSpot(GAME_ACTOR* actor, int32_t fine) {
  if (!actor || (actor->kind != ACTOR_KIND_BENCH && actor->kind != ACTOR_KIND_COACH &&
                 actor->kind != ACTOR_KIND_SECOND_COACH))
    return 0;
  float spot[4];
  Player_GetStandTarget(actor, 2, spot);
  const float reach = fine ? 15.24f : 30.48f;
  return Player_GetDistanceToPoint(actor, spot) < reach ? 1 : 0;
}

void Behavior_PlaySettleAnim(GAME_ACTOR* actor, const ANIM_CLIP* clip, float speed, int32_t loop, float start) {
  if (!actor || !clip) return;
  (void)loop;  // the clip's own loop flag decides how the player wraps it
  SBL::Unlock(actor);
  Anim_PlayOnActorSimple(actor, clip, start, 0.0f, speed, 0, 0, 0, nullptr);
  uint8_t block[ANIM_STATE_PARAMS_BYTES] = {};
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_SINGLE_CLIP, block);
}

const BEHAVIOR_POSE_TABLES& Behavior_GetPoseTables() { return SBL::pose_tables; }
