#include "gameplay/teamai/states/paired_state.h"

#include <algorithm>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/teamai/states/one_shot_state.h"

const ANIM_STATE_DESC PAIRED_MULTI_ANIM_STATE = {0x01000000u, TeamAI_EnterPairedState, nullptr,
                                                 TeamAI_FinishToRequestedMove, TeamAI_ExitWithMascotReset};

int32_t TeamAI_StartPairedState(GAME_ACTOR* actor, const ANIM_CLIP* animation, float rate, float duration,
                                float start, const float point[4], int32_t word) {
  if (!actor || !actor->anim_state || !animation || !point) return 0;
  alignas(16) uint8_t request[ANIM_STATE_PARAMS_BYTES];
  std::memset(request, ANIM_STATE_PARAMS_FILL, sizeof(request));
  PAIRED_STATE_SCRATCH s;
  std::memcpy(&s, request, sizeof(s));
  s.rate = rate;
  s.animation = animation;
  s.duration = duration > PAIRED_STATE_MIN_DURATION ? duration : PAIRED_STATE_MIN_DURATION;
  s.start = start;
  if (actor->physics) {
    std::copy(actor->physics->position, actor->physics->position + 4, s.start_point);
    s.start_facing = actor->physics->facing;
  }
  std::copy(point, point + 4, s.target);
  s.word = word;
  std::memcpy(request, &s, sizeof(s));
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return MultiAnim_SwitchAnimState(actor, &PAIRED_MULTI_ANIM_STATE, request) ? 1 : 0;
}

void TeamAI_FinishToRequestedMove(GAME_ACTOR* actor, const ANIM_CLIP*) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || !actor->anim_state) return;
  const ANIM_STATE_DESC* next = Anim_GetMoveState(c->requested_move);
  if (!next) return;
  Anim_SwitchState(actor, next);
  actor->anim_state->move_index = c->requested_move;
}

int32_t TeamAI_IsInPairedHold(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  return s && s->desc == &PAIRED_MULTI_ANIM_STATE && (s->flag_word & ONE_SHOT_FLAG) ? 1 : 0;
}
