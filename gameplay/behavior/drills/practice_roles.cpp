#include "gameplay/behavior/drills/practice_roles.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/court/rules_court.h"

namespace practice_roles_local {
using P = BEHAVIOR_PRACTICE_PARAMS;
constexpr float kNoDeadline = std::numeric_limits<float>::max();

bool Runs() {
  const int32_t s = Rules_GetPracticeSequence()->state;
  return s == 3 || s == 4;
}
const float* At(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }
void Point(float out[4], float x, float z) {
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = 1.0f;
}
void Hold(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}
// A light stick toward the point turns the player in place.
void Face(GAME_ACTOR* a, const float* point) {
  const float* me = At(a);
  if (!a->controller || !me || !point) return;
  const float dx = point[0] - me[0], dz = point[2] - me[2];
  if (dx * dx + dz * dz < 1.0f) return Hold(a);
  a->controller->stick_angle = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
  a->controller->stick_magnitude = BEHAVIOR_ROLE_FACE_STICK;
}
const float* BallAt() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b ? b->position : nullptr;
}
// Steers to the point; standing there, faces the ball. 1 once arrived.
int32_t GoTo(GAME_ACTOR* a, const float point[4]) {
  if (Rules_SteerActorTo(a, point, BEHAVIOR_ROLE_SPEED, 0.0f) != RULES_STEER_ARRIVED) return 0;
  Face(a, BallAt());
  return 1;
}
// The point at distance d from `from` toward `to`.
void Toward(float out[4], const float* from, const float* to, float d) {
  float dx = to[0] - from[0], dz = to[2] - from[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len > 0.0f) dx /= len, dz /= len;
  Point(out, from[0] + dx * d, from[2] + dz * d);
}
void DefendedBasket(const GAME_ACTOR* a, float out[4]) {
  Actor_GetBasketPoint(out, -Actor_GetAttackDirection(a->team));
}
void AttackedBasket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team)); }
GAME_ACTOR* FirstUser() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot != -1) return a;
  return nullptr;
}

// The members' actions: BEHAVIOR_STAY or BEHAVIOR_POP.
int32_t Guard(GAME_ACTOR* a, P* p, int32_t (*row)(GAME_ACTOR*, void*)) {
  const int32_t r = row(a, p->delegated);
  // The guard rows hand over to their rebound or close rows; a role keeps
  // its row and only ends when its guard does.
  return r & BEHAVIOR_POP ? BEHAVIOR_POP : BEHAVIOR_STAY;
}
int32_t GuardMan(GAME_ACTOR* a, P* p) { return Guard(a, p, &Behavior_UpdateDrillGuardContest); }
int32_t GuardBall(GAME_ACTOR* a, P* p) { return Guard(a, p, &Behavior_UpdateDrillGuardBall); }
int32_t Deny(GAME_ACTOR* a, P* p) { return Guard(a, p, &Behavior_UpdateDrillDeny); }
int32_t Sag(GAME_ACTOR* a, P*) {
  const float* man = At(Actor_GetOpponent(a));
  if (!man) return Hold(a), BEHAVIOR_STAY;
  float basket[4], point[4];
  DefendedBasket(a, basket);
  Point(point, (man[0] + basket[0]) * 0.5f, (man[2] + basket[2]) * 0.5f);
  GoTo(a, point);
  return BEHAVIOR_STAY;
}
int32_t HoldSpot(GAME_ACTOR* a, P* p) {
  GoTo(a, p->home);
  return BEHAVIOR_STAY;
}
// The low block of its value (128 left, 129 right) in the team's attack
// frame, then done: the post-up below takes over.
int32_t Post(GAME_ACTOR* a, P* p) {
  const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
  const float x = p->value == BEHAVIOR_ROLE_POST_LEFT ? -BEHAVIOR_ROLE_BLOCK_X : BEHAVIOR_ROLE_BLOCK_X;
  float point[4];
  Point(point, x * d, BEHAVIOR_ROLE_BLOCK_Z * d);
  return GoTo(a, point) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}
