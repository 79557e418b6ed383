// Skinning cloth particles from the model's bone palette, writing the cloth
// mesh's 36-byte vertices from the simulated particles, and the draw binding
// through which a model submits its cloth mesh with its job.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_solver.h"

struct GFX_MODEL;
struct GFX_SCENE_NODE;

// Position, then tangent, normal and bitangent as signed 16-bit normalised
// x, y, z and a 0.
struct CLOTH_RENDER_VERTEX {
  float position[3];
  int16_t tangent[4];
  int16_t normal[4];
  int16_t bitangent[4];
};
static_assert(sizeof(CLOTH_RENDER_VERTEX) == 36, "cloth vertex buffer layout");

// A mesh of a model object: the model drawn, its node table and its count,
// and its morph weights. The cloth vertices go to buffer set 0's stream 0.
struct GFX_MESH_RECORD {
  GFX_MODEL* mesh;
  const GFX_SCENE_NODE* draw_list;
  int32_t count;
  const float* values;
};
struct GFX_MODEL_OBJECT {
  int32_t mesh_count;
  GFX_MESH_RECORD* meshes;
};

// c x 32767 truncated toward zero.
int16_t PlayerModel_QuantiseClothUnit(float c);

// Particles 0 .. count - 1 (whole groups of 8) skinned from the palette and
// placed in simulation space by W (row vectors), as float4 into output.
void PlayerModel_SkinClothParticles(const CLOTH_INSTANCE* instance, uint32_t count, const KZMATRIX* world_to_sim,
                                    const float* palette, float* output);
// The job's output with the processor's writer.
void PlayerModel_WriteClothOutput(CLOTH_JOB_PARAMETERS* job);
void PlayerModel_WriteClothVertices(const CLOTH_INSTANCE* instance, CLOTH_RENDER_VERTEX* output);
void PlayerModel_WriteClothVerticesSse2(const CLOTH_INSTANCE* instance, CLOTH_RENDER_VERTEX* output);

// Null without a mesh record or with a count below 1.
GFX_MESH_RECORD* PlayerModel_GetFirstMesh(GFX_MODEL_OBJECT* object);
// The cloth mesh's vertex buffer record (buffer set 0, stream 0); null when
// the mesh has none.
GFX_MODEL_STREAM* PlayerModel_GetClothVertexBuffer(const GFX_MESH_RECORD* record);
// 1 when the stream holds exactly the instance's render vertices: V of
// 36 bytes, laid out as the vertex writer writes them.
int PlayerModel_IsClothVertexBuffer(const GFX_MODEL_STREAM* stream, const CLOTH_INSTANCE* instance);
// Stores the mesh's vertex buffer in the job (when given) and draws the
// mesh with the part's palette into the current frame.
void PlayerModel_DrawClothPart(GFX_MODEL_OBJECT* object, const GFX_SKINNED_PART* part, CLOTH_JOB_PARAMETERS* job);
