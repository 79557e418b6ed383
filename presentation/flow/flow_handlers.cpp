/*
 * Checks lighting, teaser and re-tease items as they are bound, so that a damaged one is refused.
 * Each Bind finds the item's bytes of one data kind through Presentation_GetResourceItemBytes and
 * passes them with their length to the format's own check. The register functions give the
 * resource registry the addresses of three static handlers.
 */
#include "presentation/flow/flow_handlers.h"

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "presentation/flow/global_lighting.h"
#include "presentation/flow/retease.h"
#include "presentation/teaser/teaser_script.h"

namespace flow_handlers_local {
GLOBALLIGHTING_HANDLER global_lighting_handler;
TEASEREDIT_RESOURCE_HANDLER teaser_edit_handler;
RETEASE_RESOURCE_HANDLER retease_handler;

}  // namespace flow_handlers_local

uint32_t Presentation_GetResourceItemBytes(const RESOURCE_ITEM* item, const KZPACKAGE_HEADER* header, uint32_t kind,
                                           const void** data) {
  uint32_t room = 0;
  *data = Util_FindResourceChunk(item, header, kind, &room);
  if (!*data) return 0;
  // The smaller count keeps the index inside both the item's offsets and the header's blocks.
  const uint32_t n = item->block_count < header->block_count ? item->block_count : header->block_count;
  for (uint32_t b = 0; b < n; ++b) {
    if (header->Block(b)->data_kind != kind || item->offsets[b] == KZPACKAGE_NO_OFFSET) continue;
    const uint32_t own = item->offsets[b];
    for (uint32_t i = 0; i < header->item_count; ++i) {
      const RESOURCE_ITEM* other = header->Item(i);
      if (!other || other == item || b >= other->block_count || other->offsets[b] == KZPACKAGE_NO_OFFSET) continue;
      // Shrinks room to the nearest later item: own offset 100, others at 160 and 400 leave 60
      // bytes. Items at the same offset do not shorten it.
      if (other->offsets[b] > own && other->offsets[b] - own < room) room = other->offsets[b] - own;
    }
    // Only the first block of this kind that holds the item counts.
    break;
  }
  return room;
}

int GLOBALLIGHTING_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  const void* data = nullptr;
  const uint32_t bytes = Presentation_GetResourceItemBytes(item, header, KZRESOURCE_DATA_KIND, &data);
  return Presentation_IsGlobalLightingItemValid(data, bytes);
}

int TEASEREDIT_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  const void* data = nullptr;
  const uint32_t bytes = Presentation_GetResourceItemBytes(item, header, KZRESOURCE_DATA_KIND, &data);
  // An item without such data reaches the check as null with 0 bytes.
  return Presentation_CheckTeaserScript(data, bytes) == TEASER_SCRIPT_OK ? 1 : 0;
}

int RETEASE_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  const void* data = nullptr;
  const uint32_t bytes = Presentation_GetResourceItemBytes(item, header, RETEASE_TEMPLATE_KIND, &data);
  // This check answers 0 for a good template, so the result is turned round.
  return Presentation_CheckReteaseTemplate(data, bytes) == 0 ? 1 : 0;
}

void Presentation_RegisterGlobalLightingHandler() {
  Util_RegisterResourceHandler(&flow_handlers_local::global_lighting_handler);
}
void Presentation_RegisterTeaserEditHandler() { Util_RegisterResourceHandler(&flow_handlers_local::teaser_edit_handler); }
void Presentation_RegisterReteaseHandler() { Util_RegisterResourceHandler(&flow_handlers_local::retease_handler); }
