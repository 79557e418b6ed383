#include "gameplay/players/events/expression_mode.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"

int32_t Player_PickExpressionMode(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER: break;
    case ACTOR_KIND_BENCH: return 21;
    case ACTOR_KIND_COACH:
    case ACTOR_KIND_SECOND_COACH: return 12;
    case ACTOR_KIND_REFEREE: return 33;
    default: return 0;
  }
  const uint32_t moment = actor->anim_player ? actor->anim_player->clip_word & 0x70u : 0u;
  if (moment) return 19;
  if (GameType_GetCurrentStateId() != 10 || Rules_GetState()->dead_ball) return 1;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t ball_state = ball ? ball->state : 0;
  if (ball_state == 3) return 4;
  if (ball_state == 7) return 10;
  if (Rules_ActorHasBall(actor)) return 13;
  if (actor->team && Rules_GetState()->offence && actor->team != Rules_GetState()->offence) return 18;
  return 0;
}

void Player_ChooseExpressionMode(GAME_ACTOR* actor, int32_t, int32_t) {
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(actor);
  if (!r) return;
  const int32_t mode = Player_PickExpressionMode(actor);
  if (r->row == EXPR_MOOD && r->mode_id == mode) {
    r->snapshot = actor->anim_state ? actor->anim_state->desc : nullptr;
    return;
  }
  if (r->hold_until > GameTimer_GetRootSeconds()) return;
  r->mode_id = mode;
  TeamAI_SwitchExpression(EXPR_MOOD, actor);
}
