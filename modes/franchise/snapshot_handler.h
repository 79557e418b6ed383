// Player snapshot photos before the franchise screens exist: the handler is
// registered under its type and binds nothing yet; the eight photo slots
// keep their flag words (bit 0: a photo is pending).
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t SNAPSHOT_RESOURCE_TYPE = 0xE9CF066Au;
class SNAPSHOT_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SNAPSHOT_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SNAPSHOT_RESOURCE_TYPE) {}
};
void Franchise_RegisterSnapshotHandler();

constexpr int32_t FRANCHISE_PHOTO_SLOTS = 8;
struct FRANCHISE_PHOTO_SLOT {
  uint32_t flags;
};
FRANCHISE_PHOTO_SLOT* Franchise_GetPhotoSlots();
// Clears bit 0 of the eight slots (the pregame teaser's hype moments do, so
// that no snapshot is taken of a staged pose).
void Franchise_ClearPhotoSlotFlags();
