#include "gameplay/gametype/team_schemes.h"

#include "gameplay/courteval/team_control.h"

int32_t GameType_ChooseDefaultScheme(const TEAM_GAME_RECORD*) { return CONTROL_STATE_MAN; }
int32_t GameType_ChoosePressure(const TEAM_GAME_RECORD*) { return 0; }
GAME_ACTOR* GameType_GetSpecialPlayActor() { return nullptr; }
