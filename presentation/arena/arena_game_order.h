// What the game start and the gameplay frame step ask of the arena: whether
// it shows both teams' coaching staff and its capture of the current ball.
// No staff model is loaded yet, so it shows none (0), and no arena scene
// takes the ball's capture. Main thread only.
#pragma once
#include <cstdint>

int32_t Arena_TeamsHaveCoaches();
void Arena_CaptureBallState();
