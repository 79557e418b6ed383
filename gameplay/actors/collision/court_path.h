// The court path test: whether another actor's collision circle lies
// across a widened floor segment. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Nonzero when an actor other than the two given (either may be null)
// stands with its collision circle (Actor_GetCollisionRadius) within
// half_width of the floor segment from..to (x and z; the ends included).
int32_t Actor_TestCourtPath(const float from[4], const float to[4], float half_width, const GAME_ACTOR* first,
                            const GAME_ACTOR* second);
