// Who joins a trap as the second trapper: the court evaluation's trap
// partner choice (the defender who leaves his man, with the rotation behind
// him). Court evaluation is not built, so it names nobody (null) and the
// trap takes the first trapper's nearest team-mate instead. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

GAME_ACTOR* Anim_FindTrapPartner(const GAME_ACTOR* handler, const GAME_ACTOR* first_trapper, int32_t flag);
