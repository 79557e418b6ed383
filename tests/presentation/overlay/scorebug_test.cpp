// The scorebug manager and the main-game scorebug over a live element of
// the registry whose scene events are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/scorebug/scorebug_packages.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/telemetry.h"
#include "script/bind/script_value.h"

namespace scorebug_test {

// No package is loaded here. The services are lambdas that read the fixture's fields through
// world, so a test sets a clock or a flag, calls Step, and compares the recorded events. StartLive
// makes the element look like one whose scene is ready, which spares the tests the loading frames.
class Scorebug : public ::testing::Test {
 public:
  void SetUp() override {
    // Set before the services are installed, because lambdas without captures reach the fixture
    // through this pointer.
    world = this;
    // The current game type comes first: the rule words and the state written next are meant for
    // it.
    GameType_SetCurrent(&type);
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, 1);
    GameType_SetRuleWord(0, 1);  // a shot clock
    GameType_SetState(10);       // live play
    Overlay_Init(Overlay_GetManager(), 0, 0);
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_SendElementEvent = [](OVERLAY_ELEMENT*, uint32_t event) { world->events.push_back(event); };
    // Finds the same dummy for every name except the one in missing. The dummy is an int, so just
    // its address may be used.
    s.VelkoMenu_FindUiResource = [](uint32_t, uint32_t name, uint32_t) -> void* {
      return world->missing == name ? nullptr : &world->resource;
    };
    s.Overlay_IsScorebugPackageLoaded = [] { return world->package; };
    s.Rules_GetShotClock = [] { return world->shot; };
    s.Rules_GetGameClock = [] { return world->game; };
    s.Rules_IsGameClockHeld = [] { return world->held; };
    // Other material parameters are let through unrecorded, which leaves colours holding tints
    // alone.
    s.Gfx_SetModelMaterialColour = [](void*, uint32_t parameter, uint32_t colour) {
      if (parameter == SCOREBUG_TINT_PARAMETER) world->colours.push_back(colour);
    };
    Overlay_SetScorebugServices(&s);
  }
  void TearDown() override {
    // Stopped while the fixture's services and the registry still stand.
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_SetScorebugServices(nullptr);
    // type is a member of this fixture, so the pointer to it must be gone before the fixture is
    // destroyed.
    GameType_SetCurrent(nullptr);
  }
  // Started with its element made live as the registry leaves a ready scene.
  SCOREBUG_MAIN_GAME* StartLive() {
    Overlay_StartScorebug();
    SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
    // An update of zero seconds has the scorebug make its element without moving any timer on.
    Overlay_UpdateScorebug(0.0f);
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
    // An EXPECT with a guard, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_NE(e, nullptr);
    if (e) {
      // Done by hand in place of the registry's loading.
      e->state = OVERLAY_STATE_READY;
      e->ui_scene = 1;
      e->scene = reinterpret_cast<UI_SCENE_NODE*>(&resource);
    }
    // Drops what the start has sent, such as the out event that goes with a scene's loading, so
    // tests begin with an empty list.
    events.clear();
    return s;
  }
  void Step(float dt = 1.0f / 60.0f) { Overlay_UpdateScorebug(dt); }
  int32_t Count(uint32_t event) const {
    int32_t n = 0;
    for (uint32_t e : events) n += e == event;
    return n;
  }

  // Points at the running test's fixture; each SetUp replaces it.
  static inline Scorebug* world = nullptr;
  GAMETYPE_REPLAY type;
  int32_t resource = 0;
  // The name hash that VelkoMenu_FindUiResource answers with null; 0 leaves the scene findable.
  uint32_t missing = 0;
  int32_t package = 1, held = 0;
  // The shot clock starts below the game clock; with it above, the scorebug counts it as off and
  // gives no cues.
  float shot = 24.0f, game = 600.0f;
  std::vector<uint32_t> events;
  std::vector<uint32_t> colours;
};

