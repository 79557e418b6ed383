// What the record accessors ask of the game mode about a player, as a
// league without franchise state answers it: calendar flags 0 (the career
// player is career_state.h's, the franchise options franchise_options.h's,
// the play type the settings'; the injury type the league queries'). The
// injury types number 0..79.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t GAMEMODE_INJURY_TYPE_COUNT = 80;

int32_t GameMode_GetCalendarFlag16();
int32_t GameMode_GetCalendarFlag17();
