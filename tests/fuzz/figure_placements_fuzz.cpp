// A set scene's placement items as a damaged package delivers them: the
// input is a scene record, bound as the package's scene handler binds it.
// A refused record is left as it was. From an accepted one the placements
// are read (never more than its items, each name hashed as stored up to
// its terminator), a figure set is built over a row named by the first
// placement, and every figure stands where its placement says, lowered,
// turned by a proper rotation of its scale (never a mirror, never a
// number that is not one) and at level 0 of its group.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "presentation/arena/figures/figure_set.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_records.h"

namespace {

// The record in the address window (bound scenes point by window
// offsets) and a copy to tell a refusal changed nothing.
struct PAGES {
  uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  uint8_t before[KZWINDOW_GRANULE];
};
PAGES& Pages() {
  static PAGES pages;
  return pages;
}

constexpr int32_t kMax = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  PAGES& pages = Pages();
  uint8_t* data = pages.data;
  if (!data || size < sizeof(GFX_SCENE_INSTANCE) || size > KZWINDOW_GRANULE) return 0;
  std::memset(data, 0, KZWINDOW_GRANULE);
  std::memcpy(data, input, size);
  std::memcpy(pages.before, data, KZWINDOW_GRANULE);
  auto* scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(data);
  if (!Gfx_BindSceneData(scene, static_cast<uint32_t>(size), nullptr, nullptr)) {
    if (std::memcmp(pages.before, data, KZWINDOW_GRANULE) != 0) abort();
    return 0;
  }
  static ARENA_FIGURE_PLACEMENT placements[kMax];
  const int32_t n = Arena_ReadFigurePlacements(scene, placements, kMax);
  if (n < 0 || n > kMax || n > scene->item3_count) abort();
  if (n > 0) {
    // A row resolved by hand: a scene and a skeleton part without a model.
    static GFX_SCENE_INSTANCE row_scene;
    static GFX_SCENE_PART part;
    std::memset(static_cast<void*>(&row_scene), 0, sizeof row_scene);
    std::memset(static_cast<void*>(&part), 0, sizeof part);
    ARENA_FIGURE_DEFINITION rows[2]{};
    rows[0].id = placements[0].name_hash ? placements[0].name_hash : 1u;
    rows[0].group = 2;
    rows[0].pose_distance = ARENA_FIGURE_ALWAYS;
    rows[0].lods[0] = {1u, 1000.0f, &part};
    rows[0].resolved_scene = &row_scene;
    rows[0].skeleton = &part;
    int32_t matching = 0;
    for (int32_t i = 0; i < n; ++i) matching += placements[i].name_hash == rows[0].id;
    RANDOM_GENERATOR random;
    random.Seed(static_cast<uint32_t>(size));
    ARENA_FIGURE_SET* set = Arena_BuildFigureSet(rows, placements, n, random);
    if ((set ? set->figure_count : 0) != matching) abort();
    if (set) {
      if (set->groups[0].count != matching || set->groups[0].levels[0] != matching) abort();
      for (int32_t i = 0, k = 0; i < n; ++i) {
        if (placements[i].name_hash != rows[0].id) continue;
        const KZMATRIX& m = set->figures[k++].transform;
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m.m[r][c])) abort();
        const float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
                          m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
                          m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
        if (!(det > 0.7f && det < 1.01f)) abort();  // s^3 with s in [0.92, 1)
        const float* at = placements[i].position;
        if (std::memcmp(&m.m[3][0], &at[0], 4) != 0 || std::memcmp(&m.m[3][2], &at[2], 4) != 0) abort();
      }
      Arena_DestroyFigureSet(set);
    }
  }
  Gfx_UnbindSceneData(scene, nullptr);
  return 0;
}