// Kinds without a scorebug leave the manager inactive: no object, no effect from a show. The
// largest word, 0xFFFFFFFF, turns into -1 in the cast and must be refused as well.
TEST_F(Scorebug, TheRulesKindPicksTheScorebugAndOtherKindsStartNone) {
  const uint32_t none[] = {0, 5, 13, 0xFFFFFFFFu};
  for (uint32_t kind : none) {
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, kind);
    Overlay_StartScorebug();
    EXPECT_EQ(Overlay_IsScorebugActive(), 0) << kind;
    EXPECT_EQ(Overlay_GetScorebug(), nullptr) << kind;
    Overlay_ShowScorebug();
    EXPECT_EQ(Overlay_IsScorebugVisible(), 0) << kind;
    EXPECT_EQ(Overlay_GetScorebugOfKind(static_cast<int32_t>(kind)), nullptr);
  }
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, 5);
  Overlay_StartScorebug();
  EXPECT_EQ(Overlay_GetScorebugKind(), 5);  // the kind stays readable while inactive
  SCRIPT_VALUE v = {};
  EXPECT_EQ(Overlay_ScriptGetScorebugKind(&v), 1);

  GameType_SetRuleWord(SCOREBUG_RULE_WORD, 1);
  Overlay_StartScorebug();
  EXPECT_EQ(Overlay_IsScorebugActive(), 1);
  EXPECT_EQ(Overlay_GetScorebug(), Overlay_GetMainGameScorebug());
  // A lookup by kind answers for the kind asked, not for whichever scorebug is running.
  EXPECT_EQ(Overlay_GetScorebugOfKind(2), nullptr);
  Overlay_StopScorebug();
  EXPECT_EQ(Overlay_IsScorebugActive(), 0);
  EXPECT_EQ(Overlay_GetScorebugKind(), 0);
  EXPECT_EQ(Overlay_GetScorebug(), nullptr);
}

// Visibility comes from a count of shows less hides, with the hold on top of it.
TEST_F(Scorebug, ShowsAndHidesNestTheHoldHidesAndOnlyPrioritiesZeroToNineApply) {
  Overlay_StartScorebug();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);  // a reset leaves it hidden
  Overlay_ShowScorebug();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  // From a count of 1, two hides and a show leave 0, still hidden; the next show brings it back to
  // 1.
  Overlay_HideScorebug();
  Overlay_HideScorebug();
  Overlay_ShowScorebug();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  Overlay_ShowScorebug();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  // The hold hides without touching the count, so releasing it makes the bar visible again with no
  // further show.
  Overlay_SetScorebugHold(1);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  EXPECT_EQ(Overlay_GetScorebugHold(), 1u);
  Overlay_SetScorebugHold(0);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);

  SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
  ASSERT_NE(s, nullptr);
  // Values outside 0 to 9 leave the 9 a reset gives. 0x10A is refused because its low byte is 10,
  // although 0x105 below passes as 5.
  for (int32_t p : {10, -1, 0x10A}) {
    Overlay_SetScorebugPriority(p);
    EXPECT_EQ(s->priority, 9) << p;
  }
  Overlay_SetScorebugPriority(0x105);  // taken as the signed byte 5
  EXPECT_EQ(s->priority, 5);
  // A second start re-reads the kind and resets the object.
  Overlay_StartScorebug();
  EXPECT_EQ(s->priority, 9);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
}

// State 1 is out and 2 is in; one event goes with each change between them, and a step without a
// change sends nothing.
TEST_F(Scorebug, ComesInWhenWantedAndGoesOutWhenHiddenOrTheGameStateSuppressesIt) {
  SCOREBUG_MAIN_GAME* s = StartLive();
  ASSERT_NE(s, nullptr);
  Step();
  // The element is ready but no show has been asked for, so the bar stays out and silent.
  EXPECT_EQ(s->state, 1);
  EXPECT_TRUE(events.empty());
  Overlay_ShowScorebug();
  Step();
  EXPECT_EQ(s->state, 2);
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_IN});
  // Both game states take the bar out although the show still counts, so returning to live play
  // brings it in without a new show.
  for (int32_t state : {1, 3}) {
    events.clear();
    GameType_SetState(state);
    Step();
    EXPECT_EQ(s->state, 1) << state;
    EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_OUT});
    GameType_SetState(10);
    Step();
    EXPECT_EQ(s->state, 2);
  }
  // Nothing happens while the package is not loaded.
  package = 0;
  // With the package loaded this hide would send the out event; without it the update leaves state
  // and events as they were.
  Overlay_HideScorebug();
  events.clear();
  Step();
  EXPECT_EQ(s->state, 2);
  EXPECT_TRUE(events.empty());
}

