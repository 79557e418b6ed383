/*
 * Registers two crowd resource handlers and counts the model texture calls.
 */
#include "presentation/arena/arena_init.h"

#include "engine/resource/resource_registry.h"

namespace arena_init_local {
int32_t model_texture_references = 0;
// Registration passes these objects' addresses, so they are static and last for the whole program.
CROWDANIM_FSM_RESOURCE_HANDLER crowd_anim_handler;
CROWDDATA_RESOURCE_HANDLER crowd_data_handler;
}  // namespace arena_init_local

int32_t Arena_InitModelTextures() { return ++arena_init_local::model_texture_references; }
void Arena_InitModule() {}
void Arena_RegisterCrowdAnimHandler() { Util_RegisterResourceHandler(&arena_init_local::crowd_anim_handler); }
void Arena_RegisterCrowdDataHandler() { Util_RegisterResourceHandler(&arena_init_local::crowd_data_handler); }
