#include "gameplay/rules/state/rules_game_order.h"

#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/stat_hooks.h"

namespace rules_game_order_local {
RULES_FOUR_WORD_RECORD record = {0, 0, 0, -1};
}  // namespace rules_game_order_local

RULES_FOUR_WORD_RECORD* Rules_GetFourWordRecord() { return &rules_game_order_local::record; }
void Rules_ResetFourWordRecord() { rules_game_order_local::record = RULES_FOUR_WORD_RECORD{0, 0, 0, -1}; }

// No rules work is named for the period flags.
void Rules_InitPeriodFlags() {}
void Rules_ResetPlayerChannels() { Rules_StartPlayerChannels(); }
// The per-player records: every status word back to its default, and
// each used per-game state gets its player's class.
void Rules_ResetPlayerRecords() {
  Rules_ResetPlayerStatusWords();
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i)
    if (states[i].player) states[i].player_type = Player_ClassifyPlayerType(states[i].player);
}
// No rules work is named for the tuning.
void Rules_ResetTuning() {}

// The fatigue step is game_flow_hooks.h's Rules_StepFatigue.
void Rules_UpdateTimers(float dt) {
  Rules_UpdateTallies(dt);
  Rules_UpdateStatTrackers(dt);
}
void Rules_UpdateClockEvents(float dt) { Rules_UpdatePlayerChannels(dt); }
