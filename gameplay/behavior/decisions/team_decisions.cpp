#include "gameplay/behavior/decisions/team_decisions.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

const BEHAVIOR_DRIBBLE_MOVE BEHAVIOR_DRIBBLE_MOVE_TABLE[BEHAVIOR_DRIBBLE_MOVES] = {
    {0.1f, 0.0f, 3017.52f, 0.5f, 0x3FFu, {-1, -1}, 23},
    {1.0f, 457.2f, 3017.52f, 3.0f, 0x10u, {73, 73}, 15},
    {1.0f, 457.2f, 3017.52f, 3.0f, 0x24u, {75, 75}, 16},
    {1.0f, 457.2f, 3017.52f, 3.0f, 0x08u, {77, 77}, 20},
    {1.0f, 548.64f, 762.0f, 3.0f, 0x12u, {79, 79}, 19},
    {1.0f, 365.76f, 457.2f, 3.0f, 0x20u, {80, 80}, 18},
    {1.0f, 457.2f, 3017.52f, 3.0f, 0x40u, {74, 74}, 22},
    {1.0f, 457.2f, 3017.52f, 3.0f, 0x80u, {81, 81}, 21},
    {1.0f, 365.76f, 914.4f, 4.0f, 0x100u, {78, 78}, 17},
    {1.0f, 457.2f, 3017.52f, 3.0f, 0x200u, {-1, -1}, -1},
};

const BEHAVIOR_DRIVE_MOVE_KIND BEHAVIOR_DRIVE_MOVE_KIND_TABLE[BEHAVIOR_DRIVE_MOVE_KINDS] = {
    {213.36f, 487.68f, {1188.72f, 3017.52f}, {{-0x5555, 0}, {0, 0x1555}}, 304.8f, 0x207u, 2.5f, 40},
    {121.92f, 365.76f, {1249.68f, 3017.52f}, {{-0x4000, 0x4000}, {-0x4000, 0x4000}}, 304.8f, 0x1147u, 2.5f, 41},
    {243.84f, 579.12f, {1402.08f, 3017.52f}, {{-0x8000, -0x2000}, {0x2000, 0x8000}}, 243.84f, 0x3Fu, 1.5f, 42},
    {243.84f, 487.68f, {1402.08f, 3017.52f}, {{0x4000, 0x8000}, {-0x8000, -0x4000}}, 304.8f, 0x83u, 2.0f, 43},
    {243.84f, 579.12f, {1402.08f, 3017.52f}, {{-0x8000, 0x8000}, {-0x8000, 0x8000}}, 243.84f, 0x0Fu, 2.5f, 50},
    {0.0f, 3017.52f, {1219.2f, 3017.52f}, {{-0x8000, 0x8000}, {-0x8000, 0x8000}}, 182.88f, 0x3Fu, 0.0f, -1},
    {243.84f, 579.12f, {1402.08f, 3017.52f}, {{0, 0x5555}, {-0x1555, 0}}, 365.76f, 0x24Fu, 2.5f, 49},
    {243.84f, 487.68f, {1402.08f, 3017.52f}, {{0x4000, 0x8000}, {-0x8000, -0x4000}}, 304.8f, 0x883u, 2.5f, 44},
    {243.84f, 579.12f, {1402.08f, 3017.52f}, {{-0x4000, 0x4000}, {-0x4000, 0x4000}}, 304.8f, 0x50Fu, 2.5f, 46},
};

