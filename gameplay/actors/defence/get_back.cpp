#include "gameplay/actors/defence/get_back.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/defence/defence_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/teamai/shots/shot_contest.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"

namespace get_back_local {

constexpr float kNegInfinity = -INFINITY;
constexpr float kNever = 3.4028235e38f;
constexpr float kReactionDelay[] = {45.0f, 5.0f, 75.0f, 3.0f, 99.0f, 1.0f};
constexpr float kAngleAllowance[] = {701.04f, 0.0f, 1432.56f, 8192.0f};
constexpr float kHolderLead = 60.96f;
constexpr float kLeaveLine = 207.6449f;
constexpr float kPastLine = 182.88f;

// Holder categories 10..48 that keep the defence waiting.
constexpr int32_t kBlockingFirst = 10;
constexpr int32_t kBlockingLast = 48;
constexpr bool kBlocking[kBlockingLast - kBlockingFirst + 1] = {
    // 10..19: catches, pivots and handling keep the ball where it is.
    true, true, true, true, false, false, false, true, false, false,
    // 20..29
    false, false, true, true, false, false, false, false, false, false,
    // 30..39: post moves.
    false, false, false, false, false, false, true, true, true, true,
    // 40..48
    false, false, false, false, false, false, false, false, true};

ACTOR_GET_BACK_SERVICES services{};

float Now() { return GameTimer_GetRootSeconds(); }

float Planar(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t AngleDiff(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b))));
}
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
bool IsHeld(GAME_ACTOR* a) { return Behavior_HasControlLockRow(a) != 0; }
uint32_t Style(const GAME_ACTOR* a) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return row ? row->styles[0] : 0u;
}
int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  if (!a || a->kind != ACTOR_KIND_PLAYER) return 25;
  return Player_GetRating(Player_GetActorGameState(a), index);
}
float Dir(const TEAM_GAME_RECORD* team) { return static_cast<float>(Actor_GetAttackDirection(team)); }

// The basket the offence attacks: the one the defence protects.
void DefendedBasket(float out[4], const TEAM_GAME_RECORD* defence) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(defence ? defence->opponent : nullptr));
}

bool HoldsBall(const GAME_ACTOR* a) { return a && Actor_IsHoldingBall(a); }

bool TeamHasHuman(const TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (IsHuman(p)) return true;
  return false;
}


}  // namespace get_back_local

namespace GBL = get_back_local;

void Actor_SetGetBackServices(const ACTOR_GET_BACK_SERVICES* services) {
  GBL::services = services ? *services : ACTOR_GET_BACK_SERVICES{};
}
const ACTOR_GET_BACK_SERVICES& Actor_GetGetBackServices() { return GBL::services; }

int32_t Actor_IsGetBackBlockingCategory(int32_t category) {
  if (category < GBL::kBlockingFirst || category > GBL::kBlockingLast) return 0;
  return GBL::kBlocking[category - GBL::kBlockingFirst] ? 1 : 0;
}

// ------------------------------------------------- control-state hooks

void Actor_EnterGetBackState(TEAM_GAME_RECORD* defence) {
  HelpDefenceState* s = Actor_GetHelpDefenceState();
  *s = HelpDefenceState{};
  s->reroll = 1;
  s->leave_distance = GBL::kNegInfinity;
  s->leave_time = 0.0f;
  const float now = GBL::Now();
  for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (slot < 1 || slot > 5) continue;
    s->ready_time[slot - 1] =
        now + Util_EvalPointTable(GBL::kReactionDelay, 3, static_cast<float>(GBL::Rating(d, 42)));
  }
}

