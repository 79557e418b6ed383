// The user-driven camera of the replay, the highlight editor and a player
// selection screen: a target point moved over the court, a camera turned
// around it (yaw and pitch as 16-bit angles, 65536 a turn) at a distance,
// and a target that may snap onto one of a list of preset points near it.
// Each update reads one controller slot (through GFX_RENDER_SERVICES),
// applies the tuning's limits, derives the eye, keeps it in a box that
// widens with height and eases the smoothed target and eye (what the view
// uses) toward the computed ones. A marker part of a scene shows the target
// on the floor.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;

// Flag bits.
constexpr uint32_t ORBIT_CAMERA_SNAP_MASK = 0x3;  // the snap state
constexpr uint32_t ORBIT_CAMERA_SNAP_SMOOTHED = 0x4;  // the smoothed vectors jump at the next update
constexpr uint32_t ORBIT_CAMERA_INPUT_OFF = 0x8;
constexpr uint32_t ORBIT_CAMERA_STICK_WAIT = 0x10;  // the stick counts once it has been in its dead zone

// Snap states.
constexpr uint32_t ORBIT_CAMERA_SNAP_NONE = 0;
constexpr uint32_t ORBIT_CAMERA_SNAP_FREE = 1;
constexpr uint32_t ORBIT_CAMERA_SNAP_SEEKING = 2;
constexpr uint32_t ORBIT_CAMERA_SNAP_LOCKED = 3;

// Axes read besides the map's stick.
constexpr int32_t ORBIT_CAMERA_SECOND_STICK_X = 14;
constexpr int32_t ORBIT_CAMERA_SECOND_STICK_Y = 15;
constexpr int32_t ORBIT_CAMERA_ZOOM_TRIGGER = 16;
// The slot word that turns the second stick on, and its two buttons.
constexpr int32_t ORBIT_CAMERA_SECOND_STICK_WORD = 3;
constexpr uint32_t ORBIT_CAMERA_SECOND_STICK_TURN = 1u << 28;
constexpr uint32_t ORBIT_CAMERA_SECOND_STICK_PAN = 1u << 29;

// The marker: a scene resource and its part keyed "ball".
constexpr uint32_t ORBIT_CAMERA_MARKER_SCENE = 0xc841436fu;
constexpr uint32_t ORBIT_CAMERA_MARKER_SCENE_TYPE = 0xe26c9b5du;
constexpr uint32_t ORBIT_CAMERA_MARKER_PART = 0x7432485bu;

struct ORBIT_CAMERA_TUNING {
  float smoothing_rate;
  float distance_min, distance_max;
  float zoom_rate;
  int32_t pitch_min, pitch_max;  // 16-bit angle units
  int32_t pitch_speed, yaw_speed;  // units a second at full deflection
  float move_speed_factor, move_speed_min, move_speed_max;
  float pan_speed;
  float snap_radius;
  float target_x_max, target_x_min;
  float target_y_max;
  float leave_height;  // the target's height when it leaves a preset
  float target_y_min;
  float target_z_max, target_z_min;
  float eye_x_max, eye_x_min;
  float eye_y_max, eye_y_min;
  float eye_z_max, eye_z_min;
  float widening_height;  // above it the eye's x and z ranges grow
  float x_widening, z_widening;  // per unit of height above it
  float rotation_scale_factor;  // 0: turns at scale 1
};

struct ORBIT_CAMERA_CONTROLS {
  float dead_zone;
  uint32_t zoom_in, zoom_out;  // button masks
  int32_t stick_x_axis, stick_y_axis;
  uint32_t move_pos_x, move_neg_x, move_pos_z, move_neg_z, move_pos_y, move_neg_y;
  uint32_t pan_modifier;  // 0: none
};

extern const ORBIT_CAMERA_TUNING ORBIT_CAMERA_DEFAULT_TUNING;
extern const ORBIT_CAMERA_CONTROLS ORBIT_CAMERA_DEFAULT_CONTROLS;

struct alignas(16) ORBIT_CAMERA {
  float target[4];
  float eye[4];
  float smoothed_target[4];
  float smoothed_eye[4];
  float previous_target[4];
  float previous_eye[4];
  float preset[4];  // the preset point the target is locked to
  int32_t preset_index;
  uint32_t flags;
  float distance;
  int32_t yaw, pitch;  // 16-bit angles
  uint32_t released_mask;  // bit b: button b has been seen released
  const ORBIT_CAMERA_TUNING* tuning;
  const ORBIT_CAMERA_CONTROLS* controls;
};

// Finds the marker, puts every vector at (0, 0, 0, 1), locks onto the preset
// index (seeks when it is negative), then resolves with snapping. Null
// tuning or controls take the defaults.
void Gfx_InitOrbitCamera(ORBIT_CAMERA* camera, int32_t preset_index, float distance, int32_t yaw, int32_t pitch,
                         const ORBIT_CAMERA_TUNING* tuning, const ORBIT_CAMERA_CONTROLS* controls);
// Presets are 16 bytes each (x, y, z, w).
void Gfx_UpdateOrbitCamera(ORBIT_CAMERA* camera, int32_t slot, float dt, const float (*presets)[4],
                           int32_t preset_count);
void Gfx_SettleOrbitCamera(ORBIT_CAMERA* camera);
void Gfx_SetOrbitCameraControls(ORBIT_CAMERA* camera, const ORBIT_CAMERA_CONTROLS* controls);
void Gfx_OrbitCameraInput(ORBIT_CAMERA* camera, int32_t slot, float dt, const float (*presets)[4],
                          int32_t preset_count);
// With snap the smoothed vectors take the computed ones; otherwise they move
// toward them by the smoothing rate over dt.
void Gfx_ResolveOrbitCamera(ORBIT_CAMERA* camera, float dt, int32_t snap);
// The smoothed vectors jump to the computed ones now.
void Gfx_SnapOrbitCamera(ORBIT_CAMERA* camera);
// Every vector back to (0, 0, 0, 1), no tuning or controls: a cleared
// camera is not updated until it is initialised again.
void Gfx_ClearOrbitCamera(ORBIT_CAMERA* camera);
// Places the marker's first world matrix under the target on the floor and
// draws it; nothing without a marker.
void Gfx_PlaceOrbitCameraMarker(const ORBIT_CAMERA* camera);
// The preset nearest the target in x and z in *out_index (-1 without
// presets); 1 when it lies within the snap radius.
int32_t Gfx_FindNearestPreset(int32_t preset_count, const ORBIT_CAMERA* camera, const float (*presets)[4],
                              int32_t* out_index);
// The first 128-byte part whose key is the key; null when none (or no scene).
GFX_SCENE_PART* Gfx_FindScenePart(const GFX_SCENE_INSTANCE* scene, uint32_t key);
// Zeroes 18 pairs of words.
void Gfx_ClearOrbitCameraPairs(uint32_t pairs[36]);
