// The substitution panel over a started match's lineup snapshots: the
// pairing rule, the rows per page, the phase timeline, the skip; and the
// scorebug's score-change timers and the team notice cards.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "tests/support/game_type_fixture.h"
#include "tests/support/match_fixture.h"

namespace substitution_panel_test {

// Checks the substitution panel from its plain helpers up to a full run, then the small panels
// beside it. The pairing and bar length tests need no match. The panel tests store an earlier and
// a current lineup for a side, show the panel and step it frame by frame until its phase is back
// at 0. The small panel tests use the game type fixture instead of a started match, take scores
// and flags from service lambdas, and read the outcome from recorded events, queued commands and
// counters. Both fixtures replace global service tables and put them back in TearDown.
constexpr float kDt = 1.0f / 60.0f;

// Stand-in addresses for the pairing alone, which only compares them.
PLAYERDATA* P(int32_t i) { return reinterpret_cast<PLAYERDATA*>(0x1000 + 0x100 * i); }

// An arrival is paired with the player who left its own position, if there is one, and otherwise
// with a leaver found by the cursor. With A B C D E becoming F G A B E, the leavers are C and D; A
// and B stayed, so F at 0 takes C and G at 1 takes D.
TEST(SUBSTITUTION_PAIRS, PairsByPositionThenByTheForwardCursor) {
  PLAYERDATA* A = P(1);
  PLAYERDATA* B = P(2);
  PLAYERDATA* C = P(3);
  PLAYERDATA* D = P(4);
  PLAYERDATA* E = P(5);
  PLAYERDATA* F = P(6);
  PLAYERDATA* G = P(7);
  struct PAIR {
    int32_t position;
    PLAYERDATA* in;
    PLAYERDATA* out;
  };
  // Each case lists the five players before, the five after, and the expected pairs in order of
  // the arrival's position. A null entry is an empty position and does not count as a leaver.
  const struct {
    const char* name;
    PLAYERDATA* earlier[5];
    PLAYERDATA* current[5];
    std::vector<PAIR> pairs;
  } cases[] = {
      {"a straight swap", {A, B, C, D, E}, {A, F, C, D, E}, {{1, F, B}}},
      // A moved from 0 to 1 while F came on at 0: F pairs with B, who left
      // position 1 (where no one arrived), not with A, who stayed.
      {"a move and an arrival", {A, B, C, D, E}, {F, A, C, D, E}, {{0, F, B}}},
      {"arrivals on staying positions", {A, B, C, D, E}, {F, G, A, B, E}, {{0, F, C}, {1, G, D}}},
      // Nobody left: the arrival gets no row.
      {"an arrival with no one leaving", {A, B, C, D, nullptr}, {F, A, B, C, D}, {}},
      // The cursor only moves forward: the arrival at 3 finds no leaver
      // after the one the arrival at 0 took.
      {"the cursor moves forward only", {A, B, C, D, E}, {F, A, C, G, E}, {{0, F, B}, {3, G, D}}},
      {"no change", {A, B, C, D, E}, {A, B, C, D, E}, {}},
  };
  for (const auto& c : cases) {
    SUBSTITUTION_PAIR out[SUBSTITUTION_MAX_PAIRS] = {};
    const int32_t n = Overlay_PairSubstitutions(1, c.earlier, c.current, out, SUBSTITUTION_MAX_PAIRS);
    // The count has to match before the loop, as n also bounds the reads of c.pairs; a larger n
    // would read past its end.
    ASSERT_EQ(n, static_cast<int32_t>(c.pairs.size())) << c.name;
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(out[i].side, 1) << c.name;
      EXPECT_EQ(out[i].position, c.pairs[i].position) << c.name;
      EXPECT_EQ(out[i].incoming, c.pairs[i].in) << c.name;
      EXPECT_EQ(out[i].outgoing, c.pairs[i].out) << c.name;
    }
  }
  // F and G both arrive here, which makes two pairs, but the list has room for one: the result is
  // the number written, not the number found.
  SUBSTITUTION_PAIR one[1];
  PLAYERDATA* earlier[5] = {A, B, C, D, E};
  PLAYERDATA* current[5] = {F, G, C, D, E};
  EXPECT_EQ(Overlay_PairSubstitutions(0, earlier, current, one, 1), 1) << "a full list takes no more";
}

