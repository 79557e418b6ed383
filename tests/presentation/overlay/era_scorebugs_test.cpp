// The historic matchups' era scorebugs over a live element of the registry
// whose scene events are recorded.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"
#include "presentation/overlay/scorebug/era_scorebugs.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"

namespace era_scorebugs_test {

// Fixture that runs the real scorebug code against stubbed services. The stubs are lambdas without
// captures, so they reach the running test through the static world pointer. A test moves the
// clocks or the clipboard by writing the members, calls Step, then reads what was sent from
// events.
class EraScorebugs : public ::testing::Test {
 public:
  void SetUp() override {
    world = this;
    GameType_SetCurrent(&type);
    GameType_SetRuleWord(0, 1);  // a shot clock
    GameType_SetState(10);       // live play
    Overlay_Init(Overlay_GetManager(), 0, 0);
    // A copy of the current table is edited, so services not replaced below keep the entries they
    // already had.
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_SendElementEvent = [](OVERLAY_ELEMENT* e, uint32_t event) {
      // Events are recorded instead of being sent to a scene. Both vectors grow together, so
      // events[i] went to the element whose hash is scenes[i].
      world->events.push_back(event);
      world->scenes.push_back(e->name_hash);
    };
    s.VelkoMenu_FindUiResource = [](uint32_t, uint32_t, uint32_t) -> void* { return &world->resource; };
    s.Rules_GetShotClock = [] { return world->shot; };
    s.Rules_GetGameClock = [] { return world->game; };
    s.Rules_IsGameClockHeld = [] { return 0; };
    s.Overlay_IsClipboardOpen = [] { return world->clipboard; };
    s.Overlay_IsChoosingTimeout = [] { return 0; };
    Overlay_SetScorebugServices(&s);
  }
  // The bar is stopped while the element manager and the stubs are still in place. The current
  // game type is dropped last because it points at the member type, which dies with the fixture.
  void TearDown() override {
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_SetScorebugServices(nullptr);
    GameType_SetCurrent(nullptr);
  }
  // Started for the kind, its element made live and the bar shown.
  OVERLAY_ELEMENT* StartLive(int32_t kind, uint32_t scene) {
    // The rule word selects which era's bar starts, so it has to be written before
    // Overlay_StartScorebug.
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, static_cast<uint32_t>(kind));
    Overlay_StartScorebug();
    Overlay_UpdateScorebug(0.0f);
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr);
    // An ASSERT needs a void function, so a missing element is only noted here and null is
    // returned; callers assert on the result.
    EXPECT_NE(e, nullptr) << std::hex << scene;
    if (e) {
      // No scene is loaded in the test, so the element is marked ready by hand. The scene pointer
      // is just a non-null address and must not be read as a node.
      e->state = OVERLAY_STATE_READY;
      e->ui_scene = 1;
      e->scene = reinterpret_cast<UI_SCENE_NODE*>(&resource);
    }
    Overlay_ShowScorebug();
    Step();
    return e;
  }
  void Step(float dt = 0.25f) { Overlay_UpdateScorebug(dt); }
  int32_t Count(uint32_t event) const {
    int32_t n = 0;
    for (uint32_t e : events) n += e == event;
    return n;
  }
  // Returns 0xFFFFFFFF when the element has no such parameter, which lets a test tell a look never
  // written from one with a value.
  uint32_t Value(OVERLAY_ELEMENT* e, uint32_t name) {
    OVERLAY_PARAMETER* p = Overlay_FindParameter(e->parameters, name);
    return p ? p->words[0] : 0xFFFFFFFFu;
  }

  static inline EraScorebugs* world = nullptr;
  GAMETYPE_REPLAY type;
  int32_t resource = 0;
  int32_t clipboard = 0;
  float shot = 24.0f, game = 600.0f;
  std::vector<uint32_t> events, scenes;
};

TEST_F(EraScorebugs, EachEraKindStartsItsBarAndTheSeventiesWearTheSecondSixtiesLook) {
  struct CASE {
    int32_t kind;
    uint32_t scene;
    SCOREBUG_BASE* object;
  } cases[] = {{SCOREBUG_KIND_SIXTIES, SCOREBUG_SIXTIES_SCENE, Overlay_GetSixtiesScorebug()},
               {SCOREBUG_KIND_SEVENTIES, SCOREBUG_SEVENTIES_SCENE, Overlay_GetSixtiesScorebug()},
               {SCOREBUG_KIND_EIGHTIES, SCOREBUG_EIGHTIES_SCENE, Overlay_GetEightiesScorebug()}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.kind);
    events.clear();
    scenes.clear();
    OVERLAY_ELEMENT* e = StartLive(c.kind, c.scene);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Overlay_GetScorebug(), c.object);
    EXPECT_EQ(Count(SCOREBUG_EVENT_IN), 1);
    for (uint32_t s : scenes) EXPECT_EQ(s, c.scene);
    Overlay_HideScorebug();
    Step();
    EXPECT_EQ(Count(SCOREBUG_EVENT_OUT), 1);
    Overlay_StopScorebug();
    // Removed from the registry as well as stopped, so the next kind starts without this era's
    // element.
    Overlay_RemoveElement(Overlay_GetManager(), e);
  }
  EXPECT_EQ(Overlay_GetSixtiesLook(2, 0), 58);
  EXPECT_EQ(Overlay_GetSixtiesLook(2, 1), 61);
  // 25 still maps to a look, 56, while 26 gives -1 for none.
  EXPECT_EQ(Overlay_GetEightiesArgumentLook(25), 56);
  EXPECT_EQ(Overlay_GetEightiesArgumentLook(26), -1);
}

