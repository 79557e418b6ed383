// The multi-actor code's per-frame ball-contest and team updates that the
// on-court animation pass runs before it steps the players, before the
// multi-actor animations exist. No team sends anyone after a loose ball,
// no offence player has a partner record, no defender reacts to the
// handler and no delayed pass is ever armed (no pass start exists), so each
// update does what an empty world does: nothing. Main thread only.
#pragma once

void Ball_StartLooseBallChase();
void TeamAI_UpdateOffencePartnerActions();
void TeamAI_UpdateDefenceAgainstHandler();
void MultiAnim_FireDelayedPass();