namespace team_decisions_local {

GAME_ACTOR* focus_actor = nullptr;

constexpr float kGambleCurve[] = {0.0f, 0.0f, 25.0f, 0.05f, 50.0f, 0.1f, 75.0f, 0.3f, 99.0f, 1.0f};
constexpr float kPressureAngle[] = {9102.0f, 1.0f, 12743.0f, 0.5f, 16384.0f, 0.1f};
constexpr float kPressureHeight[] = {0.0f, 1.0f, 15.24f, 0.5f, 30.48f, 0.25f, 45.72f, 0.0f};
constexpr float kRatingTerm[] = {-20.0f, -0.2f, 0.0f, 0.0f, 20.0f, 0.2f};
constexpr float kChargeSpeed = 400.0f;
constexpr float kUpMaxDistance = 182.88f;
constexpr float kUpLow = 274.32f, kUpHigh = 365.76f, kUpRise = 30.48f;
constexpr int32_t kUpCone = 18204;
constexpr uint32_t kAssistBit = 1u << 4;
constexpr uint32_t kReactionBit = 1u << 0;
constexpr uint32_t kAnimMarkBit = 0x1000u;

float Now() { return GameTimer_GetRootSeconds(); }
bool Placed(const GAME_ACTOR* a) { return a && a->physics; }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
void Basket(const GAME_ACTOR* a, float out[4]) { Player_GetTeamAttackBasket(out, a); }
float Dist(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
int32_t HeadingTo(const float a[4], const float b[4]) { return Heading(b[0] - a[0], b[2] - a[2]); }
int32_t Diff(int32_t a, int32_t b) { return static_cast<int16_t>(a - b); }
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(Diff(a, b)); }
float PlanarSpeed(const GAME_ACTOR* a) {
  const float* v = a->physics->velocity;
  return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}
int32_t Motion(const GAME_ACTOR* a) { return Heading(a->physics->velocity[0], a->physics->velocity[2]); }
float Rating(const GAME_ACTOR* a, int32_t n) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, n)) : 0.0f;
}
float Attribute(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* p = a ? Actor_GetPlayerRow(a) : nullptr;
  return p ? static_cast<float>(RosterRecord_GetAttribute(p, n)) : 0.0f;
}
float Height(const GAME_ACTOR* a) {
  const PLAYERDATA* p = a ? Actor_GetPlayerRow(a) : nullptr;
  return p ? p->height_cm : 0.0f;
}
bool ClipHasEvent40(const GAME_ACTOR* a) {
  const ANIM_LAYER* layer = a->anim_player ? a->anim_player->layer_a : nullptr;
  return layer && layer->clip && Anim_GetEventTime(layer->clip, 40) != ANIM_NO_EVENT_TIME;
}
bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && a->team && a->physics; }
bool HasDrillActor(const GAME_ACTOR* a) { return a && a->team && GameType_GetDrillActor(a->team); }
GAME_ACTOR* OnCourtHolder() { return Behavior_GetOnCourtHolder(); }
void RequestMove(GAME_ACTOR* a, int32_t move) {
  if (a && move >= 0) Behavior_WriteRequestedMove(a->controller, move);
}

// Inside the corridor from the origin along u of length l: half-width w0
// at the origin widening to w1 at the far end.
bool InCorridor(const float o[4], float ux, float uz, float l, float w0, float w1, const float p[4]) {
  const float vx = p[0] - o[0], vz = p[2] - o[2];
  const float along = vx * ux + vz * uz;
  if (along < 0.0f || along > l) return false;
  return std::fabs(vx * uz - vz * ux) <= w0 + (w1 - w0) * (l > 0.0f ? along / l : 0.0f);
}

// The weighted draw of the pickers: r := draw x total, walked in order.
int32_t Draw(const int32_t* codes, const float* weights, int32_t n) {
  float total = 0.0f;
  for (int32_t i = 0; i < n; ++i) total += weights[i];
  float r = Behavior_Roll() * total;
  for (int32_t i = 0; i < n; ++i) {
    if (r < weights[i]) return codes[i];
    r -= weights[i];
  }
  return n > 0 ? codes[n - 1] : 0;
}

}  // namespace team_decisions_local

namespace TDL = team_decisions_local;

// ------------------------------------------------------------- marks

