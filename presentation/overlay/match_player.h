// The record the running match uses for a player record: the pointer itself
// when it is one of the home or away in-match team's players, else the
// in-match player of the same 16-bit unique id (home players, then away),
// else null. Main thread only.
#pragma once

struct PLAYERDATA;

const PLAYERDATA* Overlay_FindMatchPlayer(const PLAYERDATA* player);
