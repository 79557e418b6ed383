#include "gameplay/behavior/defence/ball_chase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/court/rules_steering.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/court/rules_court.h"

namespace ball_chase_local {

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

constexpr float kStraightLimit = 1.0f;  // seconds
constexpr float kNoInterceptAhead = 0.5f;
constexpr float kReachMargin = 30.48f;
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr float kOffCourtPull = 121.92f;
constexpr float kLineBand = 60.96f;

// The smallest non-negative root; -1 without one.
float InterceptTime(float a, float b, float c) {
  if (a == 0.0f) {
    if (b == 0.0f) return c == 0.0f ? 0.0f : -1.0f;
    const float t = -c / b;
    return t >= 0.0f ? t : -1.0f;
  }
  float roots[2];
  const int32_t n = Util_SolveQuadratic(roots, a, b, c);
  if (n == 1) return roots[0] >= 0.0f ? roots[0] : -1.0f;
  if (n != 2) return -1.0f;
  const float lo = std::min(roots[0], roots[1]), hi = std::max(roots[0], roots[1]);
  return lo >= 0.0f ? lo : (hi >= 0.0f ? hi : -1.0f);
}

// Off the line pulled 121.92 inside, near it 60.96 inside.
float PullInside(float x, float half) {
  const float m = std::fabs(x);
  const float s = x < 0.0f ? -1.0f : 1.0f;
  if (m > half) return s * (half - kOffCourtPull);
  if (m > half - kLineBand) return s * (half - kLineBand);
  return x;
}


constexpr uint32_t kBallFlagContested = 0x1000000u;
constexpr uint32_t kBallFlagOutOfBounds = 0x800000u;
constexpr uint32_t kButton5 = 1u << 5;
constexpr uint32_t kSprint = 1u << 0;
constexpr uint32_t kSteerClearedButtons = 0x228u;
constexpr int32_t kStoppedStates[] = {10, 4};
constexpr int32_t kChaseStates[] = {10, 4, 15};
constexpr int32_t kBusyCategories[] = {34, 20, 21};
constexpr int32_t kStallCategories[] = {60, 61};
constexpr float kOthersAhead = 2.5f;
constexpr float kOutOfBoundsMargin = 60.96f;
constexpr float kSprintBeyond = 365.76f;
constexpr float kContestWindow = 0.1f;
constexpr int32_t kContestCone = 10923;
constexpr float kGiveUp = 20.0f;
constexpr float kOutOfBoundsDelay = 0.5f;
constexpr float kArrive = 60.96f;
constexpr float kNever = 3.4028235e38f;
constexpr int32_t kFetchMode = 2;
constexpr float kFetchReach = 91.44f;
constexpr float kFloorBall = 30.48f;  // cm: the ball's centre on or near the floor
constexpr float kStillBall = 30.48f;  // cm/s

template <size_t N>
bool In(const int32_t (&set)[N], int32_t v) {
  for (int32_t x : set)
    if (x == v) return true;
  return false;
}
float PlanarTo(const GAME_ACTOR* a, const float* p) {
  return Util_Hypot(a->physics->position[0] - p[0], a->physics->position[2] - p[2]);
}
bool TopIsChase(GAME_ACTOR* a) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  return top && top->row == &BEHAVIOR_CHASE_LOOSE_BALL;
}
bool BallBoyActive() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_BALL_BOY && !(a->flags & ACTOR_FLAG_SKIP)) return true;
  return false;
}
// Another chaser of the ball (the ball boys first, then the players)
// nearer the ball's point 2.5 s ahead.
bool OtherChaserNearer(GAME_ACTOR* c, const GAME_BALL* ball) {
  float ahead[4];
  Ball_PredictState(ball, ahead, kOthersAhead);
  const float mine = PlanarTo(c, ahead);
  for (int32_t pass = 0; pass < 2; ++pass)
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (a == c || !a->physics || (a->kind == ACTOR_KIND_BALL_BOY) != (pass == 0)) continue;
      if ((pass == 1 && a->kind != ACTOR_KIND_PLAYER) || !TopIsChase(a)) continue;
      if (PlanarTo(a, ahead) < mine) return true;
    }
  return false;
}
}  // namespace ball_chase_local

namespace BCL = ball_chase_local;

