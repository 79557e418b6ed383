// The shot record: one global record that the shot release fills for each
// shot (release point, aim, launch angle, outcome inputs), that the outcome
// draw, the trajectory search and the launch read and write, and that
// presentation and rules code read back afterwards (the result block).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"

// What the chosen flight did: written by a decided (or the final) attempt.
struct BALL_SHOT_RESULT {
  float aim[4];  // cm
  float flight_time;
  int32_t rim_contacts;
  int32_t backboard_contacts;
  int32_t floor_bounces;
  float rim_impact_position[4];  // metres
  float rim_velocity_after[4];
  float rim_velocity_before[4];
  float first_rim_time;
  float last_rim_time;
  float first_backboard_time;
  float last_backboard_time;
  float rim_speed_after;  // horizontal, after the first rim contact
  float record_time;
  int32_t bank;
  int32_t made;  // the decided flight went through the hoop
};
static_assert(sizeof(BALL_SHOT_RESULT) == 112, "shot result block");

struct BALL_SHOT_RECORD {
  // The outcome inputs.
  float quality;           // 0..1
  float release_factor;    // the release distance factor
  float distance;          // cm, release to hoop, horizontal
  float second_parameter;  // the y variable of the chance surfaces
  int32_t direction;       // 16-bit angle from the shooter toward the basket
  float sign_value;        // positive turns the rim band by half a turn
  int32_t forced_make;
  int32_t forced_outcome;  // 0 none, 1..5
  int32_t blocked;
  int32_t must_hit_rim;
  // The launch inputs.
  float aim[4];         // cm, the hoop point aimed at
  float aim_offset[4];  // added to every aim
  float release[4];     // cm, the nominal release point
  int32_t kind;         // the aim kind; 3 a bank shot
  int32_t bank_request;  // the release asked for the board
  int32_t bank;
  int32_t high_arc;
  int32_t topspin;
  int32_t spin_axis_kind;  // 6 spins about the vertical axis
  int32_t launch_angle;    // 16-bit units from the vertical
  float side;              // +1 or -1: the attacked basket
  int32_t bank_table;      // a re-chosen launch angle reads the two-row table
  // The outcome and the search.
  int32_t made;
  float chance;
  int32_t armed;
  int32_t success;
  int32_t searches;
  int32_t values[3];  // copied into the ball at launch
  BALL_SHOT_RESULT result;
  GAME_ACTOR* shooter;
  // The search template: the ball as released and its kinematic state.
  GAME_BALL template_ball;
  BALL_KINEMATIC_STATE template_state;
};

BALL_SHOT_RECORD* Ball_GetShotRecord();
// The record cleared (game start and tests).
void Ball_ResetShotRecord();