int32_t Actor_UpdateGetBackState(TEAM_GAME_RECORD* defence, int32_t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defence);
  if (!c) return 0;
  HelpDefenceState* s = Actor_GetHelpDefenceState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) {
    CourtEval_RestoreControlState(defence);
    return 1;
  }
  GAME_ACTOR* holder = ball->holder;
  const float* ref = holder ? Actor_GetPositionOrOrigin(holder) : ball->position;
  if (holder && Actor_IsGetBackBlockingCategory(Anim_GetStateCategory(holder))) return 0;
  const int32_t exit_switch = c->current_scheme == 14 || c->current_scheme == 15 || c->current_scheme == 16 ? 1 : 0;
  if (ball->state != 3 && ball->state != 4) {
    if (!holder && ball->state != 5) return 0;
    const float dir = GBL::Dir(defence->opponent);
    const float h = ref[2] * dir;
    const bool lead = holder && holder->anim_player && (holder->anim_player->clip_word & 0x10u);
    if (lead) {
      if (h + GBL::kHolderLead > s->leave_distance) s->leave_distance = h + GBL::kHolderLead;
    } else if (h >= s->leave_distance) {
      s->leave_distance = h;
      s->leave_time = GBL::Now();
    }
    float basket[4];
    GBL::DefendedBasket(basket, defence);
    bool all_back = true;
    for (GAME_ACTOR* d = defence->first_player; d; d = Actor_GetNextTeammate(d)) {
      if (GBL::Planar(Actor_GetPositionOrOrigin(d), basket) > ACTOR_GET_BACK_DEEP && GBL::IsHuman(d) && !GBL::IsHeld(d)) return 0;
      if (h > Actor_GetPositionOrOrigin(d)[2] * dir) all_back = false;
    }
    if (!all_back && Actor_GetTransitionCoordinator()->option != 7) {
      const float wait = ACTOR_GET_BACK_WAIT - std::fabs(h - s->leave_distance) * ACTOR_GET_BACK_WAIT_SLOPE;
      if (GBL::Now() - s->leave_time < wait) return 0;
    }
  }
  s->leave_distance = GBL::kNegInfinity;
  s->leave_time = 0.0f;
  const float point[4] = {ref[0], ref[1], ref[2], 1.0f};
  Actor_LeaveOnBallLine(point, defence, exit_switch);
  return 1;
}

int32_t Actor_LeaveOnBallLine(const float ball_point[4], TEAM_GAME_RECORD* defence, int32_t exit_switch) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defence);
  if (!c || !ball_point) return 1;
  if (!exit_switch && ball_point[2] * GBL::Dir(defence->opponent) >= GBL::kLeaveLine) {
    CourtEval_ChangeControlState(defence, CONTROL_STATE_MAN, 0, 0);
    return 1;
  }
  CourtEval_RestoreControlState(defence);
  return 1;
}

void Actor_TestBallPastLine(TEAM_GAME_RECORD* defence) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defence);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!c || !ball) return;
  if (ball->position[2] * GBL::Dir(defence->opponent) > GBL::kPastLine)
    CourtEval_RestoreControlState(defence);
}

// ------------------------------------------------- defender tests

int32_t Actor_IsOutletThreat(const GAME_ACTOR* d, const GAME_ACTOR* r) {
  if (!d || !r) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, r);
  const float runner = GBL::Planar(Actor_GetPositionOrOrigin(r), basket);
  if (runner > 975.36f) return 1;
  const int32_t ds = Actor_GetCourtSlot(d), rs = Actor_GetCourtSlot(r);
  if (ds != 1 && ds != 2) return 0;
  if (rs == 1 || rs == 2) return 0;
  if (Ball_GetCurrentBall()->position[2] * GBL::Dir(r->team) < 0.0f) return 0;
  if (runner < 670.56f || GBL::Planar(Actor_GetPositionOrOrigin(d), basket) < 670.56f) return 0;
  if (Actor_GetClockTimeLeft() < 13.0f) return 0;
  return Player_GetDistanceTo(d, r) <= 304.8f ? 1 : 0;
}

