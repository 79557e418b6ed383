// The shot animation candidates of the ball events: candidate records in
// linked lists, tried on two sides (the right with the request's first
// mask, the left with its second and the signed values negated) and drawn
// by a weighted reservoir (a candidate is taken when a draw is below its
// weight over the running total). Main thread only; draws from the game's
// generator.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct BALL_SHOT_CANDIDATE {
  uint32_t category_mask;
  uint32_t flags;
  float height_min_ft, height_max_ft;
  int32_t first_window[2];   // tested against the request's a
  int32_t second_window[2];  // tested against b
  float weight;
  float release_window[2];   // seconds
  float release_heights[2];  // cm, mapped onto the window
  float facing_offsets[2];   // right, left
  ANIM_REF animation;
  BALL_SHOT_CANDIDATE* next;
};

struct BALL_SHOT_ANIM_REQUEST {
  int32_t shot_kind;
  uint32_t mask[2];      // right side, left side
  uint32_t required[2];  // the bits of the flag word the candidate must match
  uint32_t flag_word[2];
  int32_t facing;
  int32_t b, a;
  float height_ft;
  uint32_t stance;
  uint32_t variant;
  int32_t mode;
};

struct BALL_SHOT_ANIM_RESULT {
  const BALL_SHOT_CANDIDATE* candidate;
  float release_time;
  int32_t side;  // 0 right, 1 left
  int32_t list_flag;
};

// The side's tests of one candidate (side 0 right, 1 left).
int32_t Ball_ShotCandidateFits(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* c, int32_t side);
// The last taken candidate of count records from `list` (following the
// next links), or null; the result gets its side and release time (the
// request height mapped from the release heights onto the window,
// clamped). The root facing change the taken side asks is not given.
const BALL_SHOT_CANDIDATE* Ball_PickShotCandidate(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* list,
                                                  int32_t count, BALL_SHOT_ANIM_RESULT* out);
