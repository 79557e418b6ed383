#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/window.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/head_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/trade_history.h"
#include "league/roster/tracked_store.h"
#include "tests/league/small_roster_fixture.h"

namespace arena_records_test {

using small_roster_fixture::SMALL_ROSTER;

// Any non-null map: these copies only need one to be present.
const ROSTER_INDEX_MAP* AnyMap() {
  static const uint32_t word = 0;
  return reinterpret_cast<const ROSTER_INDEX_MAP*>(&word);
}

class ArenaRecords : public SMALL_ROSTER {
 protected:
  void TearDown() override {
    RosterData_SetArenaTrackingSuspended(0);
    SMALL_ROSTER::TearDown();
  }
  STADIUMDATA* Arena(int32_t i) { return Row<STADIUMDATA>(ROSTER_TABLE_STADIUMS, i); }
  FREEAGENTDATA* Block(int32_t i) { return Row<FREEAGENTDATA>(ROSTER_TABLE_FREE_AGENTS, i); }
  PLAYERDATA* Player(int32_t i) { return Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i); }
};

TEST_F(ArenaRecords, TheArenaMarkBitFollowsTheSuspendFlag) {
  STADIUMDATA* arena = Arena(0);
  for (int32_t suspended : {0, 1}) {
    SCOPED_TRACE(suspended);
    RosterData_SetArenaTrackingSuspended(suspended);
    arena->word48 = 0x40000000u | 0x123u;
    ClearChanged();
    RosterData_SetStadiumModified(arena, 0);
    EXPECT_EQ(arena->word48 >> 30 & 1u, suspended ? 0u : 1u);
    EXPECT_EQ(Changed(), suspended ? 0u : 1u);
    EXPECT_EQ(arena->word48 & 0x7FFu, 0x123u) << "the venue id is left alone";
  }
  // A bit field stores only its own bits: kind 9 in three bits is 1.
  RosterData_SetArenaTrackingSuspended(0);
  arena->word48 = 0xFFFFFFFFu & ~(7u << 22);
  RosterData_SetStadiumKind(arena, 9);
  EXPECT_EQ(arena->word48, (0xFFFFFFFFu & ~(7u << 22)) | (1u << 22));
  for (int32_t kind = 0; kind < 8; ++kind) {
    RosterData_SetStadiumKind(arena, kind);
    EXPECT_EQ(RosterData_IsArenaKind345(arena), kind >= 3 && kind <= 5 ? 1 : 0) << kind;
  }
  RosterData_SetStadiumVenueId(arena, -5);
  EXPECT_EQ(RosterData_GetStadiumVenueId(arena), -5);
}

TEST_F(ArenaRecords, SetArenaNamesWritesInPlaceAndNeverOverrunsANeighbour) {
  STADIUMDATA* arena = Arena(0);
  arena->value0 = 5;
  arena->value4 = 6;
  char16_t* first = arena->texts[0].get();
  RosterData_SetArenaNames(arena, u"Dome", u"A name well past the thirty-four characters", u"X");
  EXPECT_EQ(arena->value0, 0);
  EXPECT_EQ(arena->value4, 0);
  EXPECT_EQ(arena->texts[0].get(), first) << "a name that fits is written over the old one";
  EXPECT_EQ(std::u16string(first), u"Dome");
  const std::u16string second(arena->texts[1].get());
  EXPECT_EQ(second, std::u16string(u"A name well past the thirty-four characters").substr(0, 33));
  EXPECT_EQ(std::u16string(arena->texts[5].get()), u"X");
  EXPECT_EQ(std::u16string(arena->texts[2].get()), u"Arena2") << "the text behind the old second name survives";
  EXPECT_EQ(std::u16string(Arena(1)->texts[0].get()), u"Arena0") << "no other arena changed";

  RosterData_PushWriteLock(1);
  RosterData_SetArenaNames(arena, u"Locked", u"Locked", u"Locked");
  RosterData_PopWriteLock();
  EXPECT_EQ(std::u16string(first), u"Dome");
}

