// The held-ball follow-up: when a holder's ball-holding animation ends (or
// the rules hand him the ball for a dead-ball situation) the next held-ball
// animation is chosen from 75 compiled rows by a selection mask of his
// hand, stance, stick, size and height, and started. The rows name the
// default set's held-ball clips and reach-in pairs; the matcher that scores
// them and the two starters are the ball's named entries of
// multianim_seams.h (gameplay/ball/handling/held_ball_rows.h).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/ball/handling/follow_up_types.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"

struct GAME_ACTOR;

extern MULTIANIM_FOLLOW_UP_ROW MULTIANIM_FOLLOW_UP_TABLE[MULTIANIM_FOLLOW_UP_ROWS];

MULTIANIM_FOLLOW_UP_REQUEST* MultiAnim_GetFollowUpRequest();

// What a started follow-up keeps in the player's participant record: the
// common head (its target is the hand target, its correction fraction
// starts cleared), then a copy of the request, the row table and the
// row's two headings as 16-bit angles.
struct MULTIANIM_FOLLOW_UP_PARTICIPANT {
  MULTI_ANIM_PARTICIPANT common;
  MULTIANIM_FOLLOW_UP_REQUEST request;
  const MULTIANIM_FOLLOW_UP_ROW* rows;
  int32_t headings[2];
};
// The player's participant record; null without an animation state.
MULTIANIM_FOLLOW_UP_PARTICIPANT* MultiAnim_GetFollowUpParticipant(GAME_ACTOR* player);

// Selection bits.
constexpr uint32_t HELD_BALL_HIGH = 0x2, HELD_BALL_HAND_22 = 0x4, HELD_BALL_HAND_23 = 0x8;
constexpr uint32_t HELD_BALL_STICK_POSITIVE = 0x20, HELD_BALL_STICK_OTHER = 0x40;
constexpr uint32_t HELD_BALL_OTHER_STATE = 0x200, HELD_BALL_HOLDING = 0x400;
constexpr uint32_t HELD_BALL_BIG = 0x800, HELD_BALL_NOT_BIG = 0x1000;
constexpr float HELD_BALL_HIGH_HEIGHT = 210.312f;

// Always 1.
int32_t MultiAnim_BuildHeldBallMask(GAME_ACTOR* player, uint32_t* out_mask, uint32_t* out_value);
// 1 when a follow-up started; move 0x13 counts as none.
int32_t MultiAnim_StartHeldBallFollowUp(GAME_ACTOR* player, int32_t move);
// The hand index 4 or 8 the row's target vector is read at.
int32_t MultiAnim_GetRowHandIndex(const MULTIANIM_FOLLOW_UP_ROW* row, int32_t two_actor, uint32_t hand_flags);
// 1 and the vector, or 0 with out untouched.
int32_t MultiAnim_GetRowHandTarget(const GAME_ACTOR* player, const MULTIANIM_FOLLOW_UP_ROW* row, int32_t two_actor,
                                   float out[4]);
