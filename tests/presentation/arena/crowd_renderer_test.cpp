/*
 * Checks the crowd's seat search, random points, clothing colours, detail tables and prototypes,
 * and the mood given for each side. Where seat data is needed, a writer turns a description into
 * bytes, BOUND_DATA binds them in page memory, and the functions under test read the resulting
 * header. The seat search is judged against Capsule, a plain walk over the same records. Tests
 * that draw random numbers seed the shared generator first, so they repeat. The forced mood, the
 * mood services and the started crowd outlive a call, so the tests that set them also undo them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "audio/crowd/crowd_momentum.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/hud/crowd_mood.h"
#include "tools/crowd/crowd_writer.h"

namespace crowd_renderer_test {
namespace {

// Owns the pages behind one bound set of crowd data. Treat the header, and seat pointers reached
// through it, as valid only while this object lives, because its destructor frees the pages.
// Binding can yield null, so each test asserts data before using it.
struct BOUND_DATA {
  uint8_t* pages = nullptr;
  uint64_t size = 0;
  CROWD_DATA_HEADER* data = nullptr;
  explicit BOUND_DATA(const CROWD_DATA_DESC& desc) {
    const std::vector<uint8_t> bytes = CrowdWriter_BuildData(desc);
    // Rounds up to whole granules: one granule plus a byte takes two, an exact multiple stays as
    // it is. The rounded size is kept for the destructor, while binding gets the true byte count.
    size = (bytes.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    pages = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(pages, bytes.data(), bytes.size());
    data = Arena_BindCrowdData(pages, bytes.size());
  }
  ~BOUND_DATA() { Window_FreePages(pages, size); }
  // A copy would free the same pages a second time.
  BOUND_DATA(const BOUND_DATA&) = delete;
  BOUND_DATA& operator=(const BOUND_DATA&) = delete;
};

// Brute force over every shown seat of the walked groups: inside the
// capsule (or, for a point, the circle) around the segment.
std::vector<const CROWD_SEAT_RECORD*> Capsule(const CROWD_DATA_HEADER& d, int32_t threshold, const float a[4],
                                              const float b[4], float r, float limit) {
  std::vector<std::pair<float, const CROWD_SEAT_RECORD*>> hits;
  const float dx = b[0] - a[0], dz = b[2] - a[2], l2 = dx * dx + dz * dz;
  // The index is signed so that the loop can end when first_seat_group is 0, where an unsigned
  // index would wrap instead of reaching -1.
  for (int32_t g = static_cast<int32_t>(d.group_count) - 1; g >= static_cast<int32_t>(d.first_seat_group); --g) {
    const CROWD_GROUP& grp = d.groups.get()[g];
    // Breaking off, not just skipping the group, relies on rows rising as the group index falls:
    // once one row lies above the rounded limit, so do those still to come. An empty group has no
    // first seat to test.
    if (grp.seat_count && d.seats.get()[grp.first_seat].y > std::round(limit)) break;
    for (uint32_t k = 0; k < grp.seat_count; ++k) {
      const CROWD_SEAT_RECORD& s = d.seats.get()[grp.first_seat + k];
      if (s.density_threshold >= threshold) continue;
      const float sx = s.x - a[0], sz = s.z - a[2];
      // t is the nearest point on the segment as a fraction of its length, clamped so that seats
      // beyond an end are measured from that end. With a equal to b the division by zero is
      // avoided and t stays 0. Height plays no part in the distance.
      const float t = l2 > 0.0f ? std::clamp((sx * dx + sz * dz) / l2, 0.0f, 1.0f) : 0.0f;
      const float ex = sx - t * dx, ez = sz - t * dz;
      // The sort key is the unclamped dot product, so the order is progress along the segment from
      // a, not distance from it; a seat behind a gets a negative key and comes first.
      if (ex * ex + ez * ez < r * r) hits.push_back({sx * dx + sz * dz, &s});
    }
  }
  // Ties must keep the order of the walk. For a zero-length segment every key is 0, so that order
  // is the whole result.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<const CROWD_SEAT_RECORD*> out;
  for (const auto& h : hits) out.push_back(h.second);
  return out;
}

TEST(CrowdRenderer, SeatsNearASegmentAreTheCapsulesNearestFirst) {
  BOUND_DATA stadium(CrowdWriter_MakeStadium());
  ASSERT_NE(stadium.data, nullptr);
  const CROWD_DATA_HEADER& d = *stadium.data;
  const CROWD_SEAT_RECORD& seat = d.seats.get()[d.seat_count - 5];
  struct CASE {
    float a[4], b[4];
    float radius;
    int32_t n;
  };
  const float sx = seat.x, sz = seat.z;
  const CASE cases[] = {
      {{sx - 150, 0, sz, 1}, {sx + 150, 0, sz, 1}, 105.24f, 64},  // along the front row
      {{sx, 0, sz - 200, 1}, {sx, 0, sz + 200, 1}, 105.24f, 2},   // across it, two kept
      {{sx + 30, 0, sz, 1}, {sx + 30, 0, sz, 1}, 60.0f, 64},      // a zero-length segment
      {{0, 0, 0, 1}, {91.44f, 0, 0, 1}, 105.24f, 2},              // on the court: nobody
  };
  for (const CASE& c : cases) {
    for (int32_t threshold : {255, 128}) {
      std::vector<const CROWD_SEAT_RECORD*> out(64);
      const int32_t got = Arena_FindSeatsNearSegmentIn(d, threshold, out.data(), c.n, c.a, c.b, c.radius, 110.0f);
      std::vector<const CROWD_SEAT_RECORD*> want = Capsule(d, threshold, c.a, c.b, c.radius, 110.0f);
      // Cut only after sorting, so the case with n = 2 demands the first two along the segment,
      // not the first two met in the walk.
      if (static_cast<int32_t>(want.size()) > c.n) want.resize(c.n);
      ASSERT_EQ(got, static_cast<int32_t>(want.size())) << c.a[0] << " " << c.a[2];
      for (int32_t i = 0; i < got; ++i) EXPECT_EQ(out[i], want[i]) << i;
    }
  }
  // The zero-length case found seats, each within the radius of the start.
  std::vector<const CROWD_SEAT_RECORD*> out(64);
  const float p[4] = {sx + 30, 0, sz, 1};
  const int32_t got = Arena_FindSeatsNearSegmentIn(d, 256, out.data(), 64, p, p, 60.0f, 110.0f);
  EXPECT_GT(got, 0);
  for (int32_t i = 0; i < got; ++i) EXPECT_LT(std::hypot(out[i]->x - p[0], out[i]->z - p[2]), 60.0f);
}

TEST(CrowdRenderer, ARandomPointIsASeatOrOnACardAndAnEmptyGroupAnswersNothing) {
  BOUND_DATA stadium(CrowdWriter_MakeStadium());
  ASSERT_NE(stadium.data, nullptr);
  const CROWD_DATA_HEADER& d = *stadium.data;
  Util_GetRandomGenerator().Seed(11);
  int32_t seats = 0, cards = 0;
  for (int32_t i = 0; i < 400; ++i) {
    float p[4];
    int32_t facing = 0;
    ASSERT_EQ(Arena_GetRandomCrowdPointIn(d, p, &facing), 1);
    bool on_seat = false;
    // The comparison is exact on purpose: a point taken from a seat must carry that seat's
    // coordinates and facing unchanged.
    for (uint32_t k = 0; k < d.seat_count && !on_seat; ++k) {
      const CROWD_SEAT_RECORD& s = d.seats.get()[k];
      on_seat = s.x == p[0] && s.y == p[1] && s.z == p[2] && s.facing == facing;
    }
    if (on_seat) {
      ++seats;
      continue;
    }
    // Card rows lie higher than every seat row.
    EXPECT_GT(p[1], d.seats.get()[0].y) << i;
    ++cards;
  }
  EXPECT_GT(seats, 0);
  EXPECT_GT(cards, 0);
  // One row without members: it has no point to give.
  CROWD_DATA_DESC empty;
  const float a[3] = {0, 0, 0}, b[3] = {100, 0, 0};
  CrowdWriter_AddRow(&empty, a, b, 100.0f, 0, 1);
  BOUND_DATA none(empty);
  ASSERT_NE(none.data, nullptr);
  float p[4];
  int32_t facing = 0;
  EXPECT_EQ(Arena_GetRandomCrowdPointIn(*none.data, p, &facing), 0);
}

TEST(CrowdRenderer, ClothingTakesBothPalettesByTheHomeShareAndKeepsAlpha) {
  const uint32_t home[2] = {0x11111111u, 0x22222222u}, away[2] = {0x33333333u, 0x44444444u};
  std::vector<uint32_t> target(2000);
  // Each entry gets its own alpha, repeating every 256 entries, so entry 300 holds 0x2C. An alpha
  // taken from a palette colour or a neighbour would show up.
  for (size_t i = 0; i < target.size(); ++i) target[i] = static_cast<uint32_t>(i & 0xFF) << 24;
  Util_GetRandomGenerator().Seed(5);
  Arena_MixClothingColours(target.data(), 2000, 0.75f, home, 2, away, 2);
  int32_t from_home = 0;
  for (size_t i = 0; i < target.size(); ++i) {
    EXPECT_EQ(target[i] >> 24, i & 0xFF);
    const uint32_t c = target[i] & 0xFFFFFFu;
    from_home += c == 0x111111u || c == 0x222222u;
    EXPECT_TRUE(c == 0x111111u || c == 0x222222u || c == 0x333333u || c == 0x444444u);
  }
  // Allows 1420 to 1580 home colours out of 2000. The standard deviation of the share is about
  // 0.01, so the tolerance is roughly four of them.
  EXPECT_NEAR(from_home / 2000.0, 0.75, 0.04);
  // One palette item as both: a share of 0 or 1 still draws from it.
  for (float x : {0.0f, 1.0f}) {
    Arena_MixClothingColours(target.data(), 2000, x, home, 2, home, 2);
    for (uint32_t t : target) EXPECT_TRUE((t & 0xFFFFFFu) == 0x111111u || (t & 0xFFFFFFu) == 0x222222u);
  }
  // A missing palette is replaced by the other; without both nothing changes.
  Arena_MixClothingColours(target.data(), 2000, 1.0f, nullptr, 0, away, 2);
  for (uint32_t t : target) EXPECT_TRUE((t & 0xFFFFFFu) == 0x333333u || (t & 0xFFFFFFu) == 0x444444u);
  const std::vector<uint32_t> kept = target;
  Arena_MixClothingColours(target.data(), 2000, 1.0f, nullptr, 0, nullptr, 0);
  EXPECT_EQ(target, kept);
}

TEST(CrowdRenderer, DetailSettingsTheLevelTableAndThePrototypes) {
  struct CASE {
    int32_t detail, sideline;
    float cutoff;
  };
  // Among these cases the sideline flag changes the result only at detail 0, from 5 to minus
  // infinity.
  const CASE cases[] = {{0, 0, 5.0f}, {1, 0, 300.0f}, {2, 0, 1000.0f}, {1, 1, 300.0f}, {0, 1, -INFINITY}};
  for (const CASE& c : cases) EXPECT_EQ(Arena_GetCrowdDetailCutoff(c.detail, c.sideline), c.cutoff);
  // Detail 0 with sideline characters: no row below the cut-off, so every
  // group of the stadium is a card row and no seat is looked at.
  CROWD_LOD_TABLE t = Arena_GetCrowdStartLodTable();
  t.cutoff = Arena_GetCrowdDetailCutoff(0, 1);
  CROWD_DRAW_PARAMS p{};
  Arena_FillCrowdDrawParams(1350.0f, &p);
  Arena_PackCrowdLodTable(t, &p);
  // The infinite cut-off has to fit a 16-bit height, so it is packed as the smallest one.
  EXPECT_EQ(p.lod_heights[3], INT16_MIN);
  EXPECT_EQ(p.lod_end[3], FLT_MAX);
  EXPECT_FLOAT_EQ(p.lod_factor, 1.0f / 3.0f);
  BOUND_DATA stadium(CrowdWriter_MakeStadium());
  ASSERT_NE(stadium.data, nullptr);
  // Sized for the worst case: six card indices for each group if all become cards, and one list
  // entry for each seat.
  std::vector<uint16_t> cards(6 * stadium.data->group_count), seats(stadium.data->seat_count);
  CROWD_SELECTION sel{};
  sel.card_indices = cards.data();
  sel.seat_list = seats.data();
  CROWD_VIEW view{};
  view.projection_scale = 1.0f;
  Arena_SelectCrowdCards(*stadium.data, view, p, 0.0f, &sel);
  EXPECT_EQ(sel.card_rows, static_cast<int32_t>(stadium.data->group_count));
  EXPECT_EQ(sel.seat_list_count, 0);
  // The gameplay camera's styles 5 and 7 lower the limits.
  const CROWD_LOD_TABLE a = Arena_AdjustCrowdLodTable(Arena_GetCrowdStartLodTable(), 400.0f, 5);
  // With 400 passed, the height ends at -100 and the cut-off at 950, which rises by only half of
  // the 400. Style 1 below ignores the 400 altogether.
  EXPECT_FLOAT_EQ(a.heights[0], -250.0f - 250.0f + 400.0f);
  EXPECT_FLOAT_EQ(a.cutoff, 1000.0f - 250.0f + 200.0f);
  const CROWD_LOD_TABLE b = Arena_AdjustCrowdLodTable(Arena_GetCrowdStartLodTable(), 400.0f, 1);
  EXPECT_FLOAT_EQ(b.heights[2], 750.0f);
  EXPECT_FLOAT_EQ(b.cutoff, 1000.0f);
  // Prototypes: 14, 13, 13, 10, 10 of models 1..5; models 4 and 5 use
  // skeleton and machine 1.
  int32_t per_model[6] = {};
  for (int32_t j = 0; j < CROWD_PROTOTYPE_COUNT; ++j) {
    const int32_t m = Arena_GetPrototypeModel(j);
    ++per_model[m];
    EXPECT_EQ(Arena_GetPrototypeFsm(j), m > 3 ? 1 : 0);
  }
  EXPECT_EQ(per_model[1], 14);
  EXPECT_EQ(per_model[4], 10);
  EXPECT_EQ(Arena_GetPrototypeVariant(13), 1);
  EXPECT_EQ(Arena_GetPrototypeVariant(59), 3);
  char16_t name[40];
  Arena_FormatCrowdMeshName(1, 0, 3, name, 40);
  EXPECT_EQ(std::u16string(name), u"crowd01_lod0_bodyShape");
}

TEST(CrowdRenderer, WithoutItsPackageTheStandIsEmpty) {
  // Starting must cope with nothing loaded, and each query then has its own answer for "nothing":
  // 0, -1 or null. The facing pointer may be null too.
  Arena_StartCrowd(0);
  EXPECT_EQ(Arena_IsCrowdActive(), 0);
  EXPECT_EQ(Arena_GetSlotForPoseSlot(0), -1);
  EXPECT_EQ(Arena_GetCrowd(), nullptr);
  float p[4];
  EXPECT_EQ(Arena_GetRandomCrowdPoint(p, nullptr), 0);
  Arena_StopCrowd();
}

TEST(CrowdMood, BandsOfTheMomentumForcedMoodsAndTheGamesEnd) {
  // The momentum is kept between tests, so it is reset first; neutral momentum then sits in the
  // middle of the band of mood 0.
  Audio_ResetMomentum();
  EXPECT_EQ(Presentation_GetCrowdMood(0), 0);
  EXPECT_FLOAT_EQ(Presentation_GetCrowdMoodProgress(0), 0.5f);
  Presentation_ForceCrowdMood(6);
  EXPECT_EQ(Presentation_GetCrowdMood(1), 6);
  EXPECT_FLOAT_EQ(Presentation_GetCrowdMoodProgress(1), 1.0f);
  // -1 lifts the forced mood; left in place, it would hide the end-of-game moods checked next.
  Presentation_ForceCrowdMood(-1);
  // Static, so the pointer handed over stays valid even if a failure keeps the later reset from
  // running.
  static PRESENTATION_MOOD_SERVICES s;
  s.is_game_over = [] { return 1; };
  s.side_won = [](int32_t side) { return side == 0 ? 1 : 0; };
  Presentation_SetCrowdMoodServices(&s);
  EXPECT_EQ(Presentation_GetCrowdMood(0), 5);
  EXPECT_EQ(Presentation_GetCrowdMood(1), 1);
  Presentation_SetCrowdMoodServices(nullptr);
  // The bands cover -100..100 without gaps, each mood once.
  int32_t seen = 0;
  for (int32_t i = 0; i < PRESENTATION_MOOD_BANDS; ++i) {
    const PRESENTATION_MOOD_BAND& b = Presentation_CrowdMoodBands[i];
    EXPECT_LT(b.low, b.high);
    if (i > 0) {
      EXPECT_EQ(b.low, Presentation_CrowdMoodBands[i - 1].high);
    }
    seen |= 1 << b.mood;
  }
  // 0x7F has bits 0 to 6 set, one for each of the seven moods.
  EXPECT_EQ(seen, 0x7F);
}

}  // namespace
}  // namespace crowd_renderer_test
