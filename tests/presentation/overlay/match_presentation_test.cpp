// The match presentation's begin, frame and end against their recorded
// orders (the hub's rows included), what happens outside them, the
// standings' gate and the player of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/records/player_data.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/replay_queries.h"
#include "render/command/module_data.h"
#include "tests/league/roster_fixture.h"

namespace match_presentation_test {

// The shared log of a test: the service stubs append step names as they are called, and hub rows
// carry the prefix "hub: " so that both sequences can be checked apart or by their common
// positions. The stubs capture nothing and work on these globals, so SetUp has to reset them.
std::vector<std::string> g_trace;
int32_t g_match_value = 0;
int32_t g_picks = 0;
PLAYERDATA g_first{}, g_second{};

class MatchPresentation : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    // Copies by value, taken before the live services are changed through the references below;
    // TearDown writes them back so that the stubs don't leak into other tests.
    saved_ = Overlay_GetPresentationServices();
    saved_hub_ = Overlay_GetHubServices();
    g_trace.clear();
    g_match_value = 0;
    g_picks = 0;
    OVERLAY_PRESENTATION_SERVICES& s = Overlay_GetPresentationServices();
    s.trace = [](const char* step) { g_trace.push_back(step); };
    s.Overlay_RankConferenceStandings = [] { g_trace.push_back("rank"); };
    s.Overlay_BuildConferenceTables = [] { g_trace.push_back("conference tables"); };
    s.Overlay_BuildDivisionTables = [] { g_trace.push_back("division tables"); };
    s.Main_GetMatchValueOrDefault = [] { return g_match_value; };
    // The first pick gives one player and later picks another, so a repeated pick shows up as a
    // different pointer as well as in the count.
    s.FrontEnd_PickPlayerOfTheGame = []() -> const PLAYERDATA* { return ++g_picks == 1 ? &g_first : &g_second; };
    Overlay_GetHubServices().trace = [](const char* row) { g_trace.push_back(std::string("hub: ") + row); };
    GameType_SetCurrent(&type_);
  }
  void TearDown() override {
    // Ends a presentation that a test left running, while the stubs and the game type are still in
    // place. After a test that ended it itself, this call does nothing.
    Overlay_EndMatchPresentation();
    GameType_SetStarted(0);
    // The current game type points at this fixture's own member, so it must be withdrawn before
    // the fixture is destroyed.
    GameType_SetCurrent(nullptr);
    Overlay_GetPresentationServices() = saved_;
    Overlay_GetHubServices() = saved_hub_;
    RosterData_ClearSchedule(nullptr);
  }
  // The trace's steps, the hub's rows left out.
  static std::vector<std::string> Steps() {
    std::vector<std::string> out;
    // A reverse search from position 0 can match only at the very start, which makes it a prefix
    // test.
    for (const std::string& s : g_trace)
      if (s.rfind("hub: ", 0) != 0) out.push_back(s);
    return out;
  }
  // Counts the hub's rows for checks that only ask whether the hub ran, not in which order.
  static size_t HubRows() {
    size_t n = 0;
    for (const std::string& s : g_trace) n += s.rfind("hub: ", 0) == 0 ? 1 : 0;
    return n;
  }
  OVERLAY_PRESENTATION_SERVICES saved_;
  OVERLAY_HUB_SERVICES saved_hub_;
  GAMETYPE_REPLAY type_;
};

