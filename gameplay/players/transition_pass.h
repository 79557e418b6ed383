// The pass-target search of a computer ball handler in the transition
// offence. The player AI that scores the runners does not exist yet: the
// search finds no target.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PLAYER_PASS_REQUESTED = 0;
constexpr int32_t PLAYER_PASS_NOT_NOW = 1;
constexpr int32_t PLAYER_PASS_NO_TARGET = 2;

int32_t Player_ChooseTransitionPass(GAME_ACTOR* ball_handler);
