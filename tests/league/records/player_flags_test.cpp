// Player flag set, the A/B pair sets, the shoe colours for a uniform and
// the attribute-group normalisation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "league/records/player_flags.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace player_flags_test {

class FLAGS : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetPlayerMarkSuppressed(0);
    std::memset(&p, 0, sizeof p);
  }
  PLAYERDATA p;
};

TEST_F(FLAGS, FlagSetTakesBitsMod32WithinItsThirtyBits) {
  p.word300 = 3u << 30;  // outside the set
  RosterRecord_SetPlayerFlag(&p, 0, 1);
  RosterRecord_SetPlayerFlag(&p, 33, 1);  // bit 1
  RosterRecord_SetPlayerFlag(&p, 29, 1);
  RosterRecord_SetPlayerFlag(&p, 30, 1);  // no such flag
  RosterRecord_SetPlayerFlag(&p, -1, 1);  // bit 31: no such flag
  EXPECT_EQ(p.word300, (3u << 30) | (1u << 29) | 3u);
  RosterRecord_SetPlayerFlag(&p, 0, 0);
  EXPECT_EQ(p.word300, (3u << 30) | (1u << 29) | 2u);
  EXPECT_EQ(p.word208 >> 31, 1u);
  RosterRecord_SetPlayerFlag(nullptr, 0, 1);
}

TEST_F(FLAGS, PairStatesMoveBitsThroughBothSets) {
  p.word284 = 3u;        // bits 0 and 1 are not set A's
  p.word288 = 3u << 30;  // bits 30 and 31 are not set B's
  const struct {
    int32_t bit, state;
    uint32_t a, b;  // set A and set B afterwards
  } steps[] = {
      {4, 2, 1u << 4, 1u << 4},   // A and B
      {4, 1, 1u << 4, 0},         // state 1 after 2: A only
      {4, 3, 1u << 4, 0},         // any state but 2 clears B
      {4, 2, 1u << 4, 1u << 4},   //
      {4, 0, 0, 0},               // off
      {29, 2, 1u << 29, 1u << 29},
      {29, -5, 0, 0},
      {36, 2, 1u << 4, 1u << 4},  // bit 36 is bit 4
  };
  for (const auto& s : steps) {
    RosterRecord_SetPlayerPairState(&p, s.bit, s.state);
    EXPECT_EQ(p.word284, (s.a << 2) | 3u) << s.bit << " " << s.state;
    EXPECT_EQ(p.word288, s.b | (3u << 30)) << s.bit << " " << s.state;
  }
  RosterRecord_SetPlayerPairState(&p, 9, 2);
  RosterRecord_ClearPlayerPairStates(&p);
  EXPECT_EQ(p.word284, 3u);
  EXPECT_EQ(p.word288, 3u << 30);
}

TEST_F(FLAGS, ShoeColoursFollowTheUniformOrTheCustomColours) {
  UNIFORMDATA u;
  std::memset(&u, 0, sizeof u);
  for (uint32_t k = 0; k < 6; ++k) u.colours[k] = 0xAA000000u + k;  // words 24..44
  u.word52 = (4u << 21) | (5u << 24) | (6u << 27);  // colour A word 36, B word 40, shoe colour 2 word 44
  for (int32_t k = 0; k < 6; ++k) p.editor_values[k] = 0x11000000 + k;  // +128 .. +148
  const uint32_t colourA = 0xAA000003u, colourB = 0xAA000004u;
  const uint32_t home1 = 0x11000000u, home3 = 0x11000001u, home2 = 0x11000002u;
  const uint32_t road1 = 0x11000003u, road3 = 0x11000004u, road2 = 0x11000005u;

  const struct {
    uint32_t home1_selector, home3_selector, road1_selector, road3_selector;
    uint32_t custom, road;
    uint32_t colour1, colour2, colour3;
  } cases[] = {
      {1, 0, 0, 0, 0, 0, colourB, 0xAA000005u, colourA},
      {2, 3, 0, 0, 0, 0, 0xFF000000u, 0xAA000005u, 0xFFFFFFFFu},
      {2, 3, 7, 1, 0, 1, colourA, 0xAA000005u, colourB},  // the road selectors
      {0, 0, 3, 2, 0, 1, 0xFFFFFFFFu, 0xAA000005u, 0xFF000000u},
      {2, 3, 3, 2, 1, 0, home1, home2, home3},  // custom colours win over selectors
      {2, 3, 3, 2, 1, 1, road1, road2, road3},
  };
  for (const auto& c : cases) {
    p.word152 = (c.home1_selector << 17) | (c.home3_selector << 20) | (c.road1_selector << 23) |
                (c.road3_selector << 26) | (c.custom << 29) | 0x123u;
    u.word4 = c.road;
    EXPECT_EQ(RosterRecord_GetShoeColour1(&p, &u), c.colour1) << c.home1_selector << c.road1_selector;
    EXPECT_EQ(RosterRecord_GetShoeColour2(&p, &u), c.colour2);
    EXPECT_EQ(RosterRecord_GetShoeColour3(&p, &u), c.colour3);
    // Without a uniform: the home custom colours.
    EXPECT_EQ(RosterRecord_GetShoeColour1(&p, nullptr), home1);
    EXPECT_EQ(RosterRecord_GetShoeColour2(&p, nullptr), home2);
    EXPECT_EQ(RosterRecord_GetShoeColour3(&p, nullptr), home3);
  }
  EXPECT_EQ(RosterRecord_GetShoeColour1(nullptr, &u), 0u);
}

