#include "gameplay/multianim/services/frame_contests.h"

void TeamAI_UpdateOffencePartnerActions() {}
void TeamAI_UpdateDefenceAgainstHandler() {}
void MultiAnim_FireDelayedPass() {}
