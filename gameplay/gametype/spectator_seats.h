// The seats of the game types' court-side spectators (the kind-11 actors)
// as the stand positions ask for them before any game type seats a crowd:
// no spectator has a seat. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 with the seat position (x, y, z, 1), its heading and whether the seat
// is hidden; 0 and nothing written for an actor without a seat.
int32_t GameType_GetSpectatorSeat(const GAME_ACTOR* actor, float out_position[4], int32_t* out_heading,
                                  int32_t* out_hidden);
