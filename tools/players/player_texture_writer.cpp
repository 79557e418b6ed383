/*
 * Builds packages of flat-coloured layer textures and of small named scenes for created players. A
 * file name is first turned into a list of layer descriptions, and the package builder then turns
 * that list into texture records in one block and texels in another, tied together by a pair of
 * offsets per item. The scene path instead gives each scene a block of its own. The default set
 * runs both paths and is all or nothing: one failed package makes the whole result empty.
 */
#include "tools/players/player_texture_writer.h"

#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "league/records/small_accessors.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"
#include "tools/players/dress_material_writer.h"
#include "tools/package/texture_record.h"

namespace player_texture_writer_local {

constexpr uint32_t kA8R8G8B8 = 21;
constexpr int32_t kSkinTones = 6;
constexpr int32_t kMorphHeads = 4;

// Sums a square mip chain at 4 bytes a texel, halving the side per level and holding it at 1 once
// the shift reaches zero. Size 64 with 3 levels gives 16384 + 4096 + 1024 = 21504 bytes.
uint32_t LevelBytes(uint32_t size, uint32_t levels) {
  uint32_t bytes = 0;
  for (uint32_t l = 0; l < levels; ++l) {
    const uint32_t s = size >> l ? size >> l : 1;
    bytes += s * s * 4;
  }
  return bytes;
}

// Appends a one-level layer. Both numbers go to every format, and one with a single %02d ignores
// b, so those callers pass 0. The buffer holds 39 characters; a longer name would be cut and hash
// differently.
void Add(std::vector<PLAYER_TEXTURE_LAYER>& out, const char* format, int32_t a, int32_t b, uint32_t size,
         uint32_t colour) {
  char name[40];
  std::snprintf(name, sizeof name, format, a, b);
  out.push_back({name, size, 1, colour});
}

// A colour that differs per index, so tests can tell layers apart.
uint32_t Shade(uint32_t base, int32_t i) { return base + static_cast<uint32_t>(i) * 0x00101010u; }

}  // namespace player_texture_writer_local

// Returns 0 for a null out, an empty list or a layer that can't be made. Only the last call
// touches out, so a bad layer leaves it as it was.
int PlayerTextureWriter_BuildPackage(const std::vector<PLAYER_TEXTURE_LAYER>& layers, std::vector<uint8_t>* out) {
  using namespace player_texture_writer_local;
  if (!out || layers.empty()) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  for (const PLAYER_TEXTURE_LAYER& layer : layers) {
    if (layer.size == 0 || layer.size > 512 || layer.levels == 0) return 0;
    const uint32_t hash = layer.name_hash ? layer.name_hash : Util_HashString(layer.name.c_str(), KZHASH_NO_LIMIT);
    int32_t made = 0;
    const GFX_TEXTURE t = TextureRecord_Stored(kA8R8G8B8, layer.size, layer.size, layer.levels, hash, 1, 0, &made);
    if (!made) return 0;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = hash;
    item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
    // Both offsets are the block sizes before this layer is appended, so they must be taken ahead
    // of the insert and the resize. Their order, records then pixels, has to match d.blocks below.
    item.offsets = {static_cast<uint32_t>(records.data.size()), static_cast<uint32_t>(pixels.data.size())};
    d.items.push_back(item);
    const auto* at = reinterpret_cast<const uint8_t*>(&t);
    records.data.insert(records.data.end(), at, at + sizeof t);
    const uint32_t bytes = LevelBytes(layer.size, layer.levels);
    const size_t start = pixels.data.size();
    // Texels are padded to a multiple of 16 bytes within the block: size 4 with 3 levels needs 84
    // and takes 96. The resize zeroes the tail, which the fill loop leaves alone.
    pixels.data.resize(start + ((bytes + 15u) & ~15u));
    for (uint32_t i = 0; i < bytes; i += 4) std::memcpy(&pixels.data[start + i], &layer.colour, 4);
  }
  d.blocks = {records, pixels};
  return PackageWriter_Build(d, out);
}

int PlayerTextureWriter_BuildScenePackage(const std::vector<std::u16string>& names, std::vector<uint8_t>* out) {
  if (!out || names.empty()) return 0;
  PACKAGE_DESCRIPTION d;
  for (size_t i = 0; i < names.size(); ++i) {
    scene_writer::SCENE scene = DressMaterialWriter_Scene({"head"_kzhash});
    // The name and hash are set before the build because the block is made from this scene; the
    // item reuses the same hash so the two agree.
    scene.name = names[i];
    scene.name_hash = Util_HashWideString(names[i].c_str(), KZHASH_NO_LIMIT);
    PACKAGE_WRITER_BLOCK block;
    block.data = scene_writer::SceneWriter_Build(scene);
    if (block.data.empty()) return 0;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = scene.name_hash;
    item.type_hash = GFX_SCENE_RESOURCE_TYPE;
    // An item has an offset slot for every block, and 0xFFFFFFFF fills those that hold other
    // scenes. With three names the second item gets {0xFFFFFFFF, 0, 0xFFFFFFFF}.
    item.offsets.assign(names.size(), 0xFFFFFFFFu);
    item.offsets[i] = 0;
    d.items.push_back(item);
    d.blocks.push_back(std::move(block));
  }
  return PackageWriter_Build(d, out);
}

