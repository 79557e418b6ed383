// The word of each single-word behaviour block, read by the multi-actor
// frame when it pushes a wait; the behaviours are
// gameplay/behavior/stack/small_behaviors.h.
#pragma once
#include <cstdint>

// Word of the single-word blocks: StandStillUntil's end time (3), WaitUntil's
// (6), ReactToScore's (5), TimedHolderMove17's fire time (8), the settle
// countdown (0) and the run callback's table index (0, 0 none).
constexpr int32_t BEHAVIOR_STAND_STILL_END_WORD = 3;
constexpr int32_t BEHAVIOR_WAIT_END_WORD = 6;
constexpr int32_t BEHAVIOR_REACT_END_WORD = 5;
constexpr int32_t BEHAVIOR_HOLDER_FIRE_WORD = 8;
constexpr int32_t BEHAVIOR_SETTLE_COUNTDOWN_WORD = 0;
constexpr int32_t BEHAVIOR_CALLBACK_WORD = 0;
