// The game type's routines that lower tables ask for under their callers'
// names: the multi-actor shot release's hook (the current game type's
// operation, which HORSE takes over), and the rules' block and shot-clock
// sounds (the cues the ball contacts and the stoppage events play). Each
// table is taken as installed and only its empty entries are filled.
#include "gameplay/coach/sound_cues.h"
#include "gameplay/gametype/horse_game.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/multianim/core/multianim_seams.h"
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
}
