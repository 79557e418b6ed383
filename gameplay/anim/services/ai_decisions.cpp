#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/anim/services/ai_decisions.h"

#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/teamai/passes/pass_options.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/courteval/offence/dunk_test.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/player_data.h"

namespace ai_decisions_local {

ANIM_AI_SERVICES services = {};
float follow_near[3][3][4] = {};
float follow_far[3][3][4] = {};

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
int32_t Direction(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
float Planar(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}
void AttackBasket(const GAME_ACTOR* a, float out[4]) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(a ? a->team : nullptr));
}
float BasketDistance(const GAME_ACTOR* a) {
  float b[4];
  AttackBasket(a, b);
  return Planar(Position(a), b);
}
int32_t Rating(const GAME_ACTOR* a, int32_t n) { return Player_GetRating(Player_GetActorGameState(a), n); }
float Scale(const GAME_ACTOR* a) { return a && a->scale != 0.0f ? a->scale : 1.0f; }

int32_t IsBig(const GAME_ACTOR* a) {
  const PLAYERDATA* row = a && a->kind == ACTOR_KIND_PLAYER ? Actor_GetPlayerRow(a) : nullptr;
  return row && row->height_cm >= 205.64f && static_cast<int32_t>(row->weight_lb) >= 231 ? 1 : 0;
}

float Pressure(GAME_ACTOR* a) { return Behavior_GetDefensivePressure(a); }
int32_t PathClear(GAME_ACTOR* a, float d) { return Behavior_IsPathToBasketClear(a, d); }
int32_t Driving(GAME_ACTOR* a) { return Behavior_IsDrivingAtBasket(a); }
int32_t AboveRim(GAME_ACTOR* a, int32_t gather) { return CourtEval_TestDunk(a, gather, nullptr); }
int32_t TeamMode(const GAME_ACTOR* a) {
  return services.TeamAI_GetTeamMode && a ? services.TeamAI_GetTeamMode(a->team) : 0;
}
int32_t HasAssignment(GAME_ACTOR* a, int32_t kind) {
  return services.TeamAI_HasAssignmentKind ? services.TeamAI_HasAssignmentKind(a, kind) : 0;
}
// Values above 65 count double past 65 under rule bit 16 of word 2.
float RuleDoubling(float c) { return GameType_TestRuleBit(2, 16) && c > 65.0f ? 2.0f * c - 65.0f : c; }

void SetParamWord(ANIM_STATE* s, int32_t n, int32_t v) { std::memcpy(s->params + 4 * n, &v, 4); }
void SetParamFloat(ANIM_STATE* s, int32_t n, float v) { std::memcpy(s->params + 4 * n, &v, 4); }
int32_t ParamWord(const ANIM_STATE* s, int32_t n) {
  int32_t v = 0;
  std::memcpy(&v, s->params + 4 * n, 4);
  return v;
}

}  // namespace ai_decisions_local

namespace ADL = ai_decisions_local;

void Anim_SetAiServices(const ANIM_AI_SERVICES* services) {
  ADL::services = services ? *services : ANIM_AI_SERVICES{};
}
ANIM_AI_SERVICES Anim_GetAiServices() { return ADL::services; }

// ------------------------------------------------------------ attack

int32_t Behavior_MayAttackBasket(GAME_ACTOR* actor) {
  if (ADL::Pressure(actor) > 0.3f) return 0;
  return ADL::PathClear(actor, 365.76f);
}

float Behavior_GetAttackDunkValue(GAME_ACTOR* actor) {
  const int32_t r35 = ADL::Rating(actor, 35);
  float c = static_cast<float>(r35);
  if (ADL::TeamMode(actor) == 2) {
    const PLAYERDATA* row = Actor_GetPlayerRow(actor);
    if (row && row->height_cm > 205.73f && r35 > 0) {
      c = 99.0f;
    } else {
      const float boosted = static_cast<float>(r35) * static_cast<float>(ADL::Rating(actor, 7)) * 0.06269593f;
      c = std::fmin(std::fmax(c, boosted), 99.0f);
    }
  }
  return ADL::RuleDoubling(c);
}

