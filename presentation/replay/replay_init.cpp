#include "presentation/replay/replay_init.h"

#include "audio/system/response_resources.h"
#include "engine/resource/resource_registry.h"

void Replay_InitState() {}
void Replay_RegisterRawDataHandler() { Util_RegisterResourceHandler(Audio_GetRawDataHandler()); }