void SetBytes(PLAYERDATA* p, int32_t first_index, const std::vector<int>& bytes) {
  for (size_t k = 0; k < bytes.size(); ++k) p->attributes[first_index - 57 + k] = static_cast<uint8_t>(bytes[k]);
}
std::vector<int> Bytes(const PLAYERDATA& p, int32_t first_index, int32_t count) {
  std::vector<int> v;
  for (int32_t k = 0; k < count; ++k) v.push_back(p.attributes[first_index - 57 + k]);
  return v;
}

TEST_F(FLAGS, AttributeGroupsBecomeSharesOf100) {
  const struct {
    std::vector<int> g1, g2, g3, g4;    // before
    std::vector<int> n1, n2, n3, n4;    // after
  } cases[] = {
      // Over 100: the later of the largest pays; short: the later of the
      // smallest gets the rest; exact groups and zeros.
      {{50, 50, 50, 50, 50, 50}, {50, 50, 50, 50, 50, 50, 50, 50, 50, 100}, {20, 20, 20, 20, 20}, {0, 0, 0, 0},
       {17, 17, 17, 17, 17, 15}, {9, 9, 9, 9, 9, 9, 9, 9, 10, 18}, {20, 20, 20, 20, 20}, {25, 25, 25, 25}},
      // Three equal bytes short of 100 give the last one the point; bytes
      // above 100 scale down.
      {{50, 50, 50, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {255, 255, 255, 255, 0}, {50, 50, 50, 60},
       {33, 33, 33, 0, 0, 1}, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, {25, 25, 25, 25, 0}, {24, 24, 24, 28}},
  };
  for (const auto& c : cases) {
    std::memset(p.attributes, 7, sizeof p.attributes);
    SetBytes(&p, 124, c.g1);
    SetBytes(&p, 130, c.g2);
    SetBytes(&p, 140, c.g3);
    SetBytes(&p, 145, c.g4);
    p.word208 = 0;
    RosterRecord_NormalizeAttributeGroups(&p);
    EXPECT_EQ(Bytes(p, 124, 6), c.n1);
    EXPECT_EQ(Bytes(p, 130, 10), c.n2);
    EXPECT_EQ(Bytes(p, 140, 5), c.n3);
    EXPECT_EQ(Bytes(p, 145, 4), c.n4);
    EXPECT_EQ(p.attributes[66], 7);  // the byte before group 1
    EXPECT_EQ(p.word208 >> 31, 1u);
  }
  RosterRecord_NormalizeAttributeGroups(nullptr);
}

class LOCKED_FLAGS : public roster_fixture::ROSTER_TEST {};

TEST_F(LOCKED_FLAGS, ALockedRowKeepsFlagsColoursAndGroups) {
  LoadDefault();
  PLAYERDATA* player = RosterData_GetPlayer(0);
  ASSERT_NE(player, nullptr);
  std::memset(player->attributes + (145 - 57), 0, 4);  // a zero group must not divide by zero
  player->word208 &= 0x7FFFFFFFu;
  const PLAYERDATA before = *player;
  RosterData_PushWriteLock(1);
  RosterRecord_SetPlayerFlag(player, 3, 1);
  RosterRecord_SetPlayerPairState(player, 3, 2);
  RosterRecord_ClearPlayerPairStates(player);
  RosterRecord_NormalizeAttributeGroups(player);
  RosterData_PopWriteLock();
  EXPECT_EQ(std::memcmp(&before, player, sizeof before), 0);
}

}  // namespace player_flags_test
