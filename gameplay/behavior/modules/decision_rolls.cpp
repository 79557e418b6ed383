#include "gameplay/behavior/modules/decision_rolls.h"

#include <cfloat>
#include <cstdlib>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

const int32_t BEHAVIOR_STAFF_OFFSETS[4] = {-2, 0, 2, 4};
const BEHAVIOR_RANGE BEHAVIOR_REACTION_DELAYS[BEHAVIOR_REACTION_DELAY_KINDS] = {
    {0.0f, 0.0f}, {0.1f, 0.3f}, {0.0f, 0.2f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
const BEHAVIOR_RANGE BEHAVIOR_SCORE_RANGE_A[BEHAVIOR_SCORE_RANGES] = {{10, 16}, {3, 8},   {10, 16},
                                                                       {11, 18}, {50, 60}, {4, 5}};
const BEHAVIOR_RANGE BEHAVIOR_SCORE_RANGE_B[BEHAVIOR_SCORE_RANGES] = {{5, 10},  {2, 5},   {8, 16},
                                                                       {10, 15}, {20, 30}, {4, 5}};
const BEHAVIOR_RANGE BEHAVIOR_SCORE_RANGE_C[BEHAVIOR_SCORE_RANGES] = {{8, 12},  {4, 9},   {12, 18},
                                                                       {10, 15}, {20, 30}, {2, 6}};
const float BEHAVIOR_BENCH_ROLL[3] = {0.2f, 0.5f, 1.0f};
const int32_t BEHAVIOR_HISTORIC_CLASS[BEHAVIOR_HISTORIC_GAMES] = {};
const TUNING_CURVE3 BEHAVIOR_LATE_PERIOD_CURVE = {1.0f, 5.0f, 10.0f, 0.0f, 0.4f, 1.0f};
const TUNING_CURVE3 BEHAVIOR_INVERSE_CURVE = {0.0f, 5.0f, 9.0f, 1.0f, 0.6f, 0.0f};
const TUNING_CURVE3 BEHAVIOR_STATE_CURVE = {0.0f, 5.0f, 10.0f, 0.3f, 0.4f, 0.8f};
const TUNING_CURVE3 BEHAVIOR_SIDELINE_CURVE = {0.0f, 5.0f, 10.0f, 0.1f, 0.6f, 1.0f};

namespace decision_rolls_local {

constexpr int32_t kNoTeamKind = 1;
constexpr uint32_t kStaffRatingMask = 0xFFu;
constexpr int32_t kHistoricPlayType = 8;
constexpr uint32_t kDrillOverrideBit = 1u << 8;
constexpr int32_t kAdjustRuleWord = 2;
constexpr int32_t kAdjustRuleBit = 16;
constexpr int32_t kSlotTimerRuleBit = 5;

// Ramp rates by court slot 0..5.
constexpr float kRampState14[6] = {0.3f, 0.35f, 0.305f, 0.31f, 0.315f, 0.32f};
constexpr float kRampState10[6] = {0.5f, 0.5f, 0.505f, 0.51f, 0.515f, 0.52f};
constexpr float kRampOther[6] = {0.5f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f};
constexpr float kRampSituation = 0.4f;

int32_t RollBelow(float value) { return Behavior_Roll() < value ? 1 : 0; }
int32_t RollCurve(const TUNING_CURVE3& curve, const GAME_ACTOR* actor) {
  return RollBelow(TeamAI_EvalCurve3(&curve, static_cast<float>(Behavior_GetStaffValue(actor))));
}

float RandomInRange(const BEHAVIOR_RANGE* table, const GAME_ACTOR* actor) {
  const BEHAVIOR_RANGE& r = table[Behavior_GetScoreRangeIndex(actor)];
  return Behavior_RandomIn(r.lo, r.hi);
}

// The rules' lane clock of the actor's court slot (0 for non-players)
// when the timer rule is on and the clock's hold bits are clear.
const float* RunningSlotTimer(const GAME_ACTOR* actor) {
  if (!GameType_TestRuleBit(kAdjustRuleWord, kSlotTimerRuleBit)) return nullptr;
  const int32_t slot = Actor_GetCourtSlot(actor);
  const GameTimer* t = Rules_GetLaneClock(slot >= 0 && slot <= 5 ? slot : 0);
  return Rules_IsTimerRunning(t) ? &t->value : nullptr;
}

bool IsComputer(const GAME_ACTOR* actor) { return actor && actor->controller && actor->controller->user_slot == -1; }

}  // namespace decision_rolls_local

namespace drl = decision_rolls_local;

float Behavior_Roll() {
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
}
float Behavior_RandomIn(float lo, float hi) { return lo + Behavior_Roll() * (hi - lo); }

int32_t Behavior_GetStaffValue(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* team = actor ? actor->team : nullptr;
  const int32_t side = team ? team->side_index : 0;
  const TEAMDATA* data = side == 0 ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
  const COACHDATA* staff = data ? RosterData_GetTeamStaff(data, 0, 0) : nullptr;
  int32_t value = staff ? static_cast<int32_t>(staff->word120 & drl::kStaffRatingMask) : BEHAVIOR_STAFF_NONE;
  const int32_t kind = team ? team->kind_word : drl::kNoTeamKind;
  if (kind >= 0 && kind < 4) value += BEHAVIOR_STAFF_OFFSETS[kind];
  return value < 0 ? 0 : (value >= BEHAVIOR_STAFF_MAX ? BEHAVIOR_STAFF_MAX : value);
}

int32_t Behavior_RollLatePeriod(const GAME_ACTOR* actor) {
  const RULES_STATE* r = Rules_GetState();
  if (((r->period & 1) && r->period < 5) || Rules_GetGameClock() >= 90.0f) return drl::RollCurve(BEHAVIOR_LATE_PERIOD_CURVE, actor);
  return 1;
}

int32_t Behavior_RollInverse(const GAME_ACTOR* actor) { return drl::RollCurve(BEHAVIOR_INVERSE_CURVE, actor); }

int32_t Behavior_RollByState(const GAME_ACTOR* actor) {
  const int32_t mark = actor && actor->anim_state ? actor->anim_state->event_mark : 0;
  if (mark == 1 || mark == 2 || mark == 8 || GameType_GetCurrentStateId() == 3) return 0;
  return drl::RollCurve(BEHAVIOR_STATE_CURVE, actor);
}

float Behavior_GetReactionDelay(int32_t kind, int32_t index) {
  if (kind == 0 || (kind == 5 && index != 1) || index < 0 || index >= BEHAVIOR_REACTION_DELAY_KINDS) return 0.0f;
  const BEHAVIOR_RANGE& r = BEHAVIOR_REACTION_DELAYS[index];
  return r.hi > 0.0f ? Behavior_RandomIn(r.lo, r.hi) : 0.0f;
}

int32_t Behavior_GetMatchClass() {
  if (GameMode_GetPlayType() == drl::kHistoricPlayType) {
    const int32_t g = GameMode_GetHistoricGameIndex();
    return g >= 0 && g < BEHAVIOR_HISTORIC_GAMES ? BEHAVIOR_HISTORIC_CLASS[g] : 0;
  }
  if (GameMode_CheckLeagueState()) {
    const TEAMDATA* home = Player_GetHomeGameTeam();
    const TEAMDATA* away = Player_GetAwayGameTeam();
    return (home && GameMode_IsUserTeam(home)) || (away && GameMode_IsUserTeam(away)) ? 2 : 1;
  }
  // A plain game is an exhibition (play type 0).
  return GameMode_GetPlayType() == 0 ? 1 : 0;
}

int32_t Behavior_GetScoreRangeIndex(const GAME_ACTOR* actor) {
  const int32_t behind = Rules_GetScoreMargin(actor ? actor->team : nullptr) < 1 ? 1 : 0;
  return behind + 2 * Behavior_GetMatchClass();
}

float Behavior_RandomScoreRangeA(const GAME_ACTOR* actor) { return drl::RandomInRange(BEHAVIOR_SCORE_RANGE_A, actor); }
float Behavior_RandomScoreRangeB(const GAME_ACTOR* actor) { return drl::RandomInRange(BEHAVIOR_SCORE_RANGE_B, actor); }

float Behavior_RandomRangeByClass(const GAME_ACTOR* actor) {
  const int32_t match_class = Behavior_GetMatchClass();
  const float value = drl::RandomInRange(BEHAVIOR_SCORE_RANGE_C, actor);
  int32_t a = 0, b = 0, c = 0;
  GameType_TestRecentEvent102(actor, &a, &b, &c);
  float bonus = 0.0f;
  if (a && c) {
    bonus = 1.0f;
    const PLAYERDATA* own = Actor_GetPlayerRow(actor);
    const TEAM_GAME_RECORD* team = actor ? actor->team : nullptr;
    if (match_class == 2 && own && team) {
      const PLAYERDATA* best = Behavior_GetBestOtherByOverall(team, nullptr);
      if (own == best) bonus = 4.0f;
      else if (best && own == Behavior_GetBestOtherByOverall(team, best)) bonus = 2.0f;
    }
  }
  return value + bonus;
}

int32_t Behavior_RollBenchByClass(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_BENCH) return 0;
  return drl::RollBelow(BEHAVIOR_BENCH_ROLL[Behavior_GetMatchClass()]);
}

int32_t Behavior_PickWeighted(const BEHAVIOR_WEIGHTED_LIST* list) {
  if (!list || !list->pairs || list->count <= 0) return 0;
  float r = Behavior_Roll() * list->total;
  for (int32_t i = 0; i < list->count; ++i) {
    if (list->pairs[i].weight > r) return list->pairs[i].value;
    r -= list->pairs[i].weight;
  }
  return list->pairs[list->count - 1].value;
}

int32_t Behavior_PickDrillOption(const GAME_ACTOR* actor) {
  BEHAVIOR_WEIGHTED_PAIR pairs[3];
  int32_t n = 0;
  const bool drill = GameType_GetDrillActor(actor ? actor->team : nullptr) != nullptr ||
                     CourtEval_IsDrillFlagSet(drl::kDrillOverrideBit) != 0;
  if (drill) {
    pairs[n++] = {1, 1.0f};
  } else {
    const PLAYERDATA* p = Actor_GetPlayerRow(actor);
    pairs[n++] = {1, p ? static_cast<float>(RosterRecord_GetRating12(p)) * 0.25f : 0.0f};
    pairs[n++] = {2, p ? static_cast<float>(RosterRecord_GetRating13(p)) * 2.0f : 0.0f};
  }
  pairs[n++] = {0, 1.0f};
  BEHAVIOR_WEIGHTED_LIST list{pairs, n, 0.0f};
  for (int32_t i = 0; i < n; ++i) list.total += pairs[i].weight;
  return Behavior_PickWeighted(&list);
}

int32_t Behavior_IsLateCloseGame(const GAME_ACTOR* actor) {
  const RULES_STATE* r = Rules_GetState();
  if (!actor || !actor->team || r->period < 4 || std::abs(Rules_GetScoreMargin(actor->team)) > 10) return 0;
  const GAME_ACTOR* shooter = r->restart_actor;
  return shooter && shooter->team == actor->team && r->free_throw_attempts[0] == r->free_throw_attempts[1] ? 1 : 0;
}

int32_t Behavior_IsLateClockWindow() {
  const RULES_STATE* r = Rules_GetState();
  if (Rules_GetGameClock() < 28.0f || Rules_GetGameClock() > 35.0f) return 0;
  return r->period >= 4 && Rules_GetScoreMargin(r->offence) > 0 ? 0 : 1;
}

int32_t Behavior_AdjustRatingForRule(int32_t rating) {
  return GameType_TestRuleBit(drl::kAdjustRuleWord, drl::kAdjustRuleBit) && rating > 65 ? 2 * rating - 65 : rating;
}

float Behavior_GetSpeedByDistance(float distance) {
  if (distance > 1371.6f) return 0.91f;
  if (distance < 152.4f) return 0.41f;
  const float v = 0.41f + (distance - 152.4f) * 0.49f * 0.00082021f;
  return v < 0.41f ? 0.41f : (v > 0.9f ? 0.9f : v);
}

float Behavior_RampSpeed(const GAME_ACTOR* actor, float current, float target, float low, float high) {
  if (!drl::IsComputer(actor)) return target;
  if (GameType_IsActorInSpecialAnim(actor) || GameType_IsDrillRunning()) {
    const uint32_t f = actor->anim_player ? actor->anim_player->clip_word : 0u;
    if (f & ((1u << 4) | (1u << 6))) return 0.41f;
    return (f & (1u << 7)) ? 0.635f : 0.91f;
  }
  if (current >= target) return target;
  const int32_t slot = Actor_GetCourtSlot(actor);
  const int32_t k = slot >= 0 && slot < 6 ? slot : 0;
  const int32_t state = GameType_GetCurrentStateId();
  const float rate = state == 14                 ? drl::kRampState14[k]
                     : state == 10               ? drl::kRampState10[k]
                     : GameType_IsSpecialDrill() ? drl::kRampSituation
                                                 : drl::kRampOther[k];
  const float v = current + GameTimer_GetLastStep() * rate;
  return v < low ? low : (v > high ? high : v);
}

float Behavior_ScoreTimerCue(const GAME_ACTOR* actor) {
  const float* t = drl::RunningSlotTimer(actor);
  if (!t) return -1.0f;
  const bool flag6 = actor && actor->anim_state && (actor->anim_state->flag_word1 & (1u << 6));
  return *t < 0.75f ? (flag6 ? 0.4f : 0.05f) : -1.0f;
}

float Behavior_IsCategory20Or21(const GAME_ACTOR* actor) {
  const int32_t c = Anim_GetStateCategory(actor);
  return c == 0x14 || c == 0x15 ? 1.0f : -1.0f;
}

int32_t Behavior_IsSlotTimerLow(const GAME_ACTOR* actor) {
  const float* t = drl::RunningSlotTimer(actor);
  return t && *t < 0.5f ? 1 : 0;
}


PLAYERDATA* Behavior_GetBestOtherByOverall(const TEAM_GAME_RECORD* team, const PLAYERDATA* excluded) {
  if (!team || !team->first_player_fn || !team->next_player_fn) return nullptr;
  PLAYERDATA* best = nullptr;
  float best_value = 0.0f;
  for (PLAYERDATA* p = team->first_player_fn(); p; p = team->next_player_fn(p)) {
    if (p == excluded) continue;
    const float v = RosterRecord_GetOverallFraction(p);
    if (!best || v > best_value) {
      best = p;
      best_value = v;
    }
  }
  return best;
}
