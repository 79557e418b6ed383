#include "render/effects/effects_module.h"

#include "engine/resource/resource_registry.h"
#include "render/command/module_data.h"
#include "render/effects/stereo.h"

namespace effects_module_local {
FSM_RESOURCE_HANDLER fsm_handler;
SCOCSRESOURCE_HANDLER scocs_handler;
FXTWEAKABLES_RESOURCE_HANDLER fx_tweakables_handler;
FXTWEAKABLES_OLD_RESOURCE_HANDLER fx_tweakables_old_handler;
FULLSCREENEFFECT_EVENTHANDLER event_handler;
int32_t starts = 0;
}  // namespace effects_module_local

void Gfx_RegisterFsmHandler() { Util_RegisterResourceHandler(&effects_module_local::fsm_handler); }
void Gfx_RegisterScocsHandler() { Util_RegisterResourceHandler(&effects_module_local::scocs_handler); }
void Gfx_RegisterFxTweakableHandlers() {
  Util_RegisterResourceHandler(&effects_module_local::fx_tweakables_handler);
  Util_RegisterResourceHandler(&effects_module_local::fx_tweakables_old_handler);
}

void Gfx_InitFullScreenEffects() {
  if (effects_module_local::starts++ == 0) DISPLAYEVENT_HANDLER::Register(&effects_module_local::event_handler);
  Gfx_AddFrameEndHook(&Gfx_FinishStereoFrame, 1);  // a function already listed stays once
}

int32_t Gfx_GetFullScreenEffectsCount() { return effects_module_local::starts; }
