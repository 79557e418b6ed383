// What the record accessors ask of the game mode about a player: the career
// player is career_state.h's, the franchise options franchise_options.h's,
// the play type the settings', the injury type the league queries' and the
// draft flags draft_order.h's. The injury types number 0..79.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_INJURY_TYPE_COUNT = 80;
