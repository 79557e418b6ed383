// The arena's draws of player models: a scene instance's parts, one
// geometry record placed by a transform, or one record skinned with a
// palette, each submitted through the model draw into the current frame.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// The draws themselves (Arena_DrawSceneInstance, Arena_DrawScenePart,
// Arena_DrawSkinnedPart) are the arena models' shared draws.
#include "presentation/arena/models/arena_model.h"

// A player's render mark around his draws: the stencil test on, always
// passing, writing the mark (0-255) as the reference value wherever his
// draws land; the pop sets back the stencil states the push found. Marks
// nest up to ARENA_RENDER_MARK_DEPTH deep (a deeper push is recorded and
// undone by its pop, but sets nothing); without a frame nothing is
// recorded.
constexpr int32_t ARENA_RENDER_MARK_DEPTH = 8;
void Arena_PushRenderMark(int32_t mark_index);
void Arena_PopRenderMark();
