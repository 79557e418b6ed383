// Installs the rules' scores, score changes, point values, per-slot lane
// clocks, out-of-bounds call, stoppage tests and two rule tests into the
// tables of the drills, the team AI's expressions and free-ball bounds, the
// historic games, the multi-actor tallies, pause and back-down and the
// rules' own reaction rows. Each table is copied from what is in use, only its empty entries
// are filled, and it is set back, so what other installers put there stays.
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "presentation/overlay/scorebug/scorebug.h"

#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/teamai/gaze/expression_hooks.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "league/game_mode/season/historic_matchups.h"

namespace rules_scores_wiring_local {

using main_wiring::Fill;

// A challenge's points go through the rules' score adjustment, which keeps
// a team's total at 0 or above and rebuilds the team summaries.
void InstallChallengeHooks() {
  CHALLENGE_HOOK_SERVICES s = GameType_GetChallengeHookServices();
  Fill(s.Rules_AddTeamPoints, [](TEAM_GAME_RECORD* team, int32_t points) { Rules_AdjustTeamScore(team, points); });
  Fill(s.Overlay_IsScorebugVisible, &Overlay_IsScorebugVisible);
  Fill(s.Overlay_ShowScorebug, &Overlay_ShowScorebug);
  GameType_SetChallengeHookServices(&s);
}

// A back-down adds to the backing player's offensive lane count: the lane
// clocks of court slots 1..5.
void InstallExpressionHooks() {
  EXPRESSION_HOOK_SERVICES s = TeamAI_GetExpressionHookServices();
  Fill(s.slot_timer, [](int32_t court_slot) -> GameTimer* {
    return court_slot >= 1 && court_slot <= 5 ? Rules_GetLaneClock(court_slot) : nullptr;
  });
  TeamAI_SetExpressionHookServices(&s);
}

// A historic game's result compares the two team scores it ended with.
void InstallHistoric() {
  GAMEMODE_HISTORIC_SERVICES s = GameMode_GetHistoricServices();
  Fill(s.get_final_score, &Rules_GetSideScore);
  GameMode_SetHistoricServices(&s);
}

// The multi-actor pause waits on the rules' stoppage: every player settled
// is the settled court, and the stoppage may end when its restart is due
// (its end time passed on a settled court, or forced by a late press).
void InstallStoppage() {
  MULTIANIM_SEAMS s = *MultiAnim_GetSeams();
  Fill(s.Rules_ArePlayersSettled, &Rules_IsCourtSettled);
  Fill(s.Rules_MayEndStoppage, &Rules_IsRestartDue);
  MultiAnim_SetSeams(&s);
}

// The matchup tallies count a two and a three at the rules' values. The
// rules keep no bonus-point value: kind 2 answers 0, as with no rules.
void InstallPointValues() {
  MULTIANIM_SEAMS s = *MultiAnim_GetSeams();
  Fill(s.Rules_GetPointValue, [](int32_t kind) {
    return kind == 0 ? Rules_GetTwoPointValue() : kind == 1 ? Rules_GetThreePointValue() : 0;
  });
  MultiAnim_SetSeams(&s);
}

// A held ball beyond a baseline band is the rules' out of bounds on the
// side it left, not over the backboard.
void InstallTeamHooks() {
  TEAMAI_HOOK_SEAMS s = TeamAI_GetHookSeams();
  Fill(s.Rules_HandleOutOfBounds, [](GAME_BALL* ball, int32_t side) { Rules_OnBallOutOfBounds(ball, 0, side); });
  TeamAI_SetHookSeams(&s);
}

// A drill's forced outcome decides a back-down's contact level.
void InstallBackDown() {
  MULTIANIM_BACKDOWN_SEAMS s = MultiAnim_GetBackDownSeams();
  Fill(s.Rules_GetDrillContactOutcome, &Rules_GetDrillContactOutcome);
  MultiAnim_SetBackDownSeams(&s);
}

// The pressure row asks whether rule bit 16 applies in this play type;
// the guard rows whether their target is free for a multi-actor move.
void InstallReactionRows() {
  RULES_REACTION_SERVICES s = Rules_GetReactionServices();
  Fill(s.Rules_IsRuleBit16Effective, &Rules_IsRuleBit16Effective);
  Fill(s.MultiAnim_IsTargetAvailable, &MultiAnim_IsAvailableForContact);
  Rules_SetReactionServices(&s);
}

}  // namespace rules_scores_wiring_local

void Main_InstallRulesScoresWiring() {
  namespace L = rules_scores_wiring_local;
  L::InstallChallengeHooks();
  L::InstallExpressionHooks();
  L::InstallHistoric();
  L::InstallPointValues();
  L::InstallStoppage();
  L::InstallTeamHooks();
  L::InstallBackDown();
  L::InstallReactionRows();
}
