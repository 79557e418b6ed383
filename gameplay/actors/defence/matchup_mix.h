// How a player measures up at the post: three weighted mixes of his size
// (the height rating and the weight scaled to 0..99), ratings 41 and 27 and
// his post rating (15 on offence, 19 on defence). Mix 0 leans on size, mix 1
// on rating 41, mix 2 on rating 27. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Mix kind 0..2 with the offence flag choosing the post rating; 0 for a
// null actor, an actor without a roster row or a kind outside 0..2.
float Actor_GetMatchupMix(const GAME_ACTOR* actor, int32_t kind, int32_t offence);
