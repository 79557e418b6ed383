#include "gameplay/rules/scripted_play_start.h"

// No game type scripts a play yet, so there is none to start.
int32_t Rules_StartScriptedPlay(SetPlayState*, const GAMETYPE_SCRIPTED_PLAY*, int32_t, int32_t) { return 0; }
