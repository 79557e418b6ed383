#include "gameplay/behavior/restarts/throw_in_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/teamai/states/one_shot_state.h"

namespace throw_in_rows_local {

namespace RS = restart_support;

constexpr int32_t kInbound = 8;
constexpr int32_t kLive = 10;
constexpr int32_t kAfterChange = 14;
constexpr float kNearSpot = 45.72f;
constexpr float kNearStanding = 60.96f;
constexpr float kSpotTolerance = 30.48f;
constexpr float kMarkerTolerance = 45.72f;
constexpr float kPlaceTolerance = 76.2f;
constexpr float kPlaceStanding = 182.88f;
constexpr float kPlaceSlowTime = 1.5f;
constexpr float kPlaceSlowSpeed = 0.5f;
constexpr float kEaseLow = 0.41f;
constexpr float kSpeedLow = 0.41f;
constexpr float kSpeedHigh = 0.9f;
constexpr float kSpeedBeyond = 0.91f;
constexpr float kSpeedNear = 152.4f;
constexpr float kSpeedSpan = 1219.2f;
constexpr float kSpeedFar = 1371.6f;
constexpr float kThrowDelay = 0.35f;
constexpr float kThrowSpread = 1.2f;
constexpr float kArmSpread = 1.5f;
constexpr int32_t kThrowMove = 123;
constexpr int32_t kThrowCategory = 0x1a;
constexpr int32_t kPoseCategory = 0x3e;
constexpr uint32_t kStandFlag = 0x40000000u;
constexpr uint32_t kArmPoses = 0x400u | 0x800u | 0x1000u;
constexpr uint32_t kHoldFlag = 0x200000u;
constexpr uint32_t kSprint = 0x1u;
constexpr uint32_t kTurn = 0x20u;
constexpr int32_t kOffFacing = 5460;
constexpr int32_t kLineFacing = 3641;
constexpr int32_t kQuarterTurn = 0x4000;
constexpr float kBaselineZ = 1432.56f;
constexpr float kSidelineX = 762.0f;
constexpr float kBaselineMargin = 100.0f;
constexpr float kLineMargin = 66.0f;
constexpr float kOnLineExtra = 30.48f;
constexpr float kTowardCourt = 20.0f;
constexpr float kRunNear = 60.96f;
constexpr float kRunFar = 213.36f;
constexpr float kWalkFar = 457.2f;
constexpr float kInboundTolerance = 20.0f;
constexpr float kInboundToleranceBit5 = 40.0f;
constexpr float kQuickInboundClear = 243.84f;
constexpr float kQuickInboundValue = 0.5f;
constexpr float kQuickInboundX = 731.52f;
constexpr float kQuickInboundZ = 1402.08f;
constexpr float kRestrictedNear = 182.88f;
constexpr float kRestrictedArrive = 60.96f;
constexpr float kRelaxedNear = 304.8f;
constexpr float kRelaxedTolerance = 60.96f;
constexpr float kRelaxedSpeed = 0.9f;
constexpr float kIdleStill = 1.0f;  // cm/s

// Words of the throw-in rows: 0-3 the spot, 4 the heading, then each row's.
struct THROW_IN_WORDS {
  float spot[4];
  int32_t heading;  // 4
  float w5;         // 5: arrived, throw time or start time
  float w6;         // 6: hold count or next arm change
  int32_t w7;       // 7: raised arm or on the line
  int32_t w8;       // 8: slow flag (heading of the hold)
  int32_t w9;       // 9: idle flag
  int32_t w10;      // 10: throw-in mode or the hook done
};

bool ThrowInTime() {
  return RS::State() == kAfterChange || Behavior_GetRestartRecord()->throw_in_pending;
}

bool Holds(const GAME_ACTOR* a) { return a && Actor_IsHoldingBall(a); }

// The eased magnitude within its bounds: no per-slot easing rate is kept
// yet, so the target is taken at once.
float Ease(float target) { return std::clamp(target, kEaseLow, 1.0f); }

void OutDirection(const float spot[4], float out[2]) {
  if (spot[2] > kBaselineZ) {
    out[0] = 0.0f;
    out[1] = 1.0f;
  } else if (spot[2] < -kBaselineZ) {
    out[0] = 0.0f;
    out[1] = -1.0f;
  } else if (spot[0] > kSidelineX) {
    out[0] = 1.0f;
    out[1] = 0.0f;
  } else {
    out[0] = -1.0f;
    out[1] = 0.0f;
  }
}

bool OpponentWithin(const GAME_ACTOR* a, float radius) {
  if (!a || !a->team || !a->team->opponent) return false;
  for (GAME_ACTOR* o = a->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    float p[4];
    RS::Position(o, p);
    if (RS::Distance(a, p) < radius) return true;
  }
  return false;
}

void Copy(float out[4], const float in[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = in[i];
}

BEHAVIOR_ENTRY* PushWords(GAME_ACTOR* actor, const BEHAVIOR_DESC* row, const float spot[4], int32_t heading) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, row);
  if (!e) return nullptr;
  THROW_IN_WORDS* w = Behavior_GetParams<THROW_IN_WORDS>(e);
  if (spot) Copy(w->spot, spot);
  w->spot[3] = 1.0f;
  w->heading = heading;
  return e;
}

}  // namespace throw_in_rows_local

