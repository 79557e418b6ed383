// The data panels in a fixture match's frames: a substitution the team AI
// makes is paired from its lineup snapshots and paged by the panel the
// rule system's native shows; a second controller's confirm raises its
// join prompt through the overlay registry's own update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/stats/player_channels.h"
#include "league/game_mode/settings/user_setup.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/schedule/schedule.h"
#include "presentation/events/event_queries.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "tests/support/match_fixture.h"

namespace panels_match_test {

// Runs the panels inside live match frames and checks what they show. A frame steps the gameplay,
// updates the panels and then the overlay registry, and draws last, so a panel reacts to the play
// of the same frame. The tests cause one event each, a substitution, a controller's press or a
// shot award, and then step frames until the panel has responded. The service tables are shared
// state: they are saved before they are replaced and put back at the end, in the fixture or, for
// the rating and scorebug tables, in the test that changes them.
constexpr float kDt = 1.0f / 60.0f;
// Buttons pressed by controller slot, read by the input service. The frame helper sets an entry
// for one frame and clears it again.
uint32_t g_pressed[JOIN_PROMPT_SLOTS];
// The join prompt's scene events in the order they were sent, as "in" and "out".
std::vector<std::string> g_scene;

class PANELS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // The current tables are copied before anything is replaced, because tear-down restores them
    // from these copies.
    saved_services_ = Overlay_GetPanelServices();
    saved_sub_ = TeamAI_GetSubstitutionServices();
    saved_schedule_ = RosterData_GetScheduleServices();
    for (uint32_t& p : g_pressed) p = 0;
    g_scene.clear();
    // Starts from the saved table, so only the two game-team lookups change and the other schedule
    // services stay as they were.
    SCHEDULE_SERVICES schedule = saved_schedule_;
    schedule.get_home_game_team = &Player_GetHomeGameTeam;
    schedule.get_away_game_team = &Player_GetAwayGameTeam;
    RosterData_SetScheduleServices(&schedule);
    OVERLAY_PANEL_SERVICES& s = Overlay_GetPanelServices();
    // Reset first, so the table holds just its defaults and the services set below, with nothing
    // carried over from earlier code.
    s = OVERLAY_PANEL_SERVICES{};
    s.Online_GetInputPressed = [](int32_t slot) { return g_pressed[slot]; };
    s.Online_IsControllerSlotFree = [](int32_t slot) { return slot >= 0 && slot < 8 ? 1 : 0; };  // as offline
    s.VelkoMenu_UpdateSceneElements = [](uint32_t element, uint32_t event) {
      // Events of other elements are ignored, and any event of the prompt that is not its in event
      // is logged as "out".
      if (element == JOIN_PROMPT_ELEMENT) g_scene.push_back(event == JOIN_PROMPT_IN_EVENT ? "in" : "out");
    };
    // The team AI's lineup snapshots, as the program wires them.
    TEAMAI_SUBSTITUTION_SERVICES sub = saved_sub_;
    // The team AI passes a game record while the snapshots are stored by team data, so these
    // callbacks convert one to the other. Lineup 1 holds the stint's starting five with its time,
    // lineup 2 the five set later.
    sub.Presentation_GetLineupStintStart = [](const TEAM_GAME_RECORD* team) {
      return Presentation_GetLineup1Time(Player_GetGameTeamData(team));
    };
    sub.Presentation_BeginLineupStint = [](const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5], float time) {
      Presentation_StoreLineup1(Player_GetGameTeamData(team), actors, time);
    };
    sub.Presentation_SetLineup = [](const TEAM_GAME_RECORD* team, GAME_ACTOR* const actors[5]) {
      Presentation_StoreLineup2(Player_GetGameTeamData(team), actors);
    };
    TeamAI_SetSubstitutionServices(&sub);
    // Drops a snapshot left by an earlier test, which could otherwise be paired with this match's
    // players.
    Presentation_ClearLineup1();
    // Comes last, so whatever the start of the possession calls already finds the replaced
    // services.
    offence_ = StartLivePossession(11);
  }
  void TearDown() override {
    // The panels and the registry are shut down while the test's services are still in place. The
    // tables are restored next, and the match itself goes last.
    Overlay_EndMatchDataPanels();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetPanelServices() = saved_services_;
    TeamAI_SetSubstitutionServices(&saved_sub_);
    RosterData_SetScheduleServices(&saved_schedule_);
    Presentation_ClearLineup1();
    GAME_START_TEST::TearDown();
  }
  // One match frame: gameplay, the match's panels, the registry.
  static void Frame(int32_t slot = -1, uint32_t pressed = 0) {
    Player_StepGameFrame(kDt);
    // Set after the gameplay step and cleared at the end of the frame, so the panels and the
    // registry see the press for exactly one frame.
    if (slot >= 0) g_pressed[slot] = pressed;
    Overlay_UpdateMatchDataPanels(kDt);
    Overlay_Update(Overlay_GetManager(), nullptr, kDt, 0);
    Overlay_DrawMatchDataPanels();
    if (slot >= 0) g_pressed[slot] = 0;
  }
  TEAM_GAME_RECORD* offence_ = nullptr;
  OVERLAY_PANEL_SERVICES saved_services_;
  TEAMAI_SUBSTITUTION_SERVICES saved_sub_;
  SCHEDULE_SERVICES saved_schedule_;
};

