// The running state of a called set play: its five player slots and the
// shared block that the steps' Apply writes, and the one running play that
// holds it with the play's players and clocks. The actor core reads the
// same record: a slot's target is the player's play spot, its second
// target the route point its art draws, its lead target the pass point of
// a receiver (while the lead flag is set) and its role state the passer
// (2) and receiver (3) of a pass. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/plays/play_table.h"

struct GAME_ACTOR;

// Role states of a slot.
constexpr int32_t PLAY_ROLE_IDLE = 0;
constexpr int32_t PLAY_ROLE_ACTING = 1;
constexpr int32_t PLAY_ROLE_PASSER = 2;
constexpr int32_t PLAY_ROLE_RECEIVER = 3;
constexpr int32_t PLAY_ROLE_SCREEN_PARTNER = 4;
constexpr int32_t PLAY_ROLE_HANDOFF_PARTNER = 5;
// Option phases.
constexpr int32_t PLAY_OPTION_NONE = 0;
constexpr int32_t PLAY_OPTION_PASS = 1;
constexpr int32_t PLAY_OPTION_KEEP = 2;  // a pass option in which the passer may keep the ball
constexpr int32_t PLAY_OPTION_SCREEN = 3;
constexpr int32_t PLAY_OPTION_DRIBBLE = 4;
constexpr int32_t PLAY_NO_SLOT = 5;
constexpr float PLAY_NEVER = 3.4028235e38f;

// A slot's path request: what the path follower walks.
struct PLAY_PATH_REQUEST {
  uint32_t points;  // window offset of the first point word; 0 none
  int32_t count;
  int32_t origin_x;  // the slot's target before the step, times the scales, truncated
  int32_t origin_z;
  float x_scale;
  float z_scale;
  int32_t point_index;  // the follower's progress
  int32_t sub_step;
  int32_t style;
};
static_assert(sizeof(PLAY_PATH_REQUEST) == 36, "nine words");

struct PLAY_SLOT {
  float target[4];         // end of the first path, the post spot or the screen point
  float second_target[4];  // end of the second path (the dribble target)
  float lead_target[4];    // where a lead pass meets the slot's player
  PLAY_PATH_REQUEST path[2];
  int32_t screener_slot;
  int32_t screen_angle;  // 16-bit binary angle
  int32_t path_active;
  int32_t role_state;
  float dribble_radius;
  float step_value;
  int32_t path_mode;  // 0 none, 1 first path, 2 first and second
  int32_t scratch[2];
  int32_t lead_target_valid;
  int32_t no_wait;  // the runner counts the slot's part as done at once
  int32_t step_kind;      // 4 and 5: a shot step for the play art
  int32_t step_words[2];  // read by the presentation
};
static_assert(sizeof(PLAY_SLOT) == 176, "play slots are 176 bytes");

struct PLAY_STATE {
  PLAY_SLOT slots[PLAY_SLOTS];
  int32_t ball_slot;  // the slot to hold the ball next
  float x_scale;
  float z_scale;
  int32_t option_phase;
  int32_t branch[PLAY_SLOTS];  // by slot: the word index the option continues at; 0 or less stays
  int32_t option_owner;
  float option_time;
  int32_t targets_valid;   // set by the play's set-up
  int32_t first_receiver;  // set in the diagram preview: a pass option's first target takes the ball
};

// The one running play. The ball slot of the block is the slot whose step
// runs; the targets-valid word tells the actor core that the slots' targets
// are the players' play spots.
struct SetPlayState {
  uint32_t play;  // packed play word: bits 0-3 kind, 4-19 row, 20-28 slots; 0 none
  const PLAY_RECORD* data;  // the running row; null for a scripted play
  GAME_ACTOR* players[PLAY_SLOTS];
  PLAY_STATE block;
  // The play starter's words.
  int32_t kind;        // low four bits: 3 an inbound play
  int32_t route_mode;  // 4: the play art draws every role's route
  float start_time;    // game time; never when none
  float last_time;
  int32_t art_hidden;
  int32_t scratch[4];  // cleared after the steps are decoded
  float step_time;  // since the current step became current
  float wait_time;  // spent waiting since the last step started
  int32_t word_index;
  int32_t finished;
  int32_t live;  // the play has run with the ball in play; only then does a dead ball end it
};

// Sets the state up before the play's first step: ball slot from the
// record's flags (bits 6-8), the scales, no option and no branches, every
// slot idle at its start spot (x times the x scale, z times the z scale)
// with its paths, screener (5 none), angle and path-active word cleared,
// and the targets-valid word 1. A null record leaves every spot at the
// origin and the ball slot none.
PLAY_STATE* Ball_InitPlayState(PLAY_STATE* state, const PLAY_RECORD* record, float x_scale, float z_scale);
