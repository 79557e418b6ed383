#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_support.h"

#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/running_toward.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_scheme.h"

namespace set_play_rows_local {

constexpr float kLaneX = 487.68f;
constexpr float kLaneKeep = 609.6f;
constexpr float kLaneSet = 518.16f;
constexpr float kLaneMagnitude[] = {0.0f, 0.0f, 91.44f, 0.3f, 182.88f, 0.525f, 457.2f, 0.625f, 609.6f, 0.9f, 762.0f, 1.0f};
constexpr float kGuardLead = -60.96f;
constexpr float kOtherLead = 152.4f;
constexpr float kWalkLead = 243.84f;
constexpr float kDeepFloor = -914.4f;
constexpr float kOutletPast = 609.6f;
constexpr float kOutletNear = 365.76f;
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr float kWalkHold = 2.0f;
constexpr float kHoldNear = 304.8f;
constexpr int32_t kWalkRating = 8;
constexpr int32_t kWalkRatingLimit = 65;
constexpr float kWalkSpeed = 0.625f;
constexpr uint32_t kTurnButton = 0x20u;
constexpr float kOpenSpotFar2 = 157006.13f;  // 396.24 squared
constexpr uint32_t kFarSpots = 0xFF8u;
constexpr uint32_t kNearSpots = 0x1F000u;
constexpr uint32_t kDriveSpots = 0x1E0000u;
constexpr float kDriveNear2 = 59457.945f;  // 243.84 squared
constexpr float kSpotWidth = 243.84f;
constexpr float kSpotWeight = 0.3f;
constexpr float kPassOutChance = 0.8f;
constexpr float kPickReach2 = 268489.75f;  // 518.16 squared
constexpr float kRunUpFloor = -518.16f;
constexpr int32_t kRunUpFacing = 5461;
constexpr uint32_t kOverrideOffence = 1u << 20;

float Now() { return GameTimer_GetRootSeconds(); }
using namespace set_play_support;  // NOLINT: the shared court helpers
bool FlagBit40(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->flag_word1 & 0x40u); }
bool Locked(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
// A court spot in the court frame of a side attacking in direction dir.
void SpotPoint(int32_t index, float dir, float out[4]) {
  Rules_GetCourtSpot(index, out);
  out[0] *= dir;
  out[2] *= dir;
}
int32_t Attribute(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? RosterRecord_GetAttribute(p, n) : 0;
}

}  // namespace set_play_rows_local

namespace SPR = set_play_rows_local;

int32_t Behavior_HasHandlerPassedLane(float h, float c, int32_t running_at_basket, int32_t guard) {
  if (running_at_basket) c += guard ? SPR::kGuardLead : SPR::kOtherLead;
  else c += SPR::kWalkLead;
  return h > (c > SPR::kDeepFloor ? c : SPR::kDeepFloor) ? 1 : 0;
}

float Behavior_GetLaneX(float lane_x, float ball_x) {
  if (std::fabs(lane_x - ball_x) <= SPR::kLaneKeep) return lane_x;
  return lane_x > ball_x ? ball_x + SPR::kLaneSet : ball_x - SPR::kLaneSet;
}