TEST_F(ArenaRecords, PlaybookValuesByIdAndIndex) {
  auto* book = Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 1);
  RosterData_SetPlaybookValue(41, 49, 77);
  EXPECT_EQ(book->values[49], 77);
  EXPECT_EQ(book->modified, 1u);
  EXPECT_EQ(Changed(), 1u);
  PLAYBOOKDATA before[2];
  std::memcpy(before, Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 0), sizeof(before));
  ClearChanged();
  for (auto [id, index] : {std::pair{99, 0}, std::pair{41, 50}, std::pair{40, -1}})
    RosterData_SetPlaybookValue(id, index, 5);
  EXPECT_EQ(std::memcmp(before, Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 0), sizeof(before)), 0);
  EXPECT_EQ(Changed(), 0u);
}

TEST_F(ArenaRecords, CopiesIntoTheLockedRosterChangeOnlyUnguardedFamilies) {
  ROSTERDATA* target = RosterData_GetInstalled();
  // The sources lie in the address window (a roster extract's do), outside
  // the roster.
  auto* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(block, nullptr);
  std::memset(block, 0, 4096);
  auto* source_text = reinterpret_cast<char16_t*>(block);
  std::memcpy(source_text, u"Source", 14);
  STADIUMDATA& arena = *reinterpret_cast<STADIUMDATA*>(block + 64);
  arena.value0 = 1;
  arena.value44 = 0x1234;
  SCHEDULEDATA game = {0x1A2B3C4Du, 3, 4, 0x7F, 9, 10};
  PLAYBOOKDATA& book = *reinterpret_cast<PLAYBOOKDATA*>(block + 256);
  book.id = 77;
  book.values[3] = 8;
  PLAYERRATINGDATA rating = {};
  rating.values[0] = 42;
  DIRTYSTRINGDATA& dirty = *reinterpret_cast<DIRTYSTRINGDATA*>(block + 512);
  HEADDATA head = {};
  head.morph[0] = 11;

  STADIUMDATA* to_arena = Arena(1);
  auto* to_game = Row<SCHEDULEDATA>(ROSTER_TABLE_SCHEDULE, 0);
  auto* to_book = Row<PLAYBOOKDATA>(ROSTER_TABLE_PLAYBOOKS, 0);
  auto* to_rating = Row<PLAYERRATINGDATA>(ROSTER_TABLE_RATINGS, 0);
  auto* to_dirty = Row<DIRTYSTRINGDATA>(ROSTER_TABLE_DIRTY_STRINGS, 0);
  auto* to_head = Row<HEADDATA>(ROSTER_TABLE_HEADS, 0);
  const STADIUMDATA arena0 = *to_arena;
  const SCHEDULEDATA game0 = *to_game;
  const PLAYBOOKDATA book0 = *to_book;

  RosterData_PushWriteLock(1);
  EXPECT_EQ(RosterData_CopyArenaRecord(to_arena, &arena, AnyMap(), target), 1);
  EXPECT_EQ(RosterData_CopyScheduleRecord(to_game, &game, AnyMap(), target), 1);
  EXPECT_EQ(RosterData_CopyPlaybookRecord(to_book, &book, AnyMap(), target), 1);
  EXPECT_EQ(RosterData_CopyRatingRecord(to_rating, &rating, AnyMap(), target), 1);
  dirty.text = source_text;
  EXPECT_EQ(RosterData_CopyDirtyString(to_dirty, &dirty, AnyMap(), target), 1);
  EXPECT_EQ(RosterData_CopyHeadRecord(to_head, &head, AnyMap(), target), 1);
  RosterData_PopWriteLock();

  EXPECT_EQ(std::memcmp(to_arena, &arena0, sizeof(arena0)), 0);
  EXPECT_EQ(std::memcmp(to_game, &game0, sizeof(game0)), 0);
  EXPECT_EQ(std::memcmp(to_book, &book0, sizeof(book0)), 0);
  EXPECT_EQ(to_rating->values[0], 42);
  EXPECT_EQ(to_rating->word24 & 1u, 1u);
  ASSERT_NE(to_dirty->text.get(), nullptr);
  EXPECT_EQ(std::u16string(to_dirty->text.get()), u"Source");
  EXPECT_NE(to_dirty->text.get(), source_text) << "the text is the pool's own copy";
  EXPECT_EQ(to_head->morph[0], 11);
  EXPECT_EQ(to_head->modified, 1u);

  // Unlocked the guarded copies go through, in full.
  arena.texts[2] = source_text;
  EXPECT_EQ(RosterData_CopyArenaRecord(to_arena, &arena, AnyMap(), target), 1);
  EXPECT_EQ(RosterData_CopyScheduleRecord(to_game, &game, AnyMap(), target), 1);
  EXPECT_EQ(RosterData_CopyPlaybookRecord(to_book, &book, AnyMap(), target), 1);
  EXPECT_EQ(to_arena->value44, 0x1234);
  EXPECT_EQ(to_arena->texts[0].get(), nullptr);
  EXPECT_EQ(std::u16string(to_arena->texts[2].get()), u"Source");
  EXPECT_EQ(to_arena->word48 >> 30 & 1u, 1u);
  EXPECT_EQ(to_game->date, game.date);
  EXPECT_EQ(to_game->value14, 10);
  EXPECT_EQ(to_game->flags, 0xFFu) << "the mark ends set";
  EXPECT_EQ(to_book->id, 77);
  EXPECT_EQ(to_book->values[3], 8);
  EXPECT_EQ(RosterData_CopyArenaRecord(to_arena, &arena, nullptr, target), 0);
  EXPECT_EQ(RosterData_CopyHeadRecord(nullptr, &head, AnyMap(), target), 0);
  Window_FreePages(block, KZWINDOW_GRANULE);
}

