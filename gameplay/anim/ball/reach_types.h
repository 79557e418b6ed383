// The records a reach plays from: the catch and reach tuning, the reach
// states' action words and the reach choice with its catch flag. The
// ball code fills them (gameplay/ball/actions/action_tuning.h,
// gameplay/ball/contact/steal_chance.h, intercept_choice.h); the reach
// states read them.
#pragma once
#include <cstdint>

struct ANIM_CLIP;

// The ten-word tuning record of a catch or a reach: how far ahead the
// search looks, the request's weight, two scale factors (the reach's and
// the speed's) and three offsets (timing lead s, reach cm, height cm); the
// last three words are kept clear.
struct BALL_ACTION_TUNING {
  float look_ahead;
  float weight;
  float factors[2];
  float values[3];
  float spare[3];
};
static_assert(sizeof(BALL_ACTION_TUNING) == 40, "ten words");

// The reach choice's move flag of a reach that takes the ball (both
// hands, bits 2 and 3, catch with it).
constexpr uint32_t BALL_REACH_CATCHES = 0x200u;

// The seven action words of the reach states (categories 0x29 and 0x2a)
// in the parameter block: the choice's move flags, the contact still
// pending, the side (1 unless mirrored), when the reach began, whether a
// body contact is armed and how many it has had.
struct BALL_REACH_WORDS {
  uint32_t move_flags;
  int32_t contact_pending;
  int32_t side;
  float contact_time;
  int32_t contact_flag;
  int32_t contact_count;
  int32_t spare;
};

// A defender's reach choice (the slot request's 112 bytes): the animation
// pair, the mirror flag, the move flags, the offsets, the heading and the
// least play rate of the reach.
struct BALL_REACH_CHOICE {
  const ANIM_CLIP* animations[2];
  int32_t mirrored;
  uint32_t move_flags;
  float offset[4];
  int32_t heading;
  float min_rate;
};