int32_t Behavior_UpdateFillBreakLane(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_FILL_LANE_PARAMS* p = static_cast<BEHAVIOR_FILL_LANE_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  if (actor->anim_state) actor->anim_state->flag_word1 |= 0x20000000u;
  const GAME_ACTOR* h = Actor_GetBallHandler();
  if (h && h->physics) {
    if (h == actor || SPR::OtherSide(h, actor)) return BEHAVIOR_POP_AND_RUN;
    const float dir = SPR::Dir(actor);
    float basket[4];
    SPR::Basket(actor, basket);
    const int32_t running = CourtEval_IsRunningToward(h, basket, 0x8000, 0.0f);
    const PLAYERDATA* row = Actor_GetPlayerRow(h);
    const int32_t guard = row && RosterRecord_GetPrimaryPosition(row) < 4 ? 1 : 0;
    if (Behavior_HasHandlerPassedLane(dir * SPR::Pos(h)[2], dir * SPR::Pos(actor)[2], running, guard))
      return BEHAVIOR_POP_AND_RUN;
  }
  const GAME_BALL* b = Ball_GetCurrentBall();
  float ahead[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (b) Ball_PredictState(b, ahead, 1.0f / 15.0f);
  if (!p->chosen) {
    p->lane[0] = ahead[0] > 0.0f ? SPR::kLaneX : -SPR::kLaneX;
    p->chosen = 1;
  }
  p->lane[0] = Behavior_GetLaneX(p->lane[0], b ? b->position[0] : 0.0f);
  const float d = std::sqrt(SPR::Dist2(SPR::Pos(actor), p->lane));
  Rules_SteerActorTo(actor, p->lane, Util_EvalPointTable(SPR::kLaneMagnitude, 6, d), 0.0f);
  SPR::ReleaseSprint(actor);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateOutletLane(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_OUTLET_LANE_PARAMS* p = static_cast<BEHAVIOR_OUTLET_LANE_PARAMS*>(params);
  if (!actor || !actor->physics || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  const float dir = SPR::Dir(actor);
  const float* pos = SPR::Pos(actor);
  if (dir * pos[2] > SPR::kOutletPast || SPR::Dist2(pos, p->goal) <= SPR::kOutletNear * SPR::kOutletNear)
    return BEHAVIOR_POP;
  float target[4] = {pos[0], 0.0f, pos[2] + dir * SPR::kOutletPast, 1.0f};
  if (std::fabs(pos[0]) <= SPR::kCourtX && std::fabs(pos[2]) <= SPR::kCourtZ) {
    if (p->wing) {
      target[0] = static_cast<float>(p->side) * SPR::kCourtX;
      target[2] = 0.0f;
      if (static_cast<float>(p->side) * pos[0] > SPR::kOutletPast) p->wing = 0;
      if (std::fabs(target[0] - pos[0]) > std::fabs(target[2] - pos[2]) - SPR::kOutletPast)
        target[2] = pos[2] + dir * SPR::kOutletPast;
    }
  } else {
    SPR::Basket(actor, target);
  }
  Rules_SteerActorTo(actor, target, 1.0f, 0.0f);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateWalkFacing(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_WALK_FACING_PARAMS* p = static_cast<BEHAVIOR_WALK_FACING_PARAMS*>(params);
  if (!actor || !actor->physics || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  if (!Rules_SteerActorTo(actor, p->point, 1.0f, 0.0f)) return BEHAVIOR_STAY;
  const float now = SPR::Now();
  if (p->end < 0.0f) p->end = now + SPR::kWalkHold;
  return now > p->end ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateHoldForPlay(GAME_ACTOR* actor, void*) {
  if (!actor || !actor->physics) return BEHAVIOR_POP;
  const int32_t state = SPR::PlayState(actor);
  const GAME_BALL* b = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = b ? b->holder : nullptr;
  if ((state != 0 && state != 2) || (holder && holder->kind == ACTOR_KIND_PLAYER && SPR::OtherSide(holder, actor)))
    return BEHAVIOR_POP_AND_RUN;
  if (SPR::Locked(actor)) return BEHAVIOR_STAY;
  if (Actor_GetCourtSlot(actor) == 1) return BEHAVIOR_POP_AND_RUN;
  if (holder != actor) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = actor->controller;
  if (!c) return BEHAVIOR_STAY;
  c->stick_magnitude = 0.0f;
  c->buttons |= SPR::kTurnButton;
  const GAME_ACTOR* n = actor->team && actor->team->opponent
                           ? Player_FindNearestOnTeam(actor->team->opponent, nullptr, SPR::Pos(actor))
                           : nullptr;
  const bool free = !n || !n->physics || SPR::Dist2(SPR::Pos(n), SPR::Pos(actor)) > SPR::kHoldNear * SPR::kHoldNear;
  if (free || Player_GetRating(Player_GetActorGameState(actor), SPR::kWalkRating) > SPR::kWalkRatingLimit) {
    c->buttons &= ~SPR::kTurnButton;
    float basket[4];
    SPR::Basket(actor, basket);
    Rules_SteerActorTo(actor, basket, SPR::kWalkSpeed, 0.0f);
  }
  return BEHAVIOR_STAY;
}

float Behavior_GetSpotOpenness(const float from[4], const GAME_ACTOR* actor, const float to[4], float width,
                               float weight) {
  const float lx = to[0] - from[0], lz = to[2] - from[2];
  const float len2 = lx * lx + lz * lz;
  float blocked = 0.0f;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == actor || !o->physics || (o->flags & 3u)) continue;
    const float* q = SPR::Pos(o);
    float t = len2 > 0.0f ? ((q[0] - from[0]) * lx + (q[2] - from[2]) * lz) / len2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float cx = from[0] + t * lx - q[0], cz = from[2] + t * lz - q[2];
    const float d = std::sqrt(cx * cx + cz * cz);
    if (d >= width) continue;
    const float share = 1.0f - d / width;
    blocked += (actor && o->team == actor->team ? weight : 1.0f) * share;
  }
  return 1.0f - blocked;
}

int32_t Behavior_ChooseOpenFloorSpot(const GAME_ACTOR* handler, uint32_t mask, int32_t drop_nearest) {
  if (!handler || !handler->physics) return -1;
  const float dir = SPR::Dir(handler);
  float best_d2 = FLT_MAX;
  int32_t nearest = -1;
  if (drop_nearest) {
    for (int32_t i = 1; i < RULES_COURT_SPOTS; ++i) {
      if (!(mask & (1u << i))) continue;
      float p[4];
      SPR::SpotPoint(i, dir, p);
      const float d2 = SPR::Dist2(p, SPR::Pos(handler));
      if (d2 < best_d2) {
        best_d2 = d2;
        nearest = i;
      }
    }
  }
  int32_t best = -1;
  float best_open = -FLT_MAX;
  for (int32_t i = 1; i < RULES_COURT_SPOTS; ++i) {
    if (!(mask & (1u << i)) || i == nearest) continue;
    float p[4];
    SPR::SpotPoint(i, dir, p);
    const float open = Behavior_GetSpotOpenness(SPR::Pos(handler), handler, p, SPR::kSpotWidth, SPR::kSpotWeight);
    if (open > best_open) {
      best_open = open;
      best = i;
    }
  }
  return best;
}

namespace set_play_rows_local {
// Steps 3 to 5 of the two open-spot runs; `drive` the driving variant.
int32_t OpenSpotStep(GAME_ACTOR* a, BEHAVIOR_OPEN_SPOT_PARAMS* p, bool drive) {
  const int32_t c = Anim_GetStateCategory(a);
  if (c == 2 || c == 3 || c == 4 || c == 6) p->chosen = 0;
  if (!p->chosen) {
    if (Locked(a) && c != 0x24) return BEHAVIOR_STAY;
    float basket[4];
    Basket(a, basket);
    const float d2 = Dist2(Pos(a), basket);
    int32_t spot = -1;
    if (drive) {
      if (d2 > kDriveNear2 && !Rules_IsPointInLane(Pos(a), 0.0f)) return BEHAVIOR_POP;
      spot = Behavior_ChooseOpenFloorSpot(a, kDriveSpots, 0);
    } else {
      spot = Behavior_ChooseOpenFloorSpot(a, d2 > kOpenSpotFar2 ? kFarSpots : kNearSpots, 1);
    }
    if (spot < 0) return BEHAVIOR_STAY;
    SpotPoint(spot, Dir(a), p->spot);
    p->chosen = 1;
  }
  if (drive && Util_RandomChance(kPassOutChance) && Behavior_TryPassOut(a, 0.0f, 0.0f, 0.0f)) return BEHAVIOR_STAY;
  if (!Rules_SteerActorTo(a, p->spot, 1.0f, 0.0f)) return BEHAVIOR_STAY;
  if (drive) Rules_MarkTeamPlayDone(a);
  else Rules_MarkTeamPlayDone(a);
  return BEHAVIOR_POP;
}
}  // namespace set_play_rows_local

int32_t Behavior_UpdateOpenSpotRun(GAME_ACTOR* a, void* params) {
  BEHAVIOR_OPEN_SPOT_PARAMS* p = static_cast<BEHAVIOR_OPEN_SPOT_PARAMS*>(params);
  if (!a || !a->physics || SPR::FlagBit40(a)) return BEHAVIOR_POP;
  uint32_t excluded = (1u << 6) | (1u << 8);
  if (Actor_GetClockTimeLeft() > 2.0f) excluded |= 1u << 1;
  if (Behavior_RunDecisionStep(a, excluded, 2u, 0, 0.0f, a->behavior_stack->count - 1)) return BEHAVIOR_RUN_AGAIN;
  return SPR::OpenSpotStep(a, p, false);
}

int32_t Behavior_UpdateOpenSpotDrive(GAME_ACTOR* a, void* params) {
  BEHAVIOR_OPEN_SPOT_PARAMS* p = static_cast<BEHAVIOR_OPEN_SPOT_PARAMS*>(params);
  if (!a || !a->physics || SPR::FlagBit40(a) || !Actor_IsHoldingBall(a)) return BEHAVIOR_POP;
  uint32_t excluded = (1u << 6) | (1u << 8);
  if (Actor_GetClockTimeLeft() > 2.0f) excluded |= 1u << 1;
  if (Behavior_RunDecisionStep(a, excluded, 2u, 0, 0.0f, a->behavior_stack->count - 1)) return BEHAVIOR_RUN_AGAIN;
  return SPR::OpenSpotStep(a, p, true);
}

int32_t Behavior_PickOpenSpotPlay(GAME_ACTOR* h) {
  if (!h || !h->physics) return BEHAVIOR_POP;
  if (CourtEval_IsDrillFlagSet(SPR::kOverrideOffence)) {
    Behavior_StartHandlerAction(h, 0, 1);
    return BEHAVIOR_RUN_AGAIN;
  }
  float basket[4];
  SPR::Basket(h, basket);
  if (SPR::Dist2(SPR::Pos(h), basket) >= SPR::kPickReach2) {
    Rules_MarkTeamPlayDone(h);
    return BEHAVIOR_POP;
  }
  Behavior_PopOne(h);
  const BEHAVIOR_WEIGHTED_PAIR pairs[] = {{0, static_cast<float>(SPR::Attribute(h, 24))},
                                          {1, 0.1f * static_cast<float>(SPR::Attribute(h, 25))}};
  const BEHAVIOR_WEIGHTED_LIST list = {pairs, 2, pairs[0].weight + pairs[1].weight};
  Behavior_Push(h, Behavior_PickWeighted(&list) == 1 ? &BEHAVIOR_OPEN_SPOT_DRIVE : &BEHAVIOR_OPEN_SPOT_RUN);
  return BEHAVIOR_RUN_AGAIN;
}

int32_t Behavior_RunUpCourtStep(GAME_ACTOR* actor, int32_t no_advance) {
  if (!actor || !actor->physics || no_advance) return 0;
  const float dir = SPR::Dir(actor);
  if (dir * SPR::Pos(actor)[2] <= SPR::kRunUpFloor) return 0;
  float basket[4];
  SPR::Basket(actor, basket);
  Rules_SteerActorTo(actor, basket, 1.0f, 0.0f);
  if (actor->controller) {
    const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(-SPR::Pos(actor)[0], basket[2] - SPR::Pos(actor)[2]));
    const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(actor->physics->facing - to)));
    if (gap <= SPR::kRunUpFacing) actor->controller->buttons |= 1u;
    else actor->controller->buttons &= ~1u;
  }
  return 1;
}

int32_t Behavior_RunUpCourtOrShoot(GAME_ACTOR* actor) {
  if (Behavior_RunUpCourtStep(actor, 0)) return 1;
  if (!actor) return 0;
  BEHAVIOR_SHOT_CONTEXT clock;
  Behavior_InitShotContext(&clock, actor);
  const float sum = Behavior_ScoreShotOpenness(actor, actor, &clock) + Behavior_ScoreEndGamePlan(actor);
  if (!(sum > 0.0f)) return 0;
  Behavior_StartHandlerAction(actor, 0, 0);
  return 1;
}

namespace set_play_rows_local {
constexpr int32_t kHandingCategory = 0x1d;
constexpr float kMaxWait = 10.0f;
constexpr float kLongRun = 1371.6f;
constexpr float kLineClear = 152.4f;
constexpr float kLineTolerance = 182.88f;
constexpr int32_t kTurnLimit = 5461;  // 30 degrees
constexpr int32_t kHandOverMove = 122;
// Another player within the reach of the line from a to b.
bool LineBlocked(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float* p = Pos(a);
  const float* q = Pos(b);
  const float lx = q[0] - p[0], lz = q[2] - p[2];
  const float len2 = lx * lx + lz * lz;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == a || o == b || !o->physics) continue;
    const float* r = Pos(o);
    float t = len2 > 0.0f ? ((r[0] - p[0]) * lx + (r[2] - p[2]) * lz) / len2 : 0.0f;
    if (t <= 0.0f || t >= 1.0f) continue;
    const float cx = p[0] + t * lx - r[0], cz = p[2] + t * lz - r[2];
    if (cx * cx + cz * cz <= kLineClear * kLineClear) return true;
  }
  return false;
}
void Turn(GAME_ACTOR* a, int32_t heading) {
  if (!a->controller) return;
  a->controller->stick_angle = heading & 0xFFFF;
  a->controller->stick_magnitude = 1.0f;
  a->controller->buttons |= kTurnButton;
}
// Who must hand the ball over: the actor the game word names (read only
// where it lies inside the address window), or without a word the holder
// of the entry's ball (the current ball without one).
const GAME_ACTOR* Giver(const BEHAVIOR_HAND_BALL_OVER_PARAMS* p) {
  if (!p->giver_word) {
    const GAME_BALL* ball = p->ball ? static_cast<GAME_BALL*>(p->ball) : Ball_GetCurrentBall();
    return ball ? ball->holder : nullptr;
  }
  if (!Window_Contains(Window_FromOffset(p->giver_word), 4)) return nullptr;
  return Behavior_WordActor(*static_cast<const uint32_t*>(Window_FromOffset(p->giver_word)));
}
}  // namespace set_play_rows_local