const BEHAVIOR_DESC BEHAVIOR_CHASE_LOOSE_BALL = {Behavior_UpdateChaseLooseBall, nullptr, BEHAVIOR_ROW_LOOSE_BALL,
                                                &BEHAVIOR_CHASE_LOOSE_BALL};
const BEHAVIOR_DESC Behavior_CarryBall = {BCL::Stay, nullptr, 0, &Behavior_CarryBall};
const BEHAVIOR_DESC Behavior_FollowActor = {&Behavior_UpdateFollowActor, nullptr, 0, &Behavior_FollowActor};

int32_t Behavior_UpdateFollowActor(GAME_ACTOR* actor, void* params) {
  GAME_ACTOR* target = static_cast<BEHAVIOR_FOLLOW_PARAMS*>(params)->target;
  if (!actor || !actor->physics || !target || !target->physics) return BEHAVIOR_POP;
  const float dx = target->physics->position[0] - actor->physics->position[0];
  const float dz = target->physics->position[2] - actor->physics->position[2];
  if (dx * dx + dz * dz > BEHAVIOR_FOLLOW_REACH * BEHAVIOR_FOLLOW_REACH) Behavior_RunFollowStep(actor, target);
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* Behavior_PushFollow(GAME_ACTOR* actor, GAME_ACTOR* target, float time) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_FollowActor);
  if (!e) return nullptr;
  auto* p = reinterpret_cast<BEHAVIOR_FOLLOW_PARAMS*>(e->params);
  p->target = target;
  p->time = time;
  return e;
}

void Behavior_ComputeBallIntercept(float out_point[4], float* out_time, const GAME_ACTOR* chaser,
                                   const GAME_BALL* ball, int32_t mode) {
  if (!out_point || !out_time || !chaser || !ball || !chaser->physics) return;
  const float* a = ball->position;
  const float vx = ball->velocity[0], vz = ball->velocity[2];
  const float* c = chaser->physics->position;
  const float dx = c[0] - a[0], dz = c[2] - a[2];
  float t = BCL::InterceptTime(BEHAVIOR_CHASER_SPEED_SQ - (vx * vx + vz * vz), 2.0f * (dx * vx + dz * vz),
                               -(dx * dx + dz * dz));
  if (t < 0.0f) {
    out_point[0] = a[0] + BCL::kNoInterceptAhead * vx;
    out_point[1] = a[1] + BCL::kNoInterceptAhead * ball->velocity[1];
    out_point[2] = a[2] + BCL::kNoInterceptAhead * vz;
    out_point[3] = 1.0f;
    t = BCL::kNoInterceptAhead;
  } else if (t > BCL::kStraightLimit) {
    for (int32_t i = 0; i < 3; ++i) out_point[i] = a[i] + ball->velocity[i];
    out_point[3] = 1.0f;
    t = BCL::kStraightLimit;
  } else {
    Ball_PredictState(ball, out_point, t);
  }
  *out_time = t;
  if (chaser->kind == ACTOR_KIND_PLAYER) {
    const float reach =
        Player_GetHeight(chaser) + (MultiAnim_IsContestWindow() ? -BCL::kReachMargin : BCL::kReachMargin);
    if (out_point[1] > reach) {
      float fall = 0.0f;
      if (MultiAnim_PredictTimeToHeight(&fall, ball, reach)) {
        Ball_PredictState(ball, out_point, fall);
        *out_time = fall;
      } else {
        for (int32_t i = 0; i < 4; ++i) out_point[i] = c[i];
        *out_time = 0.0f;
      }
    }
  }
  const GAME_ACTOR* last = ball->last_holder;
  if (mode == 1 && GameType_GetCurrentStateId() == GAME_STATE_LIVE && GameType_TestRuleBit(0, 1) && last &&
      last->kind == ACTOR_KIND_PLAYER && last->team != chaser->team) {
    out_point[0] = BCL::PullInside(out_point[0], BCL::kCourtX);
    out_point[2] = BCL::PullInside(out_point[2], BCL::kCourtZ);
  }
}

int32_t Behavior_CanShooterReceive(const GAME_ACTOR* shooter) {
  return shooter && !Actor_IsHoldingBall(shooter) ? 1 : 0;
}

void Behavior_GiveBall(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t, int32_t) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !receiver || ball->holder != actor) return;
  // A hand-over is a catch: the rules attach the ball and its bookkeeping runs.
  Rules_GiveBallToActor(ball, receiver);
}

