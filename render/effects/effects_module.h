// The full-screen look's resource handlers: the four are registered (the
// tweakables and FSM ones bind their data, render/effects/fx_tweakables.h).
// The effect frame itself is fullscreen_effects.h.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/fx_tweakables.h"

// Its type is not known before SCOCS data exists: type 0 matches no item.
constexpr uint32_t SCOCS_RESOURCE_TYPE = 0;

class SCOCSRESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SCOCSRESOURCE_HANDLER() : KZRESOURCEHANDLER(SCOCS_RESOURCE_TYPE) {}
};

void Gfx_RegisterFsmHandler();
void Gfx_RegisterScocsHandler();
// Links both tweakable handlers.
void Gfx_RegisterFxTweakableHandlers();
