/*
 * Ranks the ball holder's team-mates by distance with an insertion sort over at most two places,
 * then turns each kept distance into a closeness value.
 */
#include "gameplay/rules/state/pass_values.h"

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/state/rules_state.h"

int32_t Rules_GetPassValues(const GAME_ACTOR* player, float values[], GAME_ACTOR* players[], float extras[],
                            int32_t count) {
  const int32_t n = std::clamp(count, 0, 2);
  // Cleared before the checks below, so a caller that gets 0 back still reads empty options.
  for (int32_t i = 0; i < n; ++i) values[i] = 0.0f, players[i] = nullptr, extras[i] = 0.0f;
  if (!player || !player->team || n == 0 || Rules_GetBallHolder() != player) return 0;
  // Both places start at the reach, so the strict comparison drops anyone at 3048 or farther. A
  // team-mate at 762 ends up with 1 - 762 / 3048 = 0.75.
  float best[2] = {RULES_PASS_OPTION_REACH, RULES_PASS_OPTION_REACH};
  int32_t found = 0;
  for (GAME_ACTOR* m = player->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == player || Actor_GetCourtSlot(m) < 1 || (m->flags & ACTOR_FLAG_SKIP)) continue;
    const float d = Player_GetDistanceTo(player, m);
    // Kept sorted: a nearer team-mate pushes the farther one down.
    for (int32_t i = 0; i < n; ++i) {
      if (!(d < best[i])) continue;
      for (int32_t j = n - 1; j > i; --j) best[j] = best[j - 1], players[j] = players[j - 1];
      best[i] = d;
      players[i] = m;
      break;
    }
  }
  for (int32_t i = 0; i < n; ++i)
    if (players[i]) values[i] = 1.0f - best[i] / RULES_PASS_OPTION_REACH, ++found;
  return found ? 1 : 0;
}