int32_t Behavior_ChooseAttackKind(GAME_ACTOR* actor, float stick, int32_t no_finish) {
  if (!actor) return 1;
  const float p = ADL::Clamp(Behavior_GetAttackDunkValue(actor) / 99.0f, 0.0f, 1.0f);
  const float t = ADL::BasketDistance(actor);
  const float scale = ADL::Scale(actor);
  const int32_t big = ADL::IsBig(actor);
  if (!no_finish) {
    const float reach = std::fmin(scale, 1.0f) * (big ? 487.68f : 609.6f);
    if (reach > t && (ADL::Driving(actor) || (ADL::Pressure(actor) <= 0.3f && ADL::PathClear(actor, 365.76f))))
      return ADL::AboveRim(actor, 1) && Util_RandomChance(p) ? 5 : 4;
  }
  if (Actor_GetClockTimeLeft() >= 4.0f && !big && !ADL::PathClear(actor, 243.84f)) {
    const PLAYERDATA* row = Actor_GetPlayerRow(actor);
    if (row && RosterRecord_GetCompositeRating(row) > 65 && ADL::Driving(actor) && t > 548.64f) return 7;
  }
  if (t / scale < 182.88f) {
    if (!ADL::AboveRim(actor, 0)) return 1;
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    return r < p ? 5 : 1;
  }
  const float* pos = ADL::Position(actor);
  if (Anim_IsInterruptible(actor) || std::fabs(pos[2]) > 1243.965f) {
    if (t > 304.8f && t < 640.08f && Anim_IsDriveLaneOpen(actor, nullptr, 0) && !ADL::PathClear(actor, 365.76f))
      return 3;
  }
  const uint32_t ai = actor->body ? actor->body->flags : 0u;
  const float* v = actor->physics ? actor->physics->velocity : pos;
  const float speed2 = actor->physics ? v[0] * v[0] + v[2] * v[2] : 0.0f;
  if (((ai & 0x20u) || !(ai & 0x200u)) && speed2 < 3716.1216f && !big && !ADL::PathClear(actor, 243.84f) &&
      t > 487.68f && t < 883.92f && ADL::services.Ball_AnyDriveCandidateAbove &&
      ADL::services.Ball_AnyDriveCandidateAbove(actor, 0.0f) > 0)
    return 6;
  // Kind 2 (a face-up) weighs the rating at byte 402, kind 1 weighs 50.
  float w = 0.0f;
  if (const PLAYERDATA* row = Actor_GetPlayerRow(actor)) {
    static_assert(sizeof(PLAYERDATA) > 402, "the face-up rating byte");
    const float raw = static_cast<float>(reinterpret_cast<const uint8_t*>(row)[402]);
    w = ADL::RuleDoubling(std::fmin(raw, 100.0f));
  }
  float basket[4];
  ADL::AttackBasket(actor, basket);
  const int32_t off = ADL::Abs(ADL::Short(ADL::Direction(pos, basket) - Anim_GetActorFacing(actor)));
  if (!(stick > 0.8f && off <= 12743)) w = 0.0f;
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  return r * (w + 50.0f) < w ? 2 : 1;
}

GAME_ACTOR* TeamAI_PickCheapestOpponent(GAME_ACTOR* actor, GAME_ACTOR* reference, int32_t computer_only) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  const ANIM_AI_SERVICES& sv = ADL::services;
  if (sv.CourtEval_GetSituationValue && sv.CourtEval_GetSituationValue(actor) > 0.4f && sv.CourtEval_GetForcedPlayer)
    if (GAME_ACTOR* forced = sv.CourtEval_GetForcedPlayer(actor)) return forced;
  const float* a = ADL::Position(actor);
  const int32_t e = sv.MultiAnim_GetHeading ? sv.MultiAnim_GetHeading(actor) : Anim_GetActorFacing(actor);
  const int32_t rr = reference ? ADL::Short(ADL::Direction(a, ADL::Position(reference)) - e) : 0;
  GAME_ACTOR* best = nullptr;
  float best_cost = 0.0f;
  for (GAME_ACTOR* q = actor->team->opponent->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == reference) continue;
    if (computer_only && (!q->controller || q->controller->user_slot != -1)) continue;
    const float* qp = ADL::Position(q);
    float w = ADL::Planar(a, qp) * 0.0328084f;
    if (w > 15.0f) w *= 1.75f;
    const int32_t rq = ADL::Short(ADL::Direction(a, qp) - e);
    const float d = reference && ADL::Abs(rq) >= 728 && rr != 0 && ((rq < 0) == (rr < 0)) ? 1.5f : 1.0f;
    const float basket = ADL::Clamp(1.5f - 0.5f * 0.0021872267f * (ADL::BasketDistance(q) - 152.4f), 1.0f, 1.5f);
    const float c = (a[0] < -152.4f || a[0] > 152.4f) && ((a[0] < 0.0f) != (qp[0] < 0.0f)) && qp[0] != 0.0f ? 1.5f : 1.0f;
    float b = 1.0f;
    if (GAME_ACTOR* o = Actor_GetOpponent(q)) {
      const float f = TeamAI_InterpolateRating(o, 0, ADL::BasketDistance(o));
      if (f > 0.2f) b = f < 0.4f ? ADL::Clamp(1.0f + (f - 0.2f) * 2.5f, 1.0f, 1.5f)
                                 : ADL::Clamp(1.5f + (f - 0.4f) * 4.1666665f, 1.5f, 4.0f);
    }
    const float cost = d * w * basket * c * b;
    if (!best || cost < best_cost) {
      best = q;
      best_cost = cost;
    }
  }
  return best;
}

