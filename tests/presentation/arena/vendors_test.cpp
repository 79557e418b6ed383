// Concourse vendors over the crowd package's 19 vendor clips: route node
// names, how a segment starts (flat, stop sides, stairs), the loop fit,
// and a vendor walking a made-up route with a stop and a flight of stairs
// until it is back at point 0, arriving on every point.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/matrix.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/arena/crowd/vendors.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/scene/draw_groups.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/scene_instance.h"
#include "render/view/view.h"
#include "tests/presentation/arena/crowd_package_fixture.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tools/anim/vendor_clips.h"
#include "tools/crowd/vendor_routes.h"
#include "tools/players/player_content_writer.h"

namespace vendors_test {
namespace {

class VENDORS : public ::testing::Test {
 protected:
  void SetUp() override {
    package.Load();
    ASSERT_EQ(Arena_LoadVendorAnimations(), 1) << "the crowd package ships all 19";
  }
  void TearDown() override { package.Unload(); }

  static VENDOR_PATH Path(const std::vector<std::vector<float>>& points, const std::vector<uint32_t>& flags) {
    VENDOR_PATH p{};
    for (size_t k = 0; k < points.size(); ++k) {
      for (int32_t c = 0; c < 3; ++c) p.points[k][c] = points[k][c];
      p.points[k][3] = 1.0f;
      p.flags[k] = k < flags.size() ? flags[k] : 0u;
    }
    p.count = static_cast<int32_t>(points.size());
    return p;
  }
  ARENA_VENDOR Vendor(const VENDOR_PATH* path) {
    ARENA_VENDOR v{};
    v.node = reinterpret_cast<const GFX_MODEL*>(&node_stand_in);
    v.mesh = 0;
    v.path = path;
    return v;
  }

