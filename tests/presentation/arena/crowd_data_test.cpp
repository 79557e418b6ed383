#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "tools/anim/crowd_clips.h"
#include "presentation/arena/arena_init.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "presentation/arena/crowd/crowd_data.h"
#include "tools/crowd/crowd_writer.h"

namespace crowd_data_test {
namespace {

// A blob copied into window memory (bound data keeps window offsets).
struct WINDOW_BLOB {
  uint8_t* bytes = nullptr;
  uint64_t size = 0;
  uint64_t pages = 0;
  explicit WINDOW_BLOB(const std::vector<uint8_t>& data) : size(data.size()) {
    pages = (size + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    bytes = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
    std::memcpy(bytes, data.data(), size);
  }
  ~WINDOW_BLOB() { Window_FreePages(bytes, pages); }
  WINDOW_BLOB(const WINDOW_BLOB&) = delete;
  WINDOW_BLOB& operator=(const WINDOW_BLOB&) = delete;
};

// A camera at the court's centre, 300 cm up, looking along +z, with
// planes wide enough to see the whole stand in front of it.
CROWD_VIEW OpenView() {
  CROWD_VIEW v{};
  for (auto& p : v.planes) {
    p[0] = p[1] = p[2] = 0.0f;
    p[3] = 1e9f;
  }
  v.camera[1] = 300.0f;
  v.forward[2] = 1.0f;
  v.projection_scale = 1.0f;
  return v;
}

CROWD_DRAW_PARAMS StartParams() {
  CROWD_DRAW_PARAMS p{};
  p.reference[1] = 1000.0f;
  p.reference[3] = 1.0f;
  p.lod_end[0] = 300.0f;
  p.lod_end[1] = 600.0f;
  p.lod_end[2] = 900.0f;
  p.lod_end[3] = FLT_MAX;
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

struct SELECTION_BUFFERS {
  std::vector<uint16_t> cards, seats;
  std::vector<CROWD_INSTANCE_RECORD> records;
  std::vector<uint32_t> entries;
  CROWD_SELECTION sel{};
  explicit SELECTION_BUFFERS(const CROWD_DATA_HEADER& d)
      : cards(6 * d.group_count + 1), seats(d.seat_count + 1), records(d.seat_count + 1), entries(d.seat_count + 1) {
    sel.card_indices = cards.data();
    sel.seat_list = seats.data();
    sel.records = records.data();
    sel.entries = entries.data();
  }
};

std::vector<CROWD_POSE_BOUNDS> UnitBounds() {
  std::vector<CROWD_POSE_BOUNDS> b(CROWD_POSE_SLOT_COUNT);
  for (auto& x : b) {
    x.root[1] = 60.0f;
    x.radius = 100.0f;
    x.variant = 2.0f;
    x.scale = 0.9f;
  }
  return b;
}

TEST(CrowdData, TheStadiumBindsAndUnbindsBackToItsBytes) {
  const std::vector<uint8_t> stored = CrowdWriter_BuildData(CrowdWriter_MakeStadium());
  WINDOW_BLOB blob(stored);
  CROWD_DATA_HEADER* d = Arena_BindCrowdData(blob.bytes, blob.size);
  ASSERT_NE(d, nullptr);
  EXPECT_GE(d->seat_count, 1900u);
  EXPECT_LE(d->seat_count, 2100u);
  EXPECT_GT(d->first_seat_group, 0u);
  // Bound tables point inside the blob.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(d->groups.get()), blob.bytes + sizeof(CROWD_DATA_HEADER));
  EXPECT_EQ(d->seats.get()[d->seat_count - 1].pose_slot < CROWD_POSE_SLOT_COUNT, true);
  Arena_UnbindCrowdData(d);
  EXPECT_EQ(0, std::memcmp(blob.bytes, stored.data(), stored.size()));
}

TEST(CrowdData, DamagedDataIsRefusedWholeAndLeftAsStored) {
  CROWD_DATA_DESC base = CrowdWriter_MakeStadium();
  struct CASE {
    const char* what;
    void (*desc)(CROWD_DATA_DESC* d);
    void (*bytes)(std::vector<uint8_t>* b);
    int32_t accepted;
  };
  const CASE cases[] = {
      {"110 types", [](CROWD_DATA_DESC* d) { d->type_count = 110; }, nullptr, 1},
      {"111 types", [](CROWD_DATA_DESC* d) { d->type_count = 111; }, nullptr, 0},
      {"no type rows", [](CROWD_DATA_DESC* d) { d->type_rows = 0; }, nullptr, 0},
      {"group past the seats",
       [](CROWD_DATA_DESC* d) { d->groups.back().seat_count += 1; }, nullptr, 0},
      {"first seat group past the groups",
       [](CROWD_DATA_DESC* d) { d->first_seat_group = d->groups.size() + 1; }, nullptr, 0},
      {"card vertices running past the end", nullptr,
       [](std::vector<uint8_t>* b) {
         const uint32_t v = static_cast<uint32_t>(b->size() - 8 - 44 + 1);
         std::memcpy(b->data() + 44, &v, 4);
       },
       0},
      {"wrong magic", nullptr, [](std::vector<uint8_t>* b) { (*b)[0] ^= 1; }, 0},
      {"seats pointer past the end",
       nullptr, [](std::vector<uint8_t>* b) {
         uint32_t v;
         std::memcpy(&v, b->data() + 48, 4);
         v += 16;
         std::memcpy(b->data() + 48, &v, 4);
       },
       0},
      {"truncated", nullptr, [](std::vector<uint8_t>* b) { b->resize(b->size() - 1); }, 0},
      {"two seat groups sharing seats",
       [](CROWD_DATA_DESC* d) {
         d->groups.push_back(d->groups.back());
         for (int32_t k = 0; k < 4; ++k) d->cards.push_back(d->cards[d->cards.size() - 4]);
       },
       nullptr, 0},
      {"groups over the header", nullptr,
       [](std::vector<uint8_t>* b) {
         const uint32_t v = static_cast<uint32_t>(0 - 40 + 1);
         std::memcpy(b->data() + 40, &v, 4);
       },
       0},
  };
  for (const CASE& c : cases) {
    CROWD_DATA_DESC d = base;
    if (c.desc) c.desc(&d);
    std::vector<uint8_t> bytes = CrowdWriter_BuildData(d);
    if (c.bytes) c.bytes(&bytes);
    WINDOW_BLOB blob(bytes);
    const bool bound = Arena_BindCrowdData(blob.bytes, blob.size) != nullptr;
    EXPECT_EQ(bound, c.accepted != 0) << c.what;
    if (!bound) {
      EXPECT_EQ(0, std::memcmp(blob.bytes, bytes.data(), bytes.size())) << c.what;
    }
  }
}

// Selection over the stadium: the rows above the cut-off are cards, the
// rest show their seats; density and the far end decide the rest.
TEST(CrowdData, SelectionFollowsTheCutOffTheFarEndAndTheDensity) {
  WINDOW_BLOB blob(CrowdWriter_BuildData(CrowdWriter_MakeStadium()));
  CROWD_DATA_HEADER* d = Arena_BindCrowdData(blob.bytes, blob.size);
  ASSERT_NE(d, nullptr);
  const CROWD_VIEW view = OpenView();
  const auto bounds = UnitBounds();

  // Start-up table: the largest float far end makes no card by distance.
  CROWD_DRAW_PARAMS p = StartParams();
  SELECTION_BUFFERS a(*d);
  Arena_SelectCrowdCards(*d, view, p, 100.0f, &a.sel);
  EXPECT_EQ(a.sel.card_index_count, 0);
  EXPECT_GE(a.sel.card_rows, static_cast<int32_t>(d->first_seat_group));
  int32_t below = 0;
  for (uint32_t g = d->first_seat_group; g < d->group_count; ++g)
    if (d->card_vertices.get()[4 * g].y < 1000) below += d->groups.get()[g].seat_count;
  EXPECT_EQ(a.sel.seat_list_count, below);

  // Density 0 hides every seat; density 1 shows those under 255.
  Arena_SelectCrowdSeats(*d, view, p, bounds.data(), 0.0f, &a.sel);
  EXPECT_EQ(a.sel.record_count, 0);
  Arena_SelectCrowdSeats(*d, view, p, bounds.data(), 1.0f, &a.sel);
  int32_t shown = 0;
  for (int32_t i = 0; i < a.sel.seat_list_count; ++i) shown += d->seats.get()[a.seats[i]].density_threshold < 255;
  EXPECT_EQ(a.sel.record_count, shown);
  for (int32_t i = 0; i < a.sel.record_count; ++i) EXPECT_LE(a.entries[i] & 3u, 3u);

  // A cut-off at minus infinity: every group is a card row, no seat.
  p.lod_heights[3] = INT16_MIN;
  Arena_SelectCrowdCards(*d, view, p, 100.0f, &a.sel);
  EXPECT_EQ(a.sel.card_rows, static_cast<int32_t>(d->group_count));
  EXPECT_EQ(a.sel.seat_list_count, 0);

  // A cut-off above every row leaves the card-only rows.
  p.lod_heights[3] = INT16_MAX;
  Arena_SelectCrowdCards(*d, view, p, 100.0f, &a.sel);
  EXPECT_EQ(a.sel.card_rows, static_cast<int32_t>(d->first_seat_group));

  // A near far end turns every visible row into a card quad.
  p.lod_heights[3] = 1000;
  p.lod_end[3] = 1.0f;
  Arena_SelectCrowdCards(*d, view, p, 100.0f, &a.sel);
  EXPECT_GT(a.sel.card_index_count, 0);
  EXPECT_EQ(a.sel.card_index_count % 6, 0);
  EXPECT_LT(a.sel.seat_list_count, below);
}

// One row pinned at x = z = 0 keeps its seats at any distance; another,
// as far, becomes a card; an all-behind row is culled.
TEST(CrowdData, ARowStartingAtTheOriginAlwaysShowsItsSeats) {
  CROWD_DATA_DESC desc;
  const float pinned_start[3] = {0, 0, 0}, pinned_end[3] = {400, 0, 5000};
  const float far_start[3] = {10, -10, 5000}, far_end[3] = {400, -10, 5000};
  const float behind_start[3] = {10, -20, -5000}, behind_end[3] = {400, -20, -5000};
  CrowdWriter_AddRow(&desc, pinned_start, pinned_end, 100.0f, 4, 1);
  CrowdWriter_AddRow(&desc, far_start, far_end, 100.0f, 4, 2);
  CrowdWriter_AddRow(&desc, behind_start, behind_end, 100.0f, 4, 3);
  WINDOW_BLOB blob(CrowdWriter_BuildData(desc));
  CROWD_DATA_HEADER* d = Arena_BindCrowdData(blob.bytes, blob.size);
  ASSERT_NE(d, nullptr);
  CROWD_VIEW view = OpenView();
  view.planes[0][2] = 1.0f;  // z >= -100 only
  view.planes[0][3] = 100.0f;
  CROWD_DRAW_PARAMS p = StartParams();
  p.lod_end[3] = 10.0f;
  SELECTION_BUFFERS a(*d);
  Arena_SelectCrowdCards(*d, view, p, 0.0f, &a.sel);
  EXPECT_EQ(a.sel.card_rows, 0);
  EXPECT_EQ(a.sel.seat_list_count, 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(a.seats[i], i);
  ASSERT_EQ(a.sel.card_index_count, 6);
  const uint16_t quad[6] = {7, 6, 4, 4, 6, 5};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(a.cards[i], quad[i]);
}

// The bake's atlas: 60 types in 4 rows of 15 cells, 120 x 240 cm each;
// atlas mode 1 doubles the height and puts odd columns a block of rows lower.
TEST(CrowdData, TheAtlasCellsAndAtlasModeOne) {
  CROWD_DATA_HEADER h{};
  h.type_count = 60;
  h.type_rows = 4;
  h.cell_width = 120.0f;
  h.cell_height = 240.0f;
  std::vector<CROWD_SEAT_RECORD> cells(Arena_GetCrowdCardRecordCount(h));
  ASSERT_EQ(cells.size(), 4u * 17u);
  EXPECT_EQ(Arena_BuildCrowdCardRecords(h, cells.data(), 10), 0);
  ASSERT_EQ(Arena_BuildCrowdCardRecords(h, cells.data(), static_cast<int32_t>(cells.size())), 68);
  float hw = 0, hh = 0;
  Arena_GetCrowdAtlasExtent(h, &hw, &hh);
  EXPECT_FLOAT_EQ(hw, 900.0f);
  EXPECT_FLOAT_EQ(hh, 480.0f);
  EXPECT_EQ(Arena_GetCrowdAtlasTargetHeight(h, 256), 256);
  // Row 1, column 0: slot 15 centred in the first cell; the end records
  // outside the row carry their neighbours' slots.
  const CROWD_SEAT_RECORD* row1 = &cells[17];
  EXPECT_EQ(row1[1].pose_slot, 15);
  EXPECT_EQ(row1[1].x, -840);
  EXPECT_EQ(row1[1].y, 240 - 237);
  EXPECT_EQ(row1[15].x, 840);
  EXPECT_EQ(row1[0].pose_slot, 15);
  EXPECT_EQ(row1[0].x, 960);
  EXPECT_EQ(row1[16].pose_slot, 29);
  EXPECT_EQ(row1[16].x, -960);
  h.atlas_mode = 1;
  ASSERT_EQ(Arena_BuildCrowdCardRecords(h, cells.data(), static_cast<int32_t>(cells.size())), 68);
  Arena_GetCrowdAtlasExtent(h, &hw, &hh);
  EXPECT_FLOAT_EQ(hh, 960.0f);
  EXPECT_EQ(Arena_GetCrowdAtlasTargetHeight(h, 256), 512);
  EXPECT_EQ(row1[1].y, -240 - 237);     // even column: row 1 of the upper block
  EXPECT_EQ(row1[2].y, 3 * 240 - 237);  // odd column: a block of rows lower in the atlas
}

TEST(CrowdData, RecordsRampsAndLevels) {
  CROWD_DRAW_PARAMS p = StartParams();
  // Fade: a constant while near >= far values; a ramp between the ranges.
  EXPECT_FLOAT_EQ(Arena_GetCrowdFade(p, 500.0f), 0.0f);
  p.fade_far_value = 1.0f;
  EXPECT_FLOAT_EQ(Arena_GetCrowdFade(p, 200.0f), 0.5f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdFade(p, 1000.0f), 1.0f);
  p.fade_near = 300.0f;
  EXPECT_FLOAT_EQ(Arena_GetCrowdFade(p, 299.0f), 0.0f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdFade(p, 300.0f), 1.0f);
  // Height: t squared inside the band, 0 outside it.
  EXPECT_FLOAT_EQ(Arena_GetCrowdHeightValue(p, 675.0f), 0.25f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdHeightValue(p, 2000.0f), 0.0f);
  p.height_floor = 2.0f;
  EXPECT_FLOAT_EQ(Arena_GetCrowdHeightValue(p, 675.0f), 0.0f);

  // The record of a seat facing a quarter turn: the reference point turns
  // with it; format 0 reads two 16-bit values and keeps fade in c[3].
  CROWD_DATA_HEADER h{};
  CROWD_SEAT_RECORD s{};
  s.x = 100;
  s.facing = 16384;
  s.tint[0] = 64;
  s.u = 0;
  s.v = 255;
  CROWD_POSE_BOUNDS b{};
  b.variant = 3.0f;
  b.scale = 0.9f;
  const float reference[4] = {0.0f, 1000.0f, 0.0f, 1.0f};
  CROWD_INSTANCE_RECORD r{};
  h.seat_format = 1;
  Arena_WriteCrowdRecord(h, s, b, reference, 0.5f, 0.25f, &r);
  EXPECT_NEAR(r.facing, 1.5708f, 1e-3f);
  EXPECT_FLOAT_EQ(r.a, 3.0f);
  EXPECT_FLOAT_EQ(r.c[0], 0.5f);
  EXPECT_FLOAT_EQ(r.u, 0.5f / 256.0f);
  EXPECT_FLOAT_EQ(r.v, 255.5f / 256.0f);
  EXPECT_NEAR(r.reference[0], 0.0f, 1e-2f);
  EXPECT_NEAR(r.reference[2], 100.0f, 1e-2f);
  EXPECT_FLOAT_EQ(r.height, 0.25f);
  h.seat_format = 0;
  Arena_WriteCrowdRecord(h, s, b, reference, 0.5f, 0.25f, &r);
  EXPECT_FLOAT_EQ(r.a, 64.0f / 32768.0f);
  EXPECT_FLOAT_EQ(r.c[0], 3.0f);
  EXPECT_FLOAT_EQ(r.c[3], 0.5f);
  EXPECT_FLOAT_EQ(r.height, 0.0f);

  EXPECT_FLOAT_EQ(Arena_FloorToFloat(-1.5f), -2.0f);
  EXPECT_TRUE(std::isinf(Arena_FloorToFloat(-INFINITY)));
}

// "crowd.iff" loaded with the crowd handlers: its data binds in place, and
// unbinding gives back the stored bytes; a damaged item in a package is
// cleared, so a look-up finds no data.
struct CrowdPackage : ::testing::Test {
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Arena_RegisterCrowdDataHandler();
    Arena_RegisterCrowdAnimHandler();
    Anim_RegisterClipHandlers();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
  }
  void TearDown() override {
    Util_UnloadContextByHash(kContext);
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_GetTextureResourceHandler()->Unlink();
    test_support::ResetResourceRegistry();
  }
  int Load(const std::vector<uint8_t>& package) {
    files.Add("crowd.iff", package);
    return Util_LoadContext(&context, kContext, u"pkgmem:crowd.iff", 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, 1, 1);
  }
  static constexpr uint32_t kContext = CROWDANIM_CONTEXT;  // the crowd package's context
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
};

TEST_F(CrowdPackage, TheCrowdPackageBindsAndUnbindsBackToItsBytes) {
  std::vector<uint8_t> package;
  ASSERT_TRUE(CrowdWriter_BuildPackage(&package));
  ASSERT_EQ(Load(package), 1);
  auto* data = static_cast<CROWD_DATA_HEADER*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, kContext, CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(data, nullptr);
  const std::vector<uint8_t> stored = CrowdWriter_StadiumData();
  EXPECT_NE(0, std::memcmp(data, stored.data(), stored.size())) << "bound in place";
  EXPECT_EQ(data->seats.get()[0].x, reinterpret_cast<const CROWD_SEAT_RECORD*>(
                                        stored.data() + stored.size() - 16 * data->seat_count)[0].x);
  auto* fsm = static_cast<CROWDANIM_FSM*>(Util_FindResource(KZRESOURCE_DATA_KIND, kContext, CrowdWriter_MachineName(1, 1),
                                                            CROWDANIM_FSM_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(fsm, nullptr);
  EXPECT_EQ(fsm->state_count, 34);
  // Every state finds its clips in the package, each of positive length.
  ASSERT_EQ(Arena_ResolveCrowdAnims(fsm), 1);
  for (int32_t i = 0; i < fsm->state_count; ++i) EXPECT_GT(fsm->states.get()[i].anim->duration, 0.0f);
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(kContext, CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, &holder);
  ASSERT_TRUE(item && holder);
  CROWDDATA_RESOURCE_HANDLER handler;
  EXPECT_EQ(handler.Unbind(item, holder->header), 1);
  EXPECT_EQ(0, std::memcmp(data, stored.data(), stored.size()));
  EXPECT_EQ(handler.Bind(item, holder->header), 1);
  EXPECT_NE(0, std::memcmp(data, stored.data(), stored.size()));
}

// The game's celebration table finds its ten clips in the crowd package:
// on the crowd skeleton, as long as described, standing at their middle;
// the package is the same bytes on every build.
TEST_F(CrowdPackage, TheSpectatorsCelebrationsResolveToStandingCrowdClips) {
  std::vector<uint8_t> package, again;
  ASSERT_TRUE(CrowdWriter_BuildPackage(&package));
  ASSERT_TRUE(CrowdWriter_BuildPackage(&again));
  EXPECT_EQ(package, again);
  ASSERT_EQ(Load(package), 1);
  for (int32_t row = 0; row < ACTOR_CELEBRATION_ROWS; ++row)
    for (int32_t column = 0; column < ACTOR_CELEBRATION_COLUMNS; ++column) {
      SCOPED_TRACE(row * 2 + column);
      ANIM_REF ref{Actor_GetCelebrationEntry(row, column)->name_hash, {}};
      const ANIM_CLIP* clip = Anim_ResolveNameHash(&ref);
      ASSERT_NE(clip, nullptr);
      const CLIP_DESCRIPTION d = CrowdClips_DescribeCelebration(row, column);
      EXPECT_EQ((clip->word_a >> 8) & 63u, CROWD_CLIP_JOINTS);
      EXPECT_FLOAT_EQ(clip->duration, d.duration);
      EXPECT_GE(Anim_SampleRootHeight(clip, clip->duration * 0.5f), 80.0f);
    }
}

TEST_F(CrowdPackage, ADamagedCrowdDataItemIsCleared) {
  std::vector<uint8_t> bytes = CrowdWriter_StadiumData();
  bytes[12] = 111;  // types
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = bytes;
  d.blocks.push_back(block);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = CROWDDATA_ITEM_NAME;
  item.type_hash = CROWDDATA_RESOURCE_TYPE;
  item.offsets = {0};
  d.items.push_back(item);
  std::vector<uint8_t> package;
  ASSERT_TRUE(PackageWriter_Build(d, &package));
  ASSERT_EQ(Load(package), 1);
  EXPECT_EQ(Util_FindResource(KZRESOURCE_DATA_KIND, kContext, CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, 0, nullptr, 0),
            nullptr);
}

}  // namespace
}  // namespace crowd_data_test
