// The on-court player's shorts program: the jersey's joint table (the same
// body template and rig data) with the neck's bearing and helper gain
// 0.011111, no shoulder weights, and six leg-bend weights in the shorts
// part's floats 0-5 instead.
#pragma once

#include "render/rig/programs/body_template.h"
#include "render/rig/rig_program.h"

extern const RIG_BODY_TUNING RIG_FLOOR_SHORTS_TUNING;

// (channels, inputs, outputs, partValues, modelValues): writes outputs
// 0-121 and partValues 0-5; modelValues is not used and may be null.
void Rig_EvaluateFloorShorts(const float* channels, const float* inputs, float* outputs, float* partValues,
                             float* modelValues);
// The six-argument form the computer is bound with; the instance is dropped.
void Rig_EnterFloorShorts(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                          float* outputs, float* partValues, float* modelValues);
