// The presentation's pass icon for the play art before the pass-button
// icons exist: it shows nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void Presentation_ShowPassIcon(GAME_ACTOR* receiver, GAME_ACTOR* passer, int32_t flags);