BEHAVIOR_ENTRY* Behavior_PushHandBallOverEx(GAME_ACTOR* actor, GAME_ACTOR* target, GAME_BALL* ball, int32_t turn,
                                            int32_t no_approach, int32_t target_button) {
  if (!actor || !target) return nullptr;
  if (Behavior_IsTopRow(actor, &BEHAVIOR_HAND_BALL_OVER)) return Behavior_GetTop(actor);
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_HAND_BALL_OVER);
  if (BEHAVIOR_HAND_BALL_OVER_PARAMS* w = Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(e)) {
    w->target = target;
    w->ball = ball;
    w->turn = turn;
    w->no_approach = no_approach;
    w->target_button = target_button;
  }
  return e;
}

int32_t Behavior_UpdateHandBallOver(GAME_ACTOR* a, void* params) {
  BEHAVIOR_HAND_BALL_OVER_PARAMS* p = static_cast<BEHAVIOR_HAND_BALL_OVER_PARAMS*>(params);
  if (!a || !a->physics) return BEHAVIOR_POP;
  if (Anim_GetStateCategory(a) == SPR::kHandingCategory) return BEHAVIOR_STAY;
  GAME_ACTOR* t = p->target;
  if (SPR::Giver(p) != a || !t || t == a || !t->physics) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = a->controller;
  const float* pos = SPR::Pos(a);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(SPR::Pos(t)[0] - pos[0], SPR::Pos(t)[2] - pos[2]));
  const int32_t off = std::abs(static_cast<int16_t>(static_cast<uint16_t>(a->physics->facing - heading)));
  const float step = GameTimer_GetLastStep();
  if (p->waited <= SPR::kMaxWait && a->kind != ACTOR_KIND_PLAYER && !p->no_approach) {
    const float d2 = SPR::Dist2(pos, SPR::Pos(t));
    if (d2 > SPR::kLongRun * SPR::kLongRun) {
      Rules_SteerActorTo(a, SPR::Pos(t), 1.0f, 0.0f);
      p->waited += step;
      return BEHAVIOR_STAY;
    }
    if (std::fabs(pos[0]) <= SPR::kCourtX && std::fabs(pos[2]) <= SPR::kCourtZ && SPR::LineBlocked(a, t)) {
      Rules_SteerActorTo(a, SPR::Pos(t), 1.0f, SPR::kLineTolerance);
      p->waited += step;
      return BEHAVIOR_STAY;
    }
  }
  if ((a->kind != ACTOR_KIND_PLAYER && off > 0x4000) || (a->kind == ACTOR_KIND_PLAYER && p->turn && off > SPR::kTurnLimit)) {
    SPR::Turn(a, heading);
    return BEHAVIOR_STAY;
  }
  if (MultiAnim_CanPassTo(a, t)) {
    const int32_t back = static_cast<int32_t>(Util_Atan2Angle16(pos[0] - SPR::Pos(t)[0], pos[2] - SPR::Pos(t)[2]));
    if (std::abs(static_cast<int16_t>(static_cast<uint16_t>(t->physics->facing - back))) > SPR::kTurnLimit &&
        off > SPR::kTurnLimit) {
      SPR::Turn(a, heading);
      return BEHAVIOR_STAY;
    }
    if (c) {
      c->move_arg = Actor_GetCourtSlot(t);
      Behavior_WriteRequestedMove(c, SPR::kHandOverMove);
    }
    if (p->target_button && t->controller && Behavior_IsComputerControlled(t)) t->controller->buttons |= 0x2u;
    return BEHAVIOR_STAY;
  }
  if (c) c->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

