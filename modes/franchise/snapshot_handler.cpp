#include "modes/franchise/snapshot_handler.h"

#include "engine/resource/resource_registry.h"

namespace snapshot_handler_local {
SNAPSHOT_RESOURCE_HANDLER snapshot_handler;
}  // namespace snapshot_handler_local

void Franchise_RegisterSnapshotHandler() { Util_RegisterResourceHandler(&snapshot_handler_local::snapshot_handler); }