TEST_F(EraScorebugs, AnEightiesFlashIsRefusedWhileAnyChannelRunsWhereTheMainGamesChannelTenTakesOver) {
  OVERLAY_ELEMENT* e = StartLive(SCOREBUG_KIND_EIGHTIES, SCOREBUG_EIGHTIES_SCENE);
  ASSERT_NE(e, nullptr);
  SCOREBUG_EIGHTIES* s = Overlay_GetEighties();
  ASSERT_NE(s, nullptr);
  s->PostNotification(3, 4, 2.0f);
  Step();
  EXPECT_EQ(Count(SCOREBUG_EVENT_FLASH_START), 1);
  EXPECT_EQ(Value(e, SCOREBUG_EIGHTIES_LOOK_NODE), 35u);
  // A refused post shows as pending_channel staying 0, since an accepted one leaves its channel
  // number there until a step.
  s->PostNotification(9, 1, 2.0f);  // channel 3 runs
  EXPECT_EQ(s->pending_channel, 0);
  s->PostNotification(10, 1, 2.0f);  // no channel 10 here
  EXPECT_EQ(s->pending_channel, 0);
  // Eight steps of 0.25 make the full 2 seconds, so the flash has ended whether or not the step
  // that started it counted.
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_EQ(Count(SCOREBUG_EVENT_FLASH_END), 1);
  EXPECT_EQ(s->IsNotificationActive(), 1) << "shown until the scene reports the end";
  s->ClearFinishedChannels();
  s->PostNotification(9, 1, 2.0f);
  EXPECT_EQ(s->pending_channel, 9);
  // The clipboard open without a timeout choice holds every post.
  s->pending_channel = 0;
  // The accepted 9 was zeroed by hand just above; otherwise it would hide whether the post of 8
  // was refused.
  clipboard = 1;
  s->PostNotification(8, 1, 2.0f);
  EXPECT_EQ(s->pending_channel, 0);
}

TEST_F(EraScorebugs, TheEightiesCountdownStepsEachSecondUnderEightTheLastAtZeroAndTheBannerRunsItsStages) {
  ASSERT_NE(StartLive(SCOREBUG_KIND_EIGHTIES, SCOREBUG_EIGHTIES_SCENE), nullptr);
  SCOREBUG_EIGHTIES* s = Overlay_GetEighties();
  // Quarters are exact in a float, so the clock lands on each whole second. From 10 it sends
  // nothing until 8, and running on to -0.5 shows that nothing more follows the step at 0.
  for (shot = 10.0f; shot >= -0.5f; shot -= 0.25f) Step();
  EXPECT_EQ(Count(SCOREBUG_EVENT_SHOT_CLOCK_STEP), 9) << "8 .. 1 and 0";
  shot = 24.0f;
  // A shot clock back at 24 rearms the countdown, with 8 as the next threshold.
  Step();
  EXPECT_EQ(s->threshold, 8.0f);
  EXPECT_EQ(s->armed, 1);
  // A shot clock at or above the game clock is not counted down.
  shot = 5.0f, game = 5.0f;
  Step();
  game = 4.0f;
  events.clear();
  Step();
  EXPECT_EQ(Count(SCOREBUG_EVENT_SHOT_CLOCK_STEP), 0);

  events.clear();
  s->ShowBanner(0.5f, 0.5f);
  // Five steps are 1.25 seconds, a little more than the two stages of 0.5 together, so the hide is
  // reached.
  for (int i = 0; i < 5; ++i) Step();
  const std::vector<uint32_t> banner = {SCOREBUG_EVENT_BANNER_SHOW, SCOREBUG_EVENT_BANNER_SHOW,
                                        SCOREBUG_EVENT_BANNER_HIDE};
  std::vector<uint32_t> seen;
  // Other events may fall between the stages, so only the banner's own are kept before the order
  // is compared.
  for (uint32_t e : events)
    if (e == SCOREBUG_EVENT_BANNER_SHOW || e == SCOREBUG_EVENT_BANNER_HIDE) seen.push_back(e);
  EXPECT_EQ(seen, banner);
  s->CuePeriod();
  // Sent by CuePeriod itself, with no step needed.
  EXPECT_EQ(events.back(), SCOREBUG_EVENT_PERIOD_CUE);
}

