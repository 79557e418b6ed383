// What the team AI of the game types answers the defence-scheme machine.
// No special play names an actor. The press and the alternative half-court
// schemes are the computer coach's (coach/defence_schemes.h).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The control state a new defence enters after a change of possession in
// live play: the transition state (20), except for a team whose play state
// is of kind 3 or 4, which goes back to its stored scheme (13 when it has
// none).
int32_t GameType_GetDefenceControlState(TEAM_GAME_RECORD* team);
// The actor the game's special-play record names in the throw-in state.
GAME_ACTOR* GameType_GetSpecialPlayActor();
// The point of the lane edge lines (x = ±350.52 on the point's side,
// between d x 746.76 and d x 2865.12 along the attack) nearest the point.
void GameType_GetLaneEdgePoint(const float point[4], float out[4]);
