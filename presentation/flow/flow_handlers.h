// The presentation flow's lighting and teaser resources: the global
// lighting's handler takes an item of exactly its nine floats; the teaser
// handlers are registered under their types and bind nothing yet.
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
class TEASEREDIT_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  TEASEREDIT_RESOURCE_HANDLER() : KZRESOURCEHANDLER(TEASEREDIT_RESOURCE_TYPE) {}
};
class RETEASE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  RETEASE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(RETEASE_RESOURCE_TYPE) {}
};

void Presentation_RegisterGlobalLightingHandler();
void Presentation_RegisterTeaserEditHandler();
void Presentation_RegisterReteaseHandler();