int32_t Actor_IsInGuardingPosition(const GAME_ACTOR* d, const GAME_ACTOR* a) {
  if (!d || !a || !d->team) return 0;
  float basket[4];
  GBL::DefendedBasket(basket, d->team);
  const float dir = GBL::Dir(d->team->opponent);
  const float dd = GBL::Planar(Actor_GetPositionOrOrigin(d), basket);
  if (dd <= 304.8f) return 0;
  const float s = (GBL::Style(d) & 1u) ? 609.6f : 457.2f;
  const HelpDefenceState* help = Actor_GetHelpDefenceState();
  const bool reference = help->safety == d;
  const float d_line = Actor_GetPositionOrOrigin(d)[2] * dir;
  if (reference && dd > 762.0f) {
    const GAME_ACTOR* n = Player_FindNearestOnTeam(d->team->opponent, nullptr, basket);
    if (n && d_line - Actor_GetPositionOrOrigin(n)[2] * dir < s) return 1;
  } else if (!GBL::HoldsBall(a)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (slot >= 1 && slot <= 5 && GBL::Now() < help->ready_time[slot - 1]) return 0;
  }
  if (GBL::HoldsBall(a) && d_line - Actor_GetPositionOrOrigin(a)[2] * dir < s) return 1;
  const float ad = GBL::Planar(Actor_GetPositionOrOrigin(a), basket);
  const bool strict = GBL::TeamHasHuman(d->team) || GameMode_GetScaleLevel() >= 2;
  const float allowance = Util_EvalPointTable(GBL::kAngleAllowance, 2, ad);
  const float first_limit = (strict ? 5461.0f : 10012.0f) + allowance;
  const float second_limit = (strict ? 3641.0f : 7282.0f) + allowance;
  const int32_t slot = Actor_GetCourtSlot(a);
  const int32_t lane = slot >= 1 && slot <= 5 ? Actor_GetTransitionCoordinator()->slots[slot].lane_kind : 0;
  const bool wide = reference || (lane != 4 && lane != 5);
  const float first_allow = wide ? 274.32f : 60.96f;
  const float second_allow = wide ? 121.92f : -91.44f;
  // The heading from D to A against the way back to the basket.
  const float h = static_cast<float>(GBL::AngleDiff(GBL::HeadingTo(Actor_GetPositionOrOrigin(d), Actor_GetPositionOrOrigin(a)),
                                                    GBL::HeadingTo(Actor_GetPositionOrOrigin(d), basket)));
  if ((GBL::Style(d) & 1u) && h < second_limit) {
    if (ad - dd > first_allow) return 0;
  } else if (h <= first_limit) {
    if (!(ad - dd < second_allow)) return 0;
  }
  return 1;
}

float Actor_GetPostCrowdValue(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return -1.0f;
  float basket[4];
  GBL::DefendedBasket(basket, actor->team);
  const float limit = Actor_GetHelpDefenceState()->safety == actor ? 670.56f : 609.6f;
  const GAME_ACTOR* opponent = Actor_GetOpponent(actor);
  const float gap = opponent ? CourtEval_GetGuardGap(actor, opponent, 0.0f, 0.0f) : 0.0f;
  return GBL::Planar(Actor_GetPositionOrOrigin(actor), basket) <= limit && gap > 304.8f ? 2.0f : -1.0f;
}

void Actor_ReleaseFarHelpers(TEAM_GAME_RECORD* team, const GAME_ACTOR* actor) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(p, &Behavior_Help);
    if (!e) continue;
    if (p == Actor_GetInboundReference(0) || p == Actor_GetInboundReference(1)) {
      if (Behavior_GetTop(p) != e || !GBL::IsHuman(p) || GBL::IsHeld(p)) continue;
      if (!actor || Player_GetDistanceTo(p, actor) <= 365.76f) continue;
      if ((GBL::Style(p) & 0x380u) && Rules_GetFacingDifference(p, actor) <= 18204) continue;
    }
    Behavior_GetParams<BEHAVIOR_HELP_PARAMS>(e)->stop = 1;
  }
}

void Actor_AddPullToTarget(const BEHAVIOR_PULL_PARAMS* params, float vector[4]) {
  if (!params || !vector || !params->actor || !params->target || !GBL::services.reciprocal_length) return;
  const float* from = Actor_GetPositionOrOrigin(params->actor);
  const float* to = Actor_GetPositionOrOrigin(params->target);
  const float v[4] = {to[0] - from[0], 0.0f, to[2] - from[2], 0.0f};
  const float k = params->strength * GBL::services.reciprocal_length(v);
  vector[0] += v[0] * k;
  vector[2] += v[2] * k;
}

int32_t Actor_MayGamble(const GAME_ACTOR* actor, float distance) {
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_NORMAL_OFFENCE_MODE)) return 1;
  if (!actor || !actor->team) return 0;
  if (Actor_GetPositionOrOrigin(actor)[2] * GBL::Dir(actor->team->opponent) > 1313.053f) return 0;
  if (GBL::Style(actor) & 0x70u) return 1;
  const float need = 99.0f * std::clamp((distance - 304.8f) * 0.4f * 0.0046869144f + 0.3f, 0.3f, 0.7f);
  return static_cast<float>(GBL::Rating(actor, 15)) >= need ? 1 : 0;
}

