#include "gameplay/teamai/one_shot_state.h"

#include <cstring>

#include "gameplay/actors/anim_state_exit.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/multianim/multi_anim_switch.h"
#include "gameplay/teamai/gaze_controller.h"

const ANIM_STATE_DESC ONE_SHOT_STATE = {0x01000000u, TeamAI_EnterOneShot, nullptr, Anim_DefaultFinish,
                                        TeamAI_ExitOneShot};

namespace teamai_one_shot_local {
ONE_SHOT_SEAMS seams = {};
constexpr float kBlend = 0.33333334f;
}  // namespace teamai_one_shot_local

namespace TOS = teamai_one_shot_local;

void TeamAI_SetOneShotSeams(const ONE_SHOT_SEAMS* seams) { TOS::seams = seams ? *seams : ONE_SHOT_SEAMS{}; }

int32_t TeamAI_StartOneShot(GAME_ACTOR* actor, const ANIM_CLIP* animation, float rate, int32_t word, float start) {
  if (!actor || !actor->anim_state || !animation) return 0;
  alignas(16) uint8_t request[ANIM_STATE_PARAMS_BYTES];
  std::memset(request, ANIM_STATE_PARAMS_FILL, sizeof(request));
  ONE_SHOT_SCRATCH s;
  std::memcpy(&s, request, sizeof(s));  // the second word keeps the fill
  s.rate = rate;
  s.start = start;
  s.animation = animation;
  s.extra = word;
  std::memcpy(request, &s, sizeof(s));
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return MultiAnim_SwitchAnimState(actor, &ONE_SHOT_STATE, request) ? 1 : 0;
}

void TeamAI_EnterOneShot(GAME_ACTOR* actor) {
  ANIM_STATE* st = actor ? actor->anim_state : nullptr;
  if (!st) return;
  const ONE_SHOT_SCRATCH* s = Anim_StateParams<ONE_SHOT_SCRATCH>(st);
  if (s->animation) Anim_PlayOnActorSimple(actor, s->animation, s->start, TOS::kBlend, s->rate, 0, 1, 1, nullptr);
  st->state_flags |= ANIM_STATE_MOVE_LOCK;
  st->flag_word |= ONE_SHOT_FLAG;
  TeamAI_SetGazeStandDown(actor);
  st->event_mark = 0;  // the walk-and-idle behaviour asks move 151 while it is set
}

void TeamAI_ExitOneShot(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->flag_word &= ~ONE_SHOT_FLAG;
  if (actor && actor->kind == ACTOR_KIND_MASCOT && TOS::seams.is_mascot_flag_set && TOS::seams.is_mascot_flag_set() &&
      TOS::seams.set_mascot_flag)
    TOS::seams.set_mascot_flag(0);
  Actor_ExitAnimState(actor);
}

int32_t TeamAI_IsScriptedOneShot(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &ONE_SHOT_STATE ? 1 : 0;
}

void TeamAI_SetGazeStandDown(GAME_ACTOR* actor) { TeamAI_SetGazeMode(actor, &GAZE_STAND_DOWN); }
