#include "gameplay/gametype/game_type_actors.h"

int32_t GameType_AllocateKind11Actors(int32_t, int32_t next_id) { return next_id; }
int32_t GameType_AllocateKind12Actors(int32_t, int32_t next_id) { return next_id; }