void Behavior_PushCrash(GAME_ACTOR* actor) {
  // A player the shot gave a rebound role (crashing, getting back,
  // undecided, a safety) keeps it; the crash is for those without one.
  if (!actor || Behavior_FindEntry(actor, &Behavior_Rebound) || Behavior_FindEntry(actor, &Behavior_DefaultRebound) ||
      Behavior_FindEntry(actor, &Behavior_Safety))
    return;
  // The crash goes beneath the loose-ball chase the player was just given:
  // on top it would stop him going for the ball, and it is his role once
  // the chase ends.
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  const bool chasing = top && top->row == &BEHAVIOR_CHASE_LOOSE_BALL &&
                       !(actor->behavior_stack && (actor->behavior_stack->flags & BEHAVIOR_STACK_PINNED));
  BEHAVIOR_ENTRY chase{};
  if (chasing) {
    chase = *top;
    Behavior_PopOne(actor);
  }
  Behavior_PushReboundRun(actor, 1);
  if (!chasing) return;
  if (BEHAVIOR_ENTRY* back = Behavior_Push(actor, &BEHAVIOR_CHASE_LOOSE_BALL))
    std::memcpy(back->params, chase.params, BEHAVIOR_PARAM_BYTES);
}

void Behavior_FreeThrowExit(GAME_ACTOR*, void*) {}
void Behavior_RoomExit(GAME_ACTOR*, void*) {}

void Behavior_RunDrillContactStep(GAME_ACTOR*, GAME_ACTOR*) {}

void Behavior_RunFollowStep(GAME_ACTOR* actor, GAME_ACTOR* target) { Behavior_MoveToActor(actor, target); }

void Behavior_MoveToActor(GAME_ACTOR* actor, GAME_ACTOR* target) {
  if (!target || !target->physics) return;
  Rules_SteerActorTo(actor, target->physics->position, 1.0f, 0.0f);
}

