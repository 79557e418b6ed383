#include "gameplay/gametype/street/dunk_contest_step.h"

#include "gameplay/contests/dunk_contest_flow.h"

namespace dunk_contest_step_local {
int32_t horse_aim = 0;
GAMETYPE_CONTEST_INPUT_PROMPT prompt{};
bool prompted = false;

bool IsDunker(const GAME_ACTOR* actor) { return actor && GameType_IsDunkContest() && actor == GameType_GetDunker(); }
}  // namespace dunk_contest_step_local

namespace DCS = dunk_contest_step_local;

void GameType_OnContestPromptEvent(int32_t event_id, GAME_ACTOR* actor) {
  const int32_t step = event_id - GAMETYPE_CONTEST_PROMPT_FIRST_EVENT;
  if (!DCS::IsDunker(actor) || step < 0 || step >= GAMETYPE_CONTEST_PROMPT_STEPS) return;
  DCS::prompt = {step, 0};
  DCS::prompted = true;
  // The dunk's air phase and its landing move the contest's flow on.
  if (step == DUNK_STATE_STACK_PROMPTS || step == DUNK_STATE_AFTER_DUNK) GameType_EnterDunkState(step, 0);
}

void GameType_StepContestInputPrompt(GAME_ACTOR* actor) {
  if (DCS::prompted && DCS::IsDunker(actor)) DCS::prompt.done = 1;
}

const GAMETYPE_CONTEST_INPUT_PROMPT* GameType_GetContestInputPrompt() { return DCS::prompted ? &DCS::prompt : nullptr; }
void GameType_ClearContestInputPrompt() {
  DCS::prompt = {};
  DCS::prompted = false;
}

void GameType_SetHorseAim(int32_t value) { DCS::horse_aim = value; }
int32_t GameType_GetHorseAim() { return DCS::horse_aim; }
