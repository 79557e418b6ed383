#include "gameplay/behavior/stack/game_state_rows.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"

namespace game_state_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
int32_t art_for_assisted = 0;
}  // namespace game_state_rows_local

const BEHAVIOR_DESC Behavior_PracticeOffence = {game_state_rows_local::Stay, nullptr, 0, &Behavior_PracticeOffence};
const BEHAVIOR_DESC Behavior_PracticeDefence = {game_state_rows_local::Stay, nullptr, 0, &Behavior_PracticeDefence};
const BEHAVIOR_DESC Behavior_CommittedMove = {game_state_rows_local::Stay, nullptr, BEHAVIOR_ROW_NO_INTERRUPT,
                                              &Behavior_CommittedMove};

int32_t Behavior_UpdatePracticeTeams() { return 0; }

void Behavior_ClearActorFlags() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->behavior_stack) a->behavior_stack->flags &= ~1u;
}

void Behavior_EnsurePracticeOffence(GAME_ACTOR* player) {
  if (!player || !player->behavior_stack || Behavior_FindEntry(player, &Behavior_PracticeOffence)) return;
  Behavior_ClearStack(player);
  Behavior_Push(player, &Behavior_PracticeOffence);
}

void Behavior_EnsurePracticeDefence(GAME_ACTOR* player) {
  if (!player || !player->behavior_stack || Behavior_FindEntry(player, &Behavior_PracticeDefence)) return;
  Behavior_ClearStack(player);
  Behavior_PushUnderPinned(player, &Behavior_PracticeDefence);
}

GAME_ACTOR* Behavior_GetGuardTarget(GAME_ACTOR* defender) { return Actor_GetOpponent(defender); }

void Behavior_UpdateBallTimes(const GAME_BALL*) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->behavior_stack) a->behavior_stack->rebound_delay = ACTOR_NEVER;
}

int32_t Behavior_IsArtForAssistedUsers() { return game_state_rows_local::art_for_assisted; }
void Behavior_SetArtForAssistedUsers(int32_t on) { game_state_rows_local::art_for_assisted = on ? 1 : 0; }
