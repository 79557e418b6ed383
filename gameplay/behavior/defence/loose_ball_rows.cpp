#include "gameplay/behavior/defence/loose_ball_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_scripted_move.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/ball_contest.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/team_ai_decisions.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"

namespace loose_ball_rows_local {

constexpr uint32_t kClearedButtons = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5);
constexpr uint32_t kButton0 = 1u << 0;
constexpr uint32_t kButton5 = 1u << 5;
constexpr uint32_t kBringBallButtons = (1u << 3) | (1u << 5) | (1u << 9);
constexpr uint32_t kFrontcourtReactionMask = 256;
constexpr int32_t kWalkInKind = 12;
constexpr float kSpotSlowMagnitude = 0.4f;
constexpr float kSpotWalkMagnitude = 0.625f;
constexpr float kBringBallReach = 182.88f;
constexpr float kLooseBallLookAhead = 0.75f;
constexpr float kBasketZ = 1274.445f;
constexpr float kBalanceReach = 723.9f;
constexpr float kBalanceNear = 304.8f;
constexpr float kBalanceMirror = 243.84f;
constexpr float kBalanceWing = 571.5f;  // 762 x 0.75
constexpr float kBalanceHalfWidth = 746.76f;
constexpr float kBalanceDepth = 975.36f;
constexpr float kBalanceTolerance = 30.48f;
constexpr float kRoomReach = 304.8f;
constexpr float kRoomDistance = 335.28f;
constexpr float kFrontcourtDepth = 152.4f;
constexpr float kFrontcourtLaneX = 335.28f;
constexpr int32_t kMoveToFrontcourt = 54;
constexpr int32_t kPassMove = 1;
constexpr int32_t kHoldMove = 17;
constexpr int32_t kCentreMove = 110;
constexpr float kWanderHomeChance = 0.3f;
constexpr float kWanderReach = 609.6f;
constexpr float kWanderHalfWidth = 701.04f;
constexpr float kWanderNear = 548.64f;
constexpr float kWanderFar = 1371.6f;
constexpr float kWanderArrive = 30.48f;
constexpr float kWanderHoldMin = 1.0f;
constexpr float kWanderHoldSpan = 1.5f;
constexpr float kCrashDepth = 304.8f;
constexpr int32_t kShadowStopCategory = 0x4b;

float Now() { return GameTimer_GetRootSeconds(); }
int32_t State() { return GameType_GetCurrentStateId(); }
bool Holding(const GAME_ACTOR* a) { return Actor_IsHoldingBall(a) != 0; }
bool Lv2() { return GameMode_IsLocalVariant2() != 0; }
GAME_BALL* Ball() { return Ball_GetCurrentBall(); }
int32_t BallState() { return Ball()->state; }
bool StateIn(int32_t s, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), s) != set.end(); }
TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
TEAM_GAME_RECORD* Defence() { return Rules_GetState()->defence; }
float OffenceDir() { return static_cast<float>(Actor_GetAttackDirection(Offence())); }

const float* Pos(const GAME_ACTOR* a) {
  static const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : origin;
}
float Dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

void InputClear(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c || (c->user_slot != -1 && c->assist_flags == 0)) return;
  c->buttons &= ~kClearedButtons;
  c->stick_magnitude = 0.0f;
}
void StickOff(GAME_ACTOR* a) {
  if (a && a->controller) a->controller->stick_magnitude = 0.0f;
}
void ClearButtons(GAME_ACTOR* a, uint32_t bits) {
  if (a && a->controller) a->controller->buttons &= ~bits;
}
int32_t Chase(GAME_ACTOR* a, int32_t mode) { return Rules_TryChaseLooseBall(a, Ball(), mode); }
void Steer(GAME_ACTOR* a, const float point[4], float tolerance = 0.0f) {
  Rules_SteerActorTo(a, point, 1.0f, tolerance);
}
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// A signed 16-bit difference, as a size.
int32_t AngleGap(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b)))); }

