// The cloth solver: advances one instance by one frame. Pinned particles
// follow the skinned skeleton exactly; free ones move by damped Verlet
// integration under a force and part of the root's motion, then distance,
// minimum-distance and capsule passes correct them.
//
// Every kernel has two forms: one with SSE float operations and scalar index
// decoding, and one with SSE2 integer vectors and the approximate reciprocal
// square root. PlayerModel_RunClothSimulation picks one by the processor
// (Main_HasSse2, handed down through the render services); tests call both.
// The forms agree to about 1e-4.
//
// Runs on a cloth worker, one job of an instance at a time; it reads the
// palette and the resource's arrays and writes only the instance.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/command/render_state.h"
#include "render/playermodel/cloth/cloth_resource.h"

struct GFX_MODEL_STREAM;

// The record a model's skinned mesh is drawn through: its bone palette
// (3x4 row-major matrices of 48 bytes, translation in the fourth column,
// matrix 0 the model's root; Gfx_PaletteEntries of the header gives the
// count) and the visibility words of its draw (null: every entry).
struct GFX_SKINNED_PART {
  GFX_PALETTE_BLOCK palette;
  const uint32_t* words;
};

// What a cloth job's submitter gets back and what the solver reads.
struct CLOTH_JOB_PARAMETERS {
  CLOTH_INSTANCE* instance;
  const GFX_SKINNED_PART* part;
  GFX_MODEL_STREAM* vertex_buffer;  // set by PlayerModel_DrawClothPart
  void* output;                     // PlayerModel_ClothOutputSize bytes, 128-aligned, or null
  float scale;
  alignas(16) float force[4];  // world space, w 0
  int32_t reset;
  float dt;
};

// The palette's matrices (12 floats each); null when the part has none.
const float* PlayerModel_GetClothPalette(const GFX_SKINNED_PART* part);
// 1 when the part's palette holds the root and every bone the instance's
// skin bindings name (CLOTH_RESOURCE::bone_count); a job whose palette is
// shorter is not submitted, and a run of one does nothing.
int PlayerModel_ClothPaletteFits(const CLOTH_INSTANCE* instance, const GFX_SKINNED_PART* part);

// Reset when asked, then one step, with the processor's kernels.
void PlayerModel_RunClothSimulation(CLOTH_JOB_PARAMETERS* job);
void PlayerModel_RunClothSimulationSse2(CLOTH_JOB_PARAMETERS* job);
void PlayerModel_ResetCloth(CLOTH_INSTANCE* instance, const float* palette, float scale);
void PlayerModel_ResetClothSse2(CLOTH_INSTANCE* instance, const float* palette, float scale);
// A dt that is not finite runs no substep (as dt = 0 does).
void PlayerModel_StepCloth(CLOTH_INSTANCE* instance, const float* palette, float scale, const float force[4], float dt);
void PlayerModel_StepClothSse2(CLOTH_INSTANCE* instance, const float* palette, float scale, const float force[4],
                               float dt);

// World to simulation (row vectors) from root matrix 0 (3x4); writes the
// instance's output matrix.
KZMATRIX PlayerModel_ComputeClothSpaces(CLOTH_INSTANCE* instance, const float* root, float scale);
// One substep: increments for the P pinned particles, force step G and
// inertia step C (float4, w 0), effective substep h'.
void PlayerModel_IntegrateCloth(CLOTH_INSTANCE* instance, const float* increments, const float force_step[4],
                                const float inertia_step[4], float substep);
void PlayerModel_SolveClothDistances(CLOTH_INSTANCE* instance);
void PlayerModel_SolveClothDistancesSse2(CLOTH_INSTANCE* instance);
void PlayerModel_SolveClothMinDistance(CLOTH_INSTANCE* instance);
void PlayerModel_SolveClothMinDistanceSse2(CLOTH_INSTANCE* instance);

// Truncates toward zero to a; a when x <= a, else a + 1.
int32_t Util_CeilToInt(float x);


// The step's target buffer (16 P bytes, at most 64 KiB) for steps on the
// calling thread: a 128-aligned block of CLOTH_TARGET_BYTES that the thread
// owns, or null for a buffer on the step's own stack.
constexpr uint32_t CLOTH_TARGET_BYTES = 65536;
void PlayerModel_SetClothTargetBlock(void* block);