// The two bars differ at zero rows: the first has no length, the second keeps 5/6. From one row on
// they agree, for example 1 for one row and 10/6 for five.
TEST(SUBSTITUTION_PAIRS, BarLengthsAreNPlusFiveSixths) {
  EXPECT_EQ(Overlay_GetSubstitutionFirstBarLength(0), 0.0f);
  EXPECT_EQ(Overlay_GetSubstitutionSecondBarLength(0), 5.0f / 6.0f);
  for (int32_t n = 1; n <= 5; ++n) {
    EXPECT_FLOAT_EQ(Overlay_GetSubstitutionFirstBarLength(n), (n + 5) / 6.0f) << n;
    EXPECT_FLOAT_EQ(Overlay_GetSubstitutionSecondBarLength(n), (n + 5) / 6.0f) << n;
  }
}

// State shared with the service lambdas: g_confirm is what they answer, while the two lists keep
// the notifications and sounds in call order, so a test can compare whole sequences.
int32_t g_confirm = 0;
std::vector<int32_t> g_notified;
std::vector<uint32_t> g_played;

// Puts the panel in a started match with known players on both sides. The services and the overlay
// manager are ready before the panel starts, and TearDown ends the panel before it shuts the
// manager down and restores the tables.
class SUBSTITUTION_PANEL : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLivePossession(11);
    saved_ = Overlay_GetPanelServices();
    saved_scene_ = Overlay_GetSubstitutionPanelScene();
    saved_schedule_ = RosterData_GetScheduleServices();
    // The table is copied and two team getters are replaced, so the other schedule services stay
    // as they were.
    SCHEDULE_SERVICES schedule = saved_schedule_;
    schedule.get_home_game_team = &Player_GetHomeGameTeam;
    schedule.get_away_game_team = &Player_GetAwayGameTeam;
    RosterData_SetScheduleServices(&schedule);
    g_confirm = 0;
    g_notified.clear();
    g_played.clear();
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s = OVERLAY_PANEL_SERVICES{};
    s.Online_IsAnyConfirmPressed = [] { return g_confirm; };
    s.Script_NotifySubstitutionPanel = [](int32_t shown) { g_notified.push_back(shown); };
    s.Audio_PlayNamedSound = [](uint32_t hash) { g_played.push_back(hash); };
    // Does nothing, so the phases in these tests advance without any scene animation being played.
    Overlay_GetSubstitutionPanelScene().Overlay_PlaySceneAnimation = [](uint32_t, uint32_t) {};
    Overlay_Init(Overlay_GetManager(), 0, 0);
    // Drops the stored lineup left from starting the match, so that a test without Snap has no
    // rows to show.
    Presentation_ClearLineup1();
    for (int32_t side = 0; side < 2; ++side) {
      const TEAMDATA* team = Presentation_GetSideTeam(side);
      ASSERT_NE(team, nullptr);
      int32_t n = 0;
      for (PLAYERDATA* p = Presentation_GetTeamFirstPlayer(team); p && n < 10;
           p = Presentation_GetTeamNextPlayer(team, p))
        players_[side][n++] = p;
      // Snap uses entries 0 to 4 as the players before and 5 to 9 as their replacements, so with
      // fewer than ten it would store null players.
      ASSERT_EQ(n, 10);
    }
    Overlay_StartSubstitutionPanel();
  }
  void TearDown() override {
    Overlay_EndSubstitutionPanel();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetPanelServices() = saved_;
    Overlay_GetSubstitutionPanelScene() = saved_scene_;
    Presentation_ClearLineup1();
    RosterData_SetScheduleServices(&saved_schedule_);
    GAME_START_TEST::TearDown();
  }
  // The side's snapshots: players 0..4 before, and `changed` of them
  // replaced by bench players 5.. after, at that time.
  void Snap(int32_t side, int32_t changed, float time) {
    // p points into a, so changing a[i].player after the first store is enough to give the second
    // store the new lineup. changed must lie between 0 and 5: a has five entries and players_ has
    // five replacements a side.
    PLAYER_ACTOR a[5] = {};
    GAME_ACTOR* p[5];
    for (int32_t i = 0; i < 5; ++i) {
      a[i].kind = ACTOR_KIND_PLAYER;
      a[i].court_slot = i + 1;
      a[i].player = players_[side][i];
      p[i] = &a[i];
    }
    Presentation_StoreLineup1(Presentation_GetSideTeam(side), p, time);
    for (int32_t i = 0; i < changed; ++i) a[i].player = players_[side][5 + i];
    Presentation_StoreLineup2(Presentation_GetSideTeam(side), p);
  }
  // The phases the panel passes through until it closes.
  static std::vector<int32_t> Run(int32_t max_frames = 1200) {
    // Starts with the phase at the call, so a run begun right after showing the panel lists 1
    // first.
    std::vector<int32_t> phases{Overlay_GetSubstitutionPhase()};
    // 1200 frames are 20 s. If the panel is still up by then, the list lacks its closing 0 and the
    // comparison fails instead of the test hanging.
    for (int32_t f = 0; f < max_frames && Overlay_IsSubstitutionPanelUp(); ++f) {
      Overlay_UpdateSubstitutionPanel(kDt);
      if (Overlay_GetSubstitutionPhase() != phases.back()) phases.push_back(Overlay_GetSubstitutionPhase());
    }
    return phases;
  }
  PLAYERDATA* players_[2][10] = {};
  OVERLAY_PANEL_SERVICES saved_;
  SUBSTITUTION_PANEL_SCENE saved_scene_;
  SCHEDULE_SERVICES saved_schedule_;
};

