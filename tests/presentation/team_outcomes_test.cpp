#include <gtest/gtest.h>

#include <string>

#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/team_outcomes.h"
#include "script/bind/script_globals.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/game_text_parameters.h"

namespace team_outcomes_test {

using text_token_fixture::Rec;
using text_token_fixture::TokenName;

// The home team A (team 0) against B (team 1) on day 28, after a season of
// A's games against B and C (team 2), all points in the first quarter and
// one bench line per side (A's 10 points, the opponent's 5):
// twelve 105-95 wins (six at home), three 102-110 losses (one at home), a
// 100-85 win, a 104-104 tie, a 110-90 win without box-score lines, and the
// games that never count: kind 1, unfinished, and one after day 28.
class OutcomeSeason : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule_ = roster_fixture::InstallFreshSchedule({0, 0, 60, 4, 4});
    ASSERT_NE(schedule_, nullptr);
    GameMode_ClearLeagueHeader();
    a_ = RosterData_GetTeam(0);
    b_ = RosterData_GetTeam(1);
    c_ = RosterData_GetTeam(2);
    int32_t day = 1;
    for (int32_t i = 0; i < 12; ++i) Played(day++, i % 2 ? b_ : c_, i < 6, 105, 95);
    for (int32_t i = 0; i < 3; ++i) Played(day++, c_, i == 0, 102, 110);
    Played(day++, c_, true, 100, 85);
    Played(day++, c_, false, 104, 104);
    Played(day++, c_, true, 110, 90, 0, 2, false);
    Played(day++, c_, true, 120, 80, 1);
    Played(day++, c_, true, 120, 80, 0, 0);
    SCHEDULE_GAME* current = RosterData_InsertGame(Day(28));
    RosterData_SetGameTeam0(current, a_);
    RosterData_SetGameTeam1(current, b_);
    RosterData_SetCurrentGame(current);
    Played(29, c_, true, 120, 80);
    GameMode_SetHomeTeam(a_);
    GameMode_SetAwayTeam(b_);
    Script_SetGlobalNumber(OUTCOME_LOCATION_GLOBAL, 0);
  }
  void TearDown() override {
    Overlay_ClearOutcomeIndications();
    Overlay_GetGateServices() = OVERLAY_GATE_SERVICES{};
    texts_.Unbind();
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  static LEAGUE_DATE Day(int32_t day) { return RosterData_MakeDate(2011, 10, day, 19, 0); }
  void Played(int32_t day, TEAMDATA* opponent, bool home, int32_t own, int32_t other, int32_t kind = 0,
              int32_t status = 2, bool lines = true) {
    SCHEDULE_GAME* g = RosterData_InsertGame(Day(day));
    ASSERT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, home ? a_ : opponent);
    RosterData_SetGameTeam1(g, home ? opponent : a_);
    RosterData_SetGameKind(g, kind);
    RosterData_SetGameStatus(g, status);
    RosterData_SetGamePeriodScore(g, home ? 0 : 1, 0, own);
    RosterData_SetGamePeriodScore(g, home ? 1 : 0, 0, other);
    if (!lines) return;
    ASSERT_EQ(RosterData_AllocGameLines(&g->lines, &schedule_->lines, 1, 1), 1);
    RosterData_SetBoxLineStat(RosterData_GetGameLine(&g->lines, &schedule_->lines, home ? 0 : 1, 0), 1, 10.0f);
    RosterData_SetBoxLineStat(RosterData_GetGameLine(&g->lines, &schedule_->lines, home ? 1 : 0, 0), 1, 5.0f);
  }
  static const int32_t* Pair(int32_t side, int32_t row, int32_t location) {
    return Overlay_GetOutcomeBlock(side)->records[row].pairs[location];
  }
  // The text of a token through the game's handler list.
  static std::u16string Expand(const std::u16string& side, uint32_t row_key, const char16_t* field) {
    const std::u16string format =
        u"[{0:OUTCOME_INDICATION:" + side + u":" + TokenName(row_key) + u":" + field + u"}]";
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &entry};
    return text_token_fixture::Written([&](KZSTRINGBUFFER* p) { p->Format(format.c_str(), &list); });
  }
  void BindTexts() {
    texts_.Bind({{OUTCOME_PERFECT_TEXT, 2}, {OUTCOME_RATIO_TEXT, 1}, {OUTCOME_COUNT_TEXT, 1}});
  }

  SCHEDULE* schedule_ = nullptr;
  TEAMDATA *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
  text_token_fixture::RECORDING_TEXTS texts_;
};

TEST_F(OutcomeSeason, TheNamesAreTheHashesOfTheTokens) {
  EXPECT_EQ(Util_HashWideStringUpper(u"OUTCOME_INDICATION", 64), OUTCOME_INDICATION_NAMESPACE);
  EXPECT_EQ(Util_HashWideStringUpper(u"WIN_PERCENT", 64), 0x0164cd83u);
  EXPECT_EQ(Util_HashWideStringUpper(u"TOTAL", 64), 0x357b23eeu);
  EXPECT_EQ(Util_HashWideStringUpper(u"WINS", 64), 0x944d3c8du);
  EXPECT_EQ(Util_HashWideStringUpper(u"LOSSES", 64), 0xdbd52f87u);
}

