#include "gameplay/behavior/decisions/off_ball_routes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/route_module.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/pickup_scores.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

const BEHAVIOR_ROUTE_ROW BEHAVIOR_ROUTE_TABLE[BEHAVIOR_ROUTE_KINDS] = {
    {{{0.0f, -200.0f}, {0.0f, -200.0f}, {0.0f, -200.0f}}},
    {{{-639.0f, 609.6f}, {-658.0f, 832.714f}, {-95.0f, 1249.0f}}},
    {{{60.0f, 414.0f}, {60.0f, 833.0f}, {60.0f, 1249.0f}}},
    {{{639.0f, 609.6f}, {658.0f, 832.714f}, {95.0f, 1249.0f}}},
    {{{233.0f, 414.0f}, {248.0f, 1055.0f}, {-206.0f, 1261.0f}}},
    {{{0.0f, 414.0f}, {0.0f, 547.0f}, {190.0f, 980.0f}}},
};
const BEHAVIOR_ROUTE_ROW BEHAVIOR_ROUTE_FOLLOW_UP = {{{95.0f, 1249.0f}, {-601.0f, 1249.0f}, {-709.0f, 1109.0f}}};

namespace off_ball_routes_local {

constexpr float kRollCurve[] = {62.0f, 0.0f, 80.0f, 1.0f};
constexpr float kStampAhead = 4.0f;
constexpr int32_t kSteps = 16;
constexpr int32_t kOffLine = 0x2000;
constexpr float kSnap2 = 3716.12f;
constexpr float kNear2 = 33445.1f;
constexpr float kBallAhead2 = 371612.0f;
constexpr uint64_t kHistoryMask = 0x3ff;
constexpr int32_t kHistoryCount = 8;
constexpr float kNearBasket2 = 45522.49f;
constexpr uint32_t kSprint = 1u << 0;
constexpr uint32_t kChaseBit = 1u << 22;

float Now() { return GameTimer_GetRootSeconds(); }
bool Placed(const GAME_ACTOR* a) { return a && a->physics; }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
int32_t TeamDir(const GAME_ACTOR* a) { return a && a->team ? Actor_GetAttackDirection(a->team) : 1; }
int32_t OffenceDir() { return Actor_GetAttackDirection(Rules_GetState()->offence); }
void Basket(float out[4]) {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = static_cast<float>(OffenceDir()) * ACTOR_BASKET_Z;
  out[3] = 1.0f;
}
float Dist2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
int32_t HeadingTo(const float a[4], const float b[4]) { return Heading(b[0] - a[0], b[2] - a[2]); }
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(a - b))); }
void Set(float out[4], float x, float z) {
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = 1.0f;
}
void Copy(float out[4], const float in[4]) { std::copy(in, in + 4, out); }
float Rating(const GAME_ACTOR* a, int32_t n) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, n)) : 0.0f;
}
GAME_ACTOR* OnCourtHolder() { return Behavior_GetOnCourtHolder(); }
int32_t History(const GAME_ACTOR* a) { return Actor_CountHistoryMatches(a, kHistoryMask); }

// Unless the switch is set, the x of the four points of the team's player
// nearest the attacked basket are halved.
void Halve(BEHAVIOR_ROUTE_RECORD* r, const GAME_ACTOR* a) {
  if (Actor_GetRouteModule()->halving_switch || !a || !a->team) return;
  float basket[4];
  Basket(basket);
  if (Player_FindNearestOnTeam(a->team, nullptr, basket) != a) return;
  for (float* p : {r->p0, r->p1, r->p2, r->p3}) p[0] *= 0.5f;
}

void Bezier(BEHAVIOR_ROUTE_RECORD* r) {
  const float t = static_cast<float>(r->step) / static_cast<float>(kSteps);
  const float a = (1.0f - t) * (1.0f - t), b = 2.0f * t * (1.0f - t), c = t * t;
  r->p3[0] = a * r->p0[0] + b * r->p1[0] + c * r->p2[0];
  r->p3[2] = a * r->p0[2] + b * r->p1[2] + c * r->p2[2];
  r->p3[1] = r->p0[1];
  r->p3[3] = 1.0f;
}