  crowd_package_fixture::CROWD_PACKAGE package;
  int32_t node_stand_in = 0;
};

TEST(VendorNames, FourPartsOrMoreNameARoutePoint) {
  struct CASE {
    const char16_t* name;
    int32_t ok;
    std::u16string prefix;
    int32_t route, point, tag;
  };
  const CASE cases[] = {
      {u"Walk_Through_3_12_vendorShape", 1, u"walk_through", 3, 12, 1},
      {u"stop_left_7x_2_VENDORSHAPE", 1, u"stop_left", 7, 2, 1},
      {u"a_b_1_2", 1, u"a_b", 1, 2, 0},
      {u"a_b_1_2_otherShape", 1, u"a_b", 1, 2, 0},
      {u"a_b_1", 0, u"", 0, 0, 0},
      {u"plain", 0, u"", 0, 0, 0},
  };
  for (const CASE& c : cases) {
    char16_t prefix[64] = {};
    int32_t route = 0, point = 0, tag = -1;
    EXPECT_EQ(Arena_ParseVendorNodeName(c.name, prefix, 64, &route, &point, &tag), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(std::u16string(prefix), c.prefix);
    EXPECT_EQ(route, c.route);
    EXPECT_EQ(point, c.point);
    EXPECT_EQ(tag, c.tag);
  }
  EXPECT_EQ(Arena_ParseDigits(u"120abc"), 120);
  EXPECT_EQ(Arena_ParseDigits(u"x1"), 0);
  // A prefix that is none of the five point kinds is no route point.
  EXPECT_EQ(Arena_GetVendorPointKind(u"walk_through"), -1);
  EXPECT_EQ(Arena_BuildVendorPaths(nullptr, nullptr), 0);
}

// Flat segments start the walk-through or a stop set by the point's side;
// a rise above 30.48 cm starts the stairs, 30 cm does not.
TEST_F(VENDORS, TheRiseAndThePointsSideChooseTheSegmentsFirstAnimation) {
  struct CASE {
    float rise;
    uint32_t flags;
    int32_t state;
  };
  for (const CASE& c : {CASE{0.0f, 0, 16}, CASE{30.0f, 0, 16}, CASE{-30.0f, 0, 16}, CASE{31.0f, 0, 9},
                        CASE{-31.0f, 0, 6}, CASE{0.0f, 1, 3}, CASE{0.0f, 2, 0}, CASE{31.0f, 1, 9}}) {
    const VENDOR_PATH path = Path({{0, 0, 0}, {0, c.rise, 300}}, {c.flags});
    ARENA_VENDOR v = Vendor(&path);
    Arena_StartVendorSegment(&v);
    EXPECT_EQ(v.state, c.state) << c.rise << " " << c.flags;
    EXPECT_EQ(v.anchor[2], 0.0f);
    EXPECT_EQ(v.time, 0.0f);
  }
}

// A flight with no floor length (one point straight above the other)
// climbs nothing along the floor: every height stays finite, the middle
// starts at the lower point's height and aims at the upper one's.
TEST_F(VENDORS, ASegmentWithoutFloorLengthHasNoSlope) {
  const VENDOR_PATH path = Path({{100, 0, 100}, {100, 120, 100}}, {});
  ARENA_VENDOR v = Vendor(&path);
  Arena_StartVendorSegment(&v);
  ASSERT_EQ(v.state, 9);
  EXPECT_TRUE(std::isfinite(v.offset[1]));
  EXPECT_NEAR(v.offset[1], 0.0f + VENDOR_CLIP_ROOT_HEIGHT - (VENDOR_CLIP_ROOT_HEIGHT + VendorClips_Rise(9)), 0.5f);
  Arena_StartVendorMiddle(&v, 9, 10, 11);
  EXPECT_FLOAT_EQ(v.anchor[1], 0.0f);
  EXPECT_FLOAT_EQ(v.offset[1], 120.0f);
  Arena_StartVendorLeave(&v, 11, 12);
  for (float x : v.anchor) EXPECT_TRUE(std::isfinite(x));
  EXPECT_FLOAT_EQ(v.anchor[1], 120.0f);
  KZMATRIX m;
  Arena_PlaceVendor(&v, &m);
  for (int32_t c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(m.m[3][c]));
}

// The walk loop travels 120 cm a cycle: 180 cm is 1.5 cycles and rounds
// up to 2 cycles of 90 cm; 160 cm rounds down to one of 160 cm. The fit
// works in the loop's own frame whatever the heading.
TEST_F(VENDORS, ALoopFitRoundsItsCyclesAndStretchesEachToTheTarget) {
  const ANIM_CLIP* loop = Arena_GetVendorAnimation(17);
  ASSERT_NE(loop, nullptr);
  struct CASE {
    float target[4];
    float cycles, end_z;
  };
  for (const CASE& c : {CASE{{0, 0, 180, 1}, 2.0f, 90.0f}, CASE{{180, 0, 0, 1}, 2.0f, 90.0f},
                        CASE{{0, 0, 160, 1}, 1.0f, 160.0f}, CASE{{0, 0, 20, 1}, 1.0f, 20.0f}}) {
    const float anchor[4] = {0, 0, 0, 1};
    float scale[4], offset[4], end[4], length = 0.0f;
    Arena_FitVendorLoop(loop, anchor, c.target, scale, offset, end, &length);
    EXPECT_NEAR(length, c.cycles * loop->duration, 1e-4f) << c.target[0] << "," << c.target[2];
    EXPECT_NEAR(end[2], c.end_z, 0.05f);
    EXPECT_NEAR(end[0], 0.0f, 0.05f);
    EXPECT_NEAR(end[1], 0.0f, 0.05f) << "no rise: the height offset is spread over the cycles";
  }
  // The serve loop does not travel: one cycle slides it to the target.
  const ANIM_CLIP* serve = Arena_GetVendorAnimation(4);
  const float anchor[4] = {0, 0, 0, 1}, target[4] = {0, 0, 30, 1};
  float scale[4], offset[4], end[4], length = 0.0f;
  Arena_FitVendorLoop(serve, anchor, target, scale, offset, end, &length);
  EXPECT_FLOAT_EQ(length, serve->duration);
  EXPECT_NEAR(offset[2], 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scale[2], 1.0f);
}

// A vendor on a four-point route (a stop facing the first side, a flight
// of stairs up and one down) walks it twice: it reaches every point in
// order, stands on each point as it leaves it, and after the last comes
// point 0 again.
TEST_F(VENDORS, AVendorWalksItsRouteArrivingOnEveryPointAndLoopsBackToTheFirst) {
  const VENDOR_PATH path = Path({{0, 0, 0}, {0, 0, 600}, {400, 0, 600}, {400, 90, 0}}, {0, 1, 0, 0});
  ARENA_VENDOR v = Vendor(&path);
  Arena_StartVendorSegment(&v);
  std::vector<int32_t> visited = {v.point_index};
  std::vector<int32_t> states;
  KZMATRIX before{};
  Arena_PlaceVendor(&v, &before);
  for (int32_t f = 0; f < 60 * 120 && visited.size() < 9; ++f) {
    const int32_t last = v.point_index;
    Arena_StepVendor(&v, 1.0f / 60.0f);
    if (states.empty() || states.back() != v.state) states.push_back(v.state);
    if (v.point_index != last) {
      visited.push_back(v.point_index);
      // It arrives on the point it now leaves from: the place before the
      // change is the point (within one frame's walk).
      const float* p = path.points[v.point_index];
      EXPECT_NEAR(before.m[3][0], p[0], 6.0f) << "arriving at " << v.point_index;
      EXPECT_NEAR(before.m[3][2], p[2], 6.0f) << "arriving at " << v.point_index;
      EXPECT_NEAR(before.m[3][1], p[1] + VENDOR_CLIP_ROOT_HEIGHT, 6.0f) << "arriving at " << v.point_index;
    }
    Arena_PlaceVendor(&v, &before);
    for (int32_t c = 0; c < 3; ++c) ASSERT_TRUE(std::isfinite(before.m[3][c])) << f;
  }
  EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
  // The stop at point 1 (first side), the stairs up after point 2, down
  // after point 3, and a turn at a corner.
  auto seen = [&](int32_t s) { return std::find(states.begin(), states.end(), s) != states.end(); };
  for (int32_t s : {3, 4, 5, 9, 10, 11, 6, 7, 8, 16, 17, 18}) EXPECT_TRUE(seen(s)) << "state " << s;
  EXPECT_TRUE(seen(12) || seen(14) || seen(15)) << "a turn at a corner";
}

// Without the path scene there are no vendors; stopping clears the flag.
TEST_F(VENDORS, WithoutAPathSceneThereAreNoVendors) {
  Arena_StartVendors();
  EXPECT_EQ(Arena_IsVendorsOn(), 1);
  EXPECT_EQ(Arena_GetVendorCount(), 0);
  Arena_UpdateVendors(1.0f / 60.0f);
  Arena_StopVendors();
  EXPECT_EQ(Arena_IsVendorsOn(), 0);
}

struct DEVICE : replay_device_fixture::REPLAY_DEVICE_TEST {
  void TestBody() override {}
  using REPLAY_DEVICE_TEST::Calls;
  using REPLAY_DEVICE_TEST::NewFrame;
  using REPLAY_DEVICE_TEST::Replay;
  using REPLAY_DEVICE_TEST::SetUp;
  using REPLAY_DEVICE_TEST::TearDown;
};

// The crowd model scene carries the two vendor bodies with their five
// meshes; a drawn vendor is one indexed draw of its own mesh and a vendor
// without a mesh is skipped.
TEST(VendorDraw, EachVendorWithBodyAndMeshIsOneDrawOfItsMesh) {
  DEVICE device;
  device.SetUp();
  if (device.IsSkipped()) GTEST_SKIP() << "no headless device";
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  crowd_package_fixture::CROWD_PACKAGE package;
  package.Load();
  CROWD_ATTENDANCE_SERVICES a;
  a.venue_capacity = [] { return 18000.0f; };
  a.Arena_ComputeCrowdLevel = [](float out[4]) { out[0] = out[1] = out[2] = out[3] = 0.8f; };
  Arena_SetCrowdAttendanceServices(&a);
  Arena_StartCrowd(0);
  GFX_SCENE_INSTANCE* scene = Arena_GetCrowdModelScene();
  ASSERT_NE(scene, nullptr);
  const GFX_MODEL* tray = scene->FindSkeleton(0x7AE44A07u);
  const GFX_MODEL* pack = scene->FindSkeleton(0x4CF37E94u);
  ASSERT_NE(tray, nullptr);
  ASSERT_NE(pack, nullptr);
  for (uint32_t mesh : {0x18C1E39Bu, 0x31095769u, 0x9F61C6F8u}) EXPECT_GE(Gfx_FindSkeletonMesh(tray, mesh), 0);
  for (uint32_t mesh : {0x62983E8Du, 0xCCF0AF1Cu}) EXPECT_GE(Gfx_FindSkeletonMesh(pack, mesh), 0);
  ASSERT_EQ(Arena_LoadVendorAnimations(), 1);
  VENDOR_PATH path{};
  path.count = 2;
  path.points[1][2] = 600.0f;
  ARENA_VENDOR v[3] = {};
  for (ARENA_VENDOR& x : v) {
    x.path = &path;
    x.state = 17;
    x.time = 0.3f;
    x.offset[2] = 500.0f;
  }
  v[0].node = tray;
  v[0].mesh = Gfx_FindSkeletonMesh(tray, 0x31095769u);
  v[1].node = pack;
  v[1].mesh = -1;  // idle
  v[2].node = pack;
  v[2].mesh = Gfx_FindSkeletonMesh(pack, 0xCCF0AF1Cu);
  device.NewFrame();
  EXPECT_EQ(Arena_DrawVendorRecords(3, v), 2);
  device.Replay();
  EXPECT_EQ(device.Calls(GFX_CMD_DRAW_INDEXED).size(), 2u);
  Arena_StopCrowd();
  Arena_SetCrowdAttendanceServices(nullptr);
  package.Unload();
  device.TearDown();
}

// A path scene of the given routes loaded beside the crowd package, as the
// stadium package carries it.
void LoadPaths(crowd_package_fixture::CROWD_PACKAGE* package, KZSTATICCONTEXT* context,
               const std::vector<VENDOR_ROUTE>& routes) {
  scene_writer::SCENE scene;
  scene.name = u"court_side";
  scene.name_hash = VENDOR_PATH_SCENE;
  scene.items3 = VendorRoutes_Items(routes);
  PLAYER_CONTENT_ITEM item;
  item.name_hash = VENDOR_PATH_SCENE;
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = scene_writer::SceneWriter_Build(scene);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PlayerContentWriter_BuildPackage({item}, &bytes), 1);
  package->files.Add("paths.iff", bytes);
  std::vector<uint8_t> work(256 * 1024);
  ASSERT_EQ(package_test::LoadPackage(context, VENDOR_PATH_CONTEXT, "paths.iff", &package->heap, &work), 1);
}

const GFX_SCENE_INSTANCE* PathScene() {
  return static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(KZRESOURCE_DATA_KIND, VENDOR_PATH_CONTEXT,
                                                                    VENDOR_PATH_SCENE, VENDOR_PATH_SCENE_TYPE, 0,
                                                                    nullptr, 0));
}

// A node whose prefix names an animation that is no point kind (the
// stairs-down start) is skipped and the route goes on past it; a route
// ends at its first missing point number.
TEST_F(VENDORS, ANodeOfNoPointKindIsSkippedButItsRouteGoesOn) {
  KZSTATICCONTEXT context;
  LoadPaths(&package, &context,
            {{{17, {0, 0, 0}}, {6, {0, 0, 300}}, {10, {0, 0, 600}}, {4, {300, 0, 600}}},
             {{1, {500, 45, 0}}, {7, {500, 45, 400}}}});
  VENDOR_PATH paths[VENDOR_MAX];
  ASSERT_EQ(Arena_BuildVendorPaths(PathScene(), paths), 2);
  ASSERT_EQ(paths[0].count, 3);
  EXPECT_EQ(paths[0].points[1][2], 600.0f) << "point 2 skipped";
  EXPECT_EQ(std::vector<uint32_t>(paths[0].flags, paths[0].flags + 3), (std::vector<uint32_t>{0, 0, 1}));
  ASSERT_EQ(paths[1].count, 2);
  EXPECT_EQ(paths[1].flags[0], 2u);
  EXPECT_EQ(paths[1].points[0][1], 45.0f);
  Util_UnloadContextByHash(VENDOR_PATH_CONTEXT);
}

// The default stadium's three routes: each vendor walks its whole route,
// on the stairs and at the stops, and comes back to point 0; each frame's
// "Cw" record played back draws the vendors where they were; with the
// crowd detail setting at 0 they walk on but are not drawn, and a vendor
// outside the view is not drawn.
std::vector<uint8_t> recorded;
uint8_t* Record(uint32_t channel, int32_t bytes) {
  if (channel != VENDOR_CHANNEL) return nullptr;
  recorded.assign(static_cast<size_t>(bytes), 0xCD);
  return recorded.data();
}
int32_t crowd_detail = 1;

TEST(VendorDraw, TheStadiumsRoutesAreWalkedRecordedAndDrawnBack) {
  DEVICE device;
  device.SetUp();
  if (device.IsSkipped()) GTEST_SKIP() << "no headless device";
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  crowd_package_fixture::CROWD_PACKAGE package;
  package.Load();
  KZSTATICCONTEXT context;
  LoadPaths(&package, &context, VendorRoutes_Stadium());
  CROWD_ATTENDANCE_SERVICES a;
  a.venue_capacity = [] { return 18000.0f; };
  a.Arena_ComputeCrowdLevel = [](float out[4]) { out[0] = out[1] = out[2] = out[3] = 0.8f; };
  Arena_SetCrowdAttendanceServices(&a);
  CROWD_RENDERER_SERVICES r;
  r.Main_GetConfigValue = [](int32_t) { return crowd_detail; };
  Arena_SetCrowdRendererServices(&r);
  VENDOR_SERVICES v;
  v.Replay_AppendCaptureRecord = &Record;
  Arena_SetVendorServices(&v);
  Arena_StartCrowd(0);
  Arena_StartVendors();
  ASSERT_EQ(Arena_GetVendorCount(), 3);
  std::vector<int32_t> counts;
  for (int32_t i = 0; i < 3; ++i) counts.push_back(Arena_GetVendor(i)->path->count);
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 4, 2}));
  const VENDOR_PATH* stops = Arena_GetVendorPath(0);
  EXPECT_EQ(std::vector<uint32_t>(stops->flags, stops->flags + 4), (std::vector<uint32_t>{0, 1, 0, 2}));
  const VENDOR_PATH* stairs = Arena_GetVendorPath(1);
  EXPECT_GT(stairs->points[2][1] - stairs->points[1][1], VENDOR_STAIRS_RISE);
  for (int32_t i = 0; i < 3; ++i) ASSERT_NE(Arena_GetVendor(i)->node, nullptr) << "a body for every vendor";

  std::map<int32_t, std::vector<int32_t>> visited;
  std::vector<int32_t> states;
  std::vector<uint8_t> frame;
  ARENA_VENDOR at_record[3];
  for (int32_t f = 0; f < 60 * 240; ++f) {
    int32_t last[3];
    for (int32_t i = 0; i < 3; ++i) last[i] = Arena_GetVendor(i)->point_index;
    Arena_UpdateVendors(1.0f / 60.0f);
    for (int32_t i = 0; i < 3; ++i) {
      const ARENA_VENDOR* x = Arena_GetVendor(i);
      if (x->point_index != last[i]) visited[i].push_back(x->point_index);
      if (i == 1 && (states.empty() || states.back() != x->state)) states.push_back(x->state);
    }
    if (f == 600) {
      frame = recorded;
      for (int32_t i = 0; i < 3; ++i) at_record[i] = *Arena_GetVendor(i);
    }
  }
  for (int32_t i = 0; i < 3; ++i) {
    std::vector<int32_t> lap;
    for (int32_t k = 1; k <= counts[static_cast<size_t>(i)]; ++k) lap.push_back(k % counts[static_cast<size_t>(i)]);
    ASSERT_GE(visited[i].size(), lap.size()) << "vendor " << i;
    EXPECT_EQ(std::vector<int32_t>(visited[i].begin(), visited[i].begin() + static_cast<long>(lap.size())), lap)
        << "vendor " << i << " walks its points and back to point 0";
  }
  for (int32_t s : {9, 10, 11, 6, 7, 8}) EXPECT_NE(std::find(states.begin(), states.end(), s), states.end()) << s;

  ASSERT_EQ(frame.size(), 4u + 3u * VENDOR_RECORD_BYTES);
  Arena_SetRecordedVendors(frame.data(), static_cast<int32_t>(frame.size()));
  ARENA_VENDOR back[VENDOR_MAX];
  ASSERT_EQ(Arena_TakeRecordedVendors(back, VENDOR_MAX), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].state, at_record[i].state);
    EXPECT_EQ(back[i].point_index, at_record[i].point_index);
    EXPECT_EQ(back[i].time, at_record[i].time);
    for (int32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(back[i].anchor[c], at_record[i].anchor[c]);
      EXPECT_EQ(back[i].offset[c], at_record[i].offset[c]);
    }
    KZMATRIX then, now;
    Arena_PlaceVendor(&at_record[i], &then);
    Arena_PlaceVendor(&back[i], &now);
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(now.m[3][c], then.m[3][c]) << "drawn where it was";
  }
  EXPECT_EQ(Arena_TakeRecordedVendors(back, VENDOR_MAX), 0) << "a kept frame is drawn once";
  // A frame whose count runs past its size is not kept.
  std::vector<uint8_t> cut(frame.begin(), frame.end() - 1);
  Arena_SetRecordedVendors(cut.data(), static_cast<int32_t>(cut.size()));
  EXPECT_EQ(Arena_TakeRecordedVendors(back, VENDOR_MAX), 0);

  // A view of the whole arena from high above its south end, and one
  // turned to the sky that sees none of them.
  GFX_VIEW sees_all, sees_none;
  Gfx_InitPerspectiveView(&sees_all, nullptr);
  Gfx_InitPerspectiveView(&sees_none, nullptr);
  const KZVECTOR4 eye{0.0f, 9000.0f, -12000.0f, 1.0f}, centre{0.0f, 0.0f, 0.0f, 1.0f};
  const KZVECTOR4 sky{0.0f, 20000.0f, -12000.0f, 1.0f};
  sees_all.LookAt(&eye, &centre);
  sees_none.LookAt(&eye, &sky);
  struct CASE {
    int32_t detail;
    const GFX_VIEW* view;
    size_t draws;
  };
  for (const CASE& c : {CASE{1, &sees_all, 3}, CASE{0, &sees_all, 0}, CASE{1, &sees_none, 0}}) {
    crowd_detail = c.detail;
    const float before = Arena_GetVendor(2)->time;
    Arena_UpdateVendors(1.0f / 60.0f);
    EXPECT_NE(Arena_GetVendor(2)->time, before) << "walking on at detail " << c.detail;
    device.NewFrame();
    Gfx_SetView(c.view);
    Arena_DrawVendors();
    device.Replay();
    EXPECT_EQ(device.Calls(GFX_CMD_DRAW_INDEXED).size(), c.draws) << "detail " << c.detail;
  }
  // The replay draw: the kept frame's three vendors.
  Arena_SetRecordedVendors(frame.data(), static_cast<int32_t>(frame.size()));
  device.NewFrame();
  Gfx_SetView(&sees_all);
  Arena_DrawRecordedVendors();
  device.Replay();
  EXPECT_EQ(device.Calls(GFX_CMD_DRAW_INDEXED).size(), 3u);
  crowd_detail = 1;
  Arena_StopVendors();
  Arena_StopCrowd();
  Arena_SetVendorServices(nullptr);
  Arena_SetCrowdRendererServices(nullptr);
  Arena_SetCrowdAttendanceServices(nullptr);
  Util_UnloadContextByHash(VENDOR_PATH_CONTEXT);
  package.Unload();
  device.TearDown();
}

}  // namespace
}  // namespace vendors_test