// The scene is looked for again on each update, so one that turns up late is still taken.
TEST_F(Scorebug, AMissingSceneKeepsItTryingAndShowsNothing) {
  // Has to be set before the first update, which would otherwise find the scene.
  missing = SCOREBUG_MAIN_SCENE;
  Overlay_StartScorebug();
  Overlay_ShowScorebug();
  for (int32_t i = 0; i < 3; ++i) Step();
  SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
  EXPECT_EQ(s->scene, nullptr);
  EXPECT_EQ(s->state, 1);
  EXPECT_TRUE(events.empty());
  missing = 0;
  Step();
  EXPECT_NE(s->scene, nullptr);
  // The bar was already wanted, yet the step that finds the scene sends the out event alone and
  // leaves the in event for later.
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_OUT});  // sent once as the scene loads
}

// The cues follow the clock's readings, not the step's length: each whole second from 8 down to 1
// cues once as the reading passes it, and reaching 0 cues the expiry once.
TEST_F(Scorebug, TheShotClockCountsEightToOneAndExpiresOnceThenRearmsAfterAReset) {
  SCOREBUG_MAIN_GAME* s = StartLive();
  Overlay_ShowScorebug();
  Step();
  events.clear();
  // 24 s down to 0 at one frame per 0.05 s, then a second at 0 and a reset.
  for (int32_t i = 480; i >= 0; --i) {
    shot = i * 0.05f;
    Step();
  }
  // One more update at 0, which must not expire the clock a second time.
  Step();
  const std::vector<uint32_t> counted = events;
  // Eight steps, for 8, 7, 6, 5, 4, 3, 2 and 1, then the one expiry.
  std::vector<uint32_t> expected(8, SCOREBUG_EVENT_SHOT_CLOCK_STEP);
  expected.push_back(SCOREBUG_EVENT_SHOT_CLOCK_EXPIRED);
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(s->armed, 0);
  // From 3 s back to 24 s the threshold returns to 8.
  shot = 3.0f;
  // The reading of 3 has to be seen by an update first, so that the jump to 24 shows up as a
  // reset.
  Step();
  shot = 24.0f;
  Step();
  EXPECT_EQ(s->threshold, 8.0f);
  EXPECT_EQ(s->armed, 1);
  // With the shot clock above the game clock (off), no cue.
  events.clear();
  game = 5.0f;
  // Runs from 8.0 s down to 5.5 s, all above the game clock's 5 s, so thresholds are passed
  // without an event.
  for (int32_t i = 160; i >= 110; --i) {
    shot = i * 0.05f;
    Step();
  }
  EXPECT_TRUE(events.empty());
  // Held game clock: only the expiry may come.
  game = 600.0f;
  held = 1;
  // 7.5 and 6.5 would each cue a step with the game clock running; while it is held, the 0 alone
  // gives an event.
  for (float v : {7.5f, 6.5f, 0.0f}) {
    shot = v;
    Step();
  }
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_SHOT_CLOCK_EXPIRED});
}

