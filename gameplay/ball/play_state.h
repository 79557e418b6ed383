// The running state of a called set play and its five player slots, with
// the fields the play helpers read and write; the set-play steps complete
// them. Main thread only.
#pragma once
#include <cstdint>

struct BALL_PLAY_ROW;

constexpr int32_t PLAY_SLOTS = 5;

// Role states of a slot.
constexpr int32_t PLAY_ROLE_ACTING = 1;
constexpr int32_t PLAY_ROLE_PASSER = 2;
constexpr int32_t PLAY_ROLE_RECEIVER = 3;
// Option phase 2: a pass option in which the passer may keep the ball.
constexpr int32_t PLAY_OPTION_KEEP = 2;
constexpr int32_t PLAY_NO_SLOT = 5;

struct PLAY_SLOT {
  int32_t role_state;
  int32_t lead_target_valid;
  int32_t branch_word;  // the word index the slot's option branches to; 0 none
  float target[4];      // the slot's spot: at the start its start spot
};

struct PLAY_STATE {
  PLAY_SLOT slots[PLAY_SLOTS];
  int32_t option_phase;
  int32_t option_owner;  // the slot whose option runs, 0..4
  int32_t word_index;    // the current word of the running play
  int32_t ball_slot;     // the slot to hold the ball next
  float x_scale;
  float z_scale;
};

// Sets the state up before the play's first step: the ball slot from the
// row's flags (bits 6-8), the scales, no option, every slot idle at its
// start spot (x times the x scale, z times the z scale). A null row leaves
// every spot at the origin and the ball slot none.
PLAY_STATE* Ball_InitPlayState(PLAY_STATE* state, const BALL_PLAY_ROW* row, float x_scale, float z_scale);
