#include "gameplay/behavior/bench_reactions.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/players/order/team_game_record.h"

namespace bench_reactions_local {

void Push(GAME_ACTOR* actor, int32_t code, int32_t argument) {
  const float now = GameTimer_GetRootSeconds();
  const float wait = Player_GetEventHookState()->reaction_delay;
  BEHAVIOR_ENTRY* e = Behavior_PushBenchReaction(actor, wait > now ? wait - now : 0.0f, 0);
  BEHAVIOR_BENCH_REACTION_PARAMS* p = Behavior_GetParams<BEHAVIOR_BENCH_REACTION_PARAMS>(e);
  if (!p) return;
  // At time 10 with a shared delay of 12.5, the entry starts at 12.5; with 8 it starts at 10.
  // Storing wait directly avoids the rounding of now + (wait - now).
  if (wait > now) p->start_time = wait;  // exactly the shared delay
  p->code = code;
  p->argument = argument;
}

}  // namespace bench_reactions_local

namespace BRL = bench_reactions_local;

const BEHAVIOR_DESC Behavior_BenchReaction = {&Player_UpdateBenchReaction, nullptr, 0, &Behavior_BenchReaction};

BEHAVIOR_ENTRY* Behavior_PushBenchReaction(GAME_ACTOR* actor, float delay, int32_t move) {
  // A pinned top entry keeps running, and the reaction waits beneath it until that entry is
  // popped.
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_BenchReaction);
  BEHAVIOR_BENCH_REACTION_PARAMS* p = Behavior_GetParams<BEHAVIOR_BENCH_REACTION_PARAMS>(e);
  if (!p) return nullptr;
  // A non-null entry implies a non-null actor, so actor is not tested again. Code and argument
  // stay zero from the push, which matches reaction A unless the caller sets them.
  p->start_time = GameTimer_GetRootSeconds() + delay;
  p->move = move;
  p->column = actor->kind == ACTOR_KIND_BENCH && actor->team ? actor->team->bench_column : 1;
  return e;
}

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
  // Only a reaction on top is removed; one lying under a pinned entry stays.
  if (top && top->row == &Behavior_BenchReaction) Behavior_PopOne(actor);
}
void Behavior_BenchReactionK(GAME_ACTOR*, int32_t) {}
void Behavior_OnBenchEvent20(GAME_ACTOR* actor, int32_t) { Player_WarpToStandSpot(actor); }

int32_t Behavior_IsEventHookAllowed(const GAME_ACTOR*, int32_t) { return 1; }
void Behavior_PrepareEventHook(GAME_ACTOR*) {}
