// Scripted moves of the animation choice: an actor asked to play a move
// described by a behaviour's parameters. No scripted move exists yet, so
// none starts. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the scripted move started.
int32_t Anim_TryScriptedMove(GAME_ACTOR* actor, const void* params, int32_t move, int32_t flag);
