// The HORSE aim record: the launch angle from the power control, the
// ball's path from the release point to the target under gravity, and the
// shot meter whose stop decides the launch speed factor and the sideways
// error. A computer shooter gets the same record and picks his meter stop
// by chance. Two static records: 1, and 2 for the second ball of a
// two-ball shot. Heights and distances in cm, angles in binary units
// (65536 per turn). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t HORSE_AIM_PATH_POINTS = 350;
constexpr float HORSE_AIM_METER_UNITS = 349.0f;
constexpr float HORSE_AIM_GRAVITY = 926.592f;  // cm/s^2

struct HORSE_AIM_SAMPLE {
  float point[4];
  float velocity[4];
};

class HORSE_AIM {
 public:
  virtual ~HORSE_AIM() = default;
  void* meter_model;
  float window_sizes[5];  // meter units per street difficulty level
  float error_scale;      // cm
  GAME_ACTOR* shooter;
  int32_t state;  // 0 idle, 1 aiming, 2 charging, 3 delay, 4 metering, 5 follow-through, 6 done
  int32_t released;
  float difficulty_x;  // 0..130
  float power;         // 0..1
  int32_t launch_angle;
  int32_t held_buttons;
  float phase_timer;
  int32_t bank_call, swish_call;
  HORSE_AIM_SAMPLE samples[6];
  int32_t sample_count;
  float path[HORSE_AIM_PATH_POINTS][4];
  float apex[4];
  int32_t apex_index;
  float launch_velocity[3];  // cm/s
  float path_distance;       // arc length / 348
  float arc_length;
  float window_half_width;  // meter units
  float meter_result;       // 0..349
  float quality;            // 0.85..1.15
  float meter_fill, previous_fill;  // s
  float meter_period;               // 0.25..2.5 s
  float meter_direction;            // +1 or -1
  float centre;                     // meter units
  float computer_target;            // -1 until chosen
  float countdown;
  float release_point[4], target[4], bank_target[4], stored_target[4];
  int32_t angle_raised;
  int32_t power_control, shoot_buttons, call_button;
  int32_t controller_slot;  // -1 for a computer shooter
};

// Record 1 or 2; null for any other number.
HORSE_AIM* HorseAim_GetRecord(int32_t n);

// The overlay's call questions: 1 while an aim runs (state not 0) with the
// call set.
int32_t HorseAim_IsBankCalled(const HORSE_AIM* aim);
int32_t HorseAim_IsSwishCalled(const HORSE_AIM* aim);

// The vertical launch speed and flight time that bring a ball launched at
// the angle over the horizontal distance to the height difference: the
// closed form's speed (400 cm/s where it is not finite) refined by a
// simulated search down and up; the descending variant keeps only times
// after the ball has started to fall, the ascending one only times while
// it rises. Neither run finding one: 400 cm/s and 1 s.
struct HORSE_LAUNCH {
  float vertical_speed;
  float time;
};
HORSE_LAUNCH HorseAim_SolveLaunch(int32_t angle, float distance, float height, int32_t descending);

// The path at the requested angle into path (350 points): the angle raised
// to the slope floor when below it (flagged, the interpolated solution),
// the launch velocity, the apex, the arc length and path distance, the
// meter window at the street difficulty level and the meter period.
void HorseAim_ComputePath(HORSE_AIM* aim, float (*path)[4], int32_t angle);

// The meter: one frame of the swing (each full swing raises x by 8 up to
// 130), the stop's result and quality, and the quality of a position.
void HorseAim_AdvanceMeter(HORSE_AIM* aim);
void HorseAim_TakeMeterResult(HORSE_AIM* aim);
float HorseAim_MeterQuality(const HORSE_AIM* aim, float position);
// The sideways error factor 0..1 (a computer's draws: one for the miss
// chance, one for the spread).
float HorseAim_GetAccuracy(const HORSE_AIM* aim);
// The meter centre from the launch speed.
void HorseAim_UpdateCentre(HORSE_AIM* aim);
// A computer shooter's chance to stop inside the window: by the street
// difficulty level, his overall rating and the difficulty x.
float HorseAim_GetComputerChance(int32_t level, float rating, float x);
// The computer's meter target, drawn once: the centre or near it on
// success, 2w..6w to either side on failure; 0..349.
void HorseAim_ChooseComputerTarget(HORSE_AIM* aim, float rating, int32_t level);

