// The front end's player-of-the-game pick from the match statistics. The
// picking page is not built, so the pick is whatever was last set (none at
// start); the match presentation keeps the first pick of a match. Main
// thread only.
#pragma once

struct PLAYERDATA;

const PLAYERDATA* FrontEnd_PickPlayerOfTheGame();
void FrontEnd_SetPlayerOfTheGamePick(const PLAYERDATA* player);
