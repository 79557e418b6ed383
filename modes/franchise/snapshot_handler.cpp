#include "modes/franchise/snapshot_handler.h"

#include "engine/resource/resource_registry.h"

namespace snapshot_handler_local {
SNAPSHOT_RESOURCE_HANDLER snapshot_handler;
FRANCHISE_PHOTO_SLOT photo_slots[FRANCHISE_PHOTO_SLOTS];
}  // namespace snapshot_handler_local

void Franchise_RegisterSnapshotHandler() { Util_RegisterResourceHandler(&snapshot_handler_local::snapshot_handler); }

FRANCHISE_PHOTO_SLOT* Franchise_GetPhotoSlots() { return snapshot_handler_local::photo_slots; }
void Franchise_ClearPhotoSlotFlags() {
  for (FRANCHISE_PHOTO_SLOT& slot : snapshot_handler_local::photo_slots) slot.flags &= ~1u;
}
