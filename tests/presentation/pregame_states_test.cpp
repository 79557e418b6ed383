// The pregame as the tree plays it: the hype's leave rules by lineup view,
// each view's way out and its telemetry entry, the one-team view's retry of
// a side that cannot be shown, the historic game's elements and views, the
// view setter's range and the huddle's flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/arena_light_level.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/teaser/teaser.h"
#include "script/bind/pregame_flags.h"

namespace pregame_states_test {

struct WORLD {
  int32_t held = 0;
  int32_t skip = 0;
  float time_left = 0.0f;
  int32_t lineup_done = 0;
  int32_t lineup_aborted = 0;
  float lineup_time = 0.0f;
  int32_t recording = 1;
  PREGAME_LINEUP_TELEMETRY record{};
  std::vector<int32_t> lineups;  // kinds started
  std::vector<int32_t> cues;     // released keys, -1 for all
  int32_t stops = 0;
};
WORLD* w = nullptr;

struct LINE {
  int32_t id;
  int32_t code;  // -1 on entry
  float at;      // the root's elapsed seconds
};
std::vector<LINE>* lines = nullptr;

void Note(const FLOW_STATE* state, int32_t entered, int32_t code) {
  lines->push_back({state->id, entered ? -1 : code, Presentation_GetFlowRoot()->elapsed});
}

class PREGAME : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_period_ = Rules_GetState()->period;
    kept_play_type_ = GameMode_GetPlayType();
    Overlay_ResetPresentationComponents();
    Overlay_Init(Overlay_GetManager(), 0, 0);
    w = &world_;
    lines = &lines_;
    FLOW_SERVICES f{};
    f.Audio_IsSequencePlaying = [] { return w->held; };
    f.Audio_StopSequence = [] { ++w->stops; };
    f.Player_PollSkipPress = [](int32_t*, int32_t, int32_t) { return w->skip; };
    Flow_SetServices(&f);
    PREGAME_SERVICES p{};
    p.Audio_GetSequenceTimeLeft = [] { return w->time_left; };
    p.Overlay_StartLineup = [](int32_t kind, const void* const*) { w->lineups.push_back(kind); };
    p.Overlay_IsLineupDone = [] { return w->lineup_done; };
    p.Overlay_IsLineupAborted = [] { return w->lineup_aborted; };
    p.Overlay_GetLineupTime = [] { return w->lineup_time; };
    p.Overlay_IsTelemetryRecording = [] { return w->recording; };
    p.Overlay_GetLineupTelemetryRecord = [] { return &w->record; };
    p.Audio_ReleaseSpeechCue = [](int32_t key) { w->cues.push_back(key); };
    p.Audio_ReleaseAllSpeechCues = [] { w->cues.push_back(-1); };
    Presentation_SetPregameServices(&p);
    Flow_SetTraceHook(&Note);
    Rules_GetState()->period = 1;
    GameMode_SetPlayType(0);
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    Presentation_SetPregameServices(nullptr);
    Flow_SetServices(nullptr);
    Presentation_ClearLineupView();
    Overlay_ShutdownPresentationComponents();
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    GameMode_SetPlayType(kept_play_type_);
    Rules_GetState()->period = kept_period_;
    w = nullptr;
    lines = nullptr;
  }
  // Starts the pregame and ticks it at 0.25 s until the root ends or the
  // seconds run out; `each` runs before every tick.
  template <typename F>
  void Run(float seconds, F each) {
    Overlay_StartPresentationFlow(0);
    for (float t = 0.0f; t < seconds && Overlay_IsPresentationFlowRunning(); t += 0.25f) {
      each();
      FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
    }
  }
  void Run(float seconds) {
    Run(seconds, [] {});
  }
  // How long the state stayed and its exit code; code -2 when it never left.
  LINE Stay(int32_t id) const {
    float in = -1.0f;
    for (const LINE& l : lines_) {
      if (l.id != id) continue;
      if (l.code < 0) in = l.at;
      else if (in >= 0.0f) return {id, l.code, l.at - in};
    }
    return {id, -2, 0.0f};
  }
  std::vector<int32_t> Entered() const {
    std::vector<int32_t> out;
    for (const LINE& l : lines_)
      if (l.code < 0) out.push_back(l.id);
    return out;
  }
  WORLD world_;
  std::vector<LINE> lines_;
  int32_t kept_period_ = 0;
  int32_t kept_play_type_ = 0;
};

