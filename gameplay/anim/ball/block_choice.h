// The choice code of the block-attempt state: the context a block is aimed
// in, the options the blocker's ratings give, the situation mask and value
// that admit rows of the block table, the completion and playing of the
// chosen row, one re-choice when the target moves, and the rim touch.
//
// Rows are scored by block_candidates.h. What the state needs of other
// modules (the shot kind of a shooter, the timing events of his
// clip, the rules' special situation, ball prediction and flight solving)
// comes through the service table; an absent entry answers as a world in
// which that module has nothing (no shot, no event, no special situation).
// The skill jitter is one draw of the game generator per options record
// with a shooter and a shot. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/ball/block_candidates.h"

struct ANIM_STATE;
struct GAME_BALL;

struct BLOCK_CHOICE_SERVICES {
  int32_t (*classify_shot_kind)(GAME_ACTOR* shooter);  // 0..6; null: 0
  GAME_ACTOR* (*special_situation_actor)();              // null: none
  int32_t (*special_situation_word)();                   // null: 0
  // The time to the shooter's next timing event and its kind; 0 without.
  int32_t (*get_event_offset)(GAME_ACTOR* shooter, float* out_time, int32_t* out_event);
  // The time of the timing event of the shooter's clip; 0 without one.
  int32_t (*find_timing_event)(GAME_ACTOR* shooter, float* out_time);
  void (*is_approach_aligned)(GAME_ACTOR* blocker, GAME_ACTOR* shooter, BLOCK_CONTEXT* context);
  int32_t (*held_shot_target)(GAME_ACTOR* shooter, float out[4]);  // 0: none
  // The ball dt ahead; null: along its velocity.
  void (*predict_ball)(const GAME_BALL* ball, float dt, float out[4]);
  // The launch from the ball to the target in the mode; 0 unsolved.
  int32_t (*solve_flight)(const float from[4], const float to[4], int32_t mode, float out_velocity[4]);
  // The hand point (hand 0 or 1) of the blocker's pose; 0 without one.
  int32_t (*hand_point)(GAME_ACTOR* blocker, int32_t hand, float out[4]);
  // 1 when the segment a-b crosses the rim circle at rim height.
  int32_t (*segment_touches_rim)(const float a[4], const float b[4]);
};
const BLOCK_CHOICE_SERVICES* Anim_GetBlockChoiceServices();
void Anim_SetBlockChoiceServices(const BLOCK_CHOICE_SERVICES* services);  // null: none

// What the block-attempt state keeps of its chosen block.
struct BLOCK_RECORD {
  BLOCK_OPTIONS options;
  int32_t shot_kind;
  int32_t block_type;
  const BLOCK_CANDIDATE_ROW* row;
  int32_t mirrored;
  int32_t turn;
  const ANIM_CLIP* shooter_clip;
  int32_t lead;
  float lead_vector[2];  // the contact-to-target vector the target leads by
  float target[4];
  int32_t swing_adjusted;
  float swing_point[4];
  int32_t rim_touched;
  float last_hand[4];  // w 0: none yet
};

// The block-attempt state's view of its parameter block.
struct ANIM_BLOCK_WORDS {
  BLOCK_SELECTION selection;
  float stored_target[4];
  int32_t value;
  BLOCK_OPTIONS options;
  const BLOCK_CANDIDATE_ROW* previous_row;
  int32_t rechoice_mark;
  BLOCK_RECORD record;
  float reach_point[4];  // the hand's solved reach point
  // The block's set-up: non-zero when it may take the ball out of a
  // holder's hands, and the value its ball touch hands the rules.
  int32_t strip_word;
  int32_t touch_value;
};
ANIM_BLOCK_WORDS* Anim_BlockWords(ANIM_STATE* state);

void Anim_FillBlockContext(BLOCK_CONTEXT* context, GAME_ACTOR* blocker, int32_t value, const GAME_BALL* ball);
void Anim_BuildBlockOptions(BLOCK_OPTIONS* out, GAME_ACTOR* shooter, GAME_ACTOR* blocker,
                            const BLOCK_CONTEXT* context);
// The situation mask and value of a block (exposed for the state's own use).
void Anim_BuildBlockMask(const BLOCK_CONTEXT* context, GAME_ACTOR* blocker, const BLOCK_OPTIONS* options,
                         const BLOCK_SELECTION* other, uint32_t* out_mask, uint32_t* out_value);
// Chooses, blends and completes a block; 1 when an animation was chosen.
// record may be null; other is a previous selection (null none).
int32_t Anim_ChooseBlockAnimation(const BLOCK_CONTEXT* context, GAME_ACTOR* blocker, BLOCK_RECORD* record,
                                  const BLOCK_OPTIONS* options, const BLOCK_SELECTION* other, BLOCK_SELECTION* out);
void Anim_CompleteBlockSelection(const BLOCK_SELECTION* selection, BLOCK_RECORD* out, GAME_ACTOR* blocker,
                                 const BLOCK_CONTEXT* context, const BLOCK_OPTIONS* options);
int32_t Anim_RematchBlockSelection(BLOCK_SELECTION* selection, GAME_ACTOR* blocker, BLOCK_RECORD* record,
                                   const BLOCK_CONTEXT* context, const BLOCK_OPTIONS* options);
void Anim_PlayBlockSelection(const BLOCK_SELECTION* selection, GAME_ACTOR* blocker, float start_time);
void Anim_TestBlockRimTouch(BLOCK_RECORD* record, GAME_ACTOR* blocker);
// Every frame of a block attempt: re-chooses once when the target moved
// 15.24 cm or more from the stored target.
void Anim_RechooseBlockOnTargetMove(GAME_ACTOR* actor);

// 1 while the actor is in the block-attempt state: category 0x0d with the
// block attempt's exit (the scripted slide shares the category).
int32_t Anim_IsInBlockState(const GAME_ACTOR* actor);
