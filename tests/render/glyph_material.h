// A bound glyph material as a scene's definition holds it, in window
// pages: set 1's quads in its first part's static constants, set 2's in
// its second's.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "engine/memory/window.h"
#include "render/scene/scene.h"
#include "render/scene/scene_records.h"

namespace glyph_material {

// One allocation holds the material, its parts and their quads, so the links between them stay
// valid as long as the pages do.
struct RECORDS {
  GFX_MATERIAL material;
  GFX_MATERIAL_PART parts[2];
  GFX_GLYPH_GEOMETRY quads[2][4];
};

class GLYPH_MATERIAL {
 public:
  GLYPH_MATERIAL(uint32_t name_hash, const std::vector<GFX_GLYPH_GEOMETRY>& set1,
                 const std::vector<GFX_GLYPH_GEOMETRY>& set2) {
    // The parts refer to their constants by window offset, so the records cannot live on the stack
    // or in an ordinary heap.
    memory_ = Window_AllocPages(KZWINDOW_GRANULE, 1);
    r = new (memory_) RECORDS{};
    r->material.name_hash = name_hash;
    // The part count sits above the lowest bit: two parts give the word 4.
    r->material.part_count_word = 2 << 1;
    r->material.parts = r->parts;
    const std::vector<GFX_GLYPH_GEOMETRY>* sets[2] = {&set1, &set2};
    for (int s = 0; s < 2; ++s) {
      EXPECT_LE(sets[s]->size(), 4u);
      // An empty set leaves its part's constants offset and size at zero.
      if (sets[s]->empty()) continue;
      std::memcpy(r->quads[s], sets[s]->data(), sets[s]->size() * sizeof(GFX_GLYPH_GEOMETRY));
      r->parts[s].constants = Window_ToOffset(r->quads[s]);
      r->parts[s].constants_size = static_cast<uint16_t>(sets[s]->size() * sizeof(GFX_GLYPH_GEOMETRY));
    }
  }
  ~GLYPH_MATERIAL() { Window_FreePages(memory_, KZWINDOW_GRANULE); }
  // A copy would free the same pages a second time.
  GLYPH_MATERIAL(const GLYPH_MATERIAL&) = delete;
  GLYPH_MATERIAL& operator=(const GLYPH_MATERIAL&) = delete;
  GFX_MATERIAL* Material() const { return &r->material; }

  // Points into the pages, so it must not be used after this object is gone.
  RECORDS* r = nullptr;

 private:
  void* memory_ = nullptr;
};

}  // namespace glyph_material
