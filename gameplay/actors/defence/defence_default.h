// The actor core's start of a player's default defence: unless the player
// is inactive (flag bits 0 or 1) or busy (a stack entry keeps him out of
// team-AI choices), the default mark of the defence is pushed; in game
// state 8 assist bit 6 (and 9 in play type 6 under rule bits 5 or 6 of rule
// word 2) is set with the stick and buttons neutral.
//
// With the delay flag set the player also gets a reaction delay from the
// defence module's cycling delay table; that module is not written yet, so
// its entry in ACTOR_DEFENCE_SEAM_TABLE stands empty and no delay is given.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct ACTOR_DEFENCE_SEAMS {
  void (*Actor_GiveReactionDelay)(GAME_ACTOR* player);
};
extern const ACTOR_DEFENCE_SEAMS ACTOR_DEFENCE_SEAM_TABLE;

void Actor_StartDefenceDefault(GAME_ACTOR* player, int32_t with_delay);