TEST_F(SUBSTITUTION_PANEL, FiveRowsFitOnePageAndPhaseFourGoesToNine) {
  Snap(0, 5, 20.0f);
  Snap(1, 2, 10.0f);  // changed earlier: not shown
  ASSERT_EQ(Overlay_ShowSubstitutions(), 1);
  int32_t home = 0, away = 0;
  EXPECT_EQ(Overlay_GetSubstitutionRowCounts(&home, &away), 5);
  EXPECT_EQ(home, 5);
  EXPECT_EQ(away, 0);
  EXPECT_EQ(Overlay_CountSubstitutionRows(0), 5);
  EXPECT_EQ(Overlay_CountSubstitutionRows(1), 0);
  EXPECT_EQ(g_played, std::vector<uint32_t>{SUBSTITUTION_OPEN_SOUND});
  EXPECT_EQ(g_notified, std::vector<int32_t>{1});
  const SUBSTITUTION_PAIR* first = Overlay_GetSubstitutionPair(0);
  // Snap put replacement 5 in place of player 0, so the first pair is entry 5 in and entry 0 out.
  // The row's element parameter below must hold that same incoming player.
  EXPECT_EQ(first->incoming, players_[0][5]);
  EXPECT_EQ(first->outgoing, players_[0][0]);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_VISIBLE);
  const OVERLAY_PARAMETER* in0 = Overlay_FindParameter(e->parameters, SUBSTITUTION_ROW_PLAYERS[0][0]);
  ASSERT_NE(in0, nullptr);
  EXPECT_EQ(Overlay_GetParameterObject(in0, 0), players_[0][5]);
  GameType_SetRuleBit(2, 4, 1);
  // Rows count from 0, so row 4 is the fifth and last of this page.
  EXPECT_EQ(Overlay_IsSubstitutionRowShown(4), 1);
  EXPECT_EQ(Overlay_GetSubstitutionRowLabel(2), SUBSTITUTION_POSITION_LABELS[2]);
  EXPECT_EQ(Overlay_IsSubstitutionPanelUnpaged(), 1);
  // Phases 5 to 8 do not occur because there is no second page; the test with six rows passes
  // through them.
  EXPECT_EQ(Run(), (std::vector<int32_t>{1, 2, 3, 4, 9, 0}));
  EXPECT_EQ(Overlay_IsSubstitutionPanelUp(), 0);
  EXPECT_EQ(g_notified, (std::vector<int32_t>{1, 0}));
  // e can still be read after the close because Overlay_Update is not called here, so the manager
  // has not yet removed the element.
  EXPECT_FALSE(e->flags & OVERLAY_FLAG_VISIBLE);
  // The bars closed: the second collapsed with the first's end.
  EXPECT_EQ(Overlay_GetSubstitutionTrack(SUB_TRACK_FIRST_BAR)->value, 0.0f);
}

