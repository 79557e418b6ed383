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

// The solver settings of a worn garment.
GARMENT Worn() {
  GARMENT g;
  g.max_speed_horizontal = 200.0f;
  g.max_speed_vertical = 200.0f;
  g.inertia_horizontal = 0.6f;
  g.inertia_vertical = 0.3f;
  g.substep_rate = 120.0f;
  g.force_factor = 980.0f;
  g.min_distance_scale = 1.0f;
  g.damping = 0.05f;
  return g;
}

}  // namespace

GARMENT ClothWriter_Tube(uint32_t rings, uint32_t ring_size, uint32_t columns) {
  const TUBE t{ring_size};
  GARMENT g = Worn();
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

namespace {

// A ring of the garment: its height, its half widths across (x) and
// front to back (z), the bone holding it.
struct RING {
  float y, rx, rz;
  uint32_t bone;
};
// A capsule between two skinned end points.
struct CAPSULE_FORM {
  float a[3];
  uint32_t bone_a;
  float b[3];
  uint32_t bone_b;
  float r0, r1;
};

// Bones of the floor body's skeleton the garments hang from; each rests
// unturned, so a rest place is its own bind-space place.
constexpr uint32_t kPelvis = 0, kChest = 25, kLeftThigh = 1, kLeftKnee = 5, kRightThigh = 13, kRightKnee = 17;
constexpr uint32_t kLeftShoulder = 77, kLeftArm = 78, kRightShoulder = 49, kRightArm = 50;

// The capsules' end points first, then the rings from the top, each of
// `ring` particles round the y axis; the first `held` rings are pinned.
// Pinned ends of a constraint keep weight 0; a free end facing a pinned
// one takes the whole correction.
GARMENT Rings(const std::vector<CAPSULE_FORM>& caps, const std::vector<RING>& rings, uint32_t ring, uint32_t held) {
  GARMENT g = Worn();
  // Worn close: little of the body's motion swings the hem.
  g.inertia_horizontal = 0.2f;
  g.inertia_vertical = 0.1f;
  const uint32_t first = 2 * static_cast<uint32_t>(caps.size());
  const auto particle = [&](uint32_t r, uint32_t c) { return first + r * ring + c % ring; };
  const uint32_t n = first + ring * static_cast<uint32_t>(rings.size());
  g.pinned = first + ring * held;
  g.rest.assign(4 * n, 1.0f);
  g.skin.assign(n, SKIN{});
  const auto place = [&](uint32_t p, const float* at, uint32_t bone) {
    for (int k = 0; k < 3; ++k) g.rest[4 * p + k] = at[k];
    g.skin[p] = SKIN{{bone, 0, 0}, {1024, 0, 0}};
  };
  for (size_t i = 0; i < caps.size(); ++i) {
    place(static_cast<uint32_t>(2 * i), caps[i].a, caps[i].bone_a);
    place(static_cast<uint32_t>(2 * i + 1), caps[i].b, caps[i].bone_b);
  }
  for (uint32_t r = 0; r < rings.size(); ++r)
    for (uint32_t c = 0; c < ring; ++c) {
      const float angle = 2.0f * kPi * static_cast<float>(c) / static_cast<float>(ring);
      const float at[3] = {rings[r].rx * std::cos(angle), rings[r].y, rings[r].rz * std::sin(angle)};
      place(particle(r, c), at, rings[r].bone);
    }
  const auto join = [&](std::vector<CONSTRAINT>* list, uint32_t a, uint32_t b) {
    const bool pa = a < g.pinned, pb = b < g.pinned;
    if (pa && pb) return;
    list->push_back(CONSTRAINT{a, b, Distance(g.rest, a, b), pa ? 0.0f : pb ? 1.0f : 0.5f, pb ? 0.0f : pa ? 1.0f : 0.5f});
  };
  for (uint32_t r = 0; r < rings.size(); ++r)
    for (uint32_t c = 0; c < ring; ++c) {
      join(&g.distances, particle(r, c), particle(r, c + 1));
      if (r > 0) join(&g.distances, particle(r - 1, c), particle(r, c));
      // A tether to the last held ring keeps a column from stretching
      // behind a running player.
      if (r > held) join(&g.distances, particle(held - 1, c), particle(r, c));
      join(&g.min_distances, particle(r, c), particle(r, c + 2));
    }
  for (const CAPSULE_FORM& form : caps) {
    CAPSULE cap;
    cap.radius[0] = form.r0;
    cap.radius[1] = form.r1;
    for (uint32_t p = first; p < n; ++p) (p < g.pinned ? cap.pinned : cap.free).push_back(ENTRY{p, p, p});
    g.capsules.push_back(cap);
  }
  // Every ring particle is a vertex: tangent round the ring, bitangent
  // down to the next ring; the mesh joins each ring to the next.
  for (uint32_t r = 0; r < rings.size(); ++r)
    for (uint32_t c = 0; c < ring; ++c) {
      const auto b = static_cast<int32_t>(particle(r, c));
      RENDER_VERTEX v{};
      v.base = static_cast<uint32_t>(b);
      v.s1 = static_cast<int32_t>(particle(r, c + ring - 1)) - b;
      v.s2 = static_cast<int32_t>(particle(r, c + 1)) - b;
      v.t1 = r > 0 ? static_cast<int32_t>(particle(r - 1, c)) - b : 0;
      v.u0 = r + 1 < rings.size() ? static_cast<int32_t>(particle(r + 1, c)) - b : 0;
      v.facing = 1;
      g.vertices.push_back(v);
      if (r + 1 == rings.size()) continue;
      const uint32_t i = r * ring + c, j = r * ring + (c + 1) % ring, k = j + ring, l = i + ring;
      g.triangles.insert(g.triangles.end(), {i, j, k, i, k, l, i, k, j, i, l, k});
    }
  return g;
}

}  // namespace

GARMENT ClothWriter_Jersey(float width, float drop) {
  const float w = width;
  const std::vector<CAPSULE_FORM> caps = {
      {{0.0f, 0.0f, 0.0f}, kPelvis, {0.0f, 24.7f, 0.9f}, kChest, 14.0f, 14.0f},
      {{0.0f, 24.7f, 0.9f}, kChest, {0.0f, 56.0f, 0.0f}, kChest, 15.0f, 13.0f},
      {{8.3f, 47.1f, 6.7f}, kLeftShoulder, {21.1f, 44.5f, 0.8f}, kLeftArm, 6.0f, 6.0f},
      {{-8.3f, 47.1f, 6.7f}, kRightShoulder, {-21.1f, 44.5f, 0.8f}, kRightArm, 6.0f, 6.0f},
  };
  const std::vector<RING> rings = {
      {66.0f - drop, 9.5f + 0.3f * drop, 9.0f + 0.3f * drop, kChest},
      {61.0f, 25.0f * w, 16.0f * w, kChest},
      {48.0f, 25.0f * w, 16.0f * w, kChest},
      {34.0f, 25.0f * w, 16.0f * w, kChest},
      {20.0f, 24.5f * w, 16.0f * w, kPelvis},
      {6.0f, 24.0f * w, 16.0f * w, kPelvis},
      {-6.0f, 24.0f * w, 16.0f * w, kPelvis},
  };
  return Rings(caps, rings, 16, 2);
}

GARMENT ClothWriter_Shorts(float width, float drop) {
  const float w = width;
  const std::vector<CAPSULE_FORM> caps = {
      {{9.2f, -4.7f, 0.3f}, kLeftThigh, {9.6f, -39.7f, 0.9f}, kLeftKnee, 10.0f, 9.0f},
      {{-9.2f, -4.7f, 0.3f}, kRightThigh, {-9.7f, -39.7f, 0.9f}, kRightKnee, 10.0f, 9.0f},
  };
  const std::vector<RING> rings = {
      {6.0f, 20.0f * w, 16.0f * w, kPelvis},
      {-4.0f, 21.0f * w, 17.0f * w, kPelvis},
      {-14.0f - 0.25f * drop, 21.5f * w, 17.0f * w, kPelvis},
      {-24.0f - 0.5f * drop, 22.0f * w, 17.0f * w, kPelvis},
      {-34.0f - drop, 22.0f * w, 17.0f * w, kPelvis},
  };
  return Rings(caps, rings, 12, 1);
}

GARMENT ClothWriter_NamedGarment(const std::u16string& name) {
  // Sizes by the names' body kinds: "thin", "reg", "fat".
  const auto width = [&name]() {
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, u"thin") == 0) return 1.0f;
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, u"fat") == 0) return 1.12f;
    return 1.06f;
  };
  if (name.rfind(u"jersey_", 0) == 0) {
    static const char16_t* const kCuts[7] = {u"u_", u"v_", u"vtri_", u"tri_", u"wishbone_", u"classic_u_", u"classic_v_"};
    float drop = 0.0f;
    for (int c = 0; c < 7; ++c)
      if (name.compare(7, std::char_traits<char16_t>::length(kCuts[c]), kCuts[c]) == 0) drop = static_cast<float>(c);
    return ClothWriter_Jersey(width(), drop);
  }
  if (name.rfind(u"shortsclassic", 0) == 0) return ClothWriter_Shorts(width(), -8.0f);
  if (name.rfind(u"shorts", 0) == 0) return ClothWriter_Shorts(width(), 0.0f);
  return ClothWriter_DefaultGarment();
}