// A post waits in pending_channel until an update shows it, and a shown channel stays busy after
// its end event until the scene reports its panels finished. The last argument of a post is its
// time on screen in seconds.
TEST_F(Scorebug, ChannelsDropInterruptAndWaitForTheScenesEndReport) {
  SCOREBUG_MAIN_GAME* s = StartLive();
  Overlay_ShowScorebug();
  Step();
  const SCOREBUG_CHANNEL_ROW& stat = Overlay_GetScorebugChannelRow(5);
  s->PostNotification(5, 3, 4.0f);
  events.clear();
  Step();
  EXPECT_EQ(events, std::vector<uint32_t>{stat.start_event});
  EXPECT_EQ(s->channels[5].shown, 1);
  // A stat flash on 3 while 5 shows is dropped; a post on 11 ends 5 at once.
  s->PostNotification(3, 0, 2.0f);
  // 0 means nothing is waiting, which is how a dropped post shows.
  EXPECT_EQ(s->pending_channel, 0);
  events.clear();
  s->PostNotification(11, 0, 2.0f);
  // The end event is sent from inside the post itself, before a further update.
  EXPECT_EQ(events, std::vector<uint32_t>{stat.end_event});
  EXPECT_EQ(s->pending_channel, 11);
  Step();  // 5's panel has not reported its end: 11 waits
  EXPECT_EQ(s->channels[11].shown, 0);
  // Stands in for the scene's own report; without it channel 11 would go on waiting.
  Overlay_RouteScorebugUiEvent(SCOREBUG_UI_PANELS_FINISHED);
  events.clear();
  Step();
  EXPECT_EQ(s->channels[11].shown, 1);
  EXPECT_EQ(events, std::vector<uint32_t>{Overlay_GetScorebugChannelRow(11).start_event});
  // 10 while 11 shows is dropped, and the same channel again.
  s->PostNotification(10, 0, 2.0f);
  s->PostNotification(11, 0, 2.0f);
  EXPECT_EQ(s->pending_channel, 0);
  // Its timer runs out: the end event, and until the scene's report the
  // channel still refuses itself.
  events.clear();
  // 130 steps are about 2.17 s, enough to run out the 2 s of the post.
  for (int32_t i = 0; i < 130; ++i) Step();
  EXPECT_EQ(Count(Overlay_GetScorebugChannelRow(11).end_event), 1);
  // The end event alone does not free the channel: the same post is refused here and accepted
  // after the report.
  s->PostNotification(11, 0, 2.0f);
  EXPECT_EQ(s->pending_channel, 0);
  Overlay_RouteScorebugUiEvent(SCOREBUG_UI_PANELS_FINISHED);
  s->PostNotification(11, 0, 2.0f);
  EXPECT_EQ(s->pending_channel, 11);
}

// The timeout panel has no running time; it closes through HideTimeoutPanel, and then one update
// later than the other channels.
TEST_F(Scorebug, TheTimeoutPanelStaysUntilItsHideClosesItOnTheNextUpdate) {
  SCOREBUG_MAIN_GAME* s = StartLive();
  Overlay_ShowScorebug();
  Step();
  s->ShowTimeoutPanel(0);
  Step();
  const SCOREBUG_CHANNEL_ROW& t = Overlay_GetScorebugChannelRow(SCOREBUG_TIMEOUT_CHANNEL);
  EXPECT_EQ(s->channels[SCOREBUG_TIMEOUT_CHANNEL].shown, 1);
  events.clear();
  // Ten seconds of updates, far longer than the posts in the other tests last.
  for (int32_t i = 0; i < 600; ++i) Step();
  EXPECT_EQ(Count(t.end_event), 0);
  s->HideTimeoutPanel();
  EXPECT_EQ(Count(t.end_event), 0);  // channels 0..11 only
  // The hide sends one end event for each channel below the timeout's own number, which makes
  // their count equal to that number.
  EXPECT_EQ(static_cast<int32_t>(events.size()), SCOREBUG_TIMEOUT_CHANNEL);
  events.clear();
  Step();
  EXPECT_EQ(events, std::vector<uint32_t>{t.end_event});
}

TEST_F(Scorebug, ScoreCuesBannerStagesAndTheDimmedTint) {
  SCOREBUG_MAIN_GAME* s = StartLive();
  Overlay_ShowScorebug();
  Step();
  events.clear();
  // A change of no points is no score and cues nothing.
  s->CueScoreChange(0, 1);
  EXPECT_TRUE(events.empty());
  const struct {
    int32_t points, first;
    uint32_t event;
  } cues[] = {{3, 1, SCOREBUG_EVENT_FIRST_TEAM_THREE},
              {2, 1, SCOREBUG_EVENT_FIRST_TEAM_TWO},
              {1, 0, SCOREBUG_EVENT_SECOND_TEAM_TWO},
              {4, 0, SCOREBUG_EVENT_SECOND_TEAM_THREE}};
  for (const auto& c : cues) {
    events.clear();
    s->CueScoreChange(c.points, c.first);
    EXPECT_EQ(events, std::vector<uint32_t>{c.event}) << c.points;
  }
  // The banner: show, the first stage's end shows again, the second's hides.
  events.clear();
  s->ShowBanner(0.5f, 0.5f);
  // Each half-second stage takes about 30 steps, so 70 run through both and past the hide.
  for (int32_t i = 0; i < 70; ++i) Step();
  EXPECT_EQ(events, (std::vector<uint32_t>{SCOREBUG_EVENT_BANNER_SHOW, SCOREBUG_EVENT_BANNER_SHOW,
                                           SCOREBUG_EVENT_BANNER_HIDE}));
  // Alpha is the fraction of 255: 0.2 gives 51, or 0x33, the same alpha the dimmed bar is tinted
  // with below.
  EXPECT_EQ(Overlay_GetScorebugTintColour(0.2f) >> 24, 51u);
  EXPECT_EQ(Overlay_GetScorebugTintColour(1.0f), 0xFFFFFFFFu);
  colours.clear();
  s->dimmed = 1;
  Step();
  ASSERT_FALSE(colours.empty());
  for (uint32_t c : colours) EXPECT_EQ(c, 0x33FFFFFFu);
}

