#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/launchers/offence_launchers.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/decisions/off_ball_routes.h"
#include "gameplay/behavior/launchers/pending_module_routines.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/ball/plays/screen_spots.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/players/ratings/tuning_curves.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/court_spot_layout.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/game_settings.h"

namespace offence_launchers_local {

constexpr float kBasketZ = 1274.445f;

float Now() { return Behavior_LaunchNow(); }
float Random() { return Behavior_LaunchRandom(); }

const float* Position(const GAME_ACTOR* a) { return player_geometry_inline::Position(a); }


float WordFloat(const uint32_t* words, int32_t n) {
  float f;
  std::memcpy(&f, &words[n], sizeof f);
  return f;
}
void WordPoint(const uint32_t* words, int32_t n, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = WordFloat(words, n + i);
}

// The turn launchers' common push: declines without a ball; 0 when found.
BEHAVIOR_ENTRY* PushTurn(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value) {
  if (!Behavior_ActorHoldsBall(actor)) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_TurnToward, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return nullptr;
  Behavior_PutActor(l.entry, 0, target);
  Behavior_PutWord(l.entry, 1, 0);
  Behavior_PutWord(l.entry, 2, 0);
  Behavior_PutWord(l.entry, 3, 0);
  Behavior_PutWord(l.entry, 4, value);
  return l.entry;
}

// The route launchers' record: words 0..24 by the route code, w18 = 0.
void FillRoute(GAME_ACTOR* actor, BEHAVIOR_ENTRY* e, int32_t kind) {
  BEHAVIOR_ROUTE_RECORD* route = Behavior_GetParams<BEHAVIOR_ROUTE_RECORD>(e);
  if (!route) return;
  Behavior_InitRouteRecord(kind, actor, route);
  Behavior_StartRouteKind(1.0f, actor, route);
  Behavior_PutWord(e, 18, 0);
}

// The offence slot record's action state; the side's slots are busy again,
// so its last-action time waits.
void SetOffenceSlotState(GAME_ACTOR* actor, int32_t state) {
  if (OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(actor)) r->state = state;
  if (actor->team) TeamAI_SetLastOffenceActionTime(actor->team->side_index, BEHAVIOR_NO_TIME);
}

// The set spot of each court slot (1..5 home, 6..10 away) and its mark.
struct SET_SPOT {
  float spot[4];
  int32_t marked;
};
SET_SPOT set_spots[10] = {};
float set_spot_offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// The option kinds whose option targets a point of their own.
int32_t OptionKindTargetsPoint(int32_t kind) { return Ball_GetOptionKindClass(kind) == 1 ? 1 : 0; }

}  // namespace offence_launchers_local

namespace OL = offence_launchers_local;

// ------------------------------------------------------------ routes

void Behavior_UnpackRoutePoint(uint32_t packed, float x_scale, float z_scale, float out[4]) {
  const int32_t x = static_cast<int32_t>(packed << 12) >> 20;  // bits 8..19, signed
  const int32_t z = static_cast<int32_t>(packed) >> 20;        // bits 20..31, signed
  out[0] = static_cast<float>(x) * x_scale;
  out[1] = 0.0f;
  out[2] = static_cast<float>(z) * z_scale;
  out[3] = 1.0f;
}

int32_t Behavior_GetRouteLastPoint(const uint32_t route[BEHAVIOR_ROUTE_WORDS], float out[4]) {
  if (!route) return 0;
  const uint32_t offset = route[0];
  const uint32_t count = route[1];
  if (count == 0 || count > 0x3FFFFFFFu || !Ball_IsInPlayTable(offset, count * 4u)) return 0;
  const uint32_t* points = static_cast<const uint32_t*>(Window_FromOffset(offset));
  Behavior_UnpackRoutePoint(points[count - 1], OL::WordFloat(route, 4), OL::WordFloat(route, 5), out);
  return 1;
}

// ------------------------------------------------------------ passes

BEHAVIOR_ENTRY* Behavior_PushPassToReceiverWith(GAME_ACTOR* actor, GAME_ACTOR* receiver, const GAME_BALL* ball,
                                                int32_t a, int32_t b, int32_t c) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_PassToReceiver, BEHAVIOR_PRESENCE_UNLESS_TOP);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutActor(l.entry, 0, receiver);
  Behavior_PutBall(l.entry, 1, ball);
  Behavior_PutWord(l.entry, 2, 0);
  Behavior_PutWord(l.entry, 3, 0);
  Behavior_PutWord(l.entry, 4, a);
  Behavior_PutWord(l.entry, 5, b);
  Behavior_PutWord(l.entry, 6, c);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushPassToReceiver(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t a, int32_t c) {
  return Behavior_PushPassToReceiverWith(actor, receiver, Ball_GetCurrentBall(), a, 0, c);
}

