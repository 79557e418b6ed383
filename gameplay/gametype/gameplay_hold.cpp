#include "gameplay/gametype/gameplay_hold.h"

int32_t GameType_IsGameplayHeld() { return 0; }