void StartLeg(BEHAVIOR_ROUTE_RECORD* r, const float start[4], const float p1[2], const float p2[2]) {
  Copy(r->p0, start);
  Copy(r->p3, start);
  Set(r->p1, p1[0], p1[1]);
  Set(r->p2, p2[0], p2[1]);
  r->step = 0;
}

}  // namespace off_ball_routes_local

namespace OBR = off_ball_routes_local;

void Behavior_ToRouteFrame(const GAME_ACTOR* actor, int32_t kind, const float court[4], float out[4]) {
  const float d = static_cast<float>(OBR::TeamDir(actor));
  const bool z_only = kind == 1 || kind == 3;
  OBR::Set(out, z_only ? court[0] : d * court[0], d * court[2]);
}

int32_t Behavior_InitRouteRecord(int32_t kind, GAME_ACTOR* actor, BEHAVIOR_ROUTE_RECORD* record) {
  if (!record) return 0;
  std::memset(record, 0, sizeof *record);
  record->kind = kind;
  const float p = Util_EvalPointTable(OBR::kRollCurve, 2, OBR::Rating(actor, 10));
  record->rolled = Behavior_Roll() < p ? 1 : 0;
  record->word23 = 0;
  record->stamp = OBR::Now() + OBR::kStampAhead;
  return record->rolled;
}

void Behavior_StartRouteKind(float x_scale, GAME_ACTOR* actor, BEHAVIOR_ROUTE_RECORD* record) {
  if (!record || !OBR::Placed(actor) || record->kind < 0 || record->kind >= BEHAVIOR_ROUTE_KINDS) return;
  BEHAVIOR_ROUTE_ROW row = BEHAVIOR_ROUTE_TABLE[record->kind];
  for (auto& p : row.points) p[0] *= x_scale;
  float start[4];
  Behavior_ToRouteFrame(actor, record->kind, OBR::Pos(actor), start);
  start[1] = 0.0f;
  Behavior_StartRouteTowardRow(&row, record, actor, start);
}

void Behavior_StartRouteOnBallSide(BEHAVIOR_ROUTE_RECORD* record, GAME_ACTOR* actor) {
  if (!record) return;
  ACTOR_ROUTE_MODULE* m = Actor_GetRouteModule();
  if (m->side_sign == 0) {
    const GAME_ACTOR* h = Actor_GetBallHandler();
    m->side_sign = OBR::Placed(h) && OBR::Pos(h)[0] < 0.0f ? -1 : 1;
  }
  record->done = 1;
  Behavior_StartRouteKind(static_cast<float>(m->side_sign), actor, record);
}

void Behavior_StartRouteTowardRow(const BEHAVIOR_ROUTE_ROW* row, BEHAVIOR_ROUTE_RECORD* record, GAME_ACTOR* actor,
                                  const float start[4]) {
  if (!row || !record || !start) return;
  const float* first = row->points[0];
  record->stage = 0;
  if (std::abs(OBR::Heading(first[0] - start[0], first[1] - start[2])) <= OBR::kOffLine) {
    OBR::Copy(record->p0, start);
    OBR::Set(record->p1, first[0], (start[2] + first[1]) * 0.5f);
    OBR::Set(record->p2, first[0], first[1]);
    OBR::Copy(record->p3, start);
  } else {
    record->stage = 1;
    OBR::StartLeg(record, start, row->points[1], row->points[2]);
  }
  record->step = 0;
  OBR::Halve(record, actor);
}