BEHAVIOR_ENTRY* Behavior_PushSteerToFloorBall(GAME_ACTOR* actor, const float point[4], int32_t a, int32_t b, int32_t c,
                                              int32_t d, float speed, int32_t e) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* entry = Behavior_Launch(actor, &Behavior_SteerToFloorBall, BEHAVIOR_PRESENCE_REPLACE_TOP).entry;
  if (!entry) return nullptr;
  Behavior_PutPoint(entry, 0, point);
  if (speed <= 0.0f) {
    const float distance = Player_GetDistanceToPoint(actor, point);
    speed = distance > 609.6f ? 1.0f : distance > 304.8f ? 0.7f : distance > 152.4f ? 0.5f : 0.41f;
  }
  Behavior_PutFloat(entry, 4, speed);
  Behavior_PutWord(entry, 5, d);
  Behavior_PutWord(entry, 6, a);
  Behavior_PutWord(entry, 7, b);
  Behavior_PutWord(entry, 8, c);
  Behavior_PutWord(entry, 9, e);
  return entry;
}

// ------------------------------------------------------------ open spots

BEHAVIOR_ENTRY* Behavior_PushOpenSpotMove54(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  if (!s) return nullptr;
  if (Behavior_FindEntry(actor, &Behavior_OpenSpotMove54) &&
      (Behavior_IsTopRow(actor, &Behavior_DrillActorIdle) || Behavior_IsTopRow(actor, &Behavior_TurnToward)))
    return nullptr;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == 20 || category == 21) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_OpenSpotMove54, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  float spot[4];
  Behavior_ComputeOpenSpot(actor, spot);
  Behavior_PutPoint(e, 0, spot);
  Behavior_PutFloat(e, 4, 1.0f);
  Behavior_PutWord(e, 5, 1);
  for (int32_t w = 6; w <= 9; ++w) Behavior_PutWord(e, w, 0);
  if (Rules_IsActorBeyondArc(actor)) Behavior_SetAssistMark(actor, 25);
  return e;
}

void Behavior_PushOpenSpotForMate(GAME_ACTOR* actor) {
  Behavior_PushOpenSpotMove54(actor);
  if (!actor || !actor->team) return;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  GAME_ACTOR* farthest = nullptr;
  float best = -1.0f;
  for (GAME_ACTOR* a = actor->team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == actor) continue;
    const float d = Player_GetDistanceSqToPoint(a, basket);
    if (d > best) best = d, farthest = a;
  }
  if (farthest) Behavior_PushSupportTeamHolder(farthest);
}

int32_t Behavior_PushRequestMoveOnce(GAME_ACTOR* actor, int32_t move, int32_t argument) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_RequestMoveOnce, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return 0;
  Behavior_PutWord(l.entry, 0, move);
  Behavior_PutWord(l.entry, 1, argument);
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushPlayOptionPositioning(GAME_ACTOR* actor, const float* point) {
  if (!Behavior_IsOnOffence(actor)) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_PlayOptionPositioning, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  float spot[4];
  if (point) {
    // 91.44 farther from the basket the actor attacks.
    float basket[4];
    Behavior_GetOwnBasket(actor, basket);
    const float dx = point[0] - basket[0], dz = point[2] - basket[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    spot[0] = point[0], spot[1] = point[1], spot[2] = point[2], spot[3] = point[3];
    if (len > 0.0f) spot[0] += dx / len * 91.44f, spot[2] += dz / len * 91.44f;
  } else {
    const float* p = OL::Position(actor);
    spot[0] = p[0], spot[1] = 0.0f, spot[2] = p[2], spot[3] = p[3];
  }
  Behavior_PutPoint(l.entry, 0, spot);
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutWord(l.entry, 5, 0);
  Behavior_PutFloat(l.entry, 6, OL::Now());
  return l.entry;
}

int32_t Behavior_PushSteerMove54(GAME_ACTOR* actor, const float point[4], int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!point) return 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_SteerMove54, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  Behavior_PutPoint(e, 0, point);
  Behavior_PutWord(e, 8, a);
  Behavior_PutWord(e, 9, 0);
  Behavior_PutWord(e, 10, state == 10 ? 0 : 1);
  if (state == 8) {
    if (Behavior_GetPressMode() == 2) Behavior_PutWord(e, 10, 0);
    Behavior_SetAssistMark(actor, 1);
  }
  const float* p = OL::Position(actor);
  Behavior_PutWord(e, 11, static_cast<float>(Behavior_GetTeamDirection(actor)) * p[2] < 0.0f ? 1 : 0);
  Behavior_PutWord(e, 12, b);
  Behavior_PutWord(e, 13, c);
  Behavior_PutWord(e, 14, d);
  const float dx = point[0] - p[0], dz = point[2] - p[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  const int32_t hint = actor->anim_state ? actor->anim_state->behavior_hint : 0;
  Behavior_PutWord(e, 15, len < 457.2f && hint != 3 ? 1 : 0);
  Behavior_PutVector(e, 4, len > 0.0f ? dx / len : 0.0f, 0.0f, len > 0.0f ? dz / len : 0.0f, 0.0f);
  if (actor->controller) actor->controller->buttons &= ~(1u << 5);
  Behavior_SaveControl(actor);
  return 1;
}

// ------------------------------------------------------------ turns

int32_t Behavior_PushTurnToward(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value) {
  return OL::PushTurn(actor, target, value) ? 1 : 0;
}

int32_t Behavior_PushTurnTowardHeld(GAME_ACTOR* actor, GAME_ACTOR* target) {
  if (!OL::PushTurn(actor, target, 1)) return 0;
  Behavior_PutWord(Behavior_FindEntry(actor, &Behavior_TurnToward), 3, 1);
  return 1;
}

int32_t Behavior_PushTurnTowardAndLane(GAME_ACTOR* actor, GAME_ACTOR* target) {
  if (!OL::PushTurn(actor, target, 1)) return 0;
  Behavior_PushLaneApproachPopSelf(target, nullptr, 0);
  Behavior_PutWord(Behavior_FindEntry(actor, &Behavior_TurnToward), 2, 1);
  return 1;
}

// ------------------------------------------------------------ waits and defaults

BEHAVIOR_ENTRY* Behavior_PushWaitNoExit(GAME_ACTOR* actor, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WaitNoExit, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 2, value);
  Behavior_PutWord(e, 0, 0);
  Behavior_PutFloat(e, 3, OL::Now() + 1.5f);
  Behavior_PutWord(e, 1, value ? 1 : static_cast<int32_t>(Behavior_LaunchDraw() & 1u) + 1);
  actor->behavior_stack->defence_push_time = OL::Now();
  return e;
}