namespace ai_decisions_local {

float Strength(GAME_ACTOR* a, int32_t last_rating) {
  if (!a) return 0.0f;
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  const float height = row && services.GameMode_HeightToRating ? services.GameMode_HeightToRating(row->height_cm) : 0.0f;
  // Weight 99 at 330 lb and above.
  const float weight = row ? Clamp(row->weight_lb * 99.0f / 330.0f, 0.0f, 99.0f) : 0.0f;
  return 0.3f * height + 0.15f * weight + 0.1f * static_cast<float>(Rating(a, 41)) +
         0.1f * static_cast<float>(Rating(a, 27)) + 0.35f * static_cast<float>(Rating(a, last_rating));
}

}  // namespace ai_decisions_local

int32_t TeamAI_ChooseAttackSide(GAME_ACTOR* actor, const TEAMAI_ATTACK_SITUATION* situation) {
  if (!actor) return 0;
  const ANIM_AI_SERVICES& sv = ADL::services;
  int32_t allowed[4] = {1, 1, 1, 1};
  const float* p = ADL::Position(actor);
  const GAME_ACTOR* handler = Anim_GetBallHolder();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float* h = handler ? ADL::Position(handler) : (ball ? ball->position : ADL::Position(nullptr));
  if (!Player_IsPlayType3Option2() && situation && situation->step_flags == 0 && ((p[0] < 0.0f) == (h[0] < 0.0f))) allowed[3] = 0;
  if (ADL::BasketDistance(actor) > 335.28f) allowed[3] = 0;
  const int32_t dir = Actor_GetAttackDirection(actor->team);
  int32_t attack_side = p[0] * static_cast<float>(dir) > 0.0f ? 1 : 0;
  if (Anim_GetStateCategory(actor) == 0x24) attack_side = ADL::ParamWord(actor->anim_state, 19) != 0 ? 1 : 0;
  allowed[attack_side ? 2 : 1] = 0;
  if (std::fabs(h[2]) > 1005.84f) allowed[attack_side ? 1 : 2] = 0;
  const float advantage =
      ADL::Strength(actor, 15) - ADL::Strength(situation ? situation->opponent : nullptr, 19);
  const float adv = advantage > 10.0f ? 1.0f : 0.0f;
  static constexpr int32_t kLimit[4] = {6372, 16384, 16384, 32768};
  static constexpr float kAdvantage[4] = {0.0f, -10.0f, -10.0f, -20.0f};
  static constexpr float kBase[4] = {0.0f, 5.0f, 5.0f, 10.0f};
  float basket[4];
  ADL::AttackBasket(actor, basket);
  const int32_t to_basket = ADL::Direction(p, basket);
  int32_t best = 0;
  float best_cost = FLT_MAX;
  for (int32_t i = 0; i < 4; ++i) {
    float spot[4];
    if (!allowed[i] || !sv.MultiAnim_GetOptionSpot || !sv.MultiAnim_GetOptionSpot(actor, i, spot)) continue;
    if (ADL::Abs(ADL::Short(ADL::Direction(p, spot) - to_basket)) >= kLimit[i]) continue;
    const float cost = kAdvantage[i] * adv + advantage + kBase[i];
    if (cost < best_cost) {
      best = i;
      best_cost = cost;
    }
  }
  return best;
}

