// The rating indicator's sequencer over a registry element whose scene
// readiness, idleness and played animations the test holds: grade changes
// back to back, a titled message waiting for the small-message line, the
// bar's plans, the hide gate around a highlight reel, and its tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/player_channels.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/scene/scene_records.h"
#include "tests/support/game_type_fixture.h"
#include "tools/localize/localize_writer.h"

namespace rating_indicator_test {

// Drives the rating indicator frame by frame against scripted services and checks the state
// numbers, scene events and step lists that come out. A test queues changes, objectives or
// messages, then passes time with Frames; the indicator reads the globals below through its
// services and leaves its animation and visibility calls in g_played and g_visible. Time is
// simulated, so each duration is a number of kDt steps: 60 frames make one second. The fixture
// installs and restores the shared service tables around each test, while the table checks at the
// end run without it and restore what they replace themselves.
constexpr float kDt = 1.0f / 60.0f;
// The service lambdas capture nothing, so the values they return and the calls they record have to
// live at namespace scope. SetUp puts the controls back to their defaults and empties both
// recordings, which keeps one test's state out of the next.
int32_t g_idle = 1;
int32_t g_reel = 0;
uint32_t g_line_value = 0;
float g_score = 75.0f;
std::vector<uint32_t> g_played;
std::vector<int32_t> g_visible;
// Only its address is used, as a non-null answer to the scorebug's resource lookups.
int32_t g_resource = 0;

class RATING : public ::testing::Test {
 protected:
  void SetUp() override {
    game_type_fixture::Install();
    GameType_SetRuleWord(6, 1u << 3);  // the single-player view
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, 1);
    GameType_SetState(10);
    // The service tables and the user's side are shared by the whole process, so they are copied
    // before anything below overwrites them; TearDown puts these copies back.
    saved_ = Overlay_GetRatingServices();
    saved_bug_ = Overlay_GetScorebugServices();
    saved_side_ = GameMode_GetUserSide(0);
    g_idle = 1;
    g_reel = 0;
    g_line_value = 0;
    g_score = 75.0f;
    g_played.clear();
    g_visible.clear();
    RATING_INDICATOR_SERVICES& s = Overlay_GetRatingServices();
    // Starts from an empty table, so that no service installed earlier stays active beside the
    // ones set here.
    s = RATING_INDICATOR_SERVICES{};
    s.IsSceneReady = [](OVERLAY_ELEMENT*) { return 1; };
    s.IsSceneIdle = [](OVERLAY_ELEMENT*) { return g_idle; };
    s.PlayAnimation = [](OVERLAY_ELEMENT*, uint32_t a) { g_played.push_back(a); };
    s.GetSceneHash = [](OVERLAY_ELEMENT*, uint32_t) { return g_line_value; };
    s.SetSceneVisible = [](OVERLAY_ELEMENT*, int32_t v) { g_visible.push_back(v); };
    s.Rules_GetPlayerPerformanceScore = [](int32_t) { return g_score; };
    // Slot 0 alone answers 1, and the tests rely on slot 0 becoming the rated user: events queued
    // for slot 1 are ignored.
    s.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    s.Replay_IsReelPlaying = [] { return g_reel; };
    // A visible scorebug: the indicator is not suppressed.
    SCOREBUG_SERVICES b = saved_bug_;
    b.VelkoMenu_FindUiResource = [](uint32_t, uint32_t, uint32_t) -> void* { return &g_resource; };
    b.Overlay_IsScorebugPackageLoaded = [] { return 1; };
    Overlay_SetScorebugServices(&b);
    GameMode_SetUserSide(0, 1);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    Overlay_StartScorebug();
    Overlay_ShowScorebug();
    // Started last, once the services, the user's side and the shown scorebug are in place. Tests
    // begin with the indicator started, not suppressed and still in state 0; two frames then bring
    // it to state 2.
    Overlay_StartRatingIndicator();
  }
  void TearDown() override {
    Overlay_EndRatingIndicator();
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_GetRatingServices() = saved_;
    Overlay_SetScorebugServices(&saved_bug_);
    GameMode_SetUserSide(0, saved_side_);
    game_type_fixture::Remove();
  }
  // Frames until the state is s (at most n); the states passed, in order.
  static void Frames(int32_t n, std::vector<int32_t>* states = nullptr) {
    // All n updates run, whatever state is reached. A state is recorded only when it differs from
    // the last one in the list, so a caller that seeds the list with the current state gets just
    // the transitions, and a state entered and left within one update is not seen.
    for (int32_t i = 0; i < n; ++i) {
      Overlay_UpdateRatingIndicator(kDt);
      if (states && (states->empty() || states->back() != Overlay_GetRatingState()))
        states->push_back(Overlay_GetRatingState());
    }
  }
  // Queues a change for user 0 as a total before and after, under stat code 17. g_score stays at
  // 75 throughout; the totals move the grade, as 0 to 10 takes 75 to 83.75.
  static void Points(float before, float after) { Overlay_QueueGradeChangeEvent(0, before, after, 17, 0, 0); }
  RATING_INDICATOR_SERVICES saved_;
  SCOREBUG_SERVICES saved_bug_;
  int32_t saved_side_ = 0;
};