int32_t Behavior_PushLooseBallChase(GAME_ACTOR* actor, int32_t value) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_LooseBallChase, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return 0;
  Behavior_PutWord(l.entry, 0, value);
  Behavior_PutWord(l.entry, 1, 0);
  return 1;
}

int32_t Behavior_PushHoldBallIdle(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_HoldBallIdle, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_ReleaseControls(actor);
  Behavior_WriteRequestedMove(actor->controller, 0);
  return Behavior_IsEntryOnStack(actor, e);
}

BEHAVIOR_ENTRY* Behavior_PushHandlerOptions(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_HandlerOptions, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 2, 0);
  Behavior_PutWord(e, 3, 0);
  Behavior_PutWord(e, 5, 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushLeaveLane(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &Behavior_LeaveLane, BEHAVIOR_PRESENCE_UNLESS_PRESENT).entry;
}

BEHAVIOR_ENTRY* Behavior_PushWaitParamTime(GAME_ACTOR* actor, float time) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_WaitParamTime, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_ReleaseControls(actor);
  Behavior_PutFloat(l.entry, 6, time);
  Behavior_PutWord(l.entry, 4, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushFourSecondWindows(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_FourSecondWindows, BEHAVIOR_PRESENCE_UNLESS_TOP);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutWord(l.entry, 5, 0);
  Behavior_PutWord(l.entry, 6, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushOffBallSpacing(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_OffBallSpacing, BEHAVIOR_PRESENCE_UNLESS_TOP);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutWord(l.entry, 5, 0);
  float spot[4];
  Behavior_PutWord(l.entry, 6, Behavior_ComputeSpacingSpot(actor, spot));
  Behavior_PutPoint(l.entry, 0, spot);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushSpotNextToMate(GAME_ACTOR* actor, const GAME_ACTOR* mate) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_SpotNextToMate, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutWord(e, 4, 0);
  Behavior_PutWord(e, 5, 0);
  const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
  auto spot_of = [dir](int32_t i, float out[4]) {
    Rules_GetCourtSpot(i, out);
    out[0] *= dir, out[2] *= dir;
  };
  // The spot nearest the mate among spots 3..7, then its neighbour nearest
  // the actor (never the mate's own spot).
  constexpr uint32_t kMask = 0xF8u;
  int32_t first = -1;
  float best = 0.0f, spot[4];
  for (int32_t i = 3; i <= 7; ++i) {
    spot_of(i, spot);
    const float d = Player_GetDistanceSqToPoint(mate, spot);
    if (first < 0 || d < best) first = i, best = d;
  }
  int32_t chosen = first;
  const uint32_t neighbours = Rules_GetCourtSpotNeighbours(first) & kMask & ~(1u << first);
  best = -1.0f;
  for (int32_t i = 0; i < 32; ++i) {
    if (!(neighbours & (1u << i))) continue;
    spot_of(i, spot);
    const float d = Player_GetDistanceSqToPoint(actor, spot);
    if (best < 0.0f || d < best) chosen = i, best = d;
  }
  spot_of(chosen, spot);
  Behavior_PutPoint(e, 0, spot);
  Behavior_PutFloat(e, 3, 1.0f);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSupportHolder(GAME_ACTOR* actor, const GAME_ACTOR* holder) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_SupportHolder, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutVector(e, 0, 0.0f, 0.0f, 0.0f, 0.0f);
  Behavior_PutWord(e, 4, 1);
  const float dz = static_cast<float>(Behavior_GetTeamDirection(holder)) * OL::Position(holder)[2];
  Behavior_PutWord(e, 5, holder && dz > 0.0f ? 1 : 0);
  return e;
}

int32_t Behavior_PushHoldUntilStateAllows(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t a,
                                          int32_t b) {
  if (!actor || !point) return 0;
  const float z = OL::Position(actor)[2];
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float bz = ball ? ball->position[2] : 0.0f;
  const int32_t same_half = (point[2] < 0.0f) == (z < 0.0f) && (bz < 0.0f) == (z < 0.0f);
  if (!same_half) return Behavior_PushSteerMove54(actor, point, a, b, 1, 0);
  if (BEHAVIOR_ENTRY* found = Behavior_FindEntry(actor, &Behavior_HoldUntilStateAllows))
    return Behavior_GetWordFloat(found->params, 0) == point[0] && Behavior_GetWordFloat(found->params, 2) == point[2] ? 1
                                                                                                            : 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_HoldUntilStateAllows, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutPoint(e, 0, point);
  Behavior_PutWord(e, 4, 0);
  Behavior_PutWord(e, 5, value);
  Behavior_PutWord(e, 6, a);
  Behavior_PutWord(e, 7, b);
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushBallPredictOrRebound(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  if (!s) return nullptr;
  if (Behavior_IsTopRow(actor, &Behavior_BallPredictPositioning)) return Behavior_GetTop(actor);
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_ReboundSpread, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutFloat(l.entry, 0, 457.2f + OL::Random() * 152.4f);
  Behavior_PutFloat(l.entry, 1, 304.8f + OL::Random() * 152.4f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushRunMove114Lane(GAME_ACTOR* actor, int32_t value, int32_t flag, int32_t mode) {
  if (!Behavior_IsOnOffence(actor)) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_RunMove114Lane, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  Behavior_PutWord(l.entry, 2, 0);
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutWord(l.entry, 5, value);
  Behavior_PutFloat(l.entry, 3, OL::Now() + 2.5f);
  Behavior_PutWord(l.entry, 6, (mode & 1) ? 0 : (OL::Random() < Player_GetAttribute114Chance(actor) ? 1 : 0));
  if (flag || value) {
    Behavior_PutFloat(l.entry, 0, 167.64f);
    Behavior_PutFloat(l.entry, 1, 1.0f);
  } else {
    Behavior_PutFloat(l.entry, 0, std::fmin(Behavior_GetDistanceToOwnBasket(actor), 121.92f + OL::Random() * 182.88f));
    Behavior_PutFloat(l.entry, 1, 0.635f);
  }
  return l.entry;
}

int32_t Behavior_PushMultiAnimWait(GAME_ACTOR* actor, int32_t callback, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_MultiAnimWait, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutWord(e, 0, callback);
  Behavior_PutFloat(e, 1, OL::Now());
  Behavior_PutWord(e, 2, 0);
  Behavior_PutWord(e, 4, value);
  return 1;
}

// ------------------------------------------------------------ set plays

int32_t Behavior_PushCourtEvalDecision(GAME_ACTOR* actor, const uint32_t route[BEHAVIOR_ROUTE_WORDS]) {
  float last[4];
  if (!actor || !Behavior_GetRouteLastPoint(route, last)) return 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_CourtEvalDecision, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  for (int32_t w = 0; w < BEHAVIOR_ROUTE_WORDS; ++w) Behavior_PutWord(e, w, static_cast<int32_t>(route[w]));
  Behavior_PutPoint(e, 12, last);
  Behavior_PutWord(e, 16, 0);
  Behavior_PutWord(e, 17, 1);
  return 1;
}

int32_t Behavior_PushDriveThenMove54(GAME_ACTOR* actor, const uint32_t* points, int32_t count, int32_t value) {
  if (!actor) return 0;
  const int32_t n = !points || count < 0 ? 0 : (count > BEHAVIOR_DRIVE_POINTS ? BEHAVIOR_DRIVE_POINTS : count);
  // The kind-2 mark goes on the reference actor whether or not the push
  // finds room.
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t* p = points + i * BEHAVIOR_DRIVE_POINT_WORDS;
    GAME_ACTOR* ref = Actor_FromHandle(p[8], nullptr);
    if (p[9] == 2u && ref && ref->behavior_stack) ref->behavior_stack->flags |= 1u << 6;
  }
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_DriveThenMove54, BEHAVIOR_PRESENCE_NONE).entry;
  uint32_t* w = Behavior_EntryWords(e);
  if (!w) return 0;
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t* p = points + i * BEHAVIOR_DRIVE_POINT_WORDS;
    std::memcpy(&w[4 + 4 * i], &p[0], 16);
    std::memcpy(&w[20 + 4 * i], &p[4], 16);
    w[36 + i] = p[9];
    w[40 + i] = p[8];
  }
  Behavior_InitShotChoice(actor, w + 44);
  Behavior_PutWord(e, 60, count);
  Behavior_PutFloat(e, 61, BEHAVIOR_NO_TIME);
  Behavior_PutFloat(e, 62, BEHAVIOR_NO_TIME);
  Behavior_PutFloat(e, 63, OL::Now());
  Behavior_PutWord(e, 64, value);
  return 1;
}

int32_t Behavior_PushStopThenMove54(GAME_ACTOR* actor, int32_t value, const float point[4], const uint32_t words[9]) {
  if (!point || !words) return 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_StopThenMove54, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutPoint(e, 0, point);
  for (int32_t i = 0; i < 9; ++i) Behavior_PutWord(e, 4 + i, static_cast<int32_t>(words[i]));
  Behavior_PutWord(e, 13, value);
  Behavior_PutFloat(e, 14, -1.0f);
  Behavior_PutFloat(e, 15, -1.0f);
  return 1;
}

int32_t Behavior_PushPlayOption(GAME_ACTOR* actor, int32_t value, const uint32_t option[BEHAVIOR_OPTION_WORDS]) {
  float last[4];
  if (!actor || !option || !Behavior_GetRouteLastPoint(option + 8, last)) return 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_PlayOption, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  const int32_t kind = static_cast<int32_t>(option[18]);
  float point[4];
  OL::WordPoint(option, 0, point);
  if (OL::OptionKindTargetsPoint(kind)) Behavior_PutPoint(e, 4, point);
  else Behavior_PutVector(e, 4, 0.0f, 0.0f, 0.0f, 0.0f);
  OL::WordPoint(option, 4, point);
  Behavior_PutPoint(e, 8, point);
  for (int32_t i = 0; i < BEHAVIOR_ROUTE_WORDS; ++i) Behavior_PutWord(e, 12 + i, static_cast<int32_t>(option[8 + i]));
  Behavior_PutWord(e, 21, value);
  Behavior_PutWord(e, 22, 0);
  Behavior_PutWord(e, 23, 0);
  Behavior_PutWord(e, 24, static_cast<int32_t>(option[17]));
  Behavior_PutWord(e, 25, kind);
  Behavior_PutWord(e, 26, static_cast<int32_t>(option[21]));
  Behavior_PutWord(e, 27, 0);
  Behavior_PutWord(e, 28, static_cast<int32_t>(option[19]));
  Behavior_PutWord(e, 29, static_cast<int32_t>(option[20]));
  for (int32_t w = 30; w <= 32; ++w) Behavior_PutWord(e, w, 0);
  Behavior_PutPoint(e, 0, last);
  return 1;
}

int32_t Behavior_PushClockEnd(GAME_ACTOR* actor, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ClockEnd, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  for (int32_t w = 0; w <= 3; ++w) Behavior_PutWord(e, w, 0);
  Behavior_PutWord(e, 6, value);
  Behavior_PutWord(e, 7, 0);
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushRatingDrive(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_RatingDrive, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  static constexpr float kDepth[] = {25.0f, 457.2f, 60.0f, 548.64f, 99.0f, 731.52f};
  const float d = Util_EvalPointTable(kDepth, 3, static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), 32)));
  Behavior_PutWord(e, 0, 0);
  Behavior_PutWord(e, 2, 0);
  Behavior_PutFloat(e, 1, 365.76f + OL::Random() * (d - 365.76f));
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSteerNoFlag(GAME_ACTOR* actor, int32_t value, const float* point, float x) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_SteerNoFlag, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  Behavior_PutWord(l.entry, 5, value);
  if (l.found) return l.entry;
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutFloat(l.entry, 6, x);
  if (point) {
    Behavior_PutPoint(l.entry, 0, point);
    Behavior_PutFloat(l.entry, 7, 2.0f + OL::Random() * 0.5f);
  } else {
    Behavior_PutVector(l.entry, 0, 0.0f, 0.0f, 0.0f, 1.0f);
  }
  Behavior_PutWord(l.entry, 8, 0);
  Behavior_PutWord(l.entry, 9, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushHolderRoutine(GAME_ACTOR* actor, const float point[4]) {
  if (!point) return nullptr;
  if (GameMode_GetPlayType() == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    if (option != 1 && option != 2 && option != 4) return nullptr;
  }
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_HolderRoutine, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutPoint(l.entry, 0, point);
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutWord(l.entry, 9, 0);
  Behavior_PutWord(l.entry, 11, 0);
  Behavior_PutFloat(l.entry, 10, OL::Now() + 1.0f + OL::Random() * 0.5f);
  const float d = Behavior_GetDistanceToOwnBasket(actor);
  if (GameType_GetCurrentStateId() == 17 && d >= 457.2f && d <= 731.52f) {
    // The shooting rating of the spot: the long range beyond the arc.
    const int32_t rating = Player_GetRating(Player_GetActorGameState(actor), Rules_IsActorBeyondArc(actor) ? 33 : 32);
    Behavior_PutWord(l.entry, 9, rating >= 60 ? 1 : 0);
  }
  return l.entry;
}

int32_t Behavior_PushBallHandlerAttack(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_BallHandlerAttack, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  for (int32_t w = 0; w <= 4; ++w) Behavior_PutWord(e, w, 0);
  return 1;
}

int32_t Behavior_PushTurnOffBasketAngle(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_TurnOffBasketAngle, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  const float x = OL::Position(actor)[0];
  int32_t s = 1;
  if (std::fabs(x) <= 609.6f) {
    if (Behavior_LaunchDraw() & 1u) s = -1;
  } else if (static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * x > 0.0f) {
    s = -1;
  }
  const float degrees = static_cast<float>(s) * (80.0f + OL::Random() * 10.0f);
  Behavior_PutWord(e, 0, Behavior_GetAngleToOwnBasket(actor) + Util_DegreesToAngle16(degrees));
  Behavior_PutWord(e, 1, 0);
  return 1;
}

int32_t Behavior_PushClockCurveApproach(GAME_ACTOR* actor, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ClockCurveApproach, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  const float* p = OL::Position(actor);
  Behavior_PutVector(e, 0, p[0], 0.0f, p[2], p[3]);
  Behavior_PutWord(e, 4, value);
  const int32_t option = Behavior_PickDrillOption(actor);
  Behavior_PutWord(e, 5, option);
  Behavior_PutFloat(e, 6, option ? Behavior_PickShotDistance(actor) : 0.0f);
  Behavior_PutFloat(e, 7, option ? 457.2f : 0.0f);
  for (int32_t w : {8, 9, 10, 11, 14, 15}) Behavior_PutWord(e, w, 0);
  return 1;
}

int32_t Behavior_PushHandlerBackOff(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_HandlerBackOff, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutWord(e, 8, 0);
  if (actor->controller) {
    actor->controller->stick_angle = (Behavior_GetAngleToOwnBasket(actor) + 0x8000) & 0xFFFF;
    actor->controller->stick_magnitude = 0.5f;
  }
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushMeetPredictedBall(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_MeetPredictedBall, BEHAVIOR_PRESENCE_REFRESH);
  if (!l.entry) return nullptr;
  Behavior_PutFloat(l.entry, 0, OL::Position(actor)[0]);
  Behavior_PutFloat(l.entry, 1, 0.0f);
  Behavior_PutFloat(l.entry, 2, static_cast<float>(Behavior_GetTeamDirection(actor)) * -701.04f);
  Behavior_PutFloat(l.entry, 3, 1.0f);
  Behavior_PutWord(l.entry, 4, 0);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushMoveByNearestMateRating(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &Behavior_MoveByNearestMateRating, BEHAVIOR_PRESENCE_UNLESS_PRESENT).entry;
}

BEHAVIOR_ENTRY* Behavior_PushWaitForBallHandler(GAME_ACTOR* actor, int32_t a) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_WaitForBallHandler, BEHAVIOR_PRESENCE_REFRESH);
  OL::FillRoute(actor, l.entry, a);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushSteerNearBasket(GAME_ACTOR* actor, int32_t a) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_SteerNearBasket, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.found) OL::FillRoute(actor, l.entry, a);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushSteerBySlotSpot(GAME_ACTOR* actor, int32_t index) {
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_SteerBySlotSpot, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  BEHAVIOR_ROUTE_RECORD* route = Behavior_GetParams<BEHAVIOR_ROUTE_RECORD>(l.entry);
  if (!route || l.found) return l.entry;
  Behavior_InitRouteRecord(index, actor, route);
  Behavior_PutWord(l.entry, 18, 0);
  const int32_t row = index < 0 ? 0 : (index >= BEHAVIOR_ROUTE_KINDS ? BEHAVIOR_ROUTE_KINDS - 1 : index);
  const float dir = static_cast<float>(Behavior_GetTeamDirection(actor));
  const float z = std::fmax(BEHAVIOR_ROUTE_END_SPOTS[row][1], OL::Position(actor)[2] * dir);
  Behavior_PutVector(l.entry, 12, BEHAVIOR_ROUTE_END_SPOTS[row][0], 0.0f, z, 1.0f);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushSteerToGivenSpot(GAME_ACTOR* actor, const float point[4], int32_t value) {
  if (!actor || !point) return nullptr;
  if (BEHAVIOR_ENTRY* found = Behavior_FindEntry(actor, &Behavior_SteerNearBasket)) return found;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_SteerToGivenSpot, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutPoint(e, 0, point);
  Behavior_PutWord(e, 4, 1);
  Behavior_PutWord(e, 5, value);
  return e;
}

int32_t Behavior_PushLaneApproachPopSelf(GAME_ACTOR* actor, GAME_ACTOR* target, int32_t value) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_LaneApproachPopSelf, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutActor(e, 0, target);
  Behavior_PutWord(e, 1, 0);
  Behavior_PutWord(e, 2, 0);
  Behavior_PutWord(e, 3, value);
  Behavior_PutPoint(e, 4, OL::Position(actor));
  Behavior_SetPlaySlotState(actor, 2);
  if (Behavior_IsOnOffence(actor)) {
    OL::SetOffenceSlotState(actor, 4);
  }
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushMultiStepPinnedPush(GAME_ACTOR* actor, const float point[4], int32_t value, float val) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_MultiStepPinnedPush, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutPoint(e, 0, point);
  Behavior_PutFloat(e, 4, val);
  Behavior_PutFloat(e, 5, OL::Now());
  Behavior_PutFloat(e, 6, BEHAVIOR_NO_TIME);
  Behavior_PutWord(e, 7, value);
  Behavior_PutWord(e, 8, 0);
  Behavior_PutWord(e, 9, 1);
  if (Behavior_IsOnOffence(actor)) {
    OL::SetOffenceSlotState(actor, 6);
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushMatchupDrive(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t value) {
  if (!actor || GameType_GetDrillActor(actor->team)) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_MatchupDrive, BEHAVIOR_PRESENCE_NONE).entry;
  uint32_t* w = Behavior_EntryWords(e);
  if (!w) return nullptr;
  Behavior_PutActor(e, 0, other);
  Behavior_PutFloat(e, 1, OL::Now());
  for (int32_t i = 2; i <= 7; ++i) Behavior_PutWord(e, i, 0);
  Behavior_PutWord(e, 8, value);
  Behavior_InitShotChoice(actor, w + 16);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushShotAttempt(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ShotAttempt, BEHAVIOR_PRESENCE_NONE).entry;
  uint32_t* w = Behavior_EntryWords(e);
  if (!w) return nullptr;
  Behavior_InitShotChoice(actor, w);
  for (int32_t i = 16; i <= 23; ++i) Behavior_PutWord(e, i, 0);
  Behavior_PutFloat(e, 24, OL::Now());
  for (int32_t i = 25; i <= 27; ++i) Behavior_PutWord(e, i, 0);
  return e;
}

int32_t Behavior_PushShotFollowUp(GAME_ACTOR* actor) {
  if (!actor || (actor->anim_state && (actor->anim_state->flag_word1 & (1u << 6)))) return 0;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ShotFollowUp, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  Behavior_PutWord(e, 0, 0);
  Behavior_PutWord(e, 8, 0);
  Behavior_PutWord(e, 9, 0);
  return 1;
}

BEHAVIOR_ENTRY* Behavior_PushSituationSpot(GAME_ACTOR* actor, const float point[4]) {
  if (!point) return nullptr;
  const BEHAVIOR_LAUNCH l = Behavior_Launch(actor, &Behavior_SituationSpot, BEHAVIOR_PRESENCE_UNLESS_PRESENT);
  if (!l.entry || l.found) return l.entry;
  Behavior_PutPoint(l.entry, 0, point);
  Behavior_PutWord(l.entry, 4, 0);
  Behavior_PutWord(l.entry, 5, -1);
  Behavior_SetAssistMark(actor, 6);
  Behavior_PushSteerWithin6096(actor, point);
  return l.entry;
}

BEHAVIOR_ENTRY* Behavior_PushSteerWithin6096(GAME_ACTOR* actor, const float* point) {
  if (!point) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_SteerWithin6096, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return nullptr;
  Behavior_PutPoint(e, 0, point);
  // The settings keep no second group, so its setting 5 is off.
  Behavior_PutWord(e, 9, 1);
  Behavior_SetAssistMark(actor, 1);
  return e;
}

namespace offence_launchers_local {

// The post-up sequence: the clock end at the bottom, then the middle row,
// the loose-ball chase unless present, the positioning on top.
void PushPostUpSequence(GAME_ACTOR* actor, const BEHAVIOR_DESC* middle, const float* point) {
  if (!actor) return;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_ClockEnd, BEHAVIOR_PRESENCE_NONE).entry;
  for (int32_t w : {0, 1, 2, 3, 6, 7}) Behavior_PutWord(e, w, 0);
  e = Behavior_Launch(actor, middle, BEHAVIOR_PRESENCE_NONE).entry;
  for (int32_t w : {2, 3, 5}) Behavior_PutWord(e, w, 0);
  Behavior_PushLooseBallChase(actor, 0);
  Behavior_PushPlayOptionPositioning(actor, point);
}

}  // namespace offence_launchers_local

