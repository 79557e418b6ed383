#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/record_book.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/schedule_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace schedule_tokens_test {
namespace {

using namespace text_token_fixture;

constexpr uint32_t kOpponent = 0x6F01B6B3u, kResult = 0xD417E547u, kScore = 0xC5CDF5E1u, kTeam = 0xF2754BABu;
constexpr uint32_t kHome = 0x4743E164u, kAway = 0x90CA4F65u, kDate = 0xEF0E229Au, kShortName = 0x787C5212u;

// The default league in a career's team browser (its first team is the
// browsed one), with one played game between the browsed team and another.
class ScheduleTokens : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    ASSERT_NE(StartModeOneLeague({40, 4, 4, 0, 0}), nullptr);
    GameMode_SetCareerStage(4);
    GameMode_ResetTeamBrowser();
    browsed = GameMode_GetBrowsedTeam();
    ASSERT_NE(browsed, nullptr);
    other = RosterData_GetTeam(0) == browsed ? RosterData_GetTeam(1) : RosterData_GetTeam(0);
    third = RosterData_GetTeam(2) == browsed ? RosterData_GetTeam(3) : RosterData_GetTeam(2);
    game = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 3, 19, 30));
    ASSERT_NE(game, nullptr);
    RosterData_SetGameTeam0(game, other);
    RosterData_SetGameTeam1(game, browsed);
    for (int32_t p = 0; p < 4; ++p) {
      RosterData_SetGamePeriodScore(game, 0, p, 20 + p);
      RosterData_SetGamePeriodScore(game, 1, p, 25);
    }
    RosterData_MarkGamePlayed(game, 1);
    // The team token writes "<short name slot>" through the one-value text.
    texts_.Bind({{0xD481603Au, 0}, {0x9616894Du, 0}, {0x17D0564Fu, 2}, {0x15D91E69u, 2}, {0x07043DC2u, 1},
                 {0xBF121747u, 0}, {0xCCF1A63Au, 0}, {0x73691BDFu, 0}, {0x6F88754Cu, 1}, {0xF0AB505Bu, 1},
                 {0xDA291D55u, 1}, {0x1234ABCDu, 0}, {0x61646B50u, 0}, {0xFF97B945u, 0}, {0x5151A0A0u, 0},
                 {0x5151B0B3u, 0}, {0x4FB9C06Eu, 1}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameMode_SetCareerStage(0);
    RosterData_ClearSchedule(nullptr);
  }
  template <typename T>
  static std::u16string Expand(void (*expand)(KZSTRINGBUFFER*, const void*, const char16_t*), const T* record,
                               std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { expand(p, &record, rest.c_str()); });
  }
  static std::u16string TeamName(const TEAMDATA* team) {
    const std::u16string rest = Rest({0x1AADC03Fu});
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandTeamToken(p, &team, &cursor);
    });
  }
  TEAMDATA* browsed = nullptr;
  TEAMDATA* other = nullptr;
  TEAMDATA* third = nullptr;
  SCHEDULE_GAME* game = nullptr;
  RECORDING_TEXTS texts_;
};

TEST_F(ScheduleTokens, AScheduledGameFromTheBrowsedTeamsSide) {
  ASSERT_FALSE(TeamName(other).empty());
  struct CASE {
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      // The browsed team plays away: the away text, then the home team.
      {{kOpponent, 0x1AADC03Fu}, Hex(0xD481603Au) + TeamName(other)},
      {{kResult}, Rec(0x17D0564Fu, {u"100", u"86"})},  // 4 x 25 against 20 + 21 + 22 + 23
      {{kScore, 0x357B23EEu, kHome}, Rec(0x07043DC2u, {u"86"})},
      {{kScore, 0xC64940C9u, kHome}, Rec(0x07043DC2u, {u"21"})},
      {{kScore, 0xC64940C9u, 0x1u}, u""},
      {{kScore, 0xB0997E3Cu, kAway}, u""},  // overtime points only for a marked game
      {{kTeam, kAway, 0x1AADC03Fu}, TeamName(browsed)},
      {{kTeam, 0xFC0EA788u, 0x1AADC03Fu}, TeamName(browsed)},  // the winner
      {{0x1u}, u""},
  };
  for (const CASE& c : cases) EXPECT_EQ(Expand(GameText_ExpandScheduleGameToken, game, c.names), c.out);
  RosterData_SetGameTeam1(game, third);
  EXPECT_EQ(Expand(GameText_ExpandScheduleGameToken, game, {kOpponent}), Hex(0x9616894Du)) << "not the browsed team's";
  EXPECT_EQ(Expand(GameText_ExpandScheduleGameToken, game, {kResult}), Hex(0x9616894Du));
  for (int32_t p = 0; p < 4; ++p) RosterData_SetGamePeriodScore(game, 1, p, 20 + p);
  RosterData_SetGameTeam1(game, browsed);
  EXPECT_EQ(Expand(GameText_ExpandScheduleGameToken, game, {kResult}), u"") << "a tie writes no result";
  EXPECT_EQ(Expand(GameText_ExpandScheduleGameToken, static_cast<const SCHEDULE_GAME*>(nullptr), {kResult}), u"");
}

