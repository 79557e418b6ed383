// Each actor's animation-state record, animation player and physics
// record, taken from static pools in all-actor list order by
// Anim_AttachStates at game start.
//
// A state is a constant ANIM_STATE_DESC with four routines (any may be
// null); the actor's ANIM_STATE holds the current and the previous
// descriptor, the time in each and the working fields that the states, the
// locomotion step and playback share. Control code writes a requested move
// into the actor's controller; the move table turns it into a descriptor
// (Anim_SwitchToRequestedMove here, the per-actor step in anim_step.h).
// Gameplay code also switches directly with Anim_SwitchState.
//
// The state routines' own words are a 496-byte parameter block read
// through one typed view per state family; a state reset fills the block
// with the byte 0x4E and a start block is copied in whole, both as bytes.
// Main thread only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/spring.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/state_handlers.h"

struct ACTOR_CONTROLLER;
struct ANIM_CHOICE;
struct ANIM_CHOICE_BAND;
struct ANIM_CHOICE_TABLE;
struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;
struct ANIM_MOVE_WINDOW;
struct MULTI_ANIM_CANDIDATE;
struct MULTI_ANIM_UTIL;

constexpr int32_t ANIM_STATE_POOL = 107;
constexpr int32_t ANIM_MOVE_COUNT = 168;
constexpr int32_t ANIM_ACTOR_KINDS = 16;
// stateFlags: bit 0 the move lock, bit 1 the state's own facing is valid.
constexpr uint32_t ANIM_STATE_MOVE_LOCK = 1u << 0;
constexpr uint32_t ANIM_STATE_OWN_FACING = 1u << 1;
constexpr uint32_t ANIM_FLAG_WORD1_LOCOMOTION = 1u << 26;  // cleared by every locomotion step
constexpr uint32_t ANIM_FLAG_WORD1_TIMED = 1u << 29;       // lapses at timed_flag_end_time or without a ball
// flag_word2: the shot-queue window (events 47 open it, 46 close it) and the foot bits.
constexpr uint32_t ANIM_FLAG_WORD2_SHOT_QUEUE = 1u << 4;
constexpr uint32_t ANIM_FOOT_A_AIRBORNE = 0x100u;
constexpr uint32_t ANIM_FOOT_A_OUT = 0x200u;
constexpr uint32_t ANIM_FOOT_A_BACKCOURT = 0x400u;
constexpr uint32_t ANIM_FOOT_B_AIRBORNE = 0x1000u;
constexpr uint32_t ANIM_FOOT_B_OUT = 0x2000u;
constexpr uint32_t ANIM_FOOT_B_BACKCOURT = 0x4000u;
constexpr int32_t ANIM_STATE_PARAMS_BYTES = 496;
constexpr uint8_t ANIM_STATE_PARAMS_FILL = 0x4E;

// A constant state row; identity and the category in bits 24..31 of its id
// tell states apart. Bits 0 and 1 of the id ask the per-actor step to play
// the state's selected choice every frame.
struct ANIM_STATE_DESC {
  uint32_t id;
  void (*enter)(GAME_ACTOR* actor) = nullptr;
  int32_t (*update)(GAME_ACTOR* actor) = nullptr;
  void (*finish)(GAME_ACTOR* actor, const ANIM_CLIP* ended) = nullptr;
  void (*exit)(GAME_ACTOR* actor) = nullptr;
};

// The feedback a contact leaves (strength, until a gameplay time, kind).
struct ANIM_CONTACT_FEEDBACK {
  float strength;
  float until;
  int32_t kind;
};
struct MULTIANIM_PAIR_RECORD;
struct MULTIANIM_REACTION_ROW;
struct MULTIANIM_DRIBBLE_ROW;
// A dribble move of a ball carrier (six words; multianim/locomotion/dribble_moves.h):
// its kind 0..9, its move row, two further rows (the second also the
// animation of a kind-2 move), its flag word and a last word.
struct ANIM_DRIBBLE_MOVE {
  int32_t kind;
  const MULTIANIM_DRIBBLE_ROW* row;
  const void* second;  // a row; a kind-2 move's animation
  const MULTIANIM_DRIBBLE_ROW* third;
  uint32_t flags;
  int32_t last;
};
// contact_flags bits.
constexpr uint32_t ANIM_CONTACT_FOLLOW_UP_QUEUED = 1u << 1;
constexpr uint32_t ANIM_CONTACT_REACTION_CUE = 1u << 2;
constexpr uint32_t ANIM_CONTACT_DEFENCE_HOLD = 1u << 3;
constexpr uint32_t ANIM_CONTACT_PRESSURE_TIMING = 1u << 4;
constexpr uint32_t ANIM_CONTACT_MOVE_3C = 1u << 5;
constexpr uint32_t ANIM_CONTACT_STICK_HOLD = 1u << 6;
constexpr uint32_t ANIM_CONTACT_FACE_UP = 1u << 7;
constexpr uint32_t ANIM_CONTACT_NOTICE_PENDING = 1u << 9;
constexpr uint32_t ANIM_CONTACT_PUSH_LEVEL_1_OR_5 = 1u << 10;
// A back-down contact: slot 0..23 (the same number in both records), the
// side the post player works on, the engaged opponent, the lane-side
// reference, the pair record played last, a follow-up move for the next
// frame, time stamps and flags; then the working words of the moves and
// the stance (held stick, stored sector, reaction chain, alternatives).
struct ANIM_BACKDOWN_CONTACT {
  GAME_ACTOR* contact_partner;
  int32_t contact_slot;
  int32_t contact_side;
  GAME_ACTOR* contact_opponent;
  int32_t contact_other_side;
  GAME_ACTOR* lane_reference;
  const MULTIANIM_PAIR_RECORD* current_pair_record;
  int32_t follow_up_move;
  int32_t follow_up_move_argument;
  float contact_immune_until;
  float face_up_since;
  float pressure_since;
  ANIM_CONTACT_FEEDBACK contact_feedback;
  uint32_t contact_flags;
  int32_t held_stick_angle;
  int32_t stored_sector_angle;
  int32_t stored_sector;
  int32_t chain_index;    // the queued reaction the pair plays
  int32_t pending_count;  // queued reactions the follow-ups may replace
  int32_t follow_up_pending;
  const MULTIANIM_REACTION_ROW* follow_ups[2];
  const MULTIANIM_REACTION_ROW* alternatives[2];
  int32_t facing;  // the pair's facing of the facing blend
  float stored_stick_magnitude;
  int32_t stored_stick_angle;
};

