// Materials and parts of scene definitions, and drawing a scene node.
//
// A definition groups its draws into materials and every material into
// parts; a part is one draw: a vertex and a pixel shader, a range of the
// node's data block holding its state records (constants, render states),
// its own render-state parameters and a draw kind (a primitive type with a
// count in the data, or a callback). A node's enable words select the
// materials and its part records the parts; the selection is kept as the
// node's draw list. Drawing walks that list and, for every part that passes
// the command writer's pass masks, queues a command that applies the
// part's shaders and states where the frame is replayed, then its draw.
//
// Main thread; the queued commands run on the replaying thread and read
// only the recorded range and the part record.
#pragma once
#include <cstdint>

#include "render/scene/scene_node.h"

struct GFX_COMMAND_WRITER;

// Primitive types (draw kinds 0-7); 8 the caller's callback, 9-11 nothing,
// 12 a callback stored in the data block.
enum GFX_DRAW_KIND : uint16_t {
  GFX_DRAW_NONE = 0,
  GFX_DRAW_POINT_LIST = 1,
  GFX_DRAW_LINE_LIST = 2,
  GFX_DRAW_LINE_STRIP = 3,
  GFX_DRAW_TRIANGLE_LIST = 4,
  GFX_DRAW_TRIANGLE_STRIP = 5,
  GFX_DRAW_TRIANGLE_FAN = 6,
  GFX_DRAW_QUAD_LIST = 7,
  GFX_DRAW_CALLER_CALLBACK = 8,
  GFX_DRAW_STORED_CALLBACK = 12,
};

// A part's data-block record: word 1 the part enable mask, word 2 the
// material's enable word copied at the last build, word 3 the next record
// of the node's draw list (window offset).
constexpr uint32_t GFX_PART_RECORD_MASK = 1;
constexpr uint32_t GFX_PART_RECORD_MATERIAL = 2;
constexpr uint32_t GFX_PART_RECORD_NEXT = 3;

// The four blend modes.
enum GFX_BLEND_MODE : int32_t { GFX_BLEND_OPAQUE = 0, GFX_BLEND_ALPHA = 1, GFX_BLEND_ADD = 2, GFX_BLEND_SUBTRACT = 3 };
struct GFX_BLEND_ROW {
  uint32_t blending;     // render state 13
  uint32_t operation;    // 67
  uint32_t source;       // 6
  uint32_t destination;  // 7
};
extern const GFX_BLEND_ROW GFX_BLEND_MODES[4];

// Render-state numbers the materials and the default shaders use.
enum GFX_PART_STATE : uint32_t {
  GFX_RS_DEPTH_WRITE = 3,
  GFX_RS_ALPHA_TEST = 4,
  GFX_RS_SOURCE_BLEND = 6,
  GFX_RS_DESTINATION_BLEND = 7,
  GFX_RS_CULL = 8,
  GFX_RS_DEPTH_FUNCTION = 9,
  GFX_RS_ALPHA_REFERENCE = 10,
  GFX_RS_ALPHA_FUNCTION = 11,
  GFX_RS_BLENDING = 13,
  GFX_RS_COLOUR_WRITE = 65,
  GFX_RS_BLEND_OPERATION = 67,
};

// The per-part draw callback of kind 8 (writer, {part, node}, argument)
// and the one a kind-12 part stores in its data block.
using GFX_PART_DRAW_CALLBACK = void (*)(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE part, void* argument);

// Selection.
void Gfx_BuildNodeDrawList(GFX_SCENE_NODE* node);
int Gfx_GetFirstEnabledMaterial(GFX_SCENE_NODE* node, GFX_PARAMETER_HANDLE* out);
void Gfx_EnableMaterialByIndex(GFX_SCENE_NODE* node, int32_t index);
void Gfx_EnableMaterialByKey(GFX_SCENE_NODE* node, uint32_t name_hash);
void Gfx_EnablePartByKey(GFX_PARAMETER_HANDLE material, uint32_t name_hash);
// The node's enabled range (bytes 2 and 3 of its flags).
inline uint32_t Gfx_FirstEnabledMaterial(const GFX_SCENE_NODE* node) { return (node->flags >> 16) & 0xff; }
inline uint32_t Gfx_LastEnabledMaterial(const GFX_SCENE_NODE* node) { return (node->flags >> 24) & 0xff; }