// Six rows are one more than the single page of the test above holds. They are split by team and
// not filled up to five, so the first page has three home rows and the second three away rows.
TEST_F(SUBSTITUTION_PANEL, SixRowsSplitIntoAHomePageAndAnAwayPage) {
  Snap(0, 3, 30.0f);
  Snap(1, 3, 30.0f);  // equal times: both teams
  ASSERT_EQ(Overlay_ShowSubstitutions(), 1);
  EXPECT_EQ(Overlay_CountSubstitutionRows(0), 3);
  EXPECT_EQ(Overlay_CountSubstitutionRows(1), 3);
  GameType_SetRuleBit(2, 4, 1);
  // Three home rows fill indices 0 to 2 of the first page, so row 3 is hidden although the panel
  // has six rows in total.
  EXPECT_EQ(Overlay_IsSubstitutionRowShown(2), 1);
  EXPECT_EQ(Overlay_IsSubstitutionRowShown(3), 0);
  std::vector<int32_t> phases{1};
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr);
  const PLAYERDATA* row0_in_second_page = nullptr;
  for (int32_t f = 0; f < 1200 && Overlay_IsSubstitutionPanelUp(); ++f) {
    Overlay_UpdateSubstitutionPanel(kDt);
    if (Overlay_GetSubstitutionPhase() != phases.back()) phases.push_back(Overlay_GetSubstitutionPhase());
    // Run cannot be used here, as the row has to be read while the second page is up. It is taken
    // once, on the first frame seen in phase 7, from the same parameter that held a home player on
    // the first page.
    if (Overlay_GetSubstitutionPhase() == 7 && !row0_in_second_page)
      row0_in_second_page = static_cast<const PLAYERDATA*>(
          Overlay_GetParameterObject(Overlay_FindParameter(e->parameters, SUBSTITUTION_ROW_PLAYERS[0][0]), 0));
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  EXPECT_EQ(row0_in_second_page, players_[1][5]) << "the swap put the away page's players in the rows";
}

TEST_F(SUBSTITUTION_PANEL, AnyUserSkipsItAfterTwoSecondsAndWithoutRowsNothingShows) {
  ASSERT_EQ(Overlay_ShowSubstitutions(), 0) << "no snapshots, no rows";
  // A refused showing still notifies the script, with 0, and creates no element.
  EXPECT_EQ(g_notified, std::vector<int32_t>{0});
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr), nullptr);
  Snap(0, 1, 5.0f);
  ASSERT_EQ(Overlay_ShowSubstitutions(), 1);
  // Confirm is held from the first frame, so the test shows that an early press is not enough: 2 s
  // are 120 frames, and the panel must close within the few frames after that.
  g_confirm = 1;
  int32_t frames = 0;
  while (Overlay_IsSubstitutionPanelUp() && frames < 600) {
    Overlay_UpdateSubstitutionPanel(kDt);
    ++frames;
  }
  EXPECT_EQ(Overlay_GetSubstitutionPhase(), 0);
  EXPECT_GT(frames, 120) << "not before 2 s shown";
  EXPECT_LT(frames, 130);
  // Shown again before the registry's update took the closed record away.
  g_confirm = 0;
  ASSERT_EQ(Overlay_ShowSubstitutions(), 1);
  EXPECT_EQ(Overlay_GetSubstitutionPhase(), 1);
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->flags & OVERLAY_FLAG_HIDDEN);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_VISIBLE);
}

// ---------------------------------------------------------------- small panels

float g_score[2];
// Filled by the scorebug's event lambda; the tests clear it before the part they measure.
std::vector<uint32_t> g_events;
int32_t g_resource;

