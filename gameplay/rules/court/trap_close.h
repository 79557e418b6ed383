// The quick close of a trap: once the trap's second trapper, stepped out
// toward the trapped ball holder, stands within closing range (182.88 cm)
// and faces him, he closes on the holder at once rather than waiting for
// the close-on pacing, which only paces a holder's own defender. And the
// hedge that names the trap's partner: the man of a screener setting his
// screen on the handler's defender steps out at the handler. Main thread
// only.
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
// The defender who hedges on the handler: a team-mate of the handler who
// sets a screen within 304.8 cm of the handler's defender, guarded by an
// on-court defender other than that one; his defender is named. Null
// without a handler, a defender or such a screen.
GAME_ACTOR* Rules_FindHedgeDefender(GAME_ACTOR* handler, GAME_ACTOR* defender);