void Behavior_StartRouteFromRow(const BEHAVIOR_ROUTE_ROW* row, const float start[4], BEHAVIOR_ROUTE_RECORD* record,
                                GAME_ACTOR* actor, int32_t mirror) {
  if (!row || !record || !start) return;
  record->stage = 1;
  const float s[4] = {start[0], start[1], start[2], start[3]};  // start may be the record's own point
  OBR::StartLeg(record, s, row->points[1], row->points[2]);
  if (mirror) {
    record->p1[0] = -record->p1[0];
    record->p2[0] = -record->p2[0];
  }
  OBR::Halve(record, actor);
}

void Behavior_StepCutRoute(BEHAVIOR_ROUTE_RECORD* record, GAME_ACTOR* actor, int32_t kind) {
  if (!record || !OBR::Placed(actor) || kind < 0 || kind >= BEHAVIOR_ROUTE_KINDS) return;
  float x[4];
  Behavior_ToRouteFrame(actor, kind, OBR::Pos(actor), x);
  if (record->stage == 0 && Behavior_AdvanceRouteTarget(record, x, actor)) {
    const BEHAVIOR_ROUTE_ROW& row = BEHAVIOR_ROUTE_TABLE[kind];
    record->stage = 1;
    float p0[4];
    OBR::Set(p0, row.points[0][0], row.points[0][1]);
    OBR::StartLeg(record, p0, row.points[1], row.points[2]);
    OBR::Halve(record, actor);
  }
  if (record->stage == 1 && Behavior_AdvanceRouteTarget(record, x, actor)) record->stage = 2;
  if (record->stage == 2 && record->done == 0 && (kind == 1 || kind == 3)) {
    Behavior_StartRouteFromRow(&BEHAVIOR_ROUTE_FOLLOW_UP, record->p2, record, actor, kind == 1 ? 1 : 0);
    record->done = 1;
  }
}

int32_t Behavior_AdvanceRouteTarget(BEHAVIOR_ROUTE_RECORD* r, const float x[4], GAME_ACTOR* actor) {
  if (!r || !x || !OBR::Placed(actor)) return 0;
  float dq = OBR::Dist2(x, r->p3);
  int32_t h = std::abs(OBR::HeadingTo(x, r->p3));
  const bool straight = r->done == 1;
  const int32_t history = OBR::History(actor);
  if (r->step >= OBR::kSteps) {
    if (dq < OBR::kSnap2 || (dq < OBR::kNear2 && history >= OBR::kHistoryCount)) OBR::Copy(r->p3, x);
    return 1;
  }
  float m = OBR::kNear2, margin = 304.8f;
  if (Actor_IsHoldingBall(actor)) {
    m = OBR::kBallAhead2;
    margin = 152.4f;
  } else {
    float basket[4];
    OBR::Basket(basket);
    if (OBR::Dist2(OBR::Pos(actor), basket) < 701.04f * 701.04f) margin = 152.4f;
  }
  const float ahead = r->p3[2] - static_cast<float>(OBR::OffenceDir()) * OBR::Pos(actor)[2];
  if (!((!straight && h > OBR::kOffLine) || dq < m || history >= OBR::kHistoryCount || ahead < margin)) return 0;
  do {
    ++r->step;
    OBR::Bezier(r);
    dq = OBR::Dist2(x, r->p3);
    h = std::abs(OBR::HeadingTo(x, r->p3));
  } while (r->step < OBR::kSteps && !((straight || h < OBR::kOffLine) && dq > m));
  return r->step >= OBR::kSteps ? 1 : 0;
}