TEST_F(Scorebug, AChannelNinePostAddsItsWholeSecondsToTheTelemetry) {
  OVERLAY_TELEMETRY_SERVICES saved = Overlay_GetTelemetryServices();
  Overlay_InitTelemetry();
  // Answers 1 for the enabling key alone; with it and a signed-in user the recording starts, as
  // asserted below.
  Overlay_GetTelemetryServices().Tangler_GetServiceValue = [](uint32_t key) -> uint64_t {
    return key == OVERLAY_TELEMETRY_ENABLE_KEY ? 1 : 0;
  };
  Overlay_GetTelemetryServices().Online_GetSignedInUserId = [] { return uint64_t{7}; };
  Overlay_GetTelemetryServices().Online_UploadContent = nullptr;
  Overlay_BeginTelemetry();
  ASSERT_EQ(Overlay_IsTelemetryRecording(), 1);
  SCOREBUG_MAIN_GAME* s = StartLive();
  s->PostNotification(9, 0, 4.75f);
  const uint8_t* r = Overlay_GetPopupTelemetryRecord();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r[6], 4);
  EXPECT_EQ(r[2], 1);
  // Channel 9's post is still waiting; it is removed by hand so that it has no say in whether 11
  // is taken.
  s->pending_channel = 0;
  s->PostNotification(11, 0, 2.2f);
  EXPECT_EQ(r[8], 1);
  EXPECT_EQ(r[9], 2);
  s->CueCoachDunkUnlock();
  EXPECT_EQ(r[10], 1);
  Overlay_EndTelemetry();
  // Put back from the copy, since the lines above changed the services in place.
  Overlay_GetTelemetryServices() = saved;
}

// A tenth of each side is left as margin, half on either edge: 1280 gives 64 and 1152 of width,
// 720 gives 36 and 648 of height.
TEST_F(Scorebug, TheBarRectangleIsTheLayoutMappedIntoTheNinetyPercentArea) {
  // 1280 x 720: the layout's 853 x 480 units fill 1152 x 648 from (64, 36).
  EXPECT_EQ(Overlay_IsPointInsideBar(64.0f, 36.0f, 0, 0, 100, 50, 1280, 720), 1);
  EXPECT_EQ(Overlay_IsPointInsideBar(63.0f, 36.0f, 0, 0, 100, 50, 1280, 720), 0);
  // The far corner lies at 64 + 1152 = 1216 and 36 + 648 = 684. Points on the edge count as
  // inside; one pixel further does not.
  EXPECT_EQ(Overlay_IsPointInsideBar(1216.0f, 684.0f, 0, 0, 853, 480, 1280, 720), 1);
  EXPECT_EQ(Overlay_IsPointInsideBar(1217.0f, 684.0f, 0, 0, 853, 480, 1280, 720), 0);
  // Arguments 1 to 25 map to the argument plus 6; outside that range the answer is -1.
  EXPECT_EQ(Overlay_GetScorebugArgumentLook(1), 7);
  EXPECT_EQ(Overlay_GetScorebugArgumentLook(25), 31);
  EXPECT_EQ(Overlay_GetScorebugArgumentLook(0), -1);
  EXPECT_EQ(Overlay_GetScorebugArgumentLook(26), -1);
}