namespace set_play_rows_local {
constexpr float kChaseTime = 5.0f;
constexpr float kChaseSpeed = 609.6f;
constexpr float kChaseFallback = 0.5f;
constexpr float kHandOverMargin = 121.92f;
constexpr float kStealReach = 121.92f;
constexpr int32_t kHandingCat = 0x1c;
constexpr int32_t kStealCat = 0x30;
}  // namespace set_play_rows_local

BEHAVIOR_ENTRY* Behavior_PushChaseFromBehind(GAME_ACTOR* actor) {
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_CHASE_FROM_BEHIND)) return e;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_CHASE_FROM_BEHIND);
  if (BEHAVIOR_CHASE_FROM_BEHIND_PARAMS* p = Behavior_GetParams<BEHAVIOR_CHASE_FROM_BEHIND_PARAMS>(e)) p->start = SPR::Now();
  return e;
}

int32_t Behavior_UpdateChaseFromBehind(GAME_ACTOR* a, void* params) {
  const BEHAVIOR_CHASE_FROM_BEHIND_PARAMS* p = static_cast<const BEHAVIOR_CHASE_FROM_BEHIND_PARAMS*>(params);
  if (!a || !a->physics) return BEHAVIOR_POP;
  if (SPR::Now() - p->start > SPR::kChaseTime) return BEHAVIOR_POP_AND_RUN;
  const GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* h = b && !GameMode_IsLocalVariant2() ? b->holder : nullptr;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !h || h->kind != ACTOR_KIND_PLAYER || !h->physics ||
      h->team == a->team)
    return BEHAVIOR_POP;
  const int32_t hc = Anim_GetStateCategory(h);
  if (hc == SPR::kHandingCat || (hc != SPR::kStealCat && MultiAnim_TestActorStateCategory(hc))) return BEHAVIOR_POP;
  const KZVECTOR4 hp = {SPR::Pos(h)[0], 0.0f, SPR::Pos(h)[2], 1.0f};
  const KZVECTOR4 hv = {h->physics->velocity[0], 0.0f, h->physics->velocity[2], 0.0f};
  const KZVECTOR4 ap = {SPR::Pos(a)[0], 0.0f, SPR::Pos(a)[2], 1.0f};
  int32_t angle = 0;
  float t = 0.0f;
  const bool met = Util_SolveIntercept(&hp, &hv, &ap, SPR::kChaseSpeed, &angle, &t) != 0;
  if (!met) t = SPR::kChaseFallback;
  const float target[4] = {hp.x + t * hv.x, 0.0f, hp.z + t * hv.z, 1.0f};
  if (!met) {
    GAME_ACTOR* mate = a->team ? Player_FindNearestOnTeam(a->team, a, SPR::Pos(h)) : nullptr;
    if (mate && mate->physics && Behavior_IsFreeForAi(mate)) {
      Behavior_PushChaseFromBehind(mate);
      if (std::sqrt(SPR::Dist2(SPR::Pos(a), target)) > std::sqrt(SPR::Dist2(SPR::Pos(mate), target)) + SPR::kHandOverMargin)
        return BEHAVIOR_POP;
    }
  }
  Rules_SteerActorTo(a, target, 1.0f, 0.0f);
  if (a->controller) a->controller->buttons |= 1u;
  if (SPR::Dist2(SPR::Pos(a), SPR::Pos(h)) <= SPR::kStealReach * SPR::kStealReach && Ball_StartStealRequest(h, a))
    return BEHAVIOR_POP;
  return BEHAVIOR_STAY;
}

