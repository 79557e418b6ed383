// Draw groups and mesh ranges of a scene's skeletons, for callers that
// issue their own draws between a node's material states: a scene node is
// a draw group (its parts render through the caller's callback), a
// skeleton's draw entry is a mesh (found by its name hash; its node is the
// mesh's 16-bit tag), and a run of meshes is drawn as one indexed range.
//
// Main thread only, like the recording.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"
#include "render/command/draw_recording.h"
#include "render/model/model.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene_instance.h"

// One indexed draw over consecutive meshes of a skeleton's index buffer.
struct GFX_DRAW_RANGE {
  KZPTR32<const GFX_MODEL_STREAM> vertex_buffer;
  uint32_t start_index;
  uint32_t index_count;
  uint32_t primitive_count;
  uint32_t reserved16;
  uint32_t lowest_vertex;
  uint32_t vertex_count;
  uint32_t reserved28;
};
static_assert(sizeof(GFX_DRAW_RANGE) == 32, "draw range");

// The index of the skeleton's mesh (draw entry) whose name hash is given;
// -1 when it has none.
int32_t Gfx_FindSkeletonMesh(const GFX_MODEL* skeleton, uint32_t name_hash);
// The range of meshes first..last (inclusive) of the skeleton's first
// buffer set: start of the first, indices to the end of the last, the
// lowest and highest vertex over the run. 0 when an index is out of range.
int32_t Gfx_BuildMeshRange(const GFX_MODEL* skeleton, int32_t first, int32_t last, GFX_DRAW_RANGE* out);
// Makes the skeleton's layout, buffer set (by the writer's frame) and
// index buffer the writer's wanted geometry; null clears it.
void Gfx_SetSkeletonGeometry(GFX_COMMAND_WRITER* writer, const GFX_MODEL* skeleton);
// Renders scene node g with the callback run for each passing part; the
// number of parts queued (0 for a node the scene lacks).
int32_t Gfx_RenderDrawGroup(GFX_SCENE_INSTANCE* scene, int32_t group, GFX_PART_DRAW_CALLBACK callback,
                            void* argument);
int32_t Gfx_GetSceneDrawGroupCount(const GFX_SCENE_INSTANCE* scene);
// One indexed triangle-list draw of the range with the bound geometry.
void Gfx_DrawIndexedRange(GFX_COMMAND_WRITER* writer, const GFX_DRAW_RANGE* range);
