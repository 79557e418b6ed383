// The floor indicators over the default model package's pieces: the
// vertices each mark writes into the command buffer, the band's pulse and
// its turn to the other basket, the pieces' colour and placement; and on
// the OpenGL device (Mesa through EGL, skipped without a 3.3 core context)
// a straight route and the band read back from a top view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "presentation/overlay/floor/floor_indicators.h"
#include "render/model/model.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"

namespace floor_indicators_test {

using namespace package_test;

// The default model package, loaded for a test.
struct MODELS {
  void Load() {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(model_writer::ModelWriter_BuildPackage(&file), 1);
    files.Add("models.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("models.iff"), "models.iff", &heap, &work), 1);
    loaded = 1;
  }
  void Unload() {
    if (!loaded) return;
    Util_UnloadContextByHash(Hash("models.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    loaded = 0;
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

// A path of packed points in the address window: x in bits 8-19, z in
// bits 20-31, one unit a centimetre.
struct PATH {
  explicit PATH(std::initializer_list<std::pair<int32_t, int32_t>> points, int32_t ox = 0, int32_t oz = 0) {
    words = static_cast<uint32_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    int32_t n = 0;
    for (const auto& p : points)
      words[n++] = (static_cast<uint32_t>(p.first) & 0xFFFu) << 8 | (static_cast<uint32_t>(p.second) & 0xFFFu) << 20;
    request.points = Window_ToOffset(words);
    request.count = n;
    request.origin_x = ox;
    request.origin_z = oz;
    request.x_scale = request.z_scale = 1.0f;
  }
  ~PATH() { Window_FreePages(words, KZWINDOW_GRANULE); }
  uint32_t* words;
  PLAY_PATH_REQUEST request{};
};

uint64_t VerticesWritten() { return Gfx_GetBatchStatistics()->vertex_bytes / sizeof(GFX_PLAIN_VERTEX); }

class FloorIndicators : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    NewFrame();
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    models.Load();
    Overlay_InitFloorIndicators();
  }
  void TearDown() override {
    HandBackFrame();
    models.Unload();
    Overlay_InitFloorIndicators();
    REPLAY_DEVICE_TEST::TearDown();
  }
  // The vertices one call writes.
  template <typename F>
  static uint64_t Count(F draw) {
    const uint64_t before = VerticesWritten();
    draw();
    return VerticesWritten() - before;
  }
  MODELS models;
};

TEST_F(FloorIndicators, EachMarkWritesItsVerticesAndNoneWithoutThePieces) {
  const OVERLAY_FLOOR_STATE* s = Overlay_GetFloorIndicators();
  ASSERT_NE(s->line, nullptr);
  ASSERT_NE(s->head, nullptr);
  ASSERT_NE(s->spot, nullptr);
  EXPECT_EQ(s->scale, 1.0f);
  EXPECT_EQ(s->frame[3][3], 1.0f);
  PATH path({{0, 0}, {0, 40}}, 0, -40);
  OVERLAY_ROUTE_SEGMENT r{};
  r.path = &path.request;
  r.colour = 0xFF2040FFu;
  const struct {
    const char* what;
    int32_t is_last, style;
    uint64_t vertices;
  } cases[] = {{"a middle segment: the ribbon", 0, 0, 82},
               {"the last move: the ribbon and the arrow", 1, 0, 82 + 7},
               {"the last screen: the ribbon, the bar and the end disc", 1, 1, 82 + 19 + 14}};
  for (const auto& c : cases) {
    r.is_last = c.is_last;
    r.style = c.style;
    EXPECT_EQ(Count([&] { Overlay_DrawRouteSegment(&r); }), c.vertices) << c.what;
  }
  EXPECT_EQ(Count([] { Overlay_DrawThreePointBand(1); }), 262u);
  // A step's every path, each segment in order: two segments, the last ends.
  PLAY_SLOT slots[PLAY_SLOTS] = {};
  slots[2].path[0] = path.request;
  slots[2].path_mode = 1;
  EXPECT_EQ(Count([&] { Overlay_DrawStepRoutes(slots, 2, 0, 0xFFFFFFFFu); }), 2 * 82 + 7u);
  EXPECT_EQ(Count([&] { Overlay_DrawStepRoutes(slots, 5, 0, 0xFFFFFFFFu); }), 0u) << "no slot 5";
  EXPECT_EQ(Count([&] { Overlay_DrawRoute(&slots[2], 1, 0xFFFFFFFFu); }), 0u) << "no second path";

  models.Unload();
  Overlay_InitFloorIndicators();
  EXPECT_EQ(Count([&] {
              Overlay_DrawRouteSegment(&r);
              Overlay_DrawThreePointBand(1);
              Overlay_DrawStepRoutes(slots, 2, 0, 0xFFFFFFFFu);
              const float p[4] = {0, 0, 0, 1};
              Overlay_DrawFloorSpot(p, 0xFFFFFFFFu, 1.0f);
              Overlay_DrawFloorPassLine(p, p, 0xFFFFFFFFu);
            }),
            0u);
}

// A path without points has a zero tangent everywhere: the ribbon is still
// written, every cross-section of zero width (its read-back is the GL
// test's), and the arrow falls back to no direction.
TEST_F(FloorIndicators, AZeroTangentGivesADegenerateCrossSection) {
  PLAY_PATH_REQUEST none{};
  OVERLAY_ROUTE_SEGMENT r{};
  r.path = &none;
  r.is_last = 1;
  EXPECT_EQ(Count([&] { Overlay_DrawRouteSegment(&r); }), 82u + 7u);
  float point[4], tangent[4];
  Ball_EvaluatePlayPath(&none, 0, 0.5f, point, tangent);
  EXPECT_EQ(tangent[0], 0.0f);
  EXPECT_EQ(tangent[2], 0.0f);
}

TEST_F(FloorIndicators, TheBandPulsesOnceASecond) {
  const struct {
    float phase;
    int32_t alpha;
  } cases[] = {{0.0f, 255}, {0.25f, 127}, {0.5f, 0}, {0.75f, 127}, {0.999f, 254}};
  for (const auto& c : cases) EXPECT_EQ(Overlay_ThreePointBandAlpha(c.phase), c.alpha) << c.phase;
  Overlay_UpdateFloorIndicators(0.75f);
  Overlay_UpdateFloorIndicators(0.5f);
  EXPECT_NEAR(Overlay_GetFloorIndicators()->phase, 0.25f, 1e-6f) << "wrapped into [0, 1)";
}

TEST_F(FloorIndicators, TheSpotTakesOnlyItsTwoMaterialsTheColourAndItsPlace) {
  GFX_SCENE_INSTANCE* spot = Overlay_GetFloorIndicators()->spot;
  const float p[4] = {120.0f, 0.0f, -300.0f, 1.0f};
  Overlay_DrawFloorSpot(p, 0x80FF0000u, 1.333f);
  auto* part = Gfx_ScenePtr<GFX_SCENE_PART>(spot->parts);
  ASSERT_NE(part, nullptr);
  const KZMATRIX& m = part[0].world_matrices.get()[0];
  EXPECT_FLOAT_EQ(m.m[0][0], 1.333f);
  EXPECT_FLOAT_EQ(m.m[3][0], 120.0f);
  EXPECT_FLOAT_EQ(m.m[3][1], 3.0f) << "3 cm above the floor";
  EXPECT_FLOAT_EQ(m.m[3][2], -300.0f);
  GFX_SCENE_NODE* nodes = spot->Nodes();
  int32_t drawn = 0;
  for (int32_t i = 0; i < spot->node_count; ++i) {
    const bool listed = nodes[i].name_hash == OVERLAY_FLOOR_SPOT_MATERIALS[0] ||
                        nodes[i].name_hash == OVERLAY_FLOOR_SPOT_MATERIALS[1];
    EXPECT_EQ(nodes[i].pass_mask, listed ? 0xFFFFFFFFu : 0u) << std::hex << nodes[i].name_hash;
    drawn += listed;
    if (!listed) continue;
    GFX_PARAMETER_HANDLE h;
    ASSERT_TRUE(Gfx_FindSceneParameter(&nodes[i], OVERLAY_FLOOR_COLOUR_PARAMETER, &h));
  }
  EXPECT_EQ(drawn, 2);
}

TEST_F(FloorIndicators, ThePassLineStandsItsPartsAtBothEndsTurnedAlongTheLine) {
  const OVERLAY_FLOOR_STATE* s = Overlay_GetFloorIndicators();
  const float a[4] = {0.0f, 0.0f, 0.0f, 1.0f}, b[4] = {300.0f, 0.0f, 0.0f, 1.0f};
  Overlay_DrawFloorPassLine(a, b, 0xFFFFFFFFu);
  auto at = [](GFX_SCENE_INSTANCE* piece, int32_t i) -> const KZMATRIX& {
    return Gfx_ScenePtr<GFX_SCENE_PART>(piece->parts)[i].world_matrices.get()[0];
  };
  ASSERT_GE(s->head->part_count, 2);
  ASSERT_GE(s->line->part_count, 2);
  EXPECT_FLOAT_EQ(at(s->head, 0).m[3][0], 300.0f);
  EXPECT_FLOAT_EQ(at(s->head, 1).m[3][0], 0.0f);
  EXPECT_FLOAT_EQ(at(s->line, 0).m[3][0], 300.0f);
  EXPECT_FLOAT_EQ(at(s->line, 1).m[3][0], 330.0f) << "30 cm beyond b";
  EXPECT_FLOAT_EQ(at(s->line, 1).m[3][1], 2.9f);
  // Along +x the heading is a quarter turn, less a quarter turn: no turn.
  EXPECT_NEAR(at(s->head, 0).m[0][0], 1.0f, 1e-6f);
  EXPECT_NEAR(at(s->head, 0).m[0][2], 0.0f, 1e-6f);
}

// ------------------------------------------------- read back

constexpr uint32_t kView = 64;

class FloorIndicatorsGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    width = height = kView;
    GL_DRAW_TEST::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    models.Load();
    Overlay_InitFloorIndicators();
  }
  void TearDown() override {
    models.Unload();
    Overlay_InitFloorIndicators();
    GL_DRAW_TEST::TearDown();
  }
  // From above: x to the right, z up the picture, 2 cm a pixel, the
  // picture centred on (cx, cz).
  void TopView(float cx, float cz) {
    NewFrame(0xFF000000u);
    const float s = 2.0f / (2.0f * kView);
    const float m[4][4] = {{s, 0, 0, 0}, {0, 0, 0, 0}, {0, s, 0, 0}, {-cx * s, -cz * s, 0.5f, 1.0f}};
    Gfx_SetViewProjectionConstants(writer, m);
  }
  // Pixel of a floor point (row 0 the top).
  uint32_t At(const std::vector<uint32_t>& p, float cx, float cz, float x, float z) const {
    const int32_t col = static_cast<int32_t>(std::floor((x - cx) / 2.0f + kView / 2.0f));
    const int32_t row = static_cast<int32_t>(std::floor(kView / 2.0f - (z - cz) / 2.0f));
    return p[static_cast<uint32_t>(row) * kView + static_cast<uint32_t>(col)];
  }
  MODELS models;
};

TEST_F(FloorIndicatorsGl, AStraightRouteIsThirtyCentimetresWideWithItsArrowAtTheEnd) {
  PATH path({{0, 0}, {0, 20}}, 0, -40);  // from z -40 to z 20, along +z
  PLAY_SLOT slot{};
  slot.path[0] = path.request;
  TopView(0.0f, 0.0f);
  Overlay_DrawRoute(&slot, 0, 0xFF00FF00u);
  const std::vector<uint32_t> p = ReplayAndRead();
  // Across the ribbon at z = -20: 15 of the 2 cm columns lit (30.48 cm).
  int32_t lit = 0;
  for (float x = -63.0f; x < 64.0f; x += 2.0f) lit += (At(p, 0, 0, x, -20.0f) & 0xFF00u) > 0x8000u;
  EXPECT_GE(lit, 15);
  EXPECT_LE(lit, 16);
  ExpectNear(At(p, 0, 0, 9.0f, -20.0f), 0xFF00FF00u, "inside the ribbon");
  ExpectNear(At(p, 0, 0, 17.0f, -20.0f), 0xFF000000u, "beyond its edge");
  // The arrow's head, darker, past the end: its base at z 23.81, tip at 46.67.
  ExpectNear(At(p, 0, 0, 1.0f, 30.0f), 0xFF009900u, "the head, 0.6 of the colour");
  ExpectNear(At(p, 0, 0, 9.0f, 25.0f), 0xFF009900u, "wide at its base");
  ExpectNear(At(p, 0, 0, 1.0f, 52.0f), 0xFF000000u, "nothing beyond the tip");
}

TEST_F(FloorIndicatorsGl, TheBandsInnerEdgeSitsOnTheThreePointRadius) {
  // Straight out from the basket toward the middle of the court.
  const float edge = OVERLAY_BAND_CENTRE_Z - OVERLAY_BAND_INNER_RADIUS;
  TopView(0.0f, edge);
  Overlay_DrawThreePointBand(1);  // phase 0: alpha 255
  const std::vector<uint32_t> p = ReplayAndRead();
  EXPECT_GT((At(p, 0, edge, 1.0f, edge - 3.0f) >> 16) & 0xFFu, 200u) << "just outside the line: red";
  EXPECT_EQ(At(p, 0, edge, 1.0f, edge - 3.0f) & 0xFFFFu, 0u) << "red only";
  ExpectNear(At(p, 0, edge, 1.0f, edge + 3.0f), 0xFF000000u, "inside the line: nothing");
  EXPECT_LT((At(p, 0, edge, 1.0f, edge - 29.0f) >> 16) & 0xFFu, 40u) << "faded out at its outer edge";
  // The other basket's band is the half turn of this one.
  TopView(0.0f, -edge);
  Overlay_DrawThreePointBand(-1);
  const std::vector<uint32_t> q = ReplayAndRead();
  EXPECT_GT((At(q, 0, -edge, 1.0f, -edge + 3.0f) >> 16) & 0xFFu, 200u);
  ExpectNear(At(q, 0, -edge, 1.0f, -edge - 3.0f), 0xFF000000u, "the mirror's inside");
}

}  // namespace floor_indicators_test
