// The game speed and two small services the gameplay asks of the game
// mode. The game speed is the match setting at offset 136 of the match
// block: 0..1 in steps of 0.05, 0.5 by default and fixed at 0.5 (the
// override) in a network game, where the menu steps refuse. The players
// per side are word 4 of a game type's rules block. Main thread only.
#pragma once
#include <cstdint>

float GameMode_GetGameSpeed();
// Menu steps of 0.05, clamped to 0..1; 1 when the value changed.
int32_t GameMode_StepUpGameSpeed();
int32_t GameMode_StepDownGameSpeed();

// Word 4 of the eight-word rules block; 0 for null.
int32_t GameMode_GetPlayersPerSide(const uint32_t* rules);

