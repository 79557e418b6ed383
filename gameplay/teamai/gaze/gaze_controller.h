// The gaze of every player and of most court-side actors: a record per
// actor of a gaze kind (one static pool of 107, handed out in all-actor
// order at game start), the 24 look modes that pick what an actor looks at
// and hand over to one another, the mode switch with its return mode, the
// random glances, the free-throw glances and look exchange, the per-frame
// head turn (limits by mode, category and kind; 270 or 80 degrees a second)
// and the head pose the animation side reads. The gaze never moves an
// actor: it only sets a look target and turns the head.
//
// An assignment without a court point releases the looks at it, no
// team-defence scheme names a special actor, and the behaviour rows the
// free-throw looks compare with, other than the throw-in marker, are given
// through TeamAI_SetGazeRows (null, as the program leaves it: nobody runs
// them). Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/quaternion.h"

struct GAME_ACTOR;
struct BEHAVIOR_DESC;

// A look mode: enter, update and exit (each may be null) and its flags.
struct GAZE_MODE {
  void (*enter)(GAME_ACTOR* actor);
  void (*update)(GAME_ACTOR* actor);
  void (*exit)(GAME_ACTOR* actor);
  uint32_t flags;
};
constexpr uint32_t GAZE_MODE_RESUMABLE = 1u << 1;  // left, it becomes the return mode

// The look states.
constexpr int32_t GAZE_LOOK_IDLE = 0;
constexpr int32_t GAZE_LOOK_RELEASING = 1;  // the head returns to the animation's pose
constexpr int32_t GAZE_LOOK_TARGET = 2;

struct GAZE_RECORD {
  const GAZE_MODE* mode;
  int32_t side;             // 1 or 2: the side of a glance or a scan
  float mode_time;          // end of the current mode (game seconds); 0 after a switch
  float next_choice_time;   // earliest next random glance
  int32_t scan_count;
  float swivel_weight;      // 0.25..0.75 between the two points a defender watches
  int32_t swivel_direction; // -1 or +1; 0 until first used
  float ahead_cooldown;
  float ahead_point[4];
  float saved_point[4];
  GAME_ACTOR* linked_actor;
  const GAZE_MODE* return_mode;
  int32_t look_state;       // GAZE_LOOK_*
  KZQUATERNION head_rotation;  // relative to the neck
  float look_target[4];     // (x, height, z, 1)
  float look_weight;        // 0..1 over the animation's head pose
  int32_t was_standing;     // the moving time was not positive at the end of the last frame
  int32_t facing_basket;    // latch of the basket-look test
  int32_t looking;
  int32_t looking_at_other;
  float look_point[4];      // along the line of sight at the target's distance; 0 when idle
  // The head pose: the head rotation as a matrix, the override of an
  // on-court player's head while set.
  KZMATRIX head_matrix;
  int32_t head_override;
};

constexpr int32_t GAZE_POOL_RECORDS = 107;

// The modes, in table order.
extern const GAZE_MODE GAZE_IDLE;
extern const GAZE_MODE GAZE_STAND_DOWN;
extern const GAZE_MODE GAZE_RELEASE;
extern const GAZE_MODE GAZE_ASSIGNMENT_POINT;
extern const GAZE_MODE GAZE_BEHAVIOUR_TARGET;
extern const GAZE_MODE GAZE_ASSIGNMENT_HEAD;
extern const GAZE_MODE GAZE_BLOCK_TARGET;
extern const GAZE_MODE GAZE_SPECTATOR;
extern const GAZE_MODE GAZE_LINKED_ACTOR_STATE18;
extern const GAZE_MODE GAZE_GLANCE_SIDE2;
extern const GAZE_MODE GAZE_GLANCE_SIDE1;
extern const GAZE_MODE GAZE_TEAM_SIDE_ACTOR;
extern const GAZE_MODE GAZE_ABOVE_BASKET;
extern const GAZE_MODE GAZE_ABOVE_CENTRE;
extern const GAZE_MODE GAZE_OFFENCE;
extern const GAZE_MODE GAZE_SCAN;
extern const GAZE_MODE GAZE_DEFENCE;
extern const GAZE_MODE GAZE_AHEAD;
extern const GAZE_MODE GAZE_FREE_THROW;
extern const GAZE_MODE GAZE_SAVED_POINT;
extern const GAZE_MODE GAZE_EXCHANGE;
extern const GAZE_MODE GAZE_LINKED_ACTOR;
extern const GAZE_MODE GAZE_ATTACK_BASKET;
extern const GAZE_MODE GAZE_ANIM_HOLD;
constexpr int32_t GAZE_MODE_COUNT = 24;
extern const GAZE_MODE* const GAZE_MODE_TABLE[GAZE_MODE_COUNT];

