#include "gameplay/ball/core/ball_frame_checks.h"

void TeamAI_AssistHumanDefenders() {}
int32_t Ball_PassesHandOverCheck(const GAME_BALL*) { return 0; }
