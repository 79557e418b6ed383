/*
 * Steps the contest prompts by the game timer's last step.
 */
#include "gameplay/courteval/command_prompts.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/contests/dunk_prompts.h"

void CourtEval_DrawCommandSequences() { GameType_UpdateContestPrompts(GameTimer_GetLastStep()); }
