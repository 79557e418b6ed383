// The overlay tokens against a match the game start began, read through
// their own sources (the rules' clocks and period, the game type's state
// and rule bit, the game mode's options, the match teams, the score-change
// snapshots): the scorebug's parts at a few clocks, the shot clock hidden
// once the game clock runs below it, the period between periods, team one's
// and two's displayed scores after a basket, the standings' rows, and the
// ticker's line over another game's live record as it moves, the ladder
// scorebug's sides while it is the current scorebug, the playoff round
// line; the leader rows and the tombstone over the tables the match frames
// fill.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/window.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "league/schedule/scoreboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/panel_line_texts.h"
#include "presentation/overlay/text/scorebug_texts.h"
#include "tests/support/match_fixture.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/ranking_rows.h"
#include "script/bind/presentation_variables.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_by_scope.h"
#include "tools/roster/roster_writer.h"
#include "ui/text/tokens/player_tokens.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/drills/training_camp.h"
#include "league/records/ratings/overall_rating.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "league/game_mode/career/career_record_ops.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "ui/text/date_text.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/team_tokens.h"

namespace overlay_tokens_match_test {

constexpr float kDt = 1.0f / 60.0f;
// Club names the tests give the match's team rows.
constexpr uint32_t kClubNames[2] = {0x7E5A0001u, 0x7E5A0002u};

class OVERLAY_TOKENS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    std::vector<uint8_t> table;
    std::vector<LOCALIZE_WRITER_TEXT> texts = LocalizeWriter_DefaultTexts();
    texts.push_back({kClubNames[0], u"Harbour Owls"});
    texts.push_back({kClubNames[1], u"Mesa Comets"});
    ASSERT_TRUE(LocalizeWriter_Build(texts, &table));
    size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block_ = static_cast<uint8_t*>(Window_AllocPages(size_, 1));
    std::memcpy(block_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
    Overlay_SetTokenServices(nullptr);  // every source its own
    StartLivePossession(5);
    Overlay_InstallTextHandler();
  }
  void TearDown() override {
    Overlay_RemoveTextHandler();
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, size_);
    GAME_START_TEST::TearDown();
  }
  static std::u16string Print(const char16_t* text) {
    char16_t out[256];
    KZSTRINGBUFFER pipe(out, 256);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    pipe.Format(text, &list);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
};

TEST_F(OVERLAY_TOKENS_MATCH, TheScorebugsPartsFollowTheRunningMatch) {
  // The game clock set and run for half a second: the bar reads the
  // truncated time in minutes, the tenths taken upward below a minute.
  struct CASE {
    float clock;
    const char16_t* reads;
  } cases[] = {{703.7f, u"11:43"}, {65.8f, u"1:05"}, {10.46f, u"10.0"}, {0.5f, u"0.0"}};
  for (const CASE& c : cases) {
    Rules_SetGameClock(c.clock);
    Rules_StartGameClock();
    for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kDt);
    EXPECT_NEAR(Rules_GetGameClock(), c.clock - 0.5f, 0.02f);
    EXPECT_EQ(Print(OVERLAY_SCOREBUG_CLOCK_TEXT), c.reads) << c.clock;
  }
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_PERIOD_TEXT), u"1st");

  // The shot clock shows while the game clock runs past it (the game type
  // keeps one).
  const uint32_t rules = GameType_GetRuleWord(0);
  GameType_SetRuleWord(0, rules | 1u);
  Rules_SetGameClock(300.0f);
  Rules_GetShotClockTimer()->value = 14.2f;
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_SHOT_CLOCK}"), u"15");
  Rules_SetGameClock(9.0f);
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_SHOT_CLOCK}"), u"");

  // Between periods the label is the period just played; period 7 is the
  // second overtime.
  Rules_GetState()->period = 7;
  GameType_SetState(GAME_STATE_PERIOD_OVER);
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_PERIOD_TEXT), u"2OT");
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_PERIOD_TEXT), u"3OT");
  GameType_SetRuleWord(0, rules);
}

int32_t g_score[2] = {0, 0};

TEST_F(OVERLAY_TOKENS_MATCH, TheDisplayedScoresMoveASecondAfterABasket) {
  const OVERLAY_PANEL_SERVICES saved = Overlay_GetPanelServices();
  Overlay_GetPanelServices().Stat_GetTeamScore = [](int32_t side) { return static_cast<float>(g_score[side]); };
  g_score[0] = g_score[1] = 0;
  Overlay_ResetScoreChangeState();
  for (int32_t f = 0; f < 61; ++f) Overlay_UpdateScoreChangeTimers(kDt);
  const std::u16string before_one = Print(OVERLAY_SCOREBUG_HOME_SCORE_TEXT);
  const std::u16string before_two = Print(OVERLAY_SCOREBUG_AWAY_SCORE_TEXT);
  EXPECT_EQ(before_one, u"0");
  EXPECT_EQ(before_two, u"0");
  g_score[0] = 3;  // a three for team one
  Overlay_StartScoreChangeTimer(3, 0);
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_HOME_SCORE_TEXT), u"0") << "the score before the basket";
  for (int32_t f = 0; f < 61; ++f) Overlay_UpdateScoreChangeTimers(kDt);
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_HOME_SCORE_TEXT), u"3") << "the current score a second on";
  EXPECT_EQ(Print(OVERLAY_SCOREBUG_AWAY_SCORE_TEXT), u"0");
  Overlay_GetPanelServices() = saved;
}

