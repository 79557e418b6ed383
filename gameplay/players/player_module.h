// The per-game player state's animation graphs before gameplay exists: the
// handler is registered under its type and binds no graph yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t ANIMGRAPH_RESOURCE_TYPE = 0x0D53D4B3u;
class ANIMGRAPHRESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  ANIMGRAPHRESOURCEHANDLER() : KZRESOURCEHANDLER(ANIMGRAPH_RESOURCE_TYPE) {}
};
void Player_RegisterAnimGraphHandler();