int32_t TeamAI_PickHelpDefender(GAME_ACTOR* actor, GAME_ACTOR* other) {
  const ANIM_AI_SERVICES& sv = ADL::services;
  if (!actor || !other || !other->team || !sv.MultiAnim_IsHelpEnabled || !sv.MultiAnim_CanBeHelped ||
      !sv.MultiAnim_CanHelp || !sv.MultiAnim_StartHelp)
    return 0;
  if (!sv.MultiAnim_IsHelpEnabled() || !sv.MultiAnim_CanBeHelped(actor) || !sv.MultiAnim_CanHelp(actor, other)) return 0;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* q = other->team->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (q == other || !sv.MultiAnim_CanHelp(actor, q)) continue;
    const float d = ADL::Planar(ADL::Position(actor), ADL::Position(q));
    if (!best || d < best_d) {
      best = q;
      best_d = d;
    }
  }
  return best ? sv.MultiAnim_StartHelp(actor, other, best) : 0;
}

void CourtEval_EvaluateCandidates(MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p, uint32_t f) {
  if (!s) return;
  GAME_ACTOR* side = TeamAI_FindSideDefender(v, s, p);
  for (MOVE_OPTION& o : s->options) o = MOVE_OPTION{};
  s->option_count = 0;
  s->option_index = 0;
  // Every option is the same pass with another actor left out: what they
  // share is prepared once.
  TEAMAI_OPTION_BASE base;
  TeamAI_PrepareOptionBase(&base, s, v, p, side, f);
  TeamAI_EvaluateBaseOption(s, &base, nullptr, side, f);
  if (f & (1u << 17)) return;
  GAME_ACTOR* near[MOVE_OPTIONS - 1];
  const int32_t n = TeamAI_CollectNearbyOpponents(v, p, near, MOVE_OPTIONS - 1);
  for (int32_t i = 0; i < n; ++i) TeamAI_EvaluateBaseOption(s, &base, near[i], side, f | (1u << 8));
}

const BALL_REACH_ROW* Ball_SearchReachRows(BALL_REACH_RESULT* result, BALL_REACH_ROW* table, int32_t count,
                                           int32_t kind, GAME_ACTOR* actor, const GAME_BALL* ball,
                                           const BALL_REACH_ROW_QUERY* query, int32_t no_mark) {
  if (!result || !query || !ball) return table;
  *result = BALL_REACH_RESULT{};
  result->best_cost = FLT_MAX;
  const int32_t k = kind >= 0 && kind < 5 ? kind : 0;
  const int32_t flight = static_cast<int32_t>(Util_Atan2Angle16(ball->velocity[0], ball->velocity[2]));
  result->heading = ADL::Short(flight + query->angle_offsets[k]);
  if (k == 0) {
    result->sides = 3;
  } else if (k == 2) {
    result->sides = 1;
  } else if (k == 1) {
    result->sides = 2;
  } else {
    const float* a = ADL::Position(actor);
    const float cross = ball->velocity[2] * (a[0] - ball->position[0]) - ball->velocity[0] * (a[2] - ball->position[2]);
    result->sides = cross > 0.0f ? 1 : 2;
  }
  const int32_t frame = GameTimer_GetStepCount();
  for (int32_t i = 0; table && i < count; ++i) {
    const BALL_REACH_ROW& row = table[i];
    if ((row.flags & query->mask) != query->wanted || frame - row.last_use_frame <= query->frame_gap) continue;
    if (ADL::services.TeamAI_EvaluateReachRow) ADL::services.TeamAI_EvaluateReachRow(result, &row, actor, ball);
  }
  if (!no_mark && result->row) const_cast<BALL_REACH_ROW*>(result->row)->last_use_frame = frame;
  return table;
}

// ------------------------------------------------------------ plays

const ANIM_STATE_DESC ANIM_STATE_DRIVE_CUT = {0x4c000000u, Anim_EnterState4C};

int32_t Anim_IsOnCourtReady(const GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_PLAYER && actor->anim_state &&
                 !(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)
             ? 1
             : 0;
}

