/*
 * Ending a shot zeroes the given ball's shot word whichever direction is passed, and the spectator
 * search stops at the first tag match in list order.
 */
#include "gameplay/rules/rules_events.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"

void Rules_UpdateGameStrategy() {}
void Rules_OnShotEnded(GAME_BALL* ball, int32_t) {
  if (ball) ball->shot_word = 0;
}

GAME_ACTOR* Rules_FindSpectatorByTag(uint32_t tag) {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a)) {
    const SPECTATOR_ACTOR* s = Actor_AsSpectator(a);
    if (s && s->group_tag == tag) return a;
  }
  return nullptr;
}
