// Two starts the behaviour rows ask of the animation choice: a scripted
// move described by a behaviour's parameters, and the walk-in animation
// toward a spot. The actor core's behaviours ask them, but the choosers
// have no rule for them and no move they would pick, so no scripted move
// starts (0) and no walk-in is requested (0); the callers then take their
// own fallback. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the scripted move started.
int32_t Anim_TryScriptedMove(GAME_ACTOR* actor, const void* params, int32_t move, int32_t flag);
// The request id of the walk-in animation toward the spot the parameters
// hold; 0 when none was requested.
int32_t Anim_RequestWalkIn(GAME_ACTOR* actor, const void* params, int32_t kind, int32_t flag);
