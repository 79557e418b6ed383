/*
 * Owns the single play data handler, static so that its address stays valid once registered.
 */
#include "gameplay/multianim/multi_anim_module.h"

#include "engine/resource/resource_registry.h"

namespace multi_anim_module_local {
PLAYDATARESOURCEHANDLER play_data_handler;
}  // namespace multi_anim_module_local

void MultiAnim_RegisterPlayDataHandler() { Util_RegisterResourceHandler(&multi_anim_module_local::play_data_handler); }