// The ladder scorebug's sides read the match's displayed scores while it
// is the current scorebug; by the players a side.
TEST_F(OVERLAY_TOKENS_MATCH, TheLadderScorebugsSidesReadTheMatchWhileItIsTheCurrentScorebug) {
  const char16_t* kPlayerScore = u"{0:OVERLAY:LADDER_SCOREBUG_BF6NI6N:HOME:PLAYER_SCORE}";
  const char16_t* kTeamScore = u"{0:OVERLAY:LADDER_SCOREBUG_BF6NI6N:AWAY:TEAM_SCORE}";
  const char16_t* kName = u"{0:OVERLAY:LADDER_SCOREBUG_BF6NI6N:AWAY:TEAM_NAME}";
  EXPECT_EQ(Print(kTeamScore), u"") << "the match's own scorebug is not the ladder's";
  const uint32_t kind = GameType_GetRuleWord(SCOREBUG_RULE_WORD), per_side = GameType_GetRuleWord(4);
  Overlay_StopScorebug();
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, SCOREBUG_KIND_LADDER_PICKUP);
  GameType_SetRuleWord(4, 2);
  Overlay_StartScorebug();
  ASSERT_NE(Overlay_GetScorebugOfKind(SCOREBUG_KIND_LADDER_PICKUP), nullptr);
  const OVERLAY_PANEL_SERVICES saved = Overlay_GetPanelServices();
  Overlay_GetPanelServices().Stat_GetTeamScore = [](int32_t side) { return static_cast<float>(g_score[side]); };
  g_score[0] = g_score[1] = 0;
  Overlay_ResetScoreChangeState();
  g_score[0] = 2;
  Overlay_StartScoreChangeTimer(2, 0);
  for (int32_t f = 0; f < 61; ++f) {
    Player_StepGameFrame(kDt);
    Overlay_UpdateScoreChangeTimers(kDt);
  }
  EXPECT_EQ(Print(kPlayerScore), u"2") << "the home side's basket a second on";
  EXPECT_EQ(Print(kTeamScore), u"") << "two a side show the players' line";
  EXPECT_EQ(Print(kName), u"");
  GameType_SetRuleWord(4, 5);
  EXPECT_EQ(Print(kTeamScore), u"0");
  EXPECT_EQ(Print(kName), u"Away");
  EXPECT_EQ(Print(kPlayerScore), u"");
  Overlay_GetPanelServices() = saved;
  Overlay_StopScorebug();
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, kind);
  GameType_SetRuleWord(4, per_side);
  Overlay_StartScorebug();
}

SCHEDULE_GAME g_game{};
SCOREBOARD_ENTRY g_entry{};

// The state word's fields: state (2 bits), period (4), minutes (4), seconds (6).
uint32_t LiveState(int32_t state, int32_t period, int32_t minutes, int32_t seconds) {
  return static_cast<uint32_t>(state | period << 2 | minutes << 6 | seconds << 10);
}

TEST_F(OVERLAY_TOKENS_MATCH, TheTickerReadsTheOtherGamesLiveRecordFrameByFrame) {
  // One other game of the day, its live record changed between match
  // frames as the day scoreboard's update does.
  g_game = SCHEDULE_GAME{};
  g_game.key = RosterData_MakeDate(2011, 10, 2, 19, 30);
  OVERLAY_TOKEN_SERVICES s;
  s.Presentation_GetTickerGame = [](int32_t n) -> const SCHEDULE_GAME* { return n == 0 ? &g_game : nullptr; };
  s.RosterData_GetLiveGameRecord = [](const SCHEDULE_GAME* g) -> const SCOREBOARD_ENTRY* {
    return g == &g_game ? &g_entry : nullptr;
  };
  Overlay_SetTokenServices(&s);

  const char16_t* kLine =
      u"{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:TICKER_STATUS_N8Z4P1Z}|{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:TIME_LEFT_TEXT}|"
      u"{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:QTR_TEXT}|{0:OVERLAY:AROUND_THE_LEAGUE:TICKER_GAME_1_CI5ZCAN:HOME_SCORE}-"
      u"{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:AWAY_SCORE}|{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:GAME:SCORE:QUARTER_2:HOME}|"
      u"{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:GAME:SCORE:OVERTIME:AWAY}|{0:OVERLAY:ATL:TICKER_GAME_1_CI5ZCAN:TICKER_TOP_STAR_COMHXIA}|"
      u"{0:OVERLAY:ATL:TICKER_GAME_2_GQK4UN8:TICKER_STATUS_N8Z4P1Z}";
  struct CASE {
    int32_t state, period, minutes, seconds;
    uint8_t home[5], away[5];
    uint16_t stars[2];
    const char16_t* reads;
  } cases[] = {
      {0, 0, 0, 0, {}, {}, {0, 0}, u"7:30 pm|0:00|7:30 pm|-|0|||"},
      {1, 2, 7, 5, {30, 21}, {25, 20}, {14, 17}, u"2nd 7:05|7:05|Q2|51-45|21||17|"},
      {1, 5, 3, 40, {30, 21, 25, 24, 6}, {25, 20, 30, 25, 4}, {31, 29}, u"OT 3:40|3:40|OT|106-104|21|4|31|"},
      {2, 5, 0, 0, {30, 21, 25, 24, 9}, {25, 20, 30, 25, 4}, {33, 29}, u"Final||Final|109-104|21|4||"},
  };
  for (const CASE& c : cases) {
    g_entry = SCOREBOARD_ENTRY{};
    g_entry.key = g_game.key;
    g_entry.state = LiveState(c.state, c.period, c.minutes, c.seconds);
    for (int32_t p = 0; p < 5; ++p) {
      g_entry.points[0][p] = c.home[p];
      g_entry.points[1][p] = c.away[p];
    }
    g_entry.scorer_points[0] = c.stars[0];
    g_entry.scorer_points[1] = c.stars[1];
    for (int32_t f = 0; f < 3; ++f) Player_StepGameFrame(kDt);
    EXPECT_EQ(Print(kLine), c.reads) << "state " << c.state << " period " << c.period;
  }

  Overlay_SetTokenServices(nullptr);
}

