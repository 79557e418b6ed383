// What the set plays answer about screens and play options: where an actor
// that sets a screen stands and which way it faces, and which option kinds
// of a play target a point of their own. A screen is set in the screen
// state (category 0x23); the multi-actor state's screen requests come with
// the multi-actor code, which starts none yet. The option kinds come with
// the set plays' data, which loads no kind table yet, so no kind targets a
// point. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BALL_SCREEN_CATEGORY = 0x23;

// 1 with the screener's spot (its position) and facing; 0 otherwise.
int32_t Ball_GetActorScreenSpot(const GAME_ACTOR* actor, float out[4], int32_t* facing);
// The class the option-kind table gives a kind (1: the option's own
// target point); 0 for a kind the table does not hold.
int32_t Ball_GetOptionKindClass(int32_t kind);
