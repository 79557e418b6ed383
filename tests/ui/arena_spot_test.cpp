// The arena spotlight's spring and blend, and the Vegas light set: its
// binding from the match's resources and the reach of its lights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "render/command/command_list.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "ui/scene/arena_spot.h"
#include "ui/text/game_text_init.h"

namespace arena_spot_test {

// Checks the spotlight in three stages on one shared state: the values set by the init call, the
// spring that pulls the focus to its target, and the blend of two presets. The init call comes
// first because the later stages step and overwrite that same state.
TEST(ArenaSpot, TheFocusSpringsToItsTargetAndPresetsBlend) {
  GameText_InitArenaSpot();
  ARENA_SPOT_RECORD r{};
  GameText_GetArenaSpot(&r);
  EXPECT_EQ(r.position[1], 1000.0f);
  EXPECT_EQ(r.intensity, 5.0f);
  EXPECT_EQ(r.angles[0], 1820);
  EXPECT_EQ(r.focus[0], 0.0f) << "the fixed point";

  // Mode 2 follows the midpoint of two points through the spring.
  const KZVECTOR4 a{100.0f, 0.0f, 0.0f, 1.0f}, b{300.0f, 0.0f, 200.0f, 1.0f};
  // The state is given the address of this array, which in turn holds the addresses of the points,
  // so the array and both points have to be alive during each step below.
  static const KZVECTOR4* pair[2];
  pair[0] = &a;
  pair[1] = &b;
  ARENA_SPOT_STATE* s = GameText_GetArenaSpotState();
  s->mode = 2;
  s->pair = pair;
  // One step sets the target at once, to ((100 + 300) / 2, (0 + 200) / 2) = (200, 100) in x and z,
  // while the focus starts from 0 and lags behind it.
  GameText_StepArenaSpot(1.0f / 60.0f);
  EXPECT_EQ(s->target.x, 200.0f);
  EXPECT_EQ(s->target.z, 100.0f);
  EXPECT_GT(s->focus.x, 0.0f);
  EXPECT_LT(s->focus.x, 200.0f) << "one frame moves part of the way";
  for (int32_t i = 0; i < 600; ++i) GameText_StepArenaSpot(1.0f / 60.0f);
  EXPECT_NEAR(s->focus.x, 200.0f, 0.5f) << "ten seconds settle it";
  EXPECT_EQ(s->previous.focus[0], s->focus.x) << "the previous frame's record is the copy";

  // Each pair of values has an easy midpoint for the blend at 0.5, and the fields left at zero in
  // both records stay out of the checks.
  ARENA_SPOT_RECORD p{}, q{};
  p.angles[0] = 1820, q.angles[0] = 3640;
  p.angles[1] = 0, q.angles[1] = 910;
  p.position[1] = 800.0f, q.position[1] = 1200.0f;
  p.intensity = 2.0f, q.intensity = 4.0f;
  p.colour = 0xFF000000u, q.colour = 0xFFFF0000u;
  GameText_BlendArenaSpot(p, q, 0.5f);
  GameText_GetArenaSpot(&r);
  // The plain mean of the stored integers 1820 and 3640 is 2730, so a blend that averages them
  // directly fails here. Angles are counted in 65536 units to the turn, which makes 10 and 20
  // degrees 1820.44 and 3640.89 before rounding.
  EXPECT_EQ(r.angles[0], 2731) << "15 degrees is 2730.67 units";
  EXPECT_EQ(r.angles[1], 455);
  EXPECT_EQ(r.position[1], 1000.0f);
  EXPECT_EQ(r.intensity, 3.0f);
  // Halfway between 0 and 255 is no whole number; the tolerance accepts 127 as well as 128.
  EXPECT_NEAR(static_cast<double>((r.colour >> 16) & 0xFF), 127.5, 1.0) << "red halfway";
  EXPECT_EQ(r.colour & 0xFFFFu, 0u);
}

// A light 1000 units up that shines straight down. Everything else is zero, including kind, name
// hash, colour and inner half-angle, so a test sets the fields it depends on afterwards.
VEGAS_LIGHT Spot(int32_t falloff, int32_t outer) {
  VEGAS_LIGHT l{};
  l.position[1] = 1000.0f;
  l.direction[1] = -1.0f;
  l.falloff = falloff;
  l.outer_half_angle = outer;
  return l;
}

TEST(VegasLights, ALightReachesWithinItsRangeAndCone) {
  constexpr int32_t k30 = 5461;  // 30 degrees
  // The point and radius describe a sphere to be lit; with radius 0 it is a bare point. The light
  // stands at (0, 1000, 0), so a point's depth along the axis is 1000 minus its y.
  struct ROW {
    const char* what;
    int32_t falloff, kind;
    float point[3];
    float radius;
    int32_t reached;
  };
  // The two limited reaches, 31.6 and 10, are the square and cube root of 1000 for falloff 2 and
  // 3. In the last cone row the point lies 141.4 from the light and 15 degrees outside the 30
  // degree cone, so it is 141.4 x sin 15 = 36.6 from the cone's surface and a radius of 40 touches
  // it. Measured sideways the gap would be 42.3, which the radius does not cover. The fill light
  // row has a point beyond the reach and behind the light, so its kind alone must decide.
  const ROW rows[] = {
      {"10 below, falloff 1", 1, 0, {0, 990, 0}, 0, 1},
      {"11 along the axis, reach 10", 3, 0, {0, 989, 0}, 0, 0},
      {"9 along the axis, reach 10", 3, 0, {0, 991, 0}, 0, 1},
      {"11 away within the radius", 3, 0, {0, 989, 0}, 2, 1},
      {"reach about 31.6", 2, 0, {0, 960, 0}, 0, 0},
      {"no falloff: any distance", 0, 0, {0, -5000, 0}, 0, 1},
      {"behind the light", 0, 0, {0, 1001, 0}, 0, 0},
      {"behind within the radius", 0, 0, {0, 1001, 0}, 1.5f, 1},
      {"20 degrees off the axis", 0, 0, {36.4f, 900, 0}, 0, 1},
      {"45 degrees off the axis", 0, 0, {100, 900, 0}, 0, 0},
      {"45 degrees, a wide radius", 0, 0, {100, 900, 0}, 40, 1},
      {"the fill light reaches anything", 3, 4, {5000, 5000, 0}, 0, 1},
  };
  for (const ROW& r : rows) {
    VEGAS_LIGHT l = Spot(r.falloff, k30);
    l.kind = r.kind;
    EXPECT_EQ(GameText_VegasLightReaches(l, r.point, r.radius), r.reached) << r.what;
  }
}

// Builds a light set into a package in memory and loads it through the resource registry, so
// binding finds it as a resource. A test calls Load, then the bind, then the apply call, and reads
// the results from the command writer's shadow registers.
class VegasSet : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    // Both handlers have to be registered before Load: one takes the light set, the other the
    // companion scene in the same package.
    GameText_RegisterVegasLightingHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  }
  void TearDown() override {
    // The bound set and the lighting services are global, so they are dropped here to keep them
    // from the next test. The package is unloaded while its handlers are still registered, and the
    // registry is reset last.
    GameText_ClearVegasLighting();
    GameText_SetLightingServices(nullptr);
    if (loaded) context.Unload();
    test_support::ResetResourceRegistry();
  }
  // The set, and with lights the companion scene that holds them.
  void Load(const VEGAS_LIGHT_SET& set, const std::string& name = "vegas.iff",
            const std::vector<scene_writer::ITEM>& scene_lights = {}) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK block;
    // The resource is the raw bytes of the struct, so the package holds the set exactly as the
    // test filled it in, damaged counts included.
    block.data.resize(sizeof set);
    std::memcpy(block.data.data(), &set, sizeof set);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = 0x973E4E89u;
    item.type_hash = VEGASLIGHTING_RESOURCE_TYPE;
    item.offsets = {0};
    d.items.push_back(item);
    d.blocks.push_back(block);
    if (!scene_lights.empty()) {
      scene_writer::SCENE scene;
      scene.items2 = scene_lights;
      PACKAGE_WRITER_BLOCK b;
      b.data = scene_writer::SceneWriter_Build(scene);
      PACKAGE_WRITER_ITEM companion;
      companion.name_hash = 0x2C91DFDBu;
      companion.type_hash = GFX_SCENE_RESOURCE_TYPE;
      // There is one offset for each block. 0xFFFFFFFF says that the item has nothing in block 0,
      // where the light set lies, and 0 is the start of its data in block 1.
      companion.offsets = {0xFFFFFFFFu, 0};  // in the second block
      d.items.push_back(companion);
      d.blocks.push_back(b);
    }
    std::vector<uint8_t> bytes;
    // A fatal assertion in a helper ends the helper, not the test that called it.
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add(name, bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, 0xD941FA55u, name, &heap, &work), 1);
    loaded = true;
  }
  package_test::PACKAGE_FILES files;
  // The load is handed the addresses of the heap and the work buffer. Members are destroyed in
  // reverse order, so with the context declared after them, both outlive it.
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  // Set once a load has succeeded. A test that loads again must unload the context first, as the
  // tests with rows do.
  bool loaded = false;
};

