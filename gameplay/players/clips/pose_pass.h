// The pose pass that hands every gameplay actor's and ball's state to the
// models before a frame is drawn, the per-frame settling of balls that left
// play, and the clearance test the air-to-ground collision animations put
// in place of the base one. The pass runs from the match's draw and from the
// presentation, never from the gameplay step.
//
// The cameras, the arena's court-side models, the ball model and the player
// models lie above gameplay: they are the entries of PLAYER_POSE_SERVICES,
// handed down at start-up (the shell) or by tests. A null entry answers as
// a world without that model: the match view is not shown, the gameplay
// camera is active, a pose handed over is dropped, the arena has no venue
// spot, no director event is posted, no button is pressed and the overlay
// holds no element. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct ACTOR_MATRIX;
struct PLAYER_APPEARANCE_REQUEST;
struct PLAYER_BALL_TRANSFORM;
struct BALL_TRANSFER_PAIR;

struct PLAYER_POSE_SERVICES {
  // Cameras.
  int32_t (*is_match_view_active)();
  int32_t (*is_gameplay_camera_active)();
  void (*pose_camera_operator)(GAME_ACTOR* actor);
  // Arena: the mascot, the mop-boy model of a kind index, the ball model
  // and its shadow, and venue spot `spot` of a court-side group (1 with the
  // spot's (x, y, z, 1), 0 when the venue has none).
  void (*pose_mascot)(GAME_ACTOR* actor);
  void (*pose_mop_boy)(int32_t kind_index, const ACTOR_MATRIX* pose2, const ACTOR_MATRIX* pose,
                       const float position[4], const float rotation[4], const void* player_record);
  void (*set_ball_transform)(const GAME_BALL* ball, const float matrix[4][4]);
  int32_t (*venue_spot)(int32_t group, int32_t spot, float out[4]);
  // Player models: the per-frame update of an in-match player's model.
  void (*update_player_model)(GAME_ACTOR* actor, const PLAYER_APPEARANCE_REQUEST* request);
  // Presentation: the director-event poster.
  void (*post_director_event)(int32_t event_id);
  // Online input: the pressed-buttons word of a user slot's row.
  uint32_t (*input_pressed)(int32_t slot, int32_t row);
  // Overlay: the element registered for a key (null none) and its
  // celebration-unlock operation.
  void* (*overlay_active_element)(int32_t key);
  void (*overlay_unlock_celebration)(void* element);
};
// The table is copied; null restores the world without models.
void Player_SetPoseServices(const PLAYER_POSE_SERVICES* services);
const PLAYER_POSE_SERVICES& Player_GetPoseServices();

// Position limits of a ball (centimetres, x, y, z): a normal game and a
// game type of kind 2.
constexpr float POSE_BALL_LIMITS[3] = {7620.0f, 3048.0f, 9144.0f};
constexpr float POSE_BALL_LIMITS_KIND2[3] = {38100.0f, 33528.0f, 39624.0f};
constexpr float POSE_SETTLE_DELAY = 6.0f;  // seconds from flagging to settling
constexpr float POSE_SETTLE_HALF_WIDTH = 853.44f;
constexpr float POSE_SETTLE_HALF_LENGTH = 1524.0f;
constexpr float POSE_BALL_GRAVITY = 926.592f;  // cm/s^2 of the drawing extrapolation

// Every actor kind in the pass's order, then the balls; the joint matrices
// of all actors are the ball code's.
void Player_UpdateWorldPoses();
// Every ball not flagged hidden: its drawing transform extrapolated by its
// render time offset, handed to the ball model.
void Player_UpdateBallTransforms();
// Per frame: out-of-play balls settle 6 s after flagging inside the court;
// a ball outside the limits goes back to its last valid position.
void Player_SettleOutOfPlayBalls();

// The ball's transform of a pair's transfer at time (the second clip's
// weight `weight`) into out; for an active pair it is then drawn toward
// the target by the pair's blend: the other transform while the ball is
// between the hands (codes 0 and 1), else the hand of the pair's actor in
// its current pose, turned into the pair's frame. Returns the hand code of
// the result, which out also holds.
int32_t Player_BlendBallTransfer(PLAYER_BALL_TRANSFORM* out, const BALL_TRANSFER_PAIR* pair, float time, float weight,
                                 const PLAYER_BALL_TRANSFORM* other);
// The multi-actor pair sync of the actor's state; the proxy actor, a copy
// of another player, keeps none. Always 1, so that it walks every actor.
int32_t Player_SyncPairSubRecord(GAME_ACTOR* actor);

// The participant and the candidate's target point of the air-to-ground
// collision animations' clearance test.
struct POSE_CLEARANCE_CANDIDATE {
  float participant[4];  // x, y, z, 1
  int32_t facing;        // the participant's 16-bit facing
  float target[4];       // the candidate's target point
};
// The squared planar clearance allowed at an angle off the facing (16-bit
// units): 60.96 cm up to 60 degrees, falling to 15.24 cm at 120 and beyond.
float Player_GetClearanceLimitSq(int32_t angle_off);
// The air-to-ground collision strategy's clearance (teamai/states/midair_collision.h):
// 0 for a candidate too close for its angle off the facing, else 1.
int32_t Player_TestClearance(const POSE_CLEARANCE_CANDIDATE* candidate);
