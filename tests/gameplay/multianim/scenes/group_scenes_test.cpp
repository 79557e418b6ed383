#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/multianim/scenes/group_scenes.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace group_scenes_test {
namespace {

constexpr uint32_t kStar = 0x5157A001u;

SCENE_RECORD Scene(uint32_t flags, float weight, uint32_t head_hash = 0x1000u) {
  SCENE_RECORD s = {};
  s.flags = flags;
  s.weight = weight;
  s.head.kind = 2;
  s.head.ref.name_hash = head_hash;
  for (SCENE_ROLE& r : s.roles) {
    r.kind = SCENE_ROLE_EMPTY;
    r.name_hash = SCENE_ANY_PLAYER;
  }
  return s;
}

class GroupScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameMode_GetVenue();
    venue_ = STADIUMDATA{};
    GameMode_SetVenue(&venue_);
    Util_GetGameRandomGenerator().Seed(11);
  }
  void TearDown() override { GameMode_SetVenue(saved_); }
  STADIUMDATA venue_{};
  STADIUMDATA* saved_ = nullptr;
};

TEST_F(GroupScenes, ANamedSceneNeedsItsPlayerAndWeight100TakesItAtOnce) {
  uint32_t mask, value;
  MultiAnim_GetSceneMask(1, 0, &mask, &value);
  SCENE_RECORD scenes[2] = {Scene(0x0a, 100.0f), Scene(0x0a, 50.0f, 0x2000u)};
  scenes[0].roles[0].kind = 0;
  scenes[0].roles[0].name_hash = kStar;
  const uint32_t others[] = {0x11u, 0x22u};
  for (int32_t i = 0; i < 20; ++i) {
    float total = 0.0f;
    EXPECT_EQ(MultiAnim_PickGroupScene(scenes, 1, others, 2, 5, mask, value, 0, &total, nullptr, 0), nullptr);
    EXPECT_EQ(total, 0.0f);
  }
  const uint32_t roster[] = {0x11u, kStar};
  float total = 30.0f;
  EXPECT_EQ(MultiAnim_PickGroupScene(scenes, 2, roster, 2, 5, mask, value, 0, &total, nullptr, 0), &scenes[0]);
  EXPECT_EQ(total, 100.0f);
  // Excluded by the other side's choice: the second scene is the only one left.
  const SCENE_EXCLUSION exclusion = {0, 0x1000u, 2, 0};
  total = 0.0f;
  EXPECT_EQ(MultiAnim_PickGroupScene(scenes, 2, roster, 2, 5, mask, value, 0, &total, &exclusion, 1), &scenes[1]);
  EXPECT_EQ(total, 50.0f);
}

TEST_F(GroupScenes, TheVenueBitSwapsTheBenchEnds) {
  const struct {
    uint32_t venue_word;
    uint32_t flags;
    bool eligible;
  } cases[] = {{0, 0x0a, true}, {0, 0x12, false}, {1u << 29, 0x0a, false}, {1u << 29, 0x12, true}};
  for (const auto& c : cases) {
    venue_.word48 = c.venue_word;
    uint32_t mask, value;
    MultiAnim_GetSceneMask(1, 0, &mask, &value);
    const SCENE_RECORD scene = Scene(c.flags, 100.0f);
    EXPECT_EQ(MultiAnim_PickGroupScene(&scene, 1, nullptr, 0, 5, mask, value, 0, nullptr, nullptr, 0) != nullptr,
              c.eligible)
        << std::hex << c.venue_word << " " << c.flags;
  }
}

TEST_F(GroupScenes, PlayerCountsAndRanges) {
  uint32_t mask, value;
  MultiAnim_GetSceneMask(1, 1, &mask, &value);
  SCENE_RECORD scene = Scene(0x12, 100.0f);
  for (int32_t i = 0; i < 3; ++i) scene.roles[i].kind = i;
  scene.roles[3].kind = SCENE_ROLE_STANDING;
  EXPECT_EQ(MultiAnim_CountAnimatedRoles(&scene), 3);
  EXPECT_EQ(MultiAnim_CountSceneRoles(&scene), 4);
  const struct {
    int32_t players, range_check;
    bool chosen;
  } cases[] = {{2, 1, false}, {3, 1, true}, {4, 1, true}, {5, 1, false}, {5, 0, true}, {13, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(MultiAnim_PickGroupScene(&scene, 1, nullptr, 0, c.players, mask, value, c.range_check, nullptr,
                                       nullptr, 0) != nullptr,
              c.chosen)
        << c.players << " " << c.range_check;
}

TEST_F(GroupScenes, PersonalEntriesMatchTheirPlayerOrAnyone) {
  SCENE_SPOT_ENTRY entries[3] = {};
  entries[0] = {0x0a, kStar, 100.0f, {}, {}};
  entries[1] = {0x0a, SCENE_ANY_PLAYER, 100.0f, {}, {}};
  entries[2] = {0x12, SCENE_ANY_PLAYER, 100.0f, {}, {}};
  uint32_t mask, value;
  MultiAnim_GetSceneMask(1, 0, &mask, &value);
  EXPECT_EQ(MultiAnim_PickSceneEntry(entries, 3, kStar, mask, value, nullptr, nullptr, 0), &entries[0]);
  EXPECT_EQ(MultiAnim_PickSceneEntry(entries, 3, 0x77u, mask, value, nullptr, nullptr, 0), &entries[1]);
  EXPECT_EQ(MultiAnim_PickSceneEntry(entries + 2, 1, 0x77u, mask, value, nullptr, nullptr, 0), nullptr);
}

TEST_F(GroupScenes, ExclusionListsDropWhatPassesTheirSize) {
  for (int32_t capacity : {SCENE_EXCLUSIONS_MAIN, SCENE_EXCLUSIONS_SPOTS}) {
    std::vector<SCENE_EXCLUSION> list(capacity + 1, SCENE_EXCLUSION{0, 0xeeu, 9, 0});
    int32_t count = 0;
    for (int32_t i = 0; i < capacity; ++i)
      ASSERT_EQ(MultiAnim_AddSceneExclusion(list.data(), &count, capacity, {0, static_cast<uint32_t>(i), 1, 0}), 1);
    EXPECT_EQ(MultiAnim_AddSceneExclusion(list.data(), &count, capacity, {0, 0x99u, 1, 0}), 0);
    EXPECT_EQ(count, capacity);
    EXPECT_EQ(list[capacity].name_hash, 0xeeu);  // nothing written past the end
  }
}

TEST_F(GroupScenes, SideListsSortByScaleKeepingListOrderOnTies) {
  GAME_ACTOR actors[5] = {};
  const float scales[5] = {1.5f, 0.75f, 1.0f, 1.25f, 0.5f};  // mean 1.0
  SCENE_SIDE_ENTRY list[5] = {};
  for (int32_t i = 0; i < 5; ++i) {
    actors[i].scale = scales[i];
    list[i].actor = &actors[i];
  }
  MultiAnim_SortSideList(list, 5);
  const std::vector<GAME_ACTOR*> expected = {&actors[2], &actors[1], &actors[3], &actors[0], &actors[4]};
  std::vector<GAME_ACTOR*> got;
  for (const SCENE_SIDE_ENTRY& e : list) got.push_back(e.actor);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace group_scenes_test