int32_t Behavior_UpdateChaseLooseBall(GAME_ACTOR* c, void* params) {
  auto* p = static_cast<BEHAVIOR_CHASE_PARAMS*>(params);
  GAME_BALL* ball = p->ball ? static_cast<GAME_BALL*>(p->ball) : Ball_GetCurrentBall();
  if (!c || !c->physics || !c->controller) return BEHAVIOR_STAY;
  ACTOR_CONTROLLER* ctl = c->controller;
  const float now = GameTimer_GetRootSeconds();
  const int32_t state = GameType_GetCurrentStateId();
  const bool live = state == GAME_STATE_LIVE;
  // 1, 2.
  ball->flags &= ~BCL::kBallFlagContested;
  if (ball->holder && !(ball->flags & BALL_FLAG_HOLDER_LOOSE)) {
    Behavior_SetStackFlag0(c, 0);
    return BEHAVIOR_POP_AND_RUN;
  }
  if (Actor_IsHoldingBall(c)) return BEHAVIOR_POP_AND_RUN;
  // 3. A nearer chaser of the current ball takes it.
  if (!BCL::In(BCL::kStoppedStates, state) && ball == Ball_GetCurrentBall() && BCL::OtherChaserNearer(c, ball)) {
    Behavior_SetStackFlag0(c, 0);
    return BEHAVIOR_POP;
  }
  // 4, 5.
  if (BCL::In(BCL::kBusyCategories, Anim_GetStateCategory(c))) return BEHAVIOR_STAY;
  const bool player = c->kind == ACTOR_KIND_PLAYER;
  const bool may = (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3) ||
                   BCL::In(BCL::kChaseStates, state) || !player || !BCL::BallBoyActive() ||
                   c->team != Rules_GetState()->defence;
  if (!may) {
    Behavior_SetStackFlag0(c, 0);
    return BEHAVIOR_POP_AND_RUN;
  }
  // 6. The intercept point.
  Behavior_SetStackFlag0(c, 1);
  ctl->buttons &= ~BCL::kButton5;
  float t = 0.0f;
  Behavior_ComputeBallIntercept(p->point, &t, c, ball, player ? 1 : 0);
  // The dunk contest's fetch (mode 2) within reach of a ball lying on the
  // floor takes it: no gather row picks a still ball up from the floor.
  if (GameMode_IsLocalVariant2() && p->mode == BCL::kFetchMode && c->kind == ACTOR_KIND_PLAYER && !ball->holder &&
      BCL::PlanarTo(c, ball->position) < BCL::kFetchReach && ball->position[1] < BCL::kFloorBall &&
      Util_Hypot(ball->velocity[0], ball->velocity[2]) < BCL::kStillBall &&
      !BCL::In(BCL::kBusyCategories, Anim_GetStateCategory(c))) {
    Rules_GiveBallToActor(ball, c);
    return BEHAVIOR_POP_AND_RUN;
  }
  // 9, 10.
  const int32_t category = Anim_GetStateCategory(c);
  if (category != 20 && category != 21) MultiAnim_StartBallGather(c, ball, 0, 1.0f);
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, c, p->point, 1.0f, 1, RULES_STEER_ALL_PLAYERS);
  ctl->stick_angle = heading;
  ctl->stick_magnitude = magnitude;
  ctl->buttons &= ~BCL::kSteerClearedButtons;
  // 11.
  bool timed = false;
  if (!live) {
    if ((ball->flags & BCL::kBallFlagOutOfBounds) && Rules_IsOutOfCourtBy(c, BCL::kOutOfBoundsMargin)) {
      ctl->buttons |= BCL::kButton5;
      ctl->stick_magnitude = 1.0f;
      if (c->assignment && c->assignment->physics) {
        const float* q = c->assignment->physics->position;
        ctl->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(q[0] - c->physics->position[0],
                                                                  q[2] - c->physics->position[2])) & 0xFFFF;
      }
      p->give_up = std::min(p->give_up > 0.0f ? p->give_up : BCL::kNever, now + BCL::kOutOfBoundsDelay);
      p->next_progress = std::min(p->next_progress > 0.0f ? p->next_progress : BCL::kNever, now + BCL::kOutOfBoundsDelay);
      ctl->buttons &= ~BCL::kSprint;
      timed = true;
    }
  } else if (MultiAnim_IsContestWindow()) {
    if (p->contest_check == 0.0f) p->contest_check = now;
    const float* q = c->physics->position;
    const int32_t to_centre = static_cast<int32_t>(Util_Atan2Angle16(-q[0], -q[2])) & 0xFFFF;
    if (now - p->contest_check < BCL::kContestWindow &&
        std::abs(static_cast<int32_t>(static_cast<int16_t>(ctl->stick_angle - to_centre))) < BCL::kContestCone)
      ctl->stick_magnitude = 0.0f;
  } else if (BCL::PlanarTo(c, p->point) > BCL::kSprintBeyond) {
    ctl->buttons |= BCL::kSprint;
  }
  // 12. The anti-stall outside live play: too little gained in 2 s hands
  // the ball over. Live play without out-of-bounds calls has it too: no
  // whistle brings back a ball lying beyond the lines, and a chaser there
  // may find no gather that fits.
  if (!live || !GameType_TestRuleBit(0, 1)) {
    const float d = BCL::PlanarTo(c, ball->position);
    const bool first = p->give_up == 0.0f;
    if ((ball->state == 0 && BCL::In(BCL::kStallCategories, category)) || first) {
      if (!timed) {
        p->give_up = now + BCL::kGiveUp;
        p->next_progress = now + BEHAVIOR_CHASE_PROGRESS_TIME;
      }
      p->best = d;
    } else {
      const bool locked = c->anim_state && (c->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
      if (ball->holder || (now < p->give_up && (locked || Rules_IsPointInBounds(p->point, 0.0f)))) {
        p->next_progress = now + BEHAVIOR_CHASE_PROGRESS_TIME;
        p->best = std::min(p->best, d);
      } else if (now >= p->next_progress) {
        if (p->best - d <= BEHAVIOR_CHASE_PROGRESS) {
          if (c->kind == ACTOR_KIND_REFEREE) {
            Ball_SetHolder(ball, c);
            ball->state = 1;
          } else {
            Rules_GiveBallToActor(ball, c);
          }
          p->give_up = p->next_progress = BCL::kNever;
        } else {
          p->next_progress = now + BEHAVIOR_CHASE_PROGRESS_TIME;
          p->best = std::min(p->best, d);
        }
      }
    }
  }
  // 13.
  if (BCL::PlanarTo(c, p->point) < BCL::kArrive) ctl->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}
