#include "gameplay/players/play_type_tests.h"

#include "league/game_mode/game_settings.h"

int32_t Player_IsPlayType4Variant1() { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1 ? 1 : 0; }