TEST_F(RATING, TwoGradeChangesBackToBackShowWithoutAMessageBetween) {
  ASSERT_EQ(Overlay_IsRatingStarted(), 1);
  EXPECT_EQ(Overlay_GetRatingUserSlot(), 0);
  ASSERT_EQ(Overlay_IsRatingSuppressed(), 0);
  Frames(2);
  ASSERT_EQ(Overlay_GetRatingState(), 2) << "shown, then waiting";
  EXPECT_EQ(g_played, std::vector<uint32_t>{0x923C763Fu});
  g_played.clear();
  Points(0.0f, 10.0f);   // 75 -> 83.75: up two grades
  Points(10.0f, 20.0f);  // 83.75 -> 90: up again
  EXPECT_EQ(Overlay_CountRatingEvents(), 2);
  std::vector<int32_t> states{2};
  Frames(60 * 7, &states);
  // State 4 goes straight back to 3 because the second change is already queued when the first
  // ends. State 5 therefore comes once, after the last change, which is also why the list below
  // has two pairs of events but a single close.
  EXPECT_EQ(states, (std::vector<int32_t>{2, 3, 4, 3, 4, 5, 2}));
  // The recorded scene events: each change, its direction, the close.
  EXPECT_EQ(g_played, (std::vector<uint32_t>{0x20743168u, 0x51CCD83Cu, 0x20743168u, 0x51CCD83Cu, 0x95A56CD5u}));
  EXPECT_EQ(Overlay_GetRatingStatOverride(), 16) << "stat code 17 shows stat 16";
  EXPECT_EQ(Overlay_GetCurrentGrade(), Overlay_GetShownGrade(90.0f));
  // A fall plays the other cue.
  g_played.clear();
  Points(20.0f, -5.0f);
  Frames(70);
  ASSERT_GE(g_played.size(), 2u);
  EXPECT_EQ(g_played[1], 0x8F8917F3u);
}

TEST_F(RATING, ATitledMessageWaitsForTheSmallMessageLine) {
  Frames(2);
  // GetSceneHash returns this for whatever key it is asked. It is set before the message is
  // queued, here and in the token test, so that the line takes the message.
  g_line_value = 0xF30F27BBu;
  ASSERT_EQ(Overlay_QueueRatingMessage(3, 0x1234u), 1);
  Frames(1);
  ASSERT_EQ(Overlay_GetRatingLineState(), 1) << "the line took the message";
  Overlay_QueueObjectiveEvent(0x777u, 2.0f);
  std::vector<int32_t> states{2};
  Frames(60, &states);  // one second: the line still plays (1.75 s)
  EXPECT_EQ(states, std::vector<int32_t>{2}) << "the message waits while the line is busy";
  // Set before the line's 1.75 s are over: by the end of the next call 121 frames, about 2 s, have
  // passed since the message was queued. The line has then left state 1 but is held in state 2 by
  // its busy scene, and the objective still waits.
  g_idle = 0;
  Frames(60);  // the line ends, its scene still playing
  EXPECT_EQ(Overlay_GetRatingLineState(), 2);
  EXPECT_EQ(Overlay_GetRatingState(), 2);
  g_idle = 1;
  Frames(2, &states);
  EXPECT_EQ(Overlay_GetRatingState(), 6) << "taken once the line is idle";
  Frames(1, &states);
  EXPECT_EQ(Overlay_GetRatingState(), 7);
}

