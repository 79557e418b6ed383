#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/ball/core/matchup_save.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "tests/support/match_fixture.h"

namespace matchup_save_test {
namespace {

class MatchupSave : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    MultiAnim_ResetMatchupTables();
    for (int32_t side = 0; side < 2; ++side) {
      MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
      // Home players in both tables: the fixture's away rows carry no side
      // bits, so their game slots read as the home side's.
      for (int32_t slot = 1; slot <= 5; ++slot)
        t->players[slot - 1] = Actor_GetPlayerRow(Slot(Home(), side ? 6 - slot : slot));
      t->count = 5;
      for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < MATCHUP_COUNTERS; ++c) {
          t->own[r][c] = static_cast<uint16_t>(side * 1000 + r * 40 + c);
          t->mirrored[r][c] = static_cast<uint16_t>(0xff00u + c);
        }
      t->assisters[0][1] = t->players[2];
    }
  }
  void TearDown() override {
    MultiAnim_ResetMatchupTables();
    MATCH_TEST::TearDown();
  }
  static std::vector<uint8_t> Write() {
    std::vector<uint8_t> bytes(BALL_MATCHUP_STREAM_BYTES);
    TEAMAI_STREAM s{bytes.data(), bytes.data() + bytes.size(), TEAMAI_STREAM_WRITE};
    EXPECT_EQ(Ball_SaveMatchupTables(&s), 1);
    EXPECT_EQ(s.cursor, bytes.data() + bytes.size());
    return bytes;
  }
  // The tables' fields (not their padding) as bytes.
  static std::vector<uint8_t> Tables() {
    std::vector<uint8_t> raw;
    auto add = [&](const void* p, size_t n) {
      const uint8_t* b = static_cast<const uint8_t*>(p);
      raw.insert(raw.end(), b, b + n);
    };
    for (int32_t side = 0; side < 2; ++side) {
      const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
      add(t->players, sizeof t->players);
      add(t->own, sizeof t->own);
      add(t->mirrored, sizeof t->mirrored);
      add(&t->count, sizeof t->count);
      add(t->assisters, sizeof t->assisters);
    }
    return raw;
  }
};

// Written, cleared, read back: the same tables, and written again the same
// bytes. References travel as game slots, not as memory.
TEST_F(MatchupSave, WriteReadRoundTripsByteForByte) {
  const std::vector<uint8_t> before = Tables();
  std::vector<uint8_t> bytes = Write();
  int32_t first = 0;
  std::memcpy(&first, bytes.data(), 4);
  EXPECT_EQ(first, TeamAI_GetGameSlot(MultiAnim_GetMatchupTable(0)->players[0]));
  EXPECT_EQ(bytes[4 * MATCHUP_PLAYERS], 0);  // counter 0 of row 0, low byte first
  EXPECT_EQ(bytes[4 * MATCHUP_PLAYERS + 2], 1);
  MultiAnim_ResetMatchupTables();
  TEAMAI_STREAM s{bytes.data(), bytes.data() + bytes.size(), TEAMAI_STREAM_READ};
  ASSERT_EQ(Ball_SaveMatchupTables(&s), 1);
  EXPECT_EQ(Tables(), before);
  EXPECT_EQ(Write(), bytes);
}

// A slot outside -1..23 anywhere, or a stream one byte short, is refused
// whole: no table changes and the cursor stays.
TEST_F(MatchupSave, ABadSlotOrAShortStreamChangesNothing) {
  std::vector<uint8_t> bytes = Write();
  MultiAnim_GetMatchupTable(1)->own[0][0] = 7;
  const std::vector<uint8_t> before = Tables();
  const size_t last_ref = BALL_MATCHUP_STREAM_BYTES - 4;
  for (int32_t bad : {24, -2, 1000}) {
    std::vector<uint8_t> damaged = bytes;
    std::memcpy(damaged.data() + last_ref, &bad, 4);
    TEAMAI_STREAM s{damaged.data(), damaged.data() + damaged.size(), TEAMAI_STREAM_READ};
    EXPECT_EQ(Ball_SaveMatchupTables(&s), 0) << bad;
    EXPECT_EQ(s.cursor, damaged.data());
    EXPECT_EQ(Tables(), before) << bad;
  }
  TEAMAI_STREAM shorter{bytes.data(), bytes.data() + bytes.size() - 1, TEAMAI_STREAM_READ};
  EXPECT_EQ(Ball_SaveMatchupTables(&shorter), 0);
  EXPECT_EQ(shorter.cursor, bytes.data());
  EXPECT_EQ(Tables(), before);
}

}  // namespace
}  // namespace matchup_save_test