bool TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == row;
}
bool ComputerOrAssisted(const GAME_ACTOR* a) {
  return a->controller && (a->controller->user_slot == -1 || a->controller->assist_flags != 0);
}

// The team-mate whose top behaviour is the free-throw spot; null none.
GAME_ACTOR* FreeThrowTaker(GAME_ACTOR* a) {
  if (!a->team) return nullptr;
  for (GAME_ACTOR* q = a->team->first_player; q; q = Actor_GetNextTeammate(q))
    if (q != a && TopIs(q, &Behavior_TakeFreeThrowSpot)) return q;
  return nullptr;
}

// The first user-controlled player of the player list.
GAME_ACTOR* FirstUserPlayer() {
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q))
    if (q->controller && q->controller->user_slot != -1) return q;
  return nullptr;
}

// The midpoint of the away team's first two on-court players.
bool AwayMidpoint(float out[4]) {
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  GAME_ACTOR* a = away ? away->first_player : nullptr;
  GAME_ACTOR* b = a ? Actor_GetNextTeammate(a) : nullptr;
  if (!a || !b) return false;
  for (int32_t i = 0; i < 3; ++i) out[i] = (Pos(a)[i] + Pos(b)[i]) * 0.5f;
  out[3] = 1.0f;
  return true;
}

// The wanderer's next target: home with chance 0.3, else a point on the
// line from the holder through the actor, moved by up to 609.6 either way.
void DrawWanderTarget(GAME_ACTOR* a, const GAME_ACTOR* holder, BEHAVIOR_PRACTICE_WANDER_PARAMS* p) {
  if (RandomFloat() < kWanderHomeChance) {
    for (int32_t i = 0; i < 4; ++i) p->target[i] = p->home[i];
    return;
  }
  const float shift = RandomFloat() * (2.0f * kWanderReach) - kWanderReach;
  const float* at = Pos(a);
  const float dx = at[0] - Pos(holder)[0], dz = at[2] - Pos(holder)[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  const float ux = len > 0.0f ? dx / len : 0.0f, uz = len > 0.0f ? dz / len : 0.0f;
  const bool positive = OffenceDir() >= 1.0f;
  p->target[0] = std::clamp(at[0] + ux * shift, -kWanderHalfWidth, kWanderHalfWidth);
  p->target[1] = 0.0f;
  p->target[2] = positive ? std::clamp(at[2] + uz * shift, kWanderNear, kWanderFar)
                          : std::clamp(at[2] + uz * shift, -kWanderFar, -kWanderNear);
  p->target[3] = 1.0f;
}

}  // namespace loose_ball_rows_local

namespace LBL = loose_ball_rows_local;

const BEHAVIOR_DESC Behavior_TakeFreeThrowSpot = {Actor_UpdateFreeThrowSpot, Behavior_FreeThrowExit, 0,
                                                  &Behavior_TakeFreeThrowSpot};
const BEHAVIOR_DESC Behavior_BringBallToShooter = {Actor_UpdateBringBall, nullptr, 0, &Behavior_BringBallToShooter};
const BEHAVIOR_DESC Behavior_GoToLooseBall = {Actor_UpdateGoToLooseBall, nullptr, BEHAVIOR_ROW_NO_REACTIONS,
                                              &Behavior_GoToLooseBall};
const BEHAVIOR_DESC Behavior_BalanceFloor = {Actor_UpdateBalanceFloor, nullptr, 0, &Behavior_BalanceFloor};
const BEHAVIOR_DESC Behavior_ShadowUserPlayer = {Actor_UpdateShadowUser, Behavior_DrillExit,
                                                 BEHAVIOR_ROW_NO_REACTIONS, &Behavior_ShadowUserPlayer};
const BEHAVIOR_DESC Behavior_GiveShooterRoom = {Actor_UpdateGiveShooterRoom, Behavior_RoomExit, 0,
                                                &Behavior_GiveShooterRoom};
