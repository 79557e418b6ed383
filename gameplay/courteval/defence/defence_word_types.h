// The parameter words of the help rotation and the man guard that court
// evaluation's matchups write into a running entry; the behaviours are
// gameplay/behavior/defence/help_defence.h and man_defence.h.
#pragma once
#include <cstdint>

constexpr int32_t BEHAVIOR_HELP_ROTATE_TARGET = 1;
constexpr int32_t BEHAVIOR_HELP_ROTATE_END = 5;
constexpr int32_t BEHAVIOR_HELP_ROTATE_MODE = 8;

constexpr int32_t BEHAVIOR_GUARD_MAN_OUT_DISTANCE = 0;
constexpr int32_t BEHAVIOR_GUARD_MAN_CLOSING = 4;
constexpr int32_t BEHAVIOR_GUARD_MAN_STUCK = 5;
constexpr int32_t BEHAVIOR_GUARD_MAN_TURN = 6;
constexpr int32_t BEHAVIOR_GUARD_MAN_SIDE = 7;
constexpr int32_t BEHAVIOR_GUARD_MAN_SHOT_STAMP = 8;
constexpr int32_t BEHAVIOR_GUARD_MAN_SHOT_JUMP = 9;
