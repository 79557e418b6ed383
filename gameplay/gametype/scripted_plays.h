// The game type's scripted plays. No game type scripts a play yet, so
// every index names none. Main thread only.
#pragma once
#include <cstdint>

struct GAMETYPE_SCRIPTED_PLAY;

// Null past the game type's scripted plays.
const GAMETYPE_SCRIPTED_PLAY* GameType_GetScriptedPlay(int32_t index);