TEST_F(PANELS_MATCH, ASubstitutionStoppageShowsThePanelWhenTheNativeRuns) {
  Overlay_Init(Overlay_GetManager(), 0, 0);
  Overlay_StartMatchDataPanels();
  ASSERT_EQ(Overlay_IsSubstitutionPanelStarted(), 1);
  for (int32_t f = 0; f < 30; ++f) Frame();
  GAME_ACTOR* leaving = Slot(offence_, 3);
  ASSERT_NE(leaving, nullptr);
  // Read before the swap, because afterwards court slot 3 reports the incoming player's row.
  PLAYERDATA* out = Actor_GetPlayerRow(leaving);
  ASSERT_NE(offence_->first_bench, nullptr);
  PLAYERDATA* in = Actor_GetPlayerRow(offence_->first_bench);
  ASSERT_NE(in, nullptr);
  // Takes the incoming player's row but the leaving player's actor, so the two arguments are of
  // different kinds.
  TeamAI_SubstitutePlayerNow(offence_, in, leaving);
  ASSERT_EQ(Actor_GetPlayerRow(Slot(offence_, 3)), in) << "the bench player took court slot 3";
  EXPECT_EQ(Overlay_IsSubstitutionPanelUp(), 0) << "the rules decide when it shows";

  // The rule system's native, as a rule calls it.
  Overlay_ShowSubstitutions();
  EXPECT_EQ(Overlay_IsSubstitutionPanelUp(), 1);
  const SUBSTITUTION_PAIR* pair = Overlay_GetSubstitutionPair(0);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(Overlay_GetSubstitutionRowCounts(nullptr, nullptr), 1);
  EXPECT_EQ(pair->side, offence_->side_index);
  // Positions are zero-based, so court slot 3 is reported as 2.
  EXPECT_EQ(pair->position, 2) << "court slot 3";
  EXPECT_EQ(pair->incoming, in);
  EXPECT_EQ(pair->outgoing, out);
  // Starts with the phase right after the show and adds an entry only on a change, which leaves
  // the sequence without repeats.
  std::vector<int32_t> phases{Overlay_GetSubstitutionPhase()};
  // The limit of 900 frames is 15 seconds, so a stuck panel ends the loop. The phase is read after
  // the frame that takes the panel down, which is how the closing 0 gets into the list.
  for (int32_t f = 0; f < 900 && Overlay_IsSubstitutionPanelUp(); ++f) {
    Frame();
    if (Overlay_GetSubstitutionPhase() != phases.back()) phases.push_back(Overlay_GetSubstitutionPhase());
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{1, 2, 3, 4, 9, 0}));
}

TEST_F(PANELS_MATCH, ASecondControllersConfirmRaisesItsJoinPrompt) {
  // Sets bit 3 and keeps the word's other bits.
  GameType_SetRuleWord(6, GameType_GetRuleWord(6) | (1u << 3));
  Overlay_Init(Overlay_GetManager(), 0, 0);  // the overlay start starts the prompt
  ASSERT_EQ(Overlay_IsJoinPromptActive(), 1);
  for (int32_t f = 0; f < 10; ++f) Frame();
  EXPECT_TRUE(g_scene.empty());
  Frame(1, JOIN_PROMPT_CONFIRM);
  EXPECT_EQ(Overlay_IsJoinPromptUp(1), 1);
  EXPECT_EQ(Overlay_IsJoinPromptUp(0), 0);
  EXPECT_EQ(Overlay_IsAnyJoinPromptUp(), 1);
  EXPECT_NE(Overlay_FindElement(Overlay_GetManager(), JOIN_PROMPT_ELEMENT, nullptr), nullptr);
  EXPECT_EQ(g_scene, (std::vector<std::string>{"in", "out"})) << "drawn in the frame's late pass";
  // 40 frames are about 0.67 s, enough for the hold to pass before the second confirm.
  for (int32_t f = 0; f < 40; ++f) Frame();
  Frame(1, JOIN_PROMPT_CONFIRM);
  EXPECT_EQ(Overlay_IsJoinPromptUp(1), 0) << "a confirm after the hold takes it down";
}

