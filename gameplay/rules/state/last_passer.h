// The rules' last-passer word: the on-court player whose pass is the last
// one released (null none), reset with the possession's other words.
#pragma once

struct GAME_ACTOR;

void Rules_SetLastPasser(GAME_ACTOR* passer);
GAME_ACTOR* Rules_GetLastPasser();
