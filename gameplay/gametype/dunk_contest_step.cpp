#include "gameplay/gametype/dunk_contest_step.h"

#include "gameplay/contests/dunk_contest_flow.h"

namespace dunk_contest_step_local {
int32_t horse_aim = 0;
}  // namespace dunk_contest_step_local

void GameType_OnContestPromptEvent(int32_t event_id, GAME_ACTOR* actor) {
  if (!actor || !GameType_IsDunkContest() || actor != GameType_GetDunker()) return;
  const int32_t step = event_id - GAMETYPE_CONTEST_PROMPT_FIRST_EVENT;
  // The dunk's air phase and its landing move the contest's flow on.
  if (step == DUNK_STATE_STACK_PROMPTS || step == DUNK_STATE_AFTER_DUNK) GameType_EnterDunkState(step, 0);
}
void GameType_StepContestInputPrompt(GAME_ACTOR*) {}

void GameType_SetHorseAim(int32_t value) { dunk_contest_step_local::horse_aim = value; }
int32_t GameType_GetHorseAim() { return dunk_contest_step_local::horse_aim; }
