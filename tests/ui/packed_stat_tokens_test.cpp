// A packed stat line's player and stats, and the totals row over the
// current list's lines.
#include <gtest/gtest.h>

#include <string>

#include "league/roster/roster_data.h"
#include "league/schedule/box_lines.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/sheet_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/spreadsheet_sheets.h"
#include "ui/text/tokens/objective_tokens.h"
#include "ui/text/tokens/player_tokens.h"

namespace packed_stat_tokens_test {
namespace {

using namespace text_token_fixture;
namespace S = sheet_fixture;

// kStat opens a stat token and the name after it picks the stat: by the values SetUp stores,
// kRebounds reads stat 15 and kPlayingTime reads stat 174.
constexpr uint32_t kStat = 0x162D1295u, kRebounds = 0x8577FD4Eu, kPlayingTime = 0xF215C31Bu;

// The fixture owns both the lines and the array of pointers to them, so a test can hand cells_ to
// a page as its row array while the sheet is bound.
class PackedStatTokens : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    texts_.Bind({{0x405CBAFFu, 1}});
    // Three lines of the first three players: 4, 3 and 5 of stat 15; the
    // second has no playing time.
    const int32_t values[3] = {4, 3, 5}, minutes[3] = {20, 0, 31};
    for (int32_t i = 0; i < 3; ++i) {
      lines_[i] = BOX_LINE{};
      RosterData_SetBoxLinePlayer(&lines_[i], RosterData_GetPlayerOrNull(i));
      RosterData_SetBoxLineStat(&lines_[i], 15, static_cast<float>(values[i]));
      RosterData_SetBoxLineStat(&lines_[i], 174, static_cast<float>(minutes[i]));
      cells_[i] = &lines_[i];
    }
  }
  void TearDown() override { texts_.Unbind(); }
  // The expander takes the address of the line pointer, so the line itself may be null; with a
  // stat name that selects the total over the current list.
  static std::u16string Token(const BOX_LINE* line, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandPackedStatToken(p, &line, rest.c_str()); });
  }
  RECORDING_TEXTS texts_;
  BOX_LINE lines_[3];
  const BOX_LINE* cells_[3];
};

TEST_F(PackedStatTokens, ALineWritesItsPlayerAndStatsAndNothingWithoutPlayingTime) {
  ASSERT_NE(RosterData_GetBoxLinePlayer(&lines_[0]), nullptr);
  EXPECT_EQ(Token(&lines_[0], {kStat, kRebounds}), Rec(0x405CBAFFu, {u"4"}));
  EXPECT_EQ(Token(&lines_[2], {kStat, kPlayingTime}), Rec(0x405CBAFFu, {u"31"}));
  EXPECT_EQ(Token(&lines_[1], {kStat, kRebounds}), u"") << "no playing time";
  EXPECT_EQ(Token(&lines_[0], {kStat, 0x1234u}), u"") << "a stat the lines do not show";
  const PLAYERDATA* player = RosterData_GetPlayerOrNull(0);
  // The name 0x68E1BDE3 hands the rest of the token to the line's player, so the expected text
  // comes from the player expander, run on player 0 with the same two names.
  const std::u16string rest = Rest({0x68B693B2u, 0x7C4E4414u});
  const std::u16string surname = Written([&](KZSTRINGBUFFER* p) {
    const char16_t* cursor = rest.c_str();
    GameText_ExpandPlayerToken(p, &player, &cursor);
  });
  EXPECT_EQ(Token(&lines_[0], {0x68E1BDE3u, 0x68B693B2u, 0x7C4E4414u}), surname);
  EXPECT_EQ(Token(nullptr, {0x68E1BDE3u, 0x68B693B2u, 0x7C4E4414u}), u"");
  EXPECT_EQ(Token(nullptr, {kStat, kRebounds}), Rec(0x405CBAFFu, {u"0"})) << "no current list: a total of 0";
}

// The totals row (no line) sums the current sheet's lines that name a
// player, playing time or not.
TEST_F(PackedStatTokens, TheTotalsRowSumsTheCurrentListsLinesThatHaveAPlayer) {
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  // The pool is static, so it is created once and the pointer outlives the test; the provider is
  // set back to null at the end.
  static UI_SPREADSHEET_POOL* pool = GameText_CreateSpreadsheetPool(UiTest_EnsureUiHeap(), nullptr);
  VelkoMenu_SetSpreadsheetProvider(pool);
  GameText_SetSheetSideTeam(0, RosterData_GetTeam(0));
  S::W::ELEMENT tree = S::Sheet(0x5EE70009u, SHEET_NORMAL_ID, 500, 300);
  tree.children.push_back(S::Page({{0xDC7D620Eu, S::W::Hash(SHEET_DATA_PLAYERS)},
                                   {0xED6CD1B0u, S::W::Hash(SHEET_PARAM_HOME)}}));
  tree.children.back().children = {S::Column(200)};
  KZUIELEMENT* e = S::BindSheet(tree, system);
  UI_SPREADSHEET_PAGE* page = VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(e));
  ASSERT_NE(page, nullptr);
  auto* h = static_cast<PAGEDATAHANDLER_INTERFACE*>(page->row_source);
  ASSERT_NE(h, nullptr);
  // The page lists the three lines in place of its players.
  void* const kept_rows = h->rows;
  // The handler's own rows and count are kept and put back before the sheet is released, so the
  // release meets the page as it was bound and not the fixture's array.
  const int32_t kept_count = h->row_count;
  h->rows = cells_;
  h->row_count = 3;
  EXPECT_EQ(UiList_GetRowCount(), 3);
  EXPECT_EQ(Token(nullptr, {kStat, kRebounds}), Rec(0x405CBAFFu, {u"12"}));
  RosterData_SetBoxLinePlayer(&lines_[2], nullptr);
  EXPECT_EQ(Token(nullptr, {kStat, kRebounds}), Rec(0x405CBAFFu, {u"7"})) << "a line without a player is left out";
  // Rows run from 0 to 2, so index 3 is the first past the end and gives null.
  EXPECT_EQ(UiList_GetRow(3), nullptr);
  h->rows = kept_rows;
  h->row_count = kept_count;
  S::ReleaseSheet(e, system);
  GameText_SetSheetSideTeam(0, nullptr);
  VelkoMenu_SetSpreadsheetProvider(nullptr);
  EXPECT_EQ(UiList_GetRowCount(), 0) << "no current sheet";
}

}  // namespace
}  // namespace packed_stat_tokens_test
