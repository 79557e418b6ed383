// The director operations the rule databases call by number: one row per
// operation in number order, {row of the V1 natives table, the parameter
// kinds as the runtime decodes them, the operation}. The camera cannot
// reach the script runtime, so the shell hands these rows to it; a row
// whose kinds differ from the runtime's class for that number is refused
// there. Kinds: B u8, b s8, H u16, h s16, W u32, w s32, f float, t text;
// a status row returns uint32_t (1 running, 0 done, 2 none).
//
// Literal indices out of range make an operation do nothing.
#pragma once
#include <cstdint>

struct CAMERA_DIRECTOR_NATIVE {
  uint32_t row;
  const char* kinds;
  int32_t status;
  void (*native)();
  // A status row's poll while it runs (null: the native itself).
  void (*resume)() = nullptr;
};

const CAMERA_DIRECTOR_NATIVE* Camera_GetDirectorNatives(int32_t* count);

// The full-screen look family: each row sets one word of the current look
// record, clamped. Colour rows take (alpha, red, green, blue, subject).
struct CAMERA_LOOK_ROW {
  uint32_t row;
  int32_t word;  // first of four words for a colour row
  int32_t colour;
  float low, high;  // the clamp of a one-float row
};
constexpr int32_t CAMERA_LOOK_ROWS = 42;
constexpr int32_t CAMERA_LOOK_FLOAT_MEMBERS = 35;
extern const CAMERA_LOOK_ROW CAMERA_LOOK_TABLE[CAMERA_LOOK_ROWS];
// The one-float members by index 0..34 (the rows' in row order, then the
// word-69 member limited to 0.1..5); null past 34.
const CAMERA_LOOK_ROW* Camera_GetLookFloatMember(int32_t index);
// The value as the look's setter keeps it.
float Camera_ClampLookValue(const CAMERA_LOOK_ROW* row, float value);
// 16-bit angle units of degrees, to the nearest unit, halves away from 0.
int32_t Camera_DegreesToUnits(float degrees);
