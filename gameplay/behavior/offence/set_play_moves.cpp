#include "gameplay/behavior/offence/set_play_moves.h"

#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/courteval/offence/basket_line.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/teamai/states/dribble_state.h"

namespace set_play_moves_local {

constexpr float kLaneClearance = 182.88f;
constexpr float kGoChance = 0.003f;
constexpr int32_t kPassMove = 1;
constexpr float kLineStep = 60.96f;
constexpr float kBurstTime = 0.2f;
constexpr uint32_t kStanceBurstFlag = 1u << 2;
constexpr float kCutOpen = 152.4f;
constexpr int32_t kPostCategory = 0x24;
constexpr float kPostHoldTime = 1.0f;
constexpr float kPostNear2 = 14864.486f;  // 121.92 squared
constexpr int32_t kQuarterTurn = 0x4000;
constexpr int32_t kBackDownMove = 53;
constexpr float kDeep = 1219.2f;
constexpr int32_t kSideways = 14564;  // 80 degrees
constexpr float kSteerMagnitude = 0.41f;
constexpr float kMateOffLine = 53.34f;
constexpr int32_t kCatchParamWord = 39;

float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
int32_t Heading(const float* from, float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from[0], z - from[2]));
}
int32_t Angle16(int32_t a) { return static_cast<int32_t>(static_cast<uint16_t>(a)); }
void Stick(GAME_ACTOR* a, int32_t angle, float magnitude) {
  if (!a->controller) return;
  a->controller->stick_angle = Angle16(angle);
  a->controller->stick_magnitude = magnitude;
}
void StickOff(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}
float PlanarDistance(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
GAME_ACTOR* Holder() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return GameMode_IsLocalVariant2() || !b ? nullptr : b->holder;
}
bool Active(const GAME_ACTOR* a) { return a && !(a->flags & 1u); }

// The lane from the actor to the target is clear when the target's nearest
// team-mate stands beside the segment, strictly between its ends, and more
// than 182.88 from it.
bool LaneClear(const GAME_ACTOR* actor, const GAME_ACTOR* target) {
  const GAME_ACTOR* n = Actor_FindNearestTeammateInCone(target, target, 0);
  if (!n || !n->physics || !target->physics) return false;
  const KZVECTOR4 p = {Pos(n)[0], Pos(n)[1], Pos(n)[2], 1.0f};
  const KZVECTOR4 a = {Pos(actor)[0], Pos(actor)[1], Pos(actor)[2], 1.0f};
  const KZVECTOR4 b = {Pos(target)[0], Pos(target)[1], Pos(target)[2], 1.0f};
  KZVECTOR4 c = {};
  if (!TeamAI_NearestPointOnSegment(&c, &p, &a, &b)) return false;
  const float at[4] = {c.x, c.y, c.z, 1.0f};
  return PlanarDistance(at, Pos(n)) > kLaneClearance;
}

}  // namespace set_play_moves_local

namespace SPM = set_play_moves_local;

