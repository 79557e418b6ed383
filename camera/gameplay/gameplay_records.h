// The data records the gameplay camera's solver kinds read: one record per
// preset for standard and one for wide-screen displays (constant tables in
// preset_records.cpp).
#pragma once
#include <cstdint>

#include "camera/core/camera_math.h"
#include "engine/math/matrix.h"

// Kind 3 and the kinds built on it: one input code 0..14 and its modifier.
struct GameplayRule {
  int32_t input;
  CameraValueModifier modifier;
};

struct GameplayRigRecord {
  int32_t enabled;
  KZVECTOR4 eye_base;
  float base_focal;
  int32_t side_mode;  // 2 the mirror switch mirrors x, 4 it mirrors z
  GameplayRule rules[32];
  float height_range;
  float zoom_range;
  float lean;
  float lane_focal_offset;
  CAMERA_CLAMP_BOX clamp;
  float look_stiffness, look_damping, look_ahead;
  float eye_stiffness, eye_damping;
  float focal_stiffness, focal_damping;
};

struct GameplayRigVariant {
  int32_t enabled;
  float lane_focal_offset;
  GameplayRule rules[32];
  float look_stiffness, look_damping, look_ahead;
  float eye_stiffness, eye_damping;
  float focal_stiffness, focal_damping;
};

struct GameplayRigVenue {
  KZVECTOR4 eye_base;
  float base_focal;
};

// Kinds 9 and 10: per venue code 0..31 an eye base and focal length, the
// working record and nine variants (variant 0 the default).
struct GameplayRigCompound {
  GameplayRigVenue venues[32];
  GameplayRigRecord working;
  GameplayRigVariant variants[9];
};

// Kind 0: 64 floats.
struct GameplayBoxRecord {
  float box_x[2], box_y[2], look_box_z[2], eye_box_z[2];
  CAMERA_CURVE3 look_x, look_y, look_z;
  CAMERA_CURVE3 eye_x;
  CAMERA_CURVE3 eye_y_low, eye_y_high;
  CAMERA_CURVE3 eye_z;
  float focal_range[2];
  float lane_focal_range[2];
  CAMERA_CURVE3 focal_x, focal_z;
  CAMERA_CURVE3 look_ahead;
  float situations[6][3];  // look-at stiffness, damping, look-ahead time
  float eye_stiffness, eye_damping;
  float focal_stiffness, focal_damping;
};
static_assert(sizeof(GameplayBoxRecord) == 64 * 4, "64 floats");

// Kind 1.
struct GameplayOrbitBoxRecord {
  float box_x[2], box_z[2];
  CAMERA_CURVE3 distance_low, distance_high;  // by zoom
  CAMERA_CURVE3 heading, heading_weight;
  CAMERA_CURVE3 pitch_low, pitch_high;  // by height, degrees
  float lane_distance, lane_pitch;
  float focal;
  float blend_time;
  float direction_delay;
  float springs[6][2];  // stiffness, damping per situation
};

// Kind 2 (preset 6).
struct GameplayOrbitRecord {
  float x_range[2], y_range[2], z_range[2];
  CAMERA_CURVE3 distance_high_zoom, distance_low_zoom;
  CAMERA_CURVE3 look_height;
  CAMERA_CURVE3 pitch_low, pitch_high;
  float lane_distance;
  float lane_pitch[2];
  float focal;
  float centre_springs[6][3];
  float look_springs[6][3];
};

// Kind 5 (preset 19).
struct GameplayFixedRecord {
  float focal, z_push, look_stiffness, look_damping, look_ahead;
};

// Kind 6 (preset 20).
struct GameplayRearRecord {
  float focal, look_stiffness, look_damping;
};

// Kind 7 (presets 21 and 22).
struct GameplaySideRecord {
  float x_range[2], y_range[2], z_range[2];
  CAMERA_CURVE3 a, b, c, d;
  float spread[2];
  CAMERA_CURVE3 eye_x, eye_y, eye_z;
  CAMERA_CURVE3 focal_x, focal_z, focal_spread;
  CAMERA_CURVE3 x_split, z_split;
  CAMERA_CURVE3 push, push_limit;
  float look_stiffness, look_damping;
  float eye_stiffness, eye_damping;
  float focal_stiffness, focal_damping;
  float height_range;
  float zoom_range;
};

// Kind 8 (preset 25).
struct GameplayFirstPersonRecord {
  float focal;
  float heading_stiffness, heading_damping;
  float look_stiffness, look_damping;
  float lateral_stiffness, lateral_damping;
};

// The records of a preset (null outside 0..27 and for kind 11, which has
// none).
const void* Camera_GetPresetRecord(int32_t preset, int32_t wide);
