/*
 * Opens roster and user sheets through the runtime's own pool and checks the rows, filters and
 * text tokens they give. SetUp registers a team of four players as side 0, Open binds a one-page
 * sheet over it, and an update or a sheet event then changes the state the tests read. Players,
 * team and sheets belong to the fixture, while the attached table, the string handler and the user
 * setups are global. A test that writes to those puts them back itself, and TearDown releases the
 * sheets still open before it frees the players.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "tests/ui/sheet_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/spreadsheet_sheets.h"

namespace spreadsheet_data_test {
namespace {

using namespace sheet_fixture;
namespace T = text_token_fixture;

// kDataKind on a page and kColumnKind on a column are the same key; the element that carries it
// tells the two uses apart.
constexpr uint32_t kDataKind = 0xDC7D620Eu, kDataParameter = 0xED6CD1B0u, kTitle = 0xEAF7576Fu;
constexpr uint32_t kSortable = 0xD6013EDFu, kColumnKind = 0xDC7D620Eu, kColumnSortable = 0x873783B1u;
constexpr uint32_t kDescendingFirst = 0x47E134FAu, kNameKind = 0x81068A31u;

// The runtime's own pool, made once (its sheets are static).
UI_SPREADSHEET_POOL* RuntimePool() {
  // The function-local static makes the pool on the first call and hands the same one to each
  // later test, so no test may free it.
  static UI_SPREADSHEET_POOL* pool = GameText_CreateSpreadsheetPool(UiTest_EnsureUiHeap(), nullptr);
  return pool;
}

struct SheetData : ::testing::Test {
  void SetUp() override {
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    system = VelkoMenu_GetUiSystem();
    VelkoMenu_SetSpreadsheetProvider(RuntimePool());
    // Four players, two with one name; positions 0, 1, 1, 3.
    const char16_t* last[4] = {u"BELL", u"ABLE", u"ABLE", u"CRANE"};
    const int32_t positions[4] = {0, 1, 1, 3};
    // The heap gives raw memory, so the players are zeroed before use. The zeros also leave all
    // ratings equal, which the composite sort test relies on.
    players = static_cast<PLAYERDATA*>(UiTest_EnsureUiHeap()->Alloc(sizeof(PLAYERDATA) * 4, 16, 4, 1, 1));
    std::memset(static_cast<void*>(players), 0, sizeof(PLAYERDATA) * 4);
    std::memset(static_cast<void*>(&team), 0, sizeof team);
    for (int32_t i = 0; i < 4; ++i) {
      players[i].last_name = const_cast<char16_t*>(UiTest_Text(last[i]));
      players[i].first_name = const_cast<char16_t*>(UiTest_Text(u"SAM"));
      // The position sits from bit 8 of word52 upwards: position 3 is stored as 0x300, and the
      // other bits stay 0.
      players[i].word52 = static_cast<uint32_t>(positions[i]) << 8;
      team.players[i] = &players[i];
    }
    team.player_count = 4;
    GameText_SetSheetSideTeam(0, &team);
  }
  void TearDown() override {
    // Rows are pointers to the players, so the sheets must go before the players' memory is freed
    // below.
    for (KZUIELEMENT* e : trees) ReleaseSheet(e, system);
    GameText_SetSheetSideTeam(0, nullptr);
    VelkoMenu_SetSpreadsheetProvider(nullptr);
    UiTest_EnsureUiHeap()->Free(players, 1, 1);
  }
  // Binds a sheet with one sortable page and a single name column that sorts ascending first. The
  // element is kept in trees, so TearDown releases it unless Close did so earlier.
  KZUIELEMENT* Open(uint32_t name, uint32_t kind, uint32_t parameter) {
    W::ELEMENT tree = Sheet(name, SHEET_NORMAL_ID, 500, 300);
    W::ELEMENT page = Page({{kDataKind, W::Hash(kind)}, {kDataParameter, W::Hash(parameter)}, {kSortable, W::Int(1)},
                            {kTitle, W::Hash(0x7171E000u)}});
    page.children = {Column(200, {{kColumnKind, W::Hash(kNameKind)}, {kColumnSortable, W::Int(1)},
                                  {kDescendingFirst, W::Int(0)}})};
    tree.children.push_back(page);
    trees.push_back(BindSheet(tree, system));
    return trees.back();
  }
  // Takes the element out of trees before releasing it; left in the list, it would be released a
  // second time by TearDown. The pointer comes by value, so Close(trees.back()) stays valid after
  // the erase.
  void Close(KZUIELEMENT* e) {
    for (size_t i = 0; i < trees.size(); ++i)
      if (trees[i] == e) trees.erase(trees.begin() + static_cast<long>(i));
    ReleaseSheet(e, system);
  }
  // A roster row is a slot that holds a player pointer, hence the cast to a pointer to a pointer.
  // Gives null when there is no current row.
  const PLAYERDATA* CurrentPlayer() {
    const void* row = GameText_GetCurrentSheetRow();
    return row ? *static_cast<PLAYERDATA* const*>(row) : nullptr;
  }
  UI_SYSTEM* system = nullptr;
  PLAYERDATA* players = nullptr;
  TEAMDATA team;
  std::vector<KZUIELEMENT*> trees;
};

TEST_F(SheetData, ARosterPageListsTheTeamSortsByNameWithEqualNamesByRowAndGivesTheCursorRow) {
  KZUIELEMENT* e = Open(0x5EE70001u, SHEET_DATA_PLAYERS, SHEET_PARAM_HOME);
  UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(e);
  ASSERT_NE(s, nullptr);
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
  auto* h = static_cast<PLAYERDATA_PAGEDATAHANDLER*>(p->row_source);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->row_count, 4);
  // The order is read after an update. BELL, ABLE, ABLE, CRANE ascending give rows 1 and 2 for the
  // equal names, then 0, then 3.
  VelkoMenu_UpdateSpreadsheet(s, 1.0f / 60);
  ASSERT_EQ(p->order_count, 4);
  EXPECT_EQ((std::vector<int32_t>{p->order[0], p->order[1], p->order[2], p->order[3]}),
            (std::vector<int32_t>{1, 2, 0, 3}));
  // The cursor counts places in the sorted order, not team rows: place 0 holds row 1, and one step
  // down reaches row 2.
  EXPECT_EQ(CurrentPlayer(), &players[1]);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_DOWN);
  EXPECT_EQ(CurrentPlayer(), &players[2]);
  // Sorting again on the same column turns the direction round. The row number that breaks ties
  // turns with it, so the result is the exact reverse, 3, 0, 2, 1, and not 3, 0, 1, 2.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_SORT);
  VelkoMenu_UpdateSpreadsheet(s, 1.0f / 60);
  EXPECT_EQ((std::vector<int32_t>{p->order[0], p->order[1], p->order[2], p->order[3]}),
            (std::vector<int32_t>{3, 0, 2, 1}))
      << "the higher row of two equal names is the greater";
}

TEST_F(SheetData, ValueTierAndCompositeColumnsSortByTheirKeysAndAnUnknownCompositeKeepsTheOrder) {
  // The tier callback is a lambda without captures, so it reaches the players through a static.
  // The static is set again on the next line because its initialiser runs once, while SetUp
  // allocates new players for each test.
  static PLAYERDATA* first = nullptr;
  first = players;
  GameText_SetSheetValueTier([](const PLAYERDATA* p) { return static_cast<int32_t>(9 - (p - first) * 2); });
  struct CASE {
    uint32_t kind, parameter;
    std::vector<int32_t> order;
  };
  // Tiers 9, 7, 5, 3 ascending: the last player first. Composite scores of
  // made-up players with all ratings 0 are equal: row order.
  const CASE cases[] = {{0xB97F40D7u, 0, {3, 2, 1, 0}}, {0xE1382ECFu, 0x4A063532u, {0, 1, 2, 3}},
                        {0xE1382ECFu, 0x0BADu, {0, 1, 2, 3}}};
  // Each case reuses one sheet name, so its sheet is closed before the next one opens.
  for (const CASE& c : cases) {
    W::ELEMENT tree = Sheet(0x5EE70005u, SHEET_NORMAL_ID, 500, 300);
    W::ELEMENT page = Page({{kDataKind, W::Hash(SHEET_DATA_PLAYERS)}, {kDataParameter, W::Hash(SHEET_PARAM_HOME)},
                            {kSortable, W::Int(1)}});
    page.children = {Column(200, {{kColumnKind, W::Hash(c.kind)}, {0x4A64B31Eu, W::Hash(c.parameter)},
                                  {kColumnSortable, W::Int(1)}, {kDescendingFirst, W::Int(0)}})};
    tree.children.push_back(page);
    trees.push_back(BindSheet(tree, system));
    UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(trees.back());
    UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(s);
    VelkoMenu_UpdateSpreadsheet(s, 0.0f);
    ASSERT_EQ(p->order_count, 4);
    EXPECT_EQ((std::vector<int32_t>{p->order[0], p->order[1], p->order[2], p->order[3]}), c.order) << c.kind;
    Close(trees.back());
  }
  // The callback measures from first, which points into memory that TearDown frees, so it must not
  // stay registered.
  GameText_SetSheetValueTier(nullptr);
}

TEST_F(SheetData, TeamFiltersCycleThroughEveryPositionAndThePoolCannotCycle) {
  KZUIELEMENT* e = Open(0x5EE70002u, SHEET_DATA_PLAYERS, SHEET_PARAM_HOME);
  UI_SPREADSHEET_STATE* s = VelkoMenu_GetSheetState(e);
  auto* h = static_cast<PLAYERDATA_PAGEDATAHANDLER*>(VelkoMenu_GetSpreadsheetPage(s)->row_source);
  // A page opens at filter 5, where the first test sees all four players. Six steps go through 0
  // to 4 and come back to 5.
  std::vector<int32_t> seen = {h->filter};
  for (int32_t i = 0; i < 6; ++i) {
    VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_NEXT_FILTER);
    seen.push_back(h->filter);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{5, 0, 1, 2, 3, 4, 5}));
  // Two more steps go from 5 to 0 and then 1. The rows shown are counted after an update, which
  // applies the new filter: positions 0, 1, 1, 3 leave two.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_NEXT_FILTER);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_NEXT_FILTER);
  EXPECT_EQ(h->filter, 1);
  VelkoMenu_UpdateSpreadsheet(s, 0.0f);
  EXPECT_EQ(VelkoMenu_GetSpreadsheetPage(s)->shown_rows, 2) << "the two players at position 1";
  // Backwards the filter goes from 1 to 0 and then wraps to 5.
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_PREV_FILTER);
  VelkoMenu_RunElementEvent(e, system, SHEET_EVENT_PREV_FILTER);
  EXPECT_EQ(h->filter, 5);

  KZUIELEMENT* pool = Open(0x5EE70003u, SHEET_DATA_PLAYERS, SHEET_PARAM_POOL);
  auto* ph = static_cast<PLAYERDATA_PAGEDATAHANDLER*>(VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(pool))->row_source);
  VelkoMenu_RunElementEvent(pool, system, SHEET_EVENT_NEXT_FILTER);
  EXPECT_EQ(ph->filter, 5);
}

TEST_F(SheetData, ClosingTheCurrentSheetMakesTheLowestCurrentAndTheLastCloseUnlinksTheStrings) {
  SPREADSHEET_STRING_HANDLER* strings = GameText_GetSheetStringHandler();
  // Holds only if no earlier test in this process left a sheet attached, which TearDown sees to.
  EXPECT_FALSE(strings->IsLinked());
  KZUIELEMENT* a = Open(0x5EE70011u, SHEET_DATA_PLAYERS, SHEET_PARAM_HOME);
  KZUIELEMENT* b = Open(0x5EE70012u, SHEET_DATA_USERS, SHEET_PARAM_HOME);
  KZUIELEMENT* c = Open(0x5EE70013u, SHEET_DATA_BOX_SCORE, SHEET_PARAM_AWAY);
  SHEET_ATTACHED_TABLE* t = GameText_GetAttachedSheets();
  // The three sheets take entries 0, 1 and 2, and the last opened is current. Closing c falls back
  // to 0; closing a then leaves b in entry 1 as the lowest.
  EXPECT_EQ(t->current, 2);
  EXPECT_TRUE(strings->IsLinked());
  Close(c);
  EXPECT_EQ(t->current, 0) << "the lowest entry, not the one opened last";
  Close(a);
  EXPECT_EQ(t->current, 1);
  EXPECT_TRUE(strings->IsLinked());
  Close(b);
  EXPECT_EQ(t->current, -1);
  EXPECT_FALSE(strings->IsLinked());
}

TEST_F(SheetData, ASeventhSheetWorksButTokensCannotAddressIt) {
  T::RECORDING_TEXTS texts;
  texts.Bind({{0x7171E000u, 0}});
  SHEET_ATTACHED_TABLE* t = GameText_GetAttachedSheets();
  // Six entries taken by sheets the test stands for.
  for (int32_t i = 0; i < SHEET_ATTACHED; ++i) t->entries[i] = {nullptr, 0xA0u + static_cast<uint32_t>(i)};
  t->current = 5;
  // A copy of the full table, compared byte for byte after the extra sheet has opened and closed:
  // it may neither take an entry nor change which is current.
  const SHEET_ATTACHED_TABLE before = *t;
  KZUIELEMENT* e = Open(0x5EE70021u, SHEET_DATA_PLAYERS, SHEET_PARAM_HOME);
  UI_SPREADSHEET_PAGE* p = VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(e));
  ASSERT_NE(p->row_source, nullptr);
  EXPECT_EQ(p->row_source->RowCount(), 4);
  const std::u16string rest = T::Rest({0x5EE70021u, SHEET_TOKEN_TITLE});
  const char16_t* cursor = rest.c_str();
  EXPECT_EQ(T::Written([&](KZSTRINGBUFFER* pipe) { GameText_GetSheetStringHandler()->Expand(nullptr, pipe, &cursor); }),
            u"");
  Close(e);
  EXPECT_EQ(std::memcmp(&before, t, sizeof before), 0);
  for (auto& entry : t->entries) entry = {nullptr, 0};
  t->current = -1;
  GameText_GetSheetStringHandler()->Unlink();
  GameText_GetSheetStringHandler()->link_count = 0;

  // Addressed by its id once there is room; its page title is the token.
  e = Open(0x5EE70022u, SHEET_DATA_PLAYERS, SHEET_PARAM_HOME);
  // This sheet is the only one attached and so also the current one: its own id and the current
  // token must both lead to its title. The cursor points into r, which has to outlive the Expand
  // call.
  for (uint32_t id : {0x5EE70022u, SHEET_TOKEN_CURRENT}) {
    const std::u16string r = T::Rest({id, SHEET_TOKEN_TITLE});
    cursor = r.c_str();
    EXPECT_EQ(T::Written([&](KZSTRINGBUFFER* pipe) { GameText_GetSheetStringHandler()->Expand(nullptr, pipe, &cursor); }),
              T::Rec(0x7171E000u));
  }
}

// A handler whose rows the UI heap cannot hold shows an empty page, not a
// partial one.
TEST_F(SheetData, AHandlerWithoutRoomForItsRowsShowsAnEmptyPage) {
  PAGEDATAHANDLER_INTERFACE handler;
  ASSERT_NE(handler.AllocRows(3, sizeof(void*)), nullptr);
  EXPECT_EQ(handler.RowCount(), 3);
  // 0x0FFFFFFF rows of 8 bytes are 2,147,483,640 bytes. After the failure the three rows from
  // before are gone as well, so the count drops to 0 instead of staying at 3.
  EXPECT_EQ(handler.AllocRows(0x0FFFFFFF, 8), nullptr) << "two gigabytes from the UI heap";
  EXPECT_EQ(handler.RowCount(), 0);
  EXPECT_EQ(handler.GetRow(0), nullptr);
  // 0x40000000 rows of 8 bytes are 2 to the power 33, which would wrap to 0 in 32 bits and pass
  // for a tiny request.
  EXPECT_EQ(handler.AllocRows(0x40000000, 8), nullptr) << "past what one request can ask";
  EXPECT_EQ(handler.RowCount(), 0);
}

TEST_F(SheetData, AHomeUserPageListsTheHomeUsersInSlotOrder) {
  // The user setups are global, so all ten are saved here and written back at the end.
  USER_SETUP saved[10];
  for (int32_t i = 0; i < 10; ++i) saved[i] = *GameMode_GetUserSetup(i);
  alignas(8) static uint8_t records[3][16];
  const int32_t slots[3] = {7, 3, 5}, sides[3] = {1, 1, 2};
  // Clearing all records first leaves just the three slots set below. Slots 7 and 3 are on side 1
  // and slot 5 on side 2, so the page has two rows: slot 3 with records[1], then slot 7 with
  // records[0].
  for (int32_t i = 0; i < 10; ++i) GameMode_GetUserSetup(i)->record = nullptr;
  for (int32_t k = 0; k < 3; ++k) {
    GameMode_GetUserSetup(slots[k])->record = records[k];
    GameMode_GetUserSetup(slots[k])->side = sides[k];
  }
  KZUIELEMENT* e = Open(0x5EE70031u, SHEET_DATA_USERS, SHEET_PARAM_HOME);
  auto* h = static_cast<USERDATA_PAGEDATAHANDLER*>(VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(e))->row_source);
  ASSERT_EQ(h->row_count, 2);
  EXPECT_EQ(static_cast<void*>(h->User(0)), records[1]) << "slot 3 first";
  EXPECT_EQ(static_cast<void*>(h->User(1)), records[0]);
  for (int32_t i = 0; i < 10; ++i) *GameMode_GetUserSetup(i) = saved[i];
}

}  // namespace
}  // namespace spreadsheet_data_test
