#include "gameplay/teamai/offence/team_ai_decisions.h"

#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"

namespace team_ai_decisions_local {
TEAMAI_DECISIONS decisions = {};
}  // namespace team_ai_decisions_local

namespace TADL = team_ai_decisions_local;

void TeamAI_SetDecisions(const TEAMAI_DECISIONS* decisions) {
  TADL::decisions = decisions ? *decisions : TEAMAI_DECISIONS{};
}
const TEAMAI_DECISIONS& TeamAI_GetDecisions() { return TADL::decisions; }

int32_t TeamAI_CheckReaction(GAME_ACTOR* actor, uint32_t mask, int32_t flags) {
  if (!actor) return 0;
  // A drill that replaces the game logic silences reactions, except drill 19.
  if (CourtEval_IsDrillFlag100Clear() && CourtEval_GetDrillOptionWord() != 19) return 0;
  return TADL::decisions.check_reaction ? TADL::decisions.check_reaction(actor, mask, flags) : 0;
}

int32_t TeamAI_GetCutPoint(float out[4], GAME_ACTOR* actor) {
  if (!out || !actor || !TADL::decisions.get_cut_point) return 0;
  return TADL::decisions.get_cut_point(out, actor) ? 1 : 0;
}

int32_t TeamAI_ChooseZone(GAME_ACTOR* actor, uint32_t zone_mask, int32_t previous_zone) {
  if (!actor || !TADL::decisions.choose_zone) return -1;
  return TADL::decisions.choose_zone(actor, zone_mask, previous_zone);
}

float TeamAI_GetReactionDelay(GAME_ACTOR* actor) {
  return actor && TADL::decisions.reaction_delay ? TADL::decisions.reaction_delay(actor) : 0.0f;
}

float TeamAI_GetBallControlValue(const GAME_ACTOR* holder) {
  return holder && TADL::decisions.ball_control ? TADL::decisions.ball_control(holder) : 1.0f;
}

int32_t TeamAI_GetHelpTiming(const TEAM_GAME_RECORD* team) {
  return team && TADL::decisions.help_timing ? TADL::decisions.help_timing(team) : 0;
}
