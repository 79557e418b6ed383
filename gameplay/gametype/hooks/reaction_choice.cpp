#include "gameplay/gametype/hooks/reaction_choice.h"

int32_t GameType_ChooseReaction(const GAME_ACTOR*, int32_t) { return 0; }
