// The player routines around the ball that the gameplay step and the
// player AI call: the jump launch that reaches a state's height, the
// handling rating with the weak-hand rule, the weighing and choice of a
// free direction for a dribble move, and the pending move a ball-carrier
// hold state applies. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float BALL_PLAYER_GRAVITY = 980.0f;  // cm/s², not the ball's
constexpr float BALL_JUMP_LOW = 45.72f;         // cm, rating 25
constexpr float BALL_JUMP_HIGH = 96.52f;        // cm, the clamp
constexpr float BALL_COURT_HALF_X = 701.04f;
constexpr float BALL_COURT_HALF_Z = 1371.6f;

// The heights a jump state reaches: its top and its base (cm, before the
// model scale).
struct BALL_JUMP_STATE {
  float top;
  float base;
};
// The take-off speed u (cm/s) of the player's jump and the time after
// which it reaches the state's height; 1 when it does, else 0 with the
// time of the whole jump (2 t).
int32_t Ball_GetJumpLaunch(const GAME_ACTOR* player, const BALL_JUMP_STATE* state, float* speed, float* time);
// The player's jump height from rating 39 (cm).
float Ball_GetJumpHeight(const GAME_ACTOR* player);
// Rating 8 with the weak-hand rule.
int32_t Ball_GetHandlingRating(const GAME_ACTOR* player);

// The handling quality's curves: f and g of the player's rating 26 (g
// only with a defender and while the handling is pressured), s the game
// setting's difficulty curve. The game's data leaves them open: none are
// installed (each reads 1) until tests install them. The pressure test's
// global option flags are not in the program: installed (none: bit 4
// clear). Kept by reference.
struct BALL_HANDLING_CURVES {
  const struct TUNING_CURVE3* rating_factor;     // f
  const struct TUNING_CURVE3* pressured_factor;  // g
  const struct TUNING_CURVE3* difficulty;        // s, by the difficulty 0..4
  uint32_t (*global_option_flags)();
};
void Ball_SetHandlingCurves(const BALL_HANDLING_CURVES* curves);  // null: none
const BALL_HANDLING_CURVES& Ball_GetHandlingCurves();
// (1 / model scale) f g h s d: h by the handling rating while he holds a
// ball, d by his distance to the attacked basket (1 in a phased set play).
float Ball_GetHandlingQuality(const GAME_ACTOR* player, int32_t with_defender);
// Only in live play: a defender while bit 4 of the global option flags is
// set, a player more than 1066.8 cm from the basket the offence attacks,
// or anyone while the offence runs a phased set play (kind 2).
constexpr float BALL_PRESSURE_RANGE = 1066.8f;
int32_t Ball_TestSetPlayStart(const GAME_ACTOR* player);

// Direction candidates: row 0's weight is the range C (the distance that
// players count within and the candidates' length); the rows after it are
// the directions, each an angle offset from the line to the attacked
// basket and a window.
constexpr int32_t BALL_DIRECTION_ROWS = 16;
struct BALL_DIRECTION_ROW {
  float weight;
  int32_t offset;  // 16-bit angle
  int32_t window;  // 16-bit angle
};
struct BALL_DIRECTIONS {
  int32_t count;  // rows in use, row 0 included
  BALL_DIRECTION_ROW rows[BALL_DIRECTION_ROWS];
};
struct BALL_DIRECTION_CHOICE {
  float weight;
  int32_t angle;  // 16-bit world angle
};
// One weight per row into out (row 0's copied): lowered near other
// players, 0 for a direction ending off the court, x 0.75 for one ending
// farther from the basket while the player is beyond 701.04 cm of it.
void Ball_WeighDirections(float out[BALL_DIRECTION_ROWS], const BALL_DIRECTIONS* candidates, const GAME_ACTOR* player);
// A row after the first by its weight; 0 when every weight is 0.
int32_t Ball_ChooseDirection(BALL_DIRECTION_CHOICE* out, const BALL_DIRECTIONS* candidates, const GAME_ACTOR* player);
int32_t Ball_HasOpenDirection(const BALL_DIRECTIONS* candidates, const GAME_ACTOR* player, float minimum);

// The hold states' pending move: written into the control record, its
// hook told, the pending pair and busy flag cleared, the animation stepped
// at once; the back-down (move 53) instead starts in live play while it is
// still the control record's move (Anim_StartBackDown). 0 without a
// pending move, else 1.
constexpr int32_t BALL_MOVE_BACK_DOWN = 53;
int32_t Ball_ApplyPendingMoveOrBackDown(GAME_ACTOR* actor);
