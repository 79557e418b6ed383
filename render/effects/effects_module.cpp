#include "render/effects/effects_module.h"

#include "engine/resource/resource_registry.h"

namespace effects_module_local {
FSM_RESOURCE_HANDLER fsm_handler;
SCOCSRESOURCE_HANDLER scocs_handler;
FXTWEAKABLES_RESOURCE_HANDLER fx_tweakables_handler;
FXTWEAKABLES_OLD_RESOURCE_HANDLER fx_tweakables_old_handler;
}  // namespace effects_module_local

void Gfx_RegisterFsmHandler() { Util_RegisterResourceHandler(&effects_module_local::fsm_handler); }
void Gfx_RegisterScocsHandler() { Util_RegisterResourceHandler(&effects_module_local::scocs_handler); }
void Gfx_RegisterFxTweakableHandlers() {
  Util_RegisterResourceHandler(&effects_module_local::fx_tweakables_handler);
  Util_RegisterResourceHandler(&effects_module_local::fx_tweakables_old_handler);
}