std::vector<uint32_t> g_rating_played;
// Only its address is used, as a non-null answer to the scorebug's resource lookup.
int32_t g_bug_resource = 0;

TEST_F(PANELS_MATCH, AUsersMadeShotQueuesAGradeChangeAndTheIndicatorReachesStateThree) {
  const int32_t saved_side = GameMode_GetUserSide(0);
  const RATING_INDICATOR_SERVICES saved_rating = Overlay_GetRatingServices();
  const SCOREBUG_SERVICES saved_bug = Overlay_GetScorebugServices();
  // Puts user 0 on side 1 and then gives him the guard, so points for that player's channel count
  // as user 0's.
  GameMode_SetUserSide(0, 1);
  GAME_ACTOR* guard = Slot(offence_, 1);
  Actor_AssignToUser(guard, 0);
  GameType_SetRuleWord(6, GameType_GetRuleWord(6) | (1u << 3));  // one player per user
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, 1);
  SCOREBUG_SERVICES bug = saved_bug;
  bug.VelkoMenu_FindUiResource = [](uint32_t, uint32_t, uint32_t) -> void* { return &g_bug_resource; };
  bug.Overlay_IsScorebugPackageLoaded = [] { return 1; };
  Overlay_SetScorebugServices(&bug);
  // The fixture has no scene content: the element counts as ready and idle
  // and its played animations are recorded.
  RATING_INDICATOR_SERVICES& r = Overlay_GetRatingServices();
  r = RATING_INDICATOR_SERVICES{};
  r.IsSceneReady = [](OVERLAY_ELEMENT*) { return 1; };
  r.IsSceneIdle = [](OVERLAY_ELEMENT*) { return 1; };
  r.PlayAnimation = [](OVERLAY_ELEMENT*, uint32_t a) { g_rating_played.push_back(a); };
  r.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
  // Passes the rules' score changes on to the indicator's queue. The order differs: the rules give
  // channel and flags before the two scores, while the queue takes the scores first.
  Rules_SetScoreChangeListener([](int32_t user, int32_t channel, uint32_t flags, float before, float after) {
    Overlay_QueueGradeChangeEvent(user, before, after, channel, static_cast<int32_t>(flags), 0);
  });
  g_rating_played.clear();
  Overlay_Init(Overlay_GetManager(), 0, 0);
  Overlay_StartScorebug();
  Overlay_ShowScorebug();
  Overlay_StartMatchDataPanels();
  ASSERT_EQ(Overlay_IsRatingStarted(), 1);
  ASSERT_EQ(Overlay_GetRatingUserSlot(), 0);
  for (int32_t f = 0; f < 5; ++f) Frame();
  ASSERT_EQ(Overlay_GetRatingState(), 2);
  // The rules' award for the user's made shot (shot channel 10).
  const int32_t user = Rules_GetPlayerChannelIndex(guard);
  ASSERT_EQ(user, 0);
  // The award goes through the rules, so the queued event checked next proves that the listener is
  // connected.
  Rules_AddPlayerChannelPoints(user, 10, 0, 8.0f);
  ASSERT_EQ(Overlay_CountRatingEvents(), 1) << "a kind-8 event";
  bool reached = false;
  // Steps at most 120 frames, which is 2 seconds. State 4 is accepted as well as 3, so having
  // moved on by one state still counts.
  for (int32_t f = 0; f < 120 && !reached; ++f) {
    Frame();
    reached = Overlay_GetRatingState() == 3 || Overlay_GetRatingState() == 4;
  }
  EXPECT_TRUE(reached) << "the indicator showed the grade change";
  // Searches the whole list, since the expected animation need not be the last one played.
  EXPECT_NE(std::find(g_rating_played.begin(), g_rating_played.end(), 0x20743168u), g_rating_played.end());
  EXPECT_GT(Overlay_GetCurrentGrade(), Overlay_GetShownGrade(75.0f));

  // The listener goes first, so nothing done during the clean-up can queue another grade change.
  Rules_SetScoreChangeListener(nullptr);
  Overlay_EndMatchDataPanels();
  Overlay_StopScorebug();
  Overlay_GetRatingServices() = saved_rating;
  Overlay_SetScorebugServices(&saved_bug);
  GameMode_SetUserSide(0, saved_side);
}

}  // namespace panels_match_test
