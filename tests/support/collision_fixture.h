// Shape sets for the collision tests: written with the project's writer into
// pages of the address window (bound sets hold window offsets) and bound
// there as the resource handler would.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_shape.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "tools/collision/shape_set_writer.h"

namespace collision_fixture {

inline KZVECTOR4 P(float x, float y, float z) { return {x, y, z, 1.0f}; }
inline KZVECTOR4 V(float x, float y, float z) { return {x, y, z, 0.0f}; }

struct WINDOW_SET {
  void* pages = nullptr;
  uint64_t size = 0;
  std::vector<uint8_t> stored;

  explicit WINDOW_SET(const SHAPE_SET_DESCRIPTION& d, int bind = 1) {
    EXPECT_TRUE(ShapeSetWriter_Build(d, &stored));
    size = stored.size() < 16 ? 16 : stored.size();
    pages = Window_AllocPages(size, 1);
    std::memcpy(pages, stored.data(), stored.size());
    if (bind) {
      EXPECT_EQ(Actor_CheckShapeSet(pages, stored.size()), 1);
      Player_FixUpCollisionShapes(Set());
    }
  }
  ~WINDOW_SET() { Window_FreePages(pages, size); }
  WINDOW_SET(const WINDOW_SET&) = delete;
  WINDOW_SET& operator=(const WINDOW_SET&) = delete;
  COLLISION_SHAPE_SET* Set() const { return static_cast<COLLISION_SHAPE_SET*>(pages); }
};

inline SHAPE_SET_DESCRIPTION OneBox(uint32_t kind, const KZVECTOR4& lo, const KZVECTOR4& hi) {
  SHAPE_SET_DESCRIPTION d;
  d.shapes.push_back(ShapeSetWriter_Box(kind, lo, hi));
  return d;
}

}  // namespace collision_fixture
