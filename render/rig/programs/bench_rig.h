// The bench player model's two rig programs: 23 pose channels in, 32 bone
// matrices out. Both compute the same function with one body and one
// constant table; the model binds A to its first scene instance and B to
// its second, through the entry adapters.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/rig/rig_program.h"

constexpr int32_t RIG_BENCH_CHANNELS = 23;
constexpr int32_t RIG_BENCH_OUTPUTS = 32;

// The rig data both programs read: S and T of the channel imports (rows
// 0-2 read; T7 is T3), the constant joints, the pelvis bind, then points
// and offsets in centimetres (w 0 for offsets, 1 for points). Arm and leg
// "a" are channels 10-14 (+x) and 2-4 (-x), "b" channels 16-20 and 6-8.
struct alignas(16) RIG_BENCH_DATA {
  KZMATRIX s9, t9, s10, t10, s16, t16, s2, t2, s6, t6, s3, t3, s7, s12, t12, s18, t18, s4, t4, s8, t8, s13, t13, s19,
      t19;
  KZMATRIX shoulder_a, shoulder_b, chest, pelvis_bind;
  KZMATRIX hip_a, hip_b;
  // Translation offsets of the imports, by channel.
  KZVECTOR4 o9, o10, o15, o16, o3, o7, o12, o18, o4, o8, o13, o19, o14, o20;
  KZVECTOR4 pelvis_target_spine, pelvis_target_root, pelvis_position;
  KZVECTOR4 thigh_up_a, thigh_up_b, arm_up_a, arm_up_b;
  // Segment translations along the parent's y axis: per arm the two
  // upper-arm twist segments, the elbow, the two forearm ones and the hand;
  // per leg the two thigh twist segments, the knee and the ankle.
  KZVECTOR4 arm_a[6], arm_b[6], leg_a[4], leg_b[4];
};
extern const RIG_BENCH_DATA RIG_BENCH_TABLE;

// (channels, inputs, outputs, partValues, modelValues): reads channels 0,
// 2-4, 6-10, 12-16 and 18-20 and writes outputs 0-31; the other three
// arguments are not used and may be null.
void Rig_EvaluateBenchA(const float* channels, const float* inputs, float* outputs, float* partValues,
                        float* modelValues);
void Rig_EvaluateBenchB(const float* channels, const float* inputs, float* outputs, float* partValues,
                        float* modelValues);
// The six-argument forms a computer is bound with; the instance is dropped.
void Rig_EnterBenchA(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance, float* outputs,
                     float* partValues, float* modelValues);
void Rig_EnterBenchB(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance, float* outputs,
                     float* partValues, float* modelValues);

// The shoulder drive of one arm in 16-bit angle units from its elbow's
// height above the chest joint (cm), clamped to 12.858..45: 0 at the low
// end, 89 degrees at the high one, positive for arm A (the +x arm) and
// negative for arm B. NaN counts as low.
int32_t Rig_BenchShoulderDrive(float elbow_height, int32_t arm_b);
