#include "gameplay/rules/rules_game_order.h"

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/small_queries.h"

namespace rules_game_order_local {
RULES_FOUR_WORD_RECORD record = {0, 0, 0, -1};
}  // namespace rules_game_order_local

RULES_FOUR_WORD_RECORD* Rules_GetFourWordRecord() { return &rules_game_order_local::record; }
void Rules_ResetFourWordRecord() { rules_game_order_local::record = RULES_FOUR_WORD_RECORD{0, 0, 0, -1}; }

void Rules_InitPeriodFlags() {}
// The player event channels start from their image here once they exist.
void Rules_ResetPlayerChannels() {}
// Of the per-player records only the player type is the rules' to write
// yet: each used per-game state gets its player's class.
void Rules_ResetPlayerRecords() {
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    if (states[i].player) states[i].player_type = Player_ClassifyPlayerType(states[i].player);
}
void Rules_ResetTuning() {}

// The box-score trackers' per-frame tally runs here once they exist; the
// fatigue step is game_flow_hooks.h's Rules_StepFatigue.
void Rules_UpdateTimers(float) {}
// The practice hook by the play type's option runs here once it exists.
void Rules_UpdatePracticeOption() {}
// The player event channels' per-frame update runs here once they exist.
void Rules_UpdateClockEvents(float) {}
void Rules_UpdateBallHolderWatch(float) {}