void Behavior_SetRouteRunControl(GAME_ACTOR* actor, BEHAVIOR_ROUTE_RECORD* record, int32_t kind,
                                 const float target[4]) {
  if (!record || !target || !OBR::Placed(actor) || !actor->controller) return;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == 2 || category == 3 || category == 4) return;
  const bool sprinting = (c->buttons & OBR::kSprint) != 0;
  const int32_t limit = sprinting ? 10923 : 7282;
  const int32_t d_a = OBR::AbsDiff(c->stick_angle, actor->physics->facing);
  const float* a = OBR::Pos(actor);
  if (record->stage == 2) {
    c->buttons &= ~OBR::kSprint;
    if (OBR::Dist2(a, target) < 23225.8f) c->stick_magnitude = std::min(c->stick_magnitude, 0.625f);
    return;
  }
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (handler == actor) {
    c->stick_magnitude = 0.95f;
    c->buttons = d_a < limit ? (c->buttons | OBR::kSprint) : (c->buttons & ~OBR::kSprint);
    return;
  }
  bool f = false;
  const ACTOR_ROUTE_MODULE* module = Actor_GetRouteModule();
  float basket[4];
  OBR::Basket(basket);
  if (kind == 4 || kind == 5) {
    f = module->mode_word == 2 && d_a < limit;
  } else if (kind >= 1 && kind <= 3) {
    if (!OBR::Placed(handler) || !Actor_RouteLanePasses(handler)) {
      f = d_a < limit;
    } else {
      const int32_t cone = Rules_GetBasketConeAngle(actor, handler);
      f = sprinting ? cone > 4551 : cone > 5461;
      const float dz = std::fabs(OBR::Pos(handler)[2]) - std::fabs(a[2]);
      if (module->halving_switch == 0) {
        f = sprinting ? dz > 152.4f : dz > 243.84f;
      } else if (module->halving_switch == 1 && kind == 2 && dz < 0.0f) {
        c->stick_magnitude = 0.635f;
        f = false;
      }
      const ACTOR_CONTROLLER* hc = handler->controller;
      if (OBR::Dist2(OBR::Pos(handler), basket) < 365.76f * 365.76f && hc &&
          OBR::AbsDiff(hc->stick_angle, OBR::HeadingTo(OBR::Pos(handler), basket)) <= 6372) {
        c->stick_magnitude = 0.635f;
        f = false;
      }
    }
  }
  if (OBR::Dist2(a, basket) < OBR::kNearBasket2) record->near_basket = 1;
  c->buttons = f && !record->near_basket ? (c->buttons | OBR::kSprint) : (c->buttons & ~OBR::kSprint);
  if (record->walk) {
    c->buttons &= ~OBR::kSprint;
    c->stick_magnitude = 0.625f;
  }
}

// ------------------------------------------------------------ decisions

GAME_ACTOR* Behavior_FindOpponentNearestBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return nullptr;
  float basket[4];
  OBR::Basket(basket);
  return Player_FindNearestOnTeam(actor->team->opponent, nullptr, basket);
}

int32_t Behavior_IsBallDroppingNearAssignment(const GAME_ACTOR* actor) {
  if (GameMode_IsLocalVariant2() || !actor) return 0;
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b->state == 4 && Rules_GetDistanceToAssignment(actor) < 182.88f && b->position[1] > 243.84f &&
                 b->position[1] < 365.76f && b->velocity[1] < 0.0f
             ? 1
             : 0;
}

int32_t Behavior_MayRunToBasket(const GAME_ACTOR* actor) {
  if (!OBR::Placed(actor)) return 0;
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot >= 1 && slot <= 3) return 1;
  if (OBR::Rating(actor, 8) >= 85.0f) return 1;
  float basket[4];
  OBR::Basket(basket);
  return OBR::Dist2(OBR::Pos(actor), basket) < 1138062.375f ? 1 : 0;
}

