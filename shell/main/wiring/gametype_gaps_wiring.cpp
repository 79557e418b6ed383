// The game type's routines that lower tables ask for under their callers'
// names: the multi-actor shot release's hook (the current game type's
// operation, which HORSE takes over), the help coordinator's range term
// (the street games' operation), and the rules' block, shot-clock and
// last-seconds sounds (the cues of the ball contacts, the stoppage events
// and the normal game's countdown). Each table is taken as installed and
// only its empty entries are filled.
#include "gameplay/coach/sound_cues.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/scoring_state.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

void Main_InstallGameTypeGapsWiring() {
  using main_wiring::Fill;
  MULTIANIM_SEAMS multi = *MultiAnim_GetSeams();
  Fill(multi.GameType_OnShotReleased, [](MULTIANIM_SHOT_RECORD* shot, GAME_ACTOR* shooter) {
    return GameType_TakeReleasedShot(shooter, shot ? shot->ball : nullptr);
  });
  MultiAnim_SetSeams(&multi);

  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  Fill(scoring.GameType_PlayBlockCue, &GameType_PlayContactSound);
  Fill(scoring.GameType_PlayShotClockHorn, &GameType_PlayShotClockBuzzer);
  Rules_SetScoringServices(&scoring);

  RULES_FLOW_SERVICES flow = Rules_GetFlowServices();
  Fill(flow.GameType_CountdownCue, &GameType_PlayPeriodCue2);
  Rules_SetFlowServices(&flow);

  COURTEVAL_HELP_SERVICES help = CourtEval_GetHelpServices();
  Fill(help.GameType_UsesRangeTightness, [] {
    GAMETYPE_BASE* type = GameType_GetCurrent();
    return type ? type->IsStreetGame() : 0;
  });
  CourtEval_SetHelpServices(&help);
}