namespace set_play_rows_local {
constexpr float kNearBasketEnd = 152.4f;
constexpr uint32_t kSetPlayExcluded = 356u;  // options 2, 5, 6, 8
constexpr uint32_t kSetPlayFlags = 49u;
constexpr float kBiasTable[] = {5.0f, -1.0f, 50.0f, 0.0f, 99.0f, 0.25f};
constexpr float kDriveClock = 2.5f;
constexpr float kPointNear2 = 33445.098f;  // 182.88 squared
constexpr float kHoldReach = 640.08f;
constexpr float kBaselineZ = 1243.965f;
constexpr float kBaselineDelay = 0.5f;
constexpr float kHoldGiveUp = 0.4f;
constexpr float kShotFloor = -10.0f;
constexpr uint32_t kHoldReleased = 0x8u | 0x20u | 0x200u;
constexpr float kAwayLimit = 1.75f;
constexpr int32_t kAwayTurn = 8192;  // 45 degrees
constexpr float kSprintMove = 0.9f;
constexpr float kSprintReach = 365.76f;
constexpr float kOpenReach = 304.8f;
constexpr float kOpenGap = 182.88f;
constexpr float kLaneKeepTime = 1.0f;

void StartOption(GAME_ACTOR* h, const BEHAVIOR_OPTION_CONTEXT& c) {
  Behavior_PopOne(h);
  if (c.chosen_option == 1 || c.chosen_option == 0) Behavior_StartHandlerAction(h, 0, 6);
  else Rules_StartOption(c.chosen_option, h, c.chosen_actor);
}
}  // namespace set_play_rows_local