std::vector<PLAYER_TEXTURE_LAYER> PlayerTextureWriter_Layers(const std::string& file) {
  using namespace player_texture_writer_local;
  std::vector<PLAYER_TEXTURE_LAYER> out;
  static const uint32_t kSkin[kSkinTones] = {0xFF8D5524u, 0xFFC68642u, 0xFFE0AC69u,
                                             0xFF5C3A21u, 0xFFA0522Du, 0xFFF1C27Du};
  if (file == "createpholder.iff") {
    // Placeholders in grey: a composed texture shows no grey once its base
    // copy ran.
    out = {{"head", 64, 3, 0xFF808080u}, {"hair", 32, 2, 0xFF808080u},
           {"chest", 64, 3, 0xFF808080u}, {"goggle", 16, 1, 0xFF808080u}};
  } else if (file == "pcface.iff") {
    for (int32_t i = 0; i < kSkinTones; ++i) Add(out, "face_%02d_color", i, 0, 64, kSkin[i]);
  } else if (file == "pchair.iff") {
    // A style without a name is skipped, but the shade follows i, so the remaining styles keep
    // their colours.
    for (int32_t i = 0; i < 8; ++i)
      if (const char* name = RosterRecord_GetHairStyleName(i)) out.push_back({name, 32, 1, Shade(0xFF1A1008u, i)});
  } else if (file == "pcchest.iff") {
    for (int32_t i = 0; i < kSkinTones; ++i) Add(out, "chest_%02d_color", i, 0, 64, kSkin[i]);
  } else if (file == "pcarmtats.iff") {
    // The long and neck numbers start at 1, the other tattoo numbers at 0; they are part of the
    // hashed names.
    for (int32_t i = 1; i <= 4; ++i) Add(out, "long_%02d", i, 0, 16, Shade(0xFF202060u, i));
    for (int32_t i = 0; i < 12; ++i) Add(out, "sho_%02d", i, 0, 8, Shade(0xFF204020u, i));
    for (int32_t i = 0; i < 4; ++i) {
      Add(out, "bic_%02d", i, 0, 8, Shade(0xFF402020u, i));
      Add(out, "for_%02d", i, 0, 8, Shade(0xFF403020u, i));
      Add(out, "l_for_%02d", i, 0, 8, Shade(0xFF302040u, i));
    }
    for (int32_t i = 1; i <= 3; ++i) Add(out, "neck_%02d", i, 0, 8, Shade(0xFF101040u, i));
    for (const char* scratch : {"long_temp", "sho_temp", "bic_temp", "for_temp", "neck_temp"})
      out.push_back({scratch, 16, 1, 0});
  } else if (file == "pcfacehair.iff") {
    for (int32_t colour = 0; colour < 3; ++colour)
      for (int32_t i = 0; i < 3; ++i) {
        // The shade depends on the colour alone, so all shapes of one colour match: colour 2 adds
        // 6 x 0x101010 and gives 0xFF706860.
        const uint32_t c = Shade(0xFF100800u, colour * 3);
        Add(out, "beard%02d%02d", colour, i, 32, c);
        Add(out, "stache%02d%02d", colour, i, 8, c);
        Add(out, "goatee%02d%02d", colour, i, 8, c);
        // Eyebrows count from 1, unlike the other three: eyebrow0001 up to eyebrow0203.
        Add(out, "eyebrow%02d%02d", colour, i + 1, 8, c);
      }
    for (const char* scratch : {"beard_temp", "stache_temp", "goatee_temp", "eyebrow_temp"})
      out.push_back({scratch, 32, 1, 0});
  } else if (file == "rookie2.iff") {
    for (int32_t i = 0; i < kSkinTones; ++i) {
      Add(out, "rookie_%02d_color", i, 0, 16, Shade(kSkin[i], 1));
      Add(out, "rookie_lo_%02d_color", i, 0, 8, Shade(kSkin[i], 2));
    }
  }
  return out;
}

std::vector<PLAYER_CONTENT_FILE> PlayerTextureWriter_DefaultPackages() {
  using namespace player_texture_writer_local;
  std::vector<PLAYER_CONTENT_FILE> files;
  for (const char* name : {"createpholder.iff", "pcface.iff", "pchair.iff", "pcchest.iff", "pcarmtats.iff",
                           "pcfacehair.iff", "rookie2.iff"}) {
    PLAYER_CONTENT_FILE f{name, {}};
    if (!PlayerTextureWriter_BuildPackage(PlayerTextureWriter_Layers(name), &f.bytes)) return {};
    files.push_back(std::move(f));
  }
  // The morph scenes of the created heads of the first hair styles.
  std::vector<std::u16string> heads;
  for (int32_t i = 0; i < kMorphHeads; ++i) {
    const char* hair = RosterRecord_GetHairStyleName(i);
    // Should no style have a name, heads stays empty, the scene builder refuses it and the whole
    // default set comes back empty.
    if (!hair) continue;
    std::u16string name = u"pchead_";
    // Widens one char at a time, which keeps the text intact only for ASCII names.
    for (const char* c = hair; *c; ++c) name.push_back(static_cast<char16_t>(*c));
    heads.push_back(name);
  }
  PLAYER_CONTENT_FILE morphs{"pcmorphs.iff", {}};
  if (!PlayerTextureWriter_BuildScenePackage(heads, &morphs.bytes)) return {};
  files.push_back(std::move(morphs));
  return files;
}
