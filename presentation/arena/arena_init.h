// The arena's start-up calls before arena actors exist: no model texture
// or arena module state exists, so each has nothing to set up (the venue's
// start-up is Arena_InitVenue, presentation/arena/venue/). The
// model-texture look-up counts its references and finds no texture. The
// crowd handlers are registered under their types and bind nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

// The reference count after the call; the value goes on to the scale level.
int32_t Arena_InitModelTextures();
void Arena_InitModule();

constexpr uint32_t CROWDANIM_FSM_RESOURCE_TYPE = 0x2A5BF88Cu;
constexpr uint32_t CROWDDATA_RESOURCE_TYPE = 0xC48DEE38u;
class CROWDANIM_FSM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CROWDANIM_FSM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CROWDANIM_FSM_RESOURCE_TYPE) {}
};
class CROWDDATA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CROWDDATA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CROWDDATA_RESOURCE_TYPE) {}
};
void Arena_RegisterCrowdAnimHandler();
void Arena_RegisterCrowdDataHandler();