TEST_F(MatchPresentation, BeginUpdateAndEndRunTheirStepsOnceInOrder) {
  SCHEDULE* schedule = nullptr;
  // With a current game the standings step runs; its rank and table entries at the end of the list
  // come from the stubbed services, the others from the trace hook.
  ASSERT_NE(StartCurrentGame(&schedule), nullptr);
  Overlay_BeginMatchPresentation();
  EXPECT_EQ(Overlay_IsMatchPresentationStarted(), 1);
  const std::vector<std::string> begin = {
      "ui handler", "rule links", "holidays", "match subjects", "pose cache and registers", "script globals",
      "commentary queue", "cue queue", "pressbook capture", "speech stream index", "beat tracking",
      "re-tease templates", "telemetry", "registers", "hub", "standings", "rank", "conference tables",
      "division tables"};
  EXPECT_EQ(Steps(), begin);
  // The hub's start: the flow is reset between the components, the UI
  // handler attached last.
  ASSERT_FALSE(g_trace.empty());
  // Gives a row's index in the whole trace. An absent row gives the trace's size, so it fails any
  // comparison in which it stands on the left.
  const auto at = [](const char* row) {
    return std::find(g_trace.begin(), g_trace.end(), std::string("hub: ") + row) - g_trace.begin();
  };
  EXPECT_LT(at("outcome table"), at("flow root"));
  EXPECT_LT(at("flow root"), at("flow states"));
  EXPECT_LT(at("flow states"), at("hud components"));
  // Searched from the back because the standings steps follow the hub, so the last entry of the
  // trace is not a hub row.
  const auto last_row = std::find_if(g_trace.rbegin(), g_trace.rend(),
                                     [](const std::string& s) { return s.rfind("hub: ", 0) == 0; });
  EXPECT_EQ(*last_row, "hub: overlay ui handler");

  g_trace.clear();
  Overlay_UpdateMatchPresentation(1.0f / 60);
  const std::vector<std::string> update = {"pose mask", "script timers", "commentary queue", "cue queue",
                                           "pressbook capture", "speech stream index", "beats", "re-tease", "hub"};
  EXPECT_EQ(Steps(), update);
  // The nine steps fill indices 0 to 8, with "hub" as the last, so index 9 is the first row the
  // hub itself traces. This also shows that no hub row comes between the earlier steps.
  EXPECT_EQ(g_trace[update.size()], "hub: flow root");  // the hub's frame ticks the root first
  EXPECT_EQ(g_trace.back(), "hub: active scorebug");

  g_trace.clear();
  Overlay_EndMatchPresentation();
  // Mostly the begin order unwound: what started later, such as telemetry, ends first, and the UI
  // handler, attached first, goes last. The speech stream index is an exception, as it ends after
  // the queues that were started before it.
  const std::vector<std::string> end = {"telemetry", "re-tease", "beat tracking", "pressbook capture", "cue queue",
                                        "commentary queue", "caches", "holidays", "new shoes", "speech stream index",
                                        "hub", "ui handler"};
  EXPECT_EQ(Steps(), end);
  EXPECT_EQ(Overlay_IsMatchPresentationStarted(), 0);
  EXPECT_EQ(Presentation_GetFlowRoot()->active, 0);
}

TEST_F(MatchPresentation, OutsideABeginAndEndNothingRunsAndASecondBeginDoesNothing) {
  Overlay_UpdateMatchPresentation(1.0f / 60);
  Overlay_EndMatchPresentation();
  EXPECT_TRUE(g_trace.empty());
  Overlay_BeginMatchPresentation();
  // Drops the first begin's steps, so that anything a second begin did would be the only content
  // of the trace.
  g_trace.clear();
  Overlay_BeginMatchPresentation();
  EXPECT_TRUE(g_trace.empty());
  Overlay_EndMatchPresentation();
  g_trace.clear();
  Overlay_UpdateMatchPresentation(1.0f / 60);
  EXPECT_TRUE(g_trace.empty()) << "an update after the end";
}