// The team token's expansion of the field (the rest of a token).
std::u16string TeamName(const TEAMDATA* team, const char16_t* field = u"NAME}") {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* rest = field;
  GameText_ExpandTeamToken(&pipe, &team, &rest);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

int32_t g_series[2] = {0, 0};  // the home team's wins and losses
int32_t g_playoff = 1;

TEST_F(OVERLAY_TOKENS_MATCH, TheSeriesLineNamesTheLeaderOfTheMatchsTwoTeams) {
  OVERLAY_TOKEN_SERVICES s;
  s.RosterData_IsCurrentGamePlayoff = [] { return g_playoff; };
  s.Overlay_GetCurrentSeriesWins = [](const TEAMDATA* t) { return t == Player_GetHomeGameTeam() ? g_series[0] : -1; };
  s.Overlay_GetCurrentSeriesLosses = [](const TEAMDATA* t) { return t == Player_GetHomeGameTeam() ? g_series[1] : -1; };
  Overlay_SetTokenServices(&s);
  // The leader's name is the team token's long name of the club.
  TeamRow(0).name_text_id = static_cast<int32_t>(kClubNames[0]);
  TeamRow(1).name_text_id = static_cast<int32_t>(kClubNames[1]);
  const auto name = [](const TEAMDATA* t) { return TeamName(t, u"NAME:LONG}"); };
  ASSERT_EQ(name(&TeamRow(0)), u"Harbour Owls");
  ASSERT_NE(name(Player_GetHomeGameTeam()), name(Player_GetAwayGameTeam()));
  struct CASE {
    int32_t wins, losses, playoff;
    std::u16string reads;
  } cases[] = {
      {3, 2, 1, name(Player_GetHomeGameTeam()) + u" lead 3-2"},
      {2, 3, 1, name(Player_GetAwayGameTeam()) + u" lead 3-2"},
      {2, 2, 1, u"Series tied 2-2"},
      {0, 0, 1, u"Series begins"},
      {3, 2, 0, u""},  // outside the playoffs
  };
  for (const CASE& c : cases) {
    g_series[0] = c.wins;
    g_series[1] = c.losses;
    g_playoff = c.playoff;
    Player_StepGameFrame(kDt);
    EXPECT_EQ(Print(u"{0:OVERLAY:RECORD_LINE_CGMFOPL:SERIES_7NYL6VT}"), c.reads) << c.wins << "-" << c.losses;
    EXPECT_EQ(Print(u"{0:OVERLAY:GAME_TYPE_LINE_9TYDVL3:GAMETYPE}"), c.reads);
  }
  // A playoff game has no date line.
  g_playoff = 1;
  EXPECT_EQ(Print(u"{0:OVERLAY:RECORD_LINE_CGMFOPL:GAME_TIME}"), u"");
  Overlay_SetTokenServices(nullptr);
}

int32_t g_round = 0;
TEST_F(OVERLAY_TOKENS_MATCH, TheRoundLineFollowsThePlayoffRound) {
  OVERLAY_TOKEN_SERVICES s;
  s.RosterData_IsCurrentGamePlayoff = [] { return g_playoff; };
  s.Overlay_GetPlayoffRound = [](const SCHEDULE_GAME*) { return g_round; };
  Overlay_SetTokenServices(&s);
  struct CASE {
    int32_t playoff, round;
    const char16_t* conference;
    const char16_t* finals;
  } cases[] = {
      {1, 1, u"Conference First Round", u""}, {1, 2, u"Conference Semifinals", u""},
      {1, 3, u"", u"Conference Finals"},     {1, 4, u"", u""},  // the final writes neither
      {1, 0, u"", u""},                      {0, 1, u"", u""},  // outside the playoffs
  };
  for (const CASE& c : cases) {
    g_playoff = c.playoff;
    g_round = c.round;
    EXPECT_EQ(Print(u"{0:OVERLAY:SERIES_ROUND_CAPWH35:CONFERENCE}"), c.conference) << c.playoff << c.round;
    EXPECT_EQ(Print(u"{0:OVERLAY:SERIES_ROUND_CAPWH35:SERIES_FINALS_AUEG0IB}"), c.finals) << c.playoff << c.round;
  }
  g_playoff = 1;
  Overlay_SetTokenServices(nullptr);
}

int32_t g_league_mode = 0, g_career_flag = 0;

TEST_F(OVERLAY_TOKENS_MATCH, TheTitleTeamsAreTheSidesSubjectsInTheCareersFirstStageSet) {
  OVERLAY_TOKEN_SERVICES s;
  s.GameMode_GetLeagueMode = [] { return g_league_mode; };
  s.GameMode_GetCareerStage = [] { return 1; };
  s.GameMode_IsCareerFlagSet = [] { return g_career_flag; };
  Overlay_SetTokenServices(&s);
  const auto* away = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(1261));
  const auto* home = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(1260));
  ASSERT_NE(away, nullptr);
  ASSERT_NE(home, nullptr);
  struct CASE {
    int32_t league_mode, flag;
    const char16_t* token;
    std::u16string reads;
  } cases[] = {
      {0, 0, u"{0:OVERLAY:TEAM_TITLES_M9SZ1F7:TEAM1_TITLE:NAME}", TeamName(away)},
      {0, 0, u"{0:OVERLAY:TEAM_TITLES_M9SZ1F7:TEAM2_TITLE:NAME}", TeamName(home)},
      {3, 0, u"{0:OVERLAY:TEAM_TITLES_M9SZ1F7:TEAM1_TITLE:NAME}", u"Rookie camp: " + TeamName(away)},
      {3, 1, u"{0:OVERLAY:TEAM_TITLES_M9SZ1F7:TEAM1_TITLE:NAME}", TeamName(away)},
      {0, 0, u"{0:OVERLAY:TEAM_TITLES_M9SZ1F7:TEAM3_TITLE:NAME}", u""},
  };
  for (const CASE& c : cases) {
    g_league_mode = c.league_mode;
    g_career_flag = c.flag;
    EXPECT_EQ(Print(c.token), c.reads) << c.league_mode << c.flag;
  }
  Overlay_SetTokenServices(nullptr);
}

