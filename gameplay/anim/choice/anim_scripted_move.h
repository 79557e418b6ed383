// Scripted moves of the animation choice: an actor asked to play a move
// described by a behaviour's parameters. No scripted move exists yet, so
// none starts. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the scripted move started.
int32_t Anim_TryScriptedMove(GAME_ACTOR* actor, const void* params, int32_t move, int32_t flag);
// The request id of the walk-in animation toward the spot the parameters
// hold; 0 when none was requested (no walk-in animation exists yet).
int32_t Anim_RequestWalkIn(GAME_ACTOR* actor, const void* params, int32_t kind, int32_t flag);
