/*
 * Holds the one callback table that dressing code reads; references already handed out see the new
 * entries after a set.
 */
#include "render/playermodel/dress/dress_services.h"

namespace dress_services_local {

PLAYERDRESS_SERVICES g_services{};

}  // namespace dress_services_local

void PlayerDress_SetServices(const PLAYERDRESS_SERVICES* services) {
  dress_services_local::g_services = services ? *services : PLAYERDRESS_SERVICES{};
}

const PLAYERDRESS_SERVICES& PlayerDress_GetServices() { return dress_services_local::g_services; }
