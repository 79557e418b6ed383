// The full-screen look's resources and its start before the renderer draws
// anything: the four handlers are registered (the tweakables and FSM ones
// bind their data, render/effects/fx_tweakables.h), and the
// full-screen effects are started by reference count, their display-event
// handler registered on the first start.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "render/display/display.h"
#include "render/effects/fx_tweakables.h"

// Its type is not known before SCOCS data exists: type 0 matches no item.
constexpr uint32_t SCOCS_RESOURCE_TYPE = 0;

class SCOCSRESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SCOCSRESOURCE_HANDLER() : KZRESOURCEHANDLER(SCOCS_RESOURCE_TYPE) {}
};

// Nothing to resolve when the display changes before effects exist.
class FULLSCREENEFFECT_EVENTHANDLER final : public DISPLAYEVENT_HANDLER {
 public:
  void OnDisplayChanged(int32_t) override {}
};

void Gfx_RegisterFsmHandler();
void Gfx_RegisterScocsHandler();
// Links both tweakable handlers.
void Gfx_RegisterFxTweakableHandlers();
void Gfx_InitFullScreenEffects();
int32_t Gfx_GetFullScreenEffectsCount();
