/*
 * Reads joint positions out of an actor's pose matrices and answers with world points for a bone,
 * the pelvis or the ball hand. The getters write their output only after the pose test has passed,
 * so a result of 0 leaves the caller's buffer as it was. The helpers index the pose without checks
 * and rely on that test having run first.
 */
#include "gameplay/anim/body/skeleton_points.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/actions/ball_actions.h"

namespace skeleton_points_local {
void Translation(const GAME_ACTOR* a, int32_t joint, float out[4]) {
  // Row 3 of a joint matrix holds its translation; w is set to 1 rather than copied.
  const float* t = a->pose[joint].m[3];
  out[0] = t[0];
  out[1] = t[1];
  out[2] = t[2];
  out[3] = 1.0f;
}
float Distance2(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}
}  // namespace skeleton_points_local
namespace SKP = skeleton_points_local;

int32_t Anim_HasWorldPose(const GAME_ACTOR* actor) {
  // The pose pass builds the standard skeleton of the actors that play a
  // clip; mop boys, spectators and the extra actors keep other skeletons.
  if (!actor || !actor->pose || !actor->physics || !actor->anim_player || !actor->anim_player->layer_a ||
      !actor->anim_player->layer_a->clip)
    return 0;
  return actor->kind != ACTOR_KIND_MOP_BOY && actor->kind != ACTOR_KIND_SPECTATOR && actor->kind != ACTOR_KIND_HEAP
             ? 1
             : 0;
}

int32_t Anim_GetBonePoint(const GAME_ACTOR* actor, int32_t bone, float out[4]) {
  if (!out || bone < 0 || bone >= ANIM_STANDARD_JOINTS || !Anim_HasWorldPose(actor)) return 0;
  SKP::Translation(actor, bone, out);
  return 1;
}

int32_t Anim_GetBodyPoint(const GAME_ACTOR* actor, float out[4]) {
  return Anim_GetBonePoint(actor, ANIM_JOINT_PELVIS, out);
}

int32_t Anim_GetBallHandPoint(const GAME_ACTOR* actor, float out[4]) {
  if (!out || !Anim_HasWorldPose(actor)) return 0;
  float a[4], b[4];
  SKP::Translation(actor, ANIM_JOINT_HAND_A, a);
  SKP::Translation(actor, ANIM_JOINT_HAND_B, b);
  if (const GAME_BALL* ball = Ball_GetActorBall(actor)) {
    // Squared distances are enough to tell which hand is nearer; on a tie hand A wins.
    const float* p = SKP::Distance2(a, ball->position) <= SKP::Distance2(b, ball->position) ? a : b;
    for (int32_t i = 0; i < 4; ++i) out[i] = p[i];
    return 1;
  }
  // With no ball held the midpoint of both hands serves: x of 10 and 30 gives 20.
  for (int32_t i = 0; i < 3; ++i) out[i] = 0.5f * (a[i] + b[i]);
  out[3] = 1.0f;
  return 1;
}
