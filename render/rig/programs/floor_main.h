// The on-court player's main rig program: the body on the template
// skeleton (outputs 0-32 in place, the template's outputs from 33 moved up
// by 29), the face group in outputs 33-61 (floor_face_group.h), fifteen
// part values and ten model values. Every number comes from the instance's rig constant block
// (block float k is the float at byte 4k), read in place: the driver
// network's 1,480 terms (input and constant remaps, three- and four-knot
// curves) add into 151 driver sums, and the body template runs on the
// block's constants.
#pragma once
#include <cstdint>

#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_face_group.h"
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

// The lid sums of the face group (RIG_FACE_LID order): the block float of
// each one's rest value, how many of the network's terms it takes and how
// many of them come before its eye-look curves (the rest come after).
struct RIG_FLOOR_LID_ROW {
  int16_t rest;
  uint8_t terms, before;
};
inline constexpr RIG_FLOOR_LID_ROW RIG_FLOOR_LID_ROWS[RIG_FACE_LIDS] = {
    {599, 8, 5}, {171, 2, 1}, {608, 7, 6}, {172, 5, 3}, {583, 8, 5},
    {169, 2, 1}, {592, 7, 6}, {170, 3, 2}, {168, 5, 3}};
constexpr int32_t RIG_FLOOR_HANDED_TERMS = 47;
// The places from here up hold the handed terms, one each: the lid sums'
// terms lid by lid, each lid's in its order of addition.
constexpr int16_t RIG_FLOOR_HANDED_PLACE = 626;

// The place of term `position` (from 0, in order of addition) of the lid
// sum whose rest value is block float `rest`; -32768 for no such term.
constexpr int16_t RigFloor_HandedPlace(int32_t rest, int32_t position) {
  int32_t slot = 0;
  for (const RIG_FLOOR_LID_ROW& row : RIG_FLOOR_LID_ROWS) {
    if (row.rest == rest)
      return position >= 0 && position < row.terms ? static_cast<int16_t>(RIG_FLOOR_HANDED_PLACE + slot + position)
                                                   : INT16_MIN;
    slot += row.terms;
  }
  return INT16_MIN;
}

// The network's wiring. The inputs in evaluation order; then, per term in
// that order (each input's terms, its part-value remaps, then the 81
// constant remaps), the place it feeds: a block float k in 477-625 is the
// driver sum whose rest value is block float k (its terms added in
// evaluation order), -1 - p is partValues p, and from
// RIG_FLOOR_HANDED_PLACE up a term of a lid sum. Records follow from the
// order: input remaps from float 5784 down by 4, curves from 9840 down by 8,
// constant remaps from 1035 down by 5.
extern const RIG_FLOOR_INPUT_TERMS RIG_FLOOR_INPUT_ORDER[RIG_FLOOR_INPUT_COUNT];
extern const int16_t RIG_FLOOR_TERM_PLACE[RIG_FLOOR_TERM_COUNT];

// The term records. An input remap (gain, offset, upper, lower), a constant
// remap (x, then the same four); the remaps 627 and 631 are the template's
// (gain, upper, lower, offset) form, RigBody_OrderedRemap. x is first
// raised to the lower bound, then held to the upper one: a NaN stays NaN,
// and lower above upper gives (upper - lower) gain + offset.
float RigFloor_InputRemap(const float* record, float x);
float RigFloor_ConstantRemap(const float* record);

// The block of a bound instance: its math-node constants, or null when it
// carries none.
const float* RigFloor_GetBlock(const GFX_SCENE_INSTANCE* instance);

// The driver stage: partValues 0-14, modelValues 0-7 (inputs 564, 692, 820,
// 1204, 1332, 1396, 1460, 1668), and into `face` the driver sums (475 and
// 476 the two differences, 553, 554, 583, 592, 599 and 608 their rest
// values), the lid sums' heads and tails and the two remaps (627 the
// look weight, 631 the follow weight). The neck point and eye angles are
// the body's to fill.
void RigFloor_EvaluateDrivers(const float* block, const float* inputs, float* partValues, float* modelValues,
                              RIG_FACE_GROUP_INPUT* face);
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
