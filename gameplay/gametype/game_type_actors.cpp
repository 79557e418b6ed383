#include "gameplay/gametype/game_type_actors.h"

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

int32_t GameType_AllocateKind11Actors(int32_t, int32_t next_id) { return next_id; }
int32_t GameType_AllocateKind12Actors(int32_t, int32_t next_id) { return next_id; }

void GameType_TeleportActor(GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !actor->physics || !point) return;
  actor->physics->teleport = 1;
  Actor_SetPlanarPosition(actor, point[0], point[2]);
  actor->physics->position[1] = point[1];
}

GAME_ACTOR* GameType_GetFirstContestActor() { return nullptr; }
GAME_ACTOR* GameType_GetNextContestActor(const GAME_ACTOR*) { return nullptr; }
int32_t GameType_GetContestActorKey(const GAME_ACTOR*) { return 0; }
void GameType_ScaleKeyedActors(int32_t) {}
