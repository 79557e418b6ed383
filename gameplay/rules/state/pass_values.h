// A player's pass options as the court's floor markers read them: while he
// holds the current ball, his nearest on-court team-mates within the pass
// reach (3048, the reach of the pass-target weights), nearest first, each
// valued by closeness (1 - distance / reach, above 0 inside the reach) with
// the extra 0. A pure read of the positions. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float RULES_PASS_OPTION_REACH = 3048.0f;

// Fills count (at most 2) options: values, players and extras; the unused
// ones 0, null and 0. 1 with at least one option, else 0.
int32_t Rules_GetPassValues(const GAME_ACTOR* player, float values[], GAME_ACTOR* players[], float extras[],
                            int32_t count);
