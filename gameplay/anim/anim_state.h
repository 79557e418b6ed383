// Each actor's animation-state record, animation player and physics
// record, taken from static pools in all-actor list order by
// Anim_AttachStates at game start. No animation state descriptor exists
// yet, so every record is without one: no state category matches (the
// category reads -1), and the state routines that move an actor are
// absent. The fields that gameplay writes and reads back are kept for real.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/anim_player.h"
#include "gameplay/anim/anim_ref.h"
#include "gameplay/anim/anim_root.h"

struct GAME_ACTOR;
struct ANIM_MOVE_WINDOW;
struct ANIM_CLIP;
struct ANIM_CHOICE_TABLE;
struct ANIM_CHOICE_ROW;
struct ANIM_CHOICE_ENTRY;

constexpr int32_t ANIM_STATE_POOL = 107;
constexpr uint32_t ANIM_STATE_PENDING_FACING = 1u << 1;

// A constant state row; identity and the category in bits 24..31 of its id
// tell states apart.
struct ANIM_STATE_DESC {
  uint32_t id;
  // choice: the state's routines, each null when the state has none.
  void (*enter)(GAME_ACTOR* actor) = nullptr;
  void (*update)(GAME_ACTOR* actor) = nullptr;
  void (*finish)(GAME_ACTOR* actor, const ANIM_CLIP* ended) = nullptr;
  void (*exit)(GAME_ACTOR* actor) = nullptr;
};

// The post states' words (ball handler and defender), cleared whole at a
// post start.
struct ANIM_POST_WORDS {
  int32_t post_step;
  int32_t post_side;   // 0 or 1: the shoulder the ball handler works on
  int32_t post_phase;  // 0..19; 17 lets a new post-up chain
  int32_t post_phase_word;
  uint32_t post_flags;  // bit 7 started with a turn; bits 2, 3, 6 cleared by events and stick pushes
  float post_start_time;
  int32_t post_from_drive;
  GAME_ACTOR* post_opponent;
  float post_clock;  // the defender's start time minus 10 s
  int32_t post_words[2];
  int32_t chained_move;
};
constexpr uint32_t ANIM_POST_TURN_FLAG = 1u << 7;

struct ANIM_STATE {
  const ANIM_STATE_DESC* desc;  // null: no state
  uint32_t state_flags;         // bit 1: a pending facing
  int32_t pending_facing;       // the state's own facing, valid while state_flags bit 1 is set
  int32_t facing;               // the facing target the actor is turned to
  uint32_t playback_flags;
  uint32_t playback_flags2;
  int32_t reach_word;    // non-zero while the state can reach for the ball
  uint32_t reach_flags;  // bit 1: a reach state
  float refusal_stamp;   // game time of the last refused reach
  int32_t refusal_flag;  // set: no reach until 10 s after the stamp
  float foot_lock_points[2][4];  // foot A, foot B
  float speed;
  int32_t move_angle;
  // State-routine words that stay with the body when two actors exchange
  // bodies, like the speed, the move angle and flag_word.
  int32_t routine_block[24];
  uint32_t flag_word2;        // bits 1..2: a locked receiver may still take a pass
  int32_t catch_word;         // catch states (category 0x11): 0 until the catch is made
  int32_t pass_refused;       // the receiver refused a pass ...
  float pass_refused_time;    // ... at this game time (3.4028235e38 when forgotten)
  int32_t routine_words[2];   // two state-routine words the trailer writes
  uint32_t stride_flags;  // bits 0 and 1: a stride in progress and its foot
  float move_spring[2];   // stiffness, damping
  int32_t pending_move;   // 0 none
  int32_t pending_move_argument;
  uint32_t flag_word;     // set while a presentation spot animation holds the actor
  int32_t stand_spot_index;  // the restart spot the stand state was prepared for
  float button_latch[2];     // game time of the last press of buttons 0 and 2; 0 none
  // Gameplay flag word A (flag_word2 is word B): 2 after attach; the hand
  // bits 0x400000 and 0x800000, the busy bits 0x20 and 0x40 and the move-bit
  // group (bit 31, bits 5..9) among its bits.
  uint32_t flag_word1;
  int32_t foot_lock_mode;  // 0..3: 0 and 1 track only, 2 lock foot A, 3 lock foot B
  int32_t pivot_feet[2];   // above 0 while foot A (B) is the pivot of a turn in place
  // The actor's own spot beside the court (its seat for a bench player), w 1
  // once a placement wrote it, and its position in that placement's list.
  float sideline_spot[4];
  int32_t sideline_spot_index;
  // 0 not placed, 1 standing at the spot, 7 and 8 on the way back to it.
  int32_t sideline_state;
  // Contact codes 1..6 of the first and second side, written by animation
  // events and cleared every frame; the touch record of the touch state.
  int32_t side_contact[2];
  int32_t touch_flag;
  uint32_t touch_data;
  float touch_time;
  float state_stamp;  // gameplay time stamped once by a state event; 0 not yet
  // The ball-handling and post states' routine words.
  int32_t pending_post_up;            // a post-up request refused in its frame
  const int32_t* move_entry;          // the current move choice; word 3 is its kind
  GAME_ACTOR* partner;                // of a linked state; cleared when read
  ANIM_POST_WORDS post;
  // Words the move states' routines keep and the drill tracker reads: the
  // state's move-window record with its two window end times, its move mask,
  // its two selector words, its contact word and the locomotion sub-mode's
  // flag byte. No state routine fills them yet.
  const ANIM_MOVE_WINDOW* move_windows;  // null: the state has none
  float move_window_ends[2];
  uint32_t move_mask_word;
  int32_t selector_words[2];
  int32_t contact_word;
  uint32_t locomotion_mode_flags;

