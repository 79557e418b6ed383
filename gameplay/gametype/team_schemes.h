// What the team AI of the game types answers the defence-scheme machine.
// No game type's team AI rates teams or chooses a press yet: every team
// prefers man-to-man, no pressure scheme is chosen and no special play
// names an actor. No dunk contest runs, so its animation item is never in
// use for the zone lane rule. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The scheme the team's AI defaults to (man-to-man while it prefers it).
int32_t GameType_ChooseDefaultScheme(const TEAM_GAME_RECORD* team);
// A pressure scheme 11..13, the trap call's or the called scheme; 0 none.
int32_t GameType_ChoosePressure(const TEAM_GAME_RECORD* team);
// The actor the game's special-play record names in the throw-in state.
GAME_ACTOR* GameType_GetSpecialPlayActor();
// 1 when the zone lane rule keeps zone defenders out of the lane: rule bit
// 6 of word 2, live play, the current ball in the offence's front court and
// held (or play type 5).
int32_t GameType_IsZoneLaneRuleOn();
// The point of the lane edge lines (x = ±350.52 on the point's side,
// between d x 746.76 and d x 2865.12 along the attack) nearest the point.
void GameType_GetLaneEdgePoint(const float point[4], float out[4]);
