// The court evaluation's routines that lower tables ask for under their
// callers' names: the rules' resumption of play after a missed one-and-one
// free throw and the line blocker a pick's switch looks for. Each table is
// taken as installed and only its empty entries are filled.
#include <cstdint>

#include "gameplay/courteval/event_glue.h"
#include "gameplay/courteval/matchup_pairs.h"
#include "gameplay/rules/scoring_state.h"
#include "shell/main/gameplay_services.h"
#include "shell/main/wiring_fill.h"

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
}
