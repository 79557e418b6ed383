/*
 * Collects independent helpers that measure and limit court points, save actor positions and read
 * playbook keys. They keep no state of their own and work on the game records of the moment.
 */
#include "gameplay/multianim/gameplay_utilities.h"

#include <algorithm>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"
#include "league/roster/arena_records.h"
#include "league/roster/roster_lookup.h"

float MultiAnim_SquaredDistToBasketPoint(const float point[4]) {
  const RULES_STATE* rules = Rules_GetState();
  // Before a possession has an offence, the first team's record decides which basket is measured.
  const TEAM_GAME_RECORD* team = rules && rules->offence ? rules->offence : Player_GetTeamGameRecord(0);
  const float dz = static_cast<float>(Actor_GetAttackDirection(team)) * MULTIANIM_BASKET_Z - point[2];
  return point[0] * point[0] + dz * dz;
}

void MultiAnim_ClampToCourt(float point[4], float margin) {
  // A positive margin allows points outside the lines and a negative one keeps them inside. It
  // must not undercut minus the half width, or the clamp's limits would cross. Height is
  // untouched.
  const float x = MULTIANIM_COURT_HALF_WIDTH + margin;
  const float z = MULTIANIM_COURT_HALF_LENGTH + margin;
  point[0] = std::clamp(point[0], -x, x);
  point[2] = std::clamp(point[2], -z, z);
}

void MultiAnim_SnapshotActorPhysics() {
  // Call it before positions change in a frame; afterwards, previous and current would be equal
  // and the movement lost.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (ACTOR_PHYSICS* p = a->physics)
      for (int32_t c = 0; c < 4; ++c) p->previous_position[c] = p->position[c];
}

int32_t MultiAnim_GetPlayBookKey(int32_t team_key, int32_t slot) {
  // The slot comes from roster data: one outside the fifty keys reads none.
  if (slot < 0 || slot >= MULTIANIM_PLAY_BOOK_SLOTS) return 0;
  const auto* book = static_cast<const PLAYBOOKDATA*>(RosterData_FindPlaybookById(team_key, nullptr));
  return book ? book->values[slot] : 0;
}
