/*
 * Gives the per-frame contest updates empty bodies, so calling them changes nothing.
 */
#include "gameplay/multianim/frame_contests.h"

void Ball_StartLooseBallChase() {}
void TeamAI_UpdateOffencePartnerActions() {}
void TeamAI_UpdateDefenceAgainstHandler() {}
void MultiAnim_FireDelayedPass() {}