void Behavior_PushPostUpSet(GAME_ACTOR* actor, const float point[4]) {
  OL::PushPostUpSequence(actor, &Behavior_PostUpHold, point);
}

void Behavior_PushPostUpSetAt(GAME_ACTOR* actor, const float* point) {
  OL::PushPostUpSequence(actor, &Behavior_HandlerOptions, point);
  if (actor && point && !Behavior_ActorHoldsBall(actor)) Behavior_PushSteerMove54(actor, point, 1, 0, 1, 0);
}

int32_t Behavior_PushSetScreen(GAME_ACTOR* actor, const uint32_t* screens, int32_t count) {
  // The records live in the play table; a count of 0 has no record to pick.
  if (!actor || !screens || count <= 0) return 0;
  const uint32_t bytes = static_cast<uint32_t>(count) * BEHAVIOR_SCREEN_WORDS * 4u;
  if (count > 0x00FFFFFF || !Window_Contains(screens, bytes) || !Ball_IsInPlayTable(Window_ToOffset(screens), bytes))
    return 0;
  const uint32_t* r = screens + (Behavior_LaunchDraw() % static_cast<uint32_t>(count)) * BEHAVIOR_SCREEN_WORDS;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_UseScreen, BEHAVIOR_PRESENCE_NONE).entry;
  if (!e) return 0;
  float point[4];
  OL::WordPoint(r, 0, point);
  const float offset[4] = {static_cast<float>(static_cast<int32_t>(r[4])) * OL::WordFloat(r, 6), 0.0f,
                           static_cast<float>(static_cast<int32_t>(r[5])) * OL::WordFloat(r, 7), 1.0f};
  float basket[4];
  Behavior_GetOwnBasket(actor, basket);
  const int32_t g = player_geometry_inline::AngleTo(offset, point);
  const int32_t h = player_geometry_inline::AngleTo(offset, basket);
  Behavior_PutWord(e, 12, static_cast<int32_t>(r[13]));
  Behavior_PutWord(e, 13, 0);
  Behavior_PutWord(e, 14, static_cast<int16_t>(static_cast<uint16_t>(g - h)) > 0 ? 1 : 0);
  return 1;
}

