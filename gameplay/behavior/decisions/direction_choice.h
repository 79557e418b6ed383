// The choice of a direction to drive or walk in: a fan of 31 directions
// around the heading from a start point to a target scored by the
// repulsion of the other actors and the walls, a pull toward the target
// and the player's handedness; the drive direction of a marking defender's
// fan mode; and the walk of a probe point along the directions chosen
// afresh at every step, which measures how open the way to a target is.
// The fan is the caller's record (direction_fan.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/decisions/direction_fan.h"

struct GAME_ACTOR;
struct BEHAVIOR_LANE_RECORD;  // option_context.h

// What the choice reads: the start point, the two repulsion words, the fan
// mode (below 0 the left half, indexes 0..15; 0 all; 1 and above the
// right half, 15..30) and the handedness flag.
struct BEHAVIOR_FAN_CHOICE {
  float start[4];
  uint32_t class_word;
  uint32_t player_mask;
  int32_t mode;
  int32_t handedness;
};

// The chosen heading, the value of its index (1.0 when start and target
// coincide) and its side: -1 left of straight at the target, 0 straight,
// 1 right.
struct BEHAVIOR_FAN_RESULT {
  int32_t heading;
  float value;
  int32_t side;
};

// The fan zeroed and filled from start to target; the toward-target weight
// is 0.5 in live play for an actor holding a ball, else 0.9.
void Behavior_InitDirectionFan(int32_t mode, const GAME_ACTOR* actor, const float start[4], const float target[4],
                               BEHAVIOR_DIRECTION_FAN* fan);
// The best-scored index of the fan (the lower one on ties) after the
// repulsion, the wall repulsion (an on-court player in live play), the
// toward-target term and, with the flag, the handedness bias.
void Behavior_ChooseDirection(const BEHAVIOR_FAN_CHOICE* choice, const float target[4], BEHAVIOR_FAN_RESULT* out,
                              const GAME_ACTOR* actor);
// An on-court player's bias of 0.3 x his handedness term toward one side
// of the line from the start to his basket.
void Behavior_AddHandednessBias(BEHAVIOR_DIRECTION_FAN* fan, const GAME_ACTOR* actor);
// The heading chosen from the actor toward the target, in the fan mode of
// his marking entry (word 7; 0 without one).
int32_t Behavior_ChooseDriveDirection(const GAME_ACTOR* actor, const float target[4], uint32_t class_word,
                                      uint32_t player_mask);

// Walks a probe from the actor in steps of 45.72 (at most 50) along the
// direction chosen afresh at each step (the word is the repulsion class
// word), summing the pass value of each probe against the defenders; stops
// when the chosen value falls below the floor or the probe comes within
// the stop radius of the target; the record as option_context.h says.
// Returns the kept heading.
int32_t Behavior_WalkDriveDirection(BEHAVIOR_LANE_RECORD* out, const GAME_ACTOR* actor,
                                    const GAME_ACTOR* const* defenders, int32_t count, const float target[4],
                                    float stop_radius, float floor, uint32_t word);
