// The presentation's pass icon and player colours for the play art before
// player icons and team colours exist: the icon shows nothing, and every
// colour is white at the asked alpha (a player's colour keeps the given
// default's red, green and blue). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void Presentation_ShowPassIcon(GAME_ACTOR* receiver, GAME_ACTOR* passer, int32_t flags);
// 0xAARRGGBB; alpha 0..255.
uint32_t Presentation_GetUserColour(GAME_ACTOR* player, int32_t user, int32_t alpha);
uint32_t Presentation_GetPlayerColour(GAME_ACTOR* player, uint32_t default_colour, int32_t alpha);
uint32_t Presentation_GetPlayerTint(GAME_ACTOR* player, int32_t alpha);