namespace TIR = throw_in_rows_local;

const BEHAVIOR_DESC BEHAVIOR_THROW_IN_SPOT = {Behavior_UpdateThrowInSpot, nullptr, 0, &BEHAVIOR_THROW_IN_SPOT};
const BEHAVIOR_DESC BEHAVIOR_THROW_IN_HOLD = {Behavior_UpdateThrowInHold, nullptr, 0x1u, &BEHAVIOR_THROW_IN_HOLD};
const BEHAVIOR_DESC BEHAVIOR_THROW_IN_MARKER = {Behavior_UpdateThrowInMarker, nullptr, 0, &BEHAVIOR_THROW_IN_MARKER};
const BEHAVIOR_DESC BEHAVIOR_THROW_IN_PLACE = {Behavior_UpdateThrowInPlace, nullptr, 0, &BEHAVIOR_THROW_IN_PLACE};
const BEHAVIOR_DESC BEHAVIOR_TAKE_INBOUND_SPOT = {Behavior_UpdateTakeInboundSpot, nullptr, 0,
                                                  &BEHAVIOR_TAKE_INBOUND_SPOT};
const BEHAVIOR_DESC BEHAVIOR_GO_TO_POINT_RESTRICTED = {Behavior_UpdateGoToPointRestricted, nullptr, 0x2u,
                                                       &BEHAVIOR_GO_TO_POINT_RESTRICTED};
const BEHAVIOR_DESC BEHAVIOR_CARRY_RESTRICTED_BALL = {Behavior_UpdateCarryRestrictedBall, nullptr, 0x1u,
                                                      &BEHAVIOR_CARRY_RESTRICTED_BALL};
const BEHAVIOR_DESC BEHAVIOR_WAIT_FOR_RESTRICTED_MATE = {Behavior_UpdateWaitForRestrictedMate, nullptr, 0,
                                                         &BEHAVIOR_WAIT_FOR_RESTRICTED_MATE};
const BEHAVIOR_DESC BEHAVIOR_WALK_TO_POINT_RELAXED = {Behavior_UpdateWalkToPointRelaxed, nullptr, 0,
                                                      &BEHAVIOR_WALK_TO_POINT_RELAXED};

// The default set's idles that play once where he stands. A one-shot of a
// looping clip never ends: a standing loop would hold him locked when the
// ball comes, and a shuffle loop would carry him off along the line.
const uint32_t BEHAVIOR_INBOUND_IDLE_CLIP_NAMES[BEHAVIOR_INBOUND_IDLE_CLIPS] = {
    ANIM_CLIP_IDLE_LOOK,  ANIM_CLIP_IDLE_SHIFT, ANIM_CLIP_IDLE_STRETCH, ANIM_CLIP_IDLE_SHIFT, ANIM_CLIP_IDLE_LOOK,
    ANIM_CLIP_IDLE_SHIFT, ANIM_CLIP_IDLE_LOOK,  ANIM_CLIP_IDLE_STRETCH, ANIM_CLIP_IDLE_SHIFT, ANIM_CLIP_IDLE_LOOK,
    ANIM_CLIP_IDLE_SHIFT, ANIM_CLIP_IDLE_LOOK,  ANIM_CLIP_IDLE_STRETCH, ANIM_CLIP_IDLE_SHIFT};

