/*
 * Finds the player an actor is paired with. A defender's pairing is read directly, from his
 * opponent or his behavior stack; anyone else is matched by searching the other team for the
 * player whose opponent he is, then by distance. The answer can be null, so callers must test it.
 */
#include "gameplay/multianim/locomotion_matchup.h"

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"

GAME_ACTOR* MultiAnim_GetMatchup(const GAME_ACTOR* actor, int32_t use_opponent) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
  const RULES_STATE* rules = Rules_GetState();
  if (rules && actor->team && actor->team == rules->defence) {
    if (use_opponent) return Actor_GetOpponent(actor);
    return actor->behavior_stack ? actor->behavior_stack->matchup_actor : nullptr;
  }
  const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr;
  // The first player in team order wins if several name this actor as their opponent.
  if (other)
    for (GAME_ACTOR* p = other->first_player; p; p = Actor_GetNextTeammate(p))
      if (Actor_GetOpponent(p) == actor) return p;
  GAME_ACTOR* nearest = nullptr;
  if (other && actor->physics) nearest = Player_FindNearestOnTeam(other, nullptr, actor->physics->position);
  else if (!other) nearest = Actor_GetFirstPlayer();
  // Reached when the actor has no physics to measure from or the search found nobody.
  if (!nearest && other) nearest = other->first_player;
  return nearest;
}

int32_t MultiAnim_IsMatchupBallHandler(const GAME_ACTOR* actor, int32_t) {
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  if (!m) return 0;
  // Either being the current handler or holding the ball is enough; the second parameter has no
  // effect.
  if (m == Actor_GetBallHandler()) return 1;
  return Anim_ActorHoldsBall(m);
}
