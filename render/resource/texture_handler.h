// The resource handler of texture items in packages: an item's record
// (data kind 0xbb05a9c1) is bound in place over its pixel block (data kind
// 0x411536d5) when the package is bound, back to its stored form when the
// package is unbound, and described by its dump row in memory reports.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t GFX_TEXTURE_RESOURCE_TYPE = 0x5c369069u;
constexpr uint32_t GFX_TEXTURE_RECORD_KIND = 0xbb05a9c1u;
constexpr uint32_t GFX_TEXTURE_PIXELS_KIND = 0x411536d5u;

class KZTEXTURE_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  KZTEXTURE_RESOURCEHANDLER() : KZRESOURCEHANDLER(GFX_TEXTURE_RESOURCE_TYPE) {}
  // 1 when the item's record was found and bound; 0 when it has none or
  // the record does not fit the item.
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT* context,
                       KZRESOURCE_ADDRESS_TRANSLATOR translator, void* translator_table) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // The item's dump row, when it has a record.
  void Notify(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK* block, uint32_t block_index, uint32_t level, RESOURCE_ITEM* item,
              KZPACKAGE_HEADER* header) override;
};

KZTEXTURE_RESOURCEHANDLER* Gfx_GetTextureResourceHandler();
// What the bind's forwarding translator needs: the caller's translator and
// table and the item's pixel block.
struct GFX_TEXTURE_FORWARD {
  KZRESOURCE_ADDRESS_TRANSLATOR translator;
  void* table;
  uint8_t* pixels;
  uint32_t pixel_bytes;
};
// The bind's forwarding translator: an offset into the item's pixel block
// becomes its address, passed through the caller's translator when the
// caller gave one with its table (a block stored by detail levels);
// `bytes` gets what lies there. `binding` is a GFX_TEXTURE_FORWARD.
void* Gfx_AddBaseAndForward(uint32_t offset, void* binding, uint32_t* bytes);
// Links the handler into the resource handlers (the start-up's hook).
void Gfx_RegisterTextureResourceHandler();
