// Where a joint, a foot or the ball in the hands will be in a clip at a
// given time, how fast a jumping player moves, a multi-actor part's offset
// from part 0, and the events run when a clip is entered part-way.
//
// Clip points sample the clip's local pose for joint mask 0x7fffff and turn
// the 21 player joints into joint matrices; positions are the matrices'
// translations in the clip's root frame, w 0. Foot points are the player
// geometry's four {joint, offset} entries (toe and heel of each foot); the
// ball sits at (0.8, -15.8, 3.7) in joint 14's frame and (-0.8, -15.8, 3.7)
// in joint 20's. Jumps are timed by event 40 (take-off) and 41 (landing).
// Nothing here allocates; main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_clip.h"

struct GAME_ACTOR;

constexpr int32_t PLAYER_CLIP_JOINTS = 21;
constexpr uint32_t PLAYER_CLIP_JOINT_MASK = 0x7FFFFFu;
constexpr int32_t PLAYER_TAKE_OFF_EVENT = 40;
constexpr int32_t PLAYER_LANDING_EVENT = 41;
constexpr float PLAYER_CM_PER_FOOT = 30.48f;
// Hand codes of the ball transform.
constexpr int32_t PLAYER_HAND_RIGHT = 2;  // joint 14
constexpr int32_t PLAYER_HAND_LEFT = 3;   // joint 20
constexpr int32_t PLAYER_HAND_BOTH = 4;

struct PLAYER_HAND_TRANSFORM {
  KZVECTOR4 position;
  KZQUATERNION rotation;
};

// 1 with foot point k (0..3) of the sampled pose at t; 0 for a null clip
// or k outside, out zero.
int32_t Player_GetClipFootPoint(const ANIM_CLIP* clip, int32_t k, float t, KZVECTOR4* out);
int32_t Player_GetClipFootPoints(const ANIM_CLIP* clip, KZVECTOR4 out[4], float t);
// The actor's own foot points are Player_GetActorFootPoint of the player
// geometry.
// Joint j's position at t; 0 for a null clip or j outside 0..20.
int32_t Player_GetClipJointPoint(const ANIM_CLIP* clip, int32_t j, float t, KZVECTOR4* out);
// Joint j's position at b in the root frame at a: turned by the root turn
// from a to b and moved by the root's planar displacement from a to b.
int32_t Player_GetClipJointPointFrom(const ANIM_CLIP* clip, int32_t j, float a, float b, KZVECTOR4* out);
int32_t Player_GetClipJointPointFromStart(const ANIM_CLIP* clip, int32_t j, float b, KZVECTOR4* out);

// The ball's place and the hand's rotation for hand code h on joint
// matrices of a model of scale s; any other code (and a null matrix array)
// gives position (0, 0, 0, 1) and the identity.
void Player_GetHandBallTransform(PLAYER_HAND_TRANSFORM* out, const KZMATRIX* joints, int32_t h, float s);
// Turns the transform about the vertical axis by the 16-bit angle a.
void Player_RotateTransformY(PLAYER_HAND_TRANSFORM* transform, int32_t a);

// Runs, in list order, every event whose kind the shot-information event
// handler handles.
void Player_RunShotInfoEvents(const ANIM_CLIP* clip, GAME_ACTOR* actor);

// The velocity of a jumping actor in feet per second; elapsed and duration
// may be null. A player carried by a named script's flight (a positive
// flight duration and a velocity that is not zero) has the script's
// velocity, flight time and duration. Otherwise it comes from the playing
// clip's take-off and landing events: horizontally the root travel between
// them turned by the actor's heading, vertically g x (elapsed - duration /
// 2); 0 with a zero velocity when the actor plays no clip or the clip lacks
// either event or spans no time between them.
int32_t Player_GetJumpVelocity(const GAME_ACTOR* actor, KZVECTOR4* out, float g, float* elapsed, float* duration);

// Part k's offset from part 0 of a multi-actor clip at t (limited to the
// shorter of the two parts) and its heading; entry words are the relative
// offset x and z (floats) and the relative heading (16-bit angle). 0 for a
// part outside the clip or a part without a clip.
int32_t Player_GetPartOffset(const ANIM_MULTI_CLIP* parts, int32_t k, float t, KZVECTOR4* out, int32_t* heading);

// Entering a clip at t: clears the shot-queue window bit (bit 4) of the
// actor's second state flag word, runs the ball-hand plants (23-25), the
// marks 27, 46, 47, 159, 160 and the phase point 57 that lie before t, and
// when no plant was among them, the first plant at or after t. The walk
// hands each event to run; Player_RunEventsBefore runs the event-kind
// table's handlers.
void Player_RunEventsBeforeBy(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t, ANIM_EVENT_HANDLER run);
void Player_RunEventsBefore(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t);
