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

// The help on the ball handler (BEHAVIOR_HELP_ON_BALL's update): only in
// live play outside a double team. After its first phase it ends once the
// defender's help entry no longer names the target, once he is not the
// primary help defender any more or the target is his own man, and when,
// far from the target or with the target far from the basket, he stands
// more than 91.44 cm behind the target's facing. He guards the double-team
// spot at the spread scaled by the target's danger; far from the spot he
// hurries and sprints until the target is nearly as far from it; an
// aggressive helper in the target's drive line asks for the charge. Words:
// 0 the out distance, 1 the target, 2 the target's team record node, 5 the
// end of the first phase, 7 the spread, 9 the aggressive flag, 12 the
// first-approach flag. Without a spot the defender stands.
int32_t Behavior_UpdateHelpOnBall(GAME_ACTOR* defender, void* params);
constexpr int32_t BEHAVIOR_HELP_ON_BALL_TARGET = 1;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_FIRST_END = 5;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_SPREAD = 7;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_AGGRESSIVE = 9;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH = 12;