// The post states' view of the parameter block (ball handler and
// defender), cleared whole at a post start.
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
  // The rules' post-up start: its kind (0..2), the two values, the input
  // kind it came from and twenty words of move history.
  int32_t post_kind;
  int32_t post_values[2];
  int32_t post_input;
  int32_t post_history[20];
  float post_request_time;  // the first request of a pair (post flag bit 4)
};
constexpr uint32_t ANIM_POST_TURN_FLAG = 1u << 7;

// The move states' view (categories 0x0a, 0x16, 0x17, 0x26, 0x27), which the
// drill tracker reads: the state's move-window record with its two window end
// times, its move mask and its two selector words. No state routine fills
// them yet: the windows come with the move clips of animation content (the
// default clip set).
struct ANIM_MOVE_WORDS {
  const ANIM_MOVE_WINDOW* move_windows;  // null: the state has none
  float move_window_ends[2];
  uint32_t move_mask_word;
  int32_t selector_words[2];
};

// One of the six reach channels of an actor (limbs 0 and 1 the hands): the
// blended weight and target that gameplay code points a body part at,
// handed to the rig each frame (gameplay/anim/body/reach_channels.h).
constexpr int32_t ANIM_REACH_CHANNELS = 6;
struct ANIM_REACH_CHANNEL {
  int32_t state;      // 0 off, 1 fading out, 2 fading in, 3 full
  KZVECTOR4 target;   // applied; a change of w is a new kind of target
  KZVECTOR4 previous; // the last requested
  float weight;       // 0..1
  int32_t stamp;      // the gameplay timer's step count at the last set
  int32_t argument;   // the caller's word that goes with the target
};
static_assert(sizeof(ANIM_REACH_CHANNEL) == 48, "a reach channel");

// The pass record a pass launch writes into the passer's state (zeroed
// first): where and how the ball leaves, where and when it is caught, who
// catches it, the pass kind and the pass's two situation words.
struct ANIM_PASS_RECORD {
  float release_point[4];
  float release_velocity[4];
  float catch_point[4];
  GAME_ACTOR* receiver;
  int32_t kind;
  int32_t zero_word;
  float release_moment;  // gameplay time
  float catch_moment;
  uint32_t situation_flags;
  uint32_t situation_flags2;
  int32_t set;  // 1 once written
};

// The ball-contest block a shooting state (categories 10, 22, 23, 38, 39)
// keeps for the contest of its shot: where and when the contest began,
// its rates and limits, the actor's controller words, his free hands, the
// ball and the team AI's contest defaults.
struct ANIM_CONTEST_BLOCK {
  float start[4];
  float current[4];
  float start_time;  // gameplay time
  float rates[2];
  float limits[2];
  uint32_t controller_words[2];  // assist flags, buttons
  int32_t free_hands;
  int32_t indices[2];
  int32_t counters[2];
  GAME_BALL* ball;
  uint32_t defaults[2];
};

struct ANIM_STATE {
  int32_t move_index;  // the move the state was entered for; -1 after attach
  const ANIM_STATE_DESC* desc;
  float time_in_state;    // seconds
  int32_t facing_target;  // 16-bit angle the actor is being turned to
  int32_t own_facing;     // the state's own facing, valid while state_flags bit 1 is set
  int32_t choice_fresh;   // 1 when a choice was (re)selected and not yet played
  const ANIM_CHOICE_TABLE* choice_table;
  const ANIM_CHOICE_BAND* choice_row;
  const ANIM_CHOICE* choice_entry;
  const ANIM_CLIP* chained_clip;  // its end plays the selected choice instead of finish
  int32_t routine_word;
  uint32_t state_flags;  // ANIM_STATE_MOVE_LOCK, ANIM_STATE_OWN_FACING; other bits the routines'
  const ANIM_STATE_DESC* prev_desc;
  float prev_time_in_state;
  int32_t last_choice_kind;
  float speed;         // 0..1, the filtered locomotion speed
  int32_t move_angle;  // 16-bit angle, the filtered locomotion direction