const BEHAVIOR_DESC Behavior_StayInFrontcourt = {Actor_UpdateStayInFrontcourt, nullptr, 0, &Behavior_StayInFrontcourt};
const BEHAVIOR_DESC Behavior_PracticeWander = {Actor_UpdatePracticeWander, nullptr, 0, &Behavior_PracticeWander};
const BEHAVIOR_DESC Behavior_PracticeCentre = {Actor_UpdatePracticeCentre, nullptr, 0, &Behavior_PracticeCentre};
const BEHAVIOR_DESC Behavior_PracticeHold = {Actor_UpdatePracticeHold, nullptr, 0, &Behavior_PracticeHold};
const BEHAVIOR_DESC Behavior_PracticeRebound = {Actor_UpdatePracticeRebound, nullptr, BEHAVIOR_ROW_LOOSE_BALL,
                                                &Behavior_PracticeRebound};

const float Actor_LooseBallDelays[LOOSE_BALL_SCALE_LEVELS] = {0.5f, 0.3f, 0.3f, 0.3f, 0.3f};

// ------------------------------------------------- free throws

int32_t Actor_UpdateFreeThrowSpot(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_FREE_THROW_SPOT_PARAMS*>(params);
  if (!a || !p || LBL::State() != LOOSE_BALL_FREE_THROW_STATE) return 1;
  ACTOR_CONTROLLER* c = a->controller;
  LBL::ClearButtons(a, LBL::kButton5);
  GAME_BALL* ball = p->ball ? p->ball : LBL::Ball();

  if (LBL::Holding(a) && p->reached) {
    LBL::StickOff(a);
    GAME_ACTOR* shooter = Rules_GetState()->protected_actor;
    if (!shooter) return 0;
    if (Behavior_CanShooterReceive(shooter) && MultiAnim_CanGiveBall(a, shooter)) {
      p->reached = 0;
      p->turn_requested = 0;
      Behavior_GiveBall(a, shooter, 0, 0);
    }
    return 0;
  }
  if (LBL::StateIn(ball->state, {0, 4, 7, 8})) {
    p->reached = 0;
    p->turn_requested = 0;
    Rules_TryChaseLooseBall(a, ball, 2);
    return 0;
  }
  const float d = LBL::Dist(LBL::Pos(a), p->spot);
  if (d > LOOSE_BALL_SPOT_REACHED && !p->reached) {
    LBL::Steer(a, p->spot);
    if (!p->turn_requested) {
      Anim_RequestWalkIn(a, p, LBL::kWalkInKind, 0);
      p->turn_requested = 1;
    }
    if (c) {
      const float cap = d <= LOOSE_BALL_SPOT_SLOW ? LBL::kSpotSlowMagnitude : LBL::kSpotWalkMagnitude;
      c->stick_magnitude = std::min(c->stick_magnitude, cap);
      c->buttons &= ~LBL::kButton0;
    }
    return 0;
  }
  p->reached = 1;
  const int32_t goal = static_cast<int32_t>(Util_Atan2Angle16(p->heading[0], p->heading[2])) & 0xFFFF;
  const int32_t gap = LBL::AngleGap(goal, Anim_GetActorFacing(a));
  if (gap > LOOSE_BALL_TURN_START) Ball_TryTurnToward(a, p, goal, 0);
  if (!c) return 0;
  if (gap <= LOOSE_BALL_TURN_DONE) {
    c->stick_magnitude = 0.0f;
  } else {
    c->buttons |= LBL::kButton5;
    c->stick_angle = goal;
    c->stick_magnitude = 1.0f;
  }
  return 0;
}

int32_t Actor_UpdateBringBall(GAME_ACTOR* a, void*) {
  if (!a) return 1;
  if (ACTOR_CONTROLLER* c = a->controller) {
    c->buttons &= ~LBL::kBringBallButtons;
    c->stick_magnitude = 0.0f;
    c->stick_angle = 0;
  }
  if (!LBL::Holding(a)) {
    GAME_BALL* ball = LBL::Ball();
    if (!ball || ball->holder) return 3;
    if (LBL::Dist(LBL::Pos(a), ball->position) <= LBL::kBringBallReach && LBL::StateIn(ball->state, {0, 2, 4, 7})) {
      Rules_TryChaseLooseBall(a, ball, 2);
      return 2;
    }
    return 0;
  }
  GAME_ACTOR* target = LBL::FreeThrowTaker(a);
  if (!target) return 0;
  if (LBL::TopIs(a, &Behavior_CarryBall)) return 2;
  if (auto* p = Behavior_GetParams<BEHAVIOR_CARRY_PARAMS>(Behavior_Push(a, &Behavior_CarryBall))) {
    p->target = target;
    p->ball = LBL::Ball();
  }
  return 2;
}