SCHEDULE_GAME g_next[2];

std::u16string DateOf(LEAGUE_DATE date) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const LEAGUE_DATE* value = &date;
  GameText_ExpandLeagueDate(&pipe, &value, u"DATE}");
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

TEST_F(OVERLAY_TOKENS_MATCH, TheScheduleRowsFollowThePanelsTeamWhileItsElementIsUp) {
  // The panel's second element is up with the home team as its TEAM value.
  const auto* home = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(1260));
  ASSERT_NE(home, nullptr);
  Overlay_Init(Overlay_GetManager(), 0, 0);
  OVERLAY_ELEMENT* panel = Overlay_Show(Overlay_GetManager(), 0x69AADA92u, 0);
  ASSERT_NE(panel, nullptr);
  OVERLAY_PARAMETER* team = Overlay_GetOrAddParameter(&panel->parameters, "TEAM"_kzhash);
  ASSERT_NE(team, nullptr);
  team->kind = 2;
  Overlay_SetParameterObject(team, 0, home);
  for (int32_t n = 0; n < 2; ++n) {
    g_next[n] = SCHEDULE_GAME{};
    g_next[n].key = RosterData_MakeDate(2011, 10, 4 + 2 * n, 19, 30);
  }
  // The team's games after today's from the panel's own team.
  OVERLAY_TOKEN_SERVICES s;
  s.Overlay_GetSchedulePanelGame = [](int32_t n) -> const SCHEDULE_GAME* {
    return Overlay_GetSchedulePanelTeam() && n >= 1 && n <= 2 ? &g_next[n - 1] : nullptr;
  };
  Overlay_SetTokenServices(&s);
  const char16_t* kRow = u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:SCHEDULE:GAME2:DATE}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:SCHEDULE:DAY1}";
  Player_StepGameFrame(kDt);
  EXPECT_EQ(Overlay_GetSchedulePanelTeam(), home);
  const std::u16string day = DateOf(RosterData_MakeDate(2011, 10, 5, 19, 30));
  ASSERT_FALSE(day.empty());
  EXPECT_EQ(Print(kRow), DateOf(g_next[1].key) + u"|" + day);
  // Hidden it still holds the panel's team; once removed there is none.
  Overlay_HideElement(panel);
  EXPECT_EQ(Overlay_GetSchedulePanelTeam(), home);
  Overlay_RemoveElement(Overlay_GetManager(), panel);
  Player_StepGameFrame(kDt);
  EXPECT_EQ(Overlay_GetSchedulePanelTeam(), nullptr);
  EXPECT_EQ(Print(kRow), u"|");
  Overlay_Shutdown(Overlay_GetManager());
  Overlay_SetTokenServices(nullptr);
}

std::u16string ShortName(const TEAMDATA* team) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* rest = u"NAME:SHORT}";
  GameText_ExpandTeamToken(&pipe, &team, &rest);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

