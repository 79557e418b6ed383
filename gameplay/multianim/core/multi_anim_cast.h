// A staged scene's cast: the multi-actor search over a list of roles for
// one authored animation, the actors placed on their marks, and the start
// of the animation on every cast actor at once in the arena-introduction
// state (category 0x51), without blend or correction. Role codes: 0 the
// lead (the first actor of the cast list), 1..12 the place in the cast
// list, others the search's own role vocabulary; -1 ends the list.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/core/multi_anim_strategy.h"

struct GAME_ACTOR;

constexpr uint32_t MULTI_ANIM_CAST_CATEGORY = 0x51u;

// The record of a cast actor while it plays its part; null otherwise.
MULTI_ANIM_PARTICIPANT* MultiAnim_GetCastParticipant(GAME_ACTOR* actor);
const MULTI_ANIM_UTIL* MultiAnim_GetCastUtil();

// Places the cast of the animation (a multi-actor resource) for its start
// at time: the roles' weights are {position, angle} pairs; the lead stays
// where it stands and every other actor is put on its target. The score,
// MULTI_ANIM_NO_SCORE when no assignment fits (nothing moved); cast_out
// receives the actors in role order.
float MultiAnim_PlaceCast(const void* animation, const int32_t* roles, const float* weights, int32_t count,
                          GAME_ACTOR* const* candidates, float time, GAME_ACTOR** cast_out);
// Starts the animation on the cast where each stands, from time, in the
// state of the category (only the cast category is known: another does
// nothing). Actor i plays part i.
void MultiAnim_StartCast(const void* animation, GAME_ACTOR* const* cast, int32_t count, float time,
                         uint32_t category);
