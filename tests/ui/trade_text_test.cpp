// A trade proposal's texts by screen slot and team, the whole proposal, the
// teams' payroll room and roster size after it, and a calendar event's texts.
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/state/league_header.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"
#include "modes/franchise/franchise_trades.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/trade_text.h"

namespace trade_text_test {
namespace {

using namespace text_token_fixture;

// The franchise's proposal queries, as the shell hands them down.
const GAMETEXT_FRANCHISE_QUERIES kFranchise = [] {
  GAMETEXT_FRANCHISE_QUERIES q{};
  // Adapts the typed lookup to the untyped query: returns 1 and fills player and pick when the
  // team has an nth item, or returns 0 and leaves both outputs untouched.
  q.trade_item = [](const void* proposal, const TEAMDATA* team, int32_t n, int32_t receiving, uint16_t* player,
                    uint8_t* pick) {
    const auto* p = static_cast<const FRANCHISE_TRADE_PROPOSAL*>(proposal);
    // An item runs from its first team to its second, so what a team receives is looked up by
    // second team and what it gives by first team.
    const FRANCHISE_TRADE_ITEM* item =
        receiving ? Franchise_FindTradeItemBySecondTeam(p, team, n) : Franchise_FindTradeItemByFirstTeam(p, team, n);
    if (!item) return 0;
    *player = item->player, *pick = item->pick;
    return 1;
  };
  q.proposal_teams = [](const void* proposal, TEAMDATA* teams[3]) {
    return Franchise_GetProposalTeams(static_cast<const FRANCHISE_TRADE_PROPOSAL*>(proposal), teams);
  };
  return q;
}();
// The room is 5000000 whatever team, year or amount is asked about, so the figure a test reads
// back differs from it only by the trade's salaries.
const GAMETEXT_TEAM_QUERIES kRoom = [] {
  GAMETEXT_TEAM_QUERIES q{};
  q.Franchise_GetPayrollRoomA = [](const TEAMDATA*, int32_t, float) { return int32_t{5000000}; };
  return q;
}();

// Installs the query tables, team parameters and recorded texts that the token writers read from
// global state, and holds the one proposal that the tests fill in.
class TradeTexts : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartModeOneLeague({40, 4, 4, 0, 0});
    GameText_SetFranchiseQueries(&kFranchise);
    GameText_SetTeamQueries(&kRoom);
    // Parameter slots 0 to 2 hold league slots 1 to 3, so a team is numbered one higher in a trade
    // item than as a text parameter.
    for (int32_t t = 0; t < 3; ++t) GameText_SetTeamParameterData(t, GameMode_GetTeamBySlot(t + 1));
    // Ids bound with 1 are expected below as the id followed by an argument, those with 0 as the
    // bare id.
    texts_.Bind({{0x6AD6D05Au, 1}, {0xCB69C831u, 1}, {0xC6E27B61u, 1}, {0x8557E0A1u, 1}, {0xDE726231u, 1},
                 {0xD7565DC2u, 0}, {0x498FD1CFu, 1}, {0xBCD48F42u, 1}, {0x3F2F0F54u, 0}, {0xC11059F3u, 0}});
    // Zeroed items would not be empty, since player 0 is a real player here. Team 255 matches none
    // of the three teams, and 0xFFFF stands for no player.
    for (FRANCHISE_TRADE_ITEM& item : proposal_.items) item = {255, 255, 0xFFFF, 0, 0};
  }
  void TearDown() override {
    GameText_ClearTeamParameters();
    GameText_ClearPlayerParameters();
    GameText_SetFranchiseQueries(nullptr);
    GameText_SetTeamQueries(nullptr);
    texts_.Unbind();
  }
  // The expander takes the address of a cell holding the proposal's pointer, not the proposal
  // itself, hence the local pointer.
  std::u16string Token(std::initializer_list<uint32_t> names) const {
    const FRANCHISE_TRADE_PROPOSAL* cell = &proposal_;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandTradeToken(p, &cell, rest.c_str()); });
  }
  static size_t Count(const std::u16string& text, const std::u16string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  FRANCHISE_TRADE_PROPOSAL proposal_{};
  RECORDING_TEXTS texts_;
};

