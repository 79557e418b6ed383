// The on-court player's secondary program: the body template's joints with
// the thirty finger joints articulated from channels 23-52 in place of the
// template's rigid fingers, the template's shoulder weights in partValues
// entries of its own, twelve limb-bend and hand-aim weights beside them, and
// ten weights in the model's frame values for its materials.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/rig_program.h"

constexpr int32_t RIG_SECONDARY_FINGER_CHANNELS = 30;
constexpr int32_t RIG_SECONDARY_FIRST_FINGER_CHANNEL = 23;

// The finger channels' rig data, by channel - 23 (+x hand 0-14, -x hand
// 15-29, finger f joint j at 3f + j). The S of a finger channel is the body's
// bind of its output, so the output stage takes back the import's S^T. The
// -x hand's second and third joints share the +x hand's T: t holds the
// fifteen +x T and then the five -x first joints'.
struct alignas(16) RIG_SECONDARY_CONSTANTS {
  alignas(16) KZMATRIX t[20];
  alignas(16) KZVECTOR4 offset[RIG_SECONDARY_FINGER_CHANNELS];
};

extern const RIG_SECONDARY_CONSTANTS RIG_FLOOR_SECONDARY_TABLE;
extern const RIG_BODY_TUNING RIG_FLOOR_SECONDARY_TUNING;

// The T of finger channel c (23-52).
const KZMATRIX& RigSecondary_FingerT(int32_t channel);
// The output of finger channel c and the output it hangs from.
int32_t RigSecondary_FingerOutput(int32_t channel);
int32_t RigSecondary_FingerParent(int32_t channel);

// The articulated finger joint, shared by the programs that pose fingers
// from channels: the import (S^T R S T, with the channel's translation plus
// the offset turned by the parent joint's S, w 1) and the joint (the
// import's rotation with T taken out and put back, at the import's
// translation, under its parent output).
void RigFinger_Import(const KZMATRIX& channel, const KZMATRIX& s, const KZMATRIX& t, const KZVECTOR4& offset,
                      const KZMATRIX& parent_s, KZMATRIX* local);
void RigFinger_Joint(const KZMATRIX& local, const KZMATRIX& t, const KZMATRIX& parent, KZMATRIX* out);

// (channels, inputs, outputs, partValues, modelValues): writes outputs
// 0-121, partValues 1-10, 12-21 and 23-34 (0, 11 and 22 are left as they
// are) and modelValues 0-9.
void Rig_EvaluateFloorSecondary(const float* channels, const float* inputs, float* outputs, float* partValues,
                                float* modelValues);
// The six-argument form the computer is bound with; the instance is dropped.
void Rig_EnterFloorSecondary(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                             float* outputs, float* partValues, float* modelValues);
