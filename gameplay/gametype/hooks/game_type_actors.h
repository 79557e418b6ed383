// Small operations on the actors the game types move: the teleport, the
// contest actor list and the limited turn. The court-side pools (kinds 11
// and 12) are coach/courtside_crowd.h's.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
// Puts the actor on the point (x, y, z) at once, the records following it
// in step; nothing without a physics record.
void GameType_TeleportActor(GAME_ACTOR* actor, const float point[4]);

// The contest actor list (the actors a contest or a scene keys by role),
// with each actor's key word; no game type builds one yet, so the list is
// empty and scaling the keyed actors reaches nobody.
GAME_ACTOR* GameType_GetFirstContestActor();
GAME_ACTOR* GameType_GetNextContestActor(const GAME_ACTOR* actor);
int32_t GameType_GetContestActorKey(const GAME_ACTOR* actor);
void GameType_ScaleKeyedActors(int32_t key);

// Turns the actor toward a heading by at most trunc(frame step x 18204) x
// c per frame, c = clamp((elapsed - 0.4) x 0.8 x 1.6666666 + 0.2, 0.2, 1)
// (a turn that speeds up while the stick is held); not at all while the
// actor's layer is weighted.
void GameType_TurnActorLimited(GAME_ACTOR* actor, int32_t heading, float elapsed);
