// The multi-actor code's per-frame team updates that the on-court animation
// pass runs before it steps the players (the loose ball's chase is the
// contested gather, ball_gather.h). No offence player has a partner record,
// no defender reaction to the handler is specified and nothing arms a
// delayed pass, so each update does what an empty world does: nothing.
// Main thread only.
#pragma once

void TeamAI_UpdateOffencePartnerActions();
void TeamAI_UpdateDefenceAgainstHandler();
void MultiAnim_FireDelayedPass();
