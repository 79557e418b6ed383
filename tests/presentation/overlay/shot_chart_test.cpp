// The shot chart and play log over a history of posted shot outcomes and
// free throws: the period filters' availability, the chart's mapping and
// clamps, which shots show for a player and for the team, the play log's
// entries and texts, and the featured-game launcher with and without its
// teams.
#include <gtest/gtest.h>

#include <cstring>
#include <array>
#include <string>
#include <vector>

#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "tests/league/small_roster_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "presentation/replay/director_events.h"

namespace shot_chart_test {

// A shot outcome's part 0: shooter, x, y, z, side, then bytes 20..31.
struct OUTCOME {
  uint32_t shooter;
  float x, y, z, side;
  // Shot fills four of these: index 0 holds made, 2 the kind, 4 the value 2 and 5 the off-chart
  // mark. The array begins at offset 20, so index 5 is byte 25 of the part; the others stay zero.
  uint8_t bytes[12];
};
// Four bytes of shooter, sixteen of floats and twelve loose bytes leave no padding, so a field
// added or resized stops the build here instead of shifting the bytes behind it.
static_assert(sizeof(OUTCOME) == 32);

struct WORLD {
  int32_t period = 1;
  int32_t play_type = 0;
  std::vector<int32_t> marks;
  int32_t left = 0;
};
// It sits at namespace scope because the service lambdas capture nothing and can reach only static
// storage.
WORLD world;

class ShotChart : public ::testing::Test {
 protected:
  // Every test starts with an empty history, fresh services and a selector over kA and kB. kC is
  // left out of the selector on purpose, so its shots stand for a player outside the team.
  void SetUp() override {
    world = WORLD{};
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    SHOT_CHART_SERVICES& s = Overlay_GetShotChartServices();
    // The whole struct is reset before the three hooks go in, so a hook one test adds, such as
    // overtime_flag, can't carry over into the next.
    s = SHOT_CHART_SERVICES{};
    s.current_period = [] { return world.period; };
    s.play_type = [] { return world.play_type; };
    s.leave_menu = [] { ++world.left; };
    const uint32_t team[2] = {kA, kB};
    Overlay_StatsSelectorSetup(team, 2);
  }
  void TearDown() override {
    Overlay_GetShotChartServices() = SHOT_CHART_SERVICES{};
    Replay_ResetHistory();
  }
  // The point is given in court coordinates together with the side (1 or -1) that turns it towards
  // the chart; y plays no part in these tests and stays 0. By default the shot is of kind 3 and
  // may show on the chart.
  void Shot(uint32_t shooter, float x, float z, float side, int32_t made, int32_t off_chart = 0, int32_t kind = 3) {
    OUTCOME& o = outcomes.emplace_back();
    o = OUTCOME{shooter, x, 0.0f, z, side, {}};
    o.bytes[0] = static_cast<uint8_t>(made);
    o.bytes[2] = static_cast<uint8_t>(kind);
    // These are the shot's points; the play log test relies on the 2 when it expects class 9 for
    // kind 5.
    o.bytes[4] = 2;
    o.bytes[5] = static_cast<uint8_t>(off_chart);
    Post(DIRECTOR_EVENT_SHOT_OUTCOME, &o);
  }
  // Only the first two of the eight words are set. The new array is value-initialised, so the
  // other six are zero.
  void FreeThrow(uint32_t shooter, int32_t made) {
    uint32_t* w = throws.emplace_back().data();
    w[0] = shooter;
    w[1] = static_cast<uint32_t>(made);
    Post(DIRECTOR_EVENT_FT1, w);
  }
  // The clocks move on before every append. The ASSERT returns from this helper only, so after a
  // failed append the calling test still runs on, already marked as failed.
  void Post(int32_t id, void* part) {
    Replay_AdvanceHistoryClocks(1, 10.0f);
    DIRECTOR_EVENT e{};
    e.id = id;
    Replay_SetEventPart(&e, 0, part);
    ASSERT_EQ(Replay_AppendDirectorEvent(&e), 1);
  }
  // The buffer is cut down to the count the collector returns, which has to lie between 0 and 64;
  // a negative count would turn into a huge size in the cast.
  static std::vector<SHOT_CHART_MARK> Marks() {
    std::vector<SHOT_CHART_MARK> m(64);
    m.resize(static_cast<size_t>(Overlay_CollectShotChartMarks(m.data(), 64)));
    return m;
  }
  static constexpr uint32_t kA = 0x1000u, kB = 0x2000u, kC = 0x3000u;
  std::vector<OUTCOME> outcomes = std::vector<OUTCOME>();
  std::vector<std::array<uint32_t, 8>> throws;
  // Shot and FreeThrow hand out the addresses of vector elements, and a reallocation would leave
  // the earlier ones dangling. Call this before the first post and keep to 32 of each, or raise
  // the numbers.
  void Reserve() {
    outcomes.reserve(32);
    throws.reserve(32);
  }
};

TEST_F(ShotChart, PeriodFiltersOpenWithTheirPeriods) {
  world.period = 2;
  // In period 2 filters 0 to 3 are open and everything from 4 up is closed.
  for (int32_t f = 0; f < SHOT_CHART_PERIOD_FILTERS; ++f)
    EXPECT_EQ(Overlay_IsShotChartPeriodFilterAvailable(f), f <= 3 ? 1 : 0) << f;
  SHOT_CHART_STATE& s = Overlay_GetShotChartState();
  s.period_filter = 3;
  Overlay_ShotChartNextPeriodFilter();
  EXPECT_EQ(s.period_filter, 0) << "filter 4 falls back to 0 in the second period";
  world.period = 5;
  EXPECT_EQ(Overlay_IsShotChartPeriodFilterAvailable(7), 1);
  // Filter 7 was open in period 5 a moment ago; the flag alone closes it again.
  Overlay_GetShotChartServices().overtime_flag = [] { return 1; };
  EXPECT_EQ(Overlay_IsShotChartPeriodFilterAvailable(7), 0);
  // Play type 4 overrules the period: it is still 5, yet even filter 1 is closed.
  world.play_type = 4;
  EXPECT_EQ(Overlay_IsShotChartPeriodFilterAvailable(1), 0) << "practice: only filter 0";
  EXPECT_EQ(Overlay_GetShotChartPeriodText(), SHOT_CHART_PRACTICE_PERIOD_TEXT);
  // Ending on 1 after four steps fits a cycle of three values from 0: 1, 2, 0, 1.
  for (int32_t i = 0; i < 4; ++i) Overlay_ShotChartNextResultFilter();
  EXPECT_EQ(s.result_filter, 1);
}

TEST_F(ShotChart, TheChartMapsAndClamps) {
  // Across, the chart runs 600 units either way from 100 for 716 court units, and x = 2000 stops
  // at 700. In depth, 0 to 585 covers 250 to 500, so z = 100 gives 250 + 100 * 250 / 585 =
  // 292.735.
  const struct {
    float x, z, cx, cz;
  } cases[] = {{716.0f, 0.0f, 700.0f, 250.0f},   {-716.0f, 100.0f, -500.0f, 292.735f},
               {2000.0f, 584.9f, 700.0f, 500.0f}, {0.0f, 585.0f, 100.0f, 500.0f},
               {0.0f, 1400.0f, 100.0f, 1250.0f}};
  for (const auto& c : cases) {
    float x, z;
    Overlay_MapShotChartPoint(c.x, c.z, &x, &z);
    // The tolerance has to cover z = 584.9, which lands near 499.957 while the table says 500.
    EXPECT_NEAR(x, c.cx, 0.05f) << c.x;
    EXPECT_NEAR(z, c.cz, 0.05f) << c.z;
  }
}

TEST_F(ShotChart, TheTeamShowsEveryPlayersShotsAndAMissOffTheChartNeverShows) {
  Reserve();
  Shot(kA, 100.0f, 300.0f, 1.0f, 1);
  Shot(kA, 0.0f, 300.0f, 1.0f, 0, 1);     // missed, kept off the chart
  Shot(kB, -200.0f, -400.0f, -1.0f, 0);   // the other side: x' = -s x = -200, z' = s z = 400
  Shot(kB, 0.0f, -50.0f, 1.0f, 1);        // z' below 0
  Shot(kC, 0.0f, 300.0f, 1.0f, 1);        // not of the team
  std::vector<SHOT_CHART_MARK> m = Marks();
  // Three of the five posts drop out: the miss kept off the chart, the shot whose z' is -50, and
  // kC's. The marks keep the order of posting, so index 0 is A's and index 1 is B's.
  ASSERT_EQ(m.size(), 2u) << "the team: A's made shot and B's miss";
  EXPECT_EQ(m[0].made, 1);
  EXPECT_EQ(m[1].made, 0);
  float x, z;
  // The expected place comes from the same mapping, fed with the point already turned by hand. The
  // check is therefore about the turn by side, not about the scale.
  Overlay_MapShotChartPoint(-200.0f, 400.0f, &x, &z);
  EXPECT_FLOAT_EQ(m[1].x, x);
  EXPECT_FLOAT_EQ(m[1].z, z);
  Overlay_StatsSelectorNext();  // player A
  EXPECT_EQ(Marks().size(), 1u);
  // Result filter 2 keeps misses only, so A's made shot, counted just above, goes as well.
  Overlay_GetShotChartState().result_filter = 2;
  EXPECT_EQ(Marks().size(), 0u) << "A's only miss is off the chart";
  // From player A at 1 the first step reaches the team at 0 and the second wraps to the last
  // player at 2.
  Overlay_StatsSelectorPrevious();
  Overlay_StatsSelectorPrevious();  // wraps: 0 back to player B
  EXPECT_EQ(Overlay_GetShotChartState().selected, 2);
  EXPECT_EQ(Marks().size(), 1u);
  // The period filter: every shot was in period 1.
  Overlay_GetShotChartState().result_filter = 0;
  // Writing the state directly skips the availability check, so filter 2 can be tried although the
  // current period is 1.
  Overlay_GetShotChartState().period_filter = 2;
  EXPECT_EQ(Marks().size(), 0u);
  // Filter 3 takes in period 1, which filter 2 does not, so B's miss is back.
  Overlay_GetShotChartState().period_filter = 3;
  EXPECT_EQ(Marks().size(), 1u);
  // Drawn through the marker scenes inside the chart's view.
  static std::vector<std::string> calls;
  // The list is static so that the captureless lambdas can append to it, and it is cleared because
  // it outlives a single run of the test.
  calls.clear();
  SHOT_CHART_SERVICES& s = Overlay_GetShotChartServices();
  s.save_view = [] { calls.push_back("save"); };
  s.use_chart_view = [] { calls.push_back("chart"); };
  s.draw_marker = [](int32_t made, float, float) { calls.push_back(made ? "made" : "missed"); };
  s.restore_view = [] { calls.push_back("restore"); };
  // B is still selected with one miss showing, so one marker is expected. It must fall between the
  // switch to the chart's view and the restore, and the save must come before the switch.
  Overlay_DrawShotChart();
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "chart", "missed", "restore"}));
}

