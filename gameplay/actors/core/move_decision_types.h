// The move decision record of one player P relative to a reference player
// V (usually the ball handler or passer): the situation kind and its two
// flag words, the move target with its approach and headings, the run
// speed the target adjustment sets, the six pass options with their
// values, the pass grade and the catch and timing fields of a launched
// pass. The situation code fills it afresh for every decision; the
// record is a scratch value, never stored. Main thread only. The record
// and its flag words sit here, in the actor core, because the actors' pass
// evaluation, the animation layer's decisions and the team AI's pass and
// move steps fill and read them; the option setters and queries are court
// evaluation's (gameplay/courteval/offence/move_decision.h).
#pragma once
#include <cstdint>

#include "gameplay/actors/defence/shot_contest_types.h"

struct GAME_ACTOR;

// The first situation word.
enum SITUATION_FLAG : uint32_t {
  SITUATION_FLAG_DRIVE_CHOSEN = 0x1u,
  SITUATION_FLAG_CUT_OPEN = 0x2u,
  SITUATION_FLAG_AGGRESSIVE = 0x4u,
  SITUATION_FLAG_PASS_MISSED = 0x8u,  // grade 3, or a launch shortened to 762 cm
  SITUATION_FLAG_SPECIAL_PLAY = 0x10u,
  SITUATION_FLAG_REQUEST_400 = 0x20u,
  SITUATION_FLAG_REQUEST_10000 = 0x200u,
  SITUATION_FLAG_BACKING_OUT = 0x400u,
  SITUATION_FLAG_FAST_RUN = 0x800u,
  SITUATION_FLAG_TEAMMATE_IN_CONE = 0x8000u,
  SITUATION_FLAG_DRIVE_LANE_OPEN = 0x10000u,
  SITUATION_FLAG_FINISH_LANE_OPEN = 0x20000u,
  SITUATION_FLAG_FACING_BASKET = 0x40000u,
  SITUATION_FLAG_REQUEST_4000 = 0x80000u,
  SITUATION_FLAG_STATE_4C = 0x100000u,
  SITUATION_FLAG_V_MOVE_13 = 0x200000u,
  SITUATION_FLAG_FAST_BREAK_LANE = 0x400000u,
};

// The second situation word.
enum SITUATION_FLAG2 : uint32_t {
  SITUATION_FLAG2_LONG_MISS = 0x1u,
  SITUATION_FLAG2_OUT_OF_BOUNDS = 0x2u,
  SITUATION_FLAG2_DENIED = 0x4u,
  SITUATION_FLAG2_NO_TARGET = 0x8u,
  SITUATION_FLAG2_THREE_RANGE = 0x20u,
  SITUATION_FLAG2_TWO_RANGE = 0x40u,
  SITUATION_FLAG2_CLOSE_FINISH = 0x80u,
  SITUATION_FLAG2_INBOUND_BAD_PASS = 0x100u,
  SITUATION_FLAG2_REVERSE = 0x200u,
  SITUATION_FLAG2_SIDE_LEFT = 0x400u,   // the side defender's angle is positive
  SITUATION_FLAG2_SIDE_RIGHT = 0x800u,
  SITUATION_FLAG2_TURNING_RUN = 0x1000u,
};

// The caller's request flags.
constexpr uint32_t SITUATION_REQUEST_SURE_MISS = 0x10;
constexpr uint32_t SITUATION_REQUEST_SPECIAL_ADDED = 0x40;
constexpr uint32_t SITUATION_REQUEST_IGNORE_MOVE = 0x100;
constexpr uint32_t SITUATION_REQUEST_SPECIAL_PLAY = 0x200;
constexpr uint32_t SITUATION_REQUEST_400 = 0x400;
constexpr uint32_t SITUATION_REQUEST_PREDICT_AHEAD = 0x2000;
constexpr uint32_t SITUATION_REQUEST_4000 = 0x4000;  // also: speed cap 1371.6 cm/s
constexpr uint32_t SITUATION_REQUEST_CAP_1066 = 0x8000;
constexpr uint32_t SITUATION_REQUEST_10000 = 0x10000;
constexpr uint32_t SITUATION_REQUEST_VARIANT_MASK = 0x7;

// One pass option: the pass from V to P's target with the option actor
// (an opponent near V) left out, or with everybody counted (none).
struct MOVE_OPTION {
  GAME_ACTOR* actor;
  int32_t pass_kind;    // 0..4
  int32_t lead_side;    // 0 none, 1 or 2
  int32_t flight_code;  // 0, 2, 3 or 4
  float openness;       // 1 open; lower, even negative, when threatened
  float lane_value;     // the first option value of the grading
  float target_cover;   // the second
  int32_t long_lead;
};
constexpr int32_t MOVE_OPTIONS = 6;

struct MOVE_DECISION {
  // Situation (the situation code).
  int32_t situation_kind;  // 0..4
  int32_t direct;          // the target was computed, not read from the motion
  int32_t target_set;
  float deny_value;
  float predicted_point[4];  // V's decision point, the origin of a pass
  float target_point[4];
  int32_t reverse_heading;
  float contest_value;  // the contest's total
  TEAMAI_CONTEST_RESULT contest;
  int32_t facing_offset;
  float weight;
  uint32_t flags;   // SITUATION_FLAG_*
  uint32_t flags2;  // SITUATION_FLAG2_*
  uint32_t request_flags;
  int32_t slot_value;  // the aggressive-option test's measure
  // Target (the move-target decision and its adjustment).
  int32_t approach;  // 0 none, 1 move, 2 attack through the target
  int32_t proceed;
  int32_t reverse_kind;  // 0 none, 1 or 2
  int32_t face_heading;
  int32_t move_heading;
  int32_t turn_class;  // 0..3
  float speed_ratio;
  float run_speed;  // cm/s
  float run_rate;   // 1 normal
  // Pass options.
  MOVE_OPTION options[MOVE_OPTIONS];
  int32_t option_count;
  int32_t option_index;  // the current option
  // Pass outcome.
  int32_t grade;  // 0..3
  float miss_distance;
  int32_t variant;  // 0, 1..4
  // Pass launch and timing.
  float catch_point[4];
  float run_point[4];
  float pass_rate;     // the pass animation's playback rate, 1 normal
  float release_time;  // s
  float time_to_catch;  // s from now
  float run_time;
  float catch_adjust[2];  // x, z
};