TEST_F(ScheduleTokens, FixturesFromTheFirstLeagueTeamsSide) {
  const TEAMDATA* first = RosterData_GetTeam(0);
  const int32_t first_slot = GameMode_GetTeamSlot(first);
  const int32_t second_slot = GameMode_GetTeamSlot(RosterData_GetTeam(1));
  const int32_t third_slot = GameMode_GetTeamSlot(RosterData_GetTeam(2));
  const GAMETEXT_FIXTURE home{0, static_cast<int16_t>(first_slot), static_cast<int16_t>(second_slot)};
  const GAMETEXT_FIXTURE away{0, static_cast<int16_t>(second_slot), static_cast<int16_t>(first_slot)};
  const GAMETEXT_FIXTURE neither{0, static_cast<int16_t>(second_slot), static_cast<int16_t>(third_slot)};
  const GAMETEXT_FIXTURE bye{0, static_cast<int16_t>(first_slot), GAMETEXT_FIXTURE_NO_TEAM};
  EXPECT_EQ(Expand(GameText_ExpandFixtureToken, &home, {kOpponent, 0x1AADC03Fu}),
            Hex(0xBF121747u) + TeamName(RosterData_GetTeam(1)));
  EXPECT_EQ(Expand(GameText_ExpandFixtureToken, &away, {kOpponent, 0x1AADC03Fu}),
            Hex(0xCCF1A63Au) + TeamName(RosterData_GetTeam(1)));
  EXPECT_EQ(Expand(GameText_ExpandFixtureToken, &neither, {kOpponent}), Hex(0x73691BDFu));
  EXPECT_EQ(Expand(GameText_ExpandFixtureToken, &bye, {kOpponent}), u"");
  EXPECT_EQ(Expand(GameText_ExpandFixtureToken, &neither, {kTeam, kAway, 0x1AADC03Fu}), TeamName(RosterData_GetTeam(2)));
}

TEST_F(ScheduleTokens, RecordEntriesDatedMessagesAndUniforms) {
  RECORDDATA entry{};
  entry.first_text = const_cast<char16_t*>(UiTest_Text(u"Ann"));
  entry.second_text = const_cast<char16_t*>(UiTest_Text(u"Lee"));
  entry.value = 41.0f;
  entry.word12 = 0;
  auto set = [&](int32_t field, int32_t v) { RosterData_SetRecordField(&entry, field, v); };
  set(RECORDBOOK_DAY, 0);
  set(RECORDBOOK_MONTH, 1);
  set(RECORDBOOK_YEAR, 2011);
  EXPECT_EQ(Expand(GameText_ExpandRecordEntryToken, &entry, {0xB0FB93D9u}), u"Ann Lee");
  // January the 0th: neither a month past January nor a day: the plain date text.
  EXPECT_EQ(Expand(GameText_ExpandRecordEntryToken, &entry, {0x9C0BDACEu}), Rec(0x6F88754Cu, {u""}));
  set(RECORDBOOK_DAY, 3);
  EXPECT_EQ(Expand(GameText_ExpandRecordEntryToken, &entry, {0x9C0BDACEu}), Rec(0xF0AB505Bu, {u""}));
  EXPECT_EQ(Expand(GameText_ExpandRecordEntryToken, &entry, {0x1E5FCB28u}), Rec(0x6F88754Cu, {u""}));
  set(RECORDBOOK_YEAR, 0);
  EXPECT_EQ(Expand(GameText_ExpandRecordEntryToken, &entry, {0x1E5FCB28u}), u"") << "no year, no date";
  entry.first_text = nullptr;
  EXPECT_EQ(Expand(GameText_ExpandRecordEntryToken, &entry, {0xB0FB93D9u}), u"Lee") << "no space without a first part";

  const GAMETEXT_DATED_MESSAGE message{{0, 0, 0, 3, 9, 2011}, 0x1234ABCDu};
  EXPECT_EQ(Expand(GameText_ExpandDatedMessageToken, &message, {0x68DDF2FEu}), Hex(0x1234ABCDu));
  EXPECT_EQ(Expand(GameText_ExpandDatedMessageToken, &message, {0x9C0BDACEu}), Rec(0xDA291D55u, {u""}));

  uint8_t uniform[24] = {};
  const uint32_t name = 0x5151A0A0u, team = 0x5151B0B3u, away_bit = 1;
  std::memcpy(uniform + 16, &name, 4);
  std::memcpy(uniform + 20, &team, 4);
  const void* row = uniform;
  auto expand = [&](std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandUniformToken(p, &row, rest.c_str()); });
  };
  EXPECT_EQ(expand({0x68B693B2u, 0x027A22F5u}), Hex(name) + Hex(0x61646B50u));
  std::memcpy(uniform + 4, &away_bit, 4);
  EXPECT_EQ(expand({0x68B693B2u, 0x027A22F5u}), Hex(name) + Hex(0xFF97B945u));
  EXPECT_EQ(expand({0x8FE87114u}), Hex(team));

  GAMETEXT_CREATE_ENTRY create{};
  std::memcpy(create.name, u"My Player", 20);
  for (char16_t& c : create.label) c = u'x';  // full, without its terminator
  const GAMETEXT_CREATE_ENTRY* cell = &create;
  auto create_field = [&](uint32_t n) {
    const std::u16string rest = Rest({n});
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandCreateEntryToken(p, &cell, rest.c_str()); });
  };
  EXPECT_EQ(create_field(0x68B693B2u), u"My Player");
  EXPECT_EQ(create_field(0x83431479u), std::u16string(17, u'x'));
  EXPECT_EQ(create_field(0x330FBCABu), Rec(0x4FB9C06Eu, {u""}));
}

}  // namespace
}  // namespace schedule_tokens_test