// The overlay model's pose: one entry a bone, at a point of the overlay's
// screen rectangle, turned in the screen plane (binary units) and scaled.
constexpr int32_t HORSE_AIM_ARC_BONES = 24;
constexpr int32_t HORSE_AIM_WINDOW_BONES = 8;
constexpr float HORSE_AIM_OVERLAY_WIDTH = 640.0f;  // the overlay's screen rectangle
constexpr float HORSE_AIM_OVERLAY_HEIGHT = 480.0f;
// The overlay model: a scene and its part under these keys; joint 0 the
// root, then the path strip's bones, the two window strips', the result
// marker and the target marker.
constexpr uint32_t HORSE_AIM_OVERLAY_SCENE = 0x3f6a1c25u;
constexpr uint32_t HORSE_AIM_OVERLAY_PART = 0x3f6a1c26u;
constexpr int32_t HORSE_AIM_OVERLAY_JOINTS = 1 + HORSE_AIM_ARC_BONES + 2 * HORSE_AIM_WINDOW_BONES + 2;
struct HORSE_AIM_OVERLAY_BONE {
  float x, y;
  int32_t turn;
  float scale;
};
struct HORSE_AIM_OVERLAY_POSE {
  HORSE_AIM_OVERLAY_BONE path[HORSE_AIM_ARC_BONES];
  int32_t windows_shown;  // states 3 and 5
  HORSE_AIM_OVERLAY_BONE windows[2][HORSE_AIM_WINDOW_BONES];
  HORSE_AIM_OVERLAY_BONE result, target;
};

// What the record asks of the input and overlay layers; a null entry reads
// nothing (no power, no buttons) and plays no sound.
struct HORSE_AIM_SERVICES {
  float (*analog)(int32_t slot, int32_t control);  // 0..1
  uint32_t (*held_buttons)(int32_t slot);
  uint32_t (*pressed_buttons)(int32_t slot);  // pressed this frame
  void (*click_sound)();
  // The arc display: a world point through the view (null: the current
  // one) to 0..1 of its screen, x right and y down (0 behind the eye); the
  // view's eye; and the posed overlay model drawn.
  int32_t (*project)(const void* view, const float world[4], float screen[2]);
  int32_t (*camera_position)(const void* view, float out[4]);
  void (*draw_overlay)(const HORSE_AIM_OVERLAY_POSE* pose, const void* view);
};
void HorseAim_SetServices(const HORSE_AIM_SERVICES* services);
const HORSE_AIM_SERVICES& HorseAim_GetServices();

constexpr float HORSE_AIM_BACKBOARD_Z = 1310.64f;
constexpr float HORSE_AIM_METER_HOLD_LIMIT = 20.0f;  // s of metering before a forced release

void HorseAim_Begin(HORSE_AIM* aim, GAME_ACTOR* actor, const float release[4], const float target[4], int32_t bank,
                    int32_t swish, float x, int32_t slot, int32_t power_control, int32_t shoot_mask,
                    int32_t call_mask);
// One frame of the record's states 1-5 over the frame time.
void HorseAim_Update(HORSE_AIM* aim, float frame_seconds);
void HorseAim_ReadInput(HORSE_AIM* aim, int32_t flag);
void HorseAim_GetAngleLimits(const HORSE_AIM* aim, int32_t* minimum, int32_t* maximum);
void HorseAim_UpdatePath(HORSE_AIM* aim, int32_t angle);
// The target moved sideways by the error scale times the accuracy.
void HorseAim_ApplyError(HORSE_AIM* aim);
// A bank sample while fewer than six exist; from six on the bank target.
void HorseAim_RecordSample(HORSE_AIM* aim);

// The path, meter window and marks of a user's record in states 1-5 posed
// on the overlay model and drawn; nothing for a computer's or another state.
void HorseAim_DrawArc(const HORSE_AIM* aim, const void* view);
// In HORSE: record 1, or record 2 once record 1 is done, when its shooter
// is the game's current shooter, through the current view.
void HorseAim_DrawCurrent();
