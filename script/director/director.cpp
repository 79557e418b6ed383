#include "script/director/director.h"

#include "engine/resource/resource_registry.h"

namespace director_local {
DIRECTOR_RESOURCE_HANDLER director_handler;
DIRECTOR_DELTA_RESOURCE_HANDLER delta_handler;
}  // namespace director_local

void Script_RegisterDirectorHandler() { Util_RegisterResourceHandler(&director_local::director_handler); }
void Script_RegisterDirectorDeltaHandler() { Util_RegisterResourceHandler(&director_local::delta_handler); }
void Script_InitDirectorState() {}
void Script_LoadDirectorDatabase(uint32_t) {}
void Career_InitDatabase() {}