TEST_F(ArenaRecords, PlayerListAddRemoveAndSwap) {
  FREEAGENTDATA* block = Block(0);
  EXPECT_EQ(RosterData_AddToPlayerList(block, Player(1)), 1) << "already listed";
  EXPECT_EQ(block->count, 3);
  EXPECT_EQ(RosterData_AddToPlayerList(block, Player(5)), 1);
  EXPECT_EQ(block->count, 4);
  EXPECT_EQ(block->players[3].get(), Player(5));
  EXPECT_EQ(RosterData_RemoveFromPlayerList(block, Player(5)), 1);
  EXPECT_EQ(RosterData_RemoveFromPlayerList(block, Player(5)), 0);

  EXPECT_EQ(RosterData_RemovePlayerListAt(block, 3), 0) << "past the count";
  EXPECT_EQ(RosterData_RemovePlayerListAt(block, 0), 1);
  EXPECT_EQ(block->count, 2);
  EXPECT_EQ(block->players[0].get(), Player(1));
  EXPECT_EQ(block->players[1].get(), Player(2));
  EXPECT_EQ(block->players[2].get(), nullptr);
  EXPECT_EQ(block->changed, 1u);

  // Swaps: index 0 never; each block is bounded by its own count (block 1
  // holds two, while block 0 holds... two now, so give it more first).
  RosterData_AddToPlayerList(block, Player(0));
  RosterData_AddToPlayerList(block, Player(5));
  ASSERT_EQ(block->count, 4);
  FREEAGENTDATA* second = Block(1);
  EXPECT_EQ(RosterData_SwapPlayerListEntries(block, 0, 1), 0);
  EXPECT_EQ(RosterData_SwapPlayerListEntries(second, 1, 2), 0) << "block 1 holds two entries";
  EXPECT_EQ(second->players[2].get(), nullptr);
  EXPECT_EQ(RosterData_SwapPlayerListEntries(block, 1, 3), 1);
  EXPECT_EQ(block->players[1].get(), Player(5));
  EXPECT_EQ(block->players[3].get(), Player(2));
  EXPECT_EQ(RosterData_SwapPlayerListEntries(nullptr, 1, 1), 0);

  block->count = FREEAGENTDATA_SLOTS;
  EXPECT_EQ(RosterData_AddToPlayerList(block, Player(4)), 0) << "a full list";
}

TEST_F(ArenaRecords, ListStoresAreRefusedWhileLocked) {
  FREEAGENTDATA* block = Block(0);
  RosterData_PushWriteLock(1);
  EXPECT_EQ(RosterData_AddToPlayerList(block, Player(5)), 0);
  EXPECT_EQ(RosterData_RemovePlayerListAt(block, 0), 0);
  RosterData_PopWriteLock();
  EXPECT_EQ(block->count, 3);
  EXPECT_EQ(block->players[0].get(), Player(0));
}

// ------------------------------------------------------------ trades

class Trades : public SMALL_ROSTER {
 protected:
  TRADEHISTORYDATA* Trade(int32_t i) { return Row<TRADEHISTORYDATA>(ROSTER_TABLE_TRADES, i); }
};