// Gives the small panels a score the tests can set, a coaching flag of 1 for both sides, and a
// scorebug whose package counts as loaded. The scorebug stops before the manager that holds its
// element shuts down.
class SMALL_PANELS : public ::testing::Test {
 protected:
  void SetUp() override {
    game_type_fixture::Install();
    saved_ = Overlay_GetPanelServices();
    saved_bug_ = Overlay_GetScorebugServices();
    g_score[0] = g_score[1] = 0.0f;
    g_events.clear();
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    s = OVERLAY_PANEL_SERVICES{};
    s.Stat_GetTeamScore = [](int32_t side) { return g_score[side]; };
    s.Overlay_GetSideCoachingFlags = [](int32_t) { return 1u; };
    // Starts from the saved services and replaces three of them, while the panel services above
    // start from an empty table.
    SCOREBUG_SERVICES b = saved_bug_;
    b.Overlay_SendElementEvent = [](OVERLAY_ELEMENT*, uint32_t event) { g_events.push_back(event); };
    b.VelkoMenu_FindUiResource = [](uint32_t, uint32_t, uint32_t) -> void* { return &g_resource; };
    b.Overlay_IsScorebugPackageLoaded = [] { return 1; };
    Overlay_SetScorebugServices(&b);
    Overlay_Init(Overlay_GetManager(), 0, 0);
  }
  void TearDown() override {
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_SetScorebugServices(&saved_bug_);
    Overlay_GetPanelServices() = saved_;
    game_type_fixture::Remove();
  }
  OVERLAY_PANEL_SERVICES saved_;
  SCOREBUG_SERVICES saved_bug_;
};

TEST_F(SMALL_PANELS, TwoBasketsWithinASecondReachTheScorebugAsTheirSum) {
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, 1);
  GameType_SetState(10);  // live play
  Overlay_StartScorebug();
  // A step of no time makes the scorebug create its element without moving any timer.
  Overlay_UpdateScorebug(0.0f);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
  ASSERT_NE(e, nullptr);
  // The element is made ready by hand, since no package is loaded to bring in its scene.
  e->state = OVERLAY_STATE_READY;
  e->ui_scene = 1;
  e->scene = reinterpret_cast<UI_SCENE_NODE*>(&g_resource);
  Overlay_ResetScoreChangeState();
  // 70 frames are more than the one second a timer runs, so the round begun by the reset is over
  // before the first basket; events from it are cleared below.
  for (int32_t f = 0; f < 70; ++f) Overlay_UpdateScoreChangeTimers(kDt);  // the reset's idle round
  g_events.clear();
  g_score[0] = 2.0f;
  // The score is set first, as the timer call follows a basket that already counts. The second
  // basket comes 0.5 s later and starts the second again; without that the cue would arrive about
  // 30 frames into the next loop.
  Overlay_StartScoreChangeTimer(2, 0);
  for (int32_t f = 0; f < 30; ++f) Overlay_UpdateScoreChangeTimers(kDt);
  g_score[0] = 4.0f;
  Overlay_StartScoreChangeTimer(2, 0);
  for (int32_t f = 0; f < 59; ++f) Overlay_UpdateScoreChangeTimers(kDt);
  EXPECT_TRUE(g_events.empty()) << "one second after the second basket";
  // 59 frames fall just short of a second. Two more pass it even if the summed steps come out
  // slightly under 1. The score went from 0 to 4, and that sum picks the three-point cue.
  Overlay_UpdateScoreChangeTimers(kDt);
  Overlay_UpdateScoreChangeTimers(kDt);
  EXPECT_EQ(g_events, std::vector<uint32_t>{SCOREBUG_EVENT_FIRST_TEAM_THREE}) << "4 points at once";
  EXPECT_EQ(Overlay_GetScoreSnapshot(0), 4);
  // The away side alone: one basket, the second team's cue.
  g_events.clear();
  g_score[1] = 2.0f;
  Overlay_StartScoreChangeTimer(2, 1);
  for (int32_t f = 0; f < 62; ++f) Overlay_UpdateScoreChangeTimers(kDt);
  EXPECT_EQ(g_events, std::vector<uint32_t>{SCOREBUG_EVENT_SECOND_TEAM_TWO});
}

