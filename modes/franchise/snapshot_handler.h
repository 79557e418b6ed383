// Player snapshot photos before the franchise screens exist: the handler is
// registered under its type and binds nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t SNAPSHOT_RESOURCE_TYPE = 0xE9CF066Au;
class SNAPSHOT_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  SNAPSHOT_RESOURCE_HANDLER() : KZRESOURCEHANDLER(SNAPSHOT_RESOURCE_TYPE) {}
};
void Franchise_RegisterSnapshotHandler();