  // State-routine words.
  uint32_t playback_flags;
  uint32_t playback_flags2;
  int32_t reach_word;    // non-zero while the state can reach for the ball
  uint32_t reach_flags;  // bit 1: a reach state

  SPRING_VECTOR move_spring;  // stick to speed and direction
  float hard_turn_time;       // seconds turned hard at full stick

  // State-routine words that stay with the body when two actors exchange
  // bodies, like the speed, the move angle and flag_word.
  int32_t routine_block[24];
  // Beside the shot words that open the shooting states' private words
  // (where the two would overlap), filled as such a state is entered.
  ANIM_CONTEST_BLOCK contest_block;

  float foot_lock_points[2][4];  // foot A, foot B
  // Bit 0 stride effects on, bit 1 lean on, bit 2 speeding up, bit 3
  // slowing down, bit 4 settled.
  uint32_t stride_flags;
  int32_t foot_lock_mode;  // 0..3: 0 and 1 track only, 2 lock foot A, 3 lock foot B
  int32_t pivot_foot_a;    // above 0 while foot A (B) is the pivot of a turn in place
  int32_t pivot_foot_b;
  // The rest of the stride block.
  float stride_time;    // seconds left in the running transition
  int32_t stride_angle; // the move direction when the transition began
  SPRING_ANGLE lean_spring;
  SPRING_SCALAR bob_spring;  // centimetres

  // Gameplay flag word A (flag_word2 is word B): 2 after attach; the hand
  // bits 0x400000 and 0x800000, the busy bits 0x20 and 0x40, the move-bit
  // group (bit 31, bits 5..9) and the locomotion bit 26 among its bits.
  uint32_t flag_word1;
  uint32_t flag_word2;  // 0 after attach; bits 1..2: a locked receiver may still take a pass

  // State-routine words.
  int32_t catch_word;         // catch states (category 0x11): 0 until the catch is made
  int32_t pass_refused;       // the receiver refused a pass ...
  float pass_refused_time;    // ... at this game time (3.4028235e38 when forgotten)
  int32_t routine_words[2];   // two state-routine words the trailer writes
  int32_t pending_move;       // 0 none
  int32_t pending_move_argument;
  uint32_t flag_word;         // set while a presentation spot animation holds the actor
  int32_t stand_spot_index;   // the restart spot the stand state was prepared for
  float button_latch[2];      // game time of the last press of buttons 0 and 2; 0 none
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
  int32_t pending_post_up;    // a post-up request refused in its frame
  const int32_t* move_entry;  // the current move choice; word 3 is its kind
  GAME_ACTOR* partner;        // of a linked state; cleared when read
  // The contact states' contact word and the locomotion sub-mode's flag byte,
  // which the drill tracker reads. No state routine fills them yet: the
  // contact states come with the multi-actor animations, and the locomotion
  // state keeps no sub-mode.
  int32_t contact_word;
  uint32_t locomotion_mode_flags;
  // The stance in force (the request is stance_request below). No state
  // routine applies a request yet, so the stance in force stays 0.
  int32_t stance_in_force;
  // The hand-over words: the first two 1 and the other three 0 after a
  // reset (Anim_ResetHandOverWords).
  int32_t hand_over_words[5];
  // The stance table's side and depth cells (0..2; 1 and 1, the square
  // stance, after attach); the guard code tests them.
  int32_t stance_side;
  int32_t stance_depth;

  void (*pre_update_hook)(GAME_ACTOR* actor);  // the kind's, run by the all-actor pass before the step
  int32_t attach_one1;  // 1 after attach
  int32_t attach_one2;
  int32_t attach_zero;
  float attach_max;  // 3.4028235e38 after attach
  float attach_floats3[3];  // cleared at attach
  float attach_floats4[4];  // cleared at attach
  // The state routines' parameter block; read it through a family's view.
  alignas(16) uint8_t params[ANIM_STATE_PARAMS_BYTES];
  int32_t kind_value;  // per-kind value, set at attach with the kind's choice table
  int32_t attach_zero2;
  int32_t kind_copy;  // the actor's kind
  // The selection's and the small state routines' words, past the words
  // the record's own layout names.
  const ANIM_CLIP* chained_next;  // the clip a turn-in-place choice falls back on
  const ANIM_CHOICE* saved_entry;  // the entry a state was entered with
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
  // Words the predicates, routines and records read.
  int32_t root_sampling;  // 1: the state samples its clip's root
  int32_t stored_facing;  // the facing a placement sector measures from
  int32_t flip_word;      // 0x8000 or 0 by the facing at a timed start
  // The catch states' auxiliary record (sub_record above is the current
  // state's working record, word 3 its step index); null when the state
  // keeps none. The action state's records are in its parameter block.
  const uint32_t* aux_record;
  int32_t hold_flag;     // catch states
  int32_t done_flag;     // catch states
  int32_t mode_word;     // shot family
  int32_t partner_flag;  // shot family
  float phase_word;      // catch states
  int32_t step_word;     // category 0x50
  int32_t idle_kind;     // the team AI's idle row: kinds 1, 2 and 8 play their idle clip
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
  // The record ends with four floats and a float cleared at attach.
  float attach_tail4[4];  // cleared at attach
  float attach_last;      // cleared at attach

