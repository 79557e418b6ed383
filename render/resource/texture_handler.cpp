/*
 * Connects the texture items of packages to the texture binding code. A bind finds the item's
 * record and pixel chunks and hands the record on with a forwarding callback that turns pixel
 * offsets into addresses. Unbind and the report look the record up again from the item, so the one
 * static handler keeps nothing about it in between.
 */
#include "render/resource/texture_handler.h"

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "render/resource/texture.h"
#include "render/resource/texture_dump.h"

namespace texture_handler_local {

KZTEXTURE_RESOURCEHANDLER handler;
}  // namespace texture_handler_local

void* Gfx_AddBaseAndForward(uint32_t offset, void* context, uint32_t* bytes) {
  const auto* b = static_cast<const GFX_TEXTURE_FORWARD*>(context);
  // An offset equal to the block's size is refused too, so the count below is at least 1: offset
  // 96 in a block of 100 bytes reports 4.
  if (!b->pixels || offset >= b->pixel_bytes) return nullptr;
  void* address = b->pixels + offset;
  if (bytes) *bytes = b->pixel_bytes - offset;
  if (!b->translator || !b->table) return address;
  // A block stored by detail levels: the run its bytes hold there, when
  // the translator knows one.
  uint32_t run = 0;
  void* translated = b->translator(address, b->table, &run);
  // A run left at 0 keeps the count up to the block's end that was stored above.
  if (run && bytes) *bytes = run;
  return translated;
}

int KZTEXTURE_RESOURCEHANDLER::BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT*,
                                                KZRESOURCE_ADDRESS_TRANSLATOR translator, void* table) {
  uint32_t record_bytes = 0, pixel_bytes = 0;
  auto* texture = static_cast<GFX_TEXTURE*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_RECORD_KIND, &record_bytes));
  if (!texture) return 0;
  // A missing pixel chunk does not stop the bind; the forwarder then answers null for every
  // offset.
  auto* pixels = static_cast<uint8_t*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_PIXELS_KIND, &pixel_bytes));
  // This is a local, so the forwarder's context is valid only until the bind call returns.
  GFX_TEXTURE_FORWARD binding{translator, table, pixels, pixel_bytes};
  return Gfx_BindTextureResource(texture, record_bytes, Gfx_AddBaseAndForward, &binding);
}

int KZTEXTURE_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  auto* texture = static_cast<GFX_TEXTURE*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_RECORD_KIND, nullptr));
  if (!texture) return 0;
  // A record the bind refused is still in its stored form.
  if (texture->flags & GFX_TEXTURE_UNBOUND) return 1;
  Gfx_UnloadTexture(texture, Util_FindResourceChunk(item, header, GFX_TEXTURE_PIXELS_KIND, nullptr));
  return 1;
}

void KZTEXTURE_RESOURCEHANDLER::Notify(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK*, uint32_t, uint32_t, RESOURCE_ITEM* item,
                                       KZPACKAGE_HEADER* header) {
  if (const auto* t = static_cast<const GFX_TEXTURE*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_RECORD_KIND, nullptr)))
    Gfx_DumpTexture(t, pipe);
}

KZTEXTURE_RESOURCEHANDLER* Gfx_GetTextureResourceHandler() { return &texture_handler_local::handler; }

void Gfx_RegisterTextureResourceHandler() { Util_RegisterResourceHandler(&texture_handler_local::handler); }