int32_t Behavior_UpdateDrillConePass(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_CONE_PASS_PARAMS* p = static_cast<BEHAVIOR_CONE_PASS_PARAMS*>(params);
  GAME_ACTOR* target = p->target;
  if (!actor || !actor->physics || actor != SPM::Holder() || !target) return BEHAVIOR_STAY;
  const float now = SPM::Now();
  bool go = now > p->forced;
  if (!go) go = SPM::LaneClear(actor, target);
  if (!go) go = Util_RandomChance(SPM::kGoChance) != 0;
  SPM::StickOff(actor);
  if (go && now > p->earliest && actor->controller) {
    actor->controller->move_arg = Actor_GetCourtSlot(target);
    Behavior_WriteRequestedMove(actor->controller, SPM::kPassMove);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillTimedValue(GAME_ACTOR* actor, void* params) {
  const BEHAVIOR_TIMED_VALUE_PARAMS* p = static_cast<const BEHAVIOR_TIMED_VALUE_PARAMS*>(params);
  if (!actor || !actor->physics) return BEHAVIOR_STAY;
  if (p->start > SPM::Now()) {
    SPM::StickOff(actor);
    return BEHAVIOR_STAY;
  }
  const float* pos = SPM::Pos(actor);
  const bool ahead = p->line_z > pos[2];
  const float target[4] = {ahead ? pos[0] : -pos[0], pos[1], p->line_z + SPM::kLineStep, pos[3]};
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_DrillTimedMoveTo);
  if (e && e != Behavior_GetScratchEntry()) {
    const float now = SPM::Now();
    for (int32_t w = 0; w < 4; ++w) Behavior_SetWordFloat(e->params, w, target[w]);
    for (int32_t w = 0; w < 4; ++w) Behavior_SetWordFloat(e->params, 4 + w, pos[w]);
    Behavior_SetWord(e->params, 8, 0);
    Behavior_SetWordFloat(e->params, 9, -1.0f);
    Behavior_SetWord(e->params, 10, -1);
    Behavior_SetWordFloat(e->params, 11, FLT_MAX);
    Behavior_SetWordFloat(e->params, 12, now + FLT_MAX);
    Behavior_SetWordFloat(e->params, 13, now);
  }
  return ahead ? BEHAVIOR_RUN_AGAIN : BEHAVIOR_STAY;
}

int32_t Behavior_UpdateTurnOffBasketAngle(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_TURN_OFF_BASKET_PARAMS* p = static_cast<BEHAVIOR_TURN_OFF_BASKET_PARAMS*>(params);
  if (!actor) return BEHAVIOR_STAY;
  if (actor->controller) actor->controller->buttons |= 1u;
  SPM::Stick(actor, p->heading, 1.0f);
  p->elapsed += GameTimer_GetLastStep();
  const bool burst_stance = actor->anim_state && actor->anim_state->desc == &DRIBBLE_STATE &&
                            (Anim_GetStanceKindFlags(actor) & SPM::kStanceBurstFlag);
  if (burst_stance || p->elapsed > SPM::kBurstTime) {
    if (actor->behavior_stack && !(actor->behavior_stack->flags & BEHAVIOR_STACK_PINNED))
      Behavior_PopToLevel(actor, actor->behavior_stack->count - 1);
    Behavior_PushClockCurveApproach(actor, 0);
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateNearestMateCut(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_NEAREST_MATE_CUT_PARAMS* p = static_cast<BEHAVIOR_NEAREST_MATE_CUT_PARAMS*>(params);
  if (!actor || !actor->physics || !actor->team) return BEHAVIOR_POP;
  if (p->start > SPM::Now()) {
    if (actor->controller) actor->controller->buttons &= ~1u;
    SPM::StickOff(actor);
    return BEHAVIOR_STAY;
  }
  GAME_ACTOR* m = p->followed;
  if (!m || !m->physics || p->test_done) return BEHAVIOR_POP;
  const GAME_ACTOR* n = Actor_FindNearestTeammateInCone(m, m, 0);
  if (!n || !n->physics) return BEHAVIOR_POP;
  const float dir = SPM::Dir(actor);
  float focus_x = 0.0f;
  const GAME_ACTOR* h = SPM::Holder();
  if (h && h->kind == ACTOR_KIND_PLAYER && h->physics) focus_x = SPM::Pos(h)[0];
  const float a = SPM::Pos(actor)[0];
  const bool sn = a < SPM::Pos(n)[0], sm = a < SPM::Pos(m)[0], sf = a < focus_x;
  if (sn != sm && sn == sf) return BEHAVIOR_STAY;
  if (sn == sm && sn != sf && p->leave_after_test == 0) return BEHAVIOR_STAY;
  p->test_done = 1;
  if (p->leave_after_test) return BEHAVIOR_POP;
  const float s = a < 0.0f ? 1.0f : -1.0f;
  const float spots[5][2] = {{s * 243.84f, 853.44f},
                             {s * 243.84f, 1158.24f},
                             {0.0f, 670.56f},
                             {s * 365.76f, 815.34f},
                             {s * 601.98f, 1272.54f}};
  for (const auto& sp : spots) {
    const float spot[4] = {sp[0], 0.0f, dir * sp[1], 1.0f};
    const GAME_ACTOR* near = Player_FindNearestOnTeam(actor->team, actor, spot);
    if (near && near->physics && SPM::PlanarDistance(SPM::Pos(near), spot) < SPM::kCutOpen) continue;
    Behavior_PushSteerMove54(actor, spot, 1, 0, 1, 0);
    break;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateNearestMateHold(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }

int32_t Behavior_UpdatePostUpHold(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_POST_UP_HOLD_PARAMS* p = static_cast<BEHAVIOR_POST_UP_HOLD_PARAMS*>(params);
  if (!actor || !actor->physics || !actor->anim_state) return BEHAVIOR_POP;
  const float now = SPM::Now();
  if (p->start <= 0.0f) p->start = now;
  const ANIM_STATE* s = actor->anim_state;
  const bool catching = s->desc == &ANIM_STATE_CATCHING_SECOND &&
                        reinterpret_cast<const int32_t*>(s->params)[SPM::kCatchParamWord] != 0;
  if (Anim_GetStateCategory(actor) == SPM::kPostCategory || catching) {
    SPM::StickOff(actor);
    return BEHAVIOR_POP;
  }
  if (!Anim_IsStateFlag40Clear(s)) return BEHAVIOR_POP;
  if (now - p->start > SPM::kPostHoldTime) return BEHAVIOR_POP;
  if (Actor_DistanceSqToAttackedBasket(actor) < SPM::kPostNear2) return BEHAVIOR_POP;
  if (GameType_IsDrillRunning()) {
    const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
    bool cone = false;
    for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d && !cone; d = Actor_GetNextTeammate(d))
      cone = SPM::Active(d) && Rules_IsInBasketCone(d, actor, SPM::kQuarterTurn);
    if (!cone) return BEHAVIOR_POP;
  }
  Behavior_PostUpSteer(actor, p);
  return BEHAVIOR_STAY;
}

void Behavior_PostUpSteer(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_POST_UP_HOLD_PARAMS* p = static_cast<BEHAVIOR_POST_UP_HOLD_PARAMS*>(params);
  if (!actor || !actor->physics || !actor->controller) return;
  const float d = actor->team ? SPM::Dir(actor) : 1.0f;
  const float* pos = SPM::Pos(actor);
  const int32_t b = SPM::Heading(pos, 0.0f, d * ACTOR_BASKET_Z);
  Behavior_WriteRequestedMove(actor->controller, SPM::kBackDownMove);
  if (Anim_GetStateCategory(actor) == SPM::kPostCategory) {
    SPM::Stick(actor, b, 1.0f);
    return;
  }
  // Exactly at the depth the player does not turn sideways yet.
  if (d * pos[2] > SPM::kDeep) {
    SPM::Stick(actor, d * pos[0] > 0.0f ? b - SPM::kSideways : b + SPM::kSideways, SPM::kSteerMagnitude);
    return;
  }
  if (p && p->spacing_done == 0) {
    const GAME_ACTOR* n = Actor_FindNearestTeammateInCone(actor, actor, 0);
    if (SPM::Active(n) && n->physics) {
      const float off = CourtEval_GetLateralOffset(actor, n);
      if (std::fabs(off) > SPM::kMateOffLine) {
        SPM::Stick(actor, off < 0.0f ? b + SPM::kSideways : b - SPM::kSideways, SPM::kSteerMagnitude);
        return;
      }
    }
  }
  if (p) p->spacing_done = 1;
  SPM::Stick(actor, SPM::Heading(pos, 0.0f, d * SPM::kDeep), SPM::kSteerMagnitude);
}
