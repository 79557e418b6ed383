// The multi-actor animations' play data and pass table before they exist:
// both handlers are registered under their types and bind nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t PLAYDATA_RESOURCE_TYPE = 0x3EB91A56u;
constexpr uint32_t PASS_TABLE_RESOURCE_TYPE = 0x29E6177Bu;

class PLAYDATARESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  PLAYDATARESOURCEHANDLER() : KZRESOURCEHANDLER(PLAYDATA_RESOURCE_TYPE) {}
};
class PASS_TABLE_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  PASS_TABLE_RESOURCEHANDLER() : KZRESOURCEHANDLER(PASS_TABLE_RESOURCE_TYPE) {}
};

void MultiAnim_RegisterPlayDataHandler();
void MultiAnim_RegisterPassTableHandler();
