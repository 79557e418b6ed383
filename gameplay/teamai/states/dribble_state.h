// The dribble state of a ball handler who moves with the ball (category
// 0x01): its enter operation (gait, signature styles, first entry), the way
// an entry plays alone or as a two-clip blend walking along its blend
// table with phase-matched times, transition playback, the per-frame blend
// step, the per-kind rate and class tables, and its exit.
//
// The two-actor start of an entry with a multi-actor clip is the
// multi-actor start's (its fit answers two words for the partner, and the
// dribbler stays in his state), a named entry in a seam table that the
// program leaves unset: no pair starts and the entry plays alone. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/ball/dribble_entries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/states/anim_support.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// {id 0x01000000, TeamAI_EnterDribbleState, Anim_UpdateDribbleMoveState,
// MultiAnim_FinishDribble, TeamAI_ExitLocomotionState}.
extern const ANIM_STATE_DESC DRIBBLE_STATE;

constexpr float DRIBBLE_RELEASED_STICK = 0.1f;

// The state's private area of the parameter block; enter clears it.
struct DRIBBLE_SCRATCH {
  const DRIBBLE_ENTRY* entry;
  int32_t blend_index;
  int32_t mirrored;
  int32_t released;
  uint32_t gait_bits;
  float gait_factor;
  float kind5_timer;
  uint32_t pending_request;
  int32_t pending_argument;
  float stick_magnitude;
  int32_t stick_angle;
  int32_t gesture_word;  // 0 idle, 1 and 2 short gestures, 3 circling, 4 used
  int32_t gesture_turn;
  STICK_GESTURE gesture;  // the recogniser's record behind the two words
  GAME_ACTOR* partner;
  const DRIBBLE_STYLE_RECORD* styles[9];
  int32_t style_end;  // cleared after the nine bindings
};
static_assert(sizeof(DRIBBLE_SCRATCH) <= ANIM_STATE_PARAMS_BYTES, "the scratch fits the state's private area");
inline DRIBBLE_SCRATCH* TeamAI_DribbleScratch(ANIM_STATE* state) { return Anim_StateParams<DRIBBLE_SCRATCH>(state); }

// Per kind 0..28: rate class (0 fixed, 1 the dribble rate, 2 a rating
// curve), its rating for class 2, and the class bits TeamAI_IsDribbleKindIn tests.
struct DRIBBLE_KIND_ROW {
  uint8_t rate_class;
  uint8_t rating;
  uint16_t class_bits;
};
extern const DRIBBLE_KIND_ROW DRIBBLE_KIND_TABLE[DRIBBLE_KIND_COUNT];

// What the multi-actor animations answer for the dribble.
struct DRIBBLE_STATE_SEAMS {
  // Starts a two-participant pair of the clip; 1 with both participants
  // still named and the two words for the partner's scratch.
  int32_t (*start_pair_request)(GAME_ACTOR* actor, GAME_ACTOR* partner, const ANIM_CLIP* clip, int32_t heading,
                                float start, float blend, int32_t out_words[2]);
};
// Copied; null restores the empty world.
void TeamAI_SetDribbleStateSeams(const DRIBBLE_STATE_SEAMS* seams);
const DRIBBLE_STATE_SEAMS& TeamAI_GetDribbleStateSeams();

void TeamAI_EnterDribbleState(GAME_ACTOR* actor);
// Gait 0..2 and its playback factor (0.5..2.0); other kinds than players gait 1, factor 1.
int32_t TeamAI_GetDribbleGait(GAME_ACTOR* actor, float* out_factor);
// Stores the gait bits and factor in the scratch; returns the bits.
uint32_t TeamAI_SetDribbleGaitBits(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch, int32_t* out_gait);
float TeamAI_GetDribbleRate(const DRIBBLE_ENTRY* entry, GAME_ACTOR* actor);
void TeamAI_BindSignatureStyles(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch);
void TeamAI_PlayDribbleBlend(GAME_ACTOR* actor, const DRIBBLE_ENTRY* entry, int32_t heading, float start,
                             float blend, int32_t stick_heading, DRIBBLE_SCRATCH* scratch, int32_t mirrored);
void TeamAI_PlayDribbleEntry(int32_t heading, GAME_ACTOR* actor, const DRIBBLE_ENTRY* entry, float start, float blend,
                             DRIBBLE_SCRATCH* scratch, int32_t mirrored);
void TeamAI_PlayDribbleTransition(GAME_ACTOR* actor, int32_t argument, const DRIBBLE_TRANSITION_ROW* row,
                                  DRIBBLE_START_TURN bytes, DRIBBLE_SCRATCH* scratch);
// stick_heading: the request's stick-to-facing heading (mode-0 tables).
void TeamAI_StepDribbleBlend(DRIBBLE_SCRATCH* scratch, GAME_ACTOR* actor, float dt, int32_t stick_heading);
float TeamAI_GetBlendWeight(float value, const DRIBBLE_BLEND_ITEM* upper, const DRIBBLE_BLEND_ITEM* lower,
                            float magnitude, int32_t mirrored, const DRIBBLE_BLEND_TABLE* table);
int32_t TeamAI_ShiftDribbleBlendPair(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch, int32_t up);
int32_t TeamAI_IsDribbleKindIn(const GAME_ACTOR* actor, uint32_t mask);
// The update's stick-gesture step: the recogniser runs on the handler's
// stick with its flick-and-rotation detector and hands its state and turn
// to the gesture words. A gesture the choice has
// used (word 4) stays used until the stick's gesture ends.
void TeamAI_StepDribbleGesture(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch);
// The exit of the locomotion states: clears the dribbling and dribble-ended flags.
void TeamAI_ExitLocomotionState(GAME_ACTOR* actor);

// The blend pair a table entry starts with and the lower and upper
// clip times for a start time t on the entry (steps 1 and 3 of the blend play).
struct DRIBBLE_PAIR_START {
  int32_t lower;
  int32_t upper;
  float time_lower;
  float time_upper;
};
// The lower clip's time that keeps a blend pair in phase with the upper at
// upper_time: (upper_time - phase x cycle(upper)) over the ratio of their
// cycles (a clip's duration over its cycle count), wrapped into the lower's
// duration.
float MultiAnim_GetPairLowerTime(const ANIM_CLIP* lower, const ANIM_CLIP* upper, float upper_time, float phase);
DRIBBLE_PAIR_START TeamAI_GetDribblePairStart(const DRIBBLE_ENTRY* entry, float value, float start,
                                             int32_t mirrored);
