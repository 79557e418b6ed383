// The multi-actor animations' resource handlers: the play data, registered
// under its type and binding nothing yet, and the pass table's
// (pass_table.h).
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "gameplay/multianim/pass_table.h"

constexpr uint32_t PLAYDATA_RESOURCE_TYPE = 0x3EB91A56u;

class PLAYDATARESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  PLAYDATARESOURCEHANDLER() : KZRESOURCEHANDLER(PLAYDATA_RESOURCE_TYPE) {}
};

void MultiAnim_RegisterPlayDataHandler();
