// The animation runtime's answer to who joins a trap: the trap animations
// come with animation content (the default clip set), which is not loaded
// yet, so no animation names a second trapper (null) and the trap takes the
// nearest team-mate instead. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

GAME_ACTOR* Anim_FindTrapPartner(const GAME_ACTOR* handler, const GAME_ACTOR* first_trapper, int32_t flag);