TEST_F(OutcomeSeason, EveryModeOfTheStatCounterOverTheSeason) {
  struct CASE {
    int32_t mode;
    float b, c;
    int32_t wins, losses;
  } cases[] = {{0, 100, 0, 12, 3},  {1, 100, 0, 13, 3}, {2, 100, 0, 0, 0},   {3, 100, 0, 1, 0},   {4, 100, 102, 1, 3},
               {5, 100, 0, 0, 3},   {6, 95, 0, 12, 3},  {7, 90, 0, 1, 0},    {8, 95, 0, 13, 0},   {9, 90, 100, 12, 0},
               {10, 0, 0, 13, 0},   {11, 0, 0, 13, 0},  {12, 0, 0, 0, 3},    {13, 0, 0, 0, 3},    {14, 0, 0, 0, 0}};
  for (const CASE& c : cases) {
    int32_t wins = 0, losses = 0;
    Overlay_CountStatRecord(a_, &wins, &losses, 55, c.b, c.c, c.mode, 0);
    EXPECT_EQ(wins, c.wins) << "mode " << c.mode;
    EXPECT_EQ(losses, c.losses) << "mode " << c.mode;
  }
  // The away games alone: six wins and two losses above 100.
  int32_t wins = 0, losses = 0;
  Overlay_CountStatRecord(a_, &wins, &losses, 55, 100, 0, 0, 2);
  EXPECT_EQ(wins, 6);
  EXPECT_EQ(losses, 2);
  // The bench: A's bench outscores in every game with lines; the tie counts nowhere.
  wins = losses = 0;
  Overlay_CountBenchRecord(a_, &wins, &losses, 55, 0, 0, 10, 0);
  EXPECT_EQ(wins, 13);
  EXPECT_EQ(losses, 3);
  // The quarter leads count the game without lines too.
  wins = losses = 0;
  Overlay_CountQuarterLeadRecord(&wins, &losses, 1, 1, 0, a_);
  EXPECT_EQ(wins, 14);
  EXPECT_EQ(losses, 0);
}

TEST_F(OutcomeSeason, TheFillCountsBothTeamsAndTheTokensPrintTheChosenLocation) {
  BindTexts();
  EXPECT_EQ(Expand(u"HOME", OUTCOME_ROW_KEYS[21], u"WINS"), u"[]") << "no handler before the fill";
  Overlay_FillOutcomeIndications();
  ASSERT_TRUE(Overlay_GetOutcomeHandler()->IsLinked());
  EXPECT_EQ(GameText_GetParameterList()->prev, Overlay_GetOutcomeHandler()) << "linked at the list's end";
  const struct {
    int32_t side, row, location, wins, losses;
  } cells[] = {
      {0, 21, 0, 12, 3}, {0, 21, 1, 6, 1}, {0, 21, 2, 6, 2},  // scoring more than 100
      {0, 24, 0, 0, 3},                                       // 100 exactly is in neither 21 nor 24
      {0, 22, 0, 1, 0},                                       // holding the opponent under 90
      {0, 0, 0, 14, 0},  {0, 0, 1, 0, 0},  {0, 0, 2, 0, 0}, {0, 1, 0, 0, 3}, {0, 5, 2, 0, 0},
      {0, 19, 0, 0, 0},                                       // row 19 never counts
      {0, 25, 0, 13, 3}, {0, 26, 0, 0, 0},
      {1, 24, 0, 0, 6},  {1, 21, 0, 0, 0},                    // B lost its six games to A's 105
  };
  for (const auto& c : cells) {
    EXPECT_EQ(Pair(c.side, c.row, c.location)[0], c.wins) << c.side << " " << c.row << " " << c.location;
    EXPECT_EQ(Pair(c.side, c.row, c.location)[1], c.losses) << c.side << " " << c.row << " " << c.location;
  }
  EXPECT_EQ(Overlay_GetOutcomeTable()->fills[21] != nullptr, true);

  const uint32_t over100 = OUTCOME_ROW_KEYS[21];
  EXPECT_EQ(Expand(u"HOME", over100, u"WIN_PERCENT"), u"[" + Rec(OUTCOME_RATIO_TEXT, {u"800"}) + u"]");
  EXPECT_EQ(Expand(u"HOME", over100, u"WINS"), u"[" + Rec(OUTCOME_COUNT_TEXT, {u"12"}) + u"]");
  EXPECT_EQ(Expand(u"HOME", over100, u"LOSSES"), u"[" + Rec(OUTCOME_COUNT_TEXT, {u"3"}) + u"]");
  EXPECT_EQ(Expand(u"HOME", over100, u"TOTAL"), u"[" + Rec(OUTCOME_COUNT_TEXT, {u"15"}) + u"]");
  // 1-0 is perfect: the two-argument text with the ratio and 0.
  const std::u16string perfect = Expand(u"HOME", OUTCOME_ROW_KEYS[22], u"WIN_PERCENT");
  EXPECT_EQ(perfect.substr(0, 10), u"[" + text_token_fixture::Hex(OUTCOME_PERFECT_TEXT) + u"(") << std::string(perfect.begin(), perfect.end());
  EXPECT_EQ(perfect.substr(perfect.size() - 4), u",0)]");
  // 0-0 prints 0 and no games.
  EXPECT_EQ(Expand(u"AWAY", OUTCOME_ROW_KEYS[21], u"WIN_PERCENT"), u"[" + Rec(OUTCOME_RATIO_TEXT, {u"0"}) + u"]");
  EXPECT_EQ(Expand(u"AWAY", OUTCOME_ROW_KEYS[21], u"TOTAL"), u"[" + Rec(OUTCOME_COUNT_TEXT, {u"0"}) + u"]");
  // Global 48 switches the location without a refill.
  Script_SetGlobalNumber(OUTCOME_LOCATION_GLOBAL, 2);
  EXPECT_EQ(Expand(u"HOME", over100, u"LOSSES"), u"[" + Rec(OUTCOME_COUNT_TEXT, {u"2"}) + u"]");
  Script_SetGlobalNumber(OUTCOME_LOCATION_GLOBAL, 1);
  EXPECT_EQ(Expand(u"HOME", over100, u"LOSSES"), u"[" + Rec(OUTCOME_COUNT_TEXT, {u"1"}) + u"]");
  // Only tokens: an unknown side, condition or field writes nothing.
  EXPECT_EQ(Expand(u"BENCH", over100, u"WINS"), u"[]");
  EXPECT_EQ(Expand(u"HOME", 0x12345678u, u"WINS"), u"[]");
  EXPECT_EQ(Expand(u"HOME", over100, u"STREAK"), u"[]");

  Overlay_ClearOutcomeIndications();
  EXPECT_FALSE(Overlay_GetOutcomeHandler()->IsLinked());
  EXPECT_EQ(Pair(0, 21, 0)[0], 0);
  EXPECT_EQ(Overlay_GetOutcomeTable()->fills[21], nullptr);
}

