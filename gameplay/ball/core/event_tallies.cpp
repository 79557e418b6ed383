/*
 * Keeps event counts for in-match players in a table whose rows line up with the per-game state
 * array, so a player's row is found from his state's offset in that array. Adding and reading
 * share one lookup, which returns null for anything out of range.
 */
#include "gameplay/ball/core/event_tallies.h"

#include <cstdint>

#include "gameplay/players/order/game_state.h"

namespace event_tallies_local {
int32_t tallies[PLAYER_GAME_STATES][BALL_EVENT_TALLIES] = {};

// The player's record: the row of his per-game state; null without one.
int32_t* Record(const GAME_ACTOR* player, int32_t tally) {
  if (!player || tally < 0 || tally >= BALL_EVENT_TALLIES) return nullptr;
  const PLAYER_GAME_STATE* state = Player_GetActorGameState(player);
  const PLAYER_GAME_STATE* first = Player_GetGameStates();
  if (!state || !first || state < first || state >= first + PLAYER_GAME_STATES) return nullptr;
  // A state five entries past the first, with tally 11, gives tallies[5][11].
  return &tallies[state - first][tally];
}
}  // namespace event_tallies_local

namespace ETL = event_tallies_local;

void Ball_AddEventTally(GAME_ACTOR* player, int32_t tally, int32_t amount) {
  int32_t* t = ETL::Record(player, tally);
  if (!t) return;
  // Held at the ends rather than wrapped.
  const int64_t sum = static_cast<int64_t>(*t) + amount;
  *t = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

int32_t Ball_GetEventTally(const GAME_ACTOR* player, int32_t tally) {
  const int32_t* t = ETL::Record(player, tally);
  return t ? *t : 0;
}

void Ball_ResetEventTallies() {
  for (auto& row : ETL::tallies)
    for (int32_t& t : row) t = 0;
}
