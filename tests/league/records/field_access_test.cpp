// Field access by rating index: what each getter reads for the stored
// forms, the computed fields, invalid indices and null players, the
// setters' floor and cap, and the team modifiers baked into a copy.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_adjust.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace field_access_test {

class FIELDS : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetServices(nullptr);
    RosterRecord_SetPlayerMarkSuppressed(0);
    std::memset(&p, 0, sizeof p);
  }
  void TearDown() override { RosterRecord_SetServices(nullptr); }
  PLAYERDATA p;
};

// Shoe kind 1 id 1 adds 2 to level index 40.
int32_t LevelShoe(int32_t kind, int32_t id, int32_t index) { return kind == 1 && id == 1 && index == 40 ? 2 : 0; }

TEST_F(FIELDS, StoredFormsReadThroughEveryGetter) {
  const struct {
    uint8_t byte;
    int32_t reads;
  } bytes[] = {{0, 25}, {1, 25}, {2, 26}, {222, 99}, {255, 99}};
  for (const auto& c : bytes) {
    p.ratings[17] = c.byte;
    EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 17), c.reads) << int{c.byte};
    EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, 17), c.reads);
    EXPECT_EQ(RosterRecord_GetAdjustedFieldOrZero(&p, 17), c.reads);
    EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 17), c.byte);
  }

  ROSTERRECORD_SERVICES s = {};
  s.get_shoe_rating_bonus = LevelShoe;
  RosterRecord_SetServices(&s);
  p.word152 = (1u << 12) | 1u;
  const int32_t levels[4] = {40, 60, 80, 95};
  for (uint32_t level = 0; level < 4; ++level) {
    p.levels364 = level << 10;  // index 40
    p.levels368 = level << 10;  // index 56
    EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 40), levels[level] + 2) << level;
    EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, 40), levels[level]);
    EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 40), static_cast<int32_t>(level));
    EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 56), levels[level]);
    EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 56), static_cast<int32_t>(level));
  }

  p.attributes[91] = 150;
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 148), 100);
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, 148), 100);
  EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 148), 100);
  EXPECT_EQ(RosterRecord_GetAdjustedFieldByIndex(&p, 148, nullptr), 100);
  EXPECT_EQ(RosterRecord_GetAdjustedFieldOrZero(&p, 148), 100);
}

TEST_F(FIELDS, HeightCompositeAtItsCeilingAndFloor) {
  // Ratings 24..26 and the height carry the composite.
  std::memset(p.ratings, 222, sizeof p.ratings);
  p.height_cm = 240.0f;
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 150), 99);
  EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 150), 99);
  EXPECT_EQ(RosterRecord_GetAdjustedFieldOrZero(&p, 150), 99);
  std::memset(&p, 0, sizeof p);
  p.height_cm = 120.0f;
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 150), 25);
  EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 150), 25);
  EXPECT_EQ(RosterRecord_GetAdjustedFieldOrZero(&p, 150), 25);
  EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, 149), RosterRecord_GetFieldByIndex(&p, 149));
}

TEST_F(FIELDS, InvalidIndicesAndNullPlayersReadZeroAndWriteNothing) {
  std::memset(&p, 0x55, sizeof p);
  const PLAYERDATA before = p;
  for (int32_t index : {-1, 151, 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, index), 0) << index;
    EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, index), 0);
    EXPECT_EQ(RosterRecord_GetRawFieldByIndex(&p, index), 0);
    EXPECT_EQ(RosterRecord_GetAdjustedFieldByIndex(&p, index, nullptr), 0);
    EXPECT_EQ(RosterRecord_GetAdjustedFieldOrZero(&p, index), 0);
    EXPECT_EQ(RosterRecord_SetFieldByIndex(&p, index, 60), 0);
    EXPECT_EQ(RosterRecord_SetRawFieldByIndex(&p, index, 60), 0);
    EXPECT_EQ(RosterRecord_AddToFieldByIndex(&p, index, 5, 99), 0);
    EXPECT_EQ(RosterRecord_AdjustRatingByIndex(&p, index, nullptr, 60), 0);
  }
  for (int32_t index : {149, 150}) {
    RosterRecord_SetFieldByIndex(&p, index, 60);
    RosterRecord_SetRawFieldByIndex(&p, index, 60);
    EXPECT_EQ(RosterRecord_AddToFieldByIndex(&p, index, 5, 99), 0);
  }
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
  for (int32_t index = 0; index < RATING_INDEX_COUNT; ++index) {
    EXPECT_EQ(RosterRecord_GetRawFieldByIndex(nullptr, index), 0);
    EXPECT_EQ(RosterRecord_GetAdjustedFieldOrZero(nullptr, index), 0);
    RosterRecord_SetFieldByIndex(nullptr, index, 60);
    RosterRecord_SetRawFieldByIndex(nullptr, index, 60);
    RosterRecord_AddToFieldByIndex(nullptr, index, 5, 99);
  }
}