// Held by speech, the hype's countdown does not run: the view's rules end
// it (or the timeout). Not held, the countdown ends it at 4 s whatever the
// view; a press skips it only from 3 s.
TEST_F(PREGAME, TheHypeLeavesByItsViewsRules) {
  const struct {
    const char* name;
    int32_t view, historic, held, finished, skip;
    float time_left;
    int32_t code;
    float seconds;
  } cases[] = {
      {"3D, speech over after 5 s", 38, 0, 1, 0, 0, 0.0f, 0, 5.25f},
      {"3D, speech still to play", 38, 0, 1, 0, 0, 2.0f, 4, 90.0f},
      {"2D, element finished", 41, 0, 1, 1, 0, 0.0f, 0, 5.25f},
      {"2D, element still playing", 41, 0, 1, 0, 0, 0.0f, 4, 90.0f},
      {"2D historic, over 6 s left", 40, 1, 1, 0, 0, 7.0f, 0, 9.25f},
      {"2D historic, 3 s left", 40, 1, 1, 0, 0, 3.0f, 4, 90.0f},
      {"no view, held", 0, 0, 1, 1, 0, 0.0f, 4, 90.0f},
      {"no view, the countdown", 0, 0, 0, 1, 0, 0.0f, 3, 4.0f},
      {"no view, a press", 0, 0, 1, 1, 1, 0.0f, 2, 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    world_ = WORLD{};
    world_.held = c.held;
    world_.skip = c.skip;
    world_.time_left = c.time_left;
    GameMode_SetPlayType(c.historic ? HISTORIC_PLAY_TYPE : 0);
    Presentation_ClearLineupView();
    Presentation_SetLineupView(c.view);
    const uint32_t hype = Presentation_GetPregameElement(PREGAME_HYPE_PACKAGE);
    Run(100.0f, [&] {
      if (!c.finished) return;
      if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hype, nullptr))
        e->flags |= PREGAME_HYPE_FINISHED_FLAG;
    });
    const LINE hype_stay = Stay(35);
    EXPECT_EQ(hype_stay.code, c.code);
    EXPECT_FLOAT_EQ(hype_stay.at, c.seconds);
    // Its element is gone once it left; the 3D team view stopped the
    // speech sequence there.
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hype, nullptr);
    EXPECT_TRUE(!e || !(e->flags & OVERLAY_FLAG_VISIBLE));
    EXPECT_EQ(world_.stops, c.view == 38 ? 1 : 0);
  }
}