// Team slot 1 (league slot 2) gives two players and a pick and receives
// three players from team slot 0 (league slot 1).
TEST_F(TradeTexts, RosterSizeAndPayrollRoomAfterTheTrade) {
  TEAMDATA* giver = GameMode_GetTeamBySlot(2);
  TEAMDATA* other = GameMode_GetTeamBySlot(1);
  ASSERT_TRUE(giver && other && giver->player_count >= 2 && other->player_count >= 3);
  const auto index = [](const TEAMDATA* t, int32_t n) { return RosterData_GetPlayerIndex(t->players[n].get()); };
  // The first two fields are the giving and receiving league slots, then the player index and the
  // pick.
  proposal_.items[0] = {2, 1, static_cast<uint16_t>(index(giver, 0)), 0, 0};
  proposal_.items[1] = {2, 1, 0xFFFF, 0x01, 0};  // a first-round pick
  proposal_.items[2] = {2, 1, static_cast<uint16_t>(index(giver, 1)), 0, 0};
  for (int32_t n = 0; n < 3; ++n) proposal_.items[3 + n] = {1, 2, static_cast<uint16_t>(index(other, n)), 0, 0};
  // Only players carry a salary here; the pick adds nothing to either sum.
  int64_t received = 0, given = 0;
  for (int32_t n = 0; n < 3; ++n) received += RosterRecord_GetContractSalary(other->players[n].get(), 0);
  for (int32_t n = 0; n < 2; ++n) given += RosterRecord_GetContractSalary(giver->players[n].get(), 0);
  // The pick takes no roster place: three players in and two out make the roster one larger.
  const std::string size = std::to_string(giver->player_count + 3 - 2);
  EXPECT_EQ(Token({0xB5816038u, 0xA0FD64EDu}), Rec(0xBCD48F42u, {std::u16string(size.begin(), size.end())}));
  const std::u16string room = Token({0x821EC166u, 0xA0FD64EDu});
  const std::u16string expected_room = Written([&](KZSTRINGBUFFER* p) {
    // Room shrinks by what comes in and grows by what goes out: with 6000000 received and 4000000
    // given, 3000000 would be left.
    const int32_t amount = static_cast<int32_t>(5000000 - (received - given));
    const int32_t* cell = &amount;
    // The expected text goes through the same money writer, so the test checks the amount and not
    // how money is formatted.
    GAMETEXT_ARGS().Cell(cell, &GameText_WriteMoney).Write(p, 0x498FD1CFu);
  });
  EXPECT_EQ(room, expected_room) << "three salaries in, two out";
  EXPECT_EQ(Token({0xB5816038u, 0x1234u}), u"") << "a team name outside the three";
}

TEST_F(TradeTexts, TheWholeProposalWritesOneGroupPerTeam) {
  proposal_.items[0] = {1, 2, 0, 0, 0};
  proposal_.items[1] = {2, 1, 0xFFFF, 0x02, 0};
  const std::u16string all = Token({0x894E81D6u});
  // Three teams are set as parameters but only two appear in items, so the third must not get a
  // group.
  EXPECT_EQ(Count(all, Hex(0xC6E27B61u)), 2u);
  EXPECT_EQ(Count(all, Hex(0xD7565DC2u)), 2u);
  EXPECT_EQ(Count(all, Hex(0x8557E0A1u)), 1u) << "team 2 receives the player";
  EXPECT_EQ(Count(all, Hex(0xDE726231u)), 1u) << "team 1 the pick";
  // A bare id is eight hex digits, so this checks that the text ends with the id closing the last
  // group.
  EXPECT_EQ(all.substr(all.size() - 8), Hex(0xD7565DC2u));
}

