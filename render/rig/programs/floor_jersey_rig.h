// The on-court player's jersey program: the whole body template (all
// twenty sections) posing the 122-joint skeleton, and the twenty shoulder
// weights in the jersey part's floats. It reads channels 0, 2-4, 6-10,
// 12-16 and 18-20 and, of inputs, only the look-at target (bytes 48-59) and
// the three look-at weights (bytes 1472-1483).
#pragma once

#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_body_rig_data.h"
#include "render/rig/rig_program.h"

// The jersey's own values: gain 0.010267 of the neck's bearing and helper,
// shoulder weights into partValues 0-19 as numbered.
extern const RIG_BODY_TUNING RIG_FLOOR_JERSEY_TUNING;

// (channels, inputs, outputs, partValues, modelValues): writes outputs
// 0-121 and partValues 0-19; modelValues is not used and may be null.
void Rig_EvaluateFloorJersey(const float* channels, const float* inputs, float* outputs, float* partValues,
                             float* modelValues);
// The six-argument form the computer is bound with; the instance is dropped.
void Rig_EnterFloorJersey(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                          float* outputs, float* partValues, float* modelValues);