void Behavior_AssignMatchups(const TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!TDL::OnCourt(p) || !p->behavior_stack) continue;
    BEHAVIOR_STACK* s = p->behavior_stack;
    s->flags &= ~(BEHAVIOR_MARK_GAMBLE | (1u << 6) | (1u << 7));
    if (p->team == team) {
      s->flags |= BEHAVIOR_MARK_ASSIGNED_SIDE;
      const uint32_t control = p->team->control ? p->team->control->flags : 0u;
      const int32_t side = (control & 1u) ? 0 : 1;
      const float a = GameMode_ApplyTeamSetting53(side, p->team->side_index, TDL::Attribute(p, 53));
      if (Behavior_Roll() < Util_EvalPointTable(TDL::kGambleCurve, 5, a)) s->flags |= BEHAVIOR_MARK_GAMBLE;
    }
    s->matchup_actor = Behavior_ComputeMatchup(p);
  }
}

void Behavior_RefreshMatchup(GAME_ACTOR* actor) {
  if (actor && actor->behavior_stack) actor->behavior_stack->matchup_actor = Behavior_ComputeMatchup(actor);
}

void Behavior_ResetPlayerMarks() {
  Actor_UpdateCourtEndPoints();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!TDL::OnCourt(p)) continue;
    if (p->controller) p->controller->assist_flags &= ~TDL::kAssistBit;
    if (p->reaction_record) p->reaction_record->flags &= ~TDL::kReactionBit;
    if (p->anim_state) p->anim_state->flag_word1 &= ~TDL::kAnimMarkBit;
  }
}

void Behavior_BackAwayInContact(GAME_ACTOR* actor) {
  if (!TDL::Placed(actor) || !actor->controller || Anim_GetStateCategory(actor) != 0x4B) return;
  GAME_ACTOR* q = nullptr;
  float basket[4];
  TDL::Basket(actor, basket);
  const int32_t a = MultiAnim_GetContactActor(actor, &q) && TDL::Placed(q) ? TDL::HeadingTo(TDL::Pos(actor), TDL::Pos(q))
                                                                          : TDL::HeadingTo(TDL::Pos(actor), basket);
  actor->controller->buttons &= ~(1u << 3);
  actor->controller->stick_magnitude = 1.0f;
  actor->controller->stick_angle = (a + 0x8000) & 0xFFFF;
}

// ------------------------------------------------------------- tests

int32_t Behavior_IsChargeCourse(const GAME_ACTOR* handler, const GAME_ACTOR* defender, int32_t flag) {
  if (!TDL::Placed(handler) || !TDL::Placed(defender) || !Actor_IsHoldingBall(handler)) return 0;
  if (Rules_GetRuleChance11(handler) < 0.01f) return 0;
  if (MultiAnim_IsHeld(defender)) return 0;
  const uint32_t buttons = handler->controller ? handler->controller->buttons : 0u;
  const int32_t c = Anim_GetStateCategory(handler);
  if (!(buttons & 5u) && c != 10 && c != 22 && c != 23 && c != 38 && c != 39 && c != 48) return 0;
  float basket[4];
  TDL::Basket(handler, basket);
  const float* h = TDL::Pos(handler);
  const float* d = TDL::Pos(defender);
  const float hb = TDL::Dist(h, basket);
  if (hb < 182.88f || hb > 548.64f || TDL::Dist(d, basket) < 121.92f) return 0;
  if (TDL::PlanarSpeed(handler) < TDL::kChargeSpeed) return 0;
  const int32_t motion = TDL::Motion(handler);
  if (TDL::AbsDiff(motion, TDL::HeadingTo(h, basket)) > 8192) return 0;
  if (flag && TDL::AbsDiff(motion, TDL::HeadingTo(h, d)) > 8192) return 0;
  const float ux = (basket[0] - h[0]) / hb, uz = (basket[2] - h[2]) / hb;
  const float along = (d[0] - h[0]) * ux + (d[2] - h[2]) * uz;
  const float across = std::fabs((d[0] - h[0]) * uz - (d[2] - h[2]) * ux);
  if (across > 121.92f || along <= 0.0f) return 0;
  const float gap = along;  // H's distance to the basket minus D's along the line
  return gap >= 121.92f && gap <= 274.32f ? 1 : 0;
}

