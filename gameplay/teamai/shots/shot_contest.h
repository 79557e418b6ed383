// The team AI's measure of how far a defender's point is from contesting
// the shot: the planar distance from the point to the current ball. Main
// thread only.
#pragma once

struct GAME_ACTOR;

float TeamAI_GetContestDistance(const GAME_ACTOR* actor, const float point[4]);
