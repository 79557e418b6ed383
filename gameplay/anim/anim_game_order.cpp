/*
 * Empty bodies: calling any of these at game start leaves all state unchanged.
 */
#include "gameplay/anim/anim_game_order.h"

void Anim_StartSecondCoachAnimations() {}
void Anim_StartCoachAnimations() {}
void Anim_ResolveCameraOperatorAnimations() {}
void Anim_StartMopBoyIdle() {}
void Anim_StartSpectatorIdle() {}
void Anim_StartPracticeOption3() {}
