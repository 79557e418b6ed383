#include "gameplay/rules/state/action_state_updates.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/handling/travel_moves.h"

int32_t Rules_UpdateStumble(GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip || !actor->anim_state) return 0;
  const ANIM_EVENT* e = Anim_FindEvent(layer->clip, RULES_STUMBLE_END_EVENT);
  if (e && layer->time >= e->time) Anim_FinishState(actor->anim_state, actor, layer->clip);
  return 0;
}

int32_t Rules_UpdateMoveToPoint(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->anim_player) return 0;
  const BALL_MOVE_TO_POINT_WORDS* w = Ball_GetMoveToPointWords(actor);
  ANIM_PLAYER* p = actor->anim_player;
  const float t = p->layer_a ? p->layer_a->time : 0.0f;
  // The rate spreads the turn over the travel (the duration word and 1/6
  // s); past it the actor keeps the facing he was asked for.
  const float left = std::fmin(std::fmax(w->duration + 1.0f / 6.0f - t, 0.0f), GameTimer_GetLastStep());
  const int32_t turn = static_cast<int32_t>(w->turn_rate * left);
  Anim_SetHeading(p, (p->heading + turn) & 0xffff);
  const float s = w->window_end, end = w->duration, e = w->speed_scale;
  if (t <= s || end <= s) return 0;
  const float v = e + (t - s) * (1.0f - e) / (end - s);
  actor->physics->run_speed_ratio = std::fmin(std::fmax(v, std::fmin(e, 1.0f)), std::fmax(e, 1.0f));
  actor->physics->run_speed_stamp = GameTimer_GetRootSeconds();
  return 0;
}