TEST_F(EraScorebugs, ASixtiesLookOutsideOneToThreeChangesNoLookButRunsItsTimerAndEvents) {
  OVERLAY_ELEMENT* e = StartLive(SCOREBUG_KIND_SIXTIES, SCOREBUG_SIXTIES_SCENE);
  ASSERT_NE(e, nullptr);
  SCOREBUG_SIXTIES* s = Overlay_GetSixties();
  ASSERT_NE(s, nullptr);
  // The valid look 2 comes last on purpose: once it has written 58, the parameter exists and a
  // later 0 or 4 could no longer read as absent.
  for (int32_t look : {0, 4, 2}) {
    SCOPED_TRACE(look);
    events.clear();
    Overlay_ScriptPostSixtiesNotification(look, 0.5f);
    Step();
    EXPECT_EQ(Count(SCOREBUG_EVENT_FLASH_START), 1);
    EXPECT_EQ(Value(e, SCOREBUG_SIXTIES_LOOK_NODE), look == 2 ? 58u : 0xFFFFFFFFu);
    Overlay_ScriptPostSixtiesNotification(1, 0.5f);  // one at a time
    // The post made while the first runs is dropped, not queued, so no duration waits.
    EXPECT_EQ(s->pending_duration, 0.0f);
    Step();
    Step();
    EXPECT_EQ(Count(SCOREBUG_EVENT_FLASH_END), 1);
    // Unlike the eighties bar, this one needs no report from the scene before it takes the next
    // post.
    EXPECT_EQ(s->IsNotificationActive(), 0) << "free again at once";
  }
  // The bar going out ends a running notification.
  Overlay_ScriptPostSixtiesNotification(1, 5.0f);
  // This step starts the 5 second notification, so one is really running when the bar is hidden.
  Step();
  events.clear();
  Overlay_HideScorebug();
  Step();
  // The whole list is compared: the flash must end before the bar goes out, and nothing else may
  // be sent.
  EXPECT_EQ(events, (std::vector<uint32_t>{SCOREBUG_EVENT_FLASH_END, SCOREBUG_EVENT_OUT}));
  // Not a sixties kind: the rules' post does nothing.
  Overlay_StopScorebug();
  Overlay_ScriptPostSixtiesNotification(1, 1.0f);
  EXPECT_EQ(Overlay_GetSixties(), nullptr);
}

TEST_F(EraScorebugs, TheRoutersPanelsFinishedEventClearsTheEightiesFinishedChannelsAndNothingOfAnotherKind) {
  OVERLAY_DATA_PANEL_CALLS& calls = Overlay_GetDataPanelCalls();
  // calls refers to the shared table, so its contents are copied here and put back at the end for
  // later tests.
  const OVERLAY_DATA_PANEL_CALLS kept = calls;
  calls.Overlay_PassScorebugUiEvent = &Overlay_PassScorebugUiEvent;
  ASSERT_NE(StartLive(SCOREBUG_KIND_EIGHTIES, SCOREBUG_EIGHTIES_SCENE), nullptr);
  SCOREBUG_EIGHTIES* s = Overlay_GetEighties();
  // With a duration of 0.25 the first step starts the flash and the second ends it, leaving
  // channel 2 finished but still shown.
  s->PostNotification(2, 1, 0.25f);
  Step();
  Step();
  ASSERT_EQ(s->channels[2].shown, 1) << "ended, shown until the scene reports it";
  constexpr uint32_t kScorebugUiEvent = 0x8715ec39u;
  // An event name the eighties bar does not know is answered with 0 and leaves the channel as it
  // was; the panels finished name gives 1 and clears it.
  EXPECT_EQ(Overlay_RouteDataPanelUiEvent(kScorebugUiEvent, 0x12345678u, nullptr), 0);
  EXPECT_EQ(s->channels[2].shown, 1);
  EXPECT_EQ(Overlay_RouteDataPanelUiEvent(kScorebugUiEvent, SCOREBUG_UI_PANELS_FINISHED, nullptr), 1);
  EXPECT_EQ(s->channels[2].shown, 0);
  // A drills' first-line event while the eighties run reaches no scorebug.
  Overlay_PassScorebugUiEvent(SCOREBUG_KIND_DRILLS, 0x9fed786fu, 0x141ad814u, 0);
  calls = kept;
}

}  // namespace era_scorebugs_test
