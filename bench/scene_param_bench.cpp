// Scene parameters by name hash and channel evaluation against a reference
// that finds names in a std::unordered_map and copies floats. One pass:
// 10,000 by-key float writes over a node of 32 float parameters, then one
// evaluation of a scene of 200 curve channels at a moving time. The
// reference pass does the same number of name look-ups and float copies.
// Goal: 0.6 of the reference's time or less.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "tools/scene/scene_writer.h"

namespace {

constexpr int kParameters = 32;
// 10,000 is 312 rounds of 32 plus 16, so the first 16 parameters are written 313 times a pass and
// the others 312.
constexpr int kWrites = 10000;
constexpr int kChannels = 200;

// The scene and node pointers lead into block, and the map's pointers lead into map_values, so
// neither buffer may be reallocated once setup is done.
struct SETUP {
  uint8_t* block = nullptr;
  GFX_SCENE_INSTANCE* scene = nullptr;
  GFX_SCENE_NODE* node = nullptr;
  std::vector<uint32_t> keys;
  std::vector<uint32_t> channel_keys;
  std::unordered_map<uint32_t, float*> map;
  std::vector<float> map_values;
  float time = 0.0f;
};

SETUP& Setup() {
  static SETUP s = [] {
    SETUP s;
    scene_writer::SCENE scene;
    scene.end_time = 4.0f;
    scene.flags = GFX_INSTANCE_LOOPING;
    scene_writer::DEFINITION d;
    d.name_hash = Util_HashWideString(u"bench", 0x7fffffff);
    d.data_size = 4 * kParameters;
    for (int i = 0; i < kParameters; ++i) {
      // Only distinct names matter: index 25 ends in Z, and 26 to 31 run on into code units 91 to
      // 96.
      const std::u16string name = u"Parameter" + std::u16string(1, static_cast<char16_t>(u'A' + i));
      scene_writer::PARAMETER p;
      p.name_hash = Util_HashWideString(name.c_str(), 0x7fffffff);
      // Each parameter is one 4-byte float, so offsets run from 0 to 124 within the 128 bytes of
      // data_size.
      p.value_offset = static_cast<uint16_t>(4 * i);
      d.parameters.push_back(p);
      s.keys.push_back(p.name_hash);
    }
    scene.definitions.push_back(d);
    scene_writer::NODE n;
    n.definition = 0;
    n.data.assign(d.data_size, 0);
    scene.nodes.push_back(n);
    for (int i = 0; i < kChannels; ++i) {
      scene_writer::CHANNEL c;
      // Channel keys run from 0x1000 to 0x10C7. They go into the same map as the parameter hashes,
      // so the two sets must not overlap.
      c.key1 = 0x1000u + static_cast<uint32_t>(i);
      c.target_kind = 15;
      scene_writer::COMPONENT k;
      k.present = 1;
      // Five key times bound four intervals, and the 16 segment values give four for each. The
      // last key equals the scene's end_time.
      k.curve.keys = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
      k.curve.segments.assign(16, 0.5f);
      c.components = {k};
      c.value.assign(4, 0);
      scene.channels.push_back(c);
      s.channel_keys.push_back(c.key1);
    }
    const std::vector<uint8_t> bytes = scene_writer::SceneWriter_Build(scene);
    // The built bytes are a local vector, so the scene needs its own pages that outlive this
    // lambda.
    s.block = static_cast<uint8_t*>(Window_AllocPages(bytes.size(), 1));
    std::memcpy(s.block, bytes.data(), bytes.size());
    s.scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(s.block);
    if (!Gfx_BindSceneData(s.scene, static_cast<uint32_t>(bytes.size()), nullptr, nullptr)) std::abort();
    s.node = s.scene->Nodes();
    // Sized in full before any address is taken. Returning s moves the vector at most, which keeps
    // its buffer and so the map's pointers.
    s.map_values.assign(kParameters + kChannels, 0.0f);
    for (int i = 0; i < kParameters; ++i) s.map[s.keys[i]] = &s.map_values[i];
    for (int i = 0; i < kChannels; ++i) s.map[s.channel_keys[i]] = &s.map_values[kParameters + i];
    return s;
  }();
  return s;
}

void ScenePass(SETUP& s) {
  // As 32 is a multiple of 8, a parameter gets the same value at every write: index 13 always
  // receives 5.
  for (int i = 0; i < kWrites; ++i)
    Gfx_SetSceneFloatParameter(s.node, s.keys[i % kParameters], static_cast<float>(i & 7));
  s.time += 0.01f;
  // Wraps the running time into the four-second scene: 9.5 / 4 truncates to 2, and 9.5 - 8 gives
  // 1.5. Truncation serves as floor because time never goes negative.
  s.scene->SetTime(1, s.time - 4.0f * static_cast<float>(static_cast<int>(s.time / 4.0f)));
  benchmark::DoNotOptimize(s.node->change_count);
}

// Does one find per write and one per channel, 10,200 in all.
void MapPass(SETUP& s) {
  for (int i = 0; i < kWrites; ++i) {
    auto it = s.map.find(s.keys[i % kParameters]);
    if (it != s.map.end()) *it->second = static_cast<float>(i & 7);
  }
  // Only ScenePass advances the time; this pass copies whatever value it finds.
  const float v = s.time;
  for (int i = 0; i < kChannels; ++i) {
    auto it = s.map.find(s.channel_keys[i]);
    if (it != s.map.end()) *it->second = v;
  }
  benchmark::DoNotOptimize(s.map_values.data());
}

void BM_SceneParameters(benchmark::State& state) {
  SETUP& s = Setup();
  bench_ratio::Alternate(state, {{"map", [&s] { MapPass(s); }}, {"scene", [&s] { ScenePass(s); }}});
}
BENCHMARK(BM_SceneParameters);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  // Run has to come first, since the ratio is taken from the times the reporter collected.
  bench_ratio::PrintRatio(reporter, "scene writes + evaluation / unordered_map + copy", "BM_SceneParameters", "scene",
                          "map", bench_ratio::RATIO_TIME, "<= 0.60");
  benchmark::Shutdown();
  return 0;
}
