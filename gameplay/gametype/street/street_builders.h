// The street game types' builders for the street and legends event start
// (game_type_starts.h): the ladder battle (refusing a record it cannot
// play), HORSE, 21 and the two legends games, each built in the storage
// block.
#pragma once
#include "gameplay/gametype/core/game_type_starts.h"

const GAMETYPE_STREET_BUILDERS& GameType_GetStreetGameBuilders();