TEST_F(TradeTexts, ASlotWithoutAPlayerWritesItsColumnsPick) {
  // Team slot 1's items it gives: a player, then a pick (its column 1).
  proposal_.items[0] = {2, 1, 0, 0, 0};
  // Index 4 is still column 1: columns count the team's own items, and the blank items between are
  // passed over.
  proposal_.items[4] = {2, 1, 0xFFFF, 0x01, 0};
  const TEAMDATA* team = nullptr;
  int32_t column = -1;
  // A null player does not mean failure: the team and column are still filled in, which is how the
  // pick is found.
  EXPECT_EQ(GameText_ResolveTradeSlot(0x4149C6DDu, &team, &column), nullptr);
  EXPECT_EQ(team, GameText_GetTeamParameterData(1));
  EXPECT_EQ(column, 1);
  // Nine characters cover the eight digits of the id and the opening bracket, leaving the pick's
  // wording open.
  EXPECT_EQ(Token({0x65F63BE0u, 0x4149C6DDu}).substr(0, 9), Hex(0xCB69C831u) + u"(");
  EXPECT_EQ(Token({0x65F63BE0u, 0x364EF64Bu}), u"") << "column 0 holds a player, not a pick";
  // Set only now, because the null result expected above depends on this slot having no player.
  GameText_SetPlayerParameterData(5, RosterData_GetPlayerOrNull(0));
  EXPECT_EQ(Token({0x2FBCB415u, 0x4149C6DDu}).substr(0, 9), Hex(0x6AD6D05Au) + u"(") << "the slot's own player";
  EXPECT_EQ(Token({0x2FBCB415u, 0x1234u}), u"");
}

TEST_F(TradeTexts, CalendarEventsWriteTheirNumberTypeAndCountdown) {
  auto event_text = [](const GAMETEXT_CALENDAR_EVENT& e, std::initializer_list<uint32_t> names) {
    const GAMETEXT_CALENDAR_EVENT* cell = &e;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_WriteCalendarEvent(p, &cell, rest.c_str()); });
  };
  // The type sits from bit 18 up as a signed six-bit value: 0x3F has all six bits set and reads as
  // -1. The last field is the day number.
  const GAMETEXT_CALENDAR_EVENT seven{7u << 18, 0, 12}, one{1u << 18, 0, -1}, minus{0x3Fu << 18, 0, 3};
  EXPECT_EQ(event_text(seven, {0x15F1F0B0u}), Rec(0x498FD1CFu, {u"12"}));
  EXPECT_EQ(event_text(seven, {0x8BF8A29Au}), Hex(0xC11059F3u));
  EXPECT_EQ(event_text(one, {0x8BF8A29Au}), Hex(0x3F2F0F54u));
  EXPECT_EQ(event_text(minus, {0x8BF8A29Au}), u"") << "type -1";
  EXPECT_EQ(event_text(one, {0x6302370Eu, 0x1u}), u"") << "a day count below 0";
  EXPECT_EQ(event_text(seven, {0x894E81D6u}), u"") << "no franchise builds its proposal";
  // Day 3 of a franchise whose days are a day long, counted from the present.
  static const GAMETEXT_ONLINE_TIME_SERVICES kOnline = {
      [] { return int64_t{5000}; }, [] { return int64_t{5000}; }, [] { return int64_t{86400}; }};
  // Present and start are both 5000, so day 3 falls at 5000 + 3 * 86400 = 264200, which is 259200
  // seconds or three days ahead.
  GameText_SetOnlineTimeServices(&kOnline);
  RECORDING_TEXTS unit;
  unit.Bind({{0x700668D0u, 1}});
  const GAMETEXT_CALENDAR_EVENT day3{7u << 18, 0, 3};
  EXPECT_EQ(event_text(day3, {0x6302370Eu, 0xBAD2E0CEu}), Rec(0x700668D0u, {u"3"})) << "three days away";
  // The checks above are EXPECTs, so this runs even when one fails and the local services do not
  // reach later tests.
  GameText_SetOnlineTimeServices(nullptr);
}

}  // namespace
}  // namespace trade_text_test
