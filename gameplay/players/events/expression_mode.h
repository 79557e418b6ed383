// The expression mode selector: which of the expression layer's 45 moods
// (teamai/gaze/expression_layer.h) fits an actor's situation, read from the
// game state, the ball, the actor's animation state and its clip's moment
// bits. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The mood the situation asks for:
// - court-side kinds by kind: bench players 21, coaches 12, referees 33,
//   the others 0;
// - on-court players: a noteworthy moment of the current clip (bits 4..6
//   of its clip word) 19; outside live play (game state 10) or while the
//   ball is dead 1; a shot in flight 4; a loose ball 10; holding the ball
//   13; defending 18; otherwise 0.
int32_t Player_PickExpressionMode(const GAME_ACTOR* actor);
// Chooses the mood and, unless the actor's face record is held, switches
// it to the mood row with that mode; already in the mood row with that
// mode, only the state snapshot is refreshed. a and b are passed as 0 by
// every caller and not read.
void Player_ChooseExpressionMode(GAME_ACTOR* actor, int32_t a = 0, int32_t b = 0);
