#include "render/resource/texture_dump.h"

#include "engine/names/hash_names.h"
#include "engine/text/format.h"
#include "render/device/headless_device.h"
#include "render/resource/pixel_format.h"

void Gfx_DumpTexture(const GFX_TEXTURE* texture, KZSTRINGBUFFER* pipe) {
  if (!texture || !pipe) return;
  char16_t name_buffer[128];
  const char16_t* name = texture->name_hash ? Util_LookupHashName(texture->name_hash, name_buffer, 128) : nullptr;
  const char* format = Gfx_GetFormatName(texture->format);
  // Render-target and depth surfaces keep no pixel data.
  const int32_t bytes =
      texture->kind == 6 || texture->kind == 7 ? 0 : static_cast<int32_t>(Gfx_GetTextureByteSize(texture));
  // A texture is bound while scene slots use it.
  const int32_t bound = texture->bindings[0] != 0;
  FORMAT_ARGUMENTS arguments(bytes, name ? name : u"(null)", format ? format : "UNKNOWN",
                             static_cast<int32_t>(texture->width), static_cast<int32_t>(texture->height),
                             static_cast<int32_t>(texture->depth), texture->kind == 3 ? 6 : 1,
                             static_cast<int32_t>(texture->levels), bound ? u"BOUND" : u"UNBOUND");
  FORMAT_ARGUMENT_LIST* list = arguments.get();
  Util_FormatToPipe(pipe, u"\n,,%d,%s,%S,%d,%d,%d,%d,%d,%s", &list);
}
