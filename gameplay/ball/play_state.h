// The running state of a called set play and its five player slots, with
// the fields the play helpers read and write; the set-play steps complete
// them. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t PLAY_SLOTS = 5;

// Role states of a slot.
constexpr int32_t PLAY_ROLE_ACTING = 1;
constexpr int32_t PLAY_ROLE_PASSER = 2;
constexpr int32_t PLAY_ROLE_RECEIVER = 3;
// Option phase 2: a pass option in which the passer may keep the ball.
constexpr int32_t PLAY_OPTION_KEEP = 2;

struct PLAY_SLOT {
  int32_t role_state;
  int32_t lead_target_valid;
  int32_t branch_word;  // the word index the slot's option branches to; 0 none
};

struct PLAY_STATE {
  PLAY_SLOT slots[PLAY_SLOTS];
  int32_t option_phase;
  int32_t option_owner;  // the slot whose option runs, 0..4
  int32_t word_index;    // the current word of the running play
};
