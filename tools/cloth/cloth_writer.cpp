#include "tools/cloth/cloth_writer.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "render/playermodel/cloth/cloth_resource.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"

namespace cloth_writer {
namespace {

constexpr uint32_t kFirstRing = 4;
constexpr float kPi = 3.14159265358979f;

struct TUBE {
  uint32_t ring;
  uint32_t Particle(uint32_t r, uint32_t column) const { return kFirstRing + r * ring + column % ring; }
};

float Distance(const std::vector<float>& rest, uint32_t a, uint32_t b) {
  const float dx = rest[4 * b] - rest[4 * a], dy = rest[4 * b + 1] - rest[4 * a + 1], dz = rest[4 * b + 2] - rest[4 * a + 2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

template <typename T>
void Put(std::vector<uint8_t>* b, uint32_t at, T value) {
  std::memcpy(b->data() + at, &value, sizeof value);
}

// Offset of a new 16-aligned array of bytes at the end.
uint32_t Take(std::vector<uint8_t>* b, uint32_t bytes) {
  const uint32_t at = static_cast<uint32_t>((b->size() + 15) & ~size_t{15});
  b->resize(at + bytes, 0);
  return at;
}

void Point(std::vector<uint8_t>* b, uint32_t field, uint32_t target) { Put<uint32_t>(b, field, target - field + 1); }

// Greedy blocks of 8 with no particle twice; padding constraints join two
// particles unused in the block with weights 0.
std::vector<CONSTRAINT> Pack(std::vector<CONSTRAINT> list, uint32_t n) {
  std::vector<CONSTRAINT> out;
  while (!list.empty() || out.empty()) {
    std::vector<uint8_t> used(n, 0);
    std::vector<CONSTRAINT> block;
    for (size_t i = 0; i < list.size() && block.size() < 8;) {
      if (used[list[i].a] || used[list[i].b]) {
        ++i;
        continue;
      }
      used[list[i].a] = used[list[i].b] = 1;
      block.push_back(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (uint32_t p = 0; block.size() < 8 && p + 1 < n; ++p) {
      if (used[p] || used[p + 1]) continue;
      used[p] = used[p + 1] = 1;
      block.push_back(CONSTRAINT{p, p + 1, 0.0f, 0.0f, 0.0f});
    }
    // Too few particles left: a copy of a constraint of the block computes
    // the same values from the same reads, so writing them twice is safe.
    while (!block.empty() && block.size() < 8) block.push_back(block.back());
    if (block.size() < 8) return {};
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

uint32_t Byte(float weight) { return static_cast<uint32_t>(std::lround(weight * 255.0f)); }

void WriteConstraints(std::vector<uint8_t>* b, uint32_t at, const std::vector<CONSTRAINT>& list) {
  for (size_t k = 0; k < list.size(); ++k) {
    // The second particle is stored as an unsigned offset from the first.
    CONSTRAINT c = list[k];
    if (c.b < c.a) std::swap(c.a, c.b), std::swap(c.weight_a, c.weight_b);
    const uint32_t block = at + static_cast<uint32_t>(k / 8) * 48, i = static_cast<uint32_t>(k % 8);
    const uint32_t length = static_cast<uint32_t>(std::lround(c.length * 32.0f));
    Put<uint32_t>(b, block + 4 * i, Cloth_PackConstraint(length > 1023 ? 1023 : length, c.a, c.b));
    (*b)[block + 32 + 8 * (i % 2) + i / 2] = static_cast<uint8_t>(Byte(c.weight_a));
    (*b)[block + 36 + 8 * (i % 2) + i / 2] = static_cast<uint8_t>(Byte(c.weight_b));
  }
}

uint32_t Offset10(int32_t offset) { return static_cast<uint32_t>(offset) & 0x3FFu; }

}  // namespace

GARMENT ClothWriter_Tube(uint32_t rings, uint32_t ring_size, uint32_t columns) {
  const TUBE t{ring_size};
  GARMENT g;
  g.max_speed_horizontal = 200.0f;
  g.max_speed_vertical = 200.0f;
  g.inertia_horizontal = 0.6f;
  g.inertia_vertical = 0.3f;
  g.substep_rate = 120.0f;
  g.force_factor = 980.0f;
  g.min_distance_scale = 1.0f;
  g.damping = 0.05f;
  g.pinned = kFirstRing + ring_size;
  const uint32_t n = kFirstRing + ring_size * rings;
  g.rest.resize(4 * n);
  g.skin.resize(n);
  // Leg capsules: bones 2 (left thigh) and 3 (right thigh), from the hip down.
  const float legs[4][3] = {{-8.0f, 100.0f, 0.0f}, {-8.0f, 50.0f, 0.0f}, {8.0f, 100.0f, 0.0f}, {8.0f, 50.0f, 0.0f}};
  for (uint32_t i = 0; i < 4; ++i) {
    for (int c = 0; c < 3; ++c) g.rest[4 * i + c] = legs[i][c];
    g.rest[4 * i + 3] = 1.0f;
    g.skin[i] = SKIN{{i < 2 ? 2u : 3u, 0, 0}, {1024, 0, 0}};
  }
  // Rings of radius 16 every 8 units down from the waist at 100; the waist
  // follows the pelvis (bone 1), lower rings blend toward the nearer thigh.
  for (uint32_t r = 0; r < rings; ++r) {
    for (uint32_t c = 0; c < ring_size; ++c) {
      const uint32_t p = t.Particle(r, c);
      const float angle = 2.0f * kPi * static_cast<float>(c) / ring_size;
      g.rest[4 * p] = 16.0f * std::cos(angle);
      g.rest[4 * p + 1] = 100.0f - 8.0f * static_cast<float>(r);
      g.rest[4 * p + 2] = 16.0f * std::sin(angle);
      g.rest[4 * p + 3] = 1.0f;
      const uint32_t thigh = g.rest[4 * p] < 0.0f ? 2u : 3u;
      const uint32_t share = 512u * r / (rings - 1);
      g.skin[p] = SKIN{{1, thigh, 0}, {1024 - share, share, 0}};
    }
  }
  for (uint32_t r = 1; r < rings; ++r) {
    for (uint32_t c = 0; c < ring_size; ++c) {
      const uint32_t p = t.Particle(r, c), right = t.Particle(r, c + 1), up = t.Particle(r - 1, c), across = t.Particle(r, c + 2);
      g.distances.push_back(CONSTRAINT{p, right, Distance(g.rest, p, right), 0.5f, 0.5f});
      // The waist ring stays where skinning puts it.
      const float up_weight = r == 1 ? 0.0f : 0.5f;
      g.distances.push_back(CONSTRAINT{up, p, Distance(g.rest, up, p), up_weight, r == 1 ? 1.0f : 0.5f});
      g.min_distances.push_back(CONSTRAINT{p, across, Distance(g.rest, p, across), 0.5f, 0.5f});
    }
  }
  for (uint32_t leg = 0; leg < 2; ++leg) {
    CAPSULE cap;
    cap.radius[0] = 7.0f;
    cap.radius[1] = 6.0f;
    for (uint32_t c = 0; c < ring_size; ++c) cap.pinned.push_back(ENTRY{t.Particle(0, c), t.Particle(0, c), t.Particle(0, c)});
    for (uint32_t r = 1; r < rings; ++r)
      for (uint32_t c = 0; c < ring_size; ++c) cap.free.push_back(ENTRY{t.Particle(r, c), t.Particle(r, c), t.Particle(r, c)});
    g.capsules.push_back(cap);
  }
  // The front columns of the free rings: tangent along the ring, bitangent down.
  for (uint32_t r = 1; r < rings; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      const int32_t b = static_cast<int32_t>(t.Particle(r, c));
      RENDER_VERTEX v{};
      v.base = static_cast<uint32_t>(b);
      v.s1 = static_cast<int32_t>(t.Particle(r, c + ring_size - 1)) - b;
      v.s2 = static_cast<int32_t>(t.Particle(r, c + 1)) - b;
      v.t1 = static_cast<int32_t>(t.Particle(r - 1, c)) - b;
      v.u0 = r + 1 < rings ? static_cast<int32_t>(t.Particle(r + 1, c)) - b : 0;
      v.facing = 1;
      g.vertices.push_back(v);
    }
  }
  return g;
}

GARMENT ClothWriter_DefaultGarment() { return ClothWriter_Tube(5, 12, 8); }

std::vector<uint8_t> ClothWriter_Build(const GARMENT& g) {
  const uint32_t n = static_cast<uint32_t>(g.rest.size() / 4), s = static_cast<uint32_t>(g.capsules.size());
  const uint32_t v = static_cast<uint32_t>(g.vertices.size());
  if (n % 8 || n > CLOTH_MAX_PARTICLES || g.skin.size() != n || g.pinned % 8 || g.pinned > n || 2 * s > g.pinned ||
      v % 4 || s > 31)
    return {};
  const std::vector<CONSTRAINT> distances = Pack(g.distances, n), mins = Pack(g.min_distances, n);
  if (distances.empty() || mins.empty() || distances.size() > 0xFFFF || mins.size() > 0xFFFF) return {};
  std::vector<uint8_t> b(sizeof(CLOTH_RESOURCE), 0);
  Put<float>(&b, 0x40, g.max_speed_horizontal);
  Put<float>(&b, 0x44, g.max_speed_vertical);
  Put<float>(&b, 0x48, g.inertia_horizontal);
  Put<float>(&b, 0x4c, g.inertia_vertical);
  Put<float>(&b, 0x98, g.substep_rate);
  Put<float>(&b, 0x9c, g.force_factor);
  Put<float>(&b, 0xa0, g.min_distance_scale);
  Put<uint32_t>(&b, 0xa4, g.version);
  Put<float>(&b, 0xac, g.damping);
  Put<uint32_t>(&b, 0xb8, Cloth_PackCounts(n, v, s, g.model_space));
  Put<uint16_t>(&b, 0xbc, static_cast<uint16_t>(distances.size()));
  Put<uint16_t>(&b, 0xbe, static_cast<uint16_t>(mins.size()));
  Put<uint32_t>(&b, 0xc0, g.pinned);

  const uint32_t rest = Take(&b, 16 * n);
  std::memcpy(b.data() + rest, g.rest.data(), 16 * n);
  Point(&b, 0x78, rest);

  const uint32_t vertices = Take(&b, 16 * v);
  for (uint32_t i = 0; i < v; ++i) {
    const RENDER_VERTEX& r = g.vertices[i];
    const uint32_t block = vertices + 64 * (i / 4), k = i % 4;
    const uint32_t words[4] = {
        (r.base & 0xFFFu) | Offset10(r.s1) << 12 | Offset10(r.s2) << 22,
        Offset10(r.t0) | Offset10(r.t1) << 12 | Offset10(r.t2) << 22,
        Offset10(r.u0) | (r.facing & 3u) << 10 | Offset10(r.u1) << 12 | Offset10(r.u2) << 22,
        static_cast<uint32_t>(std::lround(r.alpha * 32768.0f)) | static_cast<uint32_t>(std::lround(r.beta * 32768.0f)) << 16};
    for (uint32_t w = 0; w < 4; ++w) Put<uint32_t>(&b, block + 16 * w + 4 * k, words[w]);
  }
  Point(&b, 0x7c, vertices);

  const uint32_t skin = Take(&b, 8 * n);
  for (uint32_t i = 0; i < n; ++i) {
    const SKIN& k = g.skin[i];
    const uint32_t word = skin + 64 * (i / 8) + 4 * Cloth_SkinBoneWord(i % 8);
    Put<uint32_t>(&b, word, (k.bones[0] & 0x3FFu) << 2 | (k.bones[1] & 0x3FFu) << 12 | (k.bones[2] & 0x3FFu) << 22);
    Put<uint32_t>(&b, word + 16, (k.weights[0] & 0x7FFu) | (k.weights[1] & 0x7FFu) << 11 | (k.weights[2] & 0x3FFu) << 22);
  }
  Point(&b, 0x80, skin);

  // Runs padded to whole groups: the pinned run repeats its last entry (a
  // second push of a particle already out changes nothing), the free run
  // pushes the first free particle out of the capsule against itself.
  std::vector<uint32_t> pinned_list, free_list;
  std::vector<CLOTH_CAPSULE> caps(s);
  for (uint32_t i = 0; i < s; ++i) {
    const CAPSULE& c = g.capsules[i];
    caps[i].radius[0] = c.radius[0];
    caps[i].radius[1] = c.radius[1];
    caps[i].pinned_start = static_cast<uint16_t>(pinned_list.size());
    for (const ENTRY& e : c.pinned) pinned_list.push_back(Cloth_PackEntry(e.p0, e.p1, e.p2));
    while (pinned_list.size() % 4) pinned_list.push_back(pinned_list.empty() ? 0 : pinned_list.back());
    caps[i].pinned_count = static_cast<uint16_t>(pinned_list.size() - caps[i].pinned_start);
    caps[i].free_start = static_cast<uint16_t>(free_list.size());
    for (const ENTRY& e : c.free) free_list.push_back(Cloth_PackEntry(e.p0, e.p1, e.p2));
    while (free_list.size() % 8) free_list.push_back(Cloth_PackEntry(g.pinned, g.pinned, g.pinned));
    caps[i].free_count = static_cast<uint16_t>(free_list.size() - caps[i].free_start);
  }
  const uint32_t capsules = Take(&b, 16 * s);
  if (s) std::memcpy(b.data() + capsules, caps.data(), 16 * s);
  if (s) Point(&b, 0x84, capsules);
  const uint32_t pinned = Take(&b, 4 * static_cast<uint32_t>(pinned_list.size()));
  if (!pinned_list.empty()) {
    std::memcpy(b.data() + pinned, pinned_list.data(), 4 * pinned_list.size());
    Point(&b, 0x88, pinned);
  }
  const uint32_t dist = Take(&b, 6 * static_cast<uint32_t>(distances.size()));
  WriteConstraints(&b, dist, distances);
  Point(&b, 0x8c, dist);
  const uint32_t min = Take(&b, 6 * static_cast<uint32_t>(mins.size()));
  WriteConstraints(&b, min, mins);
  Point(&b, 0x90, min);
  const uint32_t fl = Take(&b, 4 * static_cast<uint32_t>(free_list.size()));
  if (!free_list.empty()) {
    std::memcpy(b.data() + fl, free_list.data(), 4 * free_list.size());
    Point(&b, 0x94, fl);
  }
  b.resize((b.size() + 15) & ~size_t{15}, 0);
  return b;
}

int ClothWriter_BuildPackage(const std::vector<std::u16string>& names, std::vector<uint8_t>* out,
                             const std::vector<PACKAGE_EXTRA_ITEM>& extras) {
  if (!out) return 0;
  const std::vector<uint8_t> item = ClothWriter_Build(ClothWriter_DefaultGarment());
  if (item.empty()) return 0;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const std::u16string& name : names) {
    PACKAGE_WRITER_ITEM entry;
    entry.name_hash = model_writer::ModelWriter_Hash(name);
    entry.type_hash = CLOTH_RESOURCE_TYPE;
    entry.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), item.begin(), item.end());
    d.items.push_back(std::move(entry));
  }
  for (const PACKAGE_EXTRA_ITEM& extra : extras) {
    if (extra.record.empty()) return 0;
    block.data.resize((block.data.size() + 15) & ~size_t{15}, 0);
    PACKAGE_WRITER_ITEM entry;
    entry.name_hash = extra.name_hash;
    entry.type_hash = extra.type_hash;
    entry.offsets = {static_cast<uint32_t>(block.data.size())};
    block.data.insert(block.data.end(), extra.record.begin(), extra.record.end());
    d.items.push_back(std::move(entry));
  }
  d.blocks.push_back(std::move(block));
  return PackageWriter_Build(d, out);
}

std::vector<PACKAGE_FILE> ClothWriter_DefaultPackages() {
  const char* const cuts[7] = {"u", "v", "vtri", "tri", "wishbone", "classic_u", "classic_v"};
  const char* const files[7] = {"cloth_u.iff",        "cloth_v.iff",   "cloth_vtri.iff", "cloth_tri.iff",
                                "cloth_wishbone.iff", "classic_u.iff", "classic_v.iff"};
  auto wide = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  std::vector<PACKAGE_FILE> out;
  for (int c = 0; c < 7; ++c) {
    PACKAGE_FILE f{files[c], {}};
    // Classic cuts take the regular body for the thin one.
    if (c < 5) f.names.push_back(wide(std::string("jersey_") + cuts[c] + "_thin"));
    f.names.push_back(wide(std::string("jersey_") + cuts[c] + "_reg"));
    f.names.push_back(wide(std::string("jersey_") + cuts[c] + "_fat"));
    out.push_back(f);
  }
  // Styles 0 and 2 read context 0x656b60a2, style 1 0xdb5bbbc6; body kind 0 reads as 1.
  out.push_back(PACKAGE_FILE{
      "cloth_shorts.iff", {u"shortsreg", u"shortsfat", u"shortsclassicreg", u"shortsclassicfat"}, 0x656b60a2u});
  out.push_back(PACKAGE_FILE{"cloth_retro_shorts.iff", {u"shortsreg", u"shortsfat"}, 0xdb5bbbc6u});
  return out;
}

}  // namespace cloth_writer
