// The turn of a two-actor animation pair about its lead actor: both
// actors' headings (with their sine and cosine) and physics facings change
// by the angle, which each physics record keeps as its last turn, and B's
// position turns about A's by the same angle. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void Ball_TurnPairAbout(GAME_ACTOR* b, GAME_ACTOR* a, int32_t angle);
