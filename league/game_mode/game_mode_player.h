// What the record accessors ask of the game mode about a player, as a
// league without franchise or career state answers it: calendar flags 0
// and no career player (the franchise options are franchise_options.h's,
// the play type the settings'). The injury type is the stored
// byte at +52; in the franchise and career modes a player whose injury days
// have run out counts as uninjured. A stored type outside the injury list
// (0..79) reads as no injury, so every table indexed by it stays in bounds.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t GAMEMODE_INJURY_TYPE_COUNT = 80;

int32_t GameMode_GetInjuryType(const PLAYERDATA* player);
int32_t GameMode_GetCalendarFlag16();
int32_t GameMode_GetCalendarFlag17();
PLAYERDATA* GameMode_GetCareerPlayer();
