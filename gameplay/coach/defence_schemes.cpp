#include "gameplay/coach/defence_schemes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/live_counters.h"
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/offence_actions.h"
#include "gameplay/teamai/team_ai_geometry.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/teamai/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/overall_rating.h"

namespace defence_schemes_local {

COACH_SCHEME_SERVICES services{};

constexpr int32_t kPress = CONTROL_STATE_MAN_PRESSURE_1;           // 11
constexpr int32_t kFullPress = CONTROL_STATE_MAN_PRESSURE_2;       // 12
constexpr int32_t kLatePress = CONTROL_STATE_MAN_PRESSURE_3;       // 13
constexpr int32_t kSchemes = 22;

bool IsDunkContest() { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 2; }

}  // namespace defence_schemes_local

namespace DSL = defence_schemes_local;

void GameType_SetCoachSchemeServices(const COACH_SCHEME_SERVICES* services) {
  DSL::services = services ? *services : COACH_SCHEME_SERVICES{};
}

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
  if (!GameType_TestRuleBit(2, 6) || GameType_GetCurrentStateId() != GAMETYPE_STATE_LIVE || !ball) return 0;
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