TEST_F(MatchPresentation, WithoutAScheduleOrWithThePresentationOffTheStandingsAreSkippedButItRuns) {
  Overlay_BeginMatchPresentation();  // no schedule installed
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "standings"), 0);
  EXPECT_EQ(Overlay_IsMatchPresentationStarted(), 1);
  g_trace.clear();
  Overlay_UpdateMatchPresentation(1.0f / 60);
  EXPECT_GT(HubRows(), 0u) << "the hub ticks without standings";
  Overlay_EndMatchPresentation();

  SCHEDULE* schedule = nullptr;
  // A schedule is current this time, so missing standings can only come from the rule word set
  // below.
  ASSERT_NE(StartCurrentGame(&schedule), nullptr);
  GameType_SetStarted(1);
  GameType_SetRuleWord(6, 0x1u);  // the game type switches the presentation off
  g_trace.clear();
  Overlay_BeginMatchPresentation();
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "standings"), 0);
  // The presentation is left running here; TearDown ends it and resets the started state.
  EXPECT_EQ(Overlay_IsMatchPresentationStarted(), 1);
}

TEST_F(MatchPresentation, ThePlayerOfTheGameIsPickedOnceAtTheFirstUpdateWithAMatchValue) {
  EXPECT_EQ(Overlay_GetPlayerOfTheGame(), &g_first) << "none kept yet: the front end's pick";
  // The call above already used up the first pick. Without this reset the kept player would be the
  // second one and the checks below would fail.
  g_picks = 0;
  Overlay_BeginMatchPresentation();
  Overlay_UpdateMatchPresentation(1.0f / 60);
  EXPECT_EQ(g_picks, 0) << "no match value yet";
  g_match_value = 1;
  // The first of the three updates picks and keeps the player; the other two must find him kept
  // and leave the count at 1.
  for (int32_t i = 0; i < 3; ++i) Overlay_UpdateMatchPresentation(1.0f / 60);
  EXPECT_EQ(g_picks, 1);
  EXPECT_EQ(Overlay_GetPlayerOfTheGame(), &g_first);
  EXPECT_EQ(Overlay_GetPresentationContext().player_of_the_game, &g_first);
  Overlay_EndMatchPresentation();
  EXPECT_EQ(Overlay_GetPresentationContext().player_of_the_game, nullptr) << "per match";
}

TEST_F(MatchPresentation, TheSubjectBlockHoldsThreeGamesPerListAndTwoSearchesPerSide) {
  // Only the addresses matter, not the zeros. With three games per list the promo stub hands out
  // entries 0 to 2 and the featured stub 3 to 5, so a mixed-up list shows. The array is static so
  // that stubs without captures can reach it.
  static const int32_t games[6] = {};
  OVERLAY_PRESENTATION_SERVICES& s = Overlay_GetPresentationServices();
  s.Overlay_FillPromoGames = [](const void** list, int32_t count) {
    for (int32_t i = 0; i < count; ++i) list[i] = &games[i];
  };
  s.Overlay_FillFeaturedGames = [](const void** list, int32_t count) {
    for (int32_t i = 0; i < count; ++i) list[i] = &games[3 + i];
  };
  // Answers the same for whichever team is asked, so each entry of the notable list must end up
  // with slot 2 and the first player.
  s.Overlay_FindNotableRecord = [](const TEAMDATA*, int32_t* slot, const PLAYERDATA** player) -> const void* {
    *slot = 2;
    *player = &g_first;
    return &games[0];
  };
  s.Overlay_ResolvePresentationLists = [] { g_trace.push_back("resolve"); };
  // Called directly, without a begin, so the stubs set above are all this test relies on.
  Overlay_SetUpMatchSubjects();
  const OVERLAY_MATCH_SUBJECTS& m = Overlay_GetPresentationContext().subjects;
  EXPECT_EQ(m.promo_games[2], &games[2]);
  EXPECT_EQ(m.featured_games[0], &games[3]);
  for (const OVERLAY_NOTABLE_RECORD& n : m.notable) {
    EXPECT_EQ(n.slot, 2);
    EXPECT_EQ(n.player, &g_first);
  }
  EXPECT_EQ(m.notable_any[0].record, nullptr) << "no any-kind search here";
  // The lists are resolved after the searches and fills, as the last step traced.
  EXPECT_EQ(g_trace.back(), "resolve");
}

}  // namespace match_presentation_test
