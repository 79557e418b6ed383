// Recording a model into the current command writer for the current pass:
// its morph weights brought up to date once a frame for the frame's buffer
// set, its layout, vertex data, indices and palette made the writer's
// geometry, and its visible draw entries recorded, neighbouring index
// ranges merged where the entries allow it.
//
// Main thread only, like the recording.
#pragma once
#include <cstdint>

#include "render/command/render_state.h"
#include "render/model/model.h"

// One run of consecutive draw entries, built on the stack.
struct GFX_MODEL_RUN {
  uint32_t count;
  GFX_MODEL* model;
  const GFX_MODEL_DRAW* first;
  uint32_t flags;
  const uint32_t* words;
  const GFX_MODEL_BUFFER_SET* buffer_set;
};

// words: one per visibility word index (at least one), or null for every
// entry shown. Returns the ticks spent.
uint64_t Gfx_DrawModel(GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette, const GFX_SCENE_NODE* nodes,
                       const float* weights, uint32_t extra_flags, const uint32_t* words);
// The draw's recording into `writer`, untimed and with the model's
// geometry left wanted: for callers that record many models in a row,
// time them together (adding the ticks to the model total) and clear the
// wanted geometry after the last. 0 when nothing could be recorded.
int32_t Gfx_RecordModel(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette,
                        const GFX_SCENE_NODE* nodes, const float* weights, uint32_t extra_flags,
                        const uint32_t* words);
// The same model recorded at `count` palettes in turn, each as
// Gfx_RecordModel records it (untimed, the geometry left wanted);
// before(argument, i), when given, runs before the i-th and may record
// (its constants) but changes neither the model, its nodes nor the
// words. What no palette changes (the buffer set, the morph weights, the
// visible runs) is worked out once. 0 when nothing could be recorded.
using GFX_INSTANCE_FUNCTION = void (*)(void* argument, uint32_t instance);
int32_t Gfx_RecordModelInstances(GFX_COMMAND_WRITER* writer, GFX_MODEL* model, const GFX_PALETTE_BLOCK* const* palettes,
                                 uint32_t count, const GFX_SCENE_NODE* nodes, const float* weights, uint32_t extra_flags,
                                 const uint32_t* words, GFX_INSTANCE_FUNCTION before, void* argument);
// Ends a stretch of model recording that began at timer value `start`
// and whose palettes were built by `built`: the wanted geometry cleared,
// the palette and the whole stretch added to the model counters.
void Gfx_EndModelRecording(GFX_COMMAND_WRITER* writer, uint64_t start, uint64_t built);
void Gfx_DrawModelRun(GFX_COMMAND_WRITER* writer, const GFX_MODEL_RUN* run);
uint64_t Gfx_DrawSkinnedModel(GFX_MODEL* model, const KZMATRIX* matrices, const GFX_SCENE_NODE* nodes,
                              const float* weights, uint32_t extra_flags, const uint32_t* words);

// The optional per-node passes of draw flags 0x1000 (normal lines) and
// 0x2000 (tangent and binormal lines) and the extra pass of 0x4000 (the
// shared-vertex overlay): each reports whether it had work (the model has
// the vertex data it shows).
void Gfx_RunModelNodePasses(GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette, const GFX_SCENE_NODE* nodes,
                            int32_t* pass_a_work, int32_t* pass_b_work, const uint32_t* words);
int32_t Gfx_RunModelExtraPass(GFX_MODEL* model, const GFX_PALETTE_BLOCK* palette, const GFX_SCENE_NODE* nodes,
                              const uint32_t* words);
