// The crowd draw's selection: 10,000 seats in 200 seat groups around a
// bowl, a view of one stand from the court; the groups culled by their
// cards, the upper rows found by bisection, far rows collapsed to card
// quads, then the records of the seats left; against testing every seat's
// sphere against the view and writing its record (no group culling, no
// card bisection, the plain way). The two alternate in one benchmark,
// median of five. Goal: at most 0.3 of the plain time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "presentation/arena/crowd/crowd_data.h"

namespace {

constexpr int32_t kGroups = 200, kSeatsPerGroup = 50, kRows = kGroups / 4;

// The crowd data in its bound form, in window memory.
struct STADIUM {
  uint8_t* memory = nullptr;
  CROWD_DATA_HEADER* data = nullptr;
  STADIUM() {
    const size_t bytes = sizeof(CROWD_DATA_HEADER) + kGroups * (sizeof(CROWD_GROUP) + 4 * sizeof(CROWD_CARD_VERTEX)) +
                         kGroups * kSeatsPerGroup * sizeof(CROWD_SEAT_RECORD) + 64;
    memory = static_cast<uint8_t*>(Window_AllocPages(bytes, 1));
    if (!memory) std::abort();
    std::memset(memory, 0, bytes);
    data = reinterpret_cast<CROWD_DATA_HEADER*>(memory);
    auto* groups = reinterpret_cast<CROWD_GROUP*>(memory + sizeof(CROWD_DATA_HEADER));
    auto* cards = reinterpret_cast<CROWD_CARD_VERTEX*>(groups + kGroups);
    auto* seats = reinterpret_cast<CROWD_SEAT_RECORD*>(cards + 4 * kGroups);
    data->magic = CROWDDATA_MAGIC;
    data->seat_format = 1;
    data->type_count = 60;
    data->type_rows = 4;
    data->group_count = kGroups;
    data->seat_count = kGroups * kSeatsPerGroup;
    data->groups = groups;
    data->card_vertices = cards;
    data->seats = seats;
    uint32_t r = 1;
    for (int32_t g = 0; g < kGroups; ++g) {
      // Highest rows first; four stands a row.
      const int32_t row = kRows - 1 - g / 4, stand = g % 4;
      const float back = 80.0f * row, y = 40.0f * row;
      const float hl = 1600.0f + back, hw = 1000.0f + back;
      const float ends[4][2][2] = {{{-hl, -hw}, {hl, -hw}}, {{hl, hw}, {-hl, hw}}, {{-hl, hw}, {-hl, -hw}},
                                   {{hl, -hw}, {hl, hw}}};
      const float* a = ends[stand][0];
      const float* b = ends[stand][1];
      auto v = [&](float x, float yy, float z) {
        return CROWD_CARD_VERTEX{static_cast<int16_t>(x), static_cast<int16_t>(yy), static_cast<int16_t>(z), 0};
      };
      cards[4 * g + 0] = v(a[0], y, a[1]);
      cards[4 * g + 1] = v(a[0], y + 150.0f, a[1]);
      cards[4 * g + 2] = v(b[0], y + 150.0f, b[1]);
      cards[4 * g + 3] = v(b[0], y, b[1]);
      groups[g] = {static_cast<uint16_t>(g * kSeatsPerGroup), static_cast<uint16_t>(kSeatsPerGroup)};
      for (int32_t k = 0; k < kSeatsPerGroup; ++k) {
        const float t = (k + 0.5f) / kSeatsPerGroup;
        CROWD_SEAT_RECORD& s = seats[g * kSeatsPerGroup + k];
        s.x = static_cast<int16_t>(a[0] + (b[0] - a[0]) * t);
        s.y = static_cast<int16_t>(y);
        s.z = static_cast<int16_t>(a[1] + (b[1] - a[1]) * t);
        r = r * 1664525u + 1013904223u;
        s.pose_slot = static_cast<uint8_t>((r >> 8) % 60);
        s.density_threshold = static_cast<uint8_t>(r >> 24);
        for (int32_t c = 0; c < 4; ++c) s.tint[c] = static_cast<uint8_t>(100 + c);
      }
    }
  }
};

// From the court's centre, 250 cm up, looking at the -z stand: a 90-degree
// frustum (planes through the eye) with near and far planes.
CROWD_VIEW StandView() {
  CROWD_VIEW v{};
  v.camera[1] = 250.0f;
  v.forward[2] = -1.0f;
  v.projection_scale = 1.0f;
  const float s = std::sqrt(0.5f);
  const float planes[6][4] = {{s, 0, -s, 0}, {-s, 0, -s, 0}, {0, s, -s, -250.0f * s},
                              {0, -s, -s, 250.0f * s}, {0, 0, -1, -10.0f}, {0, 0, 1, 20000.0f}};
  std::memcpy(v.planes, planes, sizeof planes);
  return v;
}

CROWD_DRAW_PARAMS Params() {
  CROWD_DRAW_PARAMS p{};
  p.reference[1] = 1000.0f;
  p.reference[3] = 1.0f;
  p.lod_end[0] = 300.0f;
  p.lod_end[1] = 600.0f;
  p.lod_end[2] = 900.0f;
  p.lod_end[3] = 800.0f;
  p.lod_factor = 1.0f / 3.0f;
  p.lod_heights[0] = -250;
  p.lod_heights[1] = 50;
  p.lod_heights[2] = 350;
  p.lod_heights[3] = 1000;
  p.fade_near = 100.0f;
  p.fade_far = 300.0f;
  p.height_top = 1350.0f;
  p.height_weight = 1.0f;
  return p;
}

// The plain way: every seat's sphere against the six planes, then its
// level and record.
int32_t PlainSelect(const CROWD_DATA_HEADER& d, const CROWD_VIEW& v, const CROWD_DRAW_PARAMS& p,
                    const CROWD_POSE_BOUNDS* bounds, float density, CROWD_INSTANCE_RECORD* records,
                    uint32_t* entries) {
  const int32_t threshold = static_cast<int32_t>(std::floor(density * 255.0f));
  int32_t n = 0;
  for (uint32_t i = 0; i < d.seat_count; ++i) {
    const CROWD_SEAT_RECORD& s = d.seats.get()[i];
    if (s.density_threshold >= threshold) continue;
    const CROWD_POSE_BOUNDS& b = bounds[s.pose_slot];
    const float c[3] = {s.x + b.root[0], s.y + b.root[1], s.z + b.root[2]};
    bool visible = true;
    for (const auto& pl : v.planes)
      if (pl[0] * c[0] + pl[1] * c[1] + pl[2] * c[2] + pl[3] < -b.radius) visible = false;
    if (!visible) continue;
    const float depth = (s.x - v.camera[0]) * v.forward[0] + (s.y - v.camera[1]) * v.forward[1] +
                        (s.z - v.camera[2]) * v.forward[2];
    const int32_t l1 = s.y < p.lod_heights[0] ? 0 : s.y < p.lod_heights[1] ? 1 : s.y < p.lod_heights[2] ? 2 : 3;
    int32_t l2 = 0;
    for (int32_t k = 0; k < 3; ++k) l2 += depth >= p.lod_end[k];
    const int32_t level = l1 == 3 ? 3 : (l1 > l2 ? l1 : l2);
    Arena_WriteCrowdRecord(d, s, b, p.reference, Arena_GetCrowdFade(p, depth), Arena_GetCrowdHeightValue(p, s.y),
                           &records[n]);
    entries[n++] = s.pose_slot * 4u + static_cast<uint32_t>(level);
  }
  return n;
}

void BM_CrowdDraw(benchmark::State& state) {
  static STADIUM* stadium = new STADIUM();
  const CROWD_DATA_HEADER& d = *stadium->data;
  const CROWD_VIEW view = StandView();
  const CROWD_DRAW_PARAMS p = Params();
  std::vector<CROWD_POSE_BOUNDS> bounds(CROWD_POSE_SLOT_COUNT);
  for (auto& b : bounds) {
    b.root[1] = 60.0f;
    b.radius = 90.0f;
    b.variant = 1.0f;
    b.scale = 0.9f;
  }
  std::vector<uint16_t> cards(6 * kGroups), seats(d.seat_count);
  std::vector<CROWD_INSTANCE_RECORD> records(d.seat_count);
  std::vector<uint32_t> entries(d.seat_count);
  CROWD_SELECTION sel{};
  sel.card_indices = cards.data();
  sel.seat_list = seats.data();
  sel.records = records.data();
  sel.entries = entries.data();
  // Both ways must show seats, and the selection must not show more.
  Arena_SelectCrowdCards(d, view, p, 90.0f, &sel);
  Arena_SelectCrowdSeats(d, view, p, bounds.data(), 0.8f, &sel);
  const int32_t plain = PlainSelect(d, view, p, bounds.data(), 0.8f, records.data(), entries.data());
  if (sel.record_count <= 0 || sel.record_count > plain || sel.card_index_count <= 0) std::abort();
  int32_t sink = 0;
  bench_ratio::Alternate(state, {{"groups", [&] {
                                    Arena_SelectCrowdCards(d, view, p, 90.0f, &sel);
                                    Arena_SelectCrowdSeats(d, view, p, bounds.data(), 0.8f, &sel);
                                    sink += sel.record_count + sel.card_index_count;
                                    benchmark::ClobberMemory();
                                  }},
                                 {"every seat", [&] {
                                    sink += PlainSelect(d, view, p, bounds.data(), 0.8f, records.data(),
                                                        entries.data());
                                    benchmark::ClobberMemory();
                                  }}});
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CrowdDraw);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to testing every seat's sphere (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "10,000 seats in 200 groups: %.1f us, every seat %.1f us",
                reporter.PassTime("BM_CrowdDraw", "groups") / 1000.0,
                reporter.PassTime("BM_CrowdDraw", "every seat") / 1000.0);
  bench_ratio::PrintRatio(reporter, "crowd seat and card selection vs every seat's sphere", "BM_CrowdDraw", "groups",
                          "every seat", bench_ratio::RATIO_TIME, "0.3 or less", note);
  benchmark::Shutdown();
  return 0;
}
