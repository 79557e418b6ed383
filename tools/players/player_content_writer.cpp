#include "tools/players/player_content_writer.h"

#include <cstdio>
#include <cstring>

#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tools/package/package_writer.h"

namespace player_content_writer_local {

constexpr uint32_t kA8R8G8B8 = 21;

// The stored record of a one-level texture whose pixels start the pixel
// block.
std::vector<uint8_t> StoredTexture(uint32_t name_hash, uint32_t size) {
  std::vector<uint8_t> bytes(sizeof(GFX_TEXTURE));
  auto* t = reinterpret_cast<GFX_TEXTURE*>(bytes.data());
  GFX_TEXTURE_OPTIONS o{};
  o.words[7] = 1;
  Gfx_CreateTexture(t, kA8R8G8B8, size, size, 1, 1, 1, nullptr, 1, 0, &o, name_hash);
  std::memset(static_cast<void*>(&t->device), 0, sizeof(t->device));
  t->sampler.owner = nullptr;
  t->flags |= GFX_TEXTURE_UNBOUND;
  t->flags &= ~GFX_TEXTURE_NO_DATA;
  t->last_use = GFX_TEXTURE_UNBOUND_USE;
  t->data.offset = 1;
  return bytes;
}

}  // namespace player_content_writer_local

int PlayerContentWriter_BuildTexturePackage(uint32_t name_hash, uint32_t size, uint32_t colour,
                                            std::vector<uint8_t>* out) {
  if (!out || size == 0) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK records, pixels;
  records.data = player_content_writer_local::StoredTexture(name_hash, size);
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  pixels.data.resize(size_t{size} * size * 4);
  for (size_t i = 0; i < pixels.data.size(); i += 4) std::memcpy(&pixels.data[i], &colour, 4);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  item.offsets = {0, 0};
  d.items.push_back(item);
  d.blocks = {records, pixels};
  return PackageWriter_Build(d, out);
}

std::vector<PLAYER_CONTENT_FILE> PlayerContentWriter_DefaultPackages() {
  // Four skin tones and three shoe colours.
  static const uint32_t kFaces[PLAYER_CONTENT_HEADS] = {0xFF8D5524u, 0xFFC68642u, 0xFFE0AC69u, 0xFF5C3A21u};
  static const uint32_t kShoes[PLAYER_CONTENT_SHOES] = {0xFFF2F2F2u, 0xFF1A1A1Au, 0xFFB22222u};
  std::vector<PLAYER_CONTENT_FILE> files;
  char name[32];
  for (int32_t i = 0; i < PLAYER_CONTENT_HEADS; ++i) {
    std::snprintf(name, sizeof name, "png%04d.iff", i + 1);
    PLAYER_CONTENT_FILE f{name, {}};
    if (!PlayerContentWriter_BuildTexturePackage(PLAYER_CONTENT_FACE_TEXTURE, 16, kFaces[i], &f.bytes)) return {};
    files.push_back(std::move(f));
  }
  for (int32_t i = 0; i < PLAYER_CONTENT_SHOES; ++i) {
    std::snprintf(name, sizeof name, "shoe_%03d_00.iff", i + 1);
    PLAYER_CONTENT_FILE f{name, {}};
    if (!PlayerContentWriter_BuildTexturePackage(PLAYER_CONTENT_SHOE_TEXTURE, 8, kShoes[i], &f.bytes)) return {};
    files.push_back(std::move(f));
  }
  return files;
}