TEST_F(ShotChart, ThePlayLogListsMadeShotsAndFreeThrowsWithTheirTexts) {
  Reserve();
  Shot(kA, 0.0f, 300.0f, 1.0f, 1, 0, 5);
  FreeThrow(kB, 0);  // missed: not listed
  FreeThrow(kB, 1);
  Shot(kA, 0.0f, 300.0f, 1.0f, 0);
  Shot(kC, 0.0f, 300.0f, 1.0f, 1);
  // Of the five posts the missed free throw, A's missed shot and the shot by kC, who is not of the
  // team, are left out.
  ASSERT_EQ(Overlay_CountPlayLogEntries(), 2);
  const DIRECTOR_EVENT* first = Overlay_GetPlayLogEntry(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, DIRECTOR_EVENT_SHOT_OUTCOME);
  EXPECT_EQ(Overlay_GetPlayLogEntry(1)->id, DIRECTOR_EVENT_FT1);
  EXPECT_EQ(Overlay_GetPlayLogEntry(2), nullptr);
  EXPECT_EQ(Overlay_GetPlayLogResultClass(first, 0), 9) << "kind 5 with 2 points";
  EXPECT_EQ(Overlay_GetPlayLogResultClass(first, 1), 10) << "plus one when a two counts one";
  EXPECT_EQ(Overlay_GetPlayLogResultClass(Overlay_GetPlayLogEntry(1), 0), 4);
  EXPECT_EQ(Overlay_GetPlayLogPeriodText(first).text, 0xF9F35D95u);
  EXPECT_EQ(Overlay_GetPlayLogPeriodText(first).values[0], 1);
  // Working on a copy lets the test change the game time without touching the logged event.
  DIRECTOR_EVENT late = *first;
  late.game_time = 125.9f;
  // 125.9 seconds read as 2 minutes and 5 seconds: the fraction is dropped, not rounded up to 6.
  EXPECT_EQ(Overlay_GetPlayLogClockText(&late).values[0], 2);
  EXPECT_EQ(Overlay_GetPlayLogClockText(&late).values[1], 5);
  late.game_time = 7.25f;
  const PLAY_LOG_TEXT tenths = Overlay_GetPlayLogClockText(&late);
  EXPECT_EQ(tenths.text, 0x83D7561Fu);
  EXPECT_EQ(tenths.values[0], 7);
  // At 7.25 seconds the second value counts tenths, and the 2.5 tenths come out as 3, so here the
  // fraction is not cut off.
  EXPECT_EQ(tenths.values[1], 3);
  // A clip whose possession cannot be loaded shows the message.
  static std::vector<uint32_t> messages;
  messages.clear();
  SHOT_CHART_SERVICES& s = Overlay_GetShotChartServices();
  // A clip is found, but its possession fails to load: the play call returns 0 and posts exactly
  // one message.
  s.find_clip = [](const DIRECTOR_EVENT*) { return 3; };
  s.load_clip_possession = [](int32_t) { return 0; };
  s.VelkoMenu_MessageBox = [](uint32_t text) { messages.push_back(text); };
  EXPECT_EQ(Overlay_PlayLogPlay(0), 0);
  EXPECT_EQ(messages, std::vector<uint32_t>{PLAY_LOG_NO_POSSESSION_TEXT});
  s.load_clip_possession = [](int32_t) { return 1; };
  EXPECT_EQ(Overlay_PlayLogPlay(0), 1);
}

