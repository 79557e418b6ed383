/*
 * Forwards two game-start calls to the group placement routines, while the other four have empty
 * bodies.
 */
#include "gameplay/anim/state/anim_game_order.h"

#include "gameplay/anim/pairs/group_placement.h"

void Anim_StartSecondCoachAnimations() { Anim_SeatBenchActors(); }
void Anim_StartCoachAnimations() { Anim_PlaceTableActors(); }
void Anim_ResolveCameraOperatorAnimations() {}
void Anim_StartMopBoyIdle() {}
void Anim_StartSpectatorIdle() {}
void Anim_StartPracticeOption3() {}
