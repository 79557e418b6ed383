#include "gameplay/gametype/dunk_contest_step.h"

namespace dunk_contest_step_local {
int32_t horse_aim = 0;
}  // namespace dunk_contest_step_local


void GameType_OnContestPromptEvent(int32_t, GAME_ACTOR*) {}
void GameType_StepContestInputPrompt(GAME_ACTOR*) {}

void GameType_SetHorseAim(int32_t value) { dunk_contest_step_local::horse_aim = value; }
int32_t GameType_GetHorseAim() { return dunk_contest_step_local::horse_aim; }
