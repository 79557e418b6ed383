// The two rating weights of attribute 115 that the defence's reactions
// read. Their curves are tuning tables of the rating sliders, which do not
// exist yet: both weights read 0 for every player. Main thread only.
#pragma once

struct GAME_ACTOR;

float Player_GetAttribute115WeightI(const GAME_ACTOR* actor);
float Player_GetAttribute115WeightJ(const GAME_ACTOR* actor);
