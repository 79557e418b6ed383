/*
 * Makes blank cube textures for the arena's light maps and adds them to an existing package. Each
 * cube is one block of bytes, a texture record followed by its zeroed pixels; the add step places
 * these after the first block's data, lists them with their offsets and sorts the items by name.
 */
#include "tools/arena/light_map_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "presentation/arena/models/light_maps.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tools/package/texture_record.h"

namespace light_map_writer_local {
constexpr uint32_t kA8R8G8B8 = 21;
constexpr uint32_t kRecordKind = 0xBB05A9C1u;
constexpr uint32_t kNone = 0xFFFFFFFFu;
}  // namespace light_map_writer_local
namespace LMW = light_map_writer_local;

PLAYER_CONTENT_ITEM LightMapWriter_CubeItem(uint32_t name_hash, uint32_t size) {
  PLAYER_CONTENT_ITEM item;
  item.name_hash = name_hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  if (size == 0) return item;
  int32_t made = 0;
  GFX_TEXTURE t = TextureRecord_Stored(LMW::kA8R8G8B8, size, size, 1, name_hash, 1, 0, &made, 6);
  if (!made) return item;
  const uint32_t bytes = Gfx_GetTextureByteSize(&t);
  const auto* at = reinterpret_cast<const uint8_t*>(&t);
  item.record.assign(at, at + sizeof t);
  // Rounds up to a multiple of 16: 100 would become 112, and 112 stays.
  const size_t pixels = (item.record.size() + 15) & ~size_t{15};
  item.record.resize(pixels + bytes, 0);
  // Taken after the resize, which can move the record's bytes.
  auto* stored = reinterpret_cast<GFX_TEXTURE*>(item.record.data());
  stored->flags |= GFX_TEXTURE_SELF_RELATIVE;
  // The distance from the data field itself to the pixels, plus one; the flag marks it as
  // relative.
  stored->data.offset = static_cast<uint32_t>(pixels - offsetof(GFX_TEXTURE, data) + 1);
  return item;
}

std::vector<PLAYER_CONTENT_ITEM> LightMapWriter_Items() {
  std::vector<PLAYER_CONTENT_ITEM> items;
  for (uint32_t hash : {ARENA_LIGHT_MAP_TWO_LIGHT, ARENA_LIGHT_MAP_FIVE_LIGHT, ARENA_LIGHT_MAP_FOUND_ONLY})
    items.push_back(LightMapWriter_CubeItem(hash, LIGHT_MAP_WRITER_SIZE));
  return items;
}

int LightMapWriter_AddToPackage(PACKAGE_DESCRIPTION* package) {
  if (!package || package->blocks.empty() || package->blocks[0].data_kind != LMW::kRecordKind) return 0;
  std::vector<uint8_t>& first = package->blocks[0].data;
  const size_t blocks = package->blocks.size();
  for (const PLAYER_CONTENT_ITEM& x : LightMapWriter_Items()) {
    if (x.record.empty()) return 0;
    // Starts each record on 16 bytes, so the pixels inside keep that alignment too.
    first.resize((first.size() + 15) & ~size_t{15}, 0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = x.name_hash;
    item.type_hash = x.type_hash;
    // The cube has no data in the other blocks.
    item.offsets.assign(blocks, LMW::kNone);
    item.offsets[0] = static_cast<uint32_t>(first.size());
    first.insert(first.end(), x.record.begin(), x.record.end());
    package->items.push_back(item);
  }
  std::stable_sort(package->items.begin(), package->items.end(),
                   [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return 1;
}