  // passes: the per-frame passes' words (actor_pass.h, player_pass.h).
  int32_t foot_contact[2];         // joints 8 (foot A) and 4 (foot B) near the floor, with hysteresis
  float moving_time;               // seconds the stick (on-court: the body) has been moving
  float idle_time;                 // seconds the stick has been at rest
  float idle_with_ball_time;       // seconds at rest with a ball
  float out_of_bounds_stick_time;  // seconds the stick has pushed towards a point off the court
  int32_t one_frame_flag;          // set by other code during the frame, cleared after the actor's step
  float stand_still_time;
  float stick_active_time;
  float stick_idle_time;
  float ball_outside_zone_time;  // seconds the player's clip word has had any of bits 0x380
  float timed_flag_end_time;     // flag_word1 bit 29 lapses then
  float last_move_choice_time;   // game time last seen in ANIM_STATE_ACTION
  float last_category11_time;    // game time last seen in a category-0x11 state
  int32_t frame_scratch;         // cleared at the end of each on-court player's step
  int32_t queued_move;           // a shot move held while the shot-queue window is open; 0 none
  int32_t queued_move_argument;
  struct {
    float level;
    float level_end_time;
    int32_t level_active;
    int32_t counter;
    float counter_stamp;
  } decay;

  // actorq: the actor queries' and the transitional states' words.
  uint32_t hold_mark_flag;  // set by Anim_MarkHeld, 0 when cleared
  float hold_mark_time;     // its start; +infinity when cleared
  float attention_time;     // stamped when an attention request is acknowledged
  float speed_carry_weight;  // above 0 while the actor still carries its previous velocity
  float carry_value;         // the move states': above 0 while a move is still carried out
  uint32_t root_adjust_bits;  // bits 0 and 1: the root-motion adjustments
  const struct ANIM_SITUATION_ROW* situation_row;  // category 0x4B: the stored situation row
  int32_t pending_catch;  // catch states: a catch in progress
  int32_t pass_fake_count;  // the pass record's fakes since the last real pass

  // flights: the per-hand pose words and the landing velocity block.
  int32_t side_pose[2];    // per hand: 1 or 6 reaching for the rim, 5 hanging
  float landing_velocity[2];  // cm/s in x and z
  float landing_velocity_start;
  float landing_velocity_end;

  // limbs: the reach channels and the turn lean (reach_channels.h). The
  // lean spring rests at stiffness 100, damping 20; the heading is the one
  // the lean last saw.
  ANIM_REACH_CHANNEL reach_channels[ANIM_REACH_CHANNELS];
  SPRING_ANGLE turn_lean_spring = {0, 0, 0, 100.0f, 20.0f};
  int32_t turn_lean_heading;

  // landings: the 10-second contact flag with its stamp (clear once the
  // stamp is more than 10 s old), and the time the actor last started a
  // body contact.
  int32_t contact_flag;
  float contact_flag_stamp;
  float contact_stamp;

  // freethrows: the turn balance (raised while the body faces where it
  // heads, lowered while it is turned away).
  float turn_balance;

  // control: when a user last took the actor over (game seconds) with the
  // two values after it, and the human-assist block that
  // Anim_ResetControlAssist (control_assist.h) resets.
  float taken_over_time;
  int32_t taken_over_values[2];
  struct {
    float timers[2];
    float target[4];
    int32_t restart_mark;
    int32_t accumulated[3];
    int32_t ready;
  } control_assist;

  // situation: the seat state of the start-of-game placements (1 placed on
  // court, 0 on the bench), and in front of it the slot of the seated
  // facing table a seated actor turns with.
  int32_t seat_facing_slot;
  int32_t seat_state;

  // guards: the assist lock a user's defender plays under (its target, the
  // style and sub-style of its stance offset and its active word); cleared
  // together with the controller's assist bit 20. Nothing locks yet.
  struct {
    GAME_ACTOR* target;
    int32_t style;
    int32_t sub_style;
    int32_t active;
  } assist_lock;
  // The stance a defence behaviour asks the locomotion for (3: face up the
  // man) and its argument; no locomotion set reads it yet.
  int32_t stance_request;
  int32_t stance_argument;

