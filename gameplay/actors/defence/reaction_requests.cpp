#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/reaction_requests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/defence_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/ratings/tuning_curves.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"

namespace reaction_requests_local {

constexpr float kNear = 182.88f;
constexpr float kReachTolerance = 122.52961f;
constexpr int32_t kFacingLimit = 23667;  // 130 degrees
constexpr float kDegreesPerUnit = 0.005493164f;
constexpr float kLaneOuter = 426.72f;
constexpr float kLaneRingLow2 = 59457.945f;   // 243.84 squared
constexpr float kLaneRingHigh2 = 133780.39f;  // 365.76 squared
constexpr float kStealReach2 = 133780.39f;
constexpr float kStealMinimum2 = 14864.486f;  // 121.92 squared
constexpr int32_t kStealAngle = 12744;        // 70 degrees
constexpr float kSaveLookAhead = 2.0f;
constexpr float kSaveReach = 1066.8f;
constexpr float kSideline = 762.0f;
constexpr float kBaseline = 1432.56f;
constexpr int32_t kSaveCategory = 0x13;
constexpr int32_t kHelpState = 20;

constexpr float kLevelMultiplier[5] = {0.5f, 1.0f, 1.05f, 1.1f, 1.15f};
constexpr float kRatingCurve[] = {35.0f, 0.4f, 50.0f, 0.5f, 75.0f, 0.75f, 90.0f, 1.0f};
const TUNING_CURVE3 kHelpWeightCurve = {0.15f, 0.5f, 1.2f, 0.4f, 1.0f, 1.25f};
const TUNING_CURVE3 kHeightCurve = {-20.32f, 0.0f, 20.32f, 2.0f, 1.0f, 0.5f};
const TUNING_CURVE3 kStealCurve = {40.0f, 70.0f, 85.0f, 0.05f, 0.1f, 0.2f};

ACTOR_REACTION_POOL_STATE pool{};
GAME_ACTOR* last_defender = nullptr;
GAME_ACTOR* last_actor = nullptr;

float Now() { return GameTimer_GetRootSeconds(); }

// Non-players stand in with 25.
int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  if (!a || a->kind != ACTOR_KIND_PLAYER) return 25;
  return Player_GetRating(Player_GetActorGameState(a), index);
}

int32_t HeadingDifference(const GAME_ACTOR* from, const float to[4]) {
  const float* p = Actor_GetPositionOrOrigin(from);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(to[0] - p[0], to[2] - p[2]));
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(from) - heading))));
}

float Height(const GAME_ACTOR* a) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return row ? row->height_cm : 0.0f;
}

int32_t ControlState(const GAME_ACTOR* a) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(a ? a->team : nullptr);
  return c ? c->current_scheme : 0;
}

// The attacker named in the defender's slot of its team's matchup table.
GAME_ACTOR* MatchupEntry(const GAME_ACTOR* d) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(d ? d->team : nullptr);
  const int32_t slot = Actor_GetCourtSlot(d);
  return c && slot >= 1 && slot <= 5 ? c->assigned_opponents[slot] : nullptr;
}

float SpeedFor(const GAME_ACTOR* d) {
  const float s = 365.76f + static_cast<float>(Rating(d, 26) - 25) * 182.88f * 0.013333334f;
  return std::clamp(s, 365.76f, 548.64f);
}

bool IsComputerOrAssisted(const GAME_ACTOR* a) {
  return !a->controller || a->controller->user_slot < 0 || a->controller->assist_flags != 0;
}

}  // namespace reaction_requests_local

namespace RRL = reaction_requests_local;

ACTOR_REACTION_POOL_STATE* Actor_GetReactionPool() { return &RRL::pool; }

void Actor_ResetReactionRequests() {
  RRL::pool = ACTOR_REACTION_POOL_STATE{};
  for (int32_t i = 0; i < ACTOR_REACTION_POOL; ++i) {
    RRL::pool.records[i].index = i;
    RRL::pool.table[i] = &RRL::pool.records[i];
  }
  RRL::last_defender = RRL::last_actor = nullptr;
}

void Actor_BeginReactionFrame() { RRL::pool.used = 0; }

int32_t Actor_HasReactionRoom() { return RRL::pool.used < ACTOR_REACTION_POOL ? 1 : 0; }

