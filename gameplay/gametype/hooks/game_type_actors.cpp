#include "gameplay/gametype/hooks/game_type_actors.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"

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

void GameType_TurnActorLimited(GAME_ACTOR* actor, int32_t heading, float elapsed) {
  if (!actor || !actor->anim_state) return;
  float c = (elapsed - 0.4f) * 0.8f * 1.6666666f + 0.2f;
  c = c < 0.2f ? 0.2f : c > 1.0f ? 1.0f : c;
  const bool weighted = actor->anim_player && (actor->anim_player->player_flags & ANIM_PLAYER_BLENDING);
  const float limit = weighted ? 0.0f : static_cast<float>(static_cast<int32_t>(GameTimer_GetLastStep() * 18204.0f)) * c;
  const int32_t facing = Anim_GetActorFacing(actor);
  float turn = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(heading - facing)));
  turn = turn > limit ? limit : turn < -limit ? -limit : turn;
  Anim_TurnActorTo(actor, facing + static_cast<int32_t>(turn));
}