int32_t Anim_StartDriveCut(GAME_ACTOR* actor, const void* candidate, int32_t value, int32_t argument) {
  (void)argument;
  const ANIM_AI_SERVICES& sv = ADL::services;
  if (!actor || !actor->anim_state || GameType_GetCurrentStateId() != 10) return 0;
  if (GameType_TestRuleBit(2, 5) && !(sv.Behavior_SideRecordAllows && sv.Behavior_SideRecordAllows(actor))) return 0;
  if (ADL::HasAssignment(actor, 1) || !Anim_IsOnCourtReady(actor) || ADL::TeamMode(actor) == 2) return 0;
  if (ADL::BasketDistance(actor) > 883.92f) return 0;
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const void* clip = nullptr;
  if (!sv.MultiAnim_FindCutCandidate || !sv.MultiAnim_FindCutCandidate(actor, candidate, point, &clip)) return 0;
  if (!MultiAnim_SwitchAnimState(actor, &ANIM_STATE_DRIVE_CUT, nullptr)) return 0;
  ANIM_STATE* s = actor->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->second_flags = (ai->second_flags | 0x2u) & ~(1u << 16);
  for (int32_t i = 0; i < 4; ++i) ADL::SetParamFloat(s, 8 + i, point[i]);
  ADL::SetParamWord(s, 17, 0);
  ADL::SetParamWord(s, 18, value);
  ADL::SetParamWord(s, 19, sv.Rules_GetCourtCode ? sv.Rules_GetCourtCode(point, -824) : 0);
  int32_t path[2] = {ADL::ParamWord(s, 0), ADL::ParamWord(s, 1)};
  if (sv.MultiAnim_FillCutPath) sv.MultiAnim_FillCutPath(actor, path);
  ADL::SetParamWord(s, 0, path[0]);
  ADL::SetParamWord(s, 1, path[1]);
  ADL::SetParamWord(s, 12, path[0]);
  ADL::SetParamWord(s, 13, 0);
  ADL::SetParamWord(s, 14, path[1]);
  ADL::SetParamWord(s, 15, 0);
  ADL::SetParamWord(s, 20, Anim_GetActorFacing(actor) + value);
  Anim_PlayOnActorSimple(actor, static_cast<const ANIM_CLIP*>(clip), 0.0f, 0.2f, 1.0f, value, 1, 1, nullptr);
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  return 1;
}

void Anim_LaunchTippedBall(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || !actor || !actor->anim_state) return;
  const uint32_t word69 = static_cast<uint32_t>(ADL::ParamWord(actor->anim_state, 69));
  const int32_t a = word69 & (1u << 12) ? 6372 : 26396;
  int32_t r = Anim_GetActorFacing(actor);
  if (word69 & (1u << 13)) r += a;
  if (word69 & (1u << 14)) r -= a;
  r = ADL::Short(r);
  const float* p = ADL::Position(actor);
  GAME_ACTOR* nearest = nullptr;
  float nearest_d = 0.0f;
  for (GAME_ACTOR* m = actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    const float* q = ADL::Position(m);
    if (m == actor || std::fabs(q[0]) > 640.08f || std::fabs(q[2]) > 1310.64f) continue;
    if (ADL::Abs(ADL::Short(ADL::Direction(p, q) - r)) > 21845) continue;
    const float d = ADL::Planar(p, q);
    if (!nearest || d < nearest_d) {
      nearest = m;
      nearest_d = d;
    }
  }
  int32_t heading = r;
  if (nearest) {
    const int32_t off = ADL::Short(ADL::Direction(p, ADL::Position(nearest)) - r);
    heading = r + (off < -5461 ? -5461 : (off > 5461 ? 5461 : off));
  }
  const float radius = Ball_GetScale() * 11.811f;
  if (ball->position[1] < radius) ball->position[1] = radius + 0.254f;
  Ball_ReleaseFromHolder(ball, 7);
  float s, c;
  Util_AngleSinCos(heading, &s, &c);
  ball->velocity[0] = 548.64f * s;
  ball->velocity[1] = 365.76f;
  ball->velocity[2] = 548.64f * c;
  ball->velocity[3] = 0.0f;
}