int32_t Behavior_ShouldComeBackToHolder(const GAME_ACTOR* actor) {
  if (GameMode_IsLocalVariant2() || !OBR::Placed(actor)) return 0;
  GAME_ACTOR* h = OBR::OnCourtHolder();
  if (!OBR::Placed(h)) return 0;
  const float* a = OBR::Pos(actor);
  const ACTOR_CONTROLLER* c = actor->controller;
  if (Actor_GetRouteModule()->come_back_switch && c && c->user_slot != -1 && GameMode_GetUserRole(c->user_slot) != 0)
    return OBR::Dist2(OBR::Pos(h), a) > 1371.6f * 1371.6f && OBR::Rating(h, 10) < 50.0f ? 1 : 0;
  static constexpr float kLine[] = {0.5f, -304.8f, 0.85f, 0.0f, 1.1f, 518.16f, 1.3f, 1584.96f};
  const float line = Util_EvalPointTable(kLine, 4, OBR::Now() - Ball_GetCurrentBall()->state_time);
  const float d = static_cast<float>(OBR::OffenceDir());
  if (line > d * a[2]) return 0;
  const float own[4] = {0.0f, 0.0f, -d * ACTOR_BASKET_Z, 1.0f};
  return OBR::Dist2(OBR::Pos(h), own) < 457.2f * 457.2f ? 1 : 0;
}

GAME_ACTOR* Behavior_FindDefenderAhead(const GAME_ACTOR* actor, float range_squared) {
  if (!OBR::Placed(actor) || !actor->team || !actor->team->opponent) return nullptr;
  const float* a = OBR::Pos(actor);
  float basket[4];
  OBR::Basket(basket);
  const int32_t ahead = OBR::HeadingTo(a, basket);
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!OBR::Placed(o) || OBR::AbsDiff(OBR::HeadingTo(a, OBR::Pos(o)), ahead) >= 10923) continue;
    const float d2 = OBR::Dist2(a, OBR::Pos(o));
    if (!best || d2 < best_d2) {
      best = o;
      best_d2 = d2;
    }
  }
  return best && best_d2 < range_squared ? best : nullptr;
}

int32_t Behavior_ShouldEndScreen(GAME_ACTOR* actor, const void* b) {
  if (!OBR::Placed(actor) || !b || !actor->team) return 0;
  const int32_t side = actor->team->side_index;
  const int32_t mode = TeamAI_GetRecordKind(side);
  const TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
  if (Behavior_GetWord(b, 7) && mode == 5 && r && r->screen_hold == 3) return 0;
  const int32_t situation = Behavior_GetWord(b, 4);
  if (situation != 0 && situation == CourtEval_GetPlaySituationWord(1)) return 0;
  const float bx = Behavior_GetWordFloat(b, 0);
  if (GAME_ACTOR* h = OBR::OnCourtHolder(); OBR::Placed(h)) {
    const float* hp = OBR::Pos(h);
    const float* hv = h->physics->velocity;
    const float p[4] = {hp[0] + 0.3f * hv[0], 0.0f, hp[2] + 0.3f * hv[2], 1.0f};
    if (std::fabs(bx) > 30.48f && ((bx > 0.0f && p[0] < -91.44f) || (bx <= 0.0f && p[0] > 91.44f))) return 1;
    const bool backing = h->anim_state && (h->anim_state->flag_word1 & (1u << 17));
    if (!backing && OBR::Dist2(p, OBR::Pos(actor)) < 75251.47f) return 1;
    if (Behavior_IsTargetOfTeammate(h, nullptr) || Behavior_AiHasClockCurveApproach(h)) return 1;
  }
  const float spot[4] = {bx, 0.0f, Behavior_GetWordFloat(b, 2), 1.0f};
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != actor && OBR::Placed(m) && Anim_GetStateCategory(m) == 0x4B && OBR::Dist2(OBR::Pos(m), spot) < 133780.39f)
      return 1;
  const bool override_on = GameMode_IsOverrideEnabled() != 0;
  const bool timed = !override_on || CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) ||
                     (GameType_IsDrillRunning() && GameType_GetDrillKind() == 19);
  if (mode == 6 && timed) {
    const float e = OBR::Now() - Behavior_GetWordFloat(b, 6);
    if (e > 8.0f || (e > 5.0f && Anim_GetStateCategory(actor) != 0x4B)) return 1;
  }
  return 0;
}

