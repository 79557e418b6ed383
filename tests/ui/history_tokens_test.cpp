/*
 * Checks what the history and league tokens write: averages, numbered lists, record holders,
 * league records, a player's seasons and the living-season rows. A test fills a row, turns name
 * hashes into the rest of a token, lets the expander write into a string buffer and compares the
 * result. RECORDING_TEXTS takes the place of the localised texts, so an expected string spells out
 * which text was asked for, by its hash, and with which arguments. The first fixture needs no
 * league; LeagueRows loads the default one and supplies the living-season services, whose selected
 * player is a static member that a test sets before expanding.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/roster/history/player_stats.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/tracked_store.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/history_tokens.h"

namespace history_tokens_test {
namespace {

using namespace text_token_fixture;

class HistoryTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The number beside a hash is how many arguments its text takes: 0x3DBD8E28 takes one and
    // comes out as the hash with that argument, 0x15A22EE7 takes none and comes out as the bare
    // hash.
    texts_.Bind({{0x3DBD8E28u, 1}, {0x189FDA87u, 1}, {0x15A22EE7u, 0}, {0x772AAF76u, 1}, {0x2252641Bu, 1},
                 {0x70422213u, 1}, {0x73AA895Fu, 0}, {0xBA1D139Fu, 0}, {0xB767FE94u, 0}, {0x0BADCAFEu, 0},
                 {0xA3C0FCDEu, 1}});
  }
  void TearDown() override { texts_.Unbind(); }
  template <typename T>
  static std::u16string Expand(void (*expand)(KZSTRINGBUFFER*, const void*, const char16_t*), const T& row,
                               std::initializer_list<uint32_t> names) {
    // An expander is given the address of a cell that points at the row, not the row's own
    // address, hence the extra pointer.
    const T* cell = &row;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { expand(p, &cell, rest.c_str()); });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(HistoryTokens, SeasonAveragesOverTheGamesAndNoneOverNoGames) {
  SEASON_AVERAGE_ROW row{};
  row.first_name = const_cast<char16_t*>(UiTest_Text(u"Ann"));
  row.surname = const_cast<char16_t*>(UiTest_Text(u"Lee"));
  row.total_a = 250;
  row.total_d = 95;
  // The totals are bit-packed: this word has one from bit 0 and one from bit 15, the next has one
  // from bit 5 and the games from bit 18. An average is total over games, so 55 over 10 comes out
  // as 5.500000.
  row.word12 = 40u | (130u << 15);     // B 40, C 130
  row.word16 = (55u << 5) | (10u << 18);  // E 55 over 10 games
  struct CASE {
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {{0x1C81C0E6u}, Rec(0x3DBD8E28u, {u"25.000000"})},
      {{0x2EEA71B1u}, Rec(0x3DBD8E28u, {u"4.000000"})},
      {{0x3E1552FEu}, Rec(0x3DBD8E28u, {u"13.000000"})},
      {{0x8577FD4Eu}, Rec(0x3DBD8E28u, {u"5.500000"})},
      {{0xD74249AFu}, Rec(0x3DBD8E28u, {u"9.500000"})},
      {{0xF46A500Du}, Rec(0x189FDA87u, {u"10"})},
      {{0x68B693B2u}, u"Ann Lee"},
      {{0x68B693B2u, 0x65252CE7u}, u"Ann"},
      {{0x68B693B2u, 0x7C4E4414u}, u"Lee"},
      {{0x1234u}, u""},
  };
  for (const CASE& c : cases) EXPECT_EQ(Expand(GameText_ExpandSeasonAverageToken, row, c.names), c.out);
  // Dropping the games bits leaves total_a at 250, yet the average is 0 and not a division by
  // zero.
  row.word16 = 55u << 5;  // no games
  EXPECT_EQ(Expand(GameText_ExpandSeasonAverageToken, row, {0x1C81C0E6u}), Rec(0x3DBD8E28u, {u"0.000000"}));
  row.first_name = nullptr;
  EXPECT_EQ(Expand(GameText_ExpandSeasonAverageToken, row, {0x68B693B2u}), Hex(0x15A22EE7u));
}

TEST_F(HistoryTokens, NumberedListsEndAtTheFirstZero) {
  NUMBERED_LIST_ROW row{};
  row.count = 3;
  row.values[0] = 4, row.values[1] = 0, row.values[2] = 7;
  row.name_index = 1;
  // Values are counted from 0 and written plus one, so 4 comes out as 5. The 0 in second place
  // brings the closing text 0x73AA895F, and the 7 behind it is not written.
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x545C2AC7u}),
            Rec(0x772AAF76u, {u"3"}) + Rec(0x2252641Bu, {u"5"}) + Hex(0x73AA895Fu));
  // With no zero the last value, 7, takes a text of its own, 0x70422213, while those before it
  // share 0x2252641B.
  row.values[1] = 1;
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x545C2AC7u}),
            Rec(0x772AAF76u, {u"3"}) + Rec(0x2252641Bu, {u"5"}) + Rec(0x2252641Bu, {u"2"}) + Rec(0x70422213u, {u"8"}));
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x68B693B2u}), Rec(0x70422213u, {Hex(0xB767FE94u)}));
  // A custom name wins over name_index, which is still 1.
  row.custom = 1;
  row.custom_name = 0x0BADCAFEu;
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x68B693B2u}), Rec(0x70422213u, {Hex(0x0BADCAFEu)}));
  // The count is held to 30. Twelve characters cover the eight hash digits, the bracket, the
  // number and the character after it, so 300 would not pass.
  row.count = 1000;  // past the row's values
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x545C2AC7u}).substr(0, 12), Rec(0x772AAF76u, {u"30"}).substr(0, 12));
}

TEST_F(HistoryTokens, RecordHoldersBySideAndPlayer) {
  RECORD_HOLDER_ROW row{};
  row.second_side[0] = const_cast<char16_t*>(UiTest_Text(u"Comets"));
  row.second_side[1] = const_cast<char16_t*>(UiTest_Text(u"Harbor"));
  // Here -1 means no team or no player. The second side is still written, its index 1 before its
  // index 0; the player's names go the other way, index 0 first.
  row.first_team_id = -1;
  row.player_id = -1;
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0x0AC1BB96u, 0x5F916AFAu}), u"Harbor Comets");
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0x0AC1BB96u}), Hex(0xBA1D139Fu)) << "no team: none";
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0xB0FB93D9u}), Hex(0xBA1D139Fu));
  // 0 is a real player id, so the answer is no longer the none text; the names are still null and
  // write nothing.
  row.player_id = 0;
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0xB0FB93D9u}), u"");
  row.player[0] = const_cast<char16_t*>(UiTest_Text(u"Ann"));
  row.player[1] = const_cast<char16_t*>(UiTest_Text(u"Lee"));
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0xB0FB93D9u}), u"Ann Lee");
}

TEST_F(HistoryTokens, AMonthNameIsADateOfThatMonth) {
  EXPECT_EQ(Written([](KZSTRINGBUFFER* p) { GameText_WriteMonthName(0, p); }), Rec(0xA3C0FCDEu, {u""}));
}

// The default league: league records, the selected player's history and
// the living-season grid's rows.
class LeagueRows : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    // Done after the load, which provides the teams, and after the clears, so that they cannot
    // undo it. Slot n holds team n; the living-season rows below count on that.
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    texts_.Bind({{0x489F283Bu, 3}, {0xDC19C280u, 0}, {0x828B245Cu, 0}, {0x2F469ADBu, 2}, {0xC31AF767u, 1},
                 {0x258C0E30u, 0}, {0xE7C06E8Au, 0}, {0xCA589244u, 2}, {0xCC723DC7u, 0}, {0xEDCC87F0u, 0},
                 {0xA93744F9u, 0}, {0x60A1EDC8u, 0}, {0x1591DAF3u, 1}, {0x52276741u, 0}, {0xD2256DF6u, 0},
                 {0x70422213u, 1}, {0xA3C0FCDEu, 1}, {0xE35D1469u, 1}});
    GameText_SetLivingSeasonServices(&kScreen);
  }
  void TearDown() override {
    GameText_SetLivingSeasonServices(nullptr);
    texts_.Unbind();
  }
  template <typename ROW>
  static std::u16string Expand(void (*expand)(KZSTRINGBUFFER*, const void*, const char16_t*), const ROW& row,
                               std::initializer_list<uint32_t> names) {
    const ROW* cell = &row;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { expand(p, &cell, rest.c_str()); });
  }
  // Static because the services are captureless lambdas, which cannot reach the fixture object.
  // The value therefore outlives a test, and the one that sets it puts it back to null.
  static const PLAYERDATA* selected;
  static std::vector<uint32_t> depth_names;
  static constexpr GAMETEXT_LIVING_SEASON_SERVICES kScreen = {
      [] { return selected; }, [] { return static_cast<const TEAMDATA*>(RosterData_GetTeam(1)); },
      [](KZSTRINGBUFFER*, const void*, const char16_t* format) {
        const char16_t* cursor = format;
        depth_names.push_back(Util_ReadTokenNameHash(&cursor));
      }};
  RECORDING_TEXTS texts_;
};
const PLAYERDATA* LeagueRows::selected = nullptr;
std::vector<uint32_t> LeagueRows::depth_names;

TEST_F(LeagueRows, ALeagueRecordWritesItsValueHolderAndDateOrTheNoRecordText) {
  const PLAYERDATA* holder = RosterData_GetPlayerOrNull(3);
  ASSERT_NE(holder, nullptr);
  GameMode_SetLeagueRecord(4, holder->unique_id, 0, 61);
  const int32_t kind = 4;
  const std::u16string rest = Rest({0x9D04A06Du});
  // Here the row is the kind number itself, so its address is passed without a cell between.
  auto token = [&](int32_t k) {
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandLeagueRecordToken(p, &k, rest.c_str()); });
  };
  const std::u16string written = token(kind);
  EXPECT_EQ(written.substr(0, 12), Hex(0x489F283Bu) + u"(61,") << "the value, then the holder and the date";
  GameMode_SetLeagueRecord(4, holder->unique_id, 0, 0);
  EXPECT_EQ(token(kind), Hex(0xDC19C280u)) << "no value";
  GameMode_SetLeagueRecord(4, 0x7FFE, 0, 61);
  EXPECT_EQ(token(kind), Hex(0xDC19C280u)) << "no such player";
  EXPECT_EQ(token(LEAGUE_HEADER_RECORDS), Hex(0xDC19C280u)) << "a kind past the records";
}

TEST_F(LeagueRows, APlayersHistoryNamesTheSeasonsTeamsAndItsYears) {
  // This season's record of a player with team 0.
  RosterData_RebuildPlayerStatFreeList();  // the cleared league state has none
  PLAYERDATA* player = RosterData_GetTeam(0)->players[1].get();
  // Setting one stat is what gives the player the record fetched from slot 0 below; it takes a
  // free record, hence the rebuild before it.
  ASSERT_EQ(RosterData_SetPlayerSeasonStat(player, RosterData_GetTeam(0), 0, 9), 1);
  PLAYERSTATDATA* record = RosterData_GetPlayerStatSlotRecord(player, 0);
  ASSERT_NE(record, nullptr);
  selected = nullptr;
  EXPECT_EQ(Expand(GameText_ExpandPlayerHistoryToken, PLAYER_HISTORY_ROW{19, 0}, {0x0AC1BB96u}), u"")
      << "no selected player";
  selected = player;
  // With latest_team null the one-argument text names a single team; setting a second team there,
  // as below, brings the text for two.
  record->latest_team = nullptr;
  EXPECT_EQ(Expand(GameText_ExpandPlayerHistoryToken, PLAYER_HISTORY_ROW{19, 0}, {0x0AC1BB96u}).substr(0, 9),
            Hex(0xC31AF767u) + u"(");
  record->latest_team = RosterData_GetTeam(2);
  EXPECT_EQ(Expand(GameText_ExpandPlayerHistoryToken, PLAYER_HISTORY_ROW{20, 0}, {0x0AC1BB96u}).substr(0, 9),
            Hex(0x2F469ADBu) + u"(") << "both teams";
  EXPECT_EQ(Expand(GameText_ExpandPlayerHistoryToken, PLAYER_HISTORY_ROW{24, 0}, {0x0AC1BB96u}), Hex(0x828B245Cu));
  // At season index 5 the row with 0 reads 16 and 17, and the one with 3 reads three years less,
  // 13 and 14. Mode 2 has a text without years.
  const struct {
    PLAYER_HISTORY_ROW row;
    int32_t mode;
    std::u16string out;
  } years[] = {{{23, 3}, 0, Rec(0xCA589244u, {u"13", u"14"})},
               {{19, 0}, 0, Rec(0xCA589244u, {u"16", u"17"})},
               {{19, 0}, 2, Hex(0x258C0E30u)},
               {{24, 0}, 0, Hex(0xE7C06E8Au)},
               {{25, 0}, 0, u""}};
  for (const auto& y : years) {
    GameMode_SetLeagueMode(y.mode);
    GameMode_SetSeasonIndex(5);
    ASSERT_EQ(GameMode_GetSeasonIndex(), 5);
    EXPECT_EQ(Expand(GameText_ExpandPlayerHistoryToken, y.row, {0x8D179E83u}), y.out) << y.row.kind;
  }
  GameMode_SetLeagueMode(0);
  selected = nullptr;
}

TEST_F(LeagueRows, LivingSeasonHeadingsMarksAndTheEntryHandedOn) {
  auto row = [](int32_t kind, uint32_t w) { return LIVING_SEASON_ROW{kind, {w}}; };
  const std::u16string month0 = Written([](KZSTRINGBUFFER* p) { GameText_WriteMonthName(0, p); });
  // Kinds from 15 on are the 30 team slots: 16 is slot 1, 17 is slot 2, and 45 = 15 + 30 is the
  // first kind past them and writes nothing. Months start at kind 7 with month 9, so kind 10 wraps
  // round to month 0.
  struct CASE {
    int32_t kind;
    uint32_t w, name;
    std::u16string out;
  } cases[] = {
      {0, 0, 0xBA4BBA9Du, Hex(0xCC723DC7u)},
      {6, 0, 0xBA4BBA9Du, Hex(0xA93744F9u)},
      {10, 0, 0xBA4BBA9Du, month0},  // months 9, 10, 11, 0, ...
      {14, 0, 0xBA4BBA9Du, Hex(0x60A1EDC8u)},
      {45, 0, 0xBA4BBA9Du, u""},
      {1, 7, 0xBA4BBA9Du, Hex(0xEDCC87F0u)},
      {3, 0, 0xF46A500Du, Hex(0x52276741u)},
      {6, 0, 0xF46A500Du, u""},
      {16, 0, 0xF46A500Du, Hex(0xD2256DF6u)},  // slot 1's team is the selected one
      {17, 0, 0xF46A500Du, Hex(0x52276741u)},
      {1, 7, 0xF46A500Du, Rec(0x70422213u, {u"0"})},
      {1, 7, 0x16681DEFu, u""},  // no games: no averages
  };
  for (const CASE& c : cases)
    EXPECT_EQ(Expand(GameText_ExpandLivingSeasonRowToken, row(c.kind, c.w), {c.name}), c.out) << c.kind << " " << c.name;
  EXPECT_EQ(Expand(GameText_ExpandLivingSeasonRowToken, row(15, 0), {0xBA4BBA9Du}).substr(0, 9), Hex(0x1591DAF3u) + u"(");
  // The entry's own names, and the stats of rows other than the season
  // line, go to the depth-chart entry; kinds 0, 6 and 14 hand nothing on.
  depth_names.clear();
  // Kind 3 answers 0xF46A500D itself in the cases above, whereas kind 8 hands the same name on. Of
  // these four calls kind 6's leaves no trace, so three names are expected.
  Expand(GameText_ExpandLivingSeasonRowToken, row(2, 7), {0x16681DEFu});
  Expand(GameText_ExpandLivingSeasonRowToken, row(3, 7), {0x4242u});
  Expand(GameText_ExpandLivingSeasonRowToken, row(6, 7), {0x4242u});
  Expand(GameText_ExpandLivingSeasonRowToken, row(8, 7), {0xF46A500Du});
  EXPECT_EQ(depth_names, (std::vector<uint32_t>{0x16681DEFu, 0x4242u, 0xF46A500Du}));
}

}  // namespace
}  // namespace history_tokens_test