  // shots: the shot choice's and the shot queries' words.
  struct {
    int32_t column;  // 0..2, 1 centre
    int32_t row;     // 0..2, 1 centre
    int32_t counter;
    int32_t words[4];  // cleared by the aim reset
  } aim;
  int32_t shot_move;      // the move actually started
  int32_t shot_argument;  // the argument it was requested with
  int32_t started_shot_marks[2];
  uint32_t shot_choice_flags;  // the choosers' first flag word
  uint32_t shot_extra_flags;   // bit 1: fast approach
  int32_t shot_side_code;
  int32_t landing_anchor_flag;
  float landing_anchor[4];
  float shot_factor;
  int32_t shot_finish_mode;
  // The shooting state's words.
  int32_t shot_pass_move;  // a pass requested during the shot; 0 none
  int32_t shot_pass_argument;
  // pass launch: the pass this state's actor threw.
  ANIM_PASS_RECORD pass_record;
  float release_stamp;  // a game time
  float contact_probability;
  int32_t contact_marks[2];  // once per shot
  int32_t change_allowed;
  int32_t change_done;
  int32_t change_refused;
  int32_t change_state_word;
  int32_t change_stick_stored;
  int32_t change_stick_angle;
  float takeoff_height;
  int32_t follow_up_move;  // 19 after a pump-fake request, then the shot that replaces it
  int32_t hand_modes[2];   // 5: reach mode
  int32_t shot_leaves_floor;
  // The scripted shot's progress (numerator, denominator), its height above
  // take-off and its travel velocity.
  float shot_progress[2];
  float script_height;
  float script_travel[4];
  // The scripted defender reactions this shot started (target indices by
  // bit) and the path window the shot's placement moves the shooter along.
  uint32_t shot_targets_used;
  int32_t shot_target_count;
  float shot_path_start, shot_path_end;  // animation times
  float shot_path_delta[2];              // x, z
  float shot_path_progress;

  // handlers: the shared handlers', the move dispatcher's and the exits' words.
  ANIM_REPEAT_COUNTER* repeat_counter;  // players: repeat_record; null for others
  ANIM_REPEAT_COUNTER repeat_record;
  int32_t move_mode;          // 0..7; 0 in normal play
  float launch_stamps[2];     // cleared on entering the move dispatcher
  alignas(8) int32_t history_block[40];  // also the locomotion state's exit snapshot
  float history_time;
  int32_t history_move;
  float pair_cooldown;        // s: no new pair starts before it
  float pair_repeat_cooldown; // s: the pair record's; the same two cannot repeat before it

  // actionstep: the action state's facing mode (0..16, the last one chosen)
  // and the state word whose bit 18 keeps a defender's option bits plain.
  int32_t facing_mode;
  uint32_t defend_word;
  // The on-court player's pair record: partner, the pair's strategy object
  // and running candidate, the leader and follow-up flags, and the turn of
  // a follow-up started in facing mode.
  struct {
    GAME_ACTOR* partner;
    MULTI_ANIM_UTIL* strategy;
    const MULTI_ANIM_CANDIDATE* candidate;
    int32_t leader;
    int32_t follow_up;
    int32_t turn;
  } pair_record;

  // services: a ball holder's turn toward the basket up to event 170.
  float event170_time;       // s left until the event (0 none)
  float event170_turn_rate;  // angle units per second

  // contacts: the contact calls' and ball contests' words.
  int32_t contact_count;         // a shooter's touches counted while his contact flag is set
  float release_contest;         // a shooter's total contest stored at his release
  int32_t contact_call_mark;     // a shooter's one kind-4 call of the contact pair
  int32_t drive_contact_mark;    // a shooter's one drive contact of the shot
  // The contact reaction's one draw: the state it was drawn in and the
  // time in that state (a later touch of the same state draws nothing).
  const void* contact_reaction_state;
  float contact_reaction_time;
  float contact_measure;         // a defender's: grows with every counted touch
  int32_t contact_measure_flag;
  int32_t contest_mode;          // a defender's contest mode word
  float contest_value;           // the value of his last contest
  int32_t decay_counted;         // the counted mark of the decay record
  float block_contest_probability;  // the block state's
  int32_t block_call_marks[2];      // once per block
  struct GAME_BALL* grab_ball;      // the tracked ball of a grab state
  int32_t grab_taken;

  // situation2: how ready the actor is to take a ball or start a pair move
  // (0..1); 0 until a state writes it.
  float readiness;

  // starters: the planted-foot word (0 none; 2 or 3 the foot held in
  // place) with its two pending foot-slide amounts, and an on-court
  // player's two placement marks.
  int32_t planted_foot;
  float foot_slide[2];
  int32_t placement_marks[2];
  // launchers: the two scratch words a launcher leaves for the state the
  // pushed behaviour starts ({4, 0} an online wait, {3, 0} a walk-in).
  int32_t scratch_words[2];

  // single: the row the sequence states of moves 157 and 158 play, set by
  // whoever requests the move (court-side actors hold 0 or 7 while idle).
  int32_t sequence_index;