TEST_F(SMALL_PANELS, ANoticeIsNotQueuedAgainWhileItsCardComesIn) {
  const uint32_t text = 0xABCDu;
  // With b = 2 the notice is shown without the further conditions that b = 0 or 1 brings, so this
  // call puts up the home card.
  Overlay_ShowTeamNotice(0, text, 0, 2, 0, 0);
  OVERLAY_ELEMENT* card = Overlay_FindElement(Overlay_GetManager(), OVERLAY_NOTICE_HOME, nullptr);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->flags & OVERLAY_FLAG_VISIBLE);
  EXPECT_TRUE(card->flags & OVERLAY_FLAG_AUTO_HIDE);
  EXPECT_EQ(Overlay_CountQueuedCommands(card), 4);
  Overlay_UpdateCommands(card, kDt);  // the first command starts
  EXPECT_EQ(Overlay_GetTeamNoticeState(0), 1);
  // Counted after the first command has started, so the comparison shows what the second notice
  // adds and not what the update used up.
  const int32_t queued = Overlay_CountQueuedCommands(card);
  Overlay_ShowTeamNotice(0, text, 0, 2, 0, 0);
  EXPECT_EQ(Overlay_CountQueuedCommands(card), queued) << "state 1: not queued again";
  // Hidden notices: a = 1, or b 0 or 1 without d or the other side's check.
  const struct {
    int32_t a, b, c, d;
  } hidden[] = {{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, 0}};
  // These go to the away side, so the home card keeps its state for the checks below. A hidden
  // notice still creates its element, but leaves it invisible and without commands.
  for (const auto& h : hidden) {
    Overlay_ShowTeamNotice(1, text, h.a, h.b, h.c, h.d);
    OVERLAY_ELEMENT* away = Overlay_FindElement(Overlay_GetManager(), OVERLAY_NOTICE_AWAY, nullptr);
    ASSERT_NE(away, nullptr);
    EXPECT_FALSE(away->flags & OVERLAY_FLAG_VISIBLE) << h.a << h.b << h.c << h.d;
    EXPECT_EQ(Overlay_CountQueuedCommands(away), 0);
  }
  Overlay_SetTeamNoticeHidden(1);
  EXPECT_FALSE(card->flags & OVERLAY_FLAG_VISIBLE);
  Overlay_SetTeamNoticeHidden(0);
  EXPECT_TRUE(card->flags & OVERLAY_FLAG_VISIBLE);
}

