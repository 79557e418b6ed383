// Three ways a player goes after a ball nobody holds:
// - the pass chase: the receiver of a pass thrown to a spot runs to where
//   the ball comes down, at a play rate (0.5..1.5) that brings him there
//   with the ball; steering keeps a direction until it jumps by more than
//   10 degrees, and the chase ends on arrival (a pass still in flight then
//   becomes loose) or when a claim of the ball takes over;
// - the ball save: a player of the team that last touched a ball about to
//   leave the court reaches for it;
// - the dive for the ball, which first tries a save; a human request that
//   finds nothing is kept in one of two retry slots for 0.25 s, and the last
//   retry clamps the slide into the reach box.
//
// The save and dive search pair-row tables of 51 and 11 rows. Their content
// is animation content (the default clip set), not the program's: both tables
// hold no rows until one is installed, so no candidate is found. What the
// choosers need of other modules (the ball physics'
// prediction and tracked path, the reach-candidate search, the rules, the
// presentation's arena, the claim, the player AI's steering push, the run
// speed and run table) comes through the service table; an empty entry
// answers as a world without that module (the ball stays where it is, no
// candidate, no last touch, no arena, no claim). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/multianim/ball/root_motion.h"

struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t ANIM_BALL_SAVE_ROWS = 51;
constexpr int32_t ANIM_DIVE_ROWS = 11;
constexpr uint32_t ANIM_PAIR_ROW_NEAR_LINE = 1u << 25;  // the catch must lie near the boundary line

// A save or dive row: the game start's root-motion record (its key time is
// the catch, its window angle the dive's turn).
using ANIM_SAVE_DIVE_ROW = MULTIANIM_ROOT_RECORD;

// What the reach-candidate search passes and finds.
struct ANIM_REACH_SEARCH {
  ANIM_SAVE_DIVE_ROW* rows;
  int32_t count;
  int32_t mode;  // 2 the save, 1 the dive
  float scale;
  int32_t human;
  int32_t angle_allowance;
  int32_t spare;
};
struct ANIM_REACH_CANDIDATE {
  ANIM_SAVE_DIVE_ROW* row;
  int32_t mirrored;
  float start_time;
  float placement[4];
  float catch_point[4];
  float catch_height;
  int32_t facing;  // 16-bit
  float rate;
  GAME_ACTOR* nearest;
  int32_t flags[2];
};

// The pass chase's view of its parameter block.
struct ANIM_PASS_CHASE_WORDS {
  float zero[4];     // words 0..3
  float spot[4];     // words 4..7
  int32_t words8[25];
  float rate;         // word 33
  int32_t last_angle; // word 34: the last accepted steering angle
  int32_t words35[9];
};
static_assert(sizeof(ANIM_PASS_CHASE_WORDS) == 44 * 4 && offsetof(ANIM_PASS_CHASE_WORDS, spot) == 4 * 4 &&
                  offsetof(ANIM_PASS_CHASE_WORDS, rate) == 33 * 4 && offsetof(ANIM_PASS_CHASE_WORDS, last_angle) == 34 * 4,
              "words 0..43");

// The save's and the dive's view (read by the reach and dive updates).
struct ANIM_REACH_WORDS {
  KZPTR32<ANIM_CLIP> animation;  // word 0
  uint32_t flags;                // word 1: mirrored through the side mask
  int32_t facing;                // word 2
  float start_time;              // word 3
  float catch_time;              // word 4
  int32_t words5[3];
  float catch_point[4];  // words 8..11
  float catch_height;    // word 12
  int32_t dive_facing;   // word 13: the dive's facing plus its turn word
  int32_t word14;
  int32_t violation;  // word 15: the save's catch-violation test
  float rate;         // word 16
  float slide_x, slide_z;  // words 17, 18
  float slide_progress;    // word 19
  float start_again;       // word 20
  float catch_again;       // word 21
};
static_assert(offsetof(ANIM_REACH_WORDS, catch_point) == 8 * 4 && offsetof(ANIM_REACH_WORDS, dive_facing) == 13 * 4 &&
                  offsetof(ANIM_REACH_WORDS, violation) == 15 * 4 && offsetof(ANIM_REACH_WORDS, slide_x) == 17 * 4 &&
                  offsetof(ANIM_REACH_WORDS, catch_again) == 21 * 4,
              "reach words");