// Look-up.
GFX_MATERIAL* Gfx_FindMaterial(const GFX_SCENE_DEFINITION* definition, uint32_t name_hash);
GFX_MATERIAL_PART* Gfx_FindPart(const GFX_MATERIAL* material, uint32_t name_hash);
int Gfx_FindSceneMaterial(GFX_SCENE_NODE* node, uint32_t name_hash, GFX_PARAMETER_HANDLE* out);
int Gfx_FindScenePart(GFX_SCENE_NODE* node, uint32_t material_hash, uint32_t part_hash, GFX_PARAMETER_HANDLE* out);
int Gfx_FindPartInMaterial(GFX_PARAMETER_HANDLE material, uint32_t name_hash, GFX_PARAMETER_HANDLE* out);
int Gfx_GetMaterialHandle(GFX_PARAMETER_HANDLE node_handle, int32_t index, GFX_PARAMETER_HANDLE* out);
int Gfx_GetPartHandle(GFX_PARAMETER_HANDLE material, int32_t index, GFX_PARAMETER_HANDLE* out);
int Gfx_GetPartParameterHandle(GFX_PARAMETER_HANDLE part, int32_t index, GFX_PARAMETER_HANDLE* out);
int Gfx_FindPartParameter(GFX_PARAMETER_HANDLE part, uint32_t name_hash, GFX_PARAMETER_HANDLE* out);
int Gfx_FindPartState(GFX_PARAMETER_HANDLE part, uint32_t state, GFX_PARAMETER_HANDLE* out);
// The four floats a part's static constants load into float register
// `first` of the pixel (pixel 1) or the vertex shader; null when no inline
// float record of its constants sets it (the walk stops at the first
// record of another kind, as the part's draw trusts no more).
float* Gfx_FindPartConstantRegister(const GFX_MATERIAL_PART* part, int32_t pixel, uint32_t first);

// Part render states (class-3 part parameters whose index is the state).
int Gfx_SetPartRenderState(GFX_PARAMETER_HANDLE part, uint32_t state, uint32_t value);
uint32_t Gfx_GetPartRenderState(GFX_PARAMETER_HANDLE part, uint32_t state, int* found);
// Writes through a part-state handle (null handles write nothing); the
// change goes to the node's count.
int Gfx_WritePartStateHandle(GFX_PARAMETER_HANDLE state, uint32_t value);
int Gfx_SetPartBlendMode(GFX_PARAMETER_HANDLE part, int32_t mode);
int Gfx_SetRenderStateOnAllParts(GFX_SCENE_NODE* node, uint32_t state, uint32_t value);
void Gfx_SetBlendModeOnAllParts(GFX_SCENE_NODE* node, int32_t mode);

// Vertex counts of primitive runs.
// (The inverse, Gfx_PrimitivesFromVertices, is the draw recording's.)
uint32_t Gfx_VertexCountFromPrimitives(uint32_t type, uint32_t primitives);
uint32_t Gfx_PrimitiveCount(uint32_t type, uint32_t vertices);

// Queues every passing part of the node into the current command buffer;
// the number queued.
int32_t Gfx_DrawSceneNode(GFX_SCENE_NODE* node, GFX_PART_DRAW_CALLBACK callback, void* argument);
// The same draw in two steps, for a caller that draws one node many times
// over with nothing between that changes the node, its draw list or the
// writer's masks: the passing parts found once (their count, -1 when more
// than `capacity` pass or nothing can be drawn), then queued as
// Gfx_DrawSceneNode queues them (in full again for a node whose
// parameters refresh at a draw, or a count of -1).
int32_t Gfx_FindNodeParts(GFX_SCENE_NODE* node, const GFX_MATERIAL_PART** out, int32_t capacity);
int32_t Gfx_DrawNodeParts(GFX_SCENE_NODE* node, const GFX_MATERIAL_PART* const* parts, int32_t count,
                          GFX_PART_DRAW_CALLBACK callback, void* argument);
