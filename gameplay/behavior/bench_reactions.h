// The bench's reactions to gameplay events as the event hooks call them.
// Reactions A to I push the bench reaction row with their reaction code
// (0 for A .. 8 for I) and a start time: the gameplay time, or the shared
// reaction delay when that is later. The row's own update (the cheering
// and sagging animations) does not exist yet: the entry stays until a
// clear takes it off. The clear (J) pops a bench reaction on top of the
// actor's stack; K and the game-start reaction to event 20 (L) have
// nothing to do yet. Every event reaches every actor and needs no
// preparation. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_ACTOR;

// The bench reaction row's parameter block.
struct BEHAVIOR_BENCH_REACTION_PARAMS {
  int32_t code;      // 0 (A) .. 8 (I)
  float start_time;  // gameplay time
  int32_t argument;  // the event's argument
};

extern const BEHAVIOR_DESC Behavior_BenchReaction;

void Behavior_BenchReactionA(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionB(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionC(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionD(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionE(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionF(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionG(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionH(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionI(GAME_ACTOR* actor, int32_t argument);
void Behavior_ClearBenchReaction(GAME_ACTOR* actor, int32_t argument);
void Behavior_BenchReactionK(GAME_ACTOR* actor, int32_t argument);
void Behavior_OnBenchEvent20(GAME_ACTOR* actor, int32_t argument);

// 1: no event is filtered out yet.
int32_t Behavior_IsEventHookAllowed(const GAME_ACTOR* actor, int32_t event);
void Behavior_PrepareEventHook(GAME_ACTOR* actor);
