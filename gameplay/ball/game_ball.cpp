#include "gameplay/ball/game_ball.h"

#include <cmath>

#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/game_timer.h"

namespace game_ball_local {
GAME_BALL ball = {};
float caught_time = 0.0f;

void Detach(GAME_BALL* b) {
  GAME_ACTOR* holder = b->holder;
  if (!holder) return;
  for (ACTOR_ATTACHMENT** link = &holder->attachments; *link; link = &(*link)->next) {
    if (*link != &b->attachment) continue;
    *link = b->attachment.next;
    break;
  }
  b->attachment.next = nullptr;
  b->last_holder = holder;
  b->holder = nullptr;
}
}  // namespace game_ball_local

GAME_BALL* Ball_GetCurrentBall() { return &game_ball_local::ball; }

void Ball_SetHolder(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball || ball->holder == actor) return;
  game_ball_local::Detach(ball);
  if (!actor) return;
  ball->attachment.kind = ACTOR_ATTACHMENT_BALL;
  ball->attachment.object = ball;
  ball->attachment.next = actor->attachments;
  actor->attachments = &ball->attachment;
  ball->holder = actor;
  ball->state = 1;
  ball->state_time = GameTimer_GetRootSeconds();
  if (ball == &game_ball_local::ball) game_ball_local::caught_time = GameTimer_GetRootSeconds();
}

void Ball_ReleaseFromHolder(GAME_BALL* ball, int32_t state) {
  if (!ball) return;
  game_ball_local::Detach(ball);
  ball->state = state;
  ball->state_time = GameTimer_GetRootSeconds();
}

void Ball_ResetCurrentBall() {
  GAME_BALL* b = &game_ball_local::ball;
  game_ball_local::Detach(b);
  *b = GAME_BALL{};
  b->position[3] = 1.0f;
  game_ball_local::caught_time = 0.0f;
}

int32_t Actor_IsHoldingBall(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) return 1;
  return 0;
}

float Ball_GetActorPhysicsTarget(float out[4], const GAME_ACTOR* actor) {
  if (!out) return 0.0f;
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor || !actor->physics) return 0.0f;
  out[0] = actor->physics->velocity[0];
  out[2] = actor->physics->velocity[2];
  return std::sqrt(out[0] * out[0] + out[2] * out[2]);
}

float Ball_GetCaughtTime(const GAME_BALL* ball) {
  return ball == &game_ball_local::ball ? game_ball_local::caught_time : 0.0f;
}
