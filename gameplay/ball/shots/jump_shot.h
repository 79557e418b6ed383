// What the shot code and the rules compute around a player's shot: how
// early or late the release came, the basket cylinder test, and the
// matchup credit of a player and his matched opponent. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// A jump shot's flight as the player's script record keeps it (feet,
// seconds, 60 frames a second).
struct BALL_JUMP_SHOT_FLIGHT {
  float time_factor;  // 0.001..100
  int32_t heading;
  float horizontal_velocity[4];  // ft/s
  float vertical_speed;          // ft/s, at least 0.001
  int32_t flight_word;
  float gravity;  // -32.1522 ft/s^2
  int32_t timing_index;
  int32_t landing_frames;
  int32_t release_start_frame;
  int32_t release_window_frames;
  float rise_time;  // seconds to the apex
  float air_time;   // seconds from take-off to landing
};
constexpr float BALL_JUMP_MIN_RISE = 0.05f;
// The flight of the shot clip from its take-off (event 40) to its landing
// (event 41): the rise to the sampled apex (at least 0.05 s), the air time
// that brings the body down by the scaled drop, the root's horizontal
// travel over it turned by the heading, and with events 49 and 19 the
// release frames. The time factor is clamped; the frame count to landing
// uses it unclamped.
void Ball_SetUpJumpShotFlight(BALL_JUMP_SHOT_FLIGHT* out, const ANIM_CLIP* clip, float time_factor,
                              int32_t heading, int32_t timing_index, float model_scale);

// A shot's turn as the player's script record keeps it: the animation's
// length, its heading offset in degrees (16-bit units x 0.005493164,
// turned over for the mirrored side) and the time factor (0.001..100).
struct BALL_SHOT_TURN {
  float length;
  float heading_offset_deg;
  float time_factor;
};
// The animation record a turn is taken from.
struct BALL_SHOT_ANIM_RECORD {
  const ANIM_CLIP* clip;
  int32_t heading_offset;  // 16-bit
  float time_factor;
};
void Ball_SetUpShotTurn(BALL_SHOT_TURN* out, const BALL_SHOT_ANIM_RECORD* record, int32_t mirrored);

// The shot animation categories (10, 22, 23, 38, 39): 1 for them.
int32_t Ball_IsShotCategory(int32_t category);

// A release window: its start, begin, end and hold (seconds).
struct BALL_SHOT_WINDOW {
  float start, begin, end, hold;
};
// -1..1 for a release time r against the press time p: before the press
// -|r - p| / (start - begin), not below -1; after it (r - p) / (c - start)
// with c = end - hold - 0.05, 1 from 1 on (and when start passes c).
// Without a window the sign of r - p (0 within 1.1920929e-7).
float Ball_EvalShotTiming(float press, float release, const BALL_SHOT_WINDOW* window);
// The player's timing: only in a shot state (else 0). The stored press
// time, or now - 0.084 s when none (stored when store_press is set); the
// release time, or now + 1/60 s when it is negative (none yet).
float Ball_GetShotTiming(GAME_ACTOR* player, int32_t store_press, float release_time);
// Forgets every stored press time (game start).
void Ball_ResetShotPresses();

// How far a floor point (cm) lies beyond the three-point line of the basket
// at the attack direction: past 1005.84 along the court |x| - 670.56, else
// the distance to the basket - 723.9 (negative inside the line).
float Ball_GetDistanceBeyondArc(const float point[4], int32_t attack_direction);
// A three-point shooter whose nearer foot stands less than 30.48 cm behind
// the line is moved back along his facing by the shortfall (each component
// held within 200 cm).
void Ball_KeepFeetBehindArc(GAME_ACTOR* player);

// 0 when the point (cm) is above 289.56 and within the cylinder over the
// attacked rim (ball radius + 22.9235 + 1.0), else 1.
int32_t Ball_IsOutsideBasketCylinder(const float point[4]);

// Adds the value to counter c of the player's matchup row and of the
// mirrored row of the opponent in his court slot.
void Ball_AddMatchupCounter(GAME_ACTOR* player, int32_t counter, int32_t value);
