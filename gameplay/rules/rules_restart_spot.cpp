/*
 * The team is stored before the point is tested, so it changes even without one; point[3] is not
 * read.
 */
#include "gameplay/rules/rules_restart_spot.h"

#include "gameplay/rules/rules_state.h"

void Rules_SetRestartSpot(TEAM_GAME_RECORD* team, const float point[4]) {
  RULES_STATE* s = Rules_GetState();
  s->inbound_team = team;
  if (!point) return;
  s->inbound_spot[0] = point[0];
  s->inbound_spot[1] = point[1];
  s->inbound_spot[2] = point[2];
  s->inbound_spot[3] = 1.0f;
}
