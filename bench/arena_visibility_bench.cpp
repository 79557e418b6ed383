// The arena's part visibility: a 4,000-part venue scene through the four
// draw passes (main, reflection, shadow, floodlights), each pass the pass
// rules over the parts classified once at set-up, the camera-window cull
// and, in the main pass, the cull of 13 crowd sections against the view,
// against deciding each part by classifying its name afresh every pass
// (the plain way). The two alternate in one benchmark, median of five.
// Goal: at most 0.1 of the plain time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_parameters.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace {

constexpr int32_t kParts = 4000;
constexpr uint32_t kPasses[4] = {0, ARENA_PASS_REFLECTION, ARENA_PASS_SHADOW, ARENA_PASS_FLOODLIGHT};

// The scene in window memory: header, parts, names, a few camera windows and 13 sections.
struct VENUE {
  uint8_t* memory = nullptr;
  uint32_t used = 0;
  GFX_SCENE_INSTANCE* scene = nullptr;
  GFX_SCENE_PART* parts = nullptr;

  template <typename T>
  T* Take(uint32_t bytes) {
    used = (used + 15u) & ~15u;
    T* p = reinterpret_cast<T*>(memory + used);
    used += bytes;
    return p;
  }
  VENUE() {
    memory = static_cast<uint8_t*>(Window_AllocPages(8u << 20, 1));
    if (!memory) std::abort();
    std::memset(memory, 0, 8u << 20);
    scene = Take<GFX_SCENE_INSTANCE>(sizeof(GFX_SCENE_INSTANCE));
    parts = Take<GFX_SCENE_PART>(sizeof(GFX_SCENE_PART) * kParts);
    static const char16_t* kinds[] = {u"seat_block", u"floor_reflection", u"bowl_shadow", u"_stadium:floodlight_on_",
                                      u"floodlight_off_", u"helicopter_", u"drink_cart_", u"replay_monitor_",
                                      u"banner", u"stairs"};
    for (int32_t i = 0; i < kParts; ++i) {
      std::u16string name = kinds[i % 10];
      for (char c : std::to_string(i)) name.push_back(static_cast<char16_t>(c));
      auto* text = Take<char16_t>(static_cast<uint32_t>(2 * (name.size() + 1)));
      std::memcpy(text, name.c_str(), 2 * (name.size() + 1));
      parts[i].name = text;
      parts[i].name_hash = Util_HashWideString(text, 0x7fffffff);
      if (i % 16 == 0) {
        auto* t = Take<KZPARAMETER_TABLE>(16 + 32 * 2);
        t->count = 2;
        const float large_x = 500.0f, small_z = -2000.0f;
        std::memcpy(t->rows[0].value, &large_x, 4);
        t->rows[0].key = ARENA_WINDOW_LARGEST_X;
        std::memcpy(t->rows[1].value, &small_z, 4);
        t->rows[1].key = ARENA_WINDOW_SMALLEST_Z;
        parts[i].parameter_table = Window_ToOffset(t);
      }
    }
    // The last part carries the 13 crowd sections around the bowl.
    auto* list = Take<ARENA_SECTION_LIST>(static_cast<uint32_t>(16 + sizeof(ARENA_SECTION) * 13));
    list->count = 13;
    for (int32_t k = 0; k < 13; ++k) {
      ARENA_SECTION& s = list->sections[k];
      s.point_count = 8;
      s.plane_count = 6;
      const float cx = 2000.0f * static_cast<float>(k % 5) - 4000.0f, cz = k < 5 ? -2500.0f : k < 10 ? 2500.0f : 0.0f;
      for (int c = 0; c < 8; ++c) {
        s.points[c][0] = cx + ((c & 1) ? 400.0f : -400.0f);
        s.points[c][1] = (c & 2) ? 1200.0f : 0.0f;
        s.points[c][2] = cz + ((c & 4) ? 400.0f : -400.0f);
        s.points[c][3] = 1.0f;
      }
      const float planes[6][4] = {{1, 0, 0, -(cx + 400)}, {-1, 0, 0, cx - 400}, {0, 1, 0, -1200},
                                  {0, -1, 0, 0},          {0, 0, 1, -(cz + 400)}, {0, 0, -1, cz - 400}};
      std::memcpy(s.planes, planes, sizeof planes);
    }
    parts[kParts - 1].section_data = Window_ToOffset(list);
    parts[kParts - 1].name_hash = ARENA_SECTION_PART;
    parts[kParts - 1].switch_words = Take<uint32_t>(4);
    scene->parts = Window_ToOffset(parts);
    scene->part_count = kParts;
    scene->end_time = 10.0f;
  }
};

// The plain way: every part's name classified again, then the same rules.
int32_t PlainPass(GFX_SCENE_PART* parts, uint32_t bits, int32_t floodlights, int32_t helicopter) {
  int32_t shown = 0;
  for (int32_t i = 0; i < kParts; ++i) {
    const uint32_t c = Arena_ClassifyPartName(parts[i].name.get());
    bool on;
    if ((c & ARENA_PART_HELICOPTER) && !helicopter)
      on = false;
    else if ((c & ARENA_PART_FLOODLIGHT_ON) && !floodlights)
      on = false;
    else if ((c & ARENA_PART_FLOODLIGHT_OFF) && floodlights)
      on = false;
    else if (bits & ARENA_PASS_REFLECTION)
      on = (c & ARENA_PART_REFLECTION) != 0;
    else if (bits & ARENA_PASS_SHADOW)
      on = (c & ARENA_PART_SHADOW) != 0;
    else if (bits & ARENA_PASS_FLOODLIGHT)
      on = (c & ARENA_PART_FLOODLIGHT_PASS) != 0;
    else
      on = !(c & (ARENA_PART_REFLECTION | ARENA_PART_SHADOW | ARENA_PART_FLOODLIGHT_PASS));
    shown += on;
  }
  return shown;
}

void BM_Visibility(benchmark::State& state) {
  static VENUE* venue = new VENUE();
  static GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 900.0f, 3000.0f, 1.0f}, at{0.0f, 0.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &at);
  Gfx_SetView(&view);
  ARENA_SCENES scenes{};
  scenes.main = venue->scene;
  Arena_SetUpScene(scenes);
  if (!Arena_IsReady() || Arena_GetSceneState().section_count != 13) std::abort();
  int32_t sink = 0;
  bench_ratio::Alternate(state, {{"classified", [&] {
                                    for (uint32_t bits : kPasses) {
                                      if (bits == 0) Arena_CullSections(venue->scene, &view);
                                      Arena_ApplyPartVisibility(venue->scene, bits);
                                      Arena_CullPartsByBounds(venue->scene);
                                    }
                                    sink += static_cast<int32_t>(venue->parts[7].flags);
                                    benchmark::ClobberMemory();
                                  }},
                                 {"by name", [&] {
                                    for (uint32_t bits : kPasses) sink += PlainPass(venue->parts, bits, 1, 1);
                                    benchmark::ClobberMemory();
                                  }}});
  benchmark::DoNotOptimize(sink);
  Arena_EndScene();
}
BENCHMARK(BM_Visibility);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to classifying every part by its name each pass (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "four passes over 4,000 parts: %.1f us, by name %.1f us",
                reporter.PassTime("BM_Visibility", "classified") / 1000.0,
                reporter.PassTime("BM_Visibility", "by name") / 1000.0);
  bench_ratio::PrintRatio(reporter, "arena part visibility vs classifying by name", "BM_Visibility", "classified",
                          "by name", bench_ratio::RATIO_TIME, "0.1 or less", note);
  benchmark::Shutdown();
  return 0;
}