int32_t Behavior_MayChaseLooseBall(const GAME_BALL* ball, GAME_ACTOR* actor, const float point[4], float distance) {
  if (!ball || !point || !OBR::Placed(actor) || !actor->team || !(ball->flags & OBR::kChaseBit)) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (actor->team != rules->offence) {
    static constexpr float kWindow[] = {0.0f, 2.0f, 1219.2f, 9.0f, 2438.4f, 12.0f};
    return GameType_GetStateTime() < Util_EvalPointTable(kWindow, 3, distance) ? 1 : 0;
  }
  return Behavior_MayAttackerChaseLooseBall(ball, actor, point, distance);
}

int32_t Behavior_MayAttackerChaseLooseBall(const GAME_BALL* ball, GAME_ACTOR* actor, const float point[4],
                                           float distance) {
  if (!ball || !point || !OBR::Placed(actor) || !actor->team) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (actor == rules->restart_actor) return 1;
  const TeamCoachRecord* r = Player_GetTeamCoachRecord(actor->team->side_index);
  const GAME_BALL* current = Ball_GetCurrentBall();
  if ((r && r->designated == actor) || ((current->flags & OBR::kChaseBit) && current->shooter == actor)) {
    Behavior_PushStayNearAssignment(actor);
    return 1;
  }
  for (GAME_ACTOR* o = actor->team->opponent ? actor->team->opponent->first_player : nullptr; o;
       o = Actor_GetNextTeammate(o))
    if (OBR::Placed(o) && OBR::Dist2(OBR::Pos(o), point) < distance * distance) return 0;
  return 1;
}

int32_t Behavior_IsDoubleTeamed(const GAME_ACTOR* actor) {
  if (!OBR::Placed(actor) || !actor->team || !actor->team->opponent) return 0;
  int32_t n = 0;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o))
    if (OBR::Placed(o) && OBR::Dist2(OBR::Pos(actor), OBR::Pos(o)) < 182.88f * 182.88f) ++n;
  return n >= 2 ? 1 : 0;
}

GAME_ACTOR* Behavior_GetDefenderOf(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!OBR::Placed(actor) || !actor->team || !actor->team->opponent) return nullptr;
  const TEAM_GAME_RECORD* opponents = actor->team->opponent;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(opponents);
  for (GAME_ACTOR* o = opponents->first_player; control && o; o = Actor_GetNextTeammate(o)) {
    const int32_t slot = Actor_GetCourtSlot(o);
    if (slot >= 1 && slot <= 5 && control->assigned_opponents[slot] == actor)
      return (o->flags & ACTOR_FLAG_SKIP) ? nullptr : o;
  }
  const GAME_ACTOR* skip = other ? Actor_GetOpponent(other) : nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  for (GAME_ACTOR* o = opponents->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (o == skip || !OBR::Placed(o)) continue;
    const float d2 = OBR::Dist2(OBR::Pos(actor), OBR::Pos(o));
    if (!best || d2 < best_d2) {
      best = o;
      best_d2 = d2;
    }
  }
  return best && !(best->flags & ACTOR_FLAG_SKIP) ? best : nullptr;
}

int32_t Behavior_IsFarFromAssignedOpponent(const GAME_ACTOR* actor) {
  if (!OBR::Placed(actor) || !actor->team || !actor->team->opponent) return 0;
  const GAME_ACTOR* q = actor->team->opponent->first_player;
  const GAME_ACTOR* t = q ? q->assignment : nullptr;
  if (!OBR::Placed(t)) return 0;
  const GAME_ACTOR* nearest = Player_FindNearestOnTeam(actor->team->opponent, nullptr, OBR::Pos(t));
  if (!OBR::Placed(nearest)) return 1;
  return OBR::Dist2(OBR::Pos(nearest), OBR::Pos(actor)) <= 1219.2f * 1219.2f ? 0 : 1;
}
