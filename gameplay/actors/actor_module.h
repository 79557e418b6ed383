// The actor core's collision resources before gameplay exists: the handler
// is registered under its type and binds no collision set yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t COLLISION_RESOURCE_TYPE = 0x6622AD0Au;
class COLLISION_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  COLLISION_RESOURCE_HANDLER() : KZRESOURCEHANDLER(COLLISION_RESOURCE_TYPE) {}
};
// Links the handler at the front of the registry's list.
void Actor_RegisterCollisionHandler();
