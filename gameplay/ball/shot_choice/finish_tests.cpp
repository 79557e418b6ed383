#include "gameplay/ball/shot_choice/finish_tests.h"

int32_t Ball_TestApproachLane(GAME_ACTOR*, float, float, float) { return 0; }
int32_t Ball_TestFinishDistance(float) { return 0; }
int32_t Ball_ChooseFinishMove(GAME_ACTOR*) { return 0; }