TEST_F(Trades, ANewTradeTakesAFreeRecordElseTheOldest) {
  const uint32_t oct20 = RosterData_MakeDate(2012, 9, 20, 12, 0);
  const uint32_t nov3 = RosterData_MakeDate(2012, 10, 3, 12, 0);
  Trade(0)->date = oct20;
  Trade(1)->date = 0;
  Trade(2)->date = nov3;
  EXPECT_EQ(RosterData_CountTrades(), 2);
  EXPECT_EQ(RosterData_GetTrade(1), Trade(2));
  EXPECT_EQ(RosterData_GetTrade(2), nullptr);
  EXPECT_EQ(RosterData_NewTrade(), Trade(1));

  Trade(0)->date = oct20;
  Trade(1)->date = nov3;
  Trade(2)->date = oct20;
  Trade(0)->items[5] = 0xAB;
  ClearChanged();
  TRADEHISTORYDATA* reused = RosterData_NewTrade();
  EXPECT_EQ(reused, Trade(0)) << "the first of two oldest";
  EXPECT_EQ(reused->date, 0u);
  EXPECT_EQ(reused->items[5], 0);
  EXPECT_EQ(reused->items[141] >> 6 & 1u, 1u) << "bit 14 of +144 marks it";
  EXPECT_EQ(Changed(), 1u);
}

TEST_F(Trades, ItemElevenKeepsKindAndValueTheOtherWayRound) {
  TRADEHISTORYDATA* t = Trade(0);
  for (int32_t item = 0; item < 12; ++item) {
    RosterData_SetTradeItem(t, item, 3, nullptr, nullptr, 2);
    EXPECT_EQ(t->items[12 * item + 4], item == 11 ? 0x23 : (3 << 2) | 2) << item;
    EXPECT_EQ(RosterData_GetTradeItemKind(t, item), 3);
    EXPECT_EQ(RosterData_GetTradeItemValue(t, item), 2);
    EXPECT_EQ(RosterData_GetTradeItemPlayer(t, item), nullptr) << "-1 is no player";
    EXPECT_EQ(RosterData_GetTradeItemTeam(t, item), nullptr);
  }
  EXPECT_EQ(RosterData_GetTradeItemKind(t, 12), -1);
  EXPECT_EQ(RosterData_GetTradeItemValue(nullptr, 0), -1);
  RosterData_SetTradeItem(t, 12, 1, nullptr, nullptr, 1);  // ignored
}

TEST_F(Trades, ItemsFindTheirPlayersAndTeamsAndWriteWhileLocked) {
  TRADEHISTORYDATA* t = Trade(1);
  PLAYERDATA* player = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 4);
  TEAMDATA* from = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 0);
  TEAMDATA* to = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 1);
  RosterData_PushWriteLock(1);
  RosterData_SetTradeItem(t, 2, 1, player, to, 0);
  RosterData_SetTradeItemFromTeam(t, 2, from);
  RosterData_SetTradeItemToTeam(t, 2, to);
  RosterData_PopWriteLock();
  EXPECT_EQ(RosterData_GetTradeItemPlayer(t, 2), player);
  EXPECT_EQ(RosterData_GetTradeItemTeam(t, 2), to);
  EXPECT_EQ(RosterData_GetTradeItemFromTeam(t, 2), from);
  EXPECT_EQ(RosterData_GetTradeItemToTeam(t, 2), to);
  EXPECT_EQ(Changed(), 1u);
  RosterData_SetTradeItemPlayer2(t, 999);  // no player carries it
  EXPECT_EQ(RosterData_GetTradeItemPlayer(t, 2), nullptr);
  RosterData_SetTradeItemFrom2(t, 0x3FFF);
  EXPECT_EQ(RosterData_GetTradeItemFromTeam(t, 2), nullptr);

  // The copy replays every field and the mark.
  TRADEHISTORYDATA copy = {};
  t->date = 5;
  RosterData_SetTradeItemKind11(t, 9);
  EXPECT_EQ(RosterData_CopyTradeRecord(&copy, t, reinterpret_cast<const ROSTER_INDEX_MAP*>(t), nullptr), 1);
  EXPECT_EQ(std::memcmp(&copy, t, sizeof(copy)), 0);
  EXPECT_EQ(RosterData_CopyTradeRecord(&copy, t, nullptr, nullptr), 0);
}

}  // namespace arena_records_test
