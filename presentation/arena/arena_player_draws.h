// The arena's draws of player models: a scene instance's parts, one
// geometry record placed by a transform, or one record skinned with a
// palette, each submitted through the model draw into the current frame.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_PALETTE_BLOCK;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;

// Every part of the instance, each with its own matrices.
void Arena_DrawInstance(GFX_SCENE_INSTANCE* instance);
// The record's model skinned by the transform's matrices (one per joint).
void Arena_DrawMesh(GFX_SCENE_PART* record, const KZMATRIX* transform);
// The record's model with the palette; the draw's word (1 when drawn, 0
// without a model or a frame).
uint32_t Arena_DrawSkinnedMesh(GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette);

// A player's render mark around his draws: the stencil test on, always
// passing, writing the mark (0-255) as the reference value wherever his
// draws land; the pop sets back the stencil states the push found. Marks
// nest up to ARENA_RENDER_MARK_DEPTH deep (a deeper push is recorded and
// undone by its pop, but sets nothing); without a frame nothing is
// recorded.
constexpr int32_t ARENA_RENDER_MARK_DEPTH = 8;
void Arena_PushRenderMark(int32_t mark_index);
void Arena_PopRenderMark();
