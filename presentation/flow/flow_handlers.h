// The presentation flow's lighting and teaser resources: the global
// lighting's handler takes an item of exactly its nine floats; the teaser
// edit handler and the re-tease handler check their scripts and templates.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t GLOBALLIGHTING_RESOURCE_TYPE = 0xCE2CA314u;
constexpr uint32_t TEASEREDIT_RESOURCE_TYPE = 0xEB69172Eu;
constexpr uint32_t RETEASE_RESOURCE_TYPE = 0xBCD525D1u;

class GLOBALLIGHTING_HANDLER final : public KZRESOURCEHANDLER {
 public:
  GLOBALLIGHTING_HANDLER() : KZRESOURCEHANDLER(GLOBALLIGHTING_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// Refuses a damaged teaser script (teaser_script.h's check).
class TEASEREDIT_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  TEASEREDIT_RESOURCE_HANDLER() : KZRESOURCEHANDLER(TEASEREDIT_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// Refuses a damaged re-tease template (retease.h's check).
class RETEASE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  RETEASE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(RETEASE_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// An item's own bytes of a kind: from its offset to the next item's in the
// same block, or to the block's end; 0 with *data null when it has none.
uint32_t Presentation_GetResourceItemBytes(const RESOURCE_ITEM* item, const KZPACKAGE_HEADER* header, uint32_t kind,
                                           const void** data);

void Presentation_RegisterGlobalLightingHandler();
void Presentation_RegisterTeaserEditHandler();
void Presentation_RegisterReteaseHandler();