TEST_F(VegasSet, BindingAppendsTheFillLightOnlyWhereItIsMissingAndRoomIsLeft) {
  GameText_BindVegasLighting();
  EXPECT_EQ(GameText_HasVegasLighting(), 0) << "no set loaded";
  EXPECT_EQ(GameText_HasArenaLightRig(), 0);
  VEGAS_LIGHT_SET set{};
  set.count = 2;
  set.lights[0] = Spot(1, 5461);
  set.lights[1] = Spot(2, 5461);
  set.lights[1].kind = 2;
  Load(set);
  // The rig is reported as soon as the package is loaded, before any bind, whereas the light set
  // needs the bind.
  EXPECT_EQ(GameText_HasArenaLightRig(), 1);
  GameText_BindVegasLighting();
  ASSERT_EQ(GameText_HasVegasLighting(), 1);
  const VEGAS_LIGHT_SET* bound = GameText_GetVegasLighting();
  // Two lights loaded plus the appended fill light, which lands at index 2 behind them.
  ASSERT_EQ(bound->count, 3);
  const VEGAS_LIGHT& fill = bound->lights[2];
  EXPECT_EQ(fill.name_hash, 0x4BBE9365u);
  EXPECT_EQ(fill.kind, 4);
  EXPECT_EQ(fill.colour[3], 2.0f);
  // 8192 + 2731 = 10923 units, which is 60 degrees.
  EXPECT_EQ(fill.outer_half_angle, 0x2000 + 2731);
  GameText_ClearVegasLighting();
  EXPECT_EQ(GameText_GetVegasLighting(), nullptr);
}

