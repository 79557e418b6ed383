#include "render/rig/programs/floor_jersey_rig.h"

#include "render/rig/programs/body_template.h"

constexpr RIG_BODY_TUNING RIG_FLOOR_JERSEY_TUNING = {
    0.0102669997f, 0.0102669997f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}};

void Rig_EvaluateFloorJersey(const float* channels, const float* inputs, float* outputs, float* partValues,
                             float*) {
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  alignas(16) RIG_BODY_FRAME f;
  RigBody_Begin(&f, channels, inputs, outputs, partValues, RIG_BODY_OUTPUT_MAP{0}, RIG_FLOOR_JERSEY_TUNING);
  RigBody_EvaluateAll(&f, k);
}

void Rig_EnterFloorJersey(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                          float* partValues, float* modelValues) {
  Rig_EvaluateFloorJersey(channels, inputs, outputs, partValues, modelValues);
}