GAME_ACTOR* Behavior_GetNearestReferee(const GAME_ACTOR* actor) {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  float p[4];
  TIR::RS::Position(actor, p);
  for (GAME_ACTOR* f = TIR::RS::FirstReferee(); f; f = Actor_GetNextOfKind(f)) {
    const float d = TIR::RS::Distance(f, p);
    if (!best || d < best_d) {
      best = f;
      best_d = d;
    }
  }
  return best;
}

int32_t Behavior_IsFirstRefereeFree() {
  const GAME_ACTOR* f = TIR::RS::FirstReferee();
  return f && !(f->body && (f->body->flags & ANIM_HOLD_BODY_FLAG)) ? 1 : 0;
}

BEHAVIOR_ENTRY* Behavior_PushHandBallOver(GAME_ACTOR* holder, GAME_ACTOR* target) {
  if (!holder || !target) return nullptr;
  if (Behavior_IsTopRow(holder, &BEHAVIOR_HAND_BALL_OVER)) return Behavior_GetTop(holder);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(holder, &BEHAVIOR_HAND_BALL_OVER);
  if (BEHAVIOR_HAND_BALL_OVER_PARAMS* w = Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(e)) w->target = target;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushHandBallToReferee(GAME_ACTOR* holder) {
  return Behavior_PushHandBallOver(holder, Behavior_GetNearestReferee(holder));
}

float Behavior_GetThrowInDistanceSpeed(float d) {
  if (d < TIR::kSpeedNear) return TIR::kSpeedLow;
  if (d > TIR::kSpeedFar) return TIR::kSpeedBeyond;
  return std::clamp(TIR::kSpeedLow + (TIR::kSpeedHigh - TIR::kSpeedLow) * (d - TIR::kSpeedNear) / TIR::kSpeedSpan,
                    TIR::kSpeedLow, TIR::kSpeedHigh);
}

float Behavior_DrawThrowTime(float now) { return now + TIR::kThrowDelay + TIR::kThrowSpread * TIR::RS::Random(); }
float Behavior_DrawArmChangeTime(float now) { return now + TIR::kArmSpread * TIR::RS::Random(); }

float Behavior_GetInboundLineMargin(const float spot[4], int32_t on_line) {
  float margin = std::fabs(spot[2]) > TIR::kBaselineZ ? TIR::kBaselineMargin
                                                      : (GameType_TestRuleBit(2, 5) ? TIR::kBaselineMargin : TIR::kLineMargin);
  if (on_line) margin += TIR::kOnLineExtra;
  return margin;
}

int32_t Behavior_IsOnInboundLine(const float p[4], const float spot[4], int32_t on_line) {
  float out[2];
  TIR::OutDirection(spot, out);
  const float dx = p[0] - spot[0], dz = p[2] - spot[2];
  if (std::sqrt(dx * dx + dz * dz) > Behavior_GetInboundLineMargin(spot, on_line)) return 0;
  // How far the actor stands from the spot toward the court.
  const float toward_court = -(dx * out[0] + dz * out[1]);
  return toward_court <= TIR::kTowardCourt ? 1 : 0;
}

int32_t Behavior_TryQuickInbound(GAME_ACTOR* thrower) {
  if (!thrower || GameType_TestRuleBit(2, 5) || Rules_IsInboundRestricted()) return 0;
  // The camera's quick-inbound option and the users' pass input are not in
  // the program yet: only a computer thrower-in's own pass is tried.
  if (!Behavior_IsComputerControlled(thrower)) return 0;
  GAME_ACTOR* receiver = Rules_GetState()->contest_actor;
  if (!receiver || receiver == thrower) return 0;
  if (Behavior_GetCallerPassQuality(thrower, receiver, BEHAVIOR_QUICK_INBOUND_MODE) < BEHAVIOR_CALLED_PASS_QUALITY)
    return 0;
  if (TIR::OpponentWithin(receiver, TIR::kQuickInboundClear)) return 0;
  float p[4];
  TIR::RS::Position(receiver, p);
  if (std::fabs(p[0]) > TIR::kQuickInboundX || std::fabs(p[2]) > TIR::kQuickInboundZ) return 0;
  return MultiAnim_CanPassTo(thrower, receiver);
}

int32_t Behavior_UpdateThrowInSpot(GAME_ACTOR* actor, void* params) {
  TIR::THROW_IN_WORDS* w = static_cast<TIR::THROW_IN_WORDS*>(params);
  if (TIR::Holds(actor)) {
    if (Behavior_IsFirstRefereeFree()) {
      Behavior_PushHandBallToReferee(actor);
      return BEHAVIOR_STAY;
    }
    if (w->w5 != 0.0f) return BEHAVIOR_POP;
  }
  const float d = TIR::RS::Distance(actor, w->spot);
  if (w->w5 == 0.0f || d > TIR::kNearSpot) {
    if (TIR::RS::IsLocked(actor)) return BEHAVIOR_STAY;
    if (actor && actor->anim_state) actor->anim_state->stance_request = 3;
    TIR::RS::SetButtons(actor, TIR::kSprint, 0);
    w->w5 = Rules_SteerActorTo(actor, w->spot, Behavior_GetThrowInDistanceSpeed(d), TIR::kSpotTolerance) ? 1.0f : 0.0f;
    return BEHAVIOR_STAY;
  }
  TIR::RS::SetAnimFlags(actor, TIR::kStandFlag, 1);
  if (actor && actor->anim_state) actor->anim_state->stance_request = 10;
  TIR::RS::SetStick(actor, 0.0f);
  if (TIR::RS::AngleGap(TIR::RS::Facing(actor), w->heading) > TIR::kOffFacing) {
    Anim_TurnActorTo(actor, w->heading);
    return BEHAVIOR_STAY;
  }
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  if (!r->throw_in_ready && TIR::ThrowInTime() && !TIR::RS::IsLocked(actor)) r->throw_in_ready = 1;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateThrowInHold(GAME_ACTOR* actor, void* params) {
  TIR::THROW_IN_WORDS* w = static_cast<TIR::THROW_IN_WORDS*>(params);
  if (actor && actor->anim_state) actor->anim_state->stance_request = 10;
  TIR::RS::SetAnimFlags(actor, TIR::kStandFlag, 1);
  if (!TIR::ThrowInTime()) return BEHAVIOR_POP;
  if (TIR::Holds(actor) && Behavior_IsFirstRefereeFree()) {
    Behavior_PushHandBallToReferee(actor);
    return BEHAVIOR_STAY;
  }
  if (!TIR::Holds(actor)) return BEHAVIOR_RUN_AGAIN;
  if (Anim_GetStateCategory(actor) != TIR::kPoseCategory) {
    TIR::RS::SetAnimFlags(actor, TIR::kArmPoses, 0);
    TIR::RS::SetAnimFlags(actor, TIR::kHoldFlag, 1);
    TIR::RS::SetButtons(actor, TIR::kSprint | TIR::kTurn, 0);
    if (Behavior_IsComputerOrAssisted(actor)) {
      TIR::RS::SetButtons(actor, 0x1u | 0x2u | 0x4u | 0x10u | 0x20u, 0);
      TIR::RS::SetStick(actor, 0.0f);
    }
  }
  if (Anim_GetStateCategory(actor) == TIR::kThrowCategory || w->w5 != 0.0f) {
    if (w->w5 == 0.0f) {
      TIR::RS::RequestMove(actor, 0);
      w->w5 = Behavior_DrawThrowTime(TIR::RS::Now());
      return BEHAVIOR_STAY;
    }
    if (TIR::RS::Now() > w->w5) {
      TIR::RS::RequestMove(actor, TIR::kThrowMove);
      w->w5 = 0.0f;
    }
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateThrowInMarker(GAME_ACTOR* actor, void* params) {
  if (!TIR::ThrowInTime()) return BEHAVIOR_POP;
  TIR::THROW_IN_WORDS* w = static_cast<TIR::THROW_IN_WORDS*>(params);
  if (TIR::Holds(actor)) {
    GAME_ACTOR* taker = Behavior_GetNearestReferee(actor);
    Behavior_PushHandBallOver(actor, taker ? taker : Rules_GetState()->inbounder);
    return BEHAVIOR_STAY;
  }
  if (w->w5 == 0.0f) w->w5 = TIR::RS::Now();
  const float d = TIR::RS::Distance(actor, w->spot);
  const bool standing = actor && actor->controller && actor->controller->stick_magnitude == 0.0f;
  if (d <= (standing ? TIR::kNearStanding : TIR::kNearSpot)) {
    if (actor && actor->anim_state) actor->anim_state->stance_request = 10;
    TIR::RS::SetButtons(actor, TIR::kTurn, 0);
    TIR::RS::SetStick(actor, 0.0f);
    TIR::RS::SetAnimFlags(actor, TIR::kStandFlag, 1);
    GAME_ACTOR* thrower = Rules_GetState()->inbounder;
    if (TIR::RS::State() == TIR::kAfterChange && TIR::Holds(thrower)) {
      if (w->w6 == 0.0f) {
        w->w6 = Behavior_DrawArmChangeTime(TIR::RS::Now());
      } else if (TIR::RS::Now() > w->w6) {
        const uint32_t pose = w->w7 ? 0x800u : 0x400u;
        const uint32_t have = actor && actor->anim_state ? actor->anim_state->flag_word1 : 0u;
        if (Behavior_GetRestartRecord()->throw_in_mode == 1) {
          if (!(have & pose)) {
            TIR::RS::SetAnimFlags(actor, TIR::kArmPoses, 0);
            TIR::RS::SetAnimFlags(actor, pose, 1);
          }
        } else {
          TIR::RS::SetAnimFlags(actor, TIR::kArmPoses, 0);
        }
        w->w6 = 0.0f;
      }
    }
    return BEHAVIOR_STAY;
  }
  TIR::RS::SetAnimFlags(actor, TIR::kArmPoses, 0);
  TIR::RS::SetButtons(actor, TIR::kSprint, 0);
  if (actor && actor->anim_state) actor->anim_state->stance_request = 3;
  if (TIR::RS::IsLocked(actor)) return BEHAVIOR_STAY;
  Rules_SteerActorTo(actor, w->spot, TIR::Ease(Behavior_GetThrowInDistanceSpeed(d)), TIR::kMarkerTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateThrowInPlace(GAME_ACTOR* actor, void* params) {
  if (!TIR::ThrowInTime()) return BEHAVIOR_POP;
  TIR::THROW_IN_WORDS* w = static_cast<TIR::THROW_IN_WORDS*>(params);
  if (TIR::Holds(actor)) {
    Behavior_PushHandBallToReferee(actor);
    return BEHAVIOR_STAY;
  }
  const float now = TIR::RS::Now();
  if (w->w5 == 0.0f) w->w5 = now;
  const float d = TIR::RS::Distance(actor, w->spot);
  const bool standing = actor && actor->controller && actor->controller->stick_magnitude == 0.0f;
  const bool arrived = standing ? d <= TIR::kPlaceStanding : d <= TIR::kPlaceTolerance;
  if (!arrived) {
    TIR::RS::SetAnimFlags(actor, TIR::kArmPoses, 0);
    TIR::RS::SetButtons(actor, TIR::kSprint, 0);
    const float target = now - w->w5 < TIR::kPlaceSlowTime ? TIR::kPlaceSlowSpeed : Behavior_GetThrowInDistanceSpeed(d);
    Rules_SteerActorTo(actor, w->spot, TIR::Ease(target), TIR::kPlaceTolerance);
    return BEHAVIOR_STAY;
  }
  TIR::RS::SetStick(actor, 0.0f);
  TIR::RS::SetAnimFlags(actor, 0x1000u, 1);
  if (actor && actor->anim_state) actor->anim_state->stance_request = 10;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateTakeInboundSpot(GAME_ACTOR* actor, void* params) {
  RULES_STATE* rules = Rules_GetState();
  if (TIR::RS::State() != TIR::kInbound || actor != rules->inbounder) return BEHAVIOR_POP;
  TIR::THROW_IN_WORDS* w = static_cast<TIR::THROW_IN_WORDS*>(params);
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  if (actor->anim_state && (actor->anim_state->flag_word1 & 0x40u)) actor->anim_state->flag_word1 &= ~(0x3e0u | 0x80000000u);
  if (actor->behavior_stack) actor->behavior_stack->flags |= 0x40u;
  if (std::fabs(w->spot[2]) > TIR::kBaselineZ && r->baseline_inbound && Behavior_TryQuickInbound(actor))
    return BEHAVIOR_POP;
  float p[4];
  TIR::RS::Position(actor, p);
  const bool bit5 = GameType_TestRuleBit(2, 5);
  const bool on_line = bit5 || Rules_IsInboundRestricted() ? w->w7 != 0 : Behavior_IsOnInboundLine(p, w->spot, w->w7) != 0;
  if (!on_line) {
    const float d = TIR::RS::Distance(actor, w->spot);
    if (d >= TIR::kRunNear && d <= TIR::kRunFar && TIR::RS::IsLocked(actor)) return BEHAVIOR_STAY;
    // With the ball he runs where he faces and turns slowly: a spot behind
    // him (one he slid past as he stopped on his line) is circled, ever
    // wider, and never reached. He turns to it where he stands first.
    const int32_t to_spot = TIR::RS::HeadingTo(actor, w->spot);
    if (TIR::Holds(actor) && TIR::RS::AngleGap(TIR::RS::Facing(actor), to_spot) > TIR::kQuarterTurn) {
      TIR::RS::SetStick(actor, 1.0f);
      TIR::RS::SetButtons(actor, TIR::kTurn, 1);
      TIR::RS::SetStickAngle(actor, to_spot);
      if (r->inbound_readiness == 2) r->inbound_readiness = 1;
      return BEHAVIOR_STAY;
    }
    const float far = d >= TIR::kWalkFar ? 1.0f : 0.0f;
    // The walk's speed snaps to the middle of its locomotion speed band.
    const float magnitude = Anim_GetLocomotionSpeed(actor, w->w8 ? (far ? 0.625f : 0.4f) : (far ? 0.9f : 0.625f));
    if (Rules_SteerActorTo(actor, w->spot, magnitude, bit5 ? TIR::kInboundToleranceBit5 : TIR::kInboundTolerance))
      w->w7 = 1;
    if (r->inbound_readiness == 2) r->inbound_readiness = 1;
    return BEHAVIOR_STAY;
  }
  w->w7 = 1;
  TIR::RS::SetStick(actor, 1.0f);
  TIR::RS::SetButtons(actor, TIR::kTurn, 1);
  TIR::RS::SetStickAngle(actor, w->heading);
  TIR::RS::SetAnimFlags(actor, TIR::kStandFlag, 1);
  if (!TIR::Holds(actor)) {
    if (TIR::RS::AngleGap(TIR::RS::Facing(actor), w->heading) <= TIR::kLineFacing) r->inbound_readiness = 2;
    // The idle waits until he stands: started while he still slides from
    // his walk, it would carry that motion on to its end.
    const bool standing = !TIR::RS::IsLocked(actor) && actor->anim_state && actor->anim_state->speed == 0.0f && actor->physics &&
                          std::hypot(actor->physics->velocity[0], actor->physics->velocity[2]) < TIR::kIdleStill;
    if (w->w9 && r->inbound_readiness == 2 && standing) {
      const uint32_t clip = BEHAVIOR_INBOUND_IDLE_CLIP_NAMES[TIR::RS::Draw() % BEHAVIOR_INBOUND_IDLE_CLIPS];
      TeamAI_StartOneShot(actor, Anim_FindSingleActorAnim(clip, 0, 1), 1.0f, 0, 0.0f);
      w->w9 = 0;
    }
    return BEHAVIOR_STAY;
  }
  if (!(r->inbound_readiness == 3 && !bit5) && TIR::RS::AngleGap(TIR::RS::Facing(actor), w->heading) > TIR::kLineFacing)
    return BEHAVIOR_STAY;
  TIR::RS::SetAnimFlags(actor, 0x10u, 1);
  if (actor->controller) actor->controller->assist_flags &= ~0x4u;
  return BEHAVIOR_POP;
}

int32_t Behavior_UpdateGoToPointRestricted(GAME_ACTOR* actor, void* params) {
  const uint32_t* words = static_cast<const uint32_t*>(params);
  const float* point = reinterpret_cast<const float*>(words);
  float speed;
  std::memcpy(&speed, &words[4], sizeof speed);
  const int32_t slow = static_cast<int32_t>(words[8]);
  const float d = TIR::RS::Distance(actor, point);
  float magnitude = slow && d < TIR::kRestrictedNear ? 0.41f : speed;
  Rules_SteerActorTo(actor, point, magnitude, TIR::kSpotTolerance);
  TIR::RS::SetButtons(actor, TIR::kSprint, words[5] != 0);
  if (d <= TIR::kRestrictedArrive) {
    TIR::RS::SetStick(actor, 0.0f);
    return BEHAVIOR_POP_AND_RUN;
  }
  const int32_t s = TIR::RS::State();
  if (s != 3 && s != 4 && magnitude <= 0.1f && !Rules_IsBallTakeRestricted(actor)) return BEHAVIOR_POP;
  if (words[6] && TIR::Holds(actor)) return BEHAVIOR_POP;
  if (words[7] && s == TIR::kLive) return BEHAVIOR_POP_AND_RUN;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateCarryRestrictedBall(GAME_ACTOR* actor, void* params) {
  if (!Rules_IsBallTakeRestricted(actor)) return BEHAVIOR_POP;
  if (!TIR::Holds(actor)) return BEHAVIOR_POP;
  return Behavior_UpdateGoToPointRestricted(actor, params);
}

int32_t Behavior_UpdateWaitForRestrictedMate(GAME_ACTOR* actor, void* params) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameMode_IsLocalVariant2() || !ball) return BEHAVIOR_POP;
  const GAME_ACTOR* h = ball->holder;
  if (!h || h->kind != ACTOR_KIND_PLAYER || !actor || h->team != actor->team || !Rules_IsBallTakeRestricted(h))
    return BEHAVIOR_POP;
  return Behavior_UpdateGoToPointRestricted(actor, params);
}

int32_t Behavior_UpdateWalkToPointRelaxed(GAME_ACTOR* actor, void* params) {
  if (TIR::RS::State() == TIR::kLive) return BEHAVIOR_POP_AND_RUN;
  const float* point = static_cast<const float*>(params);
  if (TIR::RS::Distance(actor, point) < TIR::kRelaxedNear && actor && actor->controller)
    actor->controller->assist_flags &= ~0x4u;
  TIR::RS::SetButtons(actor, TIR::kSprint, 0);
  // No walk speed is kept for the relaxed walk yet: its upper bound.
  return Rules_SteerActorTo(actor, point, TIR::kRelaxedSpeed, TIR::kRelaxedTolerance) ? BEHAVIOR_POP_AND_RUN : BEHAVIOR_STAY;
}

int32_t Behavior_IsThrowerInOnLine(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = actor ? Behavior_FindEntry(actor, &BEHAVIOR_TAKE_INBOUND_SPOT) : nullptr;
  return e && Behavior_GetParams<TIR::THROW_IN_WORDS>(e)->w7 ? 1 : 0;
}
int32_t Behavior_IsThrowerInWalkingInCourt(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = actor ? Behavior_FindEntry(actor, &BEHAVIOR_TAKE_INBOUND_SPOT) : nullptr;
  if (!e) return 0;
  const TIR::THROW_IN_WORDS* w = Behavior_GetParams<TIR::THROW_IN_WORDS>(e);
  const auto in_court = [](const float q[4]) {
    return std::fabs(q[2]) <= TIR::kBaselineZ && std::fabs(q[0]) <= TIR::kSidelineX;
  };
  // A spot inside the court (a check) is no throw-in from out of bounds.
  if (w->w7 || in_court(w->spot)) return 0;
  float p[4];
  TIR::RS::Position(actor, p);
  return in_court(p) ? 1 : 0;
}

BEHAVIOR_ENTRY* Behavior_PushTakeInboundSpot(GAME_ACTOR* actor, const float spot[4], int32_t heading) {
  BEHAVIOR_ENTRY* e = TIR::PushWords(actor, &BEHAVIOR_TAKE_INBOUND_SPOT, spot, heading);
  if (e) Behavior_GetParams<TIR::THROW_IN_WORDS>(e)->w9 = 1;
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushThrowInPlaceAt(GAME_ACTOR* actor, const float place[4], int32_t heading) {
  return TIR::PushWords(actor, &BEHAVIOR_THROW_IN_PLACE, place, heading);
}
BEHAVIOR_ENTRY* Behavior_PushThrowInSpot(GAME_ACTOR* actor, const float spot[4], int32_t heading) {
  return TIR::PushWords(actor, &BEHAVIOR_THROW_IN_SPOT, spot, heading);
}
BEHAVIOR_ENTRY* Behavior_PushThrowInMarker(GAME_ACTOR* actor, const float spot[4], int32_t heading) {
  return TIR::PushWords(actor, &BEHAVIOR_THROW_IN_MARKER, spot, heading);
}
