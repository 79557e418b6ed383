#include "gameplay/rules/stats/rules_game_queries.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

int32_t Rules_GetLeadingScorer(const TEAM_GAME_RECORD** team, float* value) {
  if (team) *team = nullptr;
  if (value) *value = 0.0f;
  return 0;
}

int32_t Rules_IsThrowInSpotInFrontcourt() {
  if (CourtEval_IsDrillFlag2Set(0x1u)) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (!(play_type == 4 || (play_type == 3 && GameMode_GetPlayTypeOption() == 2) || GameType_TestRuleBit(0, 17)))
    return 0;
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* team = r->inbound_team ? r->inbound_team : r->offence;
  return static_cast<float>(Actor_GetAttackDirection(team)) * r->inbound_spot[2] > 0.0f ? 1 : 0;
}
