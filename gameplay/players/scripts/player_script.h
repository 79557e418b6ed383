// What the input layer asks of the per-game player state, gathered for its
// installer: the free-choice move drill that drives a player and its
// required control (drill_flow.h), the squared distance to the basket the
// player's team attacks (player_geometry.h) and the stick test of the
// named-script conditions (script_records.h). Main thread only.
#pragma once

#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/scripts/script_records.h"