int32_t Actor_ShouldCloseOut(const ACTOR_POINT_RECORD* record, const GAME_ACTOR* a, const GAME_ACTOR* d) {
  if (!record || !a || !d || !d->team) return 0;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) {
    const bool back_court = Actor_GetPositionOrOrigin(d)[2] * GBL::Dir(d->team) < 0.0f;
    if (back_court || !Actor_GetBallHandler()) return 0;
  }
  const float speed = d->anim_state ? d->anim_state->speed : 0.0f;
  const float reach = std::clamp(274.32f - 91.44f * (speed - 121.92f) / 335.28f, 182.88f, 274.32f);
  if ((record->flags & 0x44u) == 0x44u && GBL::Planar(record->point, Actor_GetPositionOrOrigin(a)) > reach) return 1;
  float basket[4];
  GBL::DefendedBasket(basket, d->team);
  const float ad = GBL::Planar(Actor_GetPositionOrOrigin(a), basket);
  if (ad <= 457.2f) return 0;
  const float g = GBL::Planar(Actor_GetPositionOrOrigin(d), basket) - ad;
  const float o = (GBL::Style(a) & 5u) ? 121.92f : -60.96f;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(const_cast<GAME_ACTOR*>(d));
  const float k = top && top->row == &Behavior_CloseOut ? 1.0f : Anim_GetClosingFactor(d, record->point);
  return k * 91.44f + o > g ? 1 : 0;
}

int32_t Actor_StepTowardBall(const GAME_ACTOR* d, float point[4], const GAME_ACTOR* a, const GAME_ACTOR*) {
  if (!d || !point || !a || !d->team || !d->physics) return 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const int32_t r = d->kind == ACTOR_KIND_PLAYER ? GBL::Rating(d, 26) : 25;
  const float m = 0.625f * std::clamp(365.76f + static_cast<float>(r - 25) * 182.88f / 75.0f, 365.76f, 548.64f);
  const float speed = d->anim_state ? d->anim_state->speed : 0.0f;
  if (m > speed) return 0;
  if (GBL::Planar(point, Actor_GetPositionOrOrigin(a)) >= 121.92f) return 0;
  const float* v = d->physics->velocity;
  const float length = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  const float factor = Anim_GetClosingFactor(d, point);
  const float by = factor > 0.0f && factor < length ? factor : length;
  if (!(by > 0.0f)) return 0;
  const float e[2] = {v[0] / by, v[2] / by};
  const float dir = GBL::Dir(d->team->opponent);
  const float g = std::max(factor * std::sqrt(e[0] * e[0] + e[1] * e[1]), e[1] * dir);
  if (g <= 0.0f) return 0;
  const float step = speed * g * 0.2f;
  const float moved[2] = {point[0] + e[0] * step, point[2] + e[1] * step};
  // Pulled back to within 60.96 of where it was.
  const float dx = moved[0] - point[0], dz = moved[1] - point[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  const float keep = len > 60.96f ? 60.96f / len : 1.0f;
  point[0] += dx * keep;
  point[2] += dz * keep;
  return 1;
}

GAME_ACTOR* Actor_FindShotContester(const TEAM_GAME_RECORD* team, const GAME_ACTOR* excluded) {
  GAME_ACTOR* best = nullptr;
  float best_cost = 0.0f;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    if (p == excluded || GBL::IsHuman(p) || (p->flags & 3u) || !p->physics) continue;
    const float* pos = p->physics->position;
    const float* v = p->physics->velocity;
    const float predicted[4] = {pos[0] + v[0], 0.0f, pos[2] + v[2], 1.0f};
    float a = TeamAI_GetContestDistance(p, predicted);
    if (std::fabs(predicted[2]) > ACTOR_BASKET_Z)
      a *= 2.0f;
    else
      a = a < 121.92f ? (121.92f - a) * 1.6f : a - 121.92f;
    float cost = a - static_cast<float>(GBL::Rating(p, 0)) * 0.01010101f * 60.96f;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
    if (top && top->row == &Behavior_CloseOut) cost -= 30.48f;
    if (top && top->row == &Behavior_ContestShotRow) cost -= 60.96f;
    if (!best || cost < best_cost) {
      best = p;
      best_cost = cost;
    }
  }
  return best;
}

int32_t Actor_CompareByUserDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b) return a == b ? 0 : (a ? -1 : 1);
  const GAME_ACTOR* user = Actor_GetLocalUserPlayer();
  const auto key = [user](const GAME_ACTOR* x) {
    return !GBL::IsHuman(x) && user ? Player_GetDistanceTo(x, user) : GBL::kNever;
  };
  const float ka = key(a), kb = key(b);
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}
