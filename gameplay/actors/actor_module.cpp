#include "gameplay/actors/actor_module.h"

#include "engine/resource/resource_registry.h"

namespace actor_module_local {
COLLISION_RESOURCE_HANDLER collision_handler;
}  // namespace actor_module_local

void Actor_RegisterCollisionHandler() { Util_RegisterResourceHandler(&actor_module_local::collision_handler); }