float Behavior_GetDefensivePressure(GAME_ACTOR* actor) {
  if (!TDL::Placed(actor) || !actor->team || !actor->team->opponent) return 0.0f;
  float basket[4];
  TDL::Basket(actor, basket);
  const float* a = TDL::Pos(actor);
  const float dist = TDL::Dist(a, basket);
  const float s = dist - 121.92f;
  const float c = std::clamp(s * 121.92f / 91.44f, 0.0f, 121.92f);
  const float d = std::clamp(60.96f + s * 60.96f / 91.44f, 60.96f, 121.92f);
  const float e = std::clamp(213.36f + s * 152.4f / 91.44f, 213.36f, 365.76f);
  const float k = std::min(c, dist - 91.44f);
  float origin[4] = {basket[0], 0.0f, basket[2], 1.0f};
  if (dist > 0.0f) {
    origin[0] += (a[0] - basket[0]) / dist * k;
    origin[2] += (a[2] - basket[2]) / dist * k;
  }
  const float w = 1.0f / (1.0f / d - 1.0f / e);
  const int32_t to_basket = TDL::HeadingTo(a, basket);
  float sum = 0.0f;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!TDL::Placed(o)) continue;
    const float m = TDL::Dist(TDL::Pos(o), origin);
    // From e out the falloff is exactly 0: no bearing or height to weigh.
    if (m >= e) continue;
    const float u = Util_EvalPointTable(TDL::kPressureAngle, 3,
                                        static_cast<float>(TDL::AbsDiff(TDL::HeadingTo(a, TDL::Pos(o)), to_basket)));
    const float v = Util_EvalPointTable(TDL::kPressureHeight, 4, TDL::Height(actor) - TDL::Height(o));
    sum += v * u * (w / std::min(std::max(d, m), e) - w / e);
  }
  return sum;
}

GAME_ACTOR* Behavior_PickMateByRating22(const GAME_ACTOR* actor) {
  if (!TDL::Placed(actor) || !actor->team) return nullptr;
  const float basket[4] = {0.0f, 0.0f,
                           static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z, 1.0f};
  const int32_t b = TDL::HeadingTo(TDL::Pos(actor), basket);
  GAME_ACTOR* choice = nullptr;
  float total = 0.0f;
  for (GAME_ACTOR* q = actor->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == actor || !TDL::Placed(q)) continue;
    if (static_cast<int16_t>(b + TDL::HeadingTo(TDL::Pos(q), basket)) > 4005) continue;
    const float r = TDL::Rating(q, 22);
    total += r;
    if (total > 0.0f && Behavior_Roll() < r / total) choice = q;
    else if (total <= 0.0f && !choice) choice = q;
  }
  return choice;
}

int32_t Behavior_MayGoUpForBall(GAME_ACTOR* actor) {
  if (GameMode_IsLocalVariant2() || !TDL::Placed(actor) || !TDL::Placed(actor->assignment) || !actor->team) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->state != 4) return 0;
  const float* a = TDL::Pos(actor);
  const float* m = TDL::Pos(actor->assignment);
  if (TDL::AbsDiff(actor->physics->facing, TDL::HeadingTo(a, m)) > TDL::kUpCone) return 0;
  if (TDL::Dist(a, m) >= TDL::kUpMaxDistance) return 0;
  if (!(ball->position[1] > TDL::kUpLow && ball->position[1] < TDL::kUpHigh) || ball->velocity[1] > TDL::kUpRise)
    return 0;
  const bool offence = actor->team == Rules_GetState()->offence;
  for (GAME_ACTOR* q = actor->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == actor || !q->anim_state || Anim_GetStateCategory(q) != 0x34) continue;
    if (!Behavior_GetWord(q->anim_state->params, 0)) continue;  // the pair word
    if (offence || Anim_ReadHoldMark(q->anim_state) || TDL::ClipHasEvent40(q)) return 0;
  }
  return 1;
}

int32_t Behavior_IsFreeForAi(GAME_ACTOR* actor) {
  if (!actor || GameType_GetCurrentStateId() != 14) return 0;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c == 24 || c == 62) return 0;
  if (!Behavior_FindEntry(actor, &Behavior_TimedMove123)) return 0;
  if (Behavior_IsTopRow(actor, &Behavior_WalkToPoint4572)) return 0;
  if (c == 0x1B && GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3) return 0;
  return actor->behavior_stack && actor->behavior_stack->count > 0 ? 1 : 0;
}

