/*
 * Turns texels and ready-made records into package items and lays the items out in blocks. The
 * texture builders signal bad input by returning an item with an empty record, and
 * PlayerContentWriter_BuildPackage refuses such an item, so callers can pass results on without
 * checking them. Records share the first block, and ordinary texture pixels share a second one
 * that exists only when some item has pixels. The default head and shoe packages are built through
 * these same functions.
 */
#include "tools/players/player_content_writer.h"

#include <cstdio>
#include <cstddef>
#include <cstring>

#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tools/package/package_writer.h"
#include "tools/players/player_scene_writer.h"
#include "tools/package/texture_record.h"

namespace player_content_writer_local {

constexpr uint32_t kA8R8G8B8 = 21;

// The stored record of a one-level texture whose pixels start the pixel
// block.
std::vector<uint8_t> StoredTexture(uint32_t name_hash, uint32_t width, uint32_t height) {
  return TextureRecord_StoredBytes(kA8R8G8B8, width, height, 1, name_hash);
}

}  // namespace player_content_writer_local

// Size 0 gives no texels and ends as an item with an empty record.
PLAYER_CONTENT_ITEM PlayerContentWriter_TextureItem(uint32_t name_hash, uint32_t size, uint32_t colour) {
  return PlayerContentWriter_PixelTextureItem(name_hash, size, size,
                                              std::vector<uint32_t>(size_t{size} * size, colour));
}

PLAYER_CONTENT_ITEM PlayerContentWriter_PixelTextureItem(uint32_t name_hash, uint32_t width, uint32_t height,
                                                         const std::vector<uint32_t>& texels) {
  PLAYER_CONTENT_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  // The product is taken in size_t, so with 64-bit sizes 65536 x 65536 does not wrap to 0 and pass
  // for an empty texel list. The item returned here still has its name and type.
  if (width == 0 || height == 0 || texels.size() != size_t{width} * height) return item;
  item.record = player_content_writer_local::StoredTexture(name_hash, width, height);
  item.pixels.resize(texels.size() * 4);
  std::memcpy(item.pixels.data(), texels.data(), item.pixels.size());
  return item;
}

PLAYER_CONTENT_ITEM PlayerContentWriter_WritableTextureItem(uint32_t name_hash, uint32_t width, uint32_t height,
                                                            const std::vector<uint32_t>& texels) {
  PLAYER_CONTENT_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  if (width == 0 || height == 0 || texels.size() != size_t{width} * height) return item;
  // The pixels follow the record in its own chunk, reached self-relatively:
  // the bind keeps them in the package's memory.
  item.record = player_content_writer_local::StoredTexture(name_hash, width, height);
  // Rounds the pixel start up to 16 bytes; a record of 100 bytes would put the pixels at 112. The
  // gap is filled with zeros.
  const size_t at = (item.record.size() + 15) & ~size_t{15};
  item.record.resize(at + texels.size() * 4, 0);
  std::memcpy(item.record.data() + at, texels.data(), texels.size() * 4);
  // Taken after the resize, which may move the record's bytes and would leave an earlier pointer
  // dangling.
  auto* t = reinterpret_cast<GFX_TEXTURE*>(item.record.data());
  t->flags |= GFX_TEXTURE_SELF_RELATIVE;
  // The offset counts from the data field itself, plus one. Were the field at byte 20 and the
  // pixels at 64, it would hold 45. The item's own pixel list stays empty, so the packing adds
  // nothing to the pixel block for it.
  t->data.offset = static_cast<uint32_t>(at - offsetof(GFX_TEXTURE, data) + 1);
  return item;
}

int PlayerContentWriter_BuildPackage(const std::vector<PLAYER_CONTENT_ITEM>& items, std::vector<uint8_t>* out) {
  if (!out || items.empty()) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  for (const PLAYER_CONTENT_ITEM& x : items) {
    if (x.record.empty()) return 0;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = x.name_hash;
    item.type_hash = x.type_hash;
    // Pads before each record, not after it: records of 20 and 40 bytes start at 0 and 32, and the
    // block ends at 72.
    records.data.resize((records.data.size() + 15) & ~size_t{15});
    // One offset per block, with 0xFFFFFFFF standing for no data in the pixel block until pixels
    // are added below.
    item.offsets = {static_cast<uint32_t>(records.data.size()), 0xFFFFFFFFu};
    records.data.insert(records.data.end(), x.record.begin(), x.record.end());
    if (!x.pixels.empty()) {
      pixels.data.resize((pixels.data.size() + 15) & ~size_t{15});
      item.offsets[1] = static_cast<uint32_t>(pixels.data.size());
      pixels.data.insert(pixels.data.end(), x.pixels.begin(), x.pixels.end());
    }
    d.items.push_back(item);
  }
  d.blocks.push_back(std::move(records));
  if (!pixels.data.empty()) d.blocks.push_back(std::move(pixels));
  // Without pixels there is just the record block, so the second offset is dropped to keep one
  // offset per block.
  for (PACKAGE_WRITER_ITEM& item : d.items)
    if (d.blocks.size() == 1) item.offsets.resize(1);
  return PackageWriter_Build(d, out);
}

int PlayerContentWriter_BuildTexturePackage(uint32_t name_hash, uint32_t size, uint32_t colour,
                                            std::vector<uint8_t>* out) {
  if (!out || size == 0) return 0;
  return PlayerContentWriter_BuildPackage({PlayerContentWriter_TextureItem(name_hash, size, colour)}, out);
}

// All or nothing: one package that cannot be built empties the whole result, including files
// already finished.
std::vector<PLAYER_CONTENT_FILE> PlayerContentWriter_DefaultPackages() {
  // Four skin tones and three shoe colours.
  static const uint32_t kFaces[PLAYER_CONTENT_HEADS] = {0xFF8D5524u, 0xFFC68642u, 0xFFE0AC69u, 0xFF5C3A21u};
  static const uint32_t kShoes[PLAYER_CONTENT_SHOES] = {0xFFF2F2F2u, 0xFF1A1A1Au, 0xFFB22222u};
  std::vector<PLAYER_CONTENT_FILE> files;
  char name[32];
  for (int32_t i = 0; i < PLAYER_CONTENT_HEADS; ++i) {
    // Files count from 1 while the colour tables count from 0, so index 0 gives "png0001.iff". The
    // buffer can be reused because each file keeps its own copy of the name.
    std::snprintf(name, sizeof name, "png%04d.iff", i + 1);
    PLAYER_CONTENT_FILE f{name, {}};
    std::vector<PLAYER_CONTENT_ITEM> items = {PlayerContentWriter_TextureItem(PLAYER_CONTENT_FACE_TEXTURE, 16, kFaces[i])};
    // The head number must be 1 to PLAYER_CONTENT_HEADS; outside that range no scenes come back
    // and the package would hold the face texture alone.
    for (PLAYER_CONTENT_ITEM& scene : PlayerSceneWriter_HeadScenes(i + 1)) items.push_back(std::move(scene));
    if (!PlayerContentWriter_BuildPackage(items, &f.bytes)) return {};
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
