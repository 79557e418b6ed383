// The arena's start-up calls before arena actors exist: no model texture
// or arena module state exists, so each has nothing to set up (the venue's
// start-up is Arena_InitVenue, presentation/arena/venue/). The
// model-texture look-up counts its references and finds no texture. The
// crowd's data and machine handlers are registered under their types.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_data.h"
#include "presentation/arena/crowd/crowd_fsm.h"

// The reference count after the call; the value goes on to the scale level.
int32_t Arena_InitModelTextures();
void Arena_InitModule();

void Arena_RegisterCrowdAnimHandler();
void Arena_RegisterCrowdDataHandler();
