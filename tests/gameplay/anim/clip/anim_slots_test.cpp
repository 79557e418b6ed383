/*
 * Resource slots are looked up by the address of the item they hold, and each player's candidate
 * list is sorted in place by key. Both live in storage that outlasts a test, so the fixture clears
 * it before and after each one.
 */
#include "gameplay/anim/clip/anim_slots.h"

#include <gtest/gtest.h>

namespace anim_slots_test {
namespace {

class AnimSlots : public ::testing::Test {
 protected:
  void SetUp() override { Anim_ClearSlotsAndCandidates(); }
  void TearDown() override { Anim_ClearSlotsAndCandidates(); }
};

TEST_F(AnimSlots, TheFirstSlotHoldingTheItemIsFound) {
  const int32_t a = 1, b = 2;
  int32_t found = 7;
  EXPECT_EQ(Anim_FindResourceSlot(&a, &found), -1);  // all cleared
  EXPECT_EQ(found, 0);
  Anim_GetResourceSlots()[5].item = &a;
  Anim_GetResourceSlots()[9].item = &b;
  // The same item sits in slots 9 and 31, so the answer 9 shows that the lowest index wins.
  Anim_GetResourceSlots()[31].item = &b;
  EXPECT_EQ(Anim_FindResourceSlot(&b, &found), 9);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Anim_FindResourceSlot(&a, nullptr), 5);
  EXPECT_EQ(Anim_FindResourceSlot(nullptr, &found), -1);  // an empty slot is not a match
  EXPECT_EQ(found, 0);
}

TEST_F(AnimSlots, EachPlayersListSortsByKeyWithEqualKeysExchanged) {
  ASSERT_NE(Anim_GetCandidateList(0), Anim_GetCandidateList(10));  // the further players' own array
  EXPECT_EQ(Anim_GetCandidateList(-1), nullptr);
  EXPECT_EQ(Anim_GetCandidateList(ANIM_COURT_CANDIDATE_PLAYERS + ANIM_FURTHER_CANDIDATE_PLAYERS), nullptr);
  // One player from each of the two arrays, since 10 and above no longer share the first.
  for (const int32_t player : {3, 12}) {
    SCOPED_TRACE(player);
    ANIM_CANDIDATE_LIST* list = Anim_GetCandidateList(player);
    const float keys[] = {3.0f, -1.0f, 2.0f, 2.0f, 0.5f};
    list->count = 5;
    // The first word records the entry's starting index, which is the one way to tell the two
    // entries with key 2.0 apart after the sort.
    for (int32_t i = 0; i < 5; ++i) list->entries[i] = ANIM_CANDIDATE{keys[i], {i, 0, 0}};
    Anim_SortCandidates(player);
    const float sorted[] = {-1.0f, 0.5f, 2.0f, 2.0f, 3.0f};
    for (int32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(list->entries[i].key, sorted[i]) << i;
    // The two keys 2.0 (entries 2 and 3) come out exchanged.
    EXPECT_EQ(list->entries[2].words[0], 3);
    EXPECT_EQ(list->entries[3].words[0], 2);
    EXPECT_EQ(list->entries[0].words[0], 1);
  }
  EXPECT_EQ(Anim_GetCandidateList(4)->count, 0);  // another player's list is untouched
  Anim_SortCandidates(-3);                        // outside both arrays: nothing
}

}  // namespace
}  // namespace anim_slots_test