int32_t Behavior_BackDownOrMove53(GAME_ACTOR* actor, const GAME_ACTOR* other, ACTOR_CONTROLLER* controller,
                                  const void* extra) {
  if (!controller) return 0;
  controller->buttons &= ~(1u << 1);
  if (!TDL::Placed(actor) || !TDL::Placed(other)) return 0;
  float basket[4];
  TDL::Basket(actor, basket);
  const float* a = TDL::Pos(actor);
  const float ab = TDL::Dist(a, basket);
  if (TDL::Dist(TDL::Pos(other), a) >= 182.88f || TDL::Dist(TDL::Pos(other), basket) > ab || ab > 975.36f) return 0;
  if (actor->anim_state && (actor->anim_state->flag_word1 & (1u << 5))) {
    TDL::RequestMove(actor, 53);
    return 1;
  }
  if (extra && Behavior_GetWord(extra, 0) == 0) return 0;
  float own[4];
  Actor_GetBasketPoint(own, -Actor_GetAttackDirection(actor->team));
  controller->buttons |= 1u << 1;
  controller->stick_magnitude = 1.0f;
  controller->stick_angle = (TDL::HeadingTo(a, own) + 0x8000) & 0xFFFF;
  return 1;
}

float Behavior_GetBasketLaneOpenness(const GAME_ACTOR* actor) {
  if (!TDL::Placed(actor)) return 0.0f;
  const float basket[4] = {0.0f, 0.0f,
                           static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z, 1.0f};
  return Behavior_GetLaneClearance(TDL::Pos(actor), basket, actor, 243.84f, 0.3f, 0);
}

int32_t Behavior_IsDrivingAtBasket(GAME_ACTOR* actor) {
  if (!TDL::Placed(actor)) return 0;
  float basket[4];
  TDL::Basket(actor, basket);
  const int32_t to = TDL::HeadingTo(TDL::Pos(actor), basket);
  return TDL::AbsDiff(TDL::Motion(actor), to) <= 8192 && TDL::AbsDiff(Anim_GetRootMotionFacing(actor), to) <= 8192 &&
                 Anim_IsInterruptible(actor)
             ? 1
             : 0;
}

void Behavior_RaisePossessionEvents(TEAM_GAME_RECORD* team) {
  if (!team) return;
  Player_BroadcastEventHook(team, 14, 0);
  if (team->opponent) Player_BroadcastEventHook(team->opponent, 13, 0);
}

void Behavior_SetFocusActor(GAME_ACTOR* actor) { TDL::focus_actor = actor; }

int32_t Behavior_IsFocusFacingHolder() {
  GAME_ACTOR* f = TDL::focus_actor;
  GAME_ACTOR* h = TDL::OnCourtHolder();
  if (!TDL::Placed(f) || !TDL::Placed(h)) return 0;
  return TDL::AbsDiff(f->physics->facing, TDL::HeadingTo(TDL::Pos(f), TDL::Pos(h))) <= 5462 ? 1 : 0;
}

int32_t Behavior_PickForwardMateSlot(const GAME_ACTOR* actor) {
  if (!TDL::Placed(actor) || !actor->team || Anim_GetStateCategory(actor) == 0x24) return 0;
  float basket[4];
  TDL::Basket(actor, basket);
  const float* a = TDL::Pos(actor);
  const float own = TDL::Dist(a, basket);
  const int32_t ahead = TDL::HeadingTo(a, basket);
  int32_t slots[5];
  int32_t n = 0, considered = 0;
  for (GAME_ACTOR* q = actor->team->first_player; q && considered < 5; q = Actor_GetNextTeammate(q)) {
    if (q == actor || !TDL::Placed(q) || TDL::Dist(TDL::Pos(q), a) > 914.4f) continue;
    ++considered;
    if (TDL::Dist(TDL::Pos(q), basket) < own || TDL::AbsDiff(TDL::HeadingTo(a, TDL::Pos(q)), ahead) <= 12743)
      slots[n++] = Actor_GetCourtSlot(q);
  }
  if (n == 0) return 0;
  if (n == 1) return slots[0];
  return slots[static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % static_cast<uint32_t>(n)];
}

