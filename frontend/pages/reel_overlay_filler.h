// The reel maker's overlay filler: what a shown overlay style's element
// prints comes from its parameters, set here from the match: the two teams
// ("HOME", "AWAY"), the team the style is about ("TEAM": the home side for
// style 2, the away side for style 3, else the chosen player's side) and
// the chosen player ("PLAYER"). Main thread.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct OVERLAY_ELEMENT;
struct PLAYERDATA;

constexpr uint32_t FRONTEND_OVERLAY_PLAYER = Util_HashNameConst("PLAYER");
void FrontEnd_FillOverlayStyle(OVERLAY_ELEMENT* element, int32_t style, const PLAYERDATA* player);
