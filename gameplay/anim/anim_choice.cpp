#include "gameplay/anim/anim_choice.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"

const ANIM_TIMED_TARGET* Anim_GetTimedChoiceTarget(const GAME_ACTOR*) { return nullptr; }

int32_t Anim_GetChoiceVariant(const GAME_ACTOR*) { return 0; }

void Anim_SampleRootMotionAhead(float out[4], const GAME_ACTOR* actor, int32_t, float) {
  for (int32_t i = 0; i < 3; ++i) out[i] = actor && actor->physics ? actor->physics->position[i] : 0.0f;
  out[3] = 1.0f;
}

float Anim_GetClosingFactor(const GAME_ACTOR*, const float*) { return 0.0f; }