TEST_F(OVERLAY_TOKENS_MATCH, TheLeaderRowsReadTheTablesTheMatchFramesFillAndMarkTheMatchsPlayers) {
  // The small league is the roster; the match's sides are its first two
  // teams, whose players the match carries.
  RosterData_SetServices(nullptr);
  RosterData_SetInstallSteps(nullptr);
  RosterData_Init();
  RosterData_ClearWriteLocks();
  ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
  shape.per_team = match_fixture::kSideRows;
  ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  ASSERT_EQ(RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape), 1);
  ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(w.Blob()).data(), 1), 1) << RosterData_GetLastError();
  ASSERT_GE(RosterData_GetTeamCount(), 3);
  TeamRow(0).team_id = RosterData_GetTeam(0)->team_id;
  TeamRow(1).team_id = RosterData_GetTeam(1)->team_id;
  // Stored season points: the away side's third player leads, the home
  // side's first is second; the home team has the most team points.
  const int32_t player_field = STAT_SEASON_FIELD_TABLE[55].player;
  const int32_t team_field = STAT_SEASON_FIELD_TABLE[55].team;
  for (int32_t t = 0; t < 3; ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    for (int32_t i = 0; i < team->player_count && i < 5; ++i)
      RosterData_SetPlayerSeasonStat(team->players[i].get(), team, player_field, 10 + 7 * t + i);
    RosterData_SetTeamCurrentStat(team, team_field, 900 - 100 * t);
  }
  PLAYERDATA* leader = RosterData_GetTeam(1)->players[2].get();
  PLAYERDATA* second = RosterData_GetTeam(0)->players[0].get();
  RosterData_SetPlayerSeasonStat(leader, RosterData_GetTeam(1), player_field, 900);
  RosterData_SetPlayerSeasonStat(second, RosterData_GetTeam(0), player_field, 800);
  static const STATS_LEADER_SERVICES pacing = {nullptr, nullptr, nullptr, [] { return 1; }, [] { return 0.1f; }};
  Stats_SetLeaderServices(&pacing);
  Stats_ResetLeaderTables();
  Stats_EnsureLeaderTables();
  Overlay_SelectRanking(55, 20, STATS_RANK_PLAYERS);
  SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  v.tombstone_mode = 3;
  v.tombstone_stats[0] = 55;
  v.tombstone_scopes[0] = 20;
  Overlay_SetTombstoneTeam(Player_GetHomeGameTeam());

  const char16_t* kRows =
      u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TEAM1:NAME:SHORT}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TEAM2:NAME:SHORT}|"
      u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT1}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT2}|{0:OVERLAY:TOMBSTONE:TOMBSTONE_TEAM_STAT_KZJAS94:STAT1:TEAM_PLACE_53ABGHI}";
  EXPECT_EQ(Print(kRows), u"||||") << "the tables are not filled yet";
  const int32_t column = Overlay_GetCurrentRanking().column;
  int32_t frames = 0;
  for (; frames < 600 && Stats_GetRankingTable(column)->state != 2; ++frames) {
    Player_StepGameFrame(kDt);
    Stats_UpdateRankingTables();
  }
  ASSERT_EQ(Stats_GetRankingTable(column)->state, 2) << "after " << frames << " frames";
  ASSERT_FALSE(ShortName(RosterData_GetTeam(1)).empty());
  // Both play in the match: highlighted, their values in the rows'
  // marks; the home team leads the team points.
  EXPECT_EQ(Print(kRows), u"*" + ShortName(RosterData_GetTeam(1)) + u"|*" + ShortName(RosterData_GetTeam(0)) +
                              u"|[900]|[800]|1st in Points");
  EXPECT_EQ(Overlay_GetRankedEntry(1), leader);
  EXPECT_EQ(Overlay_GetRankedEntry(2), second);
  EXPECT_EQ(Overlay_GetRankedEntryInMatch(2), second) << "the second of the five that plays in this match";
  EXPECT_EQ(Overlay_GetRankedEntryInMatch(3), RosterData_GetTeam(1)->players[4].get());
  // The subjects of the ranking: its first five and the first of them the
  // match carries.
  EXPECT_EQ(Overlay_GetSubjectObject(161), leader);
  EXPECT_EQ(Overlay_GetSubjectObject(162), second);
  EXPECT_EQ(Overlay_GetSubjectObject(269), leader);
  Overlay_SelectRanking(55, 20, STATS_RANK_TEAMS);
  EXPECT_EQ(Overlay_GetSubjectObject(161), nullptr) << "a team ranking ranks no players";
  EXPECT_EQ(Overlay_GetSubjectObject(269), nullptr);
  // The rules' show of the league leaders' tombstone selects the players'
  // ranking of its first stat in its first scope; another mode selects none.
  Overlay_ClearRanking();
  v.tombstone_mode = 1;
  Overlay_ScriptShowTombstone();
  EXPECT_EQ(Overlay_GetCurrentRanking().kind, STATS_RANK_PLAYERS);
  EXPECT_EQ(Overlay_GetRankedEntry(1), leader);
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT1}"), u"[900]");
  Overlay_ClearRanking();
  v.tombstone_mode = 3;
  Overlay_ScriptShowTombstone();
  EXPECT_EQ(Overlay_GetCurrentRanking().selected, 0);

  Overlay_SetTombstoneTeam(nullptr);
  Script_ResetPresentationVariables();
  Overlay_ClearRanking();
  Stats_SetLeaderServices(nullptr);
  Stats_ResetLeaderTables();
  Stats_SetRankingDriverState(0, 0);
}

}  // namespace overlay_tokens_match_test

