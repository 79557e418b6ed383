// The head shape of a person applied to his player model: each of the 98
// morph bytes of a head record sets the weight (byte / 255) of one morph
// target of the head mesh. Until player models are built there is no
// model, and without a model (or a head) nothing happens. Reads only.
#pragma once

struct PLAYER_MODEL;
struct HEADDATA;

void PlayerModel_ApplyHeadMorphs(PLAYER_MODEL* model, const HEADDATA* head);
