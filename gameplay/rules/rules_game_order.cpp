#include "gameplay/rules/rules_game_order.h"

namespace rules_game_order_local {
RULES_FOUR_WORD_RECORD record = {0, 0, 0, -1};
}  // namespace rules_game_order_local

RULES_FOUR_WORD_RECORD* Rules_GetFourWordRecord() { return &rules_game_order_local::record; }
void Rules_ResetFourWordRecord() { rules_game_order_local::record = RULES_FOUR_WORD_RECORD{0, 0, 0, -1}; }

void Rules_ResetTransformTable() {}
void Rules_InitPeriodFlags() {}
void Rules_ResetPlayerChannels() {}
void Rules_ResetPlayerRecords() {}
void Rules_ResetTuning() {}

void Rules_UpdateStreakTimers(float) {}
void Rules_UpdateTimers(float) {}
void Rules_UpdatePracticeOption() {}
void Rules_UpdateClockEvents(float) {}
void Rules_UpdateBallHolderWatch(float) {}
