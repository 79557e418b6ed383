// The game-mode readers of the in-game rating terms that the slider block
// and the settings lack: the injury slider that scales how much an injury
// takes off a rating (slider 40), and the late-game rating setting. The
// slider reads 0 while a tutorial drill turns the sliders off (as every
// slider getter does). The setting is on until switched off and always on
// in a network game. Main thread only.
#pragma once
#include <cstdint>

// Slider 40 of side 0 or 1 (anything else reads side 0).
float GameMode_GetInjurySlider(int32_t side);

int32_t GameMode_IsLateGameRatingOn();
void GameMode_SetLateGameRatingOn(int32_t on);
