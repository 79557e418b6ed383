/*
 * Reads single bits of a player's named-script record through one helper that makes the kind and
 * in-use checks for all three queries.
 */
#include "gameplay/ball/ball_scripts.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/players/scripts/script_records.h"

namespace ball_scripts_local {
int32_t Bit(const GAME_ACTOR* actor, uint32_t bit) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 0;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  // Bits left in a record without a next command read as 0.
  return r && r->next && (r->flags & bit) ? 1 : 0;
}
}  // namespace ball_scripts_local

int32_t Ball_IsScriptFlag0Set(const GAME_ACTOR* actor) { return ball_scripts_local::Bit(actor, 1u << 0); }
int32_t Ball_IsActorScriptActive(const GAME_ACTOR* actor) { return ball_scripts_local::Bit(actor, 1u << 1); }
int32_t Ball_IsScriptFlag2Set(const GAME_ACTOR* actor) { return ball_scripts_local::Bit(actor, 1u << 2); }
