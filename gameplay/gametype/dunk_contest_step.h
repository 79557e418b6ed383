// The dunk contest's prompt sequencer and input-prompt step that clip
// events drive, and the HORSE aiming entry. No prompt sequence runs yet, so
// a prompt event or step prompts nothing; the aim is only kept for the
// HORSE aiming to read. (The states the dunk animation posts enter the
// contest's flow, contests/dunk_contest_flow.h.) Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;


void GameType_OnContestPromptEvent(int32_t event_id, GAME_ACTOR* actor);
void GameType_StepContestInputPrompt(GAME_ACTOR* actor);

// The last aim argument handed to the HORSE aiming code (0 until one is).
void GameType_SetHorseAim(int32_t value);
int32_t GameType_GetHorseAim();
