// The default behaviours that an on-court player's empty stack gets: the
// offence default (the spot-up shot behaviour) and the man-to-man mark of
// the defence, with their parameter words. The offence default's words 8
// to 23 are the shot-choice block (spots_and_rolls.h). Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_ENTRY;
struct GAME_ACTOR;

// Unless present (the entry is returned): pushes the spot-up behaviour
// under a pinned top with w0 = 0, w1 = now, w2 = -FLT_MAX, w3 = 1, w4 = 0, w7 = 0
// and the shot-choice words from w8. The entry, the scratch entry of a full
// stack, or null without an actor or stack.
BEHAVIOR_ENTRY* Behavior_PushOffenceDefault(GAME_ACTOR* actor);
// The default defence: 1 without a push when the top row carries the
// defence flag; otherwise the stack is cleared and the man-to-man mark
// pushed (w0 = FLT_MAX, w4 = 1, w3 and w5..w7 0), the slot's defender spot
// seeded with the opponent's position (the actor's own without one)
// clamped to |x| <= 716.28, |z| <= 1386.84 and stamped now, and stack flag
// bit 0 set; 1. 0 without an actor or stack.
int32_t Behavior_PushMarkOpponentMove115(GAME_ACTOR* actor);
