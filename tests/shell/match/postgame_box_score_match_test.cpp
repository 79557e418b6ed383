// A match's box score outlives the match: when it ends its lines are kept,
// and the post-game box-score page's rows write them through the box-score
// texts, the total line the match's own team totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "league/schedule/schedule.h"
#include "online/match/postgame_box_score.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "shell/match/postgame_record.h"
#include "stats/names/stat_names.h"
#include "stats/value/stat_value.h"
#include "tests/support/match_fixture.h"
#include "stats/text/stat_text.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/sheet_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/localize/default_texts.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/spreadsheet_sheets.h"

namespace postgame_box_score_match_test {

using namespace text_token_fixture;

class POSTGAME_BOX_SCORE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // The live stats read the match the shell reports as active.
    saved_schedule = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_schedule;
    s.get_active_match = &Main_GetActiveMatch;
    s.get_home_game_team = &Player_GetHomeGameTeam;
    s.get_away_game_team = &Player_GetAwayGameTeam;
    RosterData_SetScheduleServices(&s);
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    Main_InstallPostGameBoxScoreTexts();
    texts.Bind({{0x416605DDu, 1}, {0xD1346B87u, 0}});
    Main_StartMatch(1);
  }
  void TearDown() override {
    Main_EndMatch();
    Match_SetServices(nullptr);
    GameText_SetBoxScoreServices(nullptr);
    BoxScore_Clear();
    texts.Unbind();
    RosterData_SetScheduleServices(&saved_schedule);
    GAME_START_TEST::TearDown();
  }
  static std::u16string Points() {
    for (const STAT_NAME_PAIR& p : Stats_NameTable)
      if (p.stat_id == 55) return TokenName(0x162D1295u) + u":" + TokenName(p.name_hash) + u"}";
    return u"";
  }
  MATCH_SERVICES services{};
  SCHEDULE_SERVICES saved_schedule{};
  RECORDING_TEXTS texts;
};

TEST_F(POSTGAME_BOX_SCORE_MATCH, TheEndedMatchsLinesAndTotalsReadBackThroughThePostGamePage) {
  TEAMDATA* home = Player_GetHomeGameTeam();
  ASSERT_NE(home, nullptr);
  // The starters (game slots 0..4) score 2, 4, .. 10 points; the sixth man
  // 3 more.
  const PLAYERDATA* starters[5] = {};
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p)) {
    const int32_t slot = Player_GetGamePlayerSlot(p);
    if (slot < 0 || slot > 5) continue;
    ASSERT_NE(Player_GetGameStats(p), nullptr);
    Player_AddBoxPoints(Player_GetGameStats(p), slot < 5 ? 2 * (slot + 1) : 3, 1);
    if (slot < 5) starters[slot] = p;
  }
  for (const PLAYERDATA* p : starters) ASSERT_NE(p, nullptr);
  Player_AddBoxPoints(match_fixture::TeamBox(0), 33, 1);
  const float match_points = Stats_GetTeamValue(home, 55, 0, 0);
  ASSERT_EQ(match_points, 33.0f);
  ASSERT_EQ(Stats_GetPlayerValue(starters[2], 55, 0, 0), 6.0f);

  Main_EndMatch();
  EXPECT_EQ(Stats_GetTeamValue(home, 55, 0, 0), 0.0f) << "the live stats end with the match";

  UiTest_EnsureUiHeap();
  POSTGAMEBOXSCORE_PAGEDATAHANDLER handler;
  UI_SPREADSHEET_PAGE page{};
  page.data_parameter = SHEET_PARAM_HOME;
  handler.Build(&page);
  ASSERT_EQ(handler.row_count, 6);
  auto expand = [](const void* entry, const std::u16string& rest) {
    const auto* row = static_cast<const SHEET_BOX_SCORE_ROW*>(entry);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandBoxScoreToken(p, &row, rest.c_str()); });
  };
  const char16_t* wanted[5] = {u"2.000000", u"4.000000", u"6.000000", u"8.000000", u"10.000000"};
  for (int32_t line = 0; line < 5; ++line)
    EXPECT_EQ(expand(handler.GetRow(line), Points()), Rec(0x416605DDu, {wanted[line]})) << line;
  EXPECT_EQ(expand(handler.GetRow(5), Points()), Rec(0x416605DDu, {u"33.000000"})) << "the match's team total";
  EXPECT_EQ(BoxScore_GetSideStat(0, 55), match_points);
  EXPECT_EQ(expand(handler.GetRow(5), Rest({0x68B693B2u})), Hex(0xD1346B87u));
  // A starter's line is named after him.
  const PLAYERDATA* first = starters[0];
  std::u16string name;
  if (first->first_name.get()) name += first->first_name.get();
  if (!name.empty() && first->last_name.get() && *first->last_name.get()) name += u' ';
  if (first->last_name.get()) name += first->last_name.get();
  EXPECT_EQ(expand(handler.GetRow(0), Rest({0x68B693B2u})), name);

  // A box-score column's cell text over the shipped texts, printed as the
  // page prints a cell: the row's pair bound to the box-score texts.
  texts.Unbind();
  std::vector<LOCALIZE_WRITER_TEXT> shipped = LocalizeWriter_DefaultTexts();
  std::u16string fg;
  for (const STAT_NAME_PAIR& p : Stats_NameTable)
    if (p.stat_id == 109) fg = TokenName(p.name_hash);
  constexpr uint32_t kCell = 0x0CE11A01u;
  shipped.push_back({kCell, u"{0:NAME}|{0:POSITION}|{0:STAT:TOTALPOINTS}|{0:STAT:" + fg + u"}"});
  std::vector<uint8_t> table;
  ASSERT_TRUE(LocalizeWriter_Build(shipped, &table));
  const int64_t pages = static_cast<int64_t>((table.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE);
  auto* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE * pages, 1));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, table.data(), table.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
  auto cell = [&](int32_t row) {
    const void* entry = handler.GetRow(row);
    return Written([&](KZSTRINGBUFFER* p) { GAMETEXT_ARGS().Cell(entry, &GameText_ExpandBoxScoreToken).Write(p, kCell); });
  };
  EXPECT_EQ(cell(2), u"|SF|6|0-0") << "the third line: no name in the fixture's rows, small forward, 6 points";
  EXPECT_EQ(cell(5), u"Totals||33|0-0");
  Util_GetLocalize().UnbindTable(block);
  Window_FreePages(block, KZWINDOW_GRANULE * pages);
  handler.Release();
}