// ------------------------------------------------- loose balls and spacing

int32_t Actor_UpdateGoToLooseBall(GAME_ACTOR* a, void*) {
  if (!a) return 1;
  LBL::InputClear(a);
  if (!LBL::Lv2() && Rules_GetBallHolder()) return 1;
  if (LBL::State() != GAME_STATE_LIVE) return 1;
  float point[4];
  Ball_PredictState(LBL::Ball(), point, LBL::kLooseBallLookAhead);
  LBL::Steer(a, point);
  return 0;
}

void Actor_FindBalanceFloorSpot(float out[4], const GAME_ACTOR* actor, const GAME_ACTOR* holder) {
  const float dir = static_cast<float>(Actor_GetAttackDirection(actor ? actor->team : nullptr));
  const float basket[2] = {0.0f, LBL::kBasketZ * dir};
  const float hx = LBL::Pos(holder)[0] - basket[0], hz = LBL::Pos(holder)[2] - basket[1];
  const float len = std::sqrt(hx * hx + hz * hz);
  const float px = len > 0.0f ? basket[0] + hx / len * LBL::kBalanceReach : basket[0];
  const float pz = len > 0.0f ? basket[1] + hz / len * LBL::kBalanceReach : basket[1];
  float x = px;
  if (len >= LBL::kBalanceNear) x = std::fabs(px) > LBL::kBalanceMirror ? -px : std::copysign(LBL::kBalanceWing, px);
  out[0] = std::clamp(x, -LBL::kBalanceHalfWidth, LBL::kBalanceHalfWidth);
  out[1] = 0.0f;
  // The depth is measured toward the attacked basket, so a team attacking
  // -z is kept in its own frontcourt too.
  out[2] = dir * std::clamp(pz * dir, 0.0f, LBL::kBalanceDepth);
  out[3] = 1.0f;
}

int32_t Actor_UpdateBalanceFloor(GAME_ACTOR* a, void*) {
  if (!a || a->team != LBL::Offence() || LBL::Holding(a)) return 1;
  LBL::InputClear(a);
  GAME_ACTOR* holder = LBL::Lv2() ? nullptr : Rules_GetBallHolder();
  if (holder) {
    float spot[4];
    Actor_FindBalanceFloorSpot(spot, a, holder);
    LBL::Steer(a, spot, LBL::kBalanceTolerance);
    return 0;
  }
  if (LBL::Lv2() || LBL::StateIn(LBL::BallState(), {0, 2, 7, 8})) LBL::Chase(a, 2);
  return 0;
}

int32_t Actor_UpdateShadowUser(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_SHADOW_USER_PARAMS*>(params);
  if (!a || !p || a->team == LBL::Defence() || LBL::Holding(a)) return 1;
  GAME_ACTOR* target = LBL::FirstUserPlayer();
  if (!target || target->team == a->team)
    target = Rules_GetState()->drill_word != 0 ? Rules_GetDrillTarget(a) : Actor_GetOpponent(a);
  if (!target) return 1;
  if (Anim_GetStateCategory(a) == LBL::kShadowStopCategory) {
    Behavior_RunStopStep(a);
    Behavior_RunDrillContactStep(a, target);
  } else if (p->follow != 0 && p->follow != 1) {
    Behavior_RunFollowStep(a, target);
  } else {
    Behavior_MoveToActor(a, target);
  }
  return 0;
}

