/*
 * Reads one texture's size, name, format, extents, face and level counts and list state, and
 * writes them as a single comma-separated row to the caller's pipe. The texture is not changed,
 * and a null argument leaves the pipe untouched.
 */
#include "render/resource/texture_dump.h"

#include "engine/memory/window.h"
#include "engine/names/hash_names.h"
#include "engine/text/format.h"
#include "render/device/headless_device.h"
#include "render/resource/pixel_format.h"

void Gfx_DumpTexture(const GFX_TEXTURE* texture, KZSTRINGBUFFER* pipe) {
  if (!texture || !pipe) return;
  char16_t name_buffer[128];
  const char16_t* name = texture->name_hash ? Util_LookupHashName(texture->name_hash, name_buffer, 128) : nullptr;
  const char* format = Gfx_GetFormatName(texture->format);
  // Surfaces keep no pixel data: their byte size is 0.
  const int32_t bytes = static_cast<int32_t>(Gfx_GetTextureByteSize(texture));
  // Bound while linked into the list of live textures.
  const uint32_t next = texture->all_links.next;
  // A link leading back to the node's own offset means the node stands alone, which counts as
  // unbound just as 0 does. That offset is worked out only for a node inside the window; for one
  // outside, a nonzero link is enough.
  const int32_t bound =
      next != 0 && (!Window_Contains(&texture->all_links, 8) || next != Window_ToOffset(&texture->all_links));
  const uint32_t kind = Gfx_GetTextureKind(texture);
  FORMAT_ARGUMENTS arguments(bytes, name ? name : u"(null)", format ? format : "UNKNOWN",
                             static_cast<int32_t>(texture->width), static_cast<int32_t>(texture->height),
                             static_cast<int32_t>(texture->depth), kind == GFX_TEXTURE_KIND_CUBE ? 6 : 1,
                             static_cast<int32_t>(Gfx_GetTextureLevelCount(texture)), bound ? u"BOUND" : u"UNBOUND");
  FORMAT_ARGUMENT_LIST* list = arguments.get();
  Util_FormatToPipe(pipe, u"\n,,%d,%s,%S,%d,%d,%d,%d,%d,%s", &list);
}
