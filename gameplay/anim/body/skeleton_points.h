// Points of a player's skeleton in the world, read from the joint matrices
// the pose pass built this frame: a joint's position, the body (the
// pelvis) and the hand that holds the ball. Each answers 0 for an actor
// without a standard pose on show (no pose block, no clip played), so a
// caller falls back on the plain positions. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor's pose block holds the standard skeleton's world
// matrices.
int32_t Anim_HasWorldPose(const GAME_ACTOR* actor);
// The world position of joint 0..20, w 1.
int32_t Anim_GetBonePoint(const GAME_ACTOR* actor, int32_t bone, float out[4]);
// The pelvis: a body point under 30.48 cm is a player lying on the floor.
int32_t Anim_GetBodyPoint(const GAME_ACTOR* actor, float out[4]);
// The hand nearer the ball the actor holds (hand joint 14 or 20); without
// a ball the point between the two hands.
int32_t Anim_GetBallHandPoint(const GAME_ACTOR* actor, float out[4]);
