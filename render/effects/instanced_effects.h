// The instanced-effect service: model parts registered as the targets of an
// effect kind, and the instances of each kind queued for the current
// graphics frame (world transforms; at most GFX_EFFECT_INSTANCE_LIMIT a
// frame over every kind). The service starts off: while it is off
// instances are ignored. A frame's queue empties when the next frame
// number is first seen. No effect draws the instances yet.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_MODEL;
struct GFX_SCENE_PART;

constexpr int32_t GFX_EFFECT_KINDS = 8;
constexpr int32_t GFX_EFFECT_INSTANCE_LIMIT = 128;

struct GFX_EFFECT_TARGET {
  GFX_SCENE_PART* record;
  GFX_MODEL* skeleton;
};

void Gfx_SetInstancedEffectsEnabled(int32_t on);
int32_t Gfx_AreInstancedEffectsEnabled();
// The kind's target (a later registration replaces it); a kind outside
// 0..GFX_EFFECT_KINDS-1 is ignored.
void Gfx_RegisterEffectTarget(int32_t kind, GFX_SCENE_PART* record, GFX_MODEL* skeleton);
GFX_EFFECT_TARGET Gfx_GetEffectTarget(int32_t kind);
// One instance of the kind this frame; ignored while off, for a bad kind,
// a null transform or a full queue.
void Gfx_AddEffectInstance(int32_t kind, const KZMATRIX* world);
// This frame's instances of the kind, copied into `out` (up to `capacity`);
// the count queued.
int32_t Gfx_GetEffectInstances(int32_t kind, KZMATRIX* out, int32_t capacity);
// Targets forgotten, the queue emptied, the service off.
void Gfx_ResetInstancedEffects();
