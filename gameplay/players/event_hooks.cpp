/*
 * Reads none of its arguments, so a null actor is accepted.
 */
#include "gameplay/players/event_hooks.h"

void Player_DispatchEventHook(GAME_ACTOR*, int32_t, int32_t) {}
