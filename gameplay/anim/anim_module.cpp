/*
 * Keeps the two handlers at file scope because registration passes their addresses, so the objects
 * must last as long as the registry uses them.
 */
#include "gameplay/anim/anim_module.h"

#include "engine/resource/resource_registry.h"

namespace anim_module_local {
CURVEANIM_RESOURCE_HANDLER curve_anim_handler;
SIGNATURE_RESOURCE_HANDLER signature_handler;
}  // namespace anim_module_local

void Anim_RegisterCurveAnimHandler() { Util_RegisterResourceHandler(&anim_module_local::curve_anim_handler); }
void Anim_RegisterSignatureHandler() { Util_RegisterResourceHandler(&anim_module_local::signature_handler); }
