// The replays' start-up before replays exist: no replay state to clear. The
// raw-data handler is registered under its type and binds nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

void Replay_InitState();

constexpr uint32_t RAWDATA_RESOURCE_TYPE = 0xB2B7D680u;
class RAWDATA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  RAWDATA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(RAWDATA_RESOURCE_TYPE) {}
};
void Replay_RegisterRawDataHandler();
