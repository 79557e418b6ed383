// The levels of taking an actor out of what his animation does: the
// action flags and the marks cleared, and the full reset that also drops
// the blend, takes the actor's facing and switches to the default state
// (locomotion). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;

// Cleared by Anim_ClearActionFlags (flag_word1).
constexpr uint32_t ANIM_ACTION_FLAGS = 0x8u | 0x10u | 0x3e0u | 0x4000u | 0x20000u | 0x40000u | 0x80000u | 0x80000000u;
constexpr uint32_t ANIM_BALL_IN_HANDS = 0x20u;           // flag_word1
constexpr uint32_t ANIM_RESET_IN_PROGRESS = 0x10000000u;  // flag_word1, during a restore

// The action flags and the bound-animation lock cleared, the state's marks
// with them (Ball_ClearActorStateMarks). The animation record; null without.
ANIM_STATE* Anim_ClearActionFlags(GAME_ACTOR* actor);
// The flags cleared, the blend channel reset unless idle, the record's
// facing target and word 0 from the actor, the ball-in-hands flag kept when
// he holds a ball, had it and re_grip is set; then the default state. The
// switch's result; 0 without an animation record.
int32_t Anim_ResetActorToDefault(GAME_ACTOR* actor, int32_t re_grip);