TEST_F(OutcomeSeason, ABlockedPresentationOrAMissingTeamLeavesTheTableZeroAndUnlinked) {
  Overlay_GetGateServices().FrontEndPage_IsPresentationOff = [] { return 1; };
  Overlay_FillOutcomeIndications();
  EXPECT_FALSE(Overlay_GetOutcomeHandler()->IsLinked());
  EXPECT_EQ(Pair(0, 21, 0)[0], 0);
  EXPECT_NE(Overlay_GetOutcomeTable()->fills[0], nullptr) << "the fills are stored first";
  Overlay_GetGateServices() = OVERLAY_GATE_SERVICES{};
  GameMode_SetAwayTeam(nullptr);
  Overlay_FillOutcomeIndications();
  EXPECT_FALSE(Overlay_GetOutcomeHandler()->IsLinked());
  EXPECT_EQ(Pair(0, 21, 0)[0], 0);
  // Without a current scheduled game every record is 0-0.
  GameMode_SetAwayTeam(b_);
  RosterData_SetCurrentGame(nullptr);
  Overlay_FillOutcomeIndications();
  EXPECT_TRUE(Overlay_GetOutcomeHandler()->IsLinked());
  EXPECT_EQ(Pair(0, 21, 0)[0] + Pair(0, 21, 0)[1] + Pair(0, 0, 0)[0], 0);
}

// The team record by a quarter margin: ties over the quarters (margin 0)
// and games trailed by more than five (margin -5).
TEST_F(OutcomeSeason, MarginRecordsOverTheChosenQuarters) {
  int32_t wins = -1, losses = -1;
  // All points fall in quarter 1: the margins are the final ones.
  EXPECT_EQ(Overlay_CountMarginRecord(&wins, &losses, 1, 0, 0, a_), 1);  // the 104-104 tie
  EXPECT_EQ(wins + losses, 1);
  EXPECT_EQ(Overlay_CountMarginRecord(&wins, &losses, 3, -5, 0, a_), 3);  // the three 102-110 losses
  EXPECT_EQ(losses, 3);
  EXPECT_EQ(Overlay_CountMarginRecord(&wins, &losses, 2, 10, 0, a_), 14) << "a margin of exactly 10 counts";
  EXPECT_EQ(Overlay_CountMarginRecord(&wins, &losses, 5, 0, 0, a_), 0);
  EXPECT_EQ(Overlay_CountMarginRecord(&wins, &losses, 0, 0, 0, a_), 0);
  EXPECT_EQ(Overlay_GetMarginGames(a_, 1, 11, 0), 2.0f) << "100-85 and 110-90";
  EXPECT_EQ(Overlay_GetMarginRatio(a_, 1, -5, 0), 0.0f);
  EXPECT_EQ(Overlay_GetMarginRatio(a_, 1, 9, 0), 1.0f);
  // The whole schedule (source 1) also holds day 29's 120-80 win.
  EXPECT_EQ(Overlay_GetMarginWins(a_, 1, 11, 1), 3.0f);
}

}  // namespace team_outcomes_test
