#include "gameplay/ball/contact/tip_release.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/fouls/shooter_record.h"

namespace tip_release_local {
constexpr uint32_t kTipInHand = 0x4000u;
constexpr int32_t kHandA = 14, kHandB = 20;
constexpr int32_t kReboundingRating = 22, kJumpRating = 39;
constexpr float kBasketZ = 1274.445f;

int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, i) : 25;
}
}  // namespace tip_release_local
namespace TRL = tip_release_local;

int32_t Ball_GetTipHandPrediction(const GAME_ACTOR* actor, int32_t bone, float out[4], float* radius) {
  if (!actor || !out || !Anim_GetBonePoint(actor, bone, out)) return 0;
  if (actor->physics) {
    const float dt = GameTimer_GetLastStep();
    for (int32_t i = 0; i < 3; ++i) out[i] += actor->physics->velocity[i] * dt;
  }
  if (radius) *radius = Ball_GetRadius();
  return 1;
}

float Ball_GetTipInChance(const GAME_ACTOR* actor) {
  const float r22 = static_cast<float>(TRL::Rating(actor, TRL::kReboundingRating) - 25);
  const float r39 = static_cast<float>(TRL::Rating(actor, TRL::kJumpRating) - 25);
  return std::clamp(BALL_TIP_IN_BASE + r22 * BALL_TIP_IN_PER_REBOUNDING + r39 * BALL_TIP_IN_PER_JUMPING,
                    BALL_TIP_IN_BASE, BALL_TIP_IN_CAP);
}

int32_t Ball_DoTip(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t move_flags) {
  if (!actor || !ball || ball->holder || !actor->team) return 0;
  if (ball->state != 4 && ball->state != 7) return 0;
  float hand[4];
  const int32_t bone = (move_flags & TRL::kTipInHand) ? TRL::kHandA : TRL::kHandB;
  if (!Ball_GetTipHandPrediction(actor, bone, hand, nullptr)) return 0;
  const float dx = ball->position[0] - hand[0], dy = ball->position[1] - hand[1], dz = ball->position[2] - hand[2];
  if (dx * dx + dy * dy + dz * dz > BALL_TIP_TOUCH_REACH * BALL_TIP_TOUCH_REACH) return 0;
  const float side = ball->position[2] >= 0.0f ? 1.0f : -1.0f;
  if (static_cast<float>(Actor_GetAttackDirection(actor->team)) == side) {
    // The touch wins him the ball (the rebound is his) and it goes up at
    // once as his shot.
    Ball_GiveToActorByKind(ball, actor);
    if (ball->holder != actor) return 0;
    // A new shot: he is its shooter, which also ends a free throw in
    // flight (a tipped last free throw) and marks whether it counts.
    Ball_SetShooter(actor, ball);
    Ball_ReleaseFromHolder(ball, 3);
    Ball_LaunchShotByRole(0, 0, actor, ball, side, Ball_GetTipInChance(actor), 0);
  } else {
    // Away from the rim across the floor (straight out along the court when
    // the ball is over the rim's centre), up a little, loose.
    float ax = ball->position[0], az = ball->position[2] - side * TRL::kBasketZ;
    float len = Util_Hypot(ax, az);
    if (len < 1.0f) ax = 0.0f, az = -side, len = 1.0f;
    const float v[4] = {ax / len * BALL_TIP_OUT_SPEED, BALL_TIP_OUT_LIFT, az / len * BALL_TIP_OUT_SPEED, 0.0f};
    Ball_SetActionVelocity(ball, v);
    if (ball->state != 7) Ball_SetState(ball, 7);
    const BALL_FRAME_SEAMS* fs = Ball_GetFrameSeams();
    if (fs->Rules_OnPlayerTouchesBall) fs->Rules_OnPlayerTouchesBall(actor, ball);
    Rules_OnBallDeflected(ball, actor, 0);
    ball->last_holder = actor;
  }
  // His hands let the ball go: no catch of it straight after.
  Ball_SetAiHold(actor, BALL_HOLD_ALL);
  return 1;
}
