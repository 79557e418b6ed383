// Cloth items from the writer bound in the address window, instances of
// them, and bone palettes, for the cloth tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_solver.h"
#include "tools/cloth/cloth_writer.h"

namespace cloth_fixture {

// One run of window pages, freed with the fixture.
struct WINDOW_BLOCK {
  static constexpr uint64_t kBytes = 256 * 1024;
  uint8_t* base = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  uint32_t used = 0;
  ~WINDOW_BLOCK() { Window_FreePages(base, kBytes); }
  uint8_t* Take(uint32_t bytes, uint32_t alignment = 128) {
    used = (used + alignment - 1) & ~(alignment - 1);
    uint8_t* p = base + used;
    used += bytes;
    EXPECT_LE(used, kBytes);
    return p;
  }
};

// A stored item copied into the window (16-aligned).
inline CLOTH_RESOURCE* Place(WINDOW_BLOCK* w, const std::vector<uint8_t>& item) {
  uint8_t* p = w->Take(static_cast<uint32_t>(item.size()), 16);
  std::memcpy(p, item.data(), item.size());
  return reinterpret_cast<CLOTH_RESOURCE*>(p);
}

// The item placed and bound; null when the fix-up refuses it.
inline CLOTH_RESOURCE* Bind(WINDOW_BLOCK* w, const cloth_writer::GARMENT& g) {
  const std::vector<uint8_t> item = cloth_writer::ClothWriter_Build(g);
  EXPECT_FALSE(item.empty());
  CLOTH_RESOURCE* r = Place(w, item);
  const int bound = PlayerModel_FixupClothPointers(r, static_cast<uint32_t>(item.size()));
  EXPECT_EQ(bound, 1) << PlayerModel_GetClothError();
  return bound ? r : nullptr;
}

inline CLOTH_INSTANCE* Instance(WINDOW_BLOCK* w, CLOTH_RESOURCE* r, uint32_t flags = 0) {
  return PlayerModel_CreateClothInstance(r, w->Take(static_cast<uint32_t>(PlayerModel_ClothInstanceSize(r, flags))), flags);
}

// Bone palettes: 3x4 row-major matrices, translation in the fourth column.
struct PALETTE {
  std::vector<float> m;
  explicit PALETTE(int bones) : m(12 * bones, 0.0f) {
    for (int b = 0; b < bones; ++b) m[12 * b] = m[12 * b + 5] = m[12 * b + 10] = 1.0f;
  }
  void Translate(int bone, float x, float y, float z) {
    m[12 * bone + 3] = x, m[12 * bone + 7] = y, m[12 * bone + 11] = z;
  }
  const float* data() const { return m.data(); }
};

// A strip of n particles along x (spacing 1) whose first pinned ones follow
// bone 0; the free ones share bone 0 too. No capsules, padding constraints only.
inline cloth_writer::GARMENT Strip(uint32_t n, uint32_t pinned) {
  cloth_writer::GARMENT g;
  g.substep_rate = 64.0f;  // steps of k / 64 s divide exactly
  g.force_factor = 1.0f;
  g.max_speed_horizontal = g.max_speed_vertical = 1000.0f;
  g.pinned = pinned;
  for (uint32_t i = 0; i < n; ++i) {
    g.rest.insert(g.rest.end(), {static_cast<float>(i), 0.0f, 0.0f, 1.0f});
    g.skin.push_back(cloth_writer::SKIN{{0, 0, 0}, {1024, 0, 0}});
  }
  return g;
}

inline float Distance(const float* a, const float* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace cloth_fixture
