/*
 * Builds in memory the bytes of a package with one noise texture and a capsule resource for each
 * kind. EffectsWriter_BuildPackage drives the rest: it starts a records block with the texture's
 * stored record, gives the texels a pixel block of their own, then appends the serialised capsules
 * kind by kind. Items refer to their data by offsets into these two blocks, so the blocks go to
 * the package writer after the last append.
 */
#include "tools/effects/effects_writer.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "render/effects/screen_look.h"
#include "render/model/character_ao.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tools/package/package_writer.h"
#include "tools/package/texture_record.h"

namespace effects_writer_local {

template <typename T>
void Put(std::vector<uint8_t>* b, size_t at, T v) {
  // There is no bounds check: b must already be sized to hold at + sizeof(v) bytes.
  std::memcpy(b->data() + at, &v, sizeof(v));
}

uint32_t Hash(const std::u16string& name) { return Util_HashWideString(name.c_str(), KZHASH_NO_LIMIT); }

// The stored record of an L8 texture whose pixels start the pixel block.
std::vector<uint8_t> StoredTexture(uint32_t name_hash, uint32_t w, uint32_t h) {
  constexpr uint32_t kL8 = 50;
  return TextureRecord_StoredBytes(kL8, w, h, 1, name_hash);
}

}  // namespace effects_writer_local

std::vector<uint8_t> EffectsWriter_BuildCapsules(const EFFECTS_CAPSULES& c) {
  namespace L = effects_writer_local;
  const size_t segments_end = 8 + 8 * c.segments.size();
  // The sphere table starts at the next multiple of 16 after the segments. Two segments end at 24,
  // so the table starts at 32; with no segments or spheres the resource is 16 zero bytes.
  const size_t table = (segments_end + 15) & ~size_t{15};
  std::vector<uint8_t> b(table + sizeof(AO_SPHERE_RECORD) * c.spheres.size(), 0);
  L::Put<uint32_t>(&b, 0, static_cast<uint32_t>(c.segments.size()));
  L::Put<uint32_t>(&b, 4, static_cast<uint32_t>(c.spheres.size()));
  for (size_t i = 0; i < c.segments.size(); ++i) {
    L::Put<uint32_t>(&b, 8 + 8 * i, c.segments[i].first);
    L::Put<uint32_t>(&b, 12 + 8 * i, c.segments[i].second);
  }
  for (size_t i = 0; i < c.spheres.size(); ++i) {
    const EFFECTS_CAPSULE_SPHERE& s = c.spheres[i];
    AO_SPHERE_RECORD r{};
    std::memcpy(r.point_a, s.point_a, sizeof(r.point_a));
    std::memcpy(r.point_b, s.point_b, sizeof(r.point_b));
    r.joint_a = L::Hash(s.joint_a);
    r.joint_b = L::Hash(s.joint_b);
    r.radius = s.radius;
    r.t = s.t;
    std::memcpy(b.data() + table + i * sizeof(r), &r, sizeof(r));
  }
  return b;
}

EFFECTS_CAPSULES EffectsWriter_DefaultPlayerCapsules() {
  // Three spheres along the bar, from its root to its tip, and the two
  // capsules between them.
  EFFECTS_CAPSULES c;
  // The local points are zero, so t alone tells the spheres' places apart. The segments below
  // index this list, so reordering it changes the capsules.
  c.spheres = {{u"root", {0, 0, 0}, u"tip", {0, 0, 0}, 0.18f, 0.0f},
               {u"root", {0, 0, 0}, u"tip", {0, 0, 0}, 0.15f, 0.5f},
               {u"root", {0, 0, 0}, u"tip", {0, 0, 0}, 0.12f, 1.0f}};
  c.segments = {{0, 1}, {1, 2}};
  return c;
}

std::vector<uint8_t> EffectsWriter_BuildNoise() {
  std::vector<uint8_t> raw(256 * 256), out(256 * 256);
  // A fixed seed makes the texture the same on every run. It must not be zero, as xorshift would
  // then yield nothing but zeros.
  uint32_t s = 0x2545f491u;
  for (uint8_t& v : raw) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    v = static_cast<uint8_t>(s >> 24);
  }
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint32_t sum = 0;
      // The & 255 wraps at the edges (-1 becomes 255), so the texture tiles without a seam. Nine
      // bytes sum to at most 2295, and 2295 / 9 = 255 still fits a byte.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += raw[((y + dy) & 255) * 256 + ((x + dx) & 255)];
      out[y * 256 + x] = static_cast<uint8_t>(sum / 9);
    }
  return out;
}

int EffectsWriter_BuildPackage(std::vector<uint8_t>* out) {
  namespace L = effects_writer_local;
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK records, pixels;
  records.data = L::StoredTexture(LOOK_NOISE_TEXTURE, 256, 256);
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  pixels.data = EffectsWriter_BuildNoise();
  PACKAGE_WRITER_ITEM noise;
  noise.name_hash = LOOK_NOISE_TEXTURE;
  noise.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  noise.offsets = {0, 0};
  d.items.push_back(noise);
  const EFFECTS_CAPSULES empty;
  for (int32_t kind = 0; kind < AO_KIND_COUNT; ++kind) {
    const std::vector<uint8_t> bytes =
        EffectsWriter_BuildCapsules(kind == 6 ? EffectsWriter_DefaultPlayerCapsules() : empty);
    // Rounding up to 16 keeps the sphere table, aligned within its resource, aligned within the
    // block too.
    const uint32_t at = static_cast<uint32_t>((records.data.size() + 15) & ~size_t{15});
    records.data.resize(at, 0);
    records.data.insert(records.data.end(), bytes.begin(), bytes.end());
    PACKAGE_WRITER_ITEM item;
    item.name_hash = AO_CAPSULE_KINDS[kind].name_hash;
    item.type_hash = AO_CAPSULE_RESOURCE_TYPE;
    item.offsets = {at, 0xFFFFFFFFu};
    d.items.push_back(item);
  }
  d.blocks = {records, pixels};
  return PackageWriter_Build(d, out);
}
