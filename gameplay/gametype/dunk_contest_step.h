// The dunk contest's prompt sequencer and input-prompt step that clip
// events drive, and the HORSE aiming entry. The contest dunk's clip events
// 118 to 137 are the steps 0 to 19 of its sequence: for the current dunker
// of a dunk contest, step 12 (the air phase) and step 7 (the landing)
// enter those states of the contest's flow (contests/dunk_contest_flow.h);
// the other steps and other actors change nothing. No Part says what the
// input-prompt step does: it prompts nothing. The aim is only kept for the
// HORSE aiming to read. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t GAMETYPE_CONTEST_PROMPT_FIRST_EVENT = 118;

void GameType_OnContestPromptEvent(int32_t event_id, GAME_ACTOR* actor);
void GameType_StepContestInputPrompt(GAME_ACTOR* actor);

// The last aim argument handed to the HORSE aiming code (0 until one is).
void GameType_SetHorseAim(int32_t value);
int32_t GameType_GetHorseAim();