int32_t Actor_FileReactionRequest(GAME_ACTOR* starter, GAME_ACTOR* actor, int32_t variant, int32_t first_try,
                                  int32_t kind, ACTOR_REACTION_REQUEST** out) {
  ACTOR_REACTION_POOL_STATE& p = RRL::pool;
  if (out) *out = nullptr;
  if (p.used < 0 || p.used >= ACTOR_REACTION_POOL) return 0;
  if (!p.table[p.used]) Actor_ResetReactionRequests();  // never filed since the process started
  ACTOR_REACTION_REQUEST* r = p.table[p.used];
  r->index = p.used;
  r->state = 0;
  r->starter_words[0] = r->starter_words[1] = 0;
  r->actor = actor;
  r->variant = variant;
  r->first_try = first_try;
  r->kind = kind;
  r->request = 0;
  r->arg_actors[0] = r->arg_actors[1] = nullptr;
  r->arg_value = 0;
  ++p.used;
  if (out) *out = r;
  return MultiAnim_StartReaction(starter, kind, r);
}

int32_t Actor_PostRequest(GAME_ACTOR* actor, int32_t request, GAME_ACTOR* first, GAME_ACTOR* second, int32_t value) {
  ACTOR_REACTION_POOL_STATE& p = RRL::pool;
  if (!actor || request <= 0 || Actor_FindRequest(actor, request)) return 0;
  if (p.used < 0 || p.used >= ACTOR_REACTION_POOL) return 0;
  if (!p.table[p.used]) Actor_ResetReactionRequests();
  ACTOR_REACTION_REQUEST* r = p.table[p.used];
  *r = ACTOR_REACTION_REQUEST{};
  r->index = p.used;
  r->actor = actor;
  r->request = request;
  r->arg_actors[0] = first;
  r->arg_actors[1] = second;
  r->arg_value = value;
  ++p.used;
  return 1;
}

int32_t Actor_RequestScreenShow(GAME_ACTOR* defender, GAME_ACTOR* handler, GAME_ACTOR* screener) {
  if (Player_IsPlayType3Other() || Player_IsPlayType3Option0() || Player_IsPlayType3Option3()) return 0;
  return Actor_PostRequest(defender, ACTOR_REQUEST_SCREEN_SHOW, handler, screener, Rules_ActorHasBall(handler) ? 1 : 0);
}

int32_t Actor_RequestPressure(GAME_ACTOR* defender) {
  return Actor_PostRequest(defender, ACTOR_REQUEST_PRESSURE, nullptr, nullptr, 0);
}

void Actor_CancelRequest(GAME_ACTOR* actor, int32_t request) {
  ACTOR_REACTION_POOL_STATE& p = RRL::pool;
  for (int32_t i = 0; i < p.used;) {
    ACTOR_REACTION_REQUEST* r = p.table[i];
    if (r && r->actor == actor && r->request == request) {
      // The last used record takes its place; the freed one follows the used ones.
      std::swap(p.table[i], p.table[p.used - 1]);
      p.table[i]->index = i;
      --p.used;
    } else {
      ++i;
    }
  }
}

const ACTOR_REACTION_REQUEST* Actor_FindRequest(const GAME_ACTOR* actor, int32_t request) {
  const ACTOR_REACTION_POOL_STATE& p = RRL::pool;
  for (int32_t i = 0; i < p.used && i < ACTOR_REACTION_POOL; ++i)
    if (p.table[i] && p.table[i]->actor == actor && p.table[i]->request == request) return p.table[i];
  return nullptr;
}

