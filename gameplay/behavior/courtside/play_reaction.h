// A reaction of a kind after a delay: kinds 10 and 11 request moves 144 and
// 145 (the timed reaction row, bench_reactions.h); kinds 0-9 play the
// catalogue's kind reaction (gameplay/reactions/reaction_states.h), at once
// without a delay, else from a timed row that plays it once the gameplay
// time reaches its start and pops. The variant is passed on by the callers;
// no rule reads it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_KIND_REACTION_PARAMS {
  float start_time;  // gameplay seconds
  int32_t kind;
};
extern const BEHAVIOR_DESC BEHAVIOR_KIND_REACTION;

void Behavior_PlayReaction(GAME_ACTOR* actor, int32_t kind, float delay, int32_t variant);
int32_t Behavior_UpdateKindReaction(GAME_ACTOR* actor, void* params);
