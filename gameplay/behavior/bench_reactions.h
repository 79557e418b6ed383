// The bench's reactions to gameplay events as the event hooks call them.
// Reactions A to I push the bench reaction row (Behavior_PushBenchReaction)
// with their reaction code (0 for A .. 8 for I) and a start time: the
// gameplay time, or the shared reaction delay when that is later. The row's
// update is the sideline routine Player_UpdateBenchReaction: it starts the
// reaction move once the start time has passed and plays it until the
// reaction ends. No reaction animations exist before animation content (the
// default clip set), so the routines A to I carry move 0. The clear (J)
// pops a bench reaction on top of the actor's stack; K has nothing to do yet;
// the game-start reaction to event 20 (L) puts the actor on his stand spot.
// Every event reaches every actor and needs no preparation. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_ACTOR;

// The bench reaction row's parameter block.
struct BEHAVIOR_BENCH_REACTION_PARAMS {
  float start_time;  // gameplay time; -1.0 once the reaction started
  int32_t move;      // the reaction move
  int32_t column;    // the bench column at the push
  int32_t code;      // 0 (A) .. 8 (I)
  int32_t argument;  // the event's argument
};
static_assert(offsetof(BEHAVIOR_BENCH_REACTION_PARAMS, column) == 8, "bench reaction word 2");

extern const BEHAVIOR_DESC Behavior_BenchReaction;

// Starts after the delay (seconds from now) with that move; the column is
// the team's bench column for a bench player with a team, else 1.
BEHAVIOR_ENTRY* Behavior_PushBenchReaction(GAME_ACTOR* actor, float delay, int32_t move);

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
