#include "gameplay/courteval/offence/court_tests.h"

#include <cmath>
#include <cstdlib>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

namespace court_tests_local {

COURTEVAL_COURT_TEST_SERVICES services{};
COURTEVAL_PASS_LANE_RECORD lane{};

float Distance2(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return dx * dx + dz * dz;
}

}  // namespace court_tests_local

namespace ctl = court_tests_local;

void CourtEval_SetCourtTestServices(const COURTEVAL_COURT_TEST_SERVICES* services) {
  ctl::services = services ? *services : COURTEVAL_COURT_TEST_SERVICES{};
}
const COURTEVAL_COURT_TEST_SERVICES& CourtEval_GetCourtTestServices() { return ctl::services; }

int32_t CourtEval_IsCloseGameEnd(int32_t* margin) {
  const int32_t m = std::abs(Rules_GetScoreMargin(Player_GetTeamGameRecord(0)));
  if (margin) *margin = m;
  const RULES_STATE* r = Rules_GetState();
  return m <= COURTEVAL_CLOSE_GAME_MARGIN && r->period > 3 && Rules_GetGameClock() <= COURTEVAL_CLOSE_GAME_CLOCK ? 1 : 0;
}

int32_t CourtEval_IsClutchFreeThrow(const GAME_ACTOR* shooter) {
  if (!shooter) return 0;
  int32_t period = 0;
  float clock = 0.0f;
  Rules_GetPeriodAndClock(&period, &clock);
  const int32_t margin = Rules_GetScoreMargin(shooter->team);
  return period > 3 && clock <= COURTEVAL_CLOSE_GAME_CLOCK && std::abs(margin) <= COURTEVAL_CLOSE_GAME_MARGIN ? 1 : 0;
}

int32_t CourtEval_IsHelpLaneOpen(const GAME_ACTOR* defender) {
  if (!defender || !defender->physics || !defender->team || defender->team == Rules_GetState()->offence) return 0;
  const GAME_ACTOR* handler = Rules_GetBallHolder();
  if (!handler || !handler->physics || handler == Actor_GetOpponent(defender)) return 0;
  float reach = std::sqrt(ctl::Distance2(defender, handler)) - COURTEVAL_HELP_LANE_MARGIN;
  for (const GAME_ACTOR* m = defender->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == defender || !m->physics) continue;
    if (reach > 0.0f && ctl::Distance2(m, handler) < reach * reach) return 0;
  }
  return 1;
}

GAME_ACTOR* CourtEval_FindPassTargetBySlot(int32_t slot) {
  if (slot <= 0 || slot > static_cast<int32_t>(GameType_GetRuleWord(4))) return nullptr;
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  GAME_ACTOR* player = nullptr;
  for (GAME_ACTOR* a = defence ? defence->first_player : nullptr; a && !player; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) player = a;
  if (!player) return nullptr;
  if (Rules_GetBallHolder() && Rules_GetBallHolder() == Actor_GetOpponent(player))
    CourtEval_ResetPassLaneRecord();
  else if (ctl::services.Ball_SearchPassTarget)
    ctl::services.Ball_SearchPassTarget(player);
  return player;
}

void CourtEval_ResetPassLaneRecord() {
  if (ctl::lane.state == 2) return;
  ctl::lane = COURTEVAL_PASS_LANE_RECORD{2, Rules_GetBallHolder(), {0, 0}};
}

COURTEVAL_PASS_LANE_RECORD* CourtEval_GetPassLaneRecord() { return &ctl::lane; }
