// The per-frame animation passes of the actors that the player AI does not
// drive (referees, coaches, cheerleaders, mascot, camera operators, mop and
// ball boys, spectators, game-type actors and players without a team), the
// default animation players the game start gives every actor, the posing
// of referees and court props, and the game-speed ramp that game types
// start for a slow-motion moment.
//
// Default animation players live in one static array for the game, taken
// by a running index in the game start's chain (other actors, mop boys,
// spectators); each starts its group's default animation at time 0, rate 1,
// with its pose sampled. A default animation is looked up in the gameplay
// animation group first, then in any group; without one the record has no
// clip and plays nothing.
//
// The referee models, the court props and the spectator crowd lie above
// gameplay and come through PLAYER_PASS_SERVICES; a null entry answers as
// a world without them (no referee model posed, no court prop, no
// spectator set-up). Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_MATRIX;
struct ANIM_CLIP;
struct ANIM_JOINT_MAP;
struct ANIM_PLAYER;
struct GAME_ACTOR;
struct KZMATRIX;

// ------------------------------------------------- services above gameplay

// An entry of the presentation's court prop list.
struct PLAYER_COURT_PROP {
  float rotation[4];  // quaternion (w, x, y, z)
  float position[4];
  int32_t disabled;
};

struct PLAYER_PASS_SERVICES {
  // Arena: poses the referee model of kind index 1..3 from the actor's two
  // joint-transform blocks and its animation player.
  void (*pose_referee)(int32_t kind_index, ACTOR_MATRIX* pose, ACTOR_MATRIX* pose2, const ANIM_PLAYER* player);
  // Presentation: the active court props; arena: a prop's matrix update.
  int32_t (*court_prop_count)();
  const PLAYER_COURT_PROP* (*court_prop)(int32_t index);
  void (*update_prop)(int32_t index, const KZMATRIX* matrix, int32_t mode);
  // Arena: 1 with the spectator crowd's current animation and skeleton when
  // its set-up exists, else 0.
  int32_t (*spectator_setup)(const ANIM_CLIP** animation, const ANIM_JOINT_MAP** skeleton);
};
// The table is copied; null restores the world without those layers.
void Player_SetPassServices(const PLAYER_PASS_SERVICES* services);
const PLAYER_PASS_SERVICES& Player_GetPassServices();

// ------------------------------------------------- default animation players

constexpr int32_t PLAYER_DEFAULT_ANIM_PLAYERS = 107;
constexpr uint32_t PLAYER_OTHER_DEFAULT_ANIMATION = 0x9E3C50B5u;
constexpr uint32_t PLAYER_MOP_BOY_DEFAULT_ANIMATION = 0xDF77373Au;

// Clears every default record and drops every actor's reference to one.
void Player_ClearPlaybackRecords();
// Record index as the standard player of the animation: 21 joints, mask
// 0x7fffff, the standard joint map, pose sampled at 0. Null outside the array.
ANIM_PLAYER* Player_InitDefaultAnimPlayer(int32_t index, const ANIM_CLIP* animation);
// The game start's chain: each gives its actors the next records and
// returns the next index.
int32_t Player_InitOtherAnimPlayers(int32_t index);
int32_t Player_InitMopBoyAnimPlayers(int32_t index);
int32_t Player_InitSpectatorAnimPlayers(int32_t index);

// ------------------------------------------------- per-frame passes

// Advances by the frame time every actor but players with a team and bench
// players.
void Player_AdvanceOtherActorAnimations();
// Clears every on-court player's advanced-this-frame word.
void Player_ClearPlayerAnimScratch();
void Player_PoseReferees();
void Player_UpdatePropTransforms();
// Players and bench players: the appearance restart requested, its timer 0.
void Player_ResetMotionTimers();
GAME_ACTOR* Player_FindLeadReferee();

// ------------------------------------------------- game-speed ramp

struct GAME_SPEED_RAMP {
  float low;            // the slowest factor, never below 0
  float time_left;      // of the dip phase; counts down and goes negative
  int32_t active;       // 1 while the ramp applies
  float dip_length;     // the whole dip phase
  float recover_length; // back to full speed
  float fall_length;    // from full speed to low
  float recover_elapsed;
};

const GAME_SPEED_RAMP* Player_GetSpeedRamp();
void Player_StartSpeedRamp(float low, float dip_length, float recover_length, float fall_length);
// The next frame goes straight to the recovery, from low.
void Player_EndSpeedDip();
// This frame's factor in place of the full one; the step calls it only
// while the ramp is active. A fall or recovery length of 0 steps at once.
float Player_ApplySpeedRamp(float dt, float full);
