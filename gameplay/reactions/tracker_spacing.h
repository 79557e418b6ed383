// The spacing and transition trackers: team-mates crowding each other and
// players standing where their ratings do not belong (together the
// spacing reward of a long possession), the defender who got back nearest
// the basket in a fast break, the last defender of an outnumbered break,
// defenders who stayed out at the arc and attackers spacing behind the
// ball. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// A foul: crowding and role spot run with flags 8 and dt 0 (both cleared,
// the side on offence gets the spacing reward).
void GameType_OnFoulSpacing();
// After channel 73 went to two players: the third's candidate defender.
void GameType_OnRolePair(GAME_ACTOR* first, GAME_ACTOR* second, GAME_ACTOR* third);
// A made field goal: the transition-back blame.
void GameType_OnTransitionScore();
int32_t GameType_IsTransitionBackDefender(const GAME_ACTOR* defender);
void GameType_OnOutnumberedShot();
void GameType_OnOutnumberedFoul();
// The role value of a player (0 when he stands where he belongs).
float GameType_GetRoleSpotValue(const GAME_ACTOR* player);
// The stopper of a done transition-stopper tracker (null otherwise).
GAME_ACTOR* GameType_GetTransitionStopper();
