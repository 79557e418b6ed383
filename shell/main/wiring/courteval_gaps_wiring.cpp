// The court evaluation's routines that lower tables ask for under their
// callers' names: the rules' resumption of play after a missed one-and-one
// free throw, the line blocker a pick's switch looks for, and the defender
// who reacts to a shot or a catch (the reacting defender of the close-on
// machine, by the caller's reaction kind). Each table is taken as installed
// and only its empty entries are filled.
#include <cstdint>

#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallCourtEvalGapsWiring() {
  using main_wiring::Fill;
  // The rebound of a missed one-and-one is live play restarted as after
  // any restart.
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  Fill(scoring.CourtEval_ResumePlayAfterFreeThrow, &CourtEval_RestartPlay);
  Rules_SetScoringServices(&scoring);

  COURTEVAL_MATCHUP_SERVICES matchup = CourtEval_GetMatchupServices();
  Fill(matchup.CourtEval_FindLineBlocker, &CourtEval_FindLineBlocker);
  CourtEval_SetMatchupServices(&matchup);

  ANIM_SHOT_SERVICES shot = Anim_GetShotServices();
  Fill(shot.CourtEval_FindShotHelper, &CourtEval_FindReactingDefender);
  Anim_SetShotServices(&shot);

  ANIM_PAIR_STARTER_SERVICES pair = Anim_GetPairStarterServices();
  Fill(pair.CourtEval_FindShotHelper, &CourtEval_FindReactingDefender);
  Anim_SetPairStarterServices(&pair);

  TEAMAI_JUMP_BLOCK_SEAMS block = TeamAI_GetJumpBlockSeams();
  Fill(block.CourtEval_ChooseReactingOpponent, &CourtEval_FindReactingDefender);
  TeamAI_SetJumpBlockSeams(&block);
}