namespace overlay_tokens_match_test {

const PLAYERDATA* g_scorer = nullptr;

std::u16string PlayerName(const PLAYERDATA* player) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* rest = u"OVERALL}";
  GameText_ExpandPlayerToken(&pipe, &player, &rest);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

// The featured player is the match's top scorer, the home side's first on
// a tie; an element's objects are its two sides' teams with a count and a
// value.
TEST_F(OVERLAY_TOKENS_MATCH, ThePlayerLineFeaturesTheTopScorerAndTheElementNamesItsObjects) {
  const PLAYERDATA* home = Player_GetHomeFirstPlayer();
  const PLAYERDATA* away = Player_GetAwayNextPlayer(Player_GetAwayFirstPlayer());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  ASSERT_FALSE(PlayerName(home).empty());
  TeamRow(0).name_text_id = static_cast<int32_t>(kClubNames[0]);
  TeamRow(1).name_text_id = static_cast<int32_t>(kClubNames[1]);
  const auto name = [](const TEAMDATA* t) { return TeamName(t, u"NAME:LONG}"); };
  ASSERT_NE(name(Player_GetHomeGameTeam()), name(Player_GetAwayGameTeam()));
  const char16_t* kName = u"{0:OVERLAY:PLAYER_LINE_XWDP1C2:PLAYER:OVERALL}";
  const char16_t* kPoints = u"{0:OVERLAY:PLAYER_LINE_XWDP1C2:STAT:TOTALPOINTS}";
  EXPECT_EQ(Overlay_GetPresentationFeaturedPlayer(), home) << "nobody has scored: the home side's first";
  EXPECT_EQ(Print(kName), PlayerName(home));
  EXPECT_EQ(Print(kPoints), u"0");
  OVERLAY_TOKEN_SERVICES s = Overlay_GetTokenServices();
  s.Stats_GetPlayerGameValue = [](const PLAYERDATA* p, int32_t stat) { return p == g_scorer && stat == 55 ? 12.0f : 0.0f; };
  Overlay_SetTokenServices(&s);
  g_scorer = away;
  EXPECT_EQ(Overlay_GetPresentationFeaturedPlayer(), away) << "the away side's second scored";
  EXPECT_EQ(Print(kName), PlayerName(away));
  EXPECT_EQ(Print(kPoints), u"12");
  Overlay_SetTokenServices(nullptr);
  // While the event pages show a player, the line is his, from the pages'
  // line slots, and his name is the last name alone.
  s = Overlay_GetTokenServices();
  s.FrontEndPage_IsEventPageActive = [] { return 1; };
  s.FrontEndPage_PickEventPagePlayer = [] { return g_scorer; };
  s.FrontEndPage_GetEventPageLine = [](int32_t slot) { return slot == 18 ? 31 : slot == 3 ? 5 : slot == 4 ? 4 : 0; };
  Overlay_SetTokenServices(&s);
  g_scorer = home;
  PLAYERDATA* named = Player_GetHomeFirstPlayer();
  const PLAYERDATA kept = *named;
  auto* names = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memcpy(names, u"Quill", sizeof u"Quill");
  // The name form LAST reads the row's first name word in its own spelling.
  named->first_name = names;
  named->first_name_text_id = 0;
  const struct {
    const char16_t* token;
    std::u16string reads;
  } page[] = {
      {kPoints, u"31"},
      {u"{0:OVERLAY:PLAYER_LINE_XWDP1C2:STAT:PLAYER_LINE_BOARDS_U53O1MX}", u"5"},  // slot 3 over slot 4
      {u"{0:OVERLAY:PLAYER_LINE_XWDP1C2:PLAYER:NAME:LAST}", u"Quill"},
      {kName, u""},  // the page's player has only his last name
  };
  for (const auto& c : page) EXPECT_EQ(Print(c.token), c.reads);
  *named = kept;
  Window_FreePages(names, KZWINDOW_GRANULE);
  Overlay_SetTokenServices(nullptr);

  OVERLAY_ELEMENT element{};
  const float value = 47.25f;
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // The element's values as its set-up binds them: a team each, a value
  // word and a count.
  OVERLAY_PARAMETER values[4] = {};
  values[0].name_hash = "OBJECT1"_kzhash;
  values[0].kind = 2;
  Overlay_SetParameterObject(&values[0], 0, Player_GetHomeGameTeam());
  values[1].name_hash = "VALUE"_kzhash;
  values[1].kind = 4;
  values[1].words[0] = bits;
  values[2].name_hash = "COUNT"_kzhash;
  values[2].kind = 4;
  values[2].words[0] = 3;
  values[3].name_hash = "OBJECT2"_kzhash;
  values[3].kind = 2;
  Overlay_SetParameterObject(&values[3], 0, Player_GetAwayGameTeam());
  values[0].next = &values[1];
  values[1].next = &values[2];
  element.parameters = &values[0];
  Overlay_SetTextHandlerElement(&element);
  struct CASE {
    const char16_t* token;
    std::u16string reads;
  } one[] = {
      {u"{0:OVERLAY:ELEMENT_OBJECT_1KUI2BA:OBJECT_NAME_9AD25KU:NAME:LONG}", name(Player_GetHomeGameTeam())},
      {u"{0:OVERLAY:ELEMENT_OBJECT_1KUI2BA:VALUE}", u"47.3"},
      {u"{0:OVERLAY:ELEMENT_OBJECT_1KUI2BA:SECOND_NAME_RFTF05K:NAME:LONG}", u""},  // one object only
      {u"{0:OVERLAY:COMPARED_OBJECTS_I33E01D:SECOND_COUNT_3YO127V}", u""},    // no second object
  };
  for (const CASE& c : one) EXPECT_EQ(Print(c.token), c.reads);
  values[2].next = &values[3];
  const CASE two[] = {
      {u"{0:OVERLAY:COMPARED_OBJECTS_I33E01D:OBJECT_NAME_9AD25KU:NAME:LONG}", name(Player_GetHomeGameTeam())},
      {u"{0:OVERLAY:COMPARED_OBJECTS_I33E01D:SECOND_NAME_RFTF05K:NAME:LONG}", name(Player_GetAwayGameTeam())},
      {u"{0:OVERLAY:COMPARED_OBJECTS_I33E01D:SECOND_COUNT_3YO127V}", u"(3)"},
      {u"{0:OVERLAY:COMPARED_OBJECTS_I33E01D:VALUE}", u"47.3"},
  };
  for (const CASE& c : two) EXPECT_EQ(Print(c.token), c.reads);
  Overlay_SetTextHandlerElement(nullptr);
}

}  // namespace overlay_tokens_match_test

