#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/contests/dunk_contest_scenes.h"
#include "league/game_mode/settings/game_settings.h"

namespace dunk_contest_scenes_test {

struct WORLD {
  std::map<uint32_t, int32_t> instances;  // name -> storage index
  int32_t storage[8] = {};
  std::map<const void*, float> times;
  std::map<const void*, KZMATRIX> transforms;
  std::vector<KZMATRIX> props;
  int32_t have_props = 1;
};
WORLD& World() {
  static WORLD w;
  return w;
}

class DUNK_SCENES : public ::testing::Test {
 protected:
  void SetUp() override {
    World() = WORLD{};
    DUNK_SCENE_SERVICES s{};
    s.Scene_FindInstance = [](uint32_t context, int32_t kind, uint32_t name) -> void* {
      EXPECT_EQ(context, DUNK_SCENE_CONTEXT);
      EXPECT_EQ(kind, DUNK_SCENE_KIND);
      const auto it = World().instances.find(name);
      return it == World().instances.end() ? nullptr : &World().storage[it->second];
    };
    s.Scene_SetInstanceTransform = [](void* i, const KZMATRIX* m) { World().transforms[i] = *m; };
    s.Scene_SetInstanceTime = [](void* i, float t) { World().times[i] = t; };
    s.Resource_FindPropResource = [](uint32_t type) -> void* {
      return World().have_props && (type == DUNK_PROP_MODEL_TYPE || type == DUNK_PROP_COLLISION_TYPE)
                 ? &World().storage[7]
                 : nullptr;
    };
    s.Collision_RegisterTransform = [](void*, void*, const KZMATRIX* m) { World().props.push_back(*m); };
    GameType_SetDunkSceneServices(&s);
  }
  void TearDown() override {
    GameType_SetDunkSceneServices(nullptr);
    GameType_SetDunkSceneRows(nullptr, 0);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
  }
};

// Placement 0 is 35.5 ft out turned 90 degrees; the other side (-1) moves
// it through the centre and turns it half a turn more.
TEST_F(DUNK_SCENES, APlacementAndItsMirror) {
  struct CASE {
    int32_t placement;
    float x, z;
  } cases[] = {{0, 0.0f, 1082.04f}, {1, -137.16f, 1143.0f}, {2, 137.16f, 1143.0f}};
  for (const CASE& c : cases) {
    KZMATRIX plus, minus;
    GameType_PlaceContestScene(&plus, DUNK_SCENE_PLACEMENT_ROWS[c.placement], 1);
    GameType_PlaceContestScene(&minus, DUNK_SCENE_PLACEMENT_ROWS[c.placement], -1);
    EXPECT_NEAR(plus.m[3][0], c.x, 1e-3f) << c.placement;
    EXPECT_NEAR(plus.m[3][2], c.z, 1e-3f) << c.placement;
    EXPECT_NEAR(minus.m[3][0], -c.x, 1e-3f) << c.placement;
    EXPECT_NEAR(minus.m[3][2], -c.z, 1e-3f) << c.placement;
    for (int32_t r : {0, 2})
      for (int32_t k : {0, 2}) EXPECT_NEAR(minus.m[r][k], -plus.m[r][k], 1e-5f) << c.placement;
  }
  KZMATRIX m;
  GameType_PlaceContestScene(&m, DUNK_SCENE_PLACEMENT_ROWS[0], 1);
  EXPECT_NEAR(m.m[0][0], 0.0f, 1e-5f) << "turned a quarter";
}

// The slots' instances are set to the blended time, the target first moved
// on a length when it lies before the start and the time wrapped back; a
// slot whose instance is missing, or whose row is not there, is emptied.
TEST_F(DUNK_SCENES, TheSlotsBlendTheirInstancesTimes) {
  static const DUNK_SCENE_ROW rows[] = {{11u, 12u, 0xabcu, 2.0f}, {13u, 99u, 0xdefu, 2.0f}};
  GameType_SetDunkSceneRows(rows, 2);
  World().instances = {{11u, 0}, {12u, 1}, {13u, 2}};
  struct CASE {
    float start, target, progress, time;
  } cases[] = {{1.0f, 0.5f, 0.5f, 1.75f}, {1.5f, 1.9f, 1.0f, 1.9f}, {1.8f, 0.2f, 1.0f, 0.2f}, {0.5f, 1.5f, 0.0f, 0.5f}};
  for (const CASE& c : cases) {
    DUNK_SCENE_SLOT slots[DUNK_SCENE_SLOTS] = {{0, 0, 1, c.start}, {1, 0, 1, 0.0f}, {5, 0, 1, 0.0f}, {-1, 0, 1, 0.0f}};
    const float targets[DUNK_SCENE_SLOTS] = {c.target, 0.0f, 0.0f, 0.0f};
    GameType_UpdateContestScenes(slots, targets, c.progress);
    EXPECT_NEAR(World().times[&World().storage[0]], c.time, 1e-5f) << c.start << " " << c.target;
    EXPECT_NEAR(World().times[&World().storage[1]], c.time, 1e-5f);
    EXPECT_EQ(slots[0].row, 0);
    EXPECT_EQ(slots[1].row, -1) << "its second instance is missing";
    EXPECT_EQ(slots[2].row, -1) << "no such row";
  }
  EXPECT_EQ(World().transforms.count(&World().storage[2]), 0u);
  EXPECT_NEAR(World().transforms[&World().storage[0]].m[3][2], 1082.04f, 1e-3f);
}

// The contest's set-up clears the block and slots, places the eight props
// along z = -762 within 5 degrees of straight, and builds the camera
// anchors with their mirrors at the other basket.
TEST_F(DUNK_SCENES, TheSetUpPlacesThePropsAndAnchors) {
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  Util_GetGameRandomGenerator().Seed(9);
  GameType_GetContestPresentationBlock()->scene = 3;
  GameType_GetContestSceneSlots()[1].row = 2;
  GameType_SetUpDunkDressing();
  EXPECT_EQ(GameType_GetContestPresentationBlock()->scene, 0);
  EXPECT_EQ(GameType_GetContestSceneSlots()[1].row, -1);
  ASSERT_EQ(World().props.size(), 8u);
  const float xs[8] = {1371.6f, 762.0f, 457.2f, 152.4f, -1371.6f, -762.0f, -457.2f, -152.4f};
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(World().props[i].m[3][0], xs[i], 1e-3f);
    EXPECT_NEAR(World().props[i].m[3][2], -762.0f, 1e-3f);
    EXPECT_GE(World().props[i].m[0][0], std::cos(5.01f * 3.14159265f / 180.0f)) << "within 5 degrees";
  }
  const KZMATRIX* a0 = GameType_GetDunkCameraAnchor(0);
  const KZMATRIX* a3 = GameType_GetDunkCameraAnchor(3);
  ASSERT_TRUE(a0 && a3);
  EXPECT_NEAR(a0->m[3][2], -1315.466f, 1e-3f);
  EXPECT_NEAR(a3->m[3][2], 1315.466f, 1e-3f);
  EXPECT_NEAR(a3->m[3][1], 270.256f, 1e-3f);
  EXPECT_NEAR(GameType_GetDunkCameraAnchor(2)->m[3][0], 86.868f, 1e-3f);
  EXPECT_EQ(GameType_GetDunkCameraAnchor(4), nullptr);
  // Outside the contest mode no prop is placed; without the package none
  // is registered.
  World().props.clear();
  GameMode_SetPlayVariant(1);
  GameType_SetUpDunkDressing();
  EXPECT_TRUE(World().props.empty());
  GameMode_SetPlayVariant(2);
  World().have_props = 0;
  GameType_SetUpDunkDressing();
  EXPECT_TRUE(World().props.empty());
}

