#include "gameplay/ball/reaction_queue.h"

#include <cstring>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/rules_state.h"

namespace reaction_queue_local {

BALL_REACTION_RECORD records[BALL_REACTION_RECORDS] = {};
int32_t count = 0;

BALL_REACTION_RECORD* Next(int32_t kind, GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4]) {
  if (count >= BALL_REACTION_RECORDS) return nullptr;
  BALL_REACTION_RECORD* r = &records[count];
  *r = BALL_REACTION_RECORD{};
  r->index = count++;
  if (point) std::memcpy(r->point, point, sizeof(r->point));
  r->passer = passer;
  r->receiver = receiver;
  r->time = GameTimer_GetRootSeconds();
  r->kind = kind;
  return r;
}

}  // namespace reaction_queue_local

namespace RQL = reaction_queue_local;

int32_t Ball_QueuePassEvent(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4], int32_t flag) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (!receiver || !offence || receiver->team != offence) return 0;
  BALL_REACTION_RECORD* r = RQL::Next(BALL_REACTION_PASS, passer, receiver, target);
  if (!r) return 0;
  r->value = flag;
  return 1;
}

int32_t Ball_QueueFakeReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver, const float point[4]) {
  BALL_REACTION_RECORD* r = defender ? RQL::Next(BALL_REACTION_FAKE_BITE, passer, receiver, point) : nullptr;
  if (!r) return 0;
  r->fake = 1;
  r->defender = defender;
  return 1;
}

int32_t Ball_QueueInterceptReaction(GAME_ACTOR* defender, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                    const float vector[4], const float start[4], const float target[4], float speed,
                                    int32_t pass_kind) {
  BALL_REACTION_RECORD* r = defender ? RQL::Next(BALL_REACTION_INTERCEPT, passer, receiver, target) : nullptr;
  if (!r) return 0;
  r->defender = defender;
  if (vector) std::memcpy(r->pass_vector, vector, sizeof(r->pass_vector));
  if (start) std::memcpy(r->start, start, sizeof(r->start));
  r->speed = speed;
  r->pass_kind = pass_kind;
  return 1;
}

int32_t Ball_GetReactionCount() { return RQL::count; }

const BALL_REACTION_RECORD* Ball_GetReaction(int32_t index) {
  return index >= 0 && index < RQL::count ? &RQL::records[index] : nullptr;
}

void Ball_ClearReactionQueue() { RQL::count = 0; }
