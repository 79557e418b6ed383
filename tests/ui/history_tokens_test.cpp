#include <gtest/gtest.h>

#include <string>

#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/history_tokens.h"

namespace history_tokens_test {
namespace {

using namespace text_token_fixture;

class HistoryTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    texts_.Bind({{0x3DBD8E28u, 1}, {0x189FDA87u, 1}, {0x15A22EE7u, 0}, {0x772AAF76u, 1}, {0x2252641Bu, 1},
                 {0x70422213u, 1}, {0x73AA895Fu, 0}, {0xBA1D139Fu, 0}, {0xB767FE94u, 0}, {0x0BADCAFEu, 0},
                 {0xA3C0FCDEu, 1}});
  }
  void TearDown() override { texts_.Unbind(); }
  template <typename T>
  static std::u16string Expand(void (*expand)(KZSTRINGBUFFER*, const void*, const char16_t*), const T& row,
                               std::initializer_list<uint32_t> names) {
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
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x545C2AC7u}),
            Rec(0x772AAF76u, {u"3"}) + Rec(0x2252641Bu, {u"5"}) + Hex(0x73AA895Fu));
  row.values[1] = 1;
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x545C2AC7u}),
            Rec(0x772AAF76u, {u"3"}) + Rec(0x2252641Bu, {u"5"}) + Rec(0x2252641Bu, {u"2"}) + Rec(0x70422213u, {u"8"}));
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x68B693B2u}), Rec(0x70422213u, {Hex(0xB767FE94u)}));
  row.custom = 1;
  row.custom_name = 0x0BADCAFEu;
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x68B693B2u}), Rec(0x70422213u, {Hex(0x0BADCAFEu)}));
  row.count = 1000;  // past the row's values
  EXPECT_EQ(Expand(GameText_ExpandNumberedListToken, row, {0x545C2AC7u}).substr(0, 12), Rec(0x772AAF76u, {u"30"}).substr(0, 12));
}

TEST_F(HistoryTokens, RecordHoldersBySideAndPlayer) {
  RECORD_HOLDER_ROW row{};
  row.second_side[0] = const_cast<char16_t*>(UiTest_Text(u"Comets"));
  row.second_side[1] = const_cast<char16_t*>(UiTest_Text(u"Harbor"));
  row.first_team_id = -1;
  row.player_id = -1;
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0x0AC1BB96u, 0x5F916AFAu}), u"Harbor Comets");
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0x0AC1BB96u}), Hex(0xBA1D139Fu)) << "no team: none";
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0xB0FB93D9u}), Hex(0xBA1D139Fu));
  row.player_id = 0;
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0xB0FB93D9u}), u"");
  row.player[0] = const_cast<char16_t*>(UiTest_Text(u"Ann"));
  row.player[1] = const_cast<char16_t*>(UiTest_Text(u"Lee"));
  EXPECT_EQ(Expand(GameText_ExpandRecordHolderToken, row, {0xB0FB93D9u}), u"Ann Lee");
}

TEST_F(HistoryTokens, AMonthNameIsADateOfThatMonth) {
  EXPECT_EQ(Written([](KZSTRINGBUFFER* p) { GameText_WriteMonthName(0, p); }), Rec(0xA3C0FCDEu, {u""}));
}

}  // namespace
}  // namespace history_tokens_test
