// The jump table of the shoot-around's warm-up shots, and the reach test
// of a jump that reads it. Eight rows, kinds 0..3 twice: each row names
// two animations (the second for an actor facing the other way), a hand
// kind (0 hand A, 1 hand B, 2 both, 3 hand A) and the values resolved
// from its first animation at game start: the times of events 40 (off the
// floor), 20 (the ball let go) and 41 (down again), the top of the jump
// between 40 and 41 (its time and root height, stepped at 1/15 s), the
// root heights at 40 and 41, the root's facing at 20, and where the ball
// is at 20 from the root (the hand of the row's kind, both hands' mean).
// The default clip set's warm-up shots fill the rows. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

struct BALL_WARM_UP_SHOT_ROW {
  ANIM_REF animations[2];
  int32_t hand_kind;
  float off_time;      // event 40; the lowest float without it
  float contact_time;  // event 20
  float on_time;       // event 41
  float top_time;
  float top_height;
  float off_height;
  float on_height;
  int32_t contact_facing;  // 16-bit
  float ball_offset[4];    // x, height, z from the root; w 0
};
constexpr int32_t BALL_WARM_UP_SHOT_ROWS = 8;
constexpr float BALL_WARM_UP_TOP_STEP = 1.0f / 15.0f;
// The ball's fall in the reach test (cm/s²) and the players' (980).
constexpr float BALL_REACH_BALL_GRAVITY = 926.592f;

BALL_WARM_UP_SHOT_ROW* Ball_GetWarmUpShotTable();
// The values of one row from its first animation; a row whose animation
// is not loaded gets the lowest float for its times and zeros else.
void Ball_ResolveWarmUpShotRow(BALL_WARM_UP_SHOT_ROW* row);
// Every row (the game start's resolver).
void Ball_ResolveWarmUpShots();
// 1 when a two-hand jump (a row of hand kind 2 with its events) reaches
// the current ball: the jump of the player's rating takes off with speed u
// and reaches the row's height (top over take-off, by the model scale)
// after τ; the row's contact comes at c, its time from take-off scaled by
// τ over the row's rise time; the ball's height then (its velocity, falling
// at 926.592 cm/s²) lies below -490 c² + u c + (ball height + take-off
// height) x scale + 1.
int32_t Ball_CanReachBallByJumping(const GAME_ACTOR* player);

// The direction (16-bit angle) a warm-up shot is wanted in: a user's
// movement stick (camera-relative, turned into the court's frame) pushed
// beyond 0.9, else his control record's stick beyond 0.9; otherwise the end
// his team attacks (0 or 0x8000) turned by a whole number of degrees drawn
// from -10 to 30 (one draw of the game generator).
constexpr float BALL_WANTED_STICK = 0.9f;
int32_t Ball_GetWantedShotDirection(const GAME_ACTOR* actor);
