/*
 * Builds a texture record through Gfx_CreateTexture, then strips its run-time state so that the
 * struct's raw bytes can be stored.
 */
#include "tools/package/texture_record.h"

#include <cstring>

GFX_TEXTURE TextureRecord_Stored(uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t name_hash, int32_t pixels_follow, int32_t self_relative, int32_t* made,
                                 uint32_t faces) {
  GFX_TEXTURE t;
  // Fields nobody sets must be 0, not stack leftovers, because TextureRecord_StoredBytes copies
  // the whole struct.
  std::memset(static_cast<void*>(&t), 0, sizeof t);
  GFX_TEXTURE_OPTIONS o{};
  o.words[7] = 1;
  o.words[9] = self_relative ? 1u : 0u;
  const int ok = Gfx_CreateTexture(&t, format, width, height, 1, faces, levels, nullptr, 1, 0, &o, name_hash);
  // A refused record is still finished and returned, so only made tells the caller.
  if (made) *made = ok;
  std::memset(static_cast<void*>(&t.device), 0, sizeof t.device);
  t.sampler.owner = nullptr;
  t.all_links = GFX_TEXTURE_LINKS{};
  t.flags |= GFX_TEXTURE_UNBOUND;
  t.last_use = GFX_TEXTURE_UNBOUND_USE;
  if (pixels_follow) {
    t.flags &= ~GFX_TEXTURE_NO_DATA;
    // The reference is the offset plus one: 1 means byte 0 of the pixels.
    t.data.offset = 1;
  }
  return t;
}

std::vector<uint8_t> TextureRecord_StoredBytes(uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                               uint32_t name_hash) {
  const GFX_TEXTURE t = TextureRecord_Stored(format, width, height, levels, name_hash);
  const auto* at = reinterpret_cast<const uint8_t*>(&t);
  return std::vector<uint8_t>(at, at + sizeof t);
}
