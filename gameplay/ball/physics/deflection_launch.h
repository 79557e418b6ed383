// The relaunch of a deflected ball: a velocity and spin from the
// deflector's facing, a random deviation and the kind of deflection; for a
// ball in flight the flight recorder checks that the relaunched ball comes
// down within reach, turning the launch by 5 degrees up to four times. The
// flight recorder is the ball's one forecast: its start and fall-time query
// live here, its advance and recorded states with the frame step
// (ball_frame.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"

struct GAME_ACTOR;

constexpr int32_t BALL_RECORDER_SAMPLES = 96;

// One forecast record: its time from the recording's start, the shadow
// ball's kinematic state, its out-of-bounds bit (flags 0x10000), its state
// and its contact counts.
struct BALL_RECORDER_SAMPLE {
  float time;
  BALL_KINEMATIC_STATE state;
  uint32_t flags;
  int32_t ball_state;
  int32_t rim_contacts;
  int32_t backboard_contacts;
  int32_t floor_bounces;
};

struct BALL_FLIGHT_RECORDER {
  int32_t recording;
  GAME_BALL* ball;
  GAME_BALL shadow_ball;  // its kinematic pointer is the shadow state
  BALL_KINEMATIC_STATE shadow_state;
  int32_t cleared;
  float start_time;
  float time_offset;
  float simulated_time;
  int32_t sample_count;
  int32_t next_sample;
  int32_t cleared_words[4];
  BALL_RECORDER_SAMPLE samples[BALL_RECORDER_SAMPLES];
  // The frame step's forecast of the current ball: the shadow's sub-steps
  // so far, whether it reached the net (state 9, kept), and its rim and
  // board contacts with the last rim time beside the ring.
  int32_t sub_steps;
  float advance_time;  // the time the recorder was asked to reach
  int32_t ended;
  int32_t rim_contacts;
  int32_t backboard_contacts;
  float last_rim_time;
};
BALL_FLIGHT_RECORDER* Ball_GetFlightRecorder();
// Recording off, no ball.
void Ball_StopFlightRecording();

// The two vertical launch settings (cm/s): downward -304.8, upward 259.08.
struct BALL_DEFLECTION_SETTINGS {
  float downward_speed;
  float upward_pop_speed;
};
BALL_DEFLECTION_SETTINGS* Ball_GetDeflectionSettings();

constexpr float BALL_CATCH_HEIGHT = 248.539f;
constexpr int32_t BALL_DEFLECTION_STEP = 910;  // 5 degrees
constexpr int32_t BALL_DEFLECTION_TRIES = 4;

// Spin in degrees per second for a horizontal speed: 304.8 -> -720,
// 487.68 -> -360, 762 -> -180, any other -> -270.
float Ball_GetDeflectionSpin(float horizontal_speed);

// 1 when the launch is usable, 0 when all tries failed (the outputs then
// hold the launch turned four times).
int32_t Ball_ChooseDeflectionLaunch(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t deflection_flags, float default_speed,
                                    float out_velocity[4], float out_spin[4], int32_t directed);
// 1 when the predicted ball falls below the catch height before it dies.
int32_t Ball_LaunchAndPredict(const float velocity[4], const float spin[4], GAME_BALL* ball);
void Ball_StartFlightRecording(GAME_BALL* ball);
// 1 and the time from the recorder's offset, or 0 with out untouched.
int32_t Ball_GetRecordedFallTime(float* out_time, const GAME_BALL* ball, float height);
