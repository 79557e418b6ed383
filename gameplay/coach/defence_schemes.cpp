#include "gameplay/coach/defence_schemes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "league/game_mode/career/career_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/overall_rating.h"

namespace defence_schemes_local {

COACH_SCHEME_SERVICES services{};

constexpr int32_t kPress = CONTROL_STATE_MAN_PRESSURE_1;           // 11
constexpr int32_t kFullPress = CONTROL_STATE_MAN_PRESSURE_2;       // 12
constexpr int32_t kLatePress = CONTROL_STATE_MAN_PRESSURE_3;       // 13
constexpr int32_t kSchemes = 22;

bool IsDunkContest() { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 2; }

constexpr float kPressLine = 182.88f;  // the handler past it ends a full-court press
constexpr int32_t kAfterPossession = CONTROL_STATE_DOUBLE_TEAM;  // 20
constexpr int32_t kZoneA = CONTROL_STATE_ZONE_1;                 // 2
constexpr int32_t kZoneB = CONTROL_STATE_ZONE_3;                 // 4

struct Point {
  float x, y;
};
// The alternative-defence setting's point tables.
constexpr Point kPostMargin[] = {{1, 35}, {5, 25}, {15, 20}, {50, 6}, {90, -10}, {100, -20}};
constexpr Point kPerimeterFactor[] = {{1, 0.65f}, {5, 0.58f}, {15, 0.5f}, {50, 0.15f}, {100, -0.15f}};
constexpr Point kSizeMargin[] = {{1, 13.97f}, {5, 12.7f}, {15, 10.16f}, {90, -11.43f}, {100, -12.7f}};
constexpr Point kInsideShare[] = {{1, 0.9f}, {5, 0.85f}, {15, 0.75f}, {90, 0.05f}, {100, 0.0f}};
constexpr Point kShooterCeiling[] = {{1, 60}, {5, 65}, {15, 72}, {50, 87}, {90, 96}, {100, 99}};

template <size_t N>
float Lookup(const Point (&t)[N], float a) {
  if (a <= t[0].x) return t[0].y;
  for (size_t i = 1; i < N; ++i)
    if (a <= t[i].x) return t[i - 1].y + (a - t[i - 1].x) * (t[i].y - t[i - 1].y) / (t[i].x - t[i - 1].x);
  return t[N - 1].y;
}

// The condition weights, in the order of the conditions.
constexpr float kLonePost = 0.5f, kPerimeterMismatch = 0.25f, kInsideScoring = 0.75f, kSizeMismatch = 0.6f,
                kWeakShooters = 0.4f;

int32_t Setting(const TEAM_GAME_RECORD* t) {
  return services.GetAlternativeDefenceSetting ? std::clamp(services.GetAlternativeDefenceSetting(t->side_index & 1), 0, 100)
                                               : -1;
}

}  // namespace defence_schemes_local

namespace DSL = defence_schemes_local;

void GameType_SetCoachSchemeServices(const COACH_SCHEME_SERVICES* services) {
  DSL::services = services ? *services : COACH_SCHEME_SERVICES{};
}
const COACH_SCHEME_SERVICES& GameType_GetCoachSchemeServices() { return DSL::services; }

int32_t GameType_GetCoachSchemeOffset(const TEAM_GAME_RECORD* team) {
  static constexpr int32_t kOffset[5] = {-2, -1, 0, 1, 2};
  const int32_t level = DSL::services.RosterRecord_GetTeamCoachLevel && team
                            ? DSL::services.RosterRecord_GetTeamCoachLevel(team)
                            : 2;
  return kOffset[std::clamp(level, 0, 4)];
}