// Each view plays alone under the lineups state, leaves its own way and
// writes its byte and bits; without a view the lineups end at once after
// their first second. The lineups state's exit sets the arena's level
// target and releases every pending cue.
TEST_F(PREGAME, EachViewLeavesItsWayAndWritesItsTelemetry) {
  const struct {
    int32_t view, skip, done;
    std::vector<int32_t> entered;
    int32_t code;
    float seconds;
    int32_t byte;
    uint8_t value;
    uint32_t flags;
  } cases[] = {
      // The lineup overlay reports done at once: the second team follows
      // after 1 s, then the view leaves.
      {38, 0, 1, {0, 33, 35, 36, 38, 34}, 0, 1.5f, 0, 12, LINEUP_TELEMETRY_3D_TEAM | LINEUP_TELEMETRY_3D_TEAM_SHORT},
      // Without featured players each side shows its 2D element for 8 s.
      {39, 0, 0, {0, 33, 35, 36, 39, 34}, 0, 16.5f, 1, 12, LINEUP_TELEMETRY_3D_PLAYER},
      {40, 0, 0, {0, 33, 35, 36, 40, 34}, 0, 16.25f, 2, 16, LINEUP_TELEMETRY_2D_ONE_TEAM},
      {40, 1, 0, {0, 33, 35, 36, 40, 34}, 2, 1.0f, 2, 1,
       LINEUP_TELEMETRY_2D_ONE_TEAM | LINEUP_TELEMETRY_2D_ONE_TEAM_SKIPPED},
      {41, 0, 0, {0, 33, 35, 36, 41, 34}, 4, 8.0f, 3, 8, LINEUP_TELEMETRY_2D_TWO_TEAM},
      {41, 1, 0, {0, 33, 35, 36, 41, 34}, 2, 1.0f, 3, 1,
       LINEUP_TELEMETRY_2D_TWO_TEAM | LINEUP_TELEMETRY_2D_TWO_TEAM_SKIPPED},
      {0, 0, 0, {0, 33, 35, 36, 34}, -2, 0.0f, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view << " skip " << c.skip);
    lines_.clear();
    world_ = WORLD{};
    world_.lineup_done = c.done;
    world_.lineup_time = 12.7f;
    Presentation_ClearLineupView();
    Presentation_SetLineupView(c.view);
    // The press comes only once the lineups run (the hype leaves by its
    // countdown first).
    Run(400.0f, [&] { world_.skip = c.skip && Presentation_IsFlowStateActive(36); });
    EXPECT_EQ(Entered(), c.entered);
    if (c.view) {
      const LINE stay = Stay(c.view);
      EXPECT_EQ(stay.code, c.code);
      EXPECT_FLOAT_EQ(stay.at, c.seconds);
    }
    EXPECT_EQ(world_.record.flags, c.flags);
    for (int32_t b = 0; b < 4; ++b) EXPECT_EQ(world_.record.times[b], b == c.byte ? c.value : 0) << b;
    EXPECT_FLOAT_EQ(Arena_GetSceneState().light_target, 1.0f);
    EXPECT_EQ(Arena_GetLightLevelState().intro_mode, 0);
    ASSERT_FALSE(world_.cues.empty());
    EXPECT_EQ(world_.cues.back(), -1);
    if (c.view == 38) {
      EXPECT_EQ(world_.lineups, (std::vector<int32_t>{1, 1}));
      EXPECT_EQ(world_.cues.front(), 3);
    }
    if (c.view == 40 && !c.skip) EXPECT_EQ(world_.cues.front(), 0);
  }
}

TEST_F(PREGAME, AThreeDTeamViewLeavesAtOnceWhenItsLineupIsAbortedAndNothingIsRecordedWithoutTelemetry) {
  world_.lineup_aborted = 1;
  world_.recording = 0;
  Presentation_SetLineupView(38);
  Run(400.0f);
  const LINE stay = Stay(38);
  EXPECT_EQ(stay.code, 0);
  EXPECT_FLOAT_EQ(stay.at, 0.25f);
  EXPECT_EQ(world_.record.flags, 0u);
  EXPECT_EQ(world_.record.times[0], 0);
}

// The one-team view shows side 1, then side 0 with its two commands; a
// side 0 that cannot be shown (the element pool used up) keeps the first
// side, is tried every frame and the view ends by its 30 s timeout.
TEST_F(PREGAME, TheOneTeamViewRetriesASideThatCannotBeShownUntilTheTimeout) {
  for (const int32_t full : {0, 1}) {
    SCOPED_TRACE(full);
    lines_.clear();
    world_ = WORLD{};
    Overlay_Init(Overlay_GetManager(), 0, 0);
    Presentation_SetLineupView(40);
    int32_t side0_commands = -1;
    Run(400.0f, [&] {
      if (full && Presentation_IsFlowStateActive(40))
        for (uint32_t h = 1; Overlay_Show(Overlay_GetManager(), h, 3); ++h) {
        }
      if (const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), PREGAME_LINEUP_SIDE0_ELEMENT, nullptr))
        if (side0_commands < 0) side0_commands = Overlay_CountQueuedCommands(e);
    });
    const LINE stay = Stay(40);
    EXPECT_EQ(stay.code, full ? 4 : 0);
    EXPECT_FLOAT_EQ(stay.at, full ? 30.0f : 16.25f);
    EXPECT_EQ(side0_commands, full ? -1 : 2);
  }
}

