// The free-throw meter: the one match-wide record of a free-throw attempt.
// Gameplay arms it when the shooter takes position, starts it when the
// shooting motion begins; the per-frame update reads the shooter's stick
// (or button) and finishes it on release, or forced once the motion is past
// the window. A release is graded against the window [R - W, R + W / 2]
// around the shooting animation's release event R: error 0 inside it (both
// ends included), else the distance to the nearer end, negative when early.
// The update also beats a heartbeat on the shooter's controller, in two
// beats a period, while pressure time lasts, and shows the one-time hint of
// the tutorial.
//
// The meter reads gameplay, the game settings, input, the overlay and the
// online layer through a table of functions; until one is set it sees the
// empty world: no shooter, no animation, no controllers, no overlay, rule
// bits clear, the timing setting at 0.5. Main thread only.
#pragma once
#include <cstdint>

struct MAIN_FREETHROW_METER {
  int32_t overlay_mark;  // 0 may show, 1 shown, 2 done (gameplay)
  int32_t state;         // 0 off, 1 armed, 2 running, 3 done
  int32_t button_mode;
  float timing_error;
  int32_t perfect;
  float animation_length;
  void* shooter_motion;
  float window_width;
  void* event_subject;
  int32_t hint_pending;
  int32_t hint_armed;
  int32_t controller;
  float stick_x, stick_y;
  int16_t aim_angle;
  float beat_period;
  float beat_countdown;
  float second_beat_countdown;
  float second_beat_offset;
  float pressure_time;
  float pulse_length;
  uint16_t vibration[2];
  float release_time;
  float release_event_time;
  void* automatic_subject;
};

enum : int32_t { FREETHROW_OFF = 0, FREETHROW_ARMED = 1, FREETHROW_RUNNING = 2, FREETHROW_DONE = 3 };

constexpr int32_t FREETHROW_MAX_TEAM_CONTROLLERS = 12;

struct FREETHROW_SERVICES {
  // Game type and settings.
  int32_t (*rule_bit)(int32_t word, int32_t bit);  // of the game type's rules
  int32_t (*is_game_type_started)();
  int32_t (*play_type)();
  int32_t (*play_variant)();
  int32_t (*play_type_option)();
  int32_t (*is_play_type3_other)();
  int32_t (*league_mode)();
  float (*meter_timing)();
  int32_t (*match_setting_d)();
  int32_t (*local_option_d)();
  int32_t (*local_option_f)();
  int32_t (*is_drill_running)();
  void (*report_drill_grade)(int32_t grade, int32_t flags);
  void (*set_tutorial_shot_result)(int32_t grade);
  // Gameplay.
  void* (*shooter)();
  float (*pressure_value)(void* actor);
  int32_t (*is_home_actor)(void* actor);
  int32_t (*actor_has_user)(void* actor);
  int32_t (*team_controllers)(void* actor, int32_t* out, int32_t capacity);
  int32_t (*free_throw_counter)();
  int32_t (*game_period)();
  int32_t (*offence_score_margin)();
  int32_t (*offence_side)();  // 0 home, 1 away
  int32_t (*offence_user_flag)();
  void (*request_vibration)(void* actor, uint16_t first, uint16_t second, float pulse_length);
  float (*animation_length)(const void* animation);
  float (*find_event_time)(const void* animation, int32_t event_id);  // -infinity: none
  void* (*animation_state)(void* actor);
  float (*motion_time)(void* motion);
  int32_t (*is_match_held)();
  int32_t (*is_demonstration)();
  void (*raise_game_event)(int32_t event, void* subject);
  void (*request_camera_pulse)(float strength, float length);
  // Input.
  float (*input_axis)(int32_t controller, int32_t axis);
  uint32_t (*input_pressed)(int32_t controller);
  int32_t (*is_user_action_down)(int32_t controller, int32_t action);
  int32_t (*input_delay_frames)(int32_t controller);
  float (*frame_step)();
  int32_t (*is_controller_slot_free)(int32_t controller);
  // Menu user slots: first and next give a slot, negative at the end.
  int32_t (*first_user_slot)();
  int32_t (*next_user_slot)(int32_t slot);
  const void* (*slot_record)(int32_t slot);
  void (*set_slot_flag)(int32_t slot, int32_t value);
  // Overlay.
  int32_t (*presentation_block)();
  int32_t (*has_side_subject)(int32_t side);
  int32_t (*subject_controller)(int32_t subject);  // -1: none
  void (*overlay_hide)(uint32_t element, int32_t layer);
  void* (*overlay_show)(uint32_t element, int32_t layer);
  int32_t (*overlay_element_flag)(uint32_t element);  // exists with its first flag set
  void (*overlay_set_value)(void* instance, uint32_t element, uint32_t value);
  void (*overlay_set_kind5)(void* instance, uint32_t element);
  void (*overlay_set_float)(void* instance, uint32_t element, int32_t index, float value, int32_t tag);
  void (*overlay_set_mode)(void* instance, int32_t mode);
  void (*overlay_set_display_words)(void* instance, int32_t first, int32_t second);
  void (*overlay_set_offsets)(void* instance, float a, float b, float c, float d);
  void (*overlay_set_visible)(void* instance, int32_t visible);
  // Views.
  void* (*copy_current_view)();
  void* (*gui_view)();
  void (*set_view)(void* view);
};

FREETHROW_SERVICES Main_FreeThrowEmptyWorld();
// Null restores the empty world. The table is copied.
void Main_SetFreeThrowServices(const FREETHROW_SERVICES* services);
const FREETHROW_SERVICES& Main_GetFreeThrowServices();

MAIN_FREETHROW_METER* Main_GetFreeThrowMeter();
int Main_ResetFreeThrowMeter();
void Main_SetFreeThrowController(int32_t slot);
bool Main_HasNoFreeThrowController();
void Main_ArmFreeThrowMeter();
void Main_RearmFreeThrowMeter();
void Main_StopFreeThrowMeter();
void Main_SetFreeThrowAnimation(const void* animation);
void Main_SetFreeThrowWindowWidth(float base_width);
void Main_StartFreeThrowMeter(int32_t button_mode);
void Main_SetFreeThrowAutoSubject(void* subject);
int Main_FinishFreeThrowMeter(int32_t forced);
void Main_UpdateFreeThrowMeter(float dt);
float Main_GetFreeThrowClock();
float Main_GetFreeThrowTimingError(float offset);
void Main_GetFreeThrowWindow(int32_t kind, float* out_start, float* out_end);
float Main_GetFreeThrowResult();
int32_t Main_IsFreeThrowPerfect();
bool Main_IsFreeThrowReleased();
bool Main_IsFreeThrowMeterRunning();
bool Main_IsFreeThrowAimGood();
int32_t Main_GradeFreeThrowTiming(float error);
bool Main_IsFreeThrowMeterAllowed();
int32_t Main_ShowFreeThrowMeter(void* shooter);
void Main_ShowFreeThrowResult(float shot_value);
void Main_MarkFreeThrowMeterDone();
int32_t Main_EnableFreeThrowHint();
void Main_SetMatchEventSubject(void* subject);
void* Main_GetMatchEventSubject();
void Main_PollFreeThrowTeamInput(void* actor);
void Main_SetFreeThrowMeterView();
// The aim angle of a stick position: the heading of (x / y, 1), with y = 0
// read as straight to x's side (0 when x is 0 too).
int16_t Main_FreeThrowAimAngle(float x, float y);
