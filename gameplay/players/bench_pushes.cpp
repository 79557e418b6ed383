/*
 * Pushes Behavior_Wait for an actor, then writes the end time into the entry returned.
 */
#include "gameplay/players/bench_pushes.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/restart_behaviors.h"

BEHAVIOR_ENTRY* Player_PushBenchWait(GAME_ACTOR* actor, float end_time) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_Wait);
  Behavior_SetParamFloat(e, 6, end_time);
  return e;
}
