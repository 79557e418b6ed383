#include "gameplay/gametype/dunk_contest_step.h"

namespace dunk_contest_step_local {
int32_t step = 0;
int32_t horse_aim = 0;
}  // namespace dunk_contest_step_local

void GameType_SetDunkContestStep(int32_t step) { dunk_contest_step_local::step = step; }
int32_t GameType_GetDunkContestStep() { return dunk_contest_step_local::step; }

void GameType_OnContestPromptEvent(int32_t, GAME_ACTOR*) {}
void GameType_StepContestInputPrompt(GAME_ACTOR*) {}

void GameType_SetHorseAim(int32_t value) { dunk_contest_step_local::horse_aim = value; }
int32_t GameType_GetHorseAim() { return dunk_contest_step_local::horse_aim; }