namespace overlay_tokens_match_test {

std::u16string NameForm(const PLAYERDATA* player, const char16_t* form) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* rest = form;
  GameText_ExpandPlayerNameToken(&pipe, &player, &rest);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

const PLAYERDATA* g_replay_player = nullptr;

// The replay's player prints his first or last name, or his nickname when
// it is a name of its own (without case); only the replay handler answers
// the key.
TEST_F(OVERLAY_TOKENS_MATCH, TheReplaysPlayerPrintsHisNameFormsOnlyThroughTheReplayHandler) {
  PLAYERDATA* player = Player_GetHomeFirstPlayer();
  ASSERT_NE(player, nullptr);
  const PLAYERDATA kept = *player;
  auto* names = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  const auto put = [names](int32_t slot, const char16_t* text) {
    char16_t* at = names + 32 * slot;
    int32_t c = 0;
    for (; text[c]; ++c) at[c] = text[c];
    at[c] = 0;
    return at;
  };
  player->first_name = put(0, u"Ada");
  player->last_name = put(1, u"Quill");
  player->first_name_text_id = 0;
  auto* nickname = reinterpret_cast<KZPTR32<char16_t>*>(reinterpret_cast<uint8_t*>(player) + 236);
  const KZPTR32<char16_t> kept_nickname = *nickname;
  g_replay_player = player;
  OVERLAY_TOKEN_SERVICES s;
  s.Overlay_GetSubjectPlayer = [](int32_t subject) { return subject == 232 ? g_replay_player : nullptr; };
  Overlay_SetTokenServices(&s);
  const std::u16string first = NameForm(player, u"FIRST}"), last = NameForm(player, u"LAST}");
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, last);
  EXPECT_EQ(Print(u"{0:OVERLAY:REPLAY_PLAYER_I3R120Z:FIRST}"), u"") << "the live switch leaves it";
  Overlay_RemoveTextHandler();
  Overlay_InstallReplayTextHandler();
  struct CASE {
    const char16_t* nickname;
    std::u16string first, last;
  } cases[] = {
      {nullptr, first, last},       // no nickname
      {u"Ace", u"Ace", u"Ace"},     // a name of its own
      {u"ADA", first, last},        // the first name again, in other case
      {u"quill", first, last},      // the last name again
  };
  for (const CASE& c : cases) {
    *nickname = c.nickname ? put(2, c.nickname) : nullptr;
    EXPECT_EQ(Print(u"{0:OVERLAY:REPLAY_PLAYER_I3R120Z:FIRST}"), c.first);
    EXPECT_EQ(Print(u"{0:OVERLAY:REPLAY_PLAYER_I3R120Z:LAST}"), c.last);
  }
  EXPECT_EQ(Print(u"{0:OVERLAY:REPLAY_PLAYER_I3R120Z:NICKNAME}"), u"");
  g_replay_player = nullptr;
  EXPECT_EQ(Print(u"{0:OVERLAY:REPLAY_PLAYER_I3R120Z:FIRST}"), u"") << "no subject 232";
  Overlay_RemoveReplayTextHandler();
  Overlay_InstallTextHandler();
  Overlay_SetTokenServices(nullptr);
  *nickname = kept_nickname;
  *player = kept;
  Window_FreePages(names, KZWINDOW_GRANULE);
}

}  // namespace overlay_tokens_match_test

namespace overlay_tokens_match_test {

// The moment record's line sets the featured scorer's points against his
// highs; a street game in league mode 1 counts its own clock down.
TEST_F(OVERLAY_TOKENS_MATCH, TheMomentLineReadsTheBoxScoreAndAStreetGameCountsItsClockDown) {
  // The shell tells the statistics a match runs; the box score is live.
  const SCHEDULE_SERVICES saved = RosterData_GetScheduleServices();
  SCHEDULE_SERVICES live = saved;
  live.get_active_match = [] { return 1; };
  RosterData_SetScheduleServices(&live);
  match_fixture::ClearTeamBoxes();
  const PLAYERDATA* home = Player_GetHomeFirstPlayer();
  const PLAYERDATA* away = Player_GetAwayNextPlayer(Player_GetAwayFirstPlayer());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  Player_AddBoxPoints(Player_GetGameStats(away), 7, 1);
  EXPECT_EQ(Overlay_GetSideTopScorer(0), home) << "nobody at home has scored: the first";
  EXPECT_EQ(Overlay_GetSideTopScorer(1), away);
  // The featured away scorer's 7 points against the highs of his row.
  const char16_t* kMoment = u"{0:OVERLAY:MOMENT_RECORD_AK5TYID:MOMENT_FLAGS_A45A5C6}";
  ASSERT_LT(GameMode_GetSeasonHighPoints(away), 7);
  EXPECT_EQ(Print(kMoment), GameMode_GetCareerHighPoints(away) < 7 ? u"A new career and season high" : u"A new season high");
  Player_AddBoxPoints(Player_GetGameStats(home), 20, 1);
  ASSERT_LT(GameMode_GetCareerHighPoints(home), 20);
  ASSERT_LT(GameMode_GetSeasonHighPoints(home), 20);
  EXPECT_EQ(Print(kMoment), u"A new career and season high") << "the home scorer is featured now";
  RosterData_SetScheduleServices(&saved);

  const char16_t* kCountdown = u"{0:OVERLAY:STREET:STREET_TIME_YSQE0BY}";
  match_fixture::SetClock(1, 83.4f);
  EXPECT_EQ(Print(kCountdown), u"") << "not a street game";
  const int32_t play = GameMode_GetPlayType(), mode = GameMode_GetLeagueMode();
  GameMode_SetPlayType(4);
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(Print(kCountdown), u"84");
  GameMode_SetPlayType(play);
  GameMode_SetLeagueMode(mode);
}

}  // namespace overlay_tokens_match_test