TEST_F(SMALL_PANELS, ASideIsPromptableOnlyOutsideCareerAndThePromptlessPlayTypes) {
  // Play type and league mode are global, so both are saved here and put back before the coaching
  // flags are tested; otherwise a leftover mode could be what makes a side unpromptable.
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t league = GameMode_GetLeagueMode();
  EXPECT_EQ(Overlay_IsSidePromptable(0), 1);
  for (int32_t t : {3, 8}) {
    GameMode_SetPlayType(t);
    EXPECT_EQ(Overlay_IsSidePromptable(0), 0) << t;
  }
  GameMode_SetPlayType(play_type);
  // Read before the league mode changes, so that a schedule which was already there is not freed
  // below.
  const int32_t had_schedule = RosterData_HasSchedule();
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(Overlay_IsSidePromptable(1), 0);
  GameMode_SetLeagueMode(league);
  // Entering a career installs the league schedule; leaving it unloads none.
  if (!had_schedule && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
  // Side 1 gets flag 1 and any other side gets 2, so of the three sides asked, side 1 alone is
  // promptable.
  Overlay_GetPanelServices().Overlay_GetSideCoachingFlags = [](int32_t side) { return side == 1 ? 1u : 2u; };
  EXPECT_EQ(Overlay_IsSidePromptable(0), 0);
  EXPECT_EQ(Overlay_IsSidePromptable(1), 1);
  EXPECT_EQ(Overlay_IsSidePromptable(2), 0);
}

TEST_F(SMALL_PANELS, CountersCountThePendingKindOnceAndTheArmedCountSkipsTheTotal) {
  Overlay_StartCounters();
  ASSERT_NE(Overlay_FindElement(Overlay_GetManager(), OVERLAY_COUNTER_ELEMENT, nullptr), nullptr);
  // Kinds 2, 3 and 5 have counters of their own, and kind 1 goes to the other count. Counting uses
  // up the pending kind, so it is set again in each round.
  for (int32_t kind : {2, 3, 5, 1}) {
    Overlay_SetPendingCountKind(kind);
    Overlay_CountPendingKind();
  }
  Overlay_CountPendingKind();  // nothing pending: the total still counts
  Overlay_SetPendingCountKind(3);
  Overlay_CountPendingKindIfArmed();  // not armed
  // Arming is good for one count. Of the three armed-count calls the middle one takes effect,
  // which raises kind 3 from 1 to 2.
  Overlay_ArmPendingKindCount();
  Overlay_CountPendingKindIfArmed();
  Overlay_CountPendingKindIfArmed();  // disarmed by the first
  // Five plain counts give a total of 5. The subtotal also takes the armed count and reaches 6.
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_TOTAL), 5);
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_SUBTOTAL), 6);
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_KIND2), 1);
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_KIND3), 2);
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_KIND5), 1);
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_OTHER), 1);
  Overlay_ResetCountCounters();
  EXPECT_EQ(Overlay_GetCount(OVERLAY_COUNT_SUBTOTAL), 0);
  // An index without a counter reads as 0.
  EXPECT_EQ(Overlay_GetCount(99), 0);
}

}  // namespace substitution_panel_test

namespace substitution_panel_test {

std::vector<int32_t> g_posted;
int32_t g_expired = 0;

// The milestone needs a basket that crosses the points threshold and a large enough lead. The
// score before it is worked out as the score after minus its points, so 21 with a basket of 2 was
// 19 and crosses 20, while 24 was 22 and does not.
TEST_F(SMALL_PANELS, ABasketReachingThePointsThresholdWithTheLeadPostsTheMilestone) {
  OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
  g_posted.clear();
  g_expired = 0;
  s.Stats_PostMessage = [](int32_t m) { g_posted.push_back(m); };
  s.Stats_ExpireAllMessages = [] { ++g_expired; };
  s.GameMode_GetMilestonePoints = [] { return 20; };
  s.GameMode_GetMilestoneLead = [] { return 10; };
  // The lead is the home score minus the away score and is compared with 10: 21 to 5 leads by 16,
  // 21 to 15 by 6. The three rows after the first each miss one condition.
  const struct {
    float home_after, away;
    int32_t points;
    int32_t milestone;
  } rows[] = {{21.0f, 5.0f, 2, 1},   // 19 -> 21 crosses 20, leads by 16
              {21.0f, 15.0f, 2, 0},  // leads by 6 only
              {24.0f, 5.0f, 2, 0},   // was 22: already past
              {19.0f, 5.0f, 3, 0}};  // not reached
  for (const auto& r : rows) {
    g_score[0] = r.home_after;
    g_score[1] = r.away;
    // The basket is marked before the timer starts, and the milestone can be read straight after,
    // without a timer update.
    Overlay_MarkBasketMade(0);
    Overlay_StartScoreChangeTimer(r.points, 0);
    EXPECT_EQ(Overlay_IsScoreMilestone(), r.milestone) << r.home_after << " " << r.away;
    // Cleared for each row, so the comparison sees the messages of this row alone.
    g_posted.clear();
    Overlay_PostBroadcastMessages();
    EXPECT_EQ(g_posted, r.milestone ? std::vector<int32_t>{79} : std::vector<int32_t>{});
    EXPECT_EQ(Overlay_IsScoreMilestone(), 0) << "the possession change used the basket";
  }
  // One expiry for each of the four rows, with or without a milestone.
  EXPECT_EQ(g_expired, 4);
  Overlay_PostMessage81();
  // The last row posted nothing, so the list holds just this message.
  EXPECT_EQ(g_posted, std::vector<int32_t>{81});
}

}  // namespace substitution_panel_test