TEST_F(RATING, TheBarRunsThroughFullGoingUpAndEmptyGoingDown) {
  Overlay_ClearRatingBar();
  const struct {
    int32_t g0, g1, animated;
    std::vector<RATING_BAR_STEP> steps;
  } cases[] = {
      {3, 3, 1, {{1, 0.2f, 0.6f, 3.4028235e38f}, {3, 0.6f, 0.6f, 0.5f}, {2, 0.6f, 0.6f, 3.4028235e38f}}},
      {3, 4, 1,
       {{1, 0.2f, 1.0f, 3.4028235e38f}, {2, 1.0f, 0.0f, 3.4028235e38f}, {1, 0.0f, 0.6f, 3.4028235e38f},
        {3, 0.6f, 0.6f, 0.5f}, {2, 0.6f, 0.6f, 3.4028235e38f}}},
      {4, 3, 1,
       {{1, 0.2f, 0.0f, 3.4028235e38f}, {2, 0.0f, 1.0f, 3.4028235e38f}, {1, 1.0f, 0.6f, 3.4028235e38f},
        {3, 0.6f, 0.6f, 0.5f}, {2, 0.6f, 0.6f, 3.4028235e38f}}},
      {4, 3, 0, {{2, 0.0f, 0.6f, 3.4028235e38f}}},
  };
  for (const auto& c : cases) {
    Overlay_ClearRatingBar();
    Overlay_QueueRatingBarChange(c.g0, 0.2f, c.g1, 0.6f, c.animated);
    RATING_BAR_STEP got[RATING_BAR_STEPS];
    const int32_t n = Overlay_GetRatingBarSteps(got, RATING_BAR_STEPS);
    // Must stop the test on a mismatch, because the loop indexes the expected steps by the
    // returned count.
    ASSERT_EQ(n, static_cast<int32_t>(c.steps.size())) << c.g0 << "->" << c.g1;
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(got[i].kind, c.steps[i].kind) << i;
      EXPECT_FLOAT_EQ(got[i].from, c.steps[i].from) << i;
      EXPECT_FLOAT_EQ(got[i].to, c.steps[i].to) << i;
      EXPECT_EQ(got[i].duration, c.steps[i].duration) << i;
    }
  }
  // An empty bar sits at frame 100 of a 60 Hz scene clock and a full one at frame 150, so the
  // fraction spans 50 frames.
  EXPECT_FLOAT_EQ(Overlay_GetRatingBarSceneTime(0.0f), 1.6666666f);
  EXPECT_FLOAT_EQ(Overlay_GetRatingBarSceneTime(1.0f), 2.5f);
  Overlay_ClearRatingBar();
}

TEST_F(RATING, DuringAHighlightReelItIsHiddenAndComesBackAfter) {
  Frames(2);
  ASSERT_EQ(Overlay_GetRatingState(), 2);
  g_reel = 1;
  Frames(1);
  EXPECT_EQ(Overlay_IsRatingHiddenByGate(), 1);
  EXPECT_EQ(g_visible, std::vector<int32_t>{0});
  Frames(30);
  EXPECT_EQ(g_visible.size(), 1u) << "hidden once";
  g_reel = 0;
  Frames(1);
  EXPECT_EQ(Overlay_IsRatingHiddenByGate(), 0);
  EXPECT_EQ(g_visible, (std::vector<int32_t>{0, 1})) << "back, in its state";
  EXPECT_EQ(Overlay_GetRatingState(), 2);
}

