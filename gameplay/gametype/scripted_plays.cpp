#include "gameplay/gametype/scripted_plays.h"

const GAMETYPE_SCRIPTED_PLAY* GameType_GetScriptedPlay(int32_t) { return nullptr; }