// ------------------------------------------------------------ dribble

int32_t Behavior_PickDribbleMove(GAME_ACTOR* actor, const int32_t* candidates, int32_t count) {
  if (!TDL::Placed(actor) || !actor->anim_state) return 0;
  const ANIM_STATE* s = actor->anim_state;
  const int32_t last = std::clamp(s->last_dribble_move, 0, BEHAVIOR_DRIBBLE_MOVES - 1);
  const BEHAVIOR_DRIBBLE_MOVE& last_row = BEHAVIOR_DRIBBLE_MOVE_TABLE[last];
  const uint32_t excluded = TDL::Now() - s->last_dribble_time < last_row.cool_down ? last_row.excluded : 0u;
  float basket[4];
  TDL::Basket(actor, basket);
  const float d = TDL::Dist(TDL::Pos(actor), basket);
  int32_t codes[BEHAVIOR_DRIBBLE_MOVES + 1];
  float weights[BEHAVIOR_DRIBBLE_MOVES + 1];
  int32_t n = 0;
  for (int32_t i = 0; candidates && i < count && n < BEHAVIOR_DRIBBLE_MOVES; ++i) {
    const int32_t v = candidates[i];
    if (v < 1 || v >= BEHAVIOR_DRIBBLE_MOVES || (excluded & (1u << v))) continue;
    const BEHAVIOR_DRIBBLE_MOVE& row = BEHAVIOR_DRIBBLE_MOVE_TABLE[v];
    if (d < row.min_distance || d > row.max_distance) continue;
    codes[n] = v;
    weights[n++] = row.attribute < 0 ? 0.0f : row.weight * TDL::Attribute(actor, row.attribute);
  }
  codes[n] = 0;
  weights[n++] = TDL::Attribute(actor, BEHAVIOR_DRIBBLE_MOVE_TABLE[0].attribute) * 0.1f;
  return TDL::Draw(codes, weights, n);
}

namespace team_decisions_local {

// The move of row v for the side, chosen now; v = 0 stores none.
void Choose(GAME_ACTOR* a, int32_t v, int32_t side) {
  a->anim_state->last_dribble_move = v;
  a->anim_state->last_dribble_time = Now();
  if (v > 0) RequestMove(a, BEHAVIOR_DRIBBLE_MOVE_TABLE[v].request[side ? 1 : 0]);
}

}  // namespace team_decisions_local

