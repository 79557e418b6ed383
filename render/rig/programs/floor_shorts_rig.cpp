#include "render/rig/programs/floor_shorts_rig.h"

#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_jersey_rig.h"

// No shoulder weights reach partValues: the clavicle sector weights and the
// armpit helpers' gates stay in working storage.
constexpr RIG_BODY_TUNING RIG_FLOOR_SHORTS_TUNING = {
    0.0111109996f, 0.0111109996f, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

namespace floor_shorts_rig_local {

// The leg-bend weights: forward swing of each thigh up to 60 degrees,
// backward down to -90, and the shin's bend up to 90.
struct FLOOR_SHORTS_BENDS {
  RIG_REMAP forward, backward, shin;
};
constexpr FLOOR_SHORTS_BENDS kBends = {
    {0.0f, 60.0f, 0.0f, 0.0166669991f, 0.0f},
    {-90.0f, 0.0f, 90.0f, -0.0111109996f, 1.0f},
    {0.0f, 90.0f, 0.0f, 0.0111109996f, 0.0f},
};

}  // namespace floor_shorts_rig_local

void Rig_EvaluateFloorShorts(const float* channels, const float* inputs, float* outputs, float* partValues,
                             float*) {
  using namespace floor_shorts_rig_local;
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  alignas(16) RIG_BODY_FRAME f;
  RigBody_Begin(&f, channels, inputs, outputs, partValues, RIG_BODY_OUTPUT_MAP{0}, RIG_FLOOR_SHORTS_TUNING);
  RigBody_ImportChannels(&f, k);

  // Thighs with their own T, shins with the T they share.
  const float a6 = RigBody_ChannelBend(&f, k, 6, 6), a2 = RigBody_ChannelBend(&f, k, 2, 2);
  const float a7 = RigBody_ChannelBend(&f, k, 7, 3), a3 = RigBody_ChannelBend(&f, k, 3, 3);
  partValues[0] = RigBody_Remap(kBends.forward, a6);
  partValues[1] = RigBody_Remap(kBends.forward, a2);
  partValues[2] = RigBody_Remap(kBends.backward, a6);
  partValues[3] = RigBody_Remap(kBends.backward, a2);
  partValues[4] = RigBody_Remap(kBends.shin, a7);
  partValues[5] = RigBody_Remap(kBends.shin, a3);

  RigBody_TorsoLegsAndHead(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) RigBody_Arm(&f, k, arm);
  RigBody_ArmpitGates(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) RigBody_Armpit(&f, k, arm);
  RigBody_ShoulderStretch(&f, k);
  RigBody_SideStretch(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) RigBody_Fingers(&f, k, arm);
  RigBody_OutputStage(&f, k);
}

void Rig_EnterFloorShorts(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                          float* partValues, float* modelValues) {
  Rig_EvaluateFloorShorts(channels, inputs, outputs, partValues, modelValues);
}
