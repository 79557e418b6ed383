#include "gameplay/coach/defence_schemes.h"

#include <algorithm>
#include <cmath>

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
#include "league/game_mode/settings/game_settings.h"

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
