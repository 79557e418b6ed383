// What the pass risk roll asks of the team AI: the slider factor of a
// player's side and whether a receiver is in place at the basket (standing
// near it, or cutting to it). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The slider value (-1..1) of side 0 or 1 that scales the pass risk; null
// (the default) reads 0, a factor of 1.
void TeamAI_SetPassSliderSource(float (*source)(int32_t side));
// a = 1 with game-type rule bit 18 of word 2, else 0.5; s the slider value of
// the player's side: clamp((1 - a) + 2a (s + 1) / 2, 1 - a, 1 + a).
float TeamAI_GetSliderFactor(const GAME_ACTOR* player);
// With flag 0 a locked actor (lock bit set, second flag word bit 1 clear)
// is never in place. A standing actor (below 243.84 cm/s or heading more
// than 60 degrees off the basket) must be within 426.72 cm of the attacked
// basket; a cutting one's position 0.2 s ahead within 914.4 cm.
int32_t TeamAI_IsReceiverAtBasket(const GAME_ACTOR* actor, int32_t flag);
