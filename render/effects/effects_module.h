// The full-screen look's resource handlers: the four are registered and
// bind nothing yet. The effect frame itself is fullscreen_effects.h.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "render/effects/fullscreen_effects.h"

constexpr uint32_t FSM_RESOURCE_TYPE = 0x31734984u;
constexpr uint32_t FXTWEAKABLES_RESOURCE_TYPE = 0xDB42A372u;
constexpr uint32_t FXTWEAKABLES_OLD_RESOURCE_TYPE = 0xB69815A5u;
// Its type is not known before SCOCS data exists: type 0 matches no item.
constexpr uint32_t SCOCS_RESOURCE_TYPE = 0;

class FSM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  FSM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(FSM_RESOURCE_TYPE) {}
};
class SCOCSRESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SCOCSRESOURCE_HANDLER() : KZRESOURCEHANDLER(SCOCS_RESOURCE_TYPE) {}
};
class FXTWEAKABLES_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  FXTWEAKABLES_RESOURCE_HANDLER() : KZRESOURCEHANDLER(FXTWEAKABLES_RESOURCE_TYPE) {}
};
class FXTWEAKABLES_OLD_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  FXTWEAKABLES_OLD_RESOURCE_HANDLER() : KZRESOURCEHANDLER(FXTWEAKABLES_OLD_RESOURCE_TYPE) {}
};

void Gfx_RegisterFsmHandler();
void Gfx_RegisterScocsHandler();
// Links both tweakable handlers.
void Gfx_RegisterFxTweakablesHandlers();
