#include "gameplay/players/transition_pass.h"

int32_t Player_ChooseTransitionPass(GAME_ACTOR*) { return PLAYER_PASS_NO_TARGET; }
