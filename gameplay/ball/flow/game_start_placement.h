// The game-start placement: the players and the referees stand on a fixed
// layout per play type 0..7 and the balls are handed out (the first team's
// first player holds one in play type 3, the third referee outside play
// types 4 and 5). A layout row whose ball flag is set when no ball is left
// gives nothing. Then the game start's placement hooks and court set-up
// run, and in play type 3 the user-controlled players line up on the
// practice grid facing the offence's basket. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BALL_LAYOUT_ROW {
  float x, z;
  int32_t facing;  // 16-bit angle
  int32_t mode;    // control mode
  int32_t ball;    // 1: hand this actor a ball
};
struct BALL_GAME_START_LAYOUT {
  BALL_LAYOUT_ROW second[5];
  BALL_LAYOUT_ROW first[5];
  BALL_LAYOUT_ROW referees[3];
  int32_t placement_a, placement_b;
};
constexpr int32_t BALL_LAYOUT_PLAY_TYPES = 8;
// The row of the play type (0..7; others read 0).
const BALL_GAME_START_LAYOUT& Ball_GetGameStartLayout(int32_t play_type);

struct BALL_PLACEMENT_SERVICES {
  void (*Player_PlacementHookA)();
  void (*Player_PlacementHookB)();
  void (*Player_TeamStartHooks)();
  void (*Actor_CommonCourtSetUp)();
  int32_t (*Actor_FinalCourtHook)();
};
void Ball_SetPlacementServices(const BALL_PLACEMENT_SERVICES* services);  // null: none
const BALL_PLACEMENT_SERVICES& Ball_GetPlacementServices();

constexpr float BALL_PRACTICE_GRID_STEP = 274.32f;
constexpr float BALL_PRACTICE_GRID_X_LIMIT = 792.48f;
// The n-th (0-based) user-controlled player's practice grid spot.
void Ball_GetPracticeGridSpot(int32_t n, float* x, float* z);

// The final court hook's result (0 without one).
int32_t Ball_PlaceActorsAtGameStart();
