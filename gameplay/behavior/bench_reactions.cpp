#include "gameplay/behavior/bench_reactions.h"

#include "gameplay/anim/game_timer.h"
#include "gameplay/players/event_hooks.h"

namespace bench_reactions_local {

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

void Push(GAME_ACTOR* actor, int32_t code, int32_t argument) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_BenchReaction);
  BEHAVIOR_BENCH_REACTION_PARAMS* p = Behavior_GetParams<BEHAVIOR_BENCH_REACTION_PARAMS>(e);
  if (!p) return;
  const float now = GameTimer_GetRootSeconds();
  const float wait = Player_GetEventHookState()->reaction_delay;
  p->code = code;
  p->start_time = wait > now ? wait : now;
  p->argument = argument;
}

}  // namespace bench_reactions_local

namespace BRL = bench_reactions_local;

const BEHAVIOR_DESC Behavior_BenchReaction = {BRL::Stay, nullptr, 0, &Behavior_BenchReaction};

void Behavior_BenchReactionA(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 0, argument); }
void Behavior_BenchReactionB(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 1, argument); }
void Behavior_BenchReactionC(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 2, argument); }
void Behavior_BenchReactionD(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 3, argument); }
void Behavior_BenchReactionE(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 4, argument); }
void Behavior_BenchReactionF(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 5, argument); }
void Behavior_BenchReactionG(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 6, argument); }
void Behavior_BenchReactionH(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 7, argument); }
void Behavior_BenchReactionI(GAME_ACTOR* actor, int32_t argument) { BRL::Push(actor, 8, argument); }

void Behavior_ClearBenchReaction(GAME_ACTOR* actor, int32_t) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (top && top->row == &Behavior_BenchReaction) Behavior_PopOne(actor);
}
void Behavior_BenchReactionK(GAME_ACTOR*, int32_t) {}
void Behavior_OnBenchEvent20(GAME_ACTOR*, int32_t) {}

int32_t Behavior_IsEventHookAllowed(const GAME_ACTOR*, int32_t) { return 1; }
void Behavior_PrepareEventHook(GAME_ACTOR*) {}
