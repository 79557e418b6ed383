/*
 * Expands news entry tokens against the default league and compares the result with text built
 * independently. The first name picks an item of the entry or one of its type's texts; names after
 * an item's name go on to the player or staff expander. The fixture's bindings must be in place
 * before a token is expanded.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/state/league_state.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/coach_text.h"
#include "ui/text/tokens/news_tokens.h"
#include "ui/text/tokens/player_tokens.h"

namespace news_tokens_test {
namespace {

using namespace text_token_fixture;

// The default league: its players and staff are what the items name.
class NewsTokens : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    // Each pair's second number matches the arguments the expected text takes: 1 goes with Rec and
    // one argument, 0 with Hex.
    texts_.Bind({{0xE35D1469u, 1}, {0xEDFD13D0u, 0}, {0x3EFBF4BEu, 0}, {0x78DA221Fu, 1}, {0xFA026C0Cu, 1}});
  }
  void TearDown() override { texts_.Unbind(); }
  static std::u16string Token(const FRANCHISE_NEWS_ENTRY& e, std::initializer_list<uint32_t> names) {
    const FRANCHISE_NEWS_ENTRY* cell = &e;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandNewsEntryToken(p, &cell, rest.c_str()); });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(NewsTokens, ItemsByKindAndTheTypesTexts) {
  // Stops the test here if index 0 is empty, since both pointers are handed to the expanders
  // below.
  ASSERT_NE(RosterData_GetPlayerOrNull(0), nullptr);
  ASSERT_NE(RosterData_GetStaffOrNull(0), nullptr);
  // A player item (kind 3) and a staff item (kind 7); type 5.
  FRANCHISE_NEWS_ENTRY e{{{3u, 0, 0xFFFF}, {7u, 0xFFFF, 0}}, 0, 5u | (2u << 22)};
  // The player's and the staff member's own tokens, as their expanders
  // write them.
  const std::u16string player = Token(e, {0xEDA754A1u, 0x68B693B2u, 0x7C4E4414u});
  const std::u16string staff = Token(e, {0xC80DAF7Cu, 0x68B693B2u, 0x7C4E4414u});
  const std::u16string rest = Rest({0x68B693B2u, 0x7C4E4414u});
  const PLAYERDATA* p0 = RosterData_GetPlayerOrNull(0);
  const COACHDATA* s0 = RosterData_GetStaffOrNull(0);
  // The direct call gets just the last two names, so equality shows that the entry consumed its
  // first name and passed on the rest.
  EXPECT_EQ(player, Written([&](KZSTRINGBUFFER* p) {
              const char16_t* cursor = rest.c_str();
              GameText_ExpandPlayerToken(p, &p0, &cursor);
            }));
  EXPECT_EQ(staff, Written([&](KZSTRINGBUFFER* p) {
              const char16_t* cursor = rest.c_str();
              GameText_ExpandCoachToken(p, &s0, &cursor);
            }));
  // Two empty strings would also compare equal, so the checks above need this one.
  EXPECT_FALSE(staff.empty()) << "the staff item's member by his surname";
  EXPECT_FALSE(player.empty()) << "the player item's player by his surname";
  EXPECT_EQ(Token(e, {0x74AE051Bu, 0x68B693B2u, 0x7C4E4414u}), u"") << "no second player item";
  EXPECT_EQ(Token(e, {0x8F8F4CC4u}), Hex(0xEDFD13D0u));  // type 5: headline 1, caption 5
  EXPECT_EQ(Token(e, {0xC48BC060u}), Rec(0x78DA221Fu, {u""}));
  EXPECT_EQ(Token(e, {0x9C0BDACEu}), Rec(0xE35D1469u, {u""}));
  EXPECT_EQ(Token(e, {0xED3DE606u}), u"") << "no variation table loaded";
  // The low bits hold the type and the bits from 22 up the item count, so this reads as type 30
  // with 9 items. The player item must still be found among the two real ones.
  e.word20 = 30u | (9u << 22);  // a late type; a count past the entry's two items
  EXPECT_EQ(Token(e, {0x8F8F4CC4u}), Hex(0x3EFBF4BEu));
  EXPECT_EQ(Token(e, {0xC48BC060u}), Rec(0xFA026C0Cu, {u""}));
  EXPECT_EQ(Token(e, {0xEDA754A1u, 0x68B693B2u, 0x7C4E4414u}), player);
  e.word20 = 40u;
  EXPECT_EQ(Token(e, {0x8F8F4CC4u}), u"") << "no type 40";
}

}  // namespace
}  // namespace news_tokens_test