// The callback answers -1 or 0 for a part it knows. The calling team's parts get -1 when the team
// is marked, the league mode is 0 and the timeout value is 0; the other part then gets 0, and the
// reverse holds otherwise.
TEST_F(Scorebug, TheTimeoutPanelsPartsFollowTheCallingTeamTheModeTheValueAndTheChoice) {
  // Static so that the lambdas below can read them without a capture.
  static int32_t marked = 0, league = 0, choice = 0;
  SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
  s.Rules_IsTimeoutTeamMarked = [] { return marked; };
  s.GameMode_GetLeagueMode = [] { return league; };
  s.Overlay_GetTimeoutChoice = [] { return choice; };
  Overlay_SetScorebugServices(&s);
  // 7 is neither answer the callback gives, so a value left unwritten would be noticed.
  int32_t visible = 7;
  EXPECT_EQ(Overlay_ScorebugTimeoutCallback(0x616b8e8eu, &visible), 0) << "no main-game scorebug";
  Overlay_StartScorebug();
  SCOREBUG_MAIN_GAME* bug = Overlay_GetMainGame();
  // The first two rows differ in the choice alone: 1 turns on the full part, 0 the short one. The
  // last three each change one condition, which turns off both whatever the choice.
  const struct {
    int32_t marked, league, value, choice;
    int32_t team, other, full, short_;  // 0x616b8e8e, 0xe16dffa5, 0x69f68b6d, 0xe21dd283
  } cases[] = {{1, 0, 0, 1, -1, 0, -1, 0}, {1, 0, 0, 0, -1, 0, 0, -1}, {0, 0, 0, 1, 0, -1, 0, 0},
               {1, 3, 0, 1, 0, -1, 0, 0}, {1, 0, 2, 1, 0, -1, 0, 0}};
  for (const auto& c : cases) {
    marked = c.marked;
    league = c.league;
    choice = c.choice;
    bug->timeout_value = c.value;
    const struct {
      // Three parts share the team column, so they have to be switched together.
      uint32_t part;
      int32_t expected;
    } parts[] = {{0x616b8e8eu, c.team}, {0x166cbe18u, c.team}, {0xf862df34u, c.team},
                 {0xe16dffa5u, c.other}, {0x69f68b6du, c.full}, {0xe21dd283u, c.short_}};
    for (const auto& p : parts) {
      ASSERT_EQ(Overlay_ScorebugTimeoutCallback(p.part, &visible), 1);
      EXPECT_EQ(visible, p.expected) << std::hex << p.part << " case " << c.marked << c.league << c.value;
    }
  }
  // An unknown part is reported as not handled.
  EXPECT_EQ(Overlay_ScorebugTimeoutCallback(0x12345678u, &visible), 0);
}

// An anchored team stays until the timeout panel clears it. Its figures are read from the rules'
// scoring runs: the longest run and the start time at the same index.
TEST_F(Scorebug, TheRulesAnchorOneSideUntilTheTimeoutPanelClearsItAndItsRunFiguresFollowTheRuns) {
  static TEAMDATA home{}, away_team{};
  static TEAMDATA* teams[2] = {&home, &away_team};
  const GAMEPLAY_MATCH_TEAMS saved = Player_GetMatchTeams();
  GAMEPLAY_MATCH_TEAMS t = saved;
  t.home_team = [] { return teams[0]; };
  t.away_team = [] { return teams[1]; };
  Player_SetMatchTeams(&t);
  // These arrays belong to the rules and outlive the test, so their contents are copied out here
  // and put back at the end.
  int32_t* away = Rules_GetScoringRunValues(1);
  float* away_times = Rules_GetScoringRunStartTimes(1);
  int32_t saved_runs[RULES_SCORING_RUN_VALUES];
  float saved_times[RULES_SCORING_RUN_VALUES];
  std::copy(away, away + RULES_SCORING_RUN_VALUES, saved_runs);
  std::copy(away_times, away_times + RULES_SCORING_RUN_VALUES, saved_times);
  std::fill(away, away + RULES_SCORING_RUN_VALUES, 0);
  // Runs of 9, 0 and 12: the longest is at index 2, whose start time, 314, is the run value
  // expected below.
  away[0] = 9;
  away[2] = 12;
  away_times[2] = 314.0f;

  Overlay_ScriptAnchorTeam(0);  // no scorebug yet: nothing
  SCOREBUG_MAIN_GAME* bug = StartLive();
  Overlay_ScriptAnchorTeam(0);
  EXPECT_EQ(bug->anchored_team, teams[1]) << "0 anchors the away side";
  Overlay_ScriptAnchorTeam(1);
  EXPECT_EQ(bug->anchored_team, teams[1]) << "a team stays anchored";
  EXPECT_EQ(bug->GetTeamRunCount(teams[1]), 12);
  // For a team other than the anchored one the count comes back as the index of the longest run,
  // 2, not its length.
  EXPECT_EQ(bug->GetTeamRunCount(teams[0]), 2) << "another team reads the index";
  EXPECT_EQ(bug->GetTeamRunValue(), 314.0f);
  away[1] = 15;  // figures are taken again on every read
  EXPECT_EQ(bug->GetTeamRunCount(teams[1]), 15);
  bug->ShowTimeoutPanel(0);
  // Showing the panel drops the anchor, which is what allows the home side to be anchored next.
  EXPECT_EQ(bug->anchored_team, nullptr);
  Overlay_ScriptAnchorTeam(1);
  EXPECT_EQ(bug->anchored_team, teams[0]);

  std::copy(saved_runs, saved_runs + RULES_SCORING_RUN_VALUES, away);
  std::copy(saved_times, saved_times + RULES_SCORING_RUN_VALUES, away_times);
  Player_SetMatchTeams(&saved);
}