void Behavior_ReleaseHolderScreen(GAME_ACTOR* actor) {
  if (GameMode_IsLocalVariant2()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !holder->behavior_stack) return;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(holder);
  if (Behavior_IsTopRow(holder, &Behavior_UseScreen) &&
      static_cast<uint32_t>(Behavior_GetWord(top->params, 12)) == Behavior_ActorWord(actor) &&
      Behavior_GetWord(top->params, 13) == 1)
    Behavior_PopOne(holder);
}

BEHAVIOR_ENTRY* Behavior_PushInboundChase(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &Behavior_InboundChase, BEHAVIOR_PRESENCE_UNLESS_PRESENT).entry;
}

BEHAVIOR_ENTRY* Behavior_PushWalkToSetSpot(GAME_ACTOR* actor, float delay) {
  if (!actor) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &Behavior_WalkToSetSpot, BEHAVIOR_PRESENCE_CLEAR_FIRST).entry;
  if (!e) return nullptr;
  Behavior_SetAssistMark(actor, 4);
  float spot[4];
  int32_t facing = 0;
  uint32_t candidate[4] = {0, 0, 0, 0};
  if (MultiAnim_FindSetSpotCandidate(actor, spot, &facing, candidate)) {
    const int32_t slot = Actor_GetCourtSlot(actor);
    const int32_t index = slot + (actor->team && actor->team->side_index == 1 ? 5 : 0) - 1;
    if (slot >= 1 && index < 10) {
      for (int32_t i = 0; i < 4; ++i) OL::set_spots[index].spot[i] = spot[i];
      OL::set_spots[index].marked = 1;
    }
  } else {
    Behavior_GetTeamLeadSpot(actor, spot);
    spot[0] += OL::set_spot_offset[0], spot[2] += OL::set_spot_offset[2];
    static constexpr float kCentre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    facing = player_geometry_inline::AngleTo(spot, kCentre);
  }
  Behavior_PutPoint(e, 0, spot);
  for (int32_t i = 0; i < 4; ++i) Behavior_PutWord(e, 4 + i, static_cast<int32_t>(candidate[i]));
  Behavior_PutWord(e, 8, facing);
  Behavior_PutWord(e, 9, 1);
  Behavior_PutWord(e, 10, 0);
  Behavior_PutWord(e, 11, 1);
  Behavior_PutFloat(e, 13, OL::Now() + delay);
  return e;
}

