// The rebound behaviour of the defending side (BEHAVIOR_REBOUND, whose row
// is Behavior_RunMove114Predict): while a shot is in the air each rebounder
// boxes out his box-out target in front of him, or stands at his drawn
// distance from the basket; once the ball comes down at most two of a side
// go for it (a nearer third takes the place of the farthest). It ends when
// the shot phase is over or a player holds the ball.
//
// Parameter words: 0 the box-out distance (drawn at the push), 1 the
// coming-down latch, 2 going for the ball. The rebound phase flag is the
// launchers'; the shot's start time is the time the ball entered its shot
// flight when the phase began. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

// The rebound tunables.
struct BEHAVIOR_REBOUND_TUNING {
  float min_distance, max_distance;  // box-out distance range; the anchor distances
  float off_line_clearance;          // with the rebounder off the line
  float set_shot_clearance;
  float off_line;                    // lateral distance that adds the clearance
  float coming_down_height;          // also the box-out target's leash
  float stop_short;                  // of a slow ball's landing point
  float slow_speed_sq;               // squared horizontal ball speed
  float drop_basket_distance;        // box-out target dropped beyond it
  int32_t max_going;                 // of one side at once
  float jump_assignment_range;
  float jump_low, jump_high;         // ball height window of the rebound jump
  float jump_up_speed;
  float jump_target_range;           // to a jumping box-out target
};
extern const BEHAVIOR_REBOUND_TUNING BEHAVIOR_REBOUND_TUNABLES;

constexpr int32_t BEHAVIOR_REBOUND_DISTANCE = 0;
constexpr int32_t BEHAVIOR_REBOUND_COMING_DOWN = 1;
constexpr int32_t BEHAVIOR_REBOUND_GOING = 2;
constexpr int32_t BEHAVIOR_REBOUND_MOVE = 114;

// Going for the ball is decided by the lane thinning of the behaviour
// queries (Behavior_ThinRunLanes with count 2).
int32_t Behavior_UpdateRebound(GAME_ACTOR* actor, void* params);

// The drill twin (BEHAVIOR_DRILL_REBOUND, row flags 0, the same exit): a
// loose ball is chased; in live play with a shot up and nobody holding the
// ball the rebounder jumps when it drops near his assignment, boxes out
// the other side's player nearest the basket (within 304.8 of it) or goes
// to the landing point once the ball falls. Its own tunables below.
extern const BEHAVIOR_DESC BEHAVIOR_DRILL_REBOUND;
struct BEHAVIOR_DRILL_REBOUND_TUNING {
  float target_ahead;           // seconds
  float min_distance, max_distance;
  float off_line_clearance, set_shot_clearance, off_line;
  float stop_short;
  float slow_speed_sq;
  float target_leash;  // from the basket
};
extern const BEHAVIOR_DRILL_REBOUND_TUNING BEHAVIOR_DRILL_REBOUND_TUNABLES;
int32_t Behavior_UpdateDrillRebound(GAME_ACTOR* actor, void* params);

// The practice rebounders' steps, one frame each. The rebound position
// step goes to the ball's predicted landing point (76.2 short of it when
// the ball barely moves) and goes up for a ball dropping near the
// player. The box-out step holds off the other side's player nearest the
// attacked basket (within 304.8 of it): it takes the spot in front of
// him, between him and the basket, with the box-out button pressed (not
// with ball flag 0x800); with nobody to hold off, or once the ball comes
// down below 304.8, it is the rebound position step.
void Behavior_RunReboundPositionStep(GAME_ACTOR* actor);
void Behavior_RunBoxOutStep(GAME_ACTOR* actor);

// The floor point the distance from `from` toward `to` (`from` itself when
// the two coincide).
void Behavior_GetPointToward(float out[4], const float from[4], const float to[4], float distance);
