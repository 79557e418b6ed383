// The shared suit body's rig program, run for each person who stands and
// talks on camera (each with his own instance of the one body scene): the
// body's animated joints in sixteen channel slots, measured and posed side
// by side (every left node has its mirror on the right, its constants the
// same but for the sign of x), 33 pairs of bones out, each bone times its
// constant correction, and the driven values of the suit's blend shapes.
//
// The program touches only its arguments and constant data: it runs on
// the thread that replays the frame.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;

constexpr int32_t RIG_SECOND_MODEL_INPUTS = 16;
constexpr int32_t RIG_SECOND_MODEL_PAIRS = 33;
constexpr int32_t RIG_SECOND_MODEL_BONES = 1 + 2 * RIG_SECOND_MODEL_PAIRS;  // the root, then the pairs
constexpr int32_t RIG_SECOND_MODEL_VALUES = 12;

// The channel slots the program reads, in its input order.
extern const int32_t RIG_SECOND_MODEL_SLOTS[RIG_SECOND_MODEL_INPUTS];

// One bone pair: the inputs (indices into the slots) of its left and
// right bone and the left bone's correction: a translation and a turn by
// three binary angles about x, y and z (the right one's is its mirror).
struct RIG_SECOND_MODEL_PAIR {
  uint8_t left, right;
  float correction[3];
  int16_t angles[3] = {};
};
extern const RIG_SECOND_MODEL_PAIR RIG_SECOND_MODEL_PAIR_TABLE[RIG_SECOND_MODEL_PAIRS];

// The measured side of a pose, in the spine's frame: a the raise of the
// upper arm (degrees about the body's forward axis), b the bend at the
// elbow (degrees), the reach from shoulder to wrist and the wrist's height.
struct RIG_SECOND_MODEL_SIDE {
  float a, b, reach, height;
};
// The left side as it stands, the right side mirrored into the left's frame.
void Rig_MeasureSecondModelSide(const float* channels, int32_t right, RIG_SECOND_MODEL_SIDE* out);

// (channels, inputs, outputs, values, extra): outputs the 67 bone
// matrices; values 0 and 3..11 are written, 1 and 2 never; inputs and
// extra are not read.
void Rig_AnnouncerSecondModel(const float* channels, const float* inputs, float* outputs, float* values,
                              float* extra);
// The runner's six-argument form: all but the third passed on.
void Rig_CallAnnouncerSecondModel(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                                  float* outputs, float* partValues, float* modelValues);
