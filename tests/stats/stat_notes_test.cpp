#include <gtest/gtest.h>

#include <climits>

#include "engine/memory/window.h"
#include "gameplay/players/order/game_state.h"
#include "league/records/teams/team_data.h"
#include "stats/engine/timed_notices.h"
#include "tests/support/replay_fixture.h"

namespace stat_notes_test {

class StatNotes : public ::testing::Test {
 protected:
  void SetUp() override { Stats_PrepareNoteQueue(1); }
  void TearDown() override { Stats_ResetNoteQueue(); }
  static int32_t InUse(int32_t category) {
    int32_t n = 0;
    for (const STAT_NOTE& s : Stats_GetNoteCategory(category)->slots) n += s.free ? 0 : 1;
    return n;
  }
};

TEST_F(StatNotes, RequestsThatAddNothingAndAFullCategory) {
  struct CASE {
    int32_t row, kind, count;
  };
  for (const CASE& c : {CASE{0, 0, 0}, CASE{84, 0, 1}, CASE{-1, 0, 1}, CASE{0, 24, 1}, CASE{0, -1, 1}})
    EXPECT_EQ(Stats_AddNotes(c.row, c.kind, 0, nullptr, nullptr, c.count, 5.0f, 0, 0), 0) << c.row << " " << c.kind;
  for (int32_t i = 0; i < STATS_NOTE_SLOTS; ++i) EXPECT_EQ(Stats_AddNotes(0, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0), 1);
  EXPECT_EQ(Stats_AddNotes(1, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0), 0) << "category 0 is full";
  EXPECT_EQ(Stats_AddNotes(65, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0), 1) << "category 1 is not";
  Stats_SetNoteQueueEnabled(0);
  EXPECT_EQ(Stats_AddNotes(65, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0), 0);
  EXPECT_EQ(InUse(1), 1);
}

TEST_F(StatNotes, ExpiryFreesOnlyUnlockedCategoryZeroNotesAtOrBelowTheLevel) {
  Stats_AddNotes(0, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0);   // level 1
  Stats_AddNotes(1, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0);   // level 1, locked below
  Stats_AddNotes(2, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0);   // level 1, on display
  Stats_AddNotes(80, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0);  // level 2
  Stats_AddNotes(65, 1, 0, nullptr, nullptr, 1, 5.0f, 0, 0);  // category 1
  STAT_NOTE* slots = Stats_GetNoteCategory(0)->slots;
  slots[1].locked = 1;
  Stats_SetNoteOnDisplay(&slots[2]);
  slots[2].count = 3;
  Stats_ExpireNotes(1);
  EXPECT_EQ(slots[0].free, 1);
  EXPECT_EQ(slots[1].free, 0);
  EXPECT_EQ(slots[2].free, 0);
  EXPECT_EQ(slots[2].count, 1);
  EXPECT_EQ(slots[2].time_left, 0.0f);
  EXPECT_EQ(slots[3].free, 0);
  Stats_ExpireNotes(INT_MAX);  // the stat sheet's bound empties category 0
  EXPECT_EQ(InUse(0), 2);      // the locked note and the one on display
  EXPECT_EQ(InUse(1), 1);
}

TEST_F(StatNotes, LinkingStopsAtTheSentinelWhenTheWholeRingOutranksTheNote) {
  STAT_NOTE_CATEGORY* block = Stats_GetNoteCategory(0);
  // An unlocked sentinel above every note: the second walk reached it and
  // went round the ring for ever.
  block->sentinel.locked = 0;
  block->sentinel.level = 5;
  STAT_NOTE* first = Stats_AddNote(80, 1, 0, nullptr, nullptr, 1, 4.0f, 0, 0);
  ASSERT_NE(first, nullptr);
  Stats_LinkNote(block->current, first, block);
  block->current = first;
  for (int32_t i = 0; i < 2; ++i) Stats_LinkNote(block->current, Stats_AddNote(81, 1, 0, nullptr, nullptr, 1, 4.0f, 0, 0), block);
  STAT_NOTE* low = Stats_AddNote(0, 1, 0, nullptr, nullptr, 1, 4.0f, 0, 0);
  low->time_left = 1.0f;
  Stats_LinkNote(block->current, low, block);
  EXPECT_EQ(low->next, &block->sentinel);
  int32_t ring = 0;
  for (const STAT_NOTE* n = block->sentinel.next; n != &block->sentinel && ring < 32; n = n->next) ++ring;
  EXPECT_EQ(ring, 4);
}

struct TEXT_LOG {
  uint32_t hash = 0;
  int32_t value = 0;
  float a = 0.0f, b = 0.0f;
};

TEST_F(StatNotes, OrdinalSuffixesAndThePercentDigits) {
  static TEXT_LOG log;
  STATS_NOTE_TEXT_SERVICES s = {};
  static int32_t floats = 0;
  s.set_format = [](void*, uint32_t hash) { log = {hash}, floats = 0; };
  s.add_integer = [](void*, int32_t value) { log.value = value; };
  s.add_float = [](void*, float f) { (floats++ == 0 ? log.a : log.b) = f; };
  Stats_SetNoteTextServices(&s);
  constexpr uint32_t kTh = 0xcc92fa83u, kSt = 0x91376419u, kNd = 0xfab12795u, kRd = 0xb74d9c7du;
  struct CASE {
    int32_t n;
    uint32_t suffix;
  };
  for (const CASE& c : {CASE{1, kSt}, CASE{2, kNd}, CASE{3, kRd}, CASE{4, kTh}, CASE{11, kTh}, CASE{12, kTh},
                        CASE{13, kTh}, CASE{21, kSt}, CASE{111, kTh}, CASE{0, kTh}}) {
    Stats_WriteOrdinalText(nullptr, c.n);
    EXPECT_EQ(log.hash, c.suffix) << c.n;
    EXPECT_EQ(log.value, c.n);
  }
  Stats_WriteNotePercent(nullptr, 0.456f);
  EXPECT_EQ(log.hash, 0x92e9997fu);
  EXPECT_NEAR(log.a, 45.6f, 1e-4f);
  EXPECT_NEAR(log.b, 6.0f, 1e-3f);
  Stats_SetNoteTextServices(nullptr);
}

class NoteRanking : public replay_fixture::REPLAY_TEST {};

TEST_F(NoteRanking, AnAllZeroRankingAddsNothingExceptRow27) {
  StartReplayMatch();
  Stats_PrepareNoteQueue(1);
  auto* team = static_cast<TEAMDATA*>(Window_AllocPages(sizeof(TEAMDATA), 1));
  ASSERT_NE(team, nullptr);
  *team = TEAMDATA{};
  for (int32_t i = 0; i < 3; ++i) team->players[i] = &replay_fixture::Rows().rows[0][5 + i];  // bench
  team->player_count = 3;
  // Two of them have played; nobody has scored.
  for (int32_t i = 0; i < 3; ++i) {
    PLAYER_GAME_STATE* state = Player_GetGameState(&replay_fixture::Rows().rows[0][5 + i]);
    ASSERT_NE(state, nullptr);
    if (i < 2)
      state->game_flags |= PLAYER_GAME_ON_COURT;
    else
      state->game_flags &= ~PLAYER_GAME_ON_COURT;
  }
  EXPECT_EQ(Stats_AddNotes(10, 1, 0, nullptr, team, 1, 5.0f, 0, 0), 0);
  EXPECT_EQ(Stats_AddNotes(5, 1, 0, nullptr, team, 1, 5.0f, 0, 0), 0);
  EXPECT_EQ(Stats_AddNotes(27, 1, 0, nullptr, team, 1, 5.0f, 0, 0), 2);
  const STAT_NOTE* slots = Stats_GetNoteCategory(2)->slots;
  // The later of two equal values goes first; the first placed has extra 0.
  EXPECT_EQ(slots[0].player, &replay_fixture::Rows().rows[0][6]);
  EXPECT_EQ(slots[0].extra, 0);
  EXPECT_EQ(slots[1].extra, 1);
  Stats_ResetNoteQueue();
  Window_FreePages(team, sizeof(TEAMDATA));
}

}  // namespace stat_notes_test
