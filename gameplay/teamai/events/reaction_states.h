// The reaction record's state, set outright or by the two random draws a
// reaction makes when its entry names no code of its own: A puts the actor's reaction record into state
// 38 or 43, B into 39 or 40 (one half of the draws) or 44 (the other half).
// Neither touches the record while the actor is in a shooting or landing
// state (categories 10, 22, 23, 38, 39, 48): those states own it. An actor
// without a reaction record draws nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Puts the actor's reaction record into the state (nothing without one).
void TeamAI_SetReactionState(GAME_ACTOR* actor, int32_t state);
void TeamAI_PickReactionStateA(GAME_ACTOR* actor);
void TeamAI_PickReactionStateB(GAME_ACTOR* actor);