int32_t GameType_ChoosePressScheme(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  int32_t coach = 0, kind = 0, cur = 0;
  CourtEval_GetDefenceRequest(team, &coach, &kind, &cur);
  // A request outside the table names no scheme.
  if (cur < 0 || cur >= DSL::kSchemes) cur = 0;
  if (kind == 3 || kind == 4) return cur != 0 ? cur : DSL::kLatePress;
  if ((coach & 1) && CourtEval_HasNoSideOverride(team)) {
    const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(team);
    return c && c->called_scheme > 0 && c->called_scheme < DSL::kSchemes ? c->called_scheme : CONTROL_STATE_MAN;
  }
  if (cur != 0 && CourtEval_IsFullCourtState(cur)) return cur;
  const RULES_STATE* r = Rules_GetState();
  const int32_t c = GameType_GetCoachSchemeOffset(team);
  const int32_t m = Rules_GetScoreMargin(team);
  const float clock = Rules_GetGameClock();
  if (r->period >= 1 && r->period <= 3) {
    if (m <= -13 - c) return DSL::kFullPress;
    if (-12 - c < m && m < -7 - c) return DSL::kPress;
  } else if (r->period >= 4 && m < 0) {
    if (clock < 120.0f && m <= -5 - c) return DSL::kLatePress;
    if (clock > 300.0f && m <= -7 - c) return DSL::kFullPress;
    if (clock > 120.0f && clock < 300.0f && m <= -7 - c) return DSL::kLatePress;
  }
  int32_t run = 0;
  float since = 0.0f;
  Rules_GetRunNow(team->opponent, &run, &since);
  return run >= 8 - c ? DSL::kPress : 0;
}

int32_t GameType_IsLaneCountRunning() {
  if (DSL::IsDunkContest()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!GameType_TestRuleBit(2, 6) || GameType_GetCurrentStateId() != GAME_STATE_LIVE || !ball) return 0;
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  if (!(d * ball->position[2] > 0.0f)) return 0;
  return ball->holder || ball->state == 1 || ball->state == 5 ? 1 : 0;
}

void GameType_IntersectLaneBox(const float start[4], const float end[4], float out[4]) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float sides[3][2][4] = {
      {{350.52f, 0.0f, 2865.12f * d, 1.0f}, {350.52f, 0.0f, 746.76f * d, 1.0f}},
      {{-350.52f, 0.0f, 2865.12f * d, 1.0f}, {-350.52f, 0.0f, 746.76f * d, 1.0f}},
      {{350.52f, 0.0f, 746.76f * d, 1.0f}, {-350.52f, 0.0f, 746.76f * d, 1.0f}},
  };
  for (const auto& line : sides) {
    float p[4];
    if (TeamAI_IntersectSegments(p, start, end, line[0], line[1])) {
      out[0] = p[0];
      out[1] = 0.0f;
      out[2] = p[2];
      out[3] = 1.0f;
      return;
    }
  }
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
}