int32_t Behavior_TryDribbleMove(GAME_ACTOR* actor, int32_t heading) {
  if (!TDL::Placed(actor) || !actor->anim_state || !Actor_IsHoldingBall(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (!TDL::HasDrillActor(actor) && s->last_dribble_move == 0 &&
      TDL::Now() - s->last_dribble_time < BEHAVIOR_DRIBBLE_MOVE_TABLE[0].cool_down)
    return 0;
  if (Anim_GetStateCategory(actor) == 3) {
    static constexpr int32_t kDribbleState[] = {2};
    const int32_t v = Behavior_PickDribbleMove(actor, kDribbleState, 1);
    TDL::Choose(actor, v, 0);
    return v ? 1 : 0;
  }
  if (s->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  float basket[4];
  TDL::Basket(actor, basket);
  const float* a = TDL::Pos(actor);
  const int32_t l = s->move_angle;
  const int32_t o = TDL::HeadingTo(a, basket);
  const int32_t hl = TDL::Diff(heading, l), ho = TDL::Diff(heading, o);
  if ((hl < 0) != (ho < 0) && hl != 0 && ho != 0) return 0;
  if (std::abs(ho) < 2731 || std::abs(hl) < 2731) return 0;
  if (TDL::AbsDiff(TDL::Motion(actor), o) >= 16385 || TDL::AbsDiff(actor->physics->facing, o) >= 10924) return 0;
  if (std::fabs(a[2]) < 152.4f) return 0;
  const float bd = TDL::Dist(a, basket);
  const float ux = bd > 0.0f ? (basket[0] - a[0]) / bd : 0.0f, uz = bd > 0.0f ? (basket[2] - a[2]) / bd : 0.0f;
  bool blocked = false;
  for (GAME_ACTOR* q = actor->team && actor->team->opponent ? actor->team->opponent->first_player : nullptr; q;
       q = Actor_GetNextTeammate(q))
    if (TDL::Placed(q) && TDL::InCorridor(a, ux, uz, 274.32f, 91.44f, 152.4f, TDL::Pos(q))) blocked = true;
  if (!blocked) return 0;
  const int32_t side = hl >= 1 ? 1 : 0;
  static constexpr int32_t kNear[] = {1, 2, 3, 7, 8};
  static constexpr int32_t kFar[] = {4, 5, 6, 8};
  const bool near = ((s->flag_word1 & 1u) && side == 0) || ((s->flag_word1 & 2u) && side == 1);
  const int32_t v = near ? Behavior_PickDribbleMove(actor, kNear, 5) : Behavior_PickDribbleMove(actor, kFar, 4);
  TDL::Choose(actor, v, side);
  return v ? 1 : 0;
}

// ---------------------------------------------------------- move kinds

int32_t Behavior_ChooseMoveKind(GAME_ACTOR* actor, const GAME_ACTOR* defender,
                                const BEHAVIOR_NEARBY_OPPONENTS* nearby) {
  if (!TDL::Placed(actor) || TDL::HasDrillActor(actor)) return 0;
  float basket[4];
  TDL::Basket(actor, basket);
  const float* a = TDL::Pos(actor);
  const float p = TDL::Dist(a, basket);
  const bool deep = std::fabs(a[2]) > 1036.32f;
  float b = 0.0f, c = 0.0f, h = 0.0f, g = 0.0f;
  if (defender) {
    b = TDL::Rating(actor, 41) - TDL::Rating(defender, 41);
    c = TDL::Rating(actor, 27) - TDL::Rating(defender, 27);
    h = TDL::Height(actor) - TDL::Height(defender);
    const PLAYERDATA* pa = Actor_GetPlayerRow(actor);
    const PLAYERDATA* pd = Actor_GetPlayerRow(defender);
    g = pa && pd ? static_cast<float>(static_cast<int32_t>(pa->weight_lb) - static_cast<int32_t>(pd->weight_lb)) : 0.0f;
  }
  const float t = Actor_GetClockTimeLeft();
  const bool o = actor->anim_state && (actor->anim_state->flag_word1 & (1u << 5));
  const uint32_t mask = static_cast<uint32_t>(Behavior_GetDirectionMask(actor));
  const float depth = static_cast<float>(Actor_GetAttackDirection(actor->team)) * a[2];
  BEHAVIOR_CODE_ENTRY near_codes[BEHAVIOR_NEARBY_MAX];
  BEHAVIOR_CODE_LIST list = {near_codes, 0};
  for (int32_t i = 0; nearby && i < nearby->count && i < BEHAVIOR_NEARBY_MAX; ++i)
    near_codes[list.count++] = {nearby->entries[i].heading, nearby->entries[i].distance, 0};
  const bool override_all = CourtEval_IsDrillFlag2Set(DRILL_FLAG2_BEHAVIOUR_OPTION) != 0;
  int32_t codes[BEHAVIOR_DRIVE_MOVE_KINDS];
  float weights[BEHAVIOR_DRIVE_MOVE_KINDS];
  int32_t n = 0;
  for (int32_t k = 1; k <= BEHAVIOR_DRIVE_MOVE_KINDS; ++k) {
    const BEHAVIOR_DRIVE_MOVE_KIND& row = BEHAVIOR_DRIVE_MOVE_KIND_TABLE[k - 1];
    if (p < row.min_distance || p > row.max_distance || t < row.min_time) continue;
    uint32_t dirs = row.flags & 0x3Fu;
    if (depth > row.depths[0]) dirs &= ~0x15u;
    if (depth > row.depths[1]) dirs &= ~0x2Au;
    if (!(dirs & mask)) continue;
    if ((k == 4 && o) || (k == 8 && !o)) continue;
    if (k == 6) {
      const float cap = std::clamp(TDL::Rating(actor, 32) / 75.0f, 0.0f, 1.0f);
      float chance;
      if (p <= 304.8f) chance = 1.0f;
      else if (p < 365.76f) chance = 1.0f + (cap - 1.0f) * (p - 304.8f) / (365.76f - 304.8f);
      else if (p <= 457.2f) chance = cap;
      else chance = std::max(0.0f, cap * (1.0f - (p - 457.2f) / (579.12f - 457.2f)));
      if (!(Behavior_Roll() < chance)) continue;
    }
    if (Behavior_HasCodeInRanges(&list, row.sector[0][0], row.sector[0][1], row.sector[1][0], row.sector[1][1],
                                 row.sector_distance))
      continue;
    const float x = (row.attribute < 0 ? static_cast<float>(Behavior_SumTwoValues(Actor_GetPlayerRow(actor)))
                                       : TDL::Attribute(actor, row.attribute));
    float w = 0.0f;
    const uint32_t match = deep ? 0x40u : 0x80u, other = deep ? 0x80u : 0x40u;
    if (row.flags & match) w += 0.2f;
    if (row.flags & other) w -= 0.2f;
    if (row.flags & 0x100u) w += Util_EvalPointTable(TDL::kRatingTerm, 3, b);
    if (row.flags & 0x200u) w += Util_EvalPointTable(TDL::kRatingTerm, 3, c);
    if (row.flags & 0x400u) w += Util_EvalPointTable(TDL::kRatingTerm, 3, g);
    if (row.flags & 0x800u) w += Util_EvalPointTable(TDL::kRatingTerm, 3, -h);
    if (row.flags & 0x1000u) w += Util_EvalPointTable(TDL::kRatingTerm, 3, h);
    w = std::clamp(w, -0.2f, 0.2f);
    codes[n] = k;
    weights[n++] = override_all ? 1.0f : x * (1.0f + w);
  }
  return n > 0 ? TDL::Draw(codes, weights, n) : 0;
}

// --------------------------------------------------------- called play

int32_t Behavior_FollowCalledPlay(GAME_ACTOR* actor) {
  if (!TDL::OnCourt(actor) || !Behavior_IsHalfCourtReady(actor)) return 0;
  GAME_ACTOR* p = Actor_GetCurrentSlotActor();
  if (Actor_IsHoldingBall(actor)) {
    const bool free_hands = !(actor->anim_state && (actor->anim_state->flag_word1 & 0x40u));
    if (free_hands && Behavior_IsHelpCandidate(actor)) {
      if (actor == p) return 0;
      Behavior_PushSpotNextToMate(actor, p);
      return 1;
    }
    BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_CalledPlayHandler);
    if (uint32_t* words = Behavior_EntryWords(e)) Behavior_InitShotChoice(actor, words);
    return 1;
  }
  GAME_ACTOR* h = Rules_GetBallHolder();
  if (!h) return 0;
  const bool human_h = h->controller && h->controller->user_slot != -1;
  if (!human_h) {
    if (!Behavior_IsTopRow(h, &Behavior_CalledPlayHandler)) return 0;
    if (actor != p) {
      const bool human_p = p && p->controller && p->controller->user_slot != -1;
      const bool late = TDL::Now() - Ball_GetCurrentBall()->state_time > 2.0f;
      if (!((human_p && late) || p == h)) return 0;
      GAME_ACTOR* first = nullptr;
      for (GAME_ACTOR* m = actor->team->first_player; m && !first; m = Actor_GetNextTeammate(m))
        if (m != p && m != h) first = m;
      if (first != actor) return 0;
    }
  } else if (actor != p || Behavior_IsHelpCandidate(actor)) {
    return 0;
  }
  Behavior_PushSupportHolder(actor, h);
  return 1;
}