int32_t Screen(GAME_ACTOR* a, P*) {
  GAME_ACTOR* handler = Actor_GetBallHandler();
  const float* guard = At(handler ? Actor_GetOpponent(handler) : nullptr);
  const float* me = At(a);
  if (!guard || !me || handler == a) return Hold(a), BEHAVIOR_STAY;
  float point[4];
  Toward(point, guard, me, BEHAVIOR_ROLE_SCREEN_GAP);
  GoTo(a, point);
  return BEHAVIOR_STAY;
}
int32_t Gate(GAME_ACTOR*, P*) { return BEHAVIOR_POP; }
int32_t BoxOut(GAME_ACTOR* a, P*) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float* man = At(Actor_GetOpponent(a));
  if (!ball || !man || (ball->state != 3 && ball->state != 4)) return Hold(a), BEHAVIOR_STAY;
  float basket[4], point[4];
  DefendedBasket(a, basket);
  Toward(point, man, basket, BEHAVIOR_ROLE_BOX_GAP);
  GoTo(a, point);
  return BEHAVIOR_STAY;
}
// 61 left corner, 62 right corner, 63 left wing, 64 right wing (court
// spots 11, 10, 7 and 6 of the team's attack frame).
int32_t GoToSpot(GAME_ACTOR* a, P* p) {
  static constexpr int32_t kSpots[] = {11, 10, 7, 6};
  const int32_t i = p->value - 61;
  if (i < 0 || i > 3) return Hold(a), BEHAVIOR_STAY;
  float spot[4];
  Rules_GetCourtSpot(kSpots[i], spot);
  const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
  Point(spot, spot[0] * d, spot[2] * d);
  GoTo(a, spot);
  return BEHAVIOR_STAY;
}
// Two steps in front of the basket, then done.
int32_t Cut(GAME_ACTOR* a, P*) {
  float basket[4], point[4];
  AttackedBasket(a, basket);
  Point(point, 0.0f, basket[2] - (basket[2] > 0.0f ? 1.0f : -1.0f) * 152.4f);
  return GoTo(a, point) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}
int32_t Wait(GAME_ACTOR* a, P*) {
  Hold(a);
  return BEHAVIOR_STAY;
}
int32_t Idle(GAME_ACTOR* a, P* p) {
  if (Rules_SteerActorTo(a, p->point, BEHAVIOR_ROLE_SPEED, 0.0f) == RULES_STEER_ARRIVED) Face(a, At(FirstUser()));
  return BEHAVIOR_STAY;
}
int32_t FaceBall(GAME_ACTOR* a, P*) {
  Face(a, BallAt());
  return BEHAVIOR_STAY;
}
// The wing on the other side of the ball.
int32_t WeakSide(GAME_ACTOR* a, P*) {
  const float* ball = BallAt();
  if (!ball) return Hold(a), BEHAVIOR_STAY;
  float spot[4];
  const float d = static_cast<float>(Actor_GetAttackDirection(a->team));
  Rules_GetCourtSpot(ball[0] * d > 0.0f ? 7 : 6, spot);
  Point(spot, spot[0] * d, spot[2] * d);
  GoTo(a, spot);
  return BEHAVIOR_STAY;
}
// The midpoint of the ball and his basket, held inside the lane's width.
int32_t HelpLane(GAME_ACTOR* a, P*) {
  const float* ball = BallAt();
  if (!ball) return Hold(a), BEHAVIOR_STAY;
  float basket[4], point[4];
  DefendedBasket(a, basket);
  const float x = (ball[0] + basket[0]) * 0.5f;
  Point(point, std::fmax(-243.84f, std::fmin(243.84f, x)), (ball[2] + basket[2]) * 0.5f);
  GoTo(a, point);
  return BEHAVIOR_STAY;
}

struct ROLE {
  int32_t (*act)(GAME_ACTOR* actor, P* params);
  int32_t mode;
  bool value;  // the push's value is kept
};
constexpr ROLE kPracticeRoles[BEHAVIOR_PRACTICE_ROLES] = {
    {&GuardMan, 1, false}, {&Sag, 1, false},      {&GuardBall, 1, false}, {&HoldSpot, 1, false},
    {&Post, 1, true},      {&Screen, 1, false},   {&Gate, 2, false},      {&BoxOut, 0, false},
    {&Deny, 0, false},     {&GoToSpot, 1, true},  {&Cut, 0, false},       {&Wait, 2, false},
    {&Idle, 0, false},     {&FaceBall, 0, false}, {&WeakSide, 0, false},  {&HelpLane, 0, false},
};

bool Started(GAME_ACTOR*, P* p) {
  if (p->started) return true;
  bool go = p->mode == 0;
  if (p->mode == 1) go = Runs();
  if (p->mode == 2) {
    GAME_ACTOR* h = p->handler;
    const float* now = At(h);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    go = !h || !now || !ball || ball->holder != h ||
         Util_Hypot(now[0] - p->handler_at[0], now[2] - p->handler_at[2]) >= BEHAVIOR_ROLE_HANDLER_START;
  }
  // A play-run member stands again between runs; the others start once.
  if (go && p->mode != 1) p->started = 1;
  return go;
}

