// The shot animation candidates of the ball events: candidate records in
// linked lists, tried on two sides (the right with the request's first
// mask, the left with its second and the signed values negated) and drawn
// by a weighted reservoir (a candidate is taken when a draw is below its
// weight over the running total). Main thread only; draws from the game's
// generator.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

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
  const ANIM_CLIP* animation;  // the candidate's, resolved
  float release_time;
  int32_t side;  // 0 right, 1 left
  int32_t list_flag;  // 1 when a category list or the shot kind's list gave it
};

// The side's tests of one candidate (side 0 right, 1 left).
int32_t Ball_ShotCandidateFits(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* c, int32_t side);
// The last taken candidate of count records from `list` (following the
// next links), or null; the result gets its side and release time (the
// request height mapped from the release heights onto the window,
// clamped). The root facing change the taken side asks is not given.
const BALL_SHOT_CANDIDATE* Ball_PickShotCandidate(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* list,
                                                  int32_t count, BALL_SHOT_ANIM_RESULT* out);

// The candidate lists: 0..22 by shot kind, 23..27 the category lists of
// first-mask bits 17, 6, 5, 2 and 3 (lists 23, 25, 24, 26, 27), and the
// fallback list. The fallback ships the default clip set's jump shot; the
// others ship empty. Rows are copied and linked in order; a null list
// restores what ships.
constexpr int32_t BALL_SHOT_LIST_FALLBACK = 28;
constexpr int32_t BALL_SHOT_LISTS = 29;
void Ball_SetShotCandidateList(int32_t list, const BALL_SHOT_CANDIDATE* rows, int32_t count);

// The choice over the lists: the category list of the first mask's
// category bit (with bits 0x48 also list 24 with the first mask 32), the
// shot kind's list, the fallback list, then with the defender bit
// 0x4000000 cleared the fallback list once more under the fixed masks of
// first-mask bits 7-11, last under one random stance side for both masks
// (restored when that fails). Writes the request as the tries leave it.
// The shot point is the caller's: no try reads it.
const BALL_SHOT_CANDIDATE* Ball_ChooseShotAnimation(GAME_ACTOR* actor, const float shot_point[4],
                                                    BALL_SHOT_ANIM_REQUEST* request, BALL_SHOT_ANIM_RESULT* out);
// With bit 0 of the variant word first a copy whose first flag word gets
// 0x800000 and second 0x1000000, with bit 1 a copy the other way round;
// the first success writes its copy back. Else the plain request.
const BALL_SHOT_CANDIDATE* Ball_ChooseShotAnimationWithVariants(GAME_ACTOR* actor, BALL_SHOT_ANIM_REQUEST* request,
                                                                const float shot_point[4], BALL_SHOT_ANIM_RESULT* out);
