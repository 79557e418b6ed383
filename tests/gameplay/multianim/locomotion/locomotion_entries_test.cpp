#include "gameplay/multianim/locomotion/locomotion_entries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/players/court/player_queries.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace locomotion_entries_test {

// Clip addresses only: the search compares them and never reads them.
alignas(16) unsigned char clip_storage[2][64];
const ANIM_CLIP* Clip(int32_t n) { return reinterpret_cast<const ANIM_CLIP*>(clip_storage[n]); }

// A resting entry turning by degrees, made for height class n.
LOCOMOTION_ENTRY Entry(int32_t degrees, uint32_t a = 0x1u, uint32_t b = 0x0u, uint32_t n = 0, int32_t clip = 0) {
  LOCOMOTION_ENTRY e{};
  e.clip = clip >= 0 ? Clip(clip) : nullptr;
  e.flags_a = a;
  e.flags_b = b;
  e.turn_word = static_cast<uint32_t>(degrees * 10) << 17;
  e.class_word = n;
  return e;
}
constexpr int32_t kQuarter = 0x4000;

class RestingSearch : public match_fixture::MATCH_TEST {};

// Every turn an entry can carry reads the angle its degrees give.
TEST(EntryTurns, EveryTurnWordReadsTheAngleOfItsDegrees) {
  LOCOMOTION_ENTRY e{};
  int32_t mismatches = 0;
  for (int32_t tenths = -16384; tenths <= 16383; ++tenths) {
    e.turn_word = (static_cast<uint32_t>(tenths) << 17) | 0x1ffffu;
    if (MultiAnim_GetEntryTurn(&e) != MultiAnim_DegreesToAngle(static_cast<float>(tenths) * 0.1f)) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(RestingSearch, TurnErrorHeightServedAndTheNestedList) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  PLAYERDATA* p = Player_GetMatchPlayerOf(a);
  ASSERT_TRUE(p);
  const float saved = p->height_cm;
  p->height_cm = 157.48f + 10.0f * 76.2f / 31.0f;  // class 10 exactly
  const LOCOMOTION_ENTRY left = Entry(90), right = Entry(-90);
  EXPECT_EQ(MultiAnim_GetEntryTurn(&left), kQuarter);
  EXPECT_EQ(MultiAnim_GetEntryTurn(&right), -kQuarter);
  const LOCOMOTION_ENTRY end{};
  struct CASE {
    const char* name;
    LOCOMOTION_ENTRY list[4];
    uint64_t excluded;
    int32_t any;
    int32_t want;  // index of the winner, -1 none
  } cases[] = {
      {"the smallest turn error", {Entry(0), Entry(80), Entry(120), end}, 0, 0, 1},
      {"an excluded bit skips", {Entry(0), Entry(90, 0x3u), Entry(120), end}, 0x2u, 0, 2},
      {"no clip skips", {Entry(0), Entry(90, 0x1u, 0, 0, -1), end, end}, 0, 0, 0},
      {"no clip, choose any", {Entry(0), Entry(90, 0x1u, 0, 0, -1), end, end}, 0, 1, 1},
      {"equal error: the nearest height", {Entry(90, 0x1u, 0, 2), Entry(90, 0x1u, 0, 11), Entry(90, 0x1u, 0, 30), end},
       0, 0, 1},
      {"a served entry within 45 degrees beats an exact unserved one",
       {Entry(90), Entry(60, 0x1u, 0x1000u), end, end}, 0, 0, 1},
      {"a served entry beyond 45 degrees does not", {Entry(90), Entry(30, 0x1u, 0x1000u), end, end}, 0, 0, 0},
      {"nothing qualifies", {Entry(0, 0x2u), end, end, end}, 0x2u, 0, -1},
  };
  for (CASE& c : cases) {
    const LOCOMOTION_ENTRY* refs[2] = {nullptr, nullptr};
    const LOCOMOTION_ENTRY* got = MultiAnim_SearchRestingEntry(a, kQuarter, c.list, 0, c.excluded, refs, c.any);
    EXPECT_EQ(got, c.want < 0 ? nullptr : &c.list[c.want]) << c.name;
  }
  // A sub-list behind a link entry is searched in place.
  LOCOMOTION_ENTRY sub[2] = {Entry(90), end};
  LOCOMOTION_ENTRY top[3] = {Entry(0), {}, end};
  LOCOMOTION_ENTRY_LINK link{sub};
  static_assert(sizeof(LOCOMOTION_ENTRY_LINK) <= sizeof(LOCOMOTION_ENTRY));
  std::memcpy(&top[1], &link, sizeof(link));
  top[1].flags_a = top[1].flags_b = ~0u;
  const LOCOMOTION_ENTRY* refs[2] = {nullptr, nullptr};
  EXPECT_EQ(MultiAnim_SearchRestingEntry(a, kQuarter, top, 0, 0, refs, 0), &sub[0]);
  // Against a reference turning 0, a 90-degree entry pays its excess over
  // 15 degrees: the 30-degree one wins for a wanted 45.
  LOCOMOTION_ENTRY pair[3] = {Entry(90), Entry(30), end};
  const LOCOMOTION_ENTRY ref = Entry(0);
  const LOCOMOTION_ENTRY* with_ref[2] = {&ref, nullptr};
  EXPECT_EQ(MultiAnim_SearchRestingEntry(a, kQuarter / 2, pair, 0, 0, with_ref, 0), &pair[1]);
  p->height_cm = saved;
}

}  // namespace locomotion_entries_test