void Anim_OnShooterTakeOff(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const ANIM_AI_SERVICES& sv = ADL::services;
  ANIM_STATE* s = actor->anim_state;
  const int32_t cat = Anim_GetStateCategory(actor);
  if (cat == 10 || cat == 22 || cat == 23 || cat == 38 || cat == 39) {
    ADL::SetParamWord(s, 41, sv.TeamAI_GetTakeOffValue ? sv.TeamAI_GetTakeOffValue(actor) : 0);
    const ANIM_CLIP* clip = actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->clip : nullptr;
    if (Anim_ClipFlagWord(clip) & (1u << 13)) {
      const float* p = ADL::Position(actor);
      for (int32_t i = 0; i < 4; ++i) ADL::SetParamFloat(s, 4 + i, p[i]);
      const float t41 = Anim_GetEventTime(clip, 41), t40 = Anim_GetEventTime(clip, 40);
      ADL::SetParamFloat(s, 5, ADL::Scale(actor) * Anim_SampleRootHeight(clip, t41));
      ADL::SetParamWord(s, 84, 0);
      ADL::SetParamFloat(s, 85, t41 - t40);
    }
  }
  s->contact_flag = 1;
  s->contact_flag_stamp = GameTimer_GetRootSeconds();
  if (actor->team && sv.Rules_IsTeamInPossession && sv.Rules_IsTeamInPossession(actor->team)) {
    if (sv.Presentation_PostShooterJumpEvent) sv.Presentation_PostShooterJumpEvent(actor);
    GAME_BALL* ball = nullptr;
    for (ACTOR_ATTACHMENT* at = actor->attachments; at; at = at->next)
      if (at->kind == ACTOR_ATTACHMENT_BALL) ball = static_cast<GAME_BALL*>(at->object);
    if (sv.Ball_SetShooter) sv.Ball_SetShooter(ball ? ball : Ball_GetCurrentBall(), actor);
  }
}