// The behaviour rows the looks compare stacks with: the two rows of a
// shooter's look at an official, the throw-in marker of the exchange, the
// inbound wait of the saved-point look and the behaviour entry
// GAZE_BEHAVIOUR_TARGET reads (its word 0 names the actor), and the
// attack-basket test of the move-target decision (nonzero: something to
// report). Copied; null restores the defaults (the throw-in marker row,
// the others none).
struct GAZE_ROWS {
  const BEHAVIOR_DESC* shooter_rows[2];
  const BEHAVIOR_DESC* throw_in_marker;
  const BEHAVIOR_DESC* inbound_wait;
  const BEHAVIOR_DESC* behaviour_target;
  int32_t (*attack_basket_test)(GAME_ACTOR* actor);
};
void TeamAI_SetGazeRows(const GAZE_ROWS* rows);
const GAZE_ROWS& TeamAI_GetGazeRows();

// Game start: every actor's reference cleared, then each actor of a gaze
// kind (1, 2, 3, 4, 5, 12, 13) in list order gets the next cleared record
// and enters GAZE_IDLE. Actors past the pool's 107 records get none.
void TeamAI_AttachGazeRecords();
// Per frame, after the ball update: the free-throw timer, then for every
// actor with a record its mode's update, the head turn and the head pose.
void TeamAI_StepGaze();
// No record: nothing.
void TeamAI_SetGazeMode(GAME_ACTOR* actor, const GAZE_MODE* mode);
// Go 0 (or a category 0x2c..0x2e, or the clip word's bit 22) releases the
// look; else the actor looks at the point. A null point releases.
void TeamAI_RequestLook(GAME_ACTOR* actor, const float point[4], int32_t go);
// The random glances; 1 when the mode was switched.
int32_t TeamAI_ChooseGazeMode(GAME_ACTOR* actor);
int32_t TeamAI_ChooseSpectatorGaze(GAME_ACTOR* actor);
void TeamAI_ArmFreeThrowGlances();
// 1 when an exchange started.
int32_t TeamAI_StartFreeThrowExchange(GAME_ACTOR* actor);
void TeamAI_OnGazeBallCaught(GAME_ACTOR* actor);
int32_t TeamAI_IsPointBehindActor(const GAME_ACTOR* actor, const float point[4]);
int32_t TeamAI_IsOtherOpponentClose(const GAME_ACTOR* actor, const GAME_ACTOR* guarded);

// Null without one.
GAZE_RECORD* TeamAI_GetGazeRecord(const GAME_ACTOR* actor);
// The horizontal limit of the actor's look now (16-bit units) and the
// turn speed of its kind (16-bit units a second).
int32_t TeamAI_GetHeadTurnLimit(const GAME_ACTOR* actor);
int32_t TeamAI_GetHeadTurnSpeed(const GAME_ACTOR* actor);
// The free-throw exchange flag and its timer.
int32_t TeamAI_GetFreeThrowExchangeFlag();
float TeamAI_GetFreeThrowTimer();
