#include "gameplay/anim/choice/anim_placement.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actor_anim.h"

const ANIM_STATE_DESC Anim_StandState = {0x02000000u};

void Anim_ClearPendingMove(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->pending_move = 0;
  actor->anim_state->pending_move_argument = 0;
}

int32_t Anim_IsInStandState(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &Anim_StandState ? 1 : 0;
}

void Anim_RestartBlend(GAME_ACTOR*) {}

int32_t Anim_FindStandSpot(GAME_ACTOR*, ANIM_STAND_SPOT*, int32_t) { return 0; }

void Anim_PrepareSpotChoice(GAME_ACTOR* actor, const ANIM_STAND_SPOT* spot, int32_t) {
  if (actor && actor->anim_state && spot) actor->anim_state->stand_spot_index = spot->spot_index;
}

int32_t Anim_GetSpotHeading(const GAME_ACTOR*, int32_t clip, const ANIM_STAND_SPOT* spot, float out_point[4],
                            int32_t* out_heading) {
  if (!spot || !spot->choice || clip < 0 || clip > 1) return 0;
  const ANIM_SPOT_CLIP& c = spot->choice->clips[clip];
  for (int32_t i = 0; i < 4; ++i) out_point[i] = c.point[i];
  *out_heading = c.heading;
  return 1;
}

void Anim_ResetBenchActors() {
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) Ball_RestoreActorDefaultAnim(a);
}