  // choice: the selection and chained-play fields and the small state
  // routines' words.
  int32_t move_index;
  float time_in_state;
  int32_t choice_fresh;  // 1 when a choice was (re)selected and not yet played
  const ANIM_CHOICE_TABLE* choice_table;
  const ANIM_CHOICE_ROW* choice_row;
  const ANIM_CHOICE_ENTRY* choice_entry;
  const ANIM_CLIP* chained_clip;  // its end plays the selected choice instead of finish
  const ANIM_CLIP* chained_next;  // the clip a turn-in-place choice falls back on
  const ANIM_STATE_DESC* previous_desc;  // the state the last switch left
  float prev_time_in_state;
  int32_t last_choice_kind;
  float move_spring_current[4];
  float move_spring_velocity[4];
  void (*pre_update_hook)(GAME_ACTOR* actor);
  int32_t kind_value;  // court-side actors: 0 or 7 while idle
  int32_t kind_copy;
  const ANIM_CHOICE_ENTRY* saved_entry;  // the entry a state was entered with
  float saved_time;                      // layer A's time a state waits to pass
  int32_t saved_word;
  ANIM_REF* hold_clip;  // a clip the state plays on entry; null none
  int32_t turn_word;
  int32_t done_word;
  const uint32_t* sub_record;  // the state's working record; word 2 its flag word
  uint32_t work_flags;
  const void* hold_pointer;
  int32_t timed_layer;
  float work_float;
  int32_t move_event_kind;
  uint32_t move_event_word;
  GAME_ACTOR* pair_partner;  // the other actor of a paired state
  // --- queries: words the predicates, routines and records read; until
  // the state families' parameter views exist they sit here.
  int32_t facing_target;     // 16-bit angle an aim leaves for the state
  int32_t root_sampling;     // 1: the state samples its clip's root
  int32_t stored_facing;     // the facing a placement sector measures from
  int32_t flip_word;         // 0x8000 or 0 by the facing at a timed start
  // The linked record of the action state and the catch states' auxiliary
  // record (sub_record above is the current state's working record, word 3
  // its step index); each null when the state keeps none.
  const uint32_t* linked_record;
  const uint32_t* aux_record;
  int32_t hold_flag;     // catch states
  int32_t done_flag;     // catch states
  int32_t mode_word;     // shot family
  int32_t partner_flag;  // shot family
  float phase_word;      // catch states
  int32_t step_word;     // category 0x50
  int32_t script_word;   // named-script states: 1 idle
  int32_t script_ready;
  int32_t script_words[4];  // the working words a script reset clears
  int32_t script_extra[3];  // cleared while script_word is 1
  int32_t script_last;
  struct {
    float target;  // first float of the target
    float value;
    float speed;
    float words[2];
    int32_t active;
    float end_value;
  } timed_facing;
  float target_record[14];
};

struct ACTOR_PHYSICS {
  float position[4];  // x, y, z, 1
  float previous_position[4];
  float velocity[4];  // per frame
  int32_t facing;     // 16-bit angle
  int32_t teleport;
  int32_t lock_word;  // set: the root modifier is not reset
  float hold_value;
  ROOT_MODIFIER root_modifier;
  float move_distance;  // centimetres, kept by the move states; none keeps it yet
  // --- queries: the approach words an approach start writes.
  float approach_words[2];
  float approach_speed;  // cm/s that closes move_distance by the approach event
};

// Clears the three pools and gives each actor of the all-actor list its
// records from the first index; returns the next index.
void Anim_InitGameplay();
int32_t Anim_AttachStates(int32_t first);
ANIM_STATE* Anim_GetStateRecord(int32_t n);  // null outside the pool

// The category of the actor's state (bits 24..31 of the id); -1 without one.
int32_t Anim_GetStateCategory(const GAME_ACTOR* actor);
// Re-seeds locomotion from the actor's motion; without locomotion states
// there is nothing to re-seed.
void Anim_SettleLocomotion(GAME_ACTOR* actor);

// The foot-lock mode; the pivot words are cleared with it.
void Anim_SetFootLockMode(GAME_ACTOR* actor, int32_t mode);
// Clears bits 0 and 1 of the state's stride flags.
void Anim_ClearStrideFlags(GAME_ACTOR* actor);
// Speed clamped to 0..1 and the move angle; no move spring exists yet.
void Anim_SetLocomotion(ANIM_STATE* state, int32_t angle, float speed);