TEST_F(VegasSet, AFullSetOrOneEndingInAFillLightGetsNone) {
  struct ROW {
    int32_t count;
    int32_t last_kind;
    int32_t bound_count;
  };
  // The columns are the stored count, the kind of the last light and the count after binding. A
  // count of 500 clamps to 32 and leaves no room, and -3 clamps to 0. An empty set gets no fill
  // light although it has room for one.
  const ROW rows[] = {{3, 4, 3}, {32, 1, 32}, {500, 1, 32}, {0, 0, 0}, {-3, 0, 0}};  // damaged counts clamp
  for (const ROW& r : rows) {
    VEGAS_LIGHT_SET set{};
    set.count = r.count;
    for (VEGAS_LIGHT& l : set.lights) l = Spot(0, 100);
    // The last light is the last one left after clamping: index 31 for a count of 500, index 2 for
    // a count of 3.
    if (r.count > 0) set.lights[(r.count < 32 ? r.count : 32) - 1].kind = r.last_kind;
    if (loaded) context.Unload();
    // Adding 10 gives each row a package name of its own without a minus sign: -3 becomes
    // vegas7.iff.
    Load(set, "vegas" + std::to_string(r.count + 10) + ".iff");
    GameText_BindVegasLighting();
    // Even a set with no lights is bound, so callers can get a set whose count is 0.
    ASSERT_NE(GameText_GetVegasLighting(), nullptr);
    EXPECT_EQ(GameText_GetVegasLighting()->count, r.bound_count) << r.count;
  }
}