TEST_F(Scorebug, ThePackageOfTheRulesKindIsAcquiredUnderTheNameAndAKindOutsideTheTableAcquiresNothing) {
  struct ACQUIRED {
    uint32_t key;
    std::u16string path;
  };
  static std::vector<ACQUIRED> acquired;
  acquired.clear();
  const OVERLAY_HUB_SERVICES saved = Overlay_GetHubServices();
  Overlay_GetHubServices().GameMode_AcquireSharedResource = [](uint32_t key, const char16_t* path, int32_t, int32_t,
                                                               void (*)(int32_t, SHARED_RESOURCE_ENTRY*)) -> int32_t {
    // The path is copied into a string, so the later comparison does not rest on the caller's
    // pointer.
    acquired.push_back({key, path});
    return 1;
  };
  // Kinds 1 and 9 have a package of their own; 0, 13 and -1 acquire nothing and return 0.
  const struct {
    uint32_t kind;
    const char16_t* path;  // null: nothing acquired
  } cases[] = {{1, u"newscorebug.iff"}, {9, u"greatestplayersscorebug6070.iff"}, {0, nullptr}, {13, nullptr},
               {0xFFFFFFFFu, nullptr}};
  for (const auto& c : cases) {
    acquired.clear();
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, c.kind);
    EXPECT_EQ(Overlay_AcquireScorebugPackage(OVERLAY_PACKAGE_SCOREBUG), c.path ? 1 : 0) << c.kind;
    ASSERT_EQ(acquired.size(), c.path ? 1u : 0u) << c.kind;
    if (c.path) {
      EXPECT_EQ(acquired[0].key, OVERLAY_PACKAGE_SCOREBUG);
      EXPECT_EQ(acquired[0].path, std::u16string(c.path));
    }
  }
  EXPECT_EQ(Overlay_GetScorebugPackageRow(13), nullptr);
  EXPECT_EQ(Overlay_GetScorebugPackageRow(-1), nullptr);

  // The release: the three names, then the front end's shared context.
  static std::vector<uint32_t> released;
  released.clear();
  Overlay_GetHubServices().GameMode_ReleaseSharedResource = [](uint32_t name) { released.push_back(name); };
  // Recorded as 0 so that its place after the three releases can be checked in the same list.
  Overlay_GetHubServices().FrontEndPage_UnloadSharedContext = [] { released.push_back(0); };
  Overlay_ReleaseScorebugPackages();
  EXPECT_EQ(released, (std::vector<uint32_t>{0x1286331Du, 0x1B33F9FFu, 0xD1220429u, 0}));
  // The hub's services were changed through a reference, so the saved copy has to be written back
  // for later tests.
  Overlay_GetHubServices() = saved;
}

}  // namespace scorebug_test