  // behaviours: the hint a behaviour posts for the animation choice and its
  // argument (0 after every push and pop of the stack), and the mark that
  // animation event 97 leaves for the behaviours.
  int32_t behavior_hint;
  int32_t behavior_hint_argument;
  int32_t event_mark;
  // The words clip events post for the behaviours: the side hand words
  // (the right side's 0, the left side's 1) and side value words; the
  // behaviour modules' reaction code with its time; the mark and its time
  // that Behavior_RequestTableMove stores for row 0.
  int32_t side_hand[2];
  int32_t side_value[2];
  int32_t reaction_code;  // 0 none
  float reaction_time;    // when the code was set
  int32_t table_mark;
  float table_mark_time;
  // The ball handler's last dribble move (0 none) and when it was chosen.
  int32_t last_dribble_move;
  float last_dribble_time;
  // The busy time the court-side states keep while an actor acts (0 free).
  float busy_time;
  // The multi-actor claim on the actor (MultiAnim_MarkBusy) and its
  // gameplay time; stale 10 s after it.
  int32_t busy_mark;
  float busy_since;
  // The displacement a reaction row leaves a partner to close: x, z, two
  // zero words and the time to close it in.
  float displacement[5];
  // The clip a state last started and its start time (Anim_NoteStartedAnimation).
  const ANIM_CLIP* started_clip;
  float started_time;
  // The jump mark a take-off sets (word 1 and its gameplay time); whoever
  // reads it more than 10 s later clears it. Word 0 is no mark.
  int32_t jump_mark;
  float jump_mark_time;
  // A scripted player's take-off: its gameplay time and the flag its first
  // one sets.
  float script_jump_time;
  int32_t script_jump_flag;
  // The outcome a collision's outcome handler names for the actor and the
  // rate it sets for the actor's collision response.
  int32_t collision_outcome;
  float collision_rate;

  // back-downs: the contact of a post player and his defender, the same
  // fields in both records (multianim/post_up/post_contact.h). The partner's
  // displacement a pair record leaves is displacement above.
  ANIM_BACKDOWN_CONTACT backdown;

  // resets: the reset-mode word (1: the restore of the default animation is
  // the full reset, ball/actions/ball_anim_reset.h).
  int32_t reset_mode;

  // steals: the actor's steal attempts (ball/contact/steal_enters.h): how many, and
  // the gameplay time the next one is allowed.
  struct {
    int32_t count;
    float next_allowed;
  } steal_attempts;

  // dribble moves (ball/handling/dribble_move_kinds.h): the current move and the
  // new one the locomotion step fills, with the record after it; the
  // move's blend (length, offset, time, turn and two vectors), its carry,
  // move word and move flags, the follow-up state it points at with its
  // time, and the hand-switch block (the new record and the next).
  struct {
    ANIM_DRIBBLE_MOVE current;
    ANIM_DRIBBLE_MOVE next;
    ANIM_DRIBBLE_MOVE after;
    float blend_length;
    float blend_offset;
    float blend_time;
    int32_t turn;
    float vectors[2][4];
    float carry;
    uint32_t move_word;
    uint32_t move_flags;
    const ANIM_STATE_DESC* follow_up;
    float follow_up_time;
    ANIM_DRIBBLE_MOVE hand_switch[2];
  } dribble;
};

static_assert(offsetof(ANIM_STATE, params) % 16 == 0, "the parameter block is aligned");
static_assert(sizeof(ANIM_STATE::params) == 496, "the parameter block's size");
static_assert(offsetof(ANIM_STATE, move_index) == 0 && offsetof(ANIM_STATE, desc) < offsetof(ANIM_STATE, time_in_state),
              "the record opens with the move index, the descriptor and the time in state");

// A state family's view of the parameter block. The block is plain bytes,
// so a view is a trivially copyable record that fits it.
template <class T>
T* Anim_StateParams(ANIM_STATE* state) {
  static_assert(sizeof(T) <= ANIM_STATE_PARAMS_BYTES, "a view fits the parameter block");
  static_assert(alignof(T) <= 16, "the block is 16-byte aligned");
  static_assert(__is_trivially_copyable(T), "views are plain records");
  return state ? reinterpret_cast<T*>(state->params) : nullptr;
}
template <class T>
const T* Anim_StateParams(const ANIM_STATE* state) {
  return Anim_StateParams<T>(const_cast<ANIM_STATE*>(state));
}
inline ANIM_POST_WORDS* Anim_PostWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_POST_WORDS>(state); }
inline ANIM_MOVE_WORDS* Anim_MoveWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_MOVE_WORDS>(state); }
inline const ANIM_MOVE_WORDS* Anim_MoveWords(const ANIM_STATE* state) {
  return Anim_StateParams<ANIM_MOVE_WORDS>(state);
}
// The reset fill (every byte 0x4E) and the copy of a whole start block
// (null: the fill).
void Anim_FillStateParams(ANIM_STATE* state);
void Anim_LoadStateParams(ANIM_STATE* state, const void* block);

// Weights 1 and bounds +infinity and -infinity when reset; idle while no
// blend uses it.
struct ACTOR_BLEND_CHANNEL {
  float weights[2];
  float bounds[2];  // upper, lower
  int32_t idle;
};