// During the match a home roster page sorted by a points column (the live
// scope's name, the points stat's name) orders its players by the points
// they scored.
TEST_F(POSTGAME_BOX_SCORE_MATCH, ARosterPageSortsByAStatColumnWhileTheMatchRuns) {
  TEAMDATA* home = nullptr;
  // Game slot k scores (k * 7) % 11 points: 0, 7, 3, 10, 6, 2, ...
  int32_t scorers = 0;
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p)) {
    const int32_t k = Player_GetGamePlayerSlot(p);
    if (k < 0 || !Player_GetGameStats(p) || (k * 7) % 11 == 0) continue;
    Player_AddBoxPoints(Player_GetGameStats(p), (k * 7) % 11, 1);
    ++scorers;
  }
  ASSERT_GE(scorers, 4);
  // The page lists the match's own player records (the front end's pick of
  // the side, as the set-up screen hands it).
  auto* listed = static_cast<TEAMDATA*>(UiTest_EnsureUiHeap()->Alloc(sizeof(TEAMDATA), 16, 4, 1, 1));
  std::memset(static_cast<void*>(listed), 0, sizeof(TEAMDATA));
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p && listed->player_count < 20; p = Player_GetHomeNextPlayer(p))
    listed->players[listed->player_count++] = p;
  GameText_SetSheetSideTeam(0, listed);
  home = listed;
  uint32_t points_name = 0;
  for (const STAT_NAME_PAIR& p : Stats_NameTable)
    if (p.stat_id == 55) points_name = p.name_hash;
  namespace S = sheet_fixture;
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  static UI_SPREADSHEET_POOL* pool = GameText_CreateSpreadsheetPool(UiTest_EnsureUiHeap(), nullptr);
  VelkoMenu_SetSpreadsheetProvider(pool);
  S::W::ELEMENT tree = S::Sheet(0x5EE7000Au, SHEET_NORMAL_ID, 500, 300);
  S::W::ELEMENT page = S::Page({{0xDC7D620Eu, S::W::Hash(SHEET_DATA_PLAYERS)},
                                {0xED6CD1B0u, S::W::Hash(SHEET_PARAM_HOME)}, {0xD6013EDFu, S::W::Int(1)}});
  page.children = {S::Column(200, {{0xDC7D620Eu, S::W::Hash(Stats_ScopeNameTable[0])},
                                   {0x4A64B31Eu, S::W::Hash(points_name)}, {0x873783B1u, S::W::Int(1)},
                                   {0x47E134FAu, S::W::Int(0)}})};
  tree.children.push_back(page);
  KZUIELEMENT* e = S::BindSheet(tree, system);
  UI_SPREADSHEET_STATE* state = VelkoMenu_GetSheetState(e);
  UI_SPREADSHEET_PAGE* shown = VelkoMenu_GetSpreadsheetPage(state);
  ASSERT_NE(shown, nullptr);
  VelkoMenu_UpdateSpreadsheet(state, 0.0f);
  const int32_t rows = home->player_count > 20 ? 20 : home->player_count;
  ASSERT_EQ(shown->order_count, rows);
  std::vector<float> sorted;
  for (int32_t i = 0; i < rows; ++i)
    sorted.push_back(Stats_GetPlayerValue(home->players[shown->order[i]].get(), 55, 0, 0));
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << "ascending points";
  EXPECT_GT(sorted.back(), sorted.front()) << "the points differ";
  EXPECT_EQ(sorted.back(), 10.0f);
  S::ReleaseSheet(e, system);
  VelkoMenu_SetSpreadsheetProvider(nullptr);
  GameText_SetSheetSideTeam(0, nullptr);
  UiTest_EnsureUiHeap()->Free(listed, 1, 1);
}

}  // namespace postgame_box_score_match_test