int32_t Actor_UpdateGiveShooterRoom(GAME_ACTOR* a, void*) {
  if (!a || LBL::State() == GAME_STATE_DEAD_BALL) return 1;
  GAME_ACTOR* shooter = Rules_GetState()->protected_actor;
  if (LBL::Holding(a)) {
    if (shooter) Behavior_GiveBall(a, shooter, 0, 0);
    return 0;
  }
  if (!shooter) return 1;
  const GAME_BALL* ball = LBL::Ball();
  if (!ball->holder && ball->state != 5 && (a->team == shooter->team || GameType_TestRuleBit(2, 10))) {
    LBL::Chase(a, 5);
    return 0;
  }
  const float* s = LBL::Pos(shooter);
  const float dx = LBL::Pos(a)[0] - s[0], dz = LBL::Pos(a)[2] - s[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len <= LBL::kRoomReach && len > 0.0f) {
    const float point[4] = {s[0] + dx / len * LBL::kRoomDistance, 0.0f, s[2] + dz / len * LBL::kRoomDistance, 1.0f};
    LBL::Steer(a, point);
  } else {
    LBL::StickOff(a);
  }
  return 0;
}

int32_t Actor_UpdateStayInFrontcourt(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_FRONTCOURT_PARAMS*>(params);
  if (!a || !p) return 1;
  LBL::InputClear(a);
  if (a->controller && a->controller->requested_move == LBL::kMoveToFrontcourt)
    Behavior_WriteRequestedMove(a->controller, 0);
  if (GameType_IsDrillRunning() && !(p->flags & LOOSE_BALL_FRONTCOURT_NO_DRILL) &&
      LBL::StateIn(LBL::BallState(), {0, 2, 7})) {
    LBL::Chase(a, 2);
    return 2;
  }
  if (LBL::Holding(a)) return 1;
  if (!(p->flags & LOOSE_BALL_FRONTCOURT_STAY)) {
    float target[4] = {LBL::Pos(a)[0], 0.0f, LBL::Pos(a)[2], 1.0f};
    target[2] = LBL::OffenceDir() > 0.0f ? std::max(target[2], LBL::kFrontcourtDepth)
                                         : std::min(target[2], -LBL::kFrontcourtDepth);
    if (Rules_IsPointInLane(target, 0.0f)) {
      if (p->side == 0.0f) p->side = LBL::Pos(a)[0] < 0.0f ? -1.0f : 1.0f;
      target[0] = p->side * LBL::kFrontcourtLaneX;
    } else {
      p->side = 0.0f;
    }
    LBL::Steer(a, target);
  }
  return TeamAI_CheckReaction(a, LBL::kFrontcourtReactionMask, 0) ? 2 : 0;
}

// ------------------------------------------------- practice movers

int32_t Actor_UpdatePracticeWander(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_PRACTICE_WANDER_PARAMS*>(params);
  if (!a || !p) return 1;
  if (LBL::StateIn(LBL::BallState(), {7, 2, 0})) LBL::Chase(a, 4);
  GAME_ACTOR* holder = LBL::Lv2() ? nullptr : Rules_GetBallHolder();
  if (!holder) {
    p->hold_time = 0.0f;
    return 0;
  }
  if (a != holder) {
    p->hold_time = 0.0f;
    if (Rules_SteerActorTo(a, p->target, 1.0f, LBL::kWanderArrive)) LBL::DrawWanderTarget(a, holder, p);
    return 0;
  }
  GAME_ACTOR* partner = MultiAnim_GetPartnerActor(a);
  if (!partner) return 0;
  LBL::StickOff(a);
  if (a->controller) a->controller->stick_angle = 0;
  if (p->hold_time == 0.0f) p->hold_time = LBL::Now() + LBL::kWanderHoldMin + LBL::RandomFloat() * LBL::kWanderHoldSpan;
  if (LBL::Now() >= p->hold_time && a->controller) {
    a->controller->move_arg = Actor_GetCourtSlot(partner);
    Behavior_WriteRequestedMove(a->controller, LBL::kPassMove);
    p->hold_time = 0.0f;
  }
  return 0;
}

