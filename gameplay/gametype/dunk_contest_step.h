// The dunk-contest flow step that the dunk animation posts (12 near the
// dunk's end, 7 once its animation ends), the contest's prompt sequencer
// and input-prompt step that clip events drive, and the HORSE aiming entry.
// With no dunk-contest flow or HORSE game built yet the step and the aim
// are only kept for those game types to read, and no prompt sequence runs,
// so a prompt event or step prompts nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void GameType_SetDunkContestStep(int32_t step);
int32_t GameType_GetDunkContestStep();  // 0 until a step is set

void GameType_OnContestPromptEvent(int32_t event_id, GAME_ACTOR* actor);
void GameType_StepContestInputPrompt(GAME_ACTOR* actor);

// The last aim argument handed to the HORSE aiming code (0 until one is).
void GameType_SetHorseAim(int32_t value);
int32_t GameType_GetHorseAim();