int32_t Behavior_IsHandlerOpen(const GAME_ACTOR* handler) {
  if (!handler || !handler->physics) return 0;
  if (GameType_GetDrillActor(handler->team)) return 1;
  for (GAME_ACTOR* d = handler->team && handler->team->opponent ? handler->team->opponent->first_player : nullptr; d;
       d = Actor_GetNextTeammate(d)) {
    if (!d->physics || SPR::Dist2(SPR::Pos(d), SPR::Pos(handler)) > SPR::kOpenReach * SPR::kOpenReach) continue;
    if (CourtEval_GetGuardGap(d, handler, 0.0f, 0.0f) <= SPR::kOpenGap) return 0;
  }
  return 1;
}

int32_t Behavior_UpdateHandlerSetPlay(GAME_ACTOR* h, void* params) {
  BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p = static_cast<BEHAVIOR_HANDLER_SET_PLAY_PARAMS*>(params);
  if (!h || !h->physics) return BEHAVIOR_POP;
  float basket[4];
  SPR::Basket(h, basket);
  const float bd2 = SPR::Dist2(SPR::Pos(h), basket);
  const int32_t cat = Anim_GetStateCategory(h);
  const bool shooting = cat == 0x31 || cat == 0x32;
  if (!Actor_IsHoldingBall(h) || SPR::FlagBit40(h) ||
      (!shooting && cat != 0x11 && bd2 < SPR::kNearBasketEnd * SPR::kNearBasketEnd)) {
    Rules_MarkTeamPlayDone(h);
    return BEHAVIOR_POP;
  }
  if (shooting) return BEHAVIOR_STAY;
  // Standing past the basket's line a drive has no lane to the basket: it
  // gives way to the plan that brings the holder out in front (held there,
  // he stood still with the drive's stick on for good).
  const float* hv = h->physics->velocity;
  if ((SPR::Pos(h)[2] - basket[2]) * SPR::Dir(h) > 0.0f && hv[0] * hv[0] + hv[2] * hv[2] <= 1.0f) {
    Rules_MarkTeamPlayDone(h);
    return BEHAVIOR_POP;
  }
  const float now = SPR::Now();
  BEHAVIOR_OPTION_REQUEST request = {};
  request.zero = p->first_word;
  request.excluded = SPR::kSetPlayExcluded;
  request.flags = SPR::kSetPlayFlags;
  request.lane_word = now < p->lane_until ? p->lane_side : 0;
  request.bias = Util_EvalPointTable(SPR::kBiasTable, 3, static_cast<float>(SPR::Attribute(h, 25)));
  const bool open = Behavior_IsHandlerOpen(h) != 0;
  if (open) request.excluded |= (1u << 3) | (1u << 4);
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &request, h, 1);
  const int32_t side = context.lane.first_side;
  if ((side > 0 && p->lane_side < 0) || (side < 0 && p->lane_side > 0)) p->lane_until = now + SPR::kLaneKeepTime;
  p->lane_side = side;
  const bool drive = Actor_GetClockTimeLeft() > SPR::kDriveClock;
  ACTOR_CONTROLLER* c = h->controller;
  const float point[4] = {p->point_x, 0.0f, p->point_z, 1.0f};
  if (p->hold && !open) {
    if (p->holding) {
      if (now >= p->hold_start) {
        Behavior_ChooseHandlerOption(&context, &request, h);
        if (context.chosen_option || context.scores[1] > SPR::kShotFloor) {
          SPR::StartOption(h, context);
          return BEHAVIOR_RUN_AGAIN;
        }
        if (now - p->hold_start > SPR::kHoldGiveUp) p->hold = 0;
      }
      if (c) {
        c->buttons &= ~SPR::kHoldReleased;
        c->stick_angle = p->hold_heading & 0xFFFF;
        c->stick_magnitude = 1.0f;
      }
      return BEHAVIOR_STAY;
    }
    if (SPR::Dist2(SPR::Pos(h), point) > SPR::kPointNear2 && bd2 <= SPR::kHoldReach * SPR::kHoldReach) {
      p->holding = 1;
      const bool baseline = std::fabs(SPR::Pos(h)[2]) > SPR::kBaselineZ;
      p->hold_start = now + (baseline ? SPR::kBaselineDelay : 0.0f);
      p->hold_heading = baseline ? (SPR::Dir(h) > 0.0f ? 0x8000 : 0) : Anim_GetRootMotionFacing(h);
      if (c) {
        c->buttons &= ~SPR::kHoldReleased;
        c->stick_angle = p->hold_heading & 0xFFFF;
        c->stick_magnitude = 1.0f;
      }
      return BEHAVIOR_STAY;
    }
  }
  if (drive && std::sqrt(bd2) > p->shot_reach) request.excluded |= 1u << 1;
  Behavior_ChooseHandlerOption(&context, &request, h);
  if (context.chosen_option && !GameType_GetDrillActor(h->team)) {
    Behavior_PopOne(h);
    Rules_StartOption(context.chosen_option, h, context.chosen_actor);
    return BEHAVIOR_RUN_AGAIN;
  }
  const bool drill = GameType_GetDrillActor(h->team) != nullptr;
  if (SPR::Dist2(SPR::Pos(h), point) <= SPR::kPointNear2 || side >= 0 || drill) {
    const float* v = h->physics->velocity;
    const int32_t own = Behavior_GetAngleToOwnBasket(h);
    const bool moving = v[0] * v[0] + v[2] * v[2] > 1.0f;
    if (moving && std::abs(static_cast<int16_t>(static_cast<uint16_t>(
                      static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2])) - own))) > SPR::kAwayTurn)
      p->away_time += GameTimer_GetLastStep();
    const bool stopped = !moving;
    if (stopped && !p->stopped && ++p->stop_count > 0) {
      p->stopped = 1;
      if (!drill) return Behavior_PickOpenSpotPlay(h);
      Behavior_PopOne(h);
      return BEHAVIOR_STAY;
    }
    p->stopped = stopped ? 1 : 0;
    if (open || p->away_time <= SPR::kAwayLimit || drill) {
      if (c) {
        c->stick_angle = context.lane.kept_heading & 0xFFFF;
        c->stick_magnitude = 1.0f;
        const float move = h->anim_state ? h->anim_state->speed : 0.0f;
        if (move > SPR::kSprintMove && bd2 > SPR::kSprintReach * SPR::kSprintReach) c->buttons |= 1u;
        c->buttons &= ~0x4u;
      }
      return BEHAVIOR_STAY;
    }
  }
  return Behavior_PickOpenSpotPlay(h);
}