TEST_F(FIELDS, AddingFloorsAt25AndTheCapWins) {
  const struct {
    int32_t index, start, delta, cap, reads;
  } cases[] = {
      {5, 30, -10, 99, 25},   // below the floor
      {5, 60, 20, 70, 70},    // over the cap
      {57, 10, 5, 100, 25},   // attributes are floored too
      {40, 95, -30, 99, 80},  // a level: 65 stores level 2
  };
  for (const auto& c : cases) {
    RosterRecord_SetFieldByIndex(&p, c.index, c.start);
    p.word208 = 0;
    EXPECT_EQ(RosterRecord_AddToFieldByIndex(&p, c.index, c.delta, c.cap), 1) << c.index;
    EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, c.index), c.reads) << c.index;
    EXPECT_EQ(p.word208 >> 31, 1u);  // the modified mark
  }
}

// A franchise whose modifiers depend on nothing but the index, counting
// how many were asked before the first write.
struct MODIFIERS {
  static int32_t Get(const PLAYERDATA* player, int32_t index, const TEAMDATA* team, int32_t derive) {
    EXPECT_EQ(team, nullptr);
    EXPECT_EQ(derive, 1);
    if (player->word208 >> 31 == 0) ++asked_before_write;
    switch (index) {
      case 3: return -6;
      case 4: return 10;
      case 40: return 5;
      case 60: return 3;
      case 61: return -200;
      case 149: case 150: return 7;
      default: return 0;
    }
  }
  static inline int32_t asked_before_write = 0;
};

TEST_F(FIELDS, TeamModifiersAreAllAskedThenAddedToTheRawFields) {
  ROSTERRECORD_SERVICES s = {};
  s.get_team_field_modifier = MODIFIERS::Get;
  RosterRecord_SetServices(&s);
  p.ratings[3] = 4;
  p.ratings[4] = 250;
  p.levels364 = 2u << 10;  // index 40 at level 2
  p.attributes[3] = 150;   // index 60 reads 100
  p.attributes[4] = 20;
  p.word188 = 1u << 8;  // a raw copy keeps the cached overall valid
  PLAYERDATA expected = p;
  expected.ratings[3] = 0;
  expected.ratings[4] = 255;
  expected.levels364 = 3u << 10;  // two bits hold no more than level 3
  expected.attributes[3] = 103;
  expected.attributes[4] = 0;
  expected.word208 = 1u << 31;
  MODIFIERS::asked_before_write = 0;
  RosterRecord_ApplyTeamModifiers(&p);
  EXPECT_EQ(MODIFIERS::asked_before_write, RATING_INDEX_COUNT);
  EXPECT_EQ(std::memcmp(&expected, &p, sizeof p), 0);

  // Without the franchise nothing moves.
  RosterRecord_SetServices(nullptr);
  const PLAYERDATA before = p;
  RosterRecord_ApplyTeamModifiers(&p);
  RosterRecord_ApplyTeamModifiers(nullptr);
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
}

class LOCKED_FIELDS : public roster_fixture::ROSTER_TEST {};

TEST_F(LOCKED_FIELDS, TheWriteLockKeepsARosterRowWhole) {
  LoadDefault();
  PLAYERDATA* player = RosterData_GetPlayer(0);
  ASSERT_NE(player, nullptr);
  player->word208 &= 0x7FFFFFFFu;
  const PLAYERDATA before = *player;
  ROSTERRECORD_SERVICES s = {};
  s.get_team_field_modifier = MODIFIERS::Get;
  RosterRecord_SetServices(&s);
  RosterData_PushWriteLock(1);
  for (int32_t index : {0, 34, 35, 56, 57, 148}) {
    RosterRecord_SetFieldByIndex(player, index, 70);
    RosterRecord_SetRawFieldByIndex(player, index, 1);
    RosterRecord_AddToFieldByIndex(player, index, 10, 99);
  }
  RosterRecord_ApplyTeamModifiers(player);
  RosterData_PopWriteLock();
  RosterRecord_SetServices(nullptr);
  EXPECT_EQ(std::memcmp(&before, player, sizeof before), 0);
}

}  // namespace field_access_test