void Behavior_PushWaitButtonForAll() {
  const float now = OL::Now();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    BEHAVIOR_STACK* s = a->behavior_stack;
    if (!s) continue;
    // The stand-spot walk back from the scorer's table (its mode word 22).
    if (Behavior_IsTopRow(a, &Behavior_SidelineWalk) &&
        Behavior_GetWord(Behavior_GetTop(a)->params, 4) == SIDELINE_CODE_FROM_TABLE)
      continue;
    if (s->reaction_time < now + 3.0f) continue;
    if (Behavior_IsTopRow(a, &Behavior_HolderRoutine)) continue;
    if (Behavior_FindEntry(a, &Behavior_WaitButton1State8)) continue;
    Behavior_Launch(a, &Behavior_WaitButton1State8, BEHAVIOR_PRESENCE_NONE);
    if (a->controller) a->controller->buttons &= ~1u;
  }
}

int32_t Behavior_GetSetSpot(int32_t index, float out[4]) {
  if (index < 1 || index > 10 || !OL::set_spots[index - 1].marked) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = OL::set_spots[index - 1].spot[i];
  return 1;
}

void Behavior_SetSetSpotOffset(const float offset[4]) {
  for (int32_t i = 0; i < 4; ++i) OL::set_spot_offset[i] = offset ? offset[i] : 0.0f;
}

void Behavior_ResetSetSpots() {
  for (OL::SET_SPOT& s : OL::set_spots) s = OL::SET_SPOT{};
  Behavior_SetSetSpotOffset(nullptr);
}