// A limb-target slot of the physics record: the limb pass after the pose
// moves the slot's chain end towards the target by the weight and clears
// the weight. A target with w not 0 is a world point, with w = 0 an offset
// added to the chain end; a slot with weight above 0 whose target x, z and
// w are all 0 is height-only (it carries a height offset in y alone).
struct LIMB_TARGET {
  float weight;  // 0: off this frame
  alignas(16) float target[4];
  int32_t use_limits;  // 1: the chain's joint limits apply
};
static_assert(offsetof(LIMB_TARGET, target) == 16 && sizeof(LIMB_TARGET) == 48, "weight, aligned target, limits");

// The slots and the chains (root, middle, end joint of the pose) they drive.
constexpr int32_t LIMB_TARGET_SLOTS = 6;
constexpr int32_t LIMB_SLOT_HAND_A = 0;  // 12, 13, 14
constexpr int32_t LIMB_SLOT_HAND_B = 1;  // 18, 19, 20
constexpr int32_t LIMB_SLOT_ARM_A = 2;   // 10, 12, 13
constexpr int32_t LIMB_SLOT_ARM_B = 3;   // 16, 18, 19
constexpr int32_t LIMB_SLOT_FOOT_A = 4;  // 6, 7, 8
constexpr int32_t LIMB_SLOT_FOOT_B = 5;  // 2, 3, 4
extern const int32_t LIMB_TARGET_CHAINS[LIMB_TARGET_SLOTS][3];

struct alignas(16) ACTOR_PHYSICS {
  float position[4];  // x, y, z, 1
  float previous_position[4];
  float velocity[4];  // cm/s over the last frame, written by the pose pass
  int32_t facing;     // 16-bit angle
  int32_t frame_turn;  // angle units turned in place this frame
  int32_t teleport;
  int32_t lock_word;  // set: the root modifier is not reset
  float hold_value;
  ROOT_MODIFIER root_modifier;
  // handlers: the blend channel's restart words and the block attempt's
  // two jump fields.
  float blend_start_time;
  int32_t blend_mode_words[2];
  float jump_fields[2];
  float move_distance;  // centimetres, kept by the move states; none keeps it yet
  // The approach words an approach start writes.
  float approach_words[2];
  float approach_speed;  // cm/s that closes move_distance by the approach event
  // actorq: the blend channel and the slide vector of a coasting actor.
  ACTOR_BLEND_CHANNEL blend_channel;
  float slide_vector[2];  // x, z: what is left of a coast's slide
  // flights: the jump and landing terms the flight solvers write.
  float vertical_speed;        // cm/s of the height offset
  float vertical_accel[2];     // the two vertical acceleration terms
  float height_offset;         // cm above the root the body flies
  float landing_time;          // game time of the planned landing; +infinity none
  float stride_offset;         // landing stride: height = offset + factor x height
  float stride_factor;
  LIMB_TARGET limb_targets[LIMB_TARGET_SLOTS];
  // services: the run-speed ratio a move or turn toward a point asked for,
  // and the game time it was set.
  float run_speed_ratio;
  float run_speed_stamp;
  // starters: set when the actor was moved onto a clip's spot.
  int32_t placed_flag;
  // game types: the speed a game-type animation was last played at.
  float game_type_speed;
  // A held-ball follow-up that does not keep its own target marks the
  // physics target kept at the position it started from.
  int32_t target_kept;
  float kept_target[4];
};
static_assert(offsetof(ACTOR_PHYSICS, limb_targets) % 16 == 0, "the limb targets are 16-byte aligned");

// Clears the three pools: every record as new, each player set up anew.
void Anim_ResetStatePools();
// Each actor of the all-actor list, in order, gets the next record of the
// array and its attach values from the first index; returns the next index
// (an empty list returns first unchanged).
int32_t Anim_AttachStates(int32_t first);
ANIM_STATE* Anim_GetStateRecord(int32_t n);  // null outside the pool

// The category of the actor's state (bits 24..31 of the id); -1 without one.
int32_t Anim_GetStateCategory(const GAME_ACTOR* actor);
// The controller assist flag that keeps a player's hand-over words.
constexpr uint32_t ANIM_KEEP_HAND_OVER = 0x100000u;
// Every on-court player (kind 1) whose controller lacks ANIM_KEEP_HAND_OVER
// gets his hand-over words reset.
void Anim_ResetHandOverWords();

// The move table: the state of each requested move 0..167.
extern const std::array<const ANIM_STATE_DESC*, ANIM_MOVE_COUNT> ANIM_MOVE_TABLE;
// The descriptor of a requested move; null outside 0..167. A named entry
// handed down takes the place of its move's row.
const ANIM_STATE_DESC* Anim_GetMoveState(int32_t move);
// The move table's states that belong to code above the animation layer,
// handed down at start-up: move 112's jump block (the team AI's), move
// 122's pass to an actor (the court evaluation's), and the ball module's
// turn to the basket (move 94), rebound jump (moves 99 and 114) and
// playback advance (move 121). A null entry keeps the table's own row
// (StateMove112, the block's twin without the enter, so the move starts no
// block; StateMove122, which starts no pass; the others run no update).
struct ANIM_MOVE_STATE_ENTRIES {
  const ANIM_STATE_DESC* jump_block;
  const ANIM_STATE_DESC* pass_to_actor;
  const ANIM_STATE_DESC* pass_request;  // moves 1-6 and 8-16, the pass to a court slot
  const ANIM_STATE_DESC* turn_to_basket;
  const ANIM_STATE_DESC* rebound_jump;
  const ANIM_STATE_DESC* advance_playback;
  const ANIM_STATE_DESC* on_ball_decision;  // move 110, a defender going for the ball
};
// The table is copied; null restores the table's own rows. Each module
// hands down its own entries over the current ones (Anim_GetMoveStateEntries).
void Anim_SetMoveStateEntries(const ANIM_MOVE_STATE_ENTRIES* entries);
const ANIM_MOVE_STATE_ENTRIES* Anim_GetMoveStateEntries();

