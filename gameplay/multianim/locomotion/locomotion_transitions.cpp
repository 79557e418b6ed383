/*
 * Both functions ignore the actor and report that no transition started.
 */
#include "gameplay/multianim/locomotion/locomotion_transitions.h"

int32_t Anim_TryStartTransition(GAME_ACTOR*) { return 0; }
int32_t Anim_TryStartTurnTransition(GAME_ACTOR*) { return 0; }
