// What the team AI of the game types answers the defence-scheme machine.
// No special play names an actor. The press and the alternative half-court
// schemes are the computer coach's (coach/defence_schemes.h).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The actor the game's special-play record names in the throw-in state.
GAME_ACTOR* GameType_GetSpecialPlayActor();
// The point of the lane edge lines (x = ±350.52 on the point's side,
// between d x 746.76 and d x 2865.12 along the attack) nearest the point.
void GameType_GetLaneEdgePoint(const float point[4], float out[4]);