// The 23 states of the move table, named after the first move leading to
// them. Their routines belong to the states' own modules; a routine no
// module gives is null.
extern const ANIM_STATE_DESC ANIM_STATE_MOVE;      // 0x01000001: move 0 and the free moves
extern const ANIM_STATE_DESC StateMoves1;          // 0x1f000000: 1..6, 8..16
extern const ANIM_STATE_DESC StateMove7;           // 0x0c000000
extern const ANIM_STATE_DESC StateMoves17;         // 0x16000000: 17, 19..41
extern const ANIM_STATE_DESC StateMove94;          // 0x4c000000
extern const ANIM_STATE_DESC StateMove95;          // 0x00000000
extern const ANIM_STATE_DESC StateMoves99;         // 0x34000000: 99, 114
extern const ANIM_STATE_DESC StateMove110;         // 0x00000000, not move 95's
extern const ANIM_STATE_DESC StateMove112;         // 0x0d000000
extern const ANIM_STATE_DESC StateMove121;         // 0x08000000
extern const ANIM_STATE_DESC StateMove122;         // 0x1f000000, a second descriptor
extern const ANIM_STATE_DESC StateMove126;         // 0x54000000
extern const ANIM_STATE_DESC ANIM_STATE_REACTION;  // 0x3a000000: 134..148
extern const ANIM_STATE_DESC ANIM_STATE_BENCH_SIT_DOWN;  // 0x01000000 from here on: 149
extern const ANIM_STATE_DESC ANIM_STATE_BENCH_STAND_UP;  // 150, 151
extern const ANIM_STATE_DESC ANIM_STATE_BENCH_SEAT_POSE;  // 152..154
extern const ANIM_STATE_DESC ANIM_STATE_SPECTATOR_FIDGET;  // 155, 156
extern const ANIM_STATE_DESC ANIM_STATE_SEQUENCE_A;  // 157
extern const ANIM_STATE_DESC ANIM_STATE_SEQUENCE_B;  // 158
extern const ANIM_STATE_DESC ANIM_STATE_PERFORMER_ROUTINE;  // 159, 160, 162, 163, 166
extern const ANIM_STATE_DESC StateMove161;
extern const ANIM_STATE_DESC StateMoves164;        // 164, 165
extern const ANIM_STATE_DESC ANIM_STATE_TWIN_CLIP;   // 167

// The attach row of an actor kind: the initial choice table (null: none),
// the kind value set with it and the pre-update hook (null: none).
struct ANIM_KIND_ATTACH {
  const ANIM_CHOICE_TABLE* choice_table;
  int32_t kind_value;
  void (*pre_update_hook)(GAME_ACTOR* actor);
};
extern const ANIM_KIND_ATTACH ANIM_KIND_ATTACH_TABLE[ANIM_ACTOR_KINDS];

// Runs the current exit, keeps the previous pair (with keep set, not when
// the current state was entered this frame, time 0 or less), then time 0,
// the new descriptor and its enter. 0 without a record or descriptor.
int32_t Anim_SwitchState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, int32_t keep = 0);
// The move table's switch: the controller's hook, the state of the move it
// then requests, the hook again; moveIndex is the move requested after it.
// A move outside 0..167 switches nothing and records nothing.
void Anim_SwitchToRequestedMove(GAME_ACTOR* actor);

// The foot-lock mode; the pivot words are cleared with it.
void Anim_SetFootLockMode(GAME_ACTOR* actor, int32_t mode);
// The contact scratch: the 40 history words and the two words after them.
void Anim_ClearContactScratch(GAME_ACTOR* actor);
// Sets stride bit 0 and makes bit 1 equal to bit 0 of the value.
void Anim_SetStrideFlag(GAME_ACTOR* actor, int32_t value);
// Clears bits 0 and 1 of the state's stride flags.
void Anim_ClearStrideFlags(GAME_ACTOR* actor);

// The multi-actor landing candidates of a value 1..5 (8, 5, 5, 7 and 7
// records of ANIM_CANDIDATE_BYTES); other values give null and 0.
constexpr int32_t ANIM_CANDIDATE_BYTES = 232;
void Anim_GetCandidateList(int32_t value, const uint8_t** out_list, int32_t* out_count);

#include "gameplay/anim/state/anim_step.h"
