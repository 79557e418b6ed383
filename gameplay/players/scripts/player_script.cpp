/*
 * Answers every question here with zero, whatever actor is passed, so no caller sees a difference
 * between players.
 */
#include "gameplay/players/scripts/player_script.h"

int32_t Player_IsScriptTarget(const GAME_ACTOR*) { return 0; }
int32_t Player_GetScriptedStick(const GAME_ACTOR*, USER_SCRIPTED_STICK*) { return 0; }
float Player_DistanceToBasketSquared(const GAME_ACTOR*) { return 0.0f; }
int32_t Player_StickTest(const GAME_ACTOR*, int32_t) { return 0; }