struct BALL_CHASE_SERVICES {
  // The ball's predicted position dt ahead; null: where it is.
  void (*predict_ball)(const GAME_BALL* ball, float dt, float out_position[4]);
  // Seconds until the ball comes down to catching height; null: 0.
  float (*time_to_height)(const GAME_BALL* ball);
  // The tracked ball's cached path: valid for this ball; the state dt ahead
  // (1 when the path covers it); the sample dt ahead (1 when it exists) and
  // its stop word.
  int32_t (*tracked_path_valid)(const GAME_BALL* ball);
  int32_t (*tracked_path_state)(const GAME_BALL* ball, float dt, float out_position[4]);
  int32_t (*tracked_path_sample)(const GAME_BALL* ball, float dt, int32_t* out_stop);
  int32_t (*arena_is_loaded)();
  GAME_ACTOR* (*last_touch_player)();
  int32_t (*test_catch_violation)(GAME_ACTOR* actor);
  int32_t (*can_reach_ball_for_save)(const GAME_BALL* ball);
  int32_t (*can_reach_ball)(const GAME_BALL* ball);
  int32_t (*may_claim_ball)(const GAME_BALL* ball, GAME_ACTOR* actor);
  // 1 on a spot clear of q within the angle; null: never.
  int32_t (*spot_clear_of)(const GAME_ACTOR* q, const GAME_ACTOR* actor, const float spot[4], int32_t angle);
  int32_t (*find_reach_candidate)(GAME_ACTOR* actor, GAME_BALL* ball, const ANIM_REACH_SEARCH* search,
                                  ANIM_REACH_CANDIDATE* out, float scale);
  void (*on_ball_save_attempt)(GAME_ACTOR* actor);
  void (*on_dive_for_ball)(GAME_ACTOR* actor);
  // Non-zero when a claim of the ball started.
  int32_t (*try_claim_ball)(GAME_ACTOR* actor, GAME_BALL* ball, int32_t word, float scale);
  void (*push_steer_near_basket)(GAME_ACTOR* actor, int32_t row);
  // The run speed (cm/s) of the kind's table for the relative angle; null
  // or 0: the chase keeps its factor as its rate.
  float (*animation_speed)(int32_t kind, int32_t angle, float x);
  // Selects the chase's run from the kind-0 run table.
  void (*select_run)(GAME_ACTOR* actor);
  // The save's update (its slide along the path and the pair follow): the
  // team AI's; null: the save plays its clip where it started.
  int32_t (*update_ball_save)(GAME_ACTOR* actor);
  void (*set_desired_move)(ANIM_STATE* state, int32_t angle, float magnitude);
};
void Anim_SetBallChaseServices(const BALL_CHASE_SERVICES* services);  // null: none
const BALL_CHASE_SERVICES& Anim_GetBallChaseServices();

extern const ANIM_STATE_DESC ANIM_STATE_PASS_CHASE;
extern const ANIM_STATE_DESC ANIM_STATE_BALL_SAVE;

// The save and dive tables (empty until rows are installed).
ANIM_SAVE_DIVE_ROW* Anim_GetBallSaveRows();
ANIM_SAVE_DIVE_ROW* Anim_GetDiveRows();

// What a pass start hands the chase: the receiver's heading and run factor.
struct ANIM_PASS_CHASE_PLAN {
  int32_t heading;  // 16-bit
  float run_factor;
};

int32_t Anim_SteerToPassSpot(GAME_ACTOR* actor, float out_spot[4], int32_t hysteresis);
void Anim_StartPassChase(GAME_ACTOR* actor, const ANIM_PASS_CHASE_PLAN* plan, float release_time,
                         const float release_point[4], float ball_speed);
int32_t Anim_UpdatePassChase(GAME_ACTOR* actor);
int32_t Anim_IsBallSaveSituation(GAME_BALL* ball, GAME_ACTOR* actor);
int32_t Anim_TryBallSave(GAME_ACTOR* actor, GAME_BALL* ball, int32_t clamp);
// A human request that finds nothing (or no room for its slide) takes a
// retry slot for 0.25 s (the ball's catch windows retry it).
int32_t Anim_TryDiveForBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t clamp);