TEST_F(RATING, ProducersDropOnAFullRingAndHearOnlyTheRatedUser) {
  Overlay_QueueGradeChangeEvent(1, 0.0f, 5.0f, 17, 0, 0);
  EXPECT_EQ(Overlay_CountRatingEvents(), 0) << "another user's slot";
  // No frame runs in this test, so nothing drains the queues: the three extra events are dropped
  // silently, while a message that finds no room is reported by a 0.
  for (int32_t i = 0; i < RATING_EVENTS + 3; ++i) Overlay_QueueGoalEvent(static_cast<uint32_t>(i));
  EXPECT_EQ(Overlay_CountRatingEvents(), RATING_EVENTS);
  for (int32_t i = 0; i < RATING_MESSAGES; ++i) EXPECT_EQ(Overlay_QueueRatingMessage(1, 2u), 1);
  EXPECT_EQ(Overlay_QueueRatingMessage(1, 2u), 0);
  // The ring is still full here, so the count of 0 below needs the end to empty it as well as the
  // later event to be refused. TearDown ends the indicator again, so a second end has to be
  // harmless.
  Overlay_EndRatingIndicator();
  Overlay_QueueGoalEvent(1u);
  EXPECT_EQ(Overlay_CountRatingEvents(), 0) << "nothing before start";
}