std::vector<MESH_VERTEX> ClothWriter_RestVertices(const GARMENT& g) {
  const auto at = [&g](uint32_t p, int k) { return p < g.rest.size() / 4 ? g.rest[4 * p + k] : 0.0f; };
  const auto unit = [](float* v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k) v[k] = l > 0.0f ? v[k] / l : 0.0f;
  };
  std::vector<MESH_VERTEX> out;
  for (const RENDER_VERTEX& r : g.vertices) {
    const auto p = [&r](int32_t offset) { return static_cast<uint32_t>(static_cast<int32_t>(r.base) + offset); };
    MESH_VERTEX v{};
    float d1[3], d2[3];
    for (int k = 0; k < 3; ++k) {
      v.position[k] = at(r.base, k);
      d1[k] = (at(p(r.t2), k) - at(p(r.t0), k)) * r.alpha + (at(p(r.s2), k) - at(p(r.s1), k));
      d2[k] = (at(p(r.u2), k) - at(p(r.u1), k)) * r.beta + (at(p(r.u0), k) - at(p(r.t1), k));
      v.tangent[k] = d2[k];
      v.bitangent[k] = d1[k];
    }
    v.normal[0] = d1[1] * d2[2] - d1[2] * d2[1];
    v.normal[1] = d1[2] * d2[0] - d1[0] * d2[2];
    v.normal[2] = d1[0] * d2[1] - d1[1] * d2[0];
    unit(v.tangent);
    unit(v.bitangent);
    unit(v.normal);
    if (r.facing != 1)
      for (float& c : v.normal) c = -c;
    out.push_back(v);
  }
  return out;
}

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
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const std::u16string& name : names) {
    const std::vector<uint8_t> item = ClothWriter_Build(ClothWriter_NamedGarment(name));
    if (item.empty()) return 0;
    block.data.resize((block.data.size() + 15) & ~size_t{15}, 0);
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
