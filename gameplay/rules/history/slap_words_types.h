// The slap state's words, read by the rules' tendency counts; the ball's
// contact events write them (gameplay/ball/contact/action_contacts.h).
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The slap state's words (category 0x1c): the slapped player and the
// extra word of a foul in the shooting situation.
struct BALL_SLAP_WORDS {
  GAME_ACTOR* target;
  int32_t extra;
};