int32_t Actor_PickReactionDefenders(GAME_ACTOR* b, int32_t kind, GAME_ACTOR** first, GAME_ACTOR** second) {
  GAME_ACTOR* best = nullptr;
  GAME_ACTOR* next = nullptr;
  float best_cost = 0.0f;
  float next_cost = 0.0f;
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!b || !b->team) return 0;
  float ref[4] = {Actor_GetPositionOrOrigin(b)[0], Actor_GetPositionOrOrigin(b)[1], Actor_GetPositionOrOrigin(b)[2], 1.0f};
  // Without a timed target the defender must already be close: time factor 0.
  float t = 0.0f;
  if (const ANIM_TIMED_TARGET* timed = Anim_GetTimedChoiceTarget(b)) {
    t = timed->rate != 0.0f ? std::max(timed->target_time / timed->rate - timed->elapsed, 0.0f) : 0.0f;
    Anim_SampleRootMotionAhead(ref, b, 0, t);
  }
  for (GAME_ACTOR* d = b->team->opponent ? b->team->opponent->first_player : nullptr; d;
       d = Actor_GetNextTeammate(d)) {
    if (Behavior_FindEntry(d, &Behavior_DefendPost)) continue;
    const int32_t diff = RRL::HeadingDifference(d, Actor_GetPositionOrOrigin(b));
    if (diff >= RRL::kFacingLimit) continue;
    const float* dp = Actor_GetPositionOrOrigin(d);
    const float m = std::sqrt(Util_PlanarDistanceSq(dp, kind == 5 || kind == 6 ? ref : Actor_GetPositionOrOrigin(b)));
    if (m > RRL::kNear) {
      const float to_ref = std::sqrt(Util_PlanarDistanceSq(dp, ref));
      const float step = std::min(to_ref, t * RRL::SpeedFor(d));
      float reached[4] = {dp[0], 0.0f, dp[2], 1.0f};
      if (to_ref > 0.0f) {
        reached[0] += (ref[0] - dp[0]) * step / to_ref;
        reached[2] += (ref[2] - dp[2]) * step / to_ref;
      }
      if (Util_PlanarDistanceSq(reached, ref) > RRL::kReachTolerance * RRL::kReachTolerance) continue;
    }
    const float degrees = static_cast<float>(diff) * RRL::kDegreesPerUnit;
    const float f = std::clamp(1.0f + (degrees - 45.0f) * 0.011111111f, 1.0f, 2.0f);
    const float cost = f * m;
    // Only a strictly lower cost moves ahead: equal costs keep search order.
    if (!best || cost < best_cost) {
      next = best;
      next_cost = best_cost;
      best = d;
      best_cost = cost;
    } else if (!next || cost < next_cost) {
      next = d;
      next_cost = cost;
    }
  }
  if (best && next && RRL::Rating(next, 13) > RRL::Rating(best, 13)) std::swap(best, next);
  if (!best) {
    const TEAM_GAME_RECORD* other = b->team->opponent;
    const GAME_ACTOR* lead = other ? other->first_player : nullptr;
    if (lead && lead->assignment) best = Player_FindNearestOnTeam(other, nullptr, Actor_GetPositionOrOrigin(lead->assignment));
  }
  if (first) *first = best;
  if (second) *second = next;
  return best ? 1 : 0;
}

int32_t Actor_TryReaction(GAME_ACTOR* b, GAME_ACTOR* d, int32_t kind, int32_t is_pass, int32_t is_second) {
  if (!b || !d) return 0;
  if (!is_pass && Actor_TryReachSteal(d, b)) return 1;
  float basket[4];
  Player_GetTeamAttackBasket(basket, b);
  const float dist = std::sqrt(Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(b), basket));
  float h = is_second ? 1.0f : (is_pass ? Player_GetAttribute115WeightI(d) : Player_GetAttribute115WeightJ(d));
  const bool matched = RRL::MatchupEntry(d) == b;
  const bool safety = Actor_GetHelpDefenceState()->safety == d;
  if (RRL::ControlState(d) == RRL::kHelpState && (matched || safety)) {
    h *= 1000.0f;
  } else if ((RRL::last_defender == d && RRL::last_actor == b) || matched) {
    h *= 2.0f;
  } else if (Rules_GetState()->flags & (1u << 2)) {
    h *= Util_EvalPointTable(RRL::kRatingCurve, 4, static_cast<float>(RRL::Rating(d, 25)));
  } else if (is_pass && !is_second) {
    h *= TeamAI_EvalCurve3(&RRL::kHelpWeightCurve, Actor_GetHelpWeight(b, d));
  }
  h *= std::clamp(3.0f - 2.0f * (dist - 182.88f) * 0.016404202f, 1.0f, 3.0f);
  const float d2 = Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(d), Actor_GetPositionOrOrigin(b));
  if (dist > RRL::kLaneOuter && RRL::HeadingDifference(d, Actor_GetPositionOrOrigin(b)) < 0x4000 && d2 > RRL::kLaneRingLow2 &&
      d2 < RRL::kLaneRingHigh2)
    h *= 3.0f;
  h *= TeamAI_EvalCurve3(&RRL::kHeightCurve, RRL::Height(b) - RRL::Height(d));
  h = std::min(h, 1.0f);
  if (!Util_RandomChance(h) || !Actor_HasReactionRoom()) return 0;
  Actor_FileReactionRequest(d, b, Anim_GetChoiceVariant(b), is_second ? 0 : 1, kind);
  RRL::last_defender = d;
  RRL::last_actor = b;
  return 1;
}