TEST_F(VegasSet, APropTakesTheReachingLightsByKindIntoTheirRegisters) {
  const float prop[3] = {0.0f, 0.0f, 0.0f};
  GameText_ApplyVegasLighting(prop);  // no set bound: nothing recorded
  VEGAS_LIGHT_SET set{};
  set.count = 3;
  set.lights[0] = Spot(0, 5461);  // kind 0: slot 0 is not passed
  set.lights[1] = Spot(0, 5461);
  set.lights[1].kind = 1;
  set.lights[1].inner_half_angle = 2000;
  set.lights[1].colour[0] = 0.5f, set.lights[1].colour[1] = 0.25f, set.lights[1].colour[3] = 2.0f;
  set.lights[2] = Spot(3, 5461);  // kind 2, reaching 10 units: not the prop 1000 below
  set.lights[2].kind = 2;
  Load(set);
  GameText_BindVegasLighting();
  GameText_ApplyVegasLighting(prop);
  // Reads a pixel register from the writer's shadow copy, which shows what was recorded without
  // running a frame.
  const auto reg = [](uint32_t r) {
    const float* v = Gfx_GetCommandWriter()->shadow.pixel[r];
    return std::vector<float>{v[0], v[1], v[2], v[3]};
  };
  using V = std::vector<float>;
  // A light's kind picks its slot. The first register holds the position with the inner half-angle
  // in radians as fourth value, the second the direction with the outer one. The comparison is
  // exact, so the expected angle is built with the same float factor.
  EXPECT_EQ(reg(0x20), (V{0.0f, 1000.0f, 0.0f, 2000.0f * 9.58738e-5f}));
  EXPECT_EQ(reg(0x24), (V{0.0f, -1.0f, 0.0f, 5461.0f * 9.58738e-5f}));
  // Strength is the fourth colour value: 0.5 x 2 = 1 and 0.25 x 2 = 0.5. The fourth register value
  // is this light's falloff, 0.
  EXPECT_EQ(reg(0x27), (V{1.0f, 0.5f, 0.0f, 0.0f})) << "colour x strength, the falloff kind";
  // A slot without a reaching light still gets written, with a black colour and these fixed
  // defaults, so nothing from an earlier prop stays in it.
  EXPECT_EQ(reg(0x21), (V{0.0f, 0.0f, 0.0f, 0.8f})) << "slot 2's light does not reach";
  EXPECT_EQ(reg(0x25), (V{0.0f, -1.0f, 0.0f, 0.8f}));
  EXPECT_EQ(reg(0x13), (V{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(reg(0x23)[3], static_cast<float>(0x2000) * 9.58738e-5f) << "slot 4: the appended fill light";
}

// Lights matched by name with the companion scene's lights take their
// colour and strength (unless the scene light's intensity is not
// positive), position and direction; the fill light takes the arena's fill
// object; a light without a scene light keeps its record.
TEST_F(VegasSet, ALightWithASceneLightTakesItsValues) {
  // The set stores hashes of names and the scene is written with the names themselves, so both
  // sides must come from the same text to match.
  const auto h = [](const char16_t* n) { return Util_HashWideString(n, 0x7fffffff); };
  VEGAS_LIGHT_SET set{};
  set.count = 4;
  set.lights[0] = Spot(0, 5461);
  set.lights[0].kind = 1;
  set.lights[0].name_hash = h(u"key");
  set.lights[1] = Spot(0, 5461);
  set.lights[1].kind = 2;
  set.lights[1].name_hash = h(u"dim");
  set.lights[1].colour[0] = 0.5f, set.lights[1].colour[3] = 2.0f;
  set.lights[2] = Spot(0, 5461);
  set.lights[2].kind = 3;
  set.lights[2].name_hash = h(u"nowhere");
  // The set ends in its own fill light, so binding appends none and index 3 stays the fill light
  // in the checks below.
  set.lights[3] = Spot(0, 5461);
  set.lights[3].kind = 4;
  std::vector<scene_writer::ITEM> lights(3);
  lights[0].name = u"key";
  lights[0].position[0] = 10.0f, lights[0].position[1] = 500.0f;
  // The axis has length 2 on purpose: the expected direction is (0, -1, 0), so it must be
  // normalised as well as negated.
  lights[0].third_axis[0] = 0.0f, lights[0].third_axis[1] = 2.0f, lights[0].third_axis[2] = 0.0f;
  lights[0].value84 = 3.0f;
  lights[0].value88 = 0xFF336699u;
  lights[1].name = u"dim";
  lights[1].position[2] = -40.0f;
  lights[1].value88 = 0xFFFFFFFFu;  // intensity 0: the record's colour stays
  lights[2].name = u"fill";
  lights[2].position[1] = 900.0f;
  lights[2].value84 = 1.0f;
  lights[2].value88 = 0xFF00FF00u;
  Load(set, "vegas_scene.iff", lights);
  static const uint8_t* fill;
  // A static keeps its value when the test is repeated in one process, and the first bind below
  // needs the fill object to be absent.
  fill = nullptr;
  GAMETEXT_LIGHTING_SERVICES services;
  // The lambda captures nothing and reads the static, so a later change to it shows at the next
  // call.
  services.fill_light = [] { return static_cast<const void*>(fill); };
  GameText_SetLightingServices(&services);
  GameText_BindVegasLighting();
  ASSERT_NE(GameText_GetVegasSceneLight(0), nullptr);
  ASSERT_NE(GameText_GetVegasSceneLight(1), nullptr);
  EXPECT_EQ(GameText_GetVegasSceneLight(2), nullptr) << "no scene light of its name";
  EXPECT_EQ(GameText_GetVegasSceneLight(3), nullptr) << "the fill light takes the arena's fill object: none yet";
  // Scene lights lie 96 bytes apart. Set light 0 matched the scene's first light, so 192 bytes
  // further is the third; this relies on the order of the list above.
  fill = GameText_GetVegasSceneLight(0) + 2 * 96;  // the scene's third light
  // Scene lights are matched during the bind, so the new fill object takes effect only after
  // binding again.
  GameText_BindVegasLighting();
  ASSERT_EQ(GameText_GetVegasSceneLight(3), fill);

  const float prop[3] = {0.0f, 0.0f, 0.0f};
  GameText_ApplyVegasLighting(prop);
  const auto reg = [](uint32_t r) {
    const float* v = Gfx_GetCommandWriter()->shadow.pixel[r];
    return std::vector<float>{v[0], v[1], v[2], v[3]};
  };
  using V = std::vector<float>;
  const float turn = 5461.0f * 9.58738e-5f, inner = static_cast<float>(Spot(0, 5461).inner_half_angle) * 9.58738e-5f;
  struct ROW {
    const char* what;
    uint32_t position, direction, colour;
    V p, d, c;
  };
  // The registers of the four slots are not evenly spaced, so each row names its own three. Slot
  // 1's colour is 0x336699 over 255, times 3: 0.6, 1.2 and 1.8, with no cap at 1. Slot 2's scene
  // light sits at z -40 and faces away from the prop at the origin, yet its values are expected;
  // the set's own record, 1000 above and facing down, does cover the prop.
  const ROW rows[] = {
      {"slot 1: the scene light's place, minus its third axis, its colour x its intensity", 0x20, 0x24, 0x27,
       V{10.0f, 500.0f, 0.0f, inner}, V{0.0f, -1.0f, 0.0f, turn},
       V{0x33 / 255.0f * 3.0f, 0x66 / 255.0f * 3.0f, 0x99 / 255.0f * 3.0f, 0.0f}},
      {"slot 2: intensity 0 keeps the record's colour and strength", 0x21, 0x25, 0x13, V{0.0f, 0.0f, -40.0f, inner},
       V{0.0f, 0.0f, -1.0f, turn}, V{1.0f, 0.0f, 0.0f, 0.0f}},
      {"slot 3: no scene light, the record's values", 0x22, 0x26, 0x14, V{0.0f, 1000.0f, 0.0f, inner},
       V{0.0f, -1.0f, 0.0f, turn}, V{0.0f, 0.0f, 0.0f, 0.0f}},
      {"slot 4: the fill object", 0x23, 0x1B, 0x15, V{0.0f, 900.0f, 0.0f, inner}, V{0.0f, 0.0f, -1.0f, turn},
       V{0.0f, 1.0f, 0.0f, 0.0f}},
  };
  for (const ROW& r : rows) {
    const V p = reg(r.position), d = reg(r.direction), c = reg(r.colour);
    for (int32_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(p[k], r.p[k], 1e-5f) << r.what << " position " << k;
      EXPECT_NEAR(d[k], r.d[k], 1e-5f) << r.what << " direction " << k;
      EXPECT_NEAR(c[k], r.c[k], 1e-5f) << r.what << " colour " << k;
    }
  }
}

// A scene light's cone angle (radians) sets the half-angles: alone, half of
// it inside and the light's base angle plus that outside; with a penumbra,
// which widens the cone or, when negative, narrows it.
TEST_F(VegasSet, ASceneLightsConeAndPenumbraSetTheHalfAngles) {
  struct ROW {
    const char* what;
    std::vector<std::pair<uint32_t, float>> parameters;
    int32_t inner, outer;
  };
  constexpr uint32_t kCone = 0x8BFD1E72u, kPenumbra = 0x70E1BEC5u;
  // 30 degrees is 5461.33 units (half 2731), 0.1 radians 1043.03.
  const ROW rows[] = {
      {"no parameters: the record's", {}, 100, 5461},
      {"the cone alone", {{kCone, 0.52359878f}}, 2731, 0x1000 + 2731},
      {"a penumbra widens it", {{kCone, 0.52359878f}, {kPenumbra, 0.1f}}, 2731, 2731 + 1043},
      {"a negative one narrows it", {{kCone, 0.52359878f}, {kPenumbra, -0.1f}}, 2731 - 1043, 2731},
  };
  int32_t n = 0;
  for (const ROW& r : rows) {
    VEGAS_LIGHT_SET set{};
    set.count = 2;
    set.lights[0] = Spot(0, 5461);
    set.lights[0].kind = 1;
    set.lights[0].name_hash = Util_HashWideString(u"cone", 0x7fffffff);
    set.lights[0].inner_half_angle = 100;
    set.lights[0].base_angle = 0x1000;
    // A fill light at the end keeps the bind from appending one. The light under test has kind 1,
    // which is why registers 0x20 and 0x24 are read below.
    set.lights[1] = Spot(0, 5461);
    set.lights[1].kind = 4;
    std::vector<scene_writer::ITEM> lights(1);
    lights[0].name = u"cone";
    lights[0].position[1] = 1000.0f;
    lights[0].parameters = r.parameters;
    if (loaded) context.Unload();
    Load(set, "cone" + std::to_string(n++) + ".iff", lights);
    GameText_BindVegasLighting();
    const float prop[3] = {0.0f, 0.0f, 0.0f};
    GameText_ApplyVegasLighting(prop);
    const float* position = Gfx_GetCommandWriter()->shadow.pixel[0x20];
    const float* direction = Gfx_GetCommandWriter()->shadow.pixel[0x24];
    EXPECT_FLOAT_EQ(position[3], static_cast<float>(r.inner) * 9.58738e-5f) << r.what;
    EXPECT_FLOAT_EQ(direction[3], static_cast<float>(r.outer) * 9.58738e-5f) << r.what;
  }
}

// Inside a frame every writer of the frame's buffer takes the slots.
class VegasSetFrame : public VegasSet, public pipeline_fixture::PIPELINE {
 protected:
  // Both bases need their own set-up, and TearDown undoes them in reverse: the pipeline goes
  // first, then the package and the registry.
  void SetUp() override {
    VegasSet::SetUp();
    SetUpPipeline(0);
  }
  void TearDown() override {
    TearDownPipeline();
    VegasSet::TearDown();
  }
};

TEST_F(VegasSetFrame, EveryWriterOfTheFrameTakesTheSlots) {
  VEGAS_LIGHT_SET set{};
  set.count = 1;
  set.lights[0] = Spot(0, 5461);
  set.lights[0].kind = 2;
  // 1234 units are about 0.118 radians, well away from the 0.8 that a slot without a light gets,
  // so a writer that was passed over cannot match by chance.
  set.lights[0].inner_half_angle = 1234;
  Load(set);
  GameText_BindVegasLighting();
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  const float prop[3] = {0.0f, 0.0f, 0.0f};
  // Has to run between the begin and the end of the frame, while the buffer has its writers.
  GameText_ApplyVegasLighting(prop);
  int32_t writers = 0;
  for (GFX_COMMAND_WRITER* w = buffer->writers; w; w = w->next, ++writers)
    EXPECT_FLOAT_EQ(w->shadow.pixel[0x21][3], 1234.0f * 9.58738e-5f) << "writer " << writers;
  // With an empty list the loop would check nothing and still pass, so at least one writer is
  // required.
  EXPECT_GE(writers, 1);
  Gfx_EndFrame();
  // The GPU finishes the frame before TearDown takes the pipeline down.
  Gfx_WaitGpuIdle();
}

}  // namespace arena_spot_test
