/*
 * Empty bodies that ignore their arguments: the outputs stay unwritten, so callers must test the
 * returned 0 first.
 */
#include "gameplay/players/stand_positions.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"

int32_t Player_GetKindStandPosition(const GAME_ACTOR*, float*, int32_t*) { return 0; }
void Player_BroadcastEventHook(TEAM_GAME_RECORD*, int32_t) {}
void Player_DispatchEventHook(GAME_ACTOR*, int32_t) {}
void Player_RunResetHook(GAME_ACTOR*) {}