int32_t Actor_TryReachSteal(GAME_ACTOR* d, GAME_ACTOR* b) {
  if (!d || !b || !d->anim_state) return 0;
  if (Rules_GetRuleChance11(d) < 0.01f) return 0;
  if (!Ball_IsScriptFlag2Set(d) && !Rules_CanAct(d)) return 0;
  ANIM_STATE* s = d->anim_state;
  if (s->reach_word == 0 && !(s->reach_flags & 2u)) return 0;
  const int32_t level = std::clamp(GameMode_GetScaleLevel(), 0, 4);
  const float chance =
      std::clamp(TeamAI_EvalCurve3(&RRL::kStealCurve, static_cast<float>(RRL::Rating(d, 12))) *
                     RRL::kLevelMultiplier[level],
                 0.0f, 1.0f);
  if (!Util_RandomChance(chance)) return 0;
  if (Anim_TestTimedFlag(s)) return 0;
  if (Rules_GetFacingDifference(b, d) >= RRL::kStealAngle) return 0;
  float basket[4];
  Player_GetTeamAttackBasket(basket, d);
  const KZVECTOR4 p = {basket[0], 0.0f, basket[2], 1.0f};
  const KZVECTOR4 from = {Actor_GetPositionOrOrigin(b)[0], 0.0f, Actor_GetPositionOrOrigin(b)[2], 1.0f};
  const KZVECTOR4 to = {Actor_GetPositionOrOrigin(d)[0], 0.0f, Actor_GetPositionOrOrigin(d)[2], 1.0f};
  KZVECTOR4 q{};
  TeamAI_NearestPointOnSegment(&q, &p, &from, &to);
  const float qp[4] = {q.x, 0.0f, q.z, 1.0f};
  const float q2 = Util_PlanarDistanceSq(qp, basket);
  if (q2 > RRL::kStealReach2) return 0;
  if (Rules_IsCloseStealRule() && q2 < RRL::kStealMinimum2) return 0;
  if (std::sqrt(Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(d), qp)) + 60.96f < std::sqrt(Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(b), qp))) return 0;
  Ball_StartStealRequest(b, d);
  return 1;
}

GAME_ACTOR* Actor_FindBallSaver(TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  float p[4];
  Ball_PredictState(Ball_GetCurrentBall(), p, RRL::kSaveLookAhead);
  const float margin = std::min(RRL::kSideline - std::fabs(p[0]), RRL::kBaseline - std::fabs(p[2]));
  if (margin >= 0.0f) return nullptr;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Anim_GetStateCategory(a) == RRL::kSaveCategory || Behavior_FindEntry(a, &Behavior_SaveBall)) return nullptr;
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a->physics && a->physics->lock_word != 0) continue;
    if (!RRL::IsComputerOrAssisted(a)) continue;
    if (Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(a), p) > RRL::kSaveReach * RRL::kSaveReach) continue;
    const int32_t r = RRL::Rating(a, 24);
    if (!best || r > best_rating) {
      best = a;
      best_rating = r;
    }
  }
  return best;
}

int32_t Actor_TrySaveBall(TEAM_GAME_RECORD* team) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!team || !Ball_AllowsSave(ball)) return 0;
  const GAME_ACTOR* last = ball->last_holder;
  if (last && last->kind == ACTOR_KIND_PLAYER && last->team != team) return 0;
  GAME_ACTOR* saver = Actor_FindBallSaver(team);
  if (!saver || !Actor_HasReactionRoom()) return 0;
  return Actor_FileReactionRequest(saver, saver, Anim_GetChoiceVariant(saver), 1, ACTOR_REACTION_SAVE);
}