const BEHAVIOR_DESC BEHAVIOR_HANDLER_SET_PLAY = {Behavior_UpdateHandlerSetPlay, nullptr, 0, &BEHAVIOR_HANDLER_SET_PLAY};
const BEHAVIOR_DESC BEHAVIOR_CHASE_FROM_BEHIND = {Behavior_UpdateChaseFromBehind, nullptr, BEHAVIOR_ROW_DEFENCE,
                                                  &BEHAVIOR_CHASE_FROM_BEHIND};
const BEHAVIOR_DESC BEHAVIOR_HAND_BALL_OVER = {Behavior_UpdateHandBallOver, nullptr, 0, &BEHAVIOR_HAND_BALL_OVER};
const BEHAVIOR_DESC BEHAVIOR_FILL_BREAK_LANE = {Behavior_UpdateFillBreakLane, nullptr, 0, &BEHAVIOR_FILL_BREAK_LANE};
const BEHAVIOR_DESC BEHAVIOR_OUTLET_LANE = {Behavior_UpdateOutletLane, nullptr, 0, &BEHAVIOR_OUTLET_LANE};
const BEHAVIOR_DESC BEHAVIOR_WALK_FACING = {Behavior_UpdateWalkFacing, nullptr, 0, &BEHAVIOR_WALK_FACING};
const BEHAVIOR_DESC BEHAVIOR_HOLD_FOR_PLAY = {Behavior_UpdateHoldForPlay, nullptr, 0, &BEHAVIOR_HOLD_FOR_PLAY};
const BEHAVIOR_DESC BEHAVIOR_OPEN_SPOT_RUN = {Behavior_UpdateOpenSpotRun, nullptr, 0, &BEHAVIOR_OPEN_SPOT_RUN};
const BEHAVIOR_DESC BEHAVIOR_OPEN_SPOT_DRIVE = {Behavior_UpdateOpenSpotDrive, nullptr, 0, &BEHAVIOR_OPEN_SPOT_DRIVE};
