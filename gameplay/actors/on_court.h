// The on-court player list and each actor's controller, as the input layer
// reads them. The list is kept for real: actors join and leave it as the
// gameplay code creates them. Until that code exists no actor joins, so the
// court is empty, the clock shows no time left and idle-user takeover is
// off. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_CONTROLLER;

struct GAME_ACTOR {
  GAME_ACTOR* next;  // on-court list
  ACTOR_CONTROLLER* controller;
};

GAME_ACTOR* Actor_GetFirstOnCourt();
GAME_ACTOR* Actor_GetNextOnCourt(const GAME_ACTOR* actor);
ACTOR_CONTROLLER* Actor_GetController(const GAME_ACTOR* actor);
// Appends at the end; an actor already on the list stays where it is.
void Actor_AddToCourt(GAME_ACTOR* actor);
void Actor_RemoveFromCourt(GAME_ACTOR* actor);
void Actor_ClearCourt();

int32_t Actor_IsTakeoverEnabled();
float Actor_GetClockTimeLeft();