TEST_F(RATING, TheTokensPrintTheTitleTheDetailAndTheSmallMessage) {
  std::vector<uint8_t> table;
  ASSERT_TRUE(LocalizeWriter_Build({{0x5625EAA4u, u"Objective"}, {0x777u, u"Score {0} points"},
                                    {0x1234u, u"+{0} rebounds"}},
                                   &table));
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memcpy(block, table.data(), table.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
  // Expands one token into a local buffer and copies out exactly the length written, so the result
  // doesn't depend on a terminator.
  auto print = [](void (*expand)(KZSTRINGBUFFER*)) {
    char16_t out[128];
    KZSTRINGBUFFER pipe(out, 128);
    expand(&pipe);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  };
  Frames(2);
  Overlay_QueueObjectiveEvent(0x777u, 20.0f);
  Frames(62);
  ASSERT_EQ(Overlay_GetRatingState(), 7) << "the objective shown";
  Overlay_ShiftRatingHistory();
  EXPECT_EQ(print(&Overlay_ExpandRatingTitle), u"Objective");
  // Finding the text at position 0 makes this a prefix test, which leaves the number's formatting
  // after the digits 20 open.
  EXPECT_EQ(print(&Overlay_ExpandRatingDetail).rfind(u"Score 20", 0), 0u) << "the text with the objective's number";
  g_line_value = 0xF30F27BBu;
  Overlay_QueueRatingMessage(3, 0x1234u);
  Frames(130);  // 7 goes on to 5, then 2: the line takes the message
  EXPECT_EQ(print(&Overlay_ExpandRatingMessage), u"+3 rebounds");
  EXPECT_EQ(Overlay_GetRatingTokenStat(0), 55);
  EXPECT_EQ(Overlay_GetRatingTokenStat(3), Overlay_GetRatingStatOverride());
  // Unbound while the block is still allocated, so that the localize tables never refer to freed
  // pages.
  Util_GetLocalize().UnbindTable(block);
  Window_FreePages(block, KZWINDOW_GRANULE);
}

TEST_F(RATING, TheMaterialCallbackShowsTheIndicatorOutsideStatesZeroSevenAndEight) {
  RATING_INDICATOR_TEXTURE_CALLBACK* cb = Overlay_GetRatingTextureCallback();
  GFX_SCENE_NODE shown{};
  shown.name_hash = 0xC10AE26Fu;
  GFX_SCENE_NODE never{};
  never.name_hash = 0xEB73BA35u;
  // Starts non-zero so that the 0 expected later proves the callback wrote the mask; the badge
  // node does the same.
  never.pass_mask = 5u;
  GFX_SCENE_NODE badge{};
  badge.name_hash = 0xAD546112u;
  badge.pass_mask = 5u;
  EXPECT_EQ(cb->HandleMaterial(&shown, 0x2AB3EE7Au, nullptr, nullptr), 1);
  EXPECT_EQ(shown.pass_mask, 0u) << "state 0";
  Frames(2);
  ASSERT_EQ(Overlay_GetRatingState(), 2);
  EXPECT_EQ(cb->HandleMaterial(&shown, 0x2AB3EE7Au, nullptr, nullptr), 1);
  EXPECT_EQ(shown.pass_mask, 0xFFFFFFFFu);
  EXPECT_EQ(cb->HandleMaterial(&never, 0x2AB3EE7Au, nullptr, nullptr), 1);
  EXPECT_EQ(never.pass_mask, 0u);
  EXPECT_EQ(cb->HandleMaterial(&badge, 0x854D07AFu, nullptr, nullptr), 1);
  EXPECT_EQ(badge.pass_mask, 0u) << "no badge texture";
  // A return of 0 means the callback doesn't handle that pairing of node and material: the badge
  // node is handled under its own material but not under the one the other nodes use.
  EXPECT_EQ(cb->HandleMaterial(&badge, 0x2AB3EE7Au, nullptr, nullptr), 0);
  EXPECT_EQ(cb->HandleMaterial(&shown, 0x1u, nullptr, nullptr), 0);
}

TEST(RATING_TABLES, StatEventsLiveStatsTitlesAndTheBadgeKey) {
  const int32_t map[][2] = {{17, 16}, {19, 110}, {49, 110}, {20, 14}, {31, 17}, {52, 13},
                            {70, 15}, {77, 19},  {10, 0},   {99, 0}};
  for (const auto& m : map) EXPECT_EQ(Overlay_MapRatingStatEvent(m[0]), m[1]) << m[0];
  RATING_INDICATOR_SERVICES saved = Overlay_GetRatingServices();
  // Code 25 has no fixed stat; it is resolved through the newest shot's kind, and kind 3 gives
  // stat 112.
  Overlay_GetRatingServices().Replay_GetNewestShotKind = [] { return 3; };
  EXPECT_EQ(Overlay_MapRatingStatEvent(25), 112);
  Overlay_GetRatingServices().Rules_GetUserBoxCounter = [](int32_t, int32_t c) { return c == 7 ? 3.0f : c == 8 ? 4.0f : 0.0f; };
  // Stat 112 is a ratio of two box counters, 3 / 4 = 0.75, while stat 7 is read directly. Stat 109
  // has a zero divisor here and has to give 0, not a NaN.
  EXPECT_FLOAT_EQ(Overlay_GetRatingLiveStat(112), 0.75f);
  EXPECT_FLOAT_EQ(Overlay_GetRatingLiveStat(7), 3.0f);
  EXPECT_FLOAT_EQ(Overlay_GetRatingLiveStat(109), 0.0f) << "no attempts";
  Overlay_GetRatingServices() = saved;
  EXPECT_EQ(Overlay_GetRatingTitleText(7), 0xAF6CE859u);
  EXPECT_EQ(Overlay_GetRatingTitleText(8), 0u);
  EXPECT_EQ(Overlay_GetRatingTitleText(42), 0u);
  EXPECT_EQ(Overlay_GetGradeTextureKey(), 0xDB9A48EDu) << "outside career mode";
  EXPECT_EQ(Overlay_GetShownGrade(59.0f), 0);
  // The top grade equals the number of thresholds, so grades run from 0 to that number inclusive
  // and a table indexed by grade needs one entry more than there are thresholds.
  EXPECT_EQ(Overlay_GetShownGrade(100.0f), RULES_GRADE_THRESHOLDS);
}

}  // namespace rating_indicator_test