int32_t GameType_CountsForLaneViolation(const GAME_ACTOR* defender) {
  if (!defender || !defender->physics) return 0;
  // The lane he defends: the one before the basket his opponents attack
  // (the rules' lane test reads the lane the actor's own side attacks).
  const TEAM_GAME_RECORD* attackers = defender->team ? defender->team->opponent : nullptr;
  const float d = static_cast<float>(Actor_GetAttackDirection(attackers));
  const float x = defender->physics->position[0], z = d * defender->physics->position[2];
  if (!(std::fabs(x) <= 243.84f && z >= 838.2f && z <= 1432.56f)) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  const GAME_ACTOR* man = Actor_GetOpponent(defender);
  if (man == holder) return 0;
  constexpr float kNearSquared = 45522.5f;  // 213.36 cm
  const TEAM_GAME_RECORD* other = defender->team ? defender->team->opponent : nullptr;
  for (GAME_ACTOR* a = other ? other->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (TeamAI_DistanceSquared(a, defender) < kNearSquared) return 0;
  return !man || Player_IsActorInsideCourtBy(man, -15.24f) ? 1 : 0;
}

namespace defence_schemes_local {

int32_t SlotOf(const GAME_ACTOR* a) { return a ? TeamAI_GetGameSlot(Actor_GetPlayerRow(a)) % 12 : -1; }
int32_t* Extra(const GAME_ACTOR* a) {
  if (!a || !a->team || !services.Main_GetGamePlayerExtra) return nullptr;
  const int32_t slot = SlotOf(a);
  return slot >= 0 ? services.Main_GetGamePlayerExtra(a->team->side_index, slot) : nullptr;
}
constexpr int32_t kTargetWord = 5;

GAME_ACTOR* AtCourtSlot(const TEAM_GAME_RECORD* t, int32_t slot) {
  for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}
GAME_ACTOR* WithSlot(const TEAM_GAME_RECORD* t, int32_t player_slot) {
  if (player_slot < 0) return nullptr;
  for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (SlotOf(a) == player_slot) return a;
  return nullptr;
}
int32_t PrimaryOf(const GAME_ACTOR* a) { return RosterRecord_GetPrimaryPosition(Actor_GetPlayerRow(a)); }

}  // namespace defence_schemes_local

int32_t GameType_GetMatchupTarget(const GAME_ACTOR* player) {
  const int32_t* e = DSL::Extra(player);
  return e ? e[DSL::kTargetWord] : -1;
}

void GameType_ClearTargetsOn(const TEAM_GAME_RECORD* side, const GAME_ACTOR* player) {
  const int32_t slot = DSL::SlotOf(player);
  for (GAME_ACTOR* a = side && player ? side->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (int32_t* e = DSL::Extra(a); e && e[DSL::kTargetWord] == slot) e[DSL::kTargetWord] = -1;
}

int32_t GameType_IsTargeted(const TEAM_GAME_RECORD* side, const GAME_ACTOR* player) {
  const int32_t slot = DSL::SlotOf(player);
  for (GAME_ACTOR* a = side && player ? side->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (GameType_GetMatchupTarget(a) == slot) return 1;
  return 0;
}

int32_t GameType_BuildMatchupOrder(GAME_ACTOR* out[5], const TEAM_GAME_RECORD* guarding,
                                   const TEAM_GAME_RECORD* opposing) {
  const int32_t n = std::clamp(static_cast<int32_t>(GameType_GetRuleWord(4)), 0, 5);
  GAME_ACTOR* guards[5] = {};
  for (int32_t i = 0; i < n; ++i) {
    out[i] = DSL::AtCourtSlot(opposing, i + 1);
    guards[i] = DSL::AtCourtSlot(guarding, i + 1);
  }
  for (int32_t k = n - 1; k >= 0; --k) {
    const int32_t t = GameType_GetMatchupTarget(guards[k]);
    GAME_ACTOR* T = DSL::WithSlot(opposing, t);
    for (int32_t j = n - 1; j >= 0; --j) {
      if (j == k) continue;
      const int32_t u = GameType_GetMatchupTarget(guards[j]);
      if (T && out[j] == T) {
        const int32_t p = DSL::PrimaryOf(T);
        if (u == t) {
          if (std::abs(p - k) < std::abs(p - j)) std::swap(out[k], out[j]);
        } else {
          std::swap(out[k], out[j]);
        }
      } else if (GAME_ACTOR* U = DSL::WithSlot(opposing, u); U && out[k] == U) {
        const int32_t p = DSL::PrimaryOf(U);
        if (T == U) {
          if (std::abs(p - j) < std::abs(p - k)) std::swap(out[k], out[j]);
        } else {
          std::swap(out[k], out[j]);
        }
      }
    }
  }
  for (int32_t i = n; i < 5; ++i) out[i] = nullptr;
  return n;
}

// ------------------------------------------------- the pressure rows' hooks

void GameType_EnterPressScheme(TEAM_GAME_RECORD* team, int32_t value) {
  Actor_CheckManMatchups(team, value);
  Actor_ResetMatchups(team);
}

void GameType_UpdateScheme(TEAM_GAME_RECORD* team) { Actor_UpdateManToMan(team); }

void GameType_UpdateFullCourtPress(TEAM_GAME_RECORD* team) {
  GameType_UpdateScheme(team);
  if (!team || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  const GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!handler || !handler->physics) return;
  if (static_cast<float>(Rules_GetOffenceDirection()) * handler->physics->position[2] > DSL::kPressLine)
    CourtEval_RestoreControlState(team);
}

int32_t GameType_DecidePressScheme(COURTEVAL_GUARD_SPOT* decision, GAME_ACTOR* defender, GAME_ACTOR* opponent) {
  const int32_t found = CourtEval_GetManToManSpot(decision, defender, opponent);
  if (!found) return 0;
  const int32_t acts = CourtEval_IsDefenderBeaten(defender, opponent, decision);
  if (!acts) return found;
  decision->flags |= GUARD_SPOT_BEATEN;
  return acts;
}

// ------------------------------------------------- the coach's other choices

int32_t GameType_ChooseSchemeAfterPossession(const TEAM_GAME_RECORD* team) {
  int32_t kind = 0, requested = 0;
  CourtEval_GetDefenceRequest(team, nullptr, &kind, &requested);
  if (requested < 0 || requested >= DSL::kSchemes) requested = 0;
  if (kind == 3 || kind == 4) return requested != 0 ? requested : DSL::kLatePress;
  return DSL::kAfterPossession;
}

float GameType_GetAlternativeThreshold(int32_t table, float a) {
  switch (table) {
    case 0: return DSL::Lookup(DSL::kPostMargin, a);
    case 1: return DSL::Lookup(DSL::kPerimeterFactor, a);
    case 2: return DSL::Lookup(DSL::kSizeMargin, a);
    case 3: return DSL::Lookup(DSL::kInsideShare, a);
    case 4: return DSL::Lookup(DSL::kShooterCeiling, a);
    default: return 0.0f;
  }
}

int32_t GameType_CountSameValueMakes(const TEAM_GAME_RECORD* team, float seconds) {
  if (!team || !DSL::services.Replay_GetShotOutcome) return 0;
  const int32_t points = Rules_GetShotPoints();
  int32_t count = 0;
  COACH_SHOT_OUTCOME o{};
  for (int32_t k = 0; DSL::services.Replay_GetShotOutcome(k, &o) && o.age <= seconds; ++k)
    if ((o.made_a || o.made_b) && o.side == (team->side_index & 1) && o.points == points) ++count;
  return count;
}

namespace defence_schemes_local {

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
// The mean over the side's players of court slots first..last of f; 0
// without any.
template <typename F>
float Mean(const TEAM_GAME_RECORD* t, int32_t first, int32_t last, F f) {
  float sum = 0.0f;
  int32_t n = 0;
  for (int32_t slot = first; slot <= last; ++slot)
    if (const GAME_ACTOR* a = AtCourtSlot(t, slot)) {
      sum += f(a);
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0.0f;
}
float PerimeterSkill(const TEAM_GAME_RECORD* t) {
  return Mean(t, 1, 3, [](const GAME_ACTOR* a) {
    return static_cast<float>(Rating(a, 8) + Rating(a, 26) + Rating(a, 27)) / 3.0f;
  });
}
float PerimeterMean(const TEAM_GAME_RECORD* t, int32_t index) {
  return Mean(t, 1, 3, [index](const GAME_ACTOR* a) { return static_cast<float>(Rating(a, index)); });
}
float InsideHeight(const TEAM_GAME_RECORD* t) {
  return Mean(t, 4, 5, [](const GAME_ACTOR* a) { return Player_GetHeight(a); });
}

bool LonePostScorer(const TEAM_GAME_RECORD* opp, float a) {
  const float r = PerimeterMean(opp, 3);
  const float margin = GameType_GetAlternativeThreshold(0, a);
  for (int32_t slot = 4; slot <= 5; ++slot)
    if (const GAME_ACTOR* p = AtCourtSlot(opp, slot)) {
      const int32_t post = Rating(p, 4);
      if (post > 80 && margin < static_cast<float>(post) - r) return true;
    }
  return false;
}

bool InsideScoring(const TEAM_GAME_RECORD* opp, float a) {
  if (!services.Replay_GetShotOutcome) return false;
  float total = 0.0f, inside = 0.0f;
  COACH_SHOT_OUTCOME o{};
  for (int32_t k = 0; services.Replay_GetShotOutcome(k, &o) && o.age <= 300.0f; ++k) {
    if (o.side != (opp->side_index & 1) || !(o.made_a || o.made_b || o.miss)) continue;
    total += static_cast<float>(o.points);
    if ((o.primary_position == 3 || o.primary_position == 4) && o.direction * o.z > 853.44f &&
        std::fabs(o.x) < 243.84f)
      inside += static_cast<float>(o.points);
  }
  return total > 8.0f && inside / total > GameType_GetAlternativeThreshold(3, a);
}

bool WeakShooters(const TEAM_GAME_RECORD* opp, float a) {
  int32_t best = 0;
  bool any = false;
  for (int32_t slot = 1; slot <= 3; ++slot)
    if (const GAME_ACTOR* p = AtCourtSlot(opp, slot)) {
      best = any ? std::max(best, Rating(p, 3)) : Rating(p, 3);
      any = true;
    }
  return any && static_cast<float>(best) < GameType_GetAlternativeThreshold(4, a);
}

float TeamPoints(int32_t side) {
  const RULES_GAME_FLOW_HOOKS& h = Rules_GetGameFlowHooks();
  return h.team_score ? h.team_score(side) : 0.0f;
}

bool GatePasses(const TEAM_GAME_RECORD* team, int32_t a) {
  if (!GameType_TestRuleBit(0, 23)) return false;
  if (a == 100) return true;
  const TEAM_GAME_RECORD* opp = team->opponent;
  if (GameType_CountSameValueMakes(opp, 120.0f) > 2) return false;
  if (Rules_GetState()->period >= 4) {
    const int32_t side = team->side_index & 1;
    if (Rules_GetGameClock() < 180.0f || TeamPoints(side ^ 1) - TeamPoints(side) > 15.0f) return false;
  }
  const int32_t current = CourtEval_GetControlState(team);
  if (!(CourtEval_GetControlStateRow(current) &&
        (CourtEval_GetControlStateRow(current)->flags & CONTROL_STATE_FLAG_RESTORABLE)))
    return false;
  const int32_t flags = services.RosterRecord_GetTeamCoachFlags ? services.RosterRecord_GetTeamCoachFlags(opp) : 0;
  return (flags & 4) == 0;
}

}  // namespace defence_schemes_local

int32_t GameType_ChooseAlternativeScheme(const TEAM_GAME_RECORD* team) {
  if (!team || !team->opponent) return CONTROL_STATE_MAN;
  const int32_t a = DSL::Setting(team);
  if (a < 0 || !DSL::GatePasses(team, a)) return CONTROL_STATE_MAN;
  const TEAM_GAME_RECORD* opp = team->opponent;
  const float af = static_cast<float>(a);
  const float p = DSL::PerimeterSkill(opp), q = DSL::PerimeterMean(team, 12);
  if (a != 100) {
    float sum = 0.0f;
    if (DSL::LonePostScorer(opp, af)) sum += DSL::kLonePost;
    if (p > (GameType_GetAlternativeThreshold(1, af) + 1.0f) * q) sum += DSL::kPerimeterMismatch;
    if (DSL::InsideScoring(opp, af)) sum += DSL::kInsideScoring;
    if (DSL::InsideHeight(opp) > GameType_GetAlternativeThreshold(2, af) + DSL::InsideHeight(team))
      sum += DSL::kSizeMismatch;
    if (DSL::WeakShooters(opp, af)) sum += DSL::kWeakShooters;
    if (!(sum > Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()))))
      return CONTROL_STATE_MAN;
  }
  if (p >= q + 10.0f) return DSL::kZoneA;
  return Util_RandomChance(0.5f) ? DSL::kZoneB : DSL::kZoneA;
}

// ------------------------------------------------- targets and court slots

void GameType_ApplyCareerMatchup(const TEAM_GAME_RECORD* side) {
  if (!side || !GameMode_IsCareerFlagSet() || !GameMode_IsCareerOptionSet()) return;
  GAME_ACTOR* career = Player_FindActorOfPlayer(GameMode_GetCareerPlayerInGame());
  if (!career || career->team != side) return;
  GAME_ACTOR* guarded = Rules_GetGuardedPlayer(career);
  int32_t* e = DSL::Extra(guarded);
  if (!e) return;
  const int32_t slot = DSL::SlotOf(career);
  for (GAME_ACTOR* a = guarded->team->first_player; a; a = Actor_GetNextTeammate(a))
    if (int32_t* w = DSL::Extra(a); w && a != guarded && w[DSL::kTargetWord] == slot) w[DSL::kTargetWord] = -1;
  e[DSL::kTargetWord] = slot;
}

void GameType_SwapCourtSlots(const GAME_ACTOR* const lineup[5], TEAM_GAME_RECORD* side, const GAME_ACTOR* x,
                             const GAME_ACTOR* y) {
  if (!lineup || !side || !x || !y) return;
  if (GameType_IsTargeted(side->opponent, x)) GameType_ClearTargetsOn(side->opponent, x);
  if (GameType_IsTargeted(side->opponent, y)) GameType_ClearTargetsOn(side->opponent, y);
  const int32_t n = std::clamp(static_cast<int32_t>(GameType_GetRuleWord(4)), 0, 5);
  int32_t ix = -1, iy = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (lineup[i] == x) ix = i;
    if (lineup[i] == y) iy = i;
  }
  if (ix < 0 || iy < 0 || ix == iy) return;
  PLAYER_ACTOR* at_x = Actor_AsPlayer(DSL::AtCourtSlot(side, ix + 1));
  PLAYER_ACTOR* at_y = Actor_AsPlayer(DSL::AtCourtSlot(side, iy + 1));
  if (at_x) at_x->court_slot = iy + 1;
  if (at_y) at_y->court_slot = ix + 1;
}