int32_t RoleUpdate(GAME_ACTOR* a, void* params) {
  P* p = static_cast<P*>(params);
  if (!a || p->member < 1 || p->member > BEHAVIOR_PRACTICE_ROLES) return BEHAVIOR_POP;
  if (!Started(a, p)) {
    Hold(a);
    return BEHAVIOR_STAY;
  }
  const int32_t r = kPracticeRoles[p->member - 1].act(a, p);
  return r == BEHAVIOR_POP ? BEHAVIOR_POP_AND_RUN : r;
}

P* Base(BEHAVIOR_ENTRY* e, GAME_ACTOR* a) {
  P* p = Behavior_GetParams<P>(e);
  if (!p || e == Behavior_GetScratchEntry()) return nullptr;
  *p = P{};
  p->deadline = kNoDeadline;
  p->point[3] = 1.0f;
  p->actor = -1;
  if (const float* me = At(a)) std::memcpy(p->home, me, sizeof(p->home));
  p->home[3] = 1.0f;
  return p;
}

int32_t StandBy(GAME_ACTOR* a, void*) {
  if (a) Hold(a);
  return BEHAVIOR_STAY;
}
int32_t FaceUser(GAME_ACTOR* a, void*) {
  if (a) Face(a, At(FirstUser()));
  return BEHAVIOR_STAY;
}
}  // namespace practice_roles_local

namespace PRRL = practice_roles_local;

const BEHAVIOR_DESC BEHAVIOR_PRACTICE_ROLE = {&PRRL::RoleUpdate, nullptr, 0, &BEHAVIOR_PRACTICE_ROLE};
const BEHAVIOR_DESC BEHAVIOR_PRACTICE_STAND_BY = {&PRRL::StandBy, nullptr, 0, &BEHAVIOR_PRACTICE_STAND_BY};
const BEHAVIOR_DESC BEHAVIOR_PRACTICE_TALKING = {&PRRL::FaceUser, nullptr, 0, &BEHAVIOR_PRACTICE_TALKING};
const BEHAVIOR_DESC BEHAVIOR_PRACTICE_RESULTS = {&PRRL::FaceUser, nullptr, 0, &BEHAVIOR_PRACTICE_RESULTS};

BEHAVIOR_ENTRY* Behavior_PushRoleBehaviour(GAME_ACTOR* actor, int32_t member, int32_t value) {
  if (!actor || member < 1 || member > BEHAVIOR_PRACTICE_ROLES) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_PRACTICE_ROLE);
  PRRL::P* p = PRRL::Base(e, actor);
  if (!p) return e;
  const PRRL::ROLE& role = PRRL::kPracticeRoles[member - 1];
  p->member = member;
  p->mode = role.mode;
  p->value = role.value ? value : 0;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  p->handler = handler;
  if (const float* at = PRRL::At(handler)) std::memcpy(p->handler_at, at, sizeof(p->handler_at));
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushPracticeWait(GAME_ACTOR* actor) {
  return Behavior_PushRoleBehaviour(actor, BEHAVIOR_ROLE_PRACTICE_WAIT, 0);
}

BEHAVIOR_ENTRY* Behavior_PushPracticeIdle(GAME_ACTOR* actor, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushRoleBehaviour(actor, BEHAVIOR_ROLE_PRACTICE_IDLE, 0);
  PRRL::P* p = e && e != Behavior_GetScratchEntry() ? Behavior_GetParams<PRRL::P>(e) : nullptr;
  if (p && point) std::memcpy(p->point, point, sizeof(p->point));
  return e;
}

int32_t Behavior_GetTopRoleMember(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (!top || top->row != &BEHAVIOR_PRACTICE_ROLE) return 0;
  return Behavior_GetParams<PRRL::P>(top)->member;
}

int32_t Behavior_IsPracticeWaitOnTop(GAME_ACTOR* actor) {
  const int32_t m = Behavior_GetTopRoleMember(actor);
  return m == BEHAVIOR_ROLE_PRACTICE_WAIT || m == BEHAVIOR_ROLE_PRACTICE_IDLE ? 1 : 0;
}

BEHAVIOR_ENTRY* Behavior_PushStandBy(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_PRACTICE_STAND_BY);
  PRRL::Base(e, actor);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushTalkingPhase(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_PRACTICE_TALKING);
  PRRL::Base(e, actor);
  return e;
}
BEHAVIOR_ENTRY* Behavior_PushResultsPhase(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &BEHAVIOR_PRACTICE_RESULTS);
  PRRL::Base(e, actor);
  return e;
}
