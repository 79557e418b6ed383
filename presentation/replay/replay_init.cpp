#include "presentation/replay/replay_init.h"

#include "engine/resource/resource_registry.h"

namespace replay_init_local {
RAWDATA_RESOURCE_HANDLER raw_data_handler;
}  // namespace replay_init_local

void Replay_InitState() {}
void Replay_RegisterRawDataHandler() { Util_RegisterResourceHandler(&replay_init_local::raw_data_handler); }
