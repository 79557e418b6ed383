// The form every rig program shares: one frame of a model's animated
// channels in, its bone matrices and a few floats out. Programs are pure
// straight-line code; the math-node computers are their only callers.
#pragma once

struct GFX_SCENE_INSTANCE;

// (channels, inputs, instance, outputs, partValues, modelValues). channels:
// 4x4 row-major float matrices, channel k at float 16*k; inputs: the model's
// input value block or null; outputs: 4x4 matrices, 16-byte aligned, written
// for every bone entry on every run; partValues / modelValues: float arrays
// written at fixed indices, null for programs that do not write them.
using RIG_PROGRAM = void (*)(const float* channels, const float* inputs,
                             const GFX_SCENE_INSTANCE* instance, float* outputs,
                             float* partValues, float* modelValues);