// A historic game shows the hype and the two-team lineup of its era, and
// never chooses the 3D team or 2D one-team view; the setter takes 38..41.
TEST_F(PREGAME, AHistoricGameUsesItsErasElementsAndViews) {
  GameMode_SetPlayType(HISTORIC_PLAY_TYPE);
  const int32_t kept = GameMode_GetHistoricGameIndex();
  int32_t early = 0, late = 0;
  for (int32_t row = 0; row < HISTORIC_MATCHUP_COUNT; ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(GameMode_SetHistoricGameIndex(row));
    const bool is_late = GameMode_GetHistoricEra(row) >= 6;
    (is_late ? late : early) += 1;
    EXPECT_EQ(Presentation_GetPregameElement(PREGAME_HYPE_PACKAGE), is_late ? 0x41479582u : 0x3f1bcf3fu);
    EXPECT_EQ(Presentation_GetPregameElement(PREGAME_TWO_TEAM_LINEUP), is_late ? 0xa4c07ffbu : 0xda9c2546u);
    EXPECT_EQ(Presentation_WantsTeamLineup3D(), 0);
    EXPECT_EQ(Presentation_WantsOneTeamLineup2D(), 0);
    Presentation_ChooseLineupView();
    EXPECT_EQ(Presentation_GetLineupView(), 41);
  }
  EXPECT_GT(early, 0);
  EXPECT_GT(late, 0);
  GameMode_SetHistoricGameIndex(kept);
  GameMode_SetPlayType(0);
  EXPECT_EQ(Presentation_GetPregameElement(PREGAME_HYPE_PACKAGE), 0x03b15637u);
  EXPECT_EQ(Presentation_GetPregameElement(PREGAME_TWO_TEAM_LINEUP), 0xd144f3e4u);
  // The two-team view shows the game's element and hides it as it leaves.
  Presentation_SetLineupView(41);
  bool shown = false;
  Run(400.0f, [&] {
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), 0xd144f3e4u, nullptr);
    shown = shown || (e && (e->flags & OVERLAY_FLAG_VISIBLE));
  });
  EXPECT_TRUE(shown);
  for (const int32_t view : {0, 37, 42, -1}) {
    Presentation_SetLineupView(view);
    EXPECT_EQ(Presentation_GetLineupView(), 41) << view;
  }
}

// The intro waits for the teaser and refuses a press; the huddle sets the
// rule bindings' two pregame flags.
TEST_F(PREGAME, TheIntroRefusesTheSkipAndTheHuddleSetsTheFlags) {
  // The teaser's screen is up for the first 10 s (a fresh teaser state
  // has none).
  Presentation_ActivateTeaserScreen(nullptr);
  world_.skip = 1;
  ScriptBind_ClearPregameFlags();
  Run(400.0f, [&] {
    if (Presentation_GetFlowRoot()->elapsed >= 10.0f && Presentation_IsTeaserActive()) Presentation_PrepareTeaser();
  });
  EXPECT_EQ(Entered(), (std::vector<int32_t>{0, 33, 33, 35, 36, 34}));
  // The first 33 is the pregame, the second its intro.
  float in = -1.0f, out = -1.0f;
  int32_t code = -1;
  for (const LINE& l : lines_) {
    if (l.id != 33) continue;
    if (l.code < 0) in = l.at;
    else if (out < 0.0f) out = l.at, code = l.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_FLOAT_EQ(out - in, 10.25f);
  EXPECT_TRUE(ScriptBind_IsPregameFlagASet());
  EXPECT_TRUE(ScriptBind_IsPregameFlagBSet());
  Presentation_PrepareTeaser();
}

}  // namespace pregame_states_test
