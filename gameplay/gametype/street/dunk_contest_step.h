// The dunk contest's prompt sequencer and input-prompt step that clip
// events drive, and the HORSE aiming entry. The contest dunk's clip events
// 118 to 137 are the steps 0 to 19 of its sequence: for the current dunker
// of a dunk contest each becomes the current input prompt (its step, not
// done), and step 12 (the air phase) and step 7 (the landing) also enter
// those states of the contest's flow (contests/dunk_contest_flow.h). The
// input event (138) steps the dunker's current input prompt to done. Other
// actors' events change nothing; each turn starts without a prompt. The
// script layer reads the prompt. The aim is only kept for the HORSE aiming
// to read. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t GAMETYPE_CONTEST_PROMPT_FIRST_EVENT = 118;
constexpr int32_t GAMETYPE_CONTEST_PROMPT_STEPS = 20;

struct GAMETYPE_CONTEST_INPUT_PROMPT {
  int32_t step;  // 0..19
  int32_t done;
};

void GameType_OnContestPromptEvent(int32_t event_id, GAME_ACTOR* actor);
void GameType_StepContestInputPrompt(GAME_ACTOR* actor);
// The current input prompt; null before the turn's first step.
const GAMETYPE_CONTEST_INPUT_PROMPT* GameType_GetContestInputPrompt();
void GameType_ClearContestInputPrompt();

// The last aim argument handed to the HORSE aiming code (0 until one is).
void GameType_SetHorseAim(int32_t value);
int32_t GameType_GetHorseAim();