TEST_F(DUNK_SCENES, TheOverlayQueries) {
  static const DUNK_SCENE_ROW rows[] = {{1u, 2u, 0x1111u, 1.0f}, {3u, 4u, 0x2222u, 1.0f}};
  GameType_SetDunkSceneRows(rows, 2);
  DUNK_PRESENTATION_BLOCK* b = GameType_GetContestPresentationBlock();
  struct CASE {
    int32_t scene, caption;
    uint32_t name, text;
  } cases[] = {{0, 0, 0x1111u, 0x91da6066u}, {1, 1, 0x2222u, 0x1c9db734u}, {2, 2, 0u, 0xcc05b0c4u}, {-1, 3, 0u, 0u}};
  for (const CASE& c : cases) {
    b->scene = c.scene;
    b->caption = c.caption;
    EXPECT_EQ(GameType_GetContestSceneName(), c.name) << c.scene;
    EXPECT_EQ(GameType_GetContestCaption(), c.text) << c.caption;
  }
  GAME_ACTOR actor{};
  b->mode = 2;
  EXPECT_EQ(GameType_IsContestModeTwo(&actor), 1);
  EXPECT_EQ(GameType_IsContestModeTwo(nullptr), 0);
  b->mode = 1;
  EXPECT_EQ(GameType_IsContestModeTwo(&actor), 0);
}

}  // namespace dunk_contest_scenes_test
