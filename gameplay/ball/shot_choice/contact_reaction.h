// A shooter's contact reaction: the contact callback his shot start
// installs, and the test whether a player may react to a contact at all.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 0 while the multi-actor layer holds the actor (busy mark); 1 when his
// controller holds button bit 24; 0 in his first 0.4 s in the state; with
// his contact measure flag set: 0 in a dead ball (game state 8) against the
// current ball's holder within 198.12 cm, and for a human only while the
// measure is below 0.9; 1 otherwise.
int32_t Ball_CanReactToContact(GAME_ACTOR* actor, GAME_ACTOR* other);

// The callback: only against an opponent in category 10, 22, 23, 38 or 39.
// The touch is counted; once per state, in a move of kind 6 (rating 45) or
// 9 (rating 47), the chance between the low and the high curve of the
// actor's contact rule value (the low one at rating 40, 2 % of the spread
// more per point, the high one from rating 90) is drawn, and on success,
// when he may react, the bump reaction toward the other starts. 1 when it
// started (the touch is taken).
int32_t Ball_TestContactReaction(GAME_ACTOR* actor, GAME_ACTOR* other, float actor_push[4], float other_push[4]);
