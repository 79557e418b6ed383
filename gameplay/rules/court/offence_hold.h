// The rules' side of a double team: the second defender paired with one
// offered to a trap, and the update of the ball holder's hold state while
// defenders have him trapped. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Each frame of the holder's hold: a dead ball or a ball no longer his ends
// the hold; a requested ball action (a pass: moves 1..16 and 122; a shot:
// 17 and 19..41) takes him out of it; a stick pushed past 0.8 at least
// 0.5 s into the hold tries the escape toward it, once a hold. 1 when the
// hold ended, else 0.
int32_t Rules_UpdateHoldState31(GAME_ACTOR* holder);

// Each frame of a player's shot state (category 0x27): a pass requested
// (moves 1..16) while the clip's release event (13) still lies ahead
// starts in the pass state instead of the shot, with the pass-out flag
// 0x400 when the team AI marks the shooter's pass-out; a protected ball
// holds the pass back. 1 when the pass started, else 0.
constexpr int32_t RULES_SHOT_RELEASE_EVENT = 13;
int32_t Rules_UpdateHoldState27A(GAME_ACTOR* actor);

// The second defender for one offered to trap the holder: another defence
// player who may join him too (MultiAnim_CanDefenderJoin), the holder's
// own marker first, else the one nearest the holder (the earlier in the
// actor list on equal distances); null when none.
GAME_ACTOR* Rules_PairDoubleTeamDefender(GAME_ACTOR* holder, GAME_ACTOR* defender);
