// Who joins a trap as the second trapper: the court evaluation's trap
// partner choice (the defender who leaves his man to join the first
// trapper). Null when nobody is free. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The flag is the callers' 1; the choice does not depend on it.
GAME_ACTOR* Anim_FindTrapPartner(const GAME_ACTOR* handler, const GAME_ACTOR* first_trapper, int32_t flag);