namespace overlay_tokens_match_test {

// In a camp lesson the tutorial's player is the home side's on-court
// player whose position plays the drill's role: a guard for the ball
// handling, a big man for the post.
TEST_F(OVERLAY_TOKENS_MATCH, TheCampsPlayerIsTheOnCourtPlayerWhosePositionPlaysTheDrillsRole) {
  const auto first_of = [](std::initializer_list<int32_t> positions) -> const PLAYERDATA* {
    for (const PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
      for (int32_t position : positions)
        if (Player_GetOnCourtActorOf(p) && RosterRecord_GetPrimaryPosition(p) == position) return p;
    return nullptr;
  };
  const PLAYERDATA* guard = first_of({0, 1});
  const PLAYERDATA* big = first_of({3, 4});
  ASSERT_NE(guard, nullptr);
  ASSERT_NE(big, nullptr);
  TUTORIAL_SERVICES t;
  t.Drill_GetItemCount = &TrainingCamp_GetItemCount;
  Overlay_SetTutorialServices(&t);
  Overlay_StartTutorial();
  TUTORIAL_STATE& st = *Overlay_GetTutorialState();
  st.step = 9;
  st.drill = 0;  // ball handling
  st.item = 1;
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:CAMP_MAIN_A0M99LW:OVERALL}"), PlayerName(guard));
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:PLAYER:OVERALL}"), PlayerName(guard));
  st.drill = 3;  // post play
  EXPECT_EQ(Print(u"{0:OVERLAY:CAMP_ATQCZ0Q:PLAYER:OVERALL}"), PlayerName(big));
  Overlay_EndTutorial();
  Overlay_SetTutorialServices(nullptr);
}

int32_t g_panel_slot = 0;

// The instruction panel names the player in its lineup slot of the
// instructed side: the away side's on-court player of court slot 3.
TEST_F(OVERLAY_TOKENS_MATCH, TheInstructionPanelNamesTheInstructedSidesLineupSlot) {
  OVERLAY_TOKEN_SERVICES s = Overlay_GetTokenServices();
  s.FrontEndPage_GetInstructionPanel = [](int32_t* side, int32_t* slot, int32_t* mode) {
    *side = 1, *slot = g_panel_slot, *mode = 0;
    return 1;
  };
  Overlay_SetTokenServices(&s);
  g_panel_slot = 2;
  const GAME_ACTOR* third = Player_FindBySlot(Player_GetTeamGameRecord(1), 3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Print(u"{0:OVERLAY:INSTRUCTIONS_PANEL_CJ9JQ7K:LINEUP_NAME_C4X1R4I:OVERALL}"),
            PlayerName(Actor_GetPlayerRow(third)));
  g_panel_slot = 0;
  EXPECT_NE(Print(u"{0:OVERLAY:INSTRUCTIONS_PANEL_CJ9JQ7K:LINEUP_NAME_C4X1R4I:OVERALL}"),
            PlayerName(Actor_GetPlayerRow(third)))
      << "slot 1 is another player";

  // Mode 5 names the instructed player's plays after the slot's button
  // label, whatever the mode's prompt count.
  OVERLAY_CLIPBOARD_SERVICES& clip = Overlay_GetClipboardServices();
  const OVERLAY_CLIPBOARD_SERVICES kept = clip;
  clip.PlayBook_GetPlayerPlay = [](int32_t side, const PLAYERDATA*, int32_t court_slot, int32_t i) {
    return static_cast<uint32_t>(side * 100 + court_slot * 10 + i);
  };
  clip.GameType_GetPlayNameText = [](uint32_t play) { return play == 131u ? 0x8396C733u : 0u; };  // "Pick a play"
  s.FrontEndPage_GetInstructionPanel = [](int32_t* side, int32_t* slot, int32_t* mode) {
    *side = 1, *slot = g_panel_slot, *mode = 5;
    return 1;
  };
  s.FrontEndPage_GetInstructionPrompt = [](int32_t n, uint32_t* glyph, uint32_t* text) {
    *glyph = 0, *text = n == 1 ? 0x4316F578u : 0u;  // what another mode would prompt
    return 1;
  };
  Overlay_SetTokenServices(&s);
  g_panel_slot = 2;
  // The slot labels as the text package spells them.
  const auto label = [](uint32_t id) { return std::u16string(Util_GetLocalize().FindString(id)); };
  ASSERT_FALSE(label(0x0D23769Cu).empty());
  const struct {
    const char16_t* token;
    std::u16string reads;
  } plays[] = {
      {u"{0:OVERLAY:INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_2_AI9XY63}", label(0x0D23769Cu) + u": Pick a play"},  // court slot 3's second
      {u"{0:OVERLAY:INSTRUCTIONS_PANEL_CJ9JQ7K:PROMPT_1_AUZ7NZG}", label(0x1BAA8A50u) + u": "},  // a play without a name
  };
  for (const auto& c : plays) EXPECT_EQ(Print(c.token), c.reads);
  clip = kept;
  Overlay_SetTokenServices(nullptr);
}

}  // namespace overlay_tokens_match_test
