// The help rotation of a defender (BEHAVIOR_HELP_ROTATE's update): he
// covers between the rotation target and his own man at court evaluation's
// split spot of the entry's mode, and takes the target over once the
// target gets the ball (forced), or his own man in mode 7 once that one
// has it. After the end time the mode steps: 1 becomes 4 unless the
// target's own rotation runs in mode 6; 6 becomes 7 once the target's
// defender is ready. It ends when the split reports done; without the
// split entry that is at once. Words: 0 the out distance, 1 the rotation
// target, 4 the value, 5 the end time, 8 the mode.
//
// Which defender the modes 3 to 5 hand the rotation on to is not named, so
// those modes keep their value. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_HELP_ROTATE_TARGET = 1;
constexpr int32_t BEHAVIOR_HELP_ROTATE_END = 5;
constexpr int32_t BEHAVIOR_HELP_ROTATE_MODE = 8;

int32_t Behavior_UpdateHelpRotate(GAME_ACTOR* defender, void* params);
