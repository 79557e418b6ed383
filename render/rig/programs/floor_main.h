// The on-court player's main rig program: the body on the template
// skeleton (outputs 0-32 in place, the template's outputs from 33 moved up
// by 29), the face group in outputs 33-61, fifteen part values and ten
// model values. Every number comes from the instance's rig constant block
// (block float k is the float at byte 4k), read in place: the driver
// network's 1,480 terms (input and constant remaps, three- and four-knot
// curves) add into 151 driver sums, and the body template runs on the
// block's constants.
#pragma once
#include <cstdint>

#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_main_layout.h"
#include "render/rig/rig_program.h"

struct GFX_SCENE_INSTANCE;

constexpr int32_t RIG_FLOOR_INPUT_COUNT = 70;
constexpr int32_t RIG_FLOOR_TERM_COUNT = 1480;
constexpr int32_t RIG_FLOOR_CONSTANT_REMAPS = 81;
constexpr int32_t RIG_FLOOR_PART_VALUES = 15;

// A term's form, by the input that drives it.
constexpr uint8_t RIG_FLOOR_REMAP = 0;
constexpr uint8_t RIG_FLOOR_CURVE3 = 1;
constexpr uint8_t RIG_FLOOR_CURVE4 = 2;

// One input of the network in evaluation order: its byte in inputs, the
// form of its terms, how many, and how many part-value remaps follow them.
struct RIG_FLOOR_INPUT_TERMS {
  uint16_t input;
  uint8_t kind, terms, parts;
};

// The network's wiring. The inputs in evaluation order; then, per term in
// that order (each input's terms, its part-value remaps, then the 81
// constant remaps), the place it feeds: a block float k >= 0 is the sum
// whose rest value is block float k, -1 - p is partValues p. Records follow
// from the order: input remaps from float 5784 down by 4, curves from 9840
// down by 8, constant remaps from 1035 down by 5.
extern const RIG_FLOOR_INPUT_TERMS RIG_FLOOR_INPUT_ORDER[RIG_FLOOR_INPUT_COUNT];
extern const int16_t RIG_FLOOR_TERM_PLACE[RIG_FLOOR_TERM_COUNT];

// What the driver stage hands the face group. sum[k] is the sum whose rest
// value is block float k: 475-625 final (475 and 476 the two differences,
// 553 and 554 the rest values as they stand), and the face group's own
// sums 583, 592, 599, 608 and 168-172 holding their rest value plus the
// network's terms for them (the face group adds its eye-look curves). Other
// entries are not written.
struct RIG_FLOOR_FACE_INPUT {
  float sum[626];
  float remap627;  // the eye-look source weight, remap 627 of input 1488
  float remap631;  // the head-follow weight, remap 631 of input 1484
};

// The term records. An input remap (gain, offset, upper, lower), a constant
// remap (x, then the same four), the remaps 627 and 631 (gain, upper,
// lower, offset). x is first raised to the lower bound, then held to the
// upper one: a NaN stays NaN, and lower above upper gives (upper - lower)
// gain + offset.
float RigFloor_InputRemap(const float* record, float x);
float RigFloor_ConstantRemap(const float* record);
float RigFloor_OrderedRemap(const float* record, float x);

// The block of a bound instance: its math-node constants, or null when it
// carries none.
const float* RigFloor_GetBlock(const GFX_SCENE_INSTANCE* instance);

// The driver stage: partValues 0-14, modelValues 0-7 (inputs 564, 692, 820,
// 1204, 1332, 1396, 1460, 1668), the sums and the two remaps into face.
void RigFloor_EvaluateDrivers(const float* block, const float* inputs, float* partValues, float* modelValues,
                              RIG_FLOOR_FACE_INPUT* face);
// The body's constants gathered from the block into the template's record.
void RigFloor_GatherBody(const float* block, RIG_BODY_CONSTANTS* k);

// (channels, inputs, instance, outputs, partValues, modelValues): 53
// channels, the 1,700-byte input block, the instance whose math-node
// constants are the block (at least RIG_FLOOR_BLOCK_BYTES), 151 outputs,
// partValues 0-14 and modelValues 0-9 written.
void Rig_EvaluateFloorMain(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                           float* outputs, float* partValues, float* modelValues);
// The same run on a block given directly.
void RigFloor_EvaluateWithBlock(const float* block, const float* channels, const float* inputs, float* outputs,
                                float* partValues, float* modelValues);
