// The transition clips the choosers try before a turning or switching
// choice entry plays (choice kinds 6 and 8, and the turn kind 7): whether a
// transition of the locomotion graph fits the situation and starts. No
// transition list is reached from here yet: none starts (0) and the entry
// plays as it is. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Nonzero when a transition clip started, else 0 with nothing changed.
int32_t Anim_TryStartTransition(GAME_ACTOR* actor);
int32_t Anim_TryStartTurnTransition(GAME_ACTOR* actor);
