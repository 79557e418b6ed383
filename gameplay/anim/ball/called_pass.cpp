/*
 * Does nothing on a called pass: all three arguments are ignored.
 */
#include "gameplay/anim/ball/called_pass.h"

void Anim_StartCalledPass(GAME_ACTOR*, GAME_ACTOR*, int32_t) {}