int32_t Actor_UpdatePracticeCentre(GAME_ACTOR* a, void*) {
  if (!a) return 1;
  const int32_t s = LBL::BallState();
  if (LBL::StateIn(s, {7, 2, 0})) {
    LBL::ClearButtons(a, LBL::kButton5);
    LBL::Chase(a, 4);
    return 0;
  }
  if (s == 5) {
    LBL::ClearButtons(a, LBL::kButton5);
    Behavior_WriteRequestedMove(a->controller, LBL::kCentreMove);
    return 0;
  }
  if (a->anim_state) {
    a->anim_state->routine_words[0] = 1;
    a->anim_state->routine_words[1] = 0;
  }
  float mid[4];
  if (LBL::AwayMidpoint(mid)) LBL::Steer(a, mid);
  return 0;
}

int32_t Actor_UpdatePracticeHold(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<BEHAVIOR_PRACTICE_HOLD_PARAMS*>(params);
  if (!a || !p) return 1;
  if (LBL::Holding(a)) {
    if (p->hold_time > 0.0f && LBL::Now() >= p->hold_time) {
      Behavior_WriteRequestedMove(a->controller, LBL::kHoldMove);
      p->hold_time = 0.0f;
    }
    return 0;
  }
  const int32_t s = LBL::BallState();
  if (LBL::StateIn(s, {0, 2, 7}))
    LBL::Chase(a, 2);
  else if (s == 3 || s == 4)
    Behavior_RunReboundPositionStep(a);
  else
    LBL::StickOff(a);
  return 0;
}

int32_t Actor_UpdatePracticeRebound(GAME_ACTOR* a, void*) {
  if (!a) return 1;
  const int32_t s = LBL::BallState();
  if (LBL::StateIn(s, {0, 2, 7}))
    LBL::Chase(a, 2);
  else if (s == 3 || s == 4)
    Behavior_RunBoxOutStep(a);
  else
    LBL::StickOff(a);
  return 0;
}

// ------------------------------------------------- the loose-ball pass

int32_t Actor_ReactToLooseBall() {
  GAME_BALL* ball = LBL::Ball();
  if (LBL::Lv2() || ball->state > 7) return 0;
  int32_t result = 0;
  if (LBL::StateIn(ball->state, {0, 2, 7})) {
    const int32_t level = std::clamp(GameMode_GetScaleLevel(), 0, LOOSE_BALL_SCALE_LEVELS - 1);
    if (LBL::Now() - ball->state_time >= Actor_LooseBallDelays[level]) {
      const TEAM_GAME_RECORD* offence = LBL::Offence();
      const TeamCoachRecord* control = offence ? offence->control : nullptr;
      const bool may_crash = !(ball->flags & BALL_FLAG_NO_CHASE) && !MultiAnim_IsContestActive() &&
                             !(control && control->phase == 2);
      for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) {
        if (!LBL::ComputerOrAssisted(q) || LBL::TopIs(q, &BEHAVIOR_CHASE_LOOSE_BALL)) continue;
        result = Rules_TryChaseLooseBall(q, ball, 5);
        if (!may_crash) continue;
        if (q->team == offence || LBL::OffenceDir() * ball->position[2] < LBL::kCrashDepth) Behavior_PushCrash(q);
      }
    }
    if (MultiAnim_IsContestActive()) {
      const RULES_STATE* r = Rules_GetState();
      const int32_t n = std::clamp(r->contest_count, 0, RULES_CONTEST_MEMBERS);
      for (int32_t i = 0; i < n; ++i)
        if (r->contest_members[i]) result = Rules_TryChaseLooseBall(r->contest_members[i], ball, 5);
    }
    return result;
  }
  if (ball->state == 1 && (ball->flags & BALL_FLAG_HOLDER_LOOSE)) {
    GAME_ACTOR* holder = Rules_GetBallHolder();
    GAME_ACTOR* opponent = holder ? Player_FindMatchedOpponent(holder) : nullptr;
    if (opponent) result = Rules_TryChaseLooseBall(opponent, ball, 5);
  }
  return result;
}
