/*
 * Expands franchise notices of many kinds in their forms and compares the text written through a
 * recording table. The default league is loaded so that player and team numbers can be resolved,
 * while notice keys and trades come from a small service table over g_trade. Notice builds one
 * notice and runs the expander on it; the trade test also calls the partner search on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/franchise_notice_text.h"

namespace franchise_notice_text_test {
namespace {

using namespace text_token_fixture;

// The three forms of a notice. Many kinds have no third form and write nothing for it; the injury
// kind has one.
constexpr uint32_t kLong = 0x0D0244DCu, kShort = 0x91108BAFu, kThird = 0xE617BB39u;

GAMETEXT_TRADE_RECORD g_trade{};
// Key 2 is the one index with a notice text, trade 0 the one trade, and byte 7 of a trade item
// tells whether it is in use.
const GAMETEXT_NOTICE_SERVICES kServices = {
    nullptr, [](int32_t i) { return i == 2 ? 0x4B000002u : 0u; },
    [](int32_t i) -> const GAMETEXT_TRADE_RECORD* { return i == 0 ? &g_trade : nullptr; },
    [](const uint8_t* item) { return item[7] ? 1 : 0; }, nullptr};

// The default league: its players and teams are what the notices name.
class FranchiseNotices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameText_SetNoticeServices(&kServices);
    texts_.Bind({{0x03677FB2u, 0}, {0xDC2D7BEEu, 0}, {0x18E867B2u, 0}, {0xECBECF2Du, 0}, {0x6F47D00Du, 1},
                 {0x5179AA28u, 1}, {0x41194939u, 1}, {0xC07FC5C7u, 1}, {0x526A0C73u, 2}, {0x3CEBD8E0u, 1},
                 {0x97FEED50u, 2}, {0xF2A4AD8Fu, 1}, {0x13EDF367u, 2}, {0x7265A977u, 0}, {0x4701C11Du, 2},
                 {0xF84CDA32u, 2}, {0xC75A51F5u, 0}, {0xEDAB7E95u, 0}, {0xEE0D9D50u, 1}, {0x4B000002u, 0},
                 {0x65643E1Au, 0}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameText_SetNoticeServices(nullptr);
  }
  // What v1 to v3 mean depends on the kind: v1 is a text index for kind 5, a trade index for kind
  // 11 and a reason for kind 35.
  static std::u16string Notice(uint32_t kind, uint32_t form, uint64_t v1 = 0, uint64_t v2 = 0, uint64_t v3 = 0) {
    FRANCHISE_NOTICE n{};
    n.v1 = v1, n.v2 = v2, n.v3 = v3;
    // Kinds take the low six bits, up to 63, so 0xC0 sets the two bits above them: kind 3 is
    // stored as 0xC3 and must still read as 3.
    n.kind_word = kind | 0xC0u;  // the bits above the kind are not the kind's
    const FRANCHISE_NOTICE* cell = &n;
    const std::u16string rest = Rest({form});
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandFranchiseNoticeToken(p, &cell, rest.c_str()); });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(FranchiseNotices, KindsByFormAndTheKindsLeftUndefined) {
  // Kinds whose long and short forms are one text.
  struct SAME {
    uint32_t kind;
    std::u16string out;
  } same[] = {
      {3, Hex(0x03677FB2u)},  {4, Hex(0xDC2D7BEEu)},          {8, Hex(0x18E867B2u)},
      {9, Hex(0xECBECF2Du)},  {11, Rec(0x6F47D00Du, {u""})},  {23, Rec(0x5179AA28u, {u""})},
      {24, Rec(0x41194939u, {u""})}, {35, Rec(0xC07FC5C7u, {Hex(0x65643E1Au)})},
  };
  for (const SAME& c : same) {
    // For kind 11 the 255 finds no trade, as the service knows index 0 alone, and the team is
    // written as an empty argument there too.
    const uint64_t v = c.kind == 35 ? 1 : 255;  // reason 1; no team
    EXPECT_EQ(Notice(c.kind, kLong, v, 0, 255), c.out) << c.kind;
    EXPECT_EQ(Notice(c.kind, kShort, v, 0, 255), c.out) << c.kind;
    EXPECT_EQ(Notice(c.kind, kThird, v, 0, 255), u"") << c.kind;
  }
  // The member kinds: both members in the long form, nothing in the third.
  EXPECT_EQ(Notice(31, kLong), Rec(0x526A0C73u, {u"", u""}));
  EXPECT_EQ(Notice(31, kShort), Rec(0x3CEBD8E0u, {u""}));
  EXPECT_EQ(Notice(32, kShort), Rec(0xF2A4AD8Fu, {u""}));
  EXPECT_EQ(Notice(34, kShort), Hex(0x7265A977u));
  for (uint32_t kind : {31u, 32u, 34u}) EXPECT_EQ(Notice(kind, kThird), u"") << kind;
  EXPECT_EQ(Notice(5, kLong, 2), Rec(0xEE0D9D50u, {Hex(0x4B000002u)})) << "the notice-text key of V1";
  // 0 lies below the known kinds, 36 is the first past 35, and 63 is the highest that six bits can
  // hold.
  for (uint32_t kind : {0u, 36u, 63u}) EXPECT_EQ(Notice(kind, kLong, 1, 1, 1), u"") << kind;
  EXPECT_EQ(Notice(3, 0x1234u), u"");
}

TEST_F(FranchiseNotices, AnInjuryOfOneDayHasItsOwnText) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  ASSERT_NE(p, nullptr);
  // The test changes the loaded player itself, so the days are kept here and put back at the end.
  const uint16_t saved = p->injury_days;
  p->injury_days = 1;
  EXPECT_EQ(Notice(6, kLong, 0, 0), Rec(0x4701C11Du, {u"", Hex(0xC75A51F5u)}));
  p->injury_days = 2;
  EXPECT_EQ(Notice(6, kThird, 0, 0), Rec(0xF84CDA32u, {u"", Hex(0xEDAB7E95u)}));
  p->injury_days = saved;
}

TEST_F(FranchiseNotices, ATradesPartnerIsTheFirstOtherTeamOfItsItemsInUse) {
  // g_trade is shared by the whole file; clearing it marks every item as not in use.
  g_trade = GAMETEXT_TRADE_RECORD{};
  g_trade.first_slot = 3;
  // Bytes 0 and 1 of an item are team slots. Item 0 names just the trade's own team 3, so the
  // search moves on to item 1 and finds 5 in its second byte.
  g_trade.items[0][0] = 3, g_trade.items[0][1] = 3, g_trade.items[0][7] = 1;
  g_trade.items[1][0] = 3, g_trade.items[1][1] = 5, g_trade.items[1][7] = 1;
  EXPECT_EQ(Franchise_GetTradePartnerTeam(&g_trade), RosterData_GetTeamBySlotOrNull(5));
  g_trade.items[1][7] = 0;  // the search stops at the first item not in use
  // Item 2 names team 7 and is in use, but it lies behind the gap at item 1 and isn't reached.
  g_trade.items[2][0] = 7, g_trade.items[2][7] = 1;
  EXPECT_EQ(Franchise_GetTradePartnerTeam(&g_trade), nullptr);
  EXPECT_EQ(Notice(11, kLong, 0), Rec(0x6F47D00Du, {u""})) << "no partner: a none team";
}

}  // namespace
}  // namespace franchise_notice_text_test