TEST_F(ShotChart, TheFeaturedGameLeavesWithoutItsTeamsAndStartsOnce) {
  RosterData_Init();  // no roster, so neither team
  Overlay_FeaturedGameEnter();
  EXPECT_EQ(Overlay_FeaturedGameActivate(0), 0);
  EXPECT_EQ(world.left, 1) << "no roster teams 513 and 514 here";
  // The repeated call returns 0 again without another leave, so one entry closes the menu once at
  // most.
  EXPECT_EQ(Overlay_FeaturedGameActivate(0), 0);
  EXPECT_EQ(world.left, 1) << "once";
}

}  // namespace shot_chart_test

namespace shot_chart_test {

// The launcher on the menu framework over a roster holding teams 513 and
// 514: the pressing user's push sets the featured game up and switches.
class FeaturedGame : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    // The base has to run first, because the two rows renamed below belong to the roster it
    // builds.
    SMALL_ROSTER::SetUp();
    Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 0)->team_id = FEATURED_GAME_AWAY_ID;
    Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 1)->team_id = FEATURED_GAME_HOME_ID;
    Overlay_GetShotChartServices() = SHOT_CHART_SERVICES{};
    // The hook only records the process it was given, which lets the test see the switch without
    // starting a match.
    Overlay_GetShotChartServices().start_match = [](MENU_PROCESS* p) { switched = p; };
    switched = nullptr;
    id = VelkoMenu_CreateProcess(0xFEA7, nullptr);
    process = VelkoMenu_FindProcess(id);
  }
  // The process goes first and the roster last. The settings name teams of that roster, so they
  // are reset while it still exists, and user 2 is put back on side 0.
  void TearDown() override {
    VelkoMenu_DestroyProcess(id);
    Overlay_GetShotChartServices() = SHOT_CHART_SERVICES{};
    GameType_DestroyCurrent();
    GameMode_ResetGameSettings();
    GameMode_SetUserSide(2, 0);
    SMALL_ROSTER::TearDown();
  }
  static inline MENU_PROCESS* switched = nullptr;
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(FeaturedGame, APushSetsUpTeams513And514AsAPracticeGameWithThePresserAtHome) {
  ASSERT_NE(process, nullptr);
  GameMode_SetPlayTypeOption(2);
  // The push itself runs the activation, so the pressing controller has to be set before it. User
  // 2 presses and ends on side 1.
  VelkoMenu_SetEventController(process, 2);
  VelkoMenu_PushMenu(process, Overlay_GetFeaturedGameMenu());
  EXPECT_EQ(switched, process) << "to the match menu";
  EXPECT_EQ(GameMode_GetHomeTeam(), RosterData_FindTeamById(FEATURED_GAME_HOME_ID, nullptr));
  EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_FindTeamById(FEATURED_GAME_AWAY_ID, nullptr));
  EXPECT_EQ(GameMode_GetVenue(), GameMode_GetHomeTeam()->arena.get());
  EXPECT_EQ(GameMode_GetPlayType(), 3);
  EXPECT_EQ(GameMode_GetPlayTypeOption(), FEATURED_GAME_PLAY_OPTION);
  EXPECT_EQ(GameMode_GetRulesOptionWord(), 1);
  EXPECT_EQ(GameMode_GetLeagueMode(), 0);
  EXPECT_EQ(GameMode_GetUserSide(2), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 4) << "a normal game, current";
  // A second activation of the same entry starts nothing.
  switched = nullptr;
  EXPECT_EQ(Overlay_FeaturedGameActivate(2), 0);
  // In a network game the option setters write nothing.
  GameMode_ResetGameSettings();
  // The push had left the option word at 1 and the reset brought it to 0, so a write that got
  // through would show as 1.
  GameMode_SetNetworkGame(1);
  GameMode_SetRulesOptionWord(1);
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetRulesOptionWord(), 0);
}

}  // namespace shot_chart_test
