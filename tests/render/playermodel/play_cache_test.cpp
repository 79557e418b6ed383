#include "render/playermodel/play_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "league/records/player_data.h"

namespace {

// A resolver that names every (playbook, play number) apart, and a picker
// that counts its runs and writes a recognisable list.
std::vector<int32_t> g_resolved;
int32_t g_pick_runs = 0;
int32_t g_pick_answer = 3;

uint32_t FakeResolve(int32_t playbook, int32_t play_number) {
  g_resolved.push_back(play_number);
  if (playbook == 99) return 0;  // a playbook the table does not hold
  return static_cast<uint32_t>((playbook * 64 + play_number) * 16 + 1);
}

int32_t FakePick(uint32_t* out, int32_t capacity, int32_t playbook, const PLAYERDATA*, int32_t variation) {
  ++g_pick_runs;
  const int32_t n = g_pick_answer < capacity ? g_pick_answer : capacity;
  for (int32_t i = 0; i < n; ++i)
    out[i] = static_cast<uint32_t>(playbook * 100 + i) << 4 | 1u | (static_cast<uint32_t>(variation) & 7u) << 20;
  return n;
}

class PlayCache : public ::testing::Test {
 protected:
  void SetUp() override {
    PLAYCACHE_SERVICES s{&FakeResolve, &FakePick};
    PlayCache_SetServices(&s);
    g_resolved.clear();
    g_pick_runs = 0;
    g_pick_answer = 3;
    PlayCache_Init();
  }
  void TearDown() override { PlayCache_SetServices(nullptr); }
  PLAYERDATA a_{};
  PLAYERDATA b_{};
};

constexpr uint32_t Ref(int32_t playbook, int32_t play_number) {
  return static_cast<uint32_t>((playbook * 64 + play_number) * 16 + 1);
}

TEST_F(PlayCache, TheFixedTableHoldsTheDefaultsPlaybook34AndTheBuiltInReferences) {
  const uint32_t* fixed = PlayCache_GetFixedTable();
  const uint32_t defaults[4] = {19, 4, 20, 36};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(fixed[i], defaults[i]);
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(fixed[4 + i], Ref(34, i));
  const uint32_t built_in[8] = {5, 21, 37, 53, 69, 85, 101, 117};
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(fixed[20 + k], built_in[k]);
  EXPECT_EQ(PlayCache_GetCategoryName(0), 0x1baa8a50u);
  EXPECT_EQ(PlayCache_GetCategoryName(3), 0xbac71f70u);
  EXPECT_EQ(PlayCache_GetCategoryName(4), 0u);
}

TEST_F(PlayCache, DefaultsAndBuiltInSetsServeEveryPlaybook) {
  PlayCache_SetSlotPlaybook(1, 7);
  for (int32_t playbook : {0, 7, 30, 99}) {
    const uint32_t defaults[4] = {19, 4, 20, 36};
    for (int32_t item = 0; item < 4; ++item) EXPECT_EQ(PlayCache_GetPlay(playbook, 0, 0, item), defaults[item]);
    EXPECT_EQ(PlayCache_GetPlay(playbook, 3, 1, 3), 117u);
    // Set 1 is plays 0-7 of playbook 34, set 2 plays 8-15.
    EXPECT_EQ(PlayCache_GetPlay(playbook, 1, 1, 2), Ref(34, 6));
    EXPECT_EQ(PlayCache_GetPlay(playbook, 2, 0, 0), Ref(34, 8));
  }
  for (int32_t item = 0; item < 4; ++item)
    EXPECT_EQ(PlayCache_GetSlotPlay(1, 0, 0, item), PlayCache_GetFixedTable()[item]);
}

TEST_F(PlayCache, ASlotResolvesItsTenGroupsInOrderAndLeavesPlays20To29Unreached) {
  g_resolved.clear();
  PlayCache_SetSlotPlaybook(0, 12);
  EXPECT_EQ(PlayCache_GetSlotPlaybook(0), 12);
  ASSERT_EQ(g_resolved.size(), 40u);
  const int32_t starts[10] = {0, 4, 8, 12, 16, 30, 34, 38, 42, 46};
  for (int32_t g = 1; g <= 10; ++g)
    for (int32_t item = 0; item < 4; ++item) {
      EXPECT_EQ(g_resolved[static_cast<size_t>((g - 1) * 4 + item)], starts[g - 1] + item);
      EXPECT_EQ(PlayCache_GetSlotPlay(0, 0, g, item), Ref(12, starts[g - 1] + item));
    }
  for (int32_t n : g_resolved) EXPECT_FALSE(n >= 20 && n <= 29) << n;
  // The slot form of set 0 reads its rows; PlayCache_GetPlay resolves now.
  g_resolved.clear();
  EXPECT_EQ(PlayCache_GetSlotPlay(0, 0, 6, 1), Ref(12, 31));
  EXPECT_TRUE(g_resolved.empty());
  EXPECT_EQ(PlayCache_GetPlay(12, 0, 6, 1), Ref(12, 31));
  EXPECT_EQ(g_resolved.size(), 1u);
  // Another set of a slot reads through its playbook.
  EXPECT_EQ(PlayCache_GetSlotPlay(0, 3, 1, 3), 117u);
  // A playbook the table does not hold resolves to 0.
  PlayCache_SetSlotPlaybook(2, 99);
  EXPECT_EQ(PlayCache_GetSlotPlay(2, 0, 1, 0), 0u);
  EXPECT_EQ(PlayCache_GetSlotPlay(2, 0, 0, 0), 19u);
}

TEST_F(PlayCache, ThePickerRunsOncePerKeyAndAgainAfterASlotIsReassigned) {
  PlayCache_SetSlotPlaybook(0, 5);
  EXPECT_EQ(PlayCache_GetSlotPickCount(0, &a_, 2), 3);
  EXPECT_EQ(PlayCache_GetSlotPick(0, &a_, 2, 1), (501u << 4 | 1u | 2u << 20));
  EXPECT_EQ(g_pick_runs, 1);
  EXPECT_EQ(PlayCache_GetPick(5, &a_, 2, 0), (500u << 4 | 1u | 2u << 20));
  EXPECT_EQ(g_pick_runs, 1);
  // A new variation, a new player, a new playbook each pick again.
  PlayCache_GetPick(5, &a_, 3, 0);
  EXPECT_EQ(g_pick_runs, 2);
  PlayCache_GetPick(5, &b_, 3, 0);
  EXPECT_EQ(g_pick_runs, 3);
  PlayCache_GetPickCount(6, &b_, 3);
  EXPECT_EQ(g_pick_runs, 4);
  PlayCache_GetPickCount(6, &b_, 3);
  EXPECT_EQ(g_pick_runs, 4);
  // PlayCache_PickPlays always runs the picker.
  PlayCache_PickPlays(&b_, 6, 3);
  EXPECT_EQ(g_pick_runs, 5);
  // Reassigning any slot empties the cache: the same key picks again.
  PlayCache_SetSlotPlaybook(2, 6);
  EXPECT_EQ(PlayCache_GetPickCache().count, 0);
  PlayCache_GetPickCount(6, &b_, 3);
  EXPECT_EQ(g_pick_runs, 6);
}

TEST_F(PlayCache, AnEmptyPickAndIndexesOutsideTheCountYieldZero) {
  g_pick_answer = 0;
  EXPECT_EQ(PlayCache_GetPickCount(4, &a_, 1), 0);
  for (int32_t index : {-1, 0, 1, 31, 32}) EXPECT_EQ(PlayCache_GetPick(4, &a_, 1, index), 0u) << index;
  g_pick_answer = 32;
  EXPECT_EQ(PlayCache_PickPlays(&a_, 4, 1), 32);
  EXPECT_NE(PlayCache_GetPick(4, &a_, 1, 31), 0u);
  EXPECT_EQ(PlayCache_GetPick(4, &a_, 1, 32), 0u);
}

// The callers are meant to keep to the ranges; one that does not reads
// nothing and changes nothing.
TEST_F(PlayCache, SlotsSetsGroupsAndItemsOutsideTheirRangesAnswerZero) {
  PlayCache_SetSlotPlaybook(0, 5);
  PlayCache_SetSlotPlaybook(3, 8);
  PlayCache_SetSlotPlaybook(-1, 8);
  EXPECT_EQ(PlayCache_GetSlotPlaybook(0), 5);
  EXPECT_EQ(PlayCache_GetSlotPlaybook(3), 0);
  struct Case {
    int32_t slot, set, group, item;
  } cases[] = {{3, 0, 0, 0}, {-1, 0, 0, 0}, {0, 4, 0, 0}, {0, -1, 0, 0}, {0, 0, 11, 0},
               {0, 0, -1, 0}, {0, 1, 2, 0},  {0, 3, 1, 4}, {0, 0, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayCache_GetSlotPlay(c.slot, c.set, c.group, c.item), 0u)
        << c.slot << " " << c.set << " " << c.group << " " << c.item;
    if (c.slot == 0) EXPECT_EQ(PlayCache_GetPlay(5, c.set, c.group, c.item), 0u);
  }
  EXPECT_EQ(PlayCache_GetSlotPickCount(3, &a_, 0), 0);
  EXPECT_EQ(PlayCache_GetSlotPick(-1, &a_, 0, 0), 0u);
  EXPECT_EQ(g_pick_runs, 0);
}

}  // namespace