int32_t Anim_AimReachAtBall(const ANIM_BALL_REACH_ROW* row, GAME_ACTOR* reacher, ANIM_CANDIDATE_PLAN* record,
                            const GAME_BALL* ball, int32_t value, const ANIM_PLACEMENT_LIMITS* key) {
  if (!row || !reacher || !reacher->physics || !record || !ball || !key) return 0;
  const ANIM_AI_SERVICES& sv = ADL::services;
  // Without a team-AI prediction the ball stays where it is.
  float target[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
  float time = 0.0f;
  if (sv.TeamAI_PredictReachTarget) sv.TeamAI_PredictReachTarget(key, row, ball, reacher, target, &time);
  float basket[4];
  ADL::AttackBasket(reacher, basket);
  basket[1] = 304.8f;  // the sphere stands around the rim, not the floor below it
  const float margin = Ball_GetScale() * 11.811f + 22.9235f + (sv.TeamAI_GetReachMargin ? sv.TeamAI_GetReachMargin() : 0.0f);
  const float dx = target[0] - basket[0], dy = target[1] - basket[1], dz = target[2] - basket[2];
  if (target[1] > 289.56f && dx * dx + dy * dy + dz * dz < margin * margin) {
    float seen[4] = {ball->position[0], ball->position[1], ball->position[2], 1.0f};
    if (GameTimer_GetRootSeconds() - ball->state_time > 0.0667f) {
      if (sv.Ball_PredictState) {
        sv.Ball_PredictState(ball, seen, 0.0667f);
      } else {
        Ball_PredictState(ball, seen, 0.0667f);
      }
    }
    const float bx = seen[0] - basket[0], bz = seen[2] - basket[2];
    const float bl = std::sqrt(bx * bx + bz * bz);
    const float ring = std::sqrt(std::fmax(margin * margin - dy * dy, 0.0f));
    if (bl > 0.0f) {
      target[0] = basket[0] + bx / bl * ring;
      target[2] = basket[2] + bz / bl * ring;
    }
  }
  ANIM_REF* ref = const_cast<ANIM_REF*>(&row->ref);
  const ANIM_CLIP* clip = nullptr;
  if (row->flags & 1u) clip = Anim_GetMultiClipActorClip(Anim_GetRefMultiAnimation(ref), row->flags & 0x40u ? 1 : 0);
  else clip = Anim_GetRefAnimation(ref);
  if (!clip) return 0;
  const int32_t heading = ADL::Direction(ADL::Position(reacher), target);
  const int32_t placed =
      Anim_PlaceCandidate(heading, record, &row->reach, key, reacher, target, time, value, 1, 0, 0);
  if (placed) std::memcpy(record->target, target, sizeof target);
  return placed;
}

void Anim_SetFollowOffsets(const float near_table[3][3][4], const float far_table[3][3][4]) {
  if (near_table) std::memcpy(ADL::follow_near, near_table, sizeof ADL::follow_near);
  else std::memset(ADL::follow_near, 0, sizeof ADL::follow_near);
  if (far_table) std::memcpy(ADL::follow_far, far_table, sizeof ADL::follow_far);
  else std::memset(ADL::follow_far, 0, sizeof ADL::follow_far);
}

void Anim_AdjustFollowPoint(GAME_ACTOR* actor, ANIM_FOLLOW_WORDS* words, GAME_ACTOR* leader, float point[4]) {
  if (!actor || !words || !leader || !point) return;
  const ANIM_AI_SERVICES& sv = ADL::services;
  if (!(actor->controller && (actor->controller->assist_flags & (1u << 20))) && words->column == 1) return;
  const int32_t row = words->row < 0 ? 0 : (words->row > 2 ? 2 : words->row);
  const int32_t col = words->column < 0 ? 0 : (words->column > 2 ? 2 : words->column);
  const float* lp = ADL::Position(leader);
  // Step 2: the formation offset, nearer the far table as the leader is farther out.
  const float t = ADL::Clamp((ADL::BasketDistance(leader) - 243.84f) * 0.0020505248f, 0.0f, 1.0f);
  KZVECTOR4 offset{};
  float* o = &offset.x;
  for (int32_t i = 0; i < 4; ++i)
    o[i] = ADL::follow_near[row][col][i] + (ADL::follow_far[row][col][i] - ADL::follow_near[row][col][i]) * t;
  const int32_t heading = ADL::Direction(point, lp);
  Util_RotateVecByAngle16(&offset, &offset, heading);
  point[0] += offset.x;
  point[1] += offset.y;
  point[2] += offset.z;
  if (ADL::HasAssignment(leader, 1) && row == 2) {
    const float pull = std::fmin(145.0f, std::fmin(ADL::Planar(point, lp) - 121.92f,
                                                   std::sqrt(lp[0] * lp[0] + lp[2] * lp[2]) - 822.96f));
    if (pull > 0.0f && sv.TeamAI_GetPullDirection) {
      float s, c;
      Util_AngleSinCos(sv.TeamAI_GetPullDirection(lp), &s, &c);
      point[0] += pull * s;
      point[2] += pull * c;
    }
  } else if ((row < 2 && col != 1) || row == 0) {
    const float* v = leader->physics ? leader->physics->velocity : lp;
    const float lx = point[0] - lp[0], lz = point[2] - lp[2];
    const float dist = std::sqrt(lx * lx + lz * lz);
    const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (leader->physics && dist > 0.0f && speed > 0.0f && v[0] * offset.x + v[2] * offset.z > 0.0f) {
      const float proj = (v[0] * lx + v[2] * lz) / dist;
      if (std::acos(ADL::Clamp(proj / speed, -1.0f, 1.0f)) <= 0.52356684f) {
        const float push = (dist - proj) * ADL::Clamp(proj / (dist * 365.76f), 0.0f, 1.0f);
        point[0] += lx / dist * push;
        point[2] += lz / dist * push;
      }
    }
  }
  // Step 5: the leader's stick steps the formation.
  float mag = 0.0f;
  int32_t angle = 0, angle_offset = 0;
  if (sv.Input_GetSlotStick && sv.Input_GetSlotStick(leader, &mag, &angle, &angle_offset)) {
    if (mag > 0.9f && words->armed) {
      const int32_t m = ADL::Short(angle + angle_offset - heading);
      const int32_t am = ADL::Abs(m);
      int32_t stepped = 1;
      if (am >= 27308) {
        if (words->row < 2) ++words->row;
      } else if (am < 7282) {
        if (words->row == 0 && sv.MultiAnim_RestartFormation) sv.MultiAnim_RestartFormation(actor);
        else if (words->row > 0) --words->row;
      } else if (am >= 7283 && am < 27307) {
        if (words->column == 1) words->column = m >= 1 ? 0 : 2;
        else words->column = 1;
      } else {
        stepped = 0;
      }
      if (stepped) {
        words->changed = 1;
        words->armed = 0;
      }
    } else if (mag < 0.3f) {
      words->armed = 1;
    }
  }
  // The point stays within 120 cm of the follower.
  const float* ap = ADL::Position(actor);
  const float dx = point[0] - ap[0], dz = point[2] - ap[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  if (d > 120.0f) {
    point[0] = ap[0] + dx * 120.0f / d;
    point[2] = ap[2] + dz * 120.0f / d;
  }
}
