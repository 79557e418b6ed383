// Morph targets: each a set of sparse per-vertex deltas over some pieces.
// A buffer set keeps the weights last applied; a changed weight adds the
// difference times the target's deltas to the vertex data in place, then
// (for models that ask) the touched pieces' normals or tangent frames are
// rebuilt and the changed streams uploaded. The work is recorded as a
// deferred call in the command writer, so it runs on the replaying thread
// for the buffer set the frame draws.
//
// Weights become integers (weight x 32768, truncated) for the integer
// deltas: a NaN weight counts as 0 and larger weights saturate, and the
// float deltas use the same sanitised weights.
#pragma once
#include <cstdint>

#include "render/model/model.h"

// The module's switches, fixed at build time.
constexpr int32_t GFX_MORPH_ENABLED = 1;
constexpr int32_t GFX_MORPH_APPLY_AT_ONCE = 0;
constexpr int32_t GFX_MORPH_AS_JOBS = 0;

// (block, piece, old weight, new weight), by the block's delta format.
using GFX_MORPH_DELTA_APPLIER = void (*)(const GFX_MODEL_MORPH_BLOCK* block, GFX_MODEL_PIECE* piece, float old_weight,
                                         float new_weight);
extern const GFX_MORPH_DELTA_APPLIER GFX_MORPH_DELTA_APPLIERS[12];

// weight x 32768 as the integer appliers use it.
int32_t Gfx_MorphWeightToInteger(float weight);

// What a deferred application carries.
struct GFX_MORPH_ARGUMENTS {
  GFX_MODEL* model;
  const float* weights;
  uint32_t buffer_set;
};

void Gfx_SetModelMorphWeights(GFX_MODEL* model, const float* weights, uint32_t buffer_set);
// Returns the frame job made, or null (none is made: the job switch is off).
void* Gfx_ScheduleMorphWeights(GFX_MODEL* model, const float* weights, int32_t keep_caller_array, uint32_t buffer_set,
                               uint32_t dependent_capacity);
void* Gfx_ScheduleModelMorphs(GFX_MODEL* model, const float* weights, int32_t keep_caller_array,
                              uint32_t dependent_capacity);
void Gfx_ApplyMorphWeights(void* arguments);
void Gfx_ApplyAllMorphWeights(GFX_MODEL* model, const float* weights);
void Gfx_ApplyMorphTarget(GFX_MODEL* model, GFX_MODEL_BUFFER_SET* set, uint32_t morph, const float* old_weight,
                          const float* new_weight);
void Gfx_FinishMorphedStreams(uint32_t buffer_set, GFX_MODEL* model);
