#include "gameplay/teamai/injury_substitution.h"

void TeamAI_SubstituteInjuredPlayer(PLAYERDATA*) {}
