// The start of a scripted actor action: a behaviour hands an actor a
// record (an animation from a start time, a target, a partner, a cue and
// what else comes with it: a ball to take, a set-play step, a group
// placement, a prop) and the actor goes into a scripted-action state and
// plays it. Main thread only.
//
// What other modules do goes through BALL_SCRIPTED_ACTION_SEAMS. Null
// entries: no queued action runs, no state is switched to (the actor keeps
// his state and its words are not written), no record is copied, no group
// placement, no alignment (the actor stays where he is), no cue, no action
// or prop events, no prop is placed. Not in the program, so not done: the
// physics record's two rate pairs and its blend, the state's follow-up and
// control words, the pose-refresh bits and words and the motion mode of an
// aligned player, and the AI record's 16-bit option word (flag bit 5).
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr uint32_t BALL_SCRIPTED_TAKE_BALL = 1u << 0;
constexpr uint32_t BALL_SCRIPTED_SET_PLAY_STEP = 1u << 1;
constexpr uint32_t BALL_SCRIPTED_GROUP_PLACEMENT = 1u << 2;
constexpr uint32_t BALL_SCRIPTED_PLACE_PROP = 1u << 3;
constexpr uint32_t BALL_SCRIPTED_CLEAR_OPTION = 1u << 5;
constexpr int32_t BALL_SCRIPTED_ACTION_INDICES = 12;  // 0..11: the action state

struct BALL_SCRIPTED_PROP {
  float position[4];
  int32_t angle;  // 16-bit, about the vertical axis
  int32_t slot;
};

// The record's fields the action state takes as its words.
struct BALL_SCRIPTED_ACTION_FIELDS {
  int32_t move_kind;
  float target[4];
  int32_t timing_word;
  int32_t index;
  GAME_ACTOR* partner;
  int32_t cue_word;
};

struct BALL_SCRIPTED_ACTION {
  const ANIM_CLIP* animation;
  float start_time;
  float duration;
  BALL_SCRIPTED_ACTION_FIELDS action;
  int32_t position_from_animation;
  int32_t act_now;
  uint32_t flags;
  BALL_SCRIPTED_PROP prop;
};

// Where an animation takes the actor at its event 21: the point (w 1),
// the ball he plays it with, the event's game time, that time less 0.75 s,
// and a word left 0.
struct BALL_ANIMATION_TARGET {
  float point[4];
  void* ball;
  float event_time;
  float lead_time;
  int32_t word;
};

// The scripted-action state's words: the record's fields it takes and the
// animation target of a set-play step.
struct BALL_SCRIPTED_ACTION_WORDS {
  BALL_SCRIPTED_ACTION_FIELDS action;
  BALL_ANIMATION_TARGET animation_target;
};
BALL_SCRIPTED_ACTION_WORDS* Ball_GetScriptedActionWords(GAME_ACTOR* actor);

struct BALL_SCRIPTED_ACTION_SEAMS {
  void (*TeamAI_StartQueuedAction)(GAME_ACTOR* actor);
  // The two scripted-action states: the action state (indices 0..11) and
  // the other one, which takes a copy of the record.
  const ANIM_STATE_DESC* action_state;
  const ANIM_STATE_DESC* record_state;
  void (*MultiAnim_CopyActionRecord)(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* record);
  void (*MultiAnim_PlaceInGroup)(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* record);
  // The aligned position (w 1) and heading of the animation started at the
  // record's start time; 1 when given.
  int32_t (*MultiAnim_AlignToAnimation)(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* record, float out_position[4],
                                        int32_t* out_heading);
  int32_t (*GameType_GetAppearanceCueCode)(int32_t index);
  void (*CourtEval_PlayAppearanceCue)(int32_t code, GAME_ACTOR* actor, int32_t cue);
  void (*Presentation_OnScriptedAppearance)(GAME_ACTOR* actor);
  void (*Anim_ApplyActionEvents)(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t first_id, int32_t second_id);
  // The prop slot gets the position (metres copy x 0.01) and the turn;
  // then the animation's prop events (141, 142) up to the start time.
  void (*Ball_PlaceProp)(const BALL_SCRIPTED_PROP* prop);
  void (*Player_RunPropEvents)(GAME_ACTOR* actor, const ANIM_CLIP* animation, float up_to);
};
void Ball_SetScriptedActionSeams(const BALL_SCRIPTED_ACTION_SEAMS* seams);  // null: none
const BALL_SCRIPTED_ACTION_SEAMS& Ball_GetScriptedActionSeams();

// Always 1 (a null actor or record does nothing).
int32_t Ball_StartScriptedActorAction(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* record);
// The animation's root at its event 21 (model scale, the actor's facing,
// from his position), the ball (the first of the list for the offence's
// player, else the second), the event's game time and 0.75 s before it,
// into the scripted-action words. Nothing without the event.
void Ball_SetAnimationTarget(GAME_ACTOR* actor, const ANIM_CLIP* animation);
