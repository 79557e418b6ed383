// What the sideline routines ask of the rules: a side's started flag (read
// by the bench to sit down and by the made basket; set once, by
// Rules_MarkSideStarted, when the side has scored or game time runs) and the
// start of a play a user called for his team. No called plays exist yet:
// a start does nothing. The flags are cleared by Rules_ResetSideStarted.
// Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

constexpr int32_t RULES_STARTED_SIDES = 3;

// Once per side 0..2 (nothing for any other): sets its started flag when
// its team has scored or the game's elapsed whole seconds are not negative.
void Rules_MarkSideStarted(int32_t side);
void Rules_SetSideStartedFlag(int32_t side, int32_t on);
// 0 outside 0..2.
int32_t Rules_IsSideStarted(int32_t side);
void Rules_ResetSideStarted();
void Rules_StartCalledPlay(TEAM_GAME_RECORD* team, int32_t side_value, int32_t slot);
