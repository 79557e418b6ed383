// The quick close of a trap: once the trap's second trapper, stepped out
// toward the trapped ball holder, stands within closing range (182.88 cm)
// and faces him, he closes on the holder at once rather than waiting for
// the close-on pacing, which only paces a holder's own defender. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// 1 with *defender the second trapper of the defence and *target the
// trapped holder while the trap runs (state 3), the trapped player holds
// the ball, and the trapper is computer-controlled (or assisted), still
// steps out, is not closing yet, is in range and faces him; else 0 with
// both null.
int32_t Rules_FindQuickClose(TEAM_GAME_RECORD* defence, GAME_ACTOR** defender, GAME_ACTOR** target);
