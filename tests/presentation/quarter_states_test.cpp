// The quarter break's states in the program's tree: the promo record
// decides whether the commercial runs, a close finish asks for its own
// replay, the breakshell's halftime and era rules, the substitution
// panel's leave rules, the return board and walk, and the commercial's
// loan of the replay capture buffer to the match cache's heap.
#include <gtest/gtest.h>

#include "tests/support/replay_recording.h"

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/flow/break_services.h"
#include "presentation/flow/quarter_states.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/capture_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "tests/support/capture_fixture.h"

namespace flow_tree_local {
extern ::QUARTER_RETURN_STATE QUARTER_RETURN_STATE;
extern ::QUARTER_SUBSTITUTION_STATE QUARTER_SUBSTITUTION_STATE;
extern ::PROMO_COMMERCIAL_STATE PROMO_COMMERCIAL_STATE;
extern ::END_OF_QUARTER_BREAKSHELL_STATE END_OF_QUARTER_BREAKSHELL_STATE;
extern FLOW_TREE_STATE RETEASE_STATE;
}  // namespace flow_tree_local

namespace quarter_states_test {

namespace FTL = flow_tree_local;

struct SEEN {
  std::vector<int32_t> entered;
  std::vector<std::pair<int32_t, int32_t>> left;
};
SEEN* seen = nullptr;

void Note(const FLOW_STATE* state, int32_t entered, int32_t code) {
  if (entered) seen->entered.push_back(state->id);
  else seen->left.push_back({state->id, code});
}

int32_t skip_pressed = 0;
int32_t SkipPress(int32_t*, int32_t, int32_t) { return skip_pressed; }

class QUARTER_STATES : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_period_ = Rules_GetState()->period;
    had_schedule_ = RosterData_HasSchedule();
    GameType_SetCurrent(&type_);
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_ResetPresentationComponents();
    Overlay_Init(Overlay_GetManager(), 0, 0);
    seen = &seen_;
    skip_pressed = 0;
    Flow_SetTraceHook(&Note);
    FLOW_SERVICES flow{};
    flow.Player_PollSkipPress = &SkipPress;
    Flow_SetServices(&flow);
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    Flow_SetServices(nullptr);
    Flow_SetBreakServices(nullptr);
    seen = nullptr;
    Overlay_ShutdownPresentationComponents();
    Rules_GetState()->period = kept_period_;
    GameType_SetCurrent(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetLeagueMode(0);
    GameMode_SetSessionFlag(0);
    // Entering a career installs the league schedule and nothing here
    // unloads the career: later tests expect none.
    if (!had_schedule_ && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
  }
  void Run(float seconds, float dt = 0.25f) {
    for (float t = 0.0f; t < seconds && Overlay_IsPresentationFlowRunning(); t += dt)
      FLOW_STATE::Tick(Presentation_GetFlowRoot(), dt);
  }
  // Ticks one state entered without parent.
  static void RunState(FLOW_STATE* s, float seconds, float dt = 0.25f) {
    for (float t = 0.0f; t < seconds && s->active; t += dt) FLOW_STATE::Tick(s, dt);
  }
  int32_t Code(int32_t id) const {
    for (const auto& [left, code] : seen_.left)
      if (left == id) return code;
    return -1;
  }
  SEEN seen_;
  int32_t kept_period_ = 0;
  int32_t had_schedule_ = 0;
  GAMETYPE_REPLAY type_;
};

struct PROMO {
  int32_t record = 1;
  int32_t requested = 0, started = 0, finished = 0;
  int32_t idle_after = 0;  // polls before the panel is idle
};
PROMO* promo = nullptr;

// A break after period 2: the breakboard (no leaders, no replay package),
// then the commercial only when a promo record was taken, then the return
// with its substitution panel (no controller in use: it leaves at once), no
// fourth-period package and the quarter start. The user skips.
TEST_F(QUARTER_STATES, ThePromoRecordDecidesWhetherTheCommercialRuns) {
  SCHEDULE* season = RosterData_AllocSchedule(nullptr, {40, 4, 4, 0, 0});
  ASSERT_NE(season, nullptr);
  RosterData_SetSchedule(season);
  const struct {
    int32_t can_promo;
    std::vector<int32_t> entered;
  } cases[] = {
      {0, {0, 14, 16, 23, 18, 19, 20}},
      {1, {0, 14, 16, 23, 14, 18, 19, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.can_promo);
    seen_ = SEEN{};
    PROMO p;
    promo = &p;
    FLOW_BREAK_SERVICES s;
    s.Main_IsNoControllerActive = [] { return 1; };
    s.Overlay_CanShowPromo = c.can_promo ? +[] { return 1; } : +[] { return 0; };
    s.Overlay_GetCurrentPromoRecord = [] { return static_cast<const void*>(&promo->record); };
    s.Overlay_RequestPromoPanel = [](const void* r, int32_t kind) {
      promo->requested += r == &promo->record && kind == 1;
    };
    s.Overlay_StartPromoPanel = [](const void* r, int32_t kind) { promo->started += r == &promo->record && kind == 1; };
    s.Overlay_FinishPromoPanel = [] { ++promo->finished; };
    s.Overlay_IsPromoPanelIdle = [] { return ++promo->idle_after > 20 ? 1 : 0; };
    Flow_SetBreakServices(&s);
    skip_pressed = 1;
    Rules_GetState()->period = 2;
    GameType_SetState(12);
    Overlay_StartPresentationFlow(1);
    Run(200.0f);
    EXPECT_FALSE(Overlay_IsPresentationFlowRunning());
    EXPECT_EQ(seen_.entered, c.entered);
    EXPECT_EQ(p.requested, c.can_promo);
    EXPECT_EQ(p.started, c.can_promo);
    EXPECT_EQ(p.finished, c.can_promo) << "the break's exit finishes the panel it asked for";
    // The quarter end and the return leave by their own decision.
    EXPECT_EQ(Code(16), FLOW_EXIT_DECIDED);
    EXPECT_EQ(Code(18), FLOW_EXIT_DECIDED);
    promo = nullptr;
  }
  // Period 3 takes no promo.
  PROMO p;
  promo = &p;
  Rules_GetState()->period = 3;
  EXPECT_EQ(Presentation_WantsPromo(), 0);
  Rules_GetState()->period = 4;
  EXPECT_EQ(Presentation_WantsPromo(), 1);
  if (RosterData_GetSchedule() == season) {
    RosterData_FreeSchedule(season);
    EXPECT_EQ(Presentation_WantsPromo(), 0) << "no league schedule";
  } else {
    RosterData_FreeSchedule(season);
  }
  promo = nullptr;
}

// A basket in the last 2 s with a home margin under 4 either way asks for
// the close finish's replay.
TEST_F(QUARTER_STATES, ACloseFinishAsksForKind82) {
  BoxScoreBlock home{}, away{};
  TEAM_GAME_RECORD* h = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* a = Player_GetTeamGameRecord(1);
  BoxScoreBlock* kept[2] = {h->box_score, a->box_score};
  h->box_score = &home;
  a->box_score = &away;
  const struct {
    int32_t basket;
    float age;
    int32_t home_points, away_points;
    int32_t kind;
  } cases[] = {
      {1, 1.0f, 50, 47, 82}, {1, 1.9f, 47, 50, 82}, {1, 2.5f, 50, 47, 2},
      {1, 1.0f, 51, 47, 2},  {1, 1.0f, 47, 51, 2},  {0, 0.0f, 50, 50, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    Replay_ResetHistory();
    home = {};
    away = {};
    Player_AddBoxPoints(&home, c.home_points, 1);
    Player_AddBoxPoints(&away, c.away_points, 1);
    Replay_AdvanceHistoryClocks(0, 10.0f);
    if (c.basket) {
      int32_t payload[64] = {};
      DIRECTOR_EVENT e{};
      e.id = DIRECTOR_EVENT_MADE_SHOT;
      Replay_SetEventPart(&e, 0, payload);
      Replay_SetEventPart(&e, 1, payload);
      ASSERT_EQ(Replay_AppendDirectorEvent(&e), 1);
    }
    Replay_AdvanceHistoryClocks(0, c.age);
    EXPECT_EQ(Presentation_GetBreakshellReplayKind(), c.kind);
  }
  Replay_ResetHistory();
  h->box_score = kept[0];
  a->box_score = kept[1];
}

// No breakshell at halftime, except in historic games of era 9 or later;
// the historic eras have their own breakboards.
TEST_F(QUARTER_STATES, TheBreakshellIsLeftOutAtHalftimeButNotInTheLatestHistoricEras) {
  static int32_t era = 0;
  FLOW_BREAK_SERVICES s;
  s.GameMode_GetHistoricEraValue = [] { return era; };
  Flow_SetBreakServices(&s);
  const struct {
    int32_t play_type, era, period;
    int32_t available;
    uint32_t board;
  } cases[] = {
      {1, 0, 3, 0, FLOW_BREAKBOARD_ELEMENT},
      {1, 0, 2, 0, FLOW_BREAKBOARD_ELEMENT},  // no replay package can be built
      {8, 9, 3, 1, FLOW_BREAKBOARD_LATE_ERA_ELEMENT},
      {8, 8, 2, 0, FLOW_BREAKBOARD_LATE_ERA_ELEMENT},
      {8, 5, 3, 0, FLOW_BREAKBOARD_EARLY_ERA_ELEMENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.era);
    GameMode_SetPlayType(c.play_type);
    era = c.era;
    Rules_GetState()->period = c.period;
    EXPECT_EQ(FTL::END_OF_QUARTER_BREAKSHELL_STATE.IsAvailable(), c.available);
    EXPECT_EQ(Presentation_GetBreakboardElement(), c.board);
  }
}

struct PANEL {
  int32_t no_controller = 0;
  int32_t panel_off = 0;
  float open_from = 1e9f, open_until = 1e9f;
  float now = 0.0f;
  int32_t blocked = 0;
  int32_t cleared = 0;
};
PANEL* panel = nullptr;

// Leaves at once in a career with the panel switched off and whenever no
// controller is in use; an open clipboard panel moves the timeout to 9 s
// and the timeout never falls through while it stays open; closing it
// leaves.
TEST_F(QUARTER_STATES, TheSubstitutionPanelsLeaveRules) {
  FLOW_BREAK_SERVICES s;
  s.Main_IsNoControllerActive = [] { return panel->no_controller; };
  s.Overlay_IsSubstitutionPanelOff = [] { return panel->panel_off; };
  s.Overlay_HasClipboardSelection = [] { return panel->now >= panel->open_from && panel->now < panel->open_until ? 1 : 0; };
  Flow_SetBreakServices(&s);
  FLOW_STATE* sub = &FTL::QUARTER_SUBSTITUTION_STATE;
  const struct {
    int32_t league_mode, no_controller, panel_off;
    float open_from, open_until;
    float left_at;  // seconds; 0: in its entry
    int32_t code;
    float timeout;
  } cases[] = {
      {0, 1, 0, 1e9f, 1e9f, 0.0f, FLOW_EXIT_DECIDED, 5.0f},
      {3, 0, 1, 1e9f, 1e9f, 0.0f, FLOW_EXIT_DECIDED, 5.0f},
      {0, 0, 1, 1e9f, 1e9f, 5.0f, FLOW_EXIT_DECIDED, 5.0f},  // outside a career the switch does nothing
      {0, 0, 0, 1.0f, 20.0f, 20.0f, FLOW_EXIT_DECIDED, 9.0f},
      {0, 0, 0, 1.0f, 3.0f, 3.0f, FLOW_EXIT_DECIDED, 9.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open_until);
    seen_ = SEEN{};
    PANEL p;
    p.no_controller = c.no_controller;
    p.panel_off = c.panel_off;
    p.open_from = c.open_from;
    p.open_until = c.open_until;
    panel = &p;
    GameMode_SetLeagueMode(c.league_mode);
    FLOW_STATE::Reset(sub);
    FLOW_STATE::EnterState(sub, nullptr);
    float t = 0.0f;
    for (; t < 30.0f && sub->active; t += 0.25f) {
      p.now = t;
      FLOW_STATE::Tick(sub, 0.25f);
    }
    EXPECT_FALSE(sub->active);
    EXPECT_NEAR(t, c.left_at, 0.3f);
    EXPECT_EQ(Code(19), c.code);
    EXPECT_FLOAT_EQ(sub->timeout, c.timeout);
    panel = nullptr;
  }
}

// In period 2 the return starts its substitution panel at once (which,
// with no controller in use, leaves at once), shows the return board after
// 1 s unless the re-tease runs, and walks on after 12 s only once the board
// has gone. The re-tease is put under the return for its first 3 s.
TEST_F(QUARTER_STATES, TheReturnBoardWaitsForTheReteaseAndTheWalkForTheBoardToGo) {
  FLOW_BREAK_SERVICES s;
  s.Main_IsNoControllerActive = [] { return 1; };
  Flow_SetBreakServices(&s);
  Rules_GetState()->period = 2;
  GameType_SetState(12);
  Overlay_StartPresentationFlow(1);
  for (int32_t i = 0; i < 400 && !Presentation_IsFlowStateActive(18); ++i)
    FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
  FLOW_STATE* ret = &FTL::QUARTER_RETURN_STATE;
  ASSERT_TRUE(ret->active);
  EXPECT_EQ(seen_.entered.back(), 19);
  EXPECT_EQ(Code(19), FLOW_EXIT_DECIDED);
  const auto board_shown = [] {
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), FLOW_BREAKBOARD_ELEMENT, nullptr);
    return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? 1 : 0;
  };
  FLOW_STATE::EnterState(&FTL::RETEASE_STATE, ret);
  for (int32_t i = 0; i < 12; ++i) {
    FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
    EXPECT_FALSE(board_shown()) << i;
  }
  FLOW_STATE::Finish(&FTL::RETEASE_STATE, FLOW_EXIT_DECIDED);
  FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
  EXPECT_TRUE(board_shown());
  // Well past 12 s the return stays while the board shows.
  Run(12.0f);
  EXPECT_TRUE(ret->active) << testing::PrintToString(seen_.entered) << testing::PrintToString(seen_.left);
  EXPECT_GT(ret->elapsed, 14.0f);
  EXPECT_EQ(seen_.entered.back(), 10);
  Overlay_HideElement(Overlay_FindElement(Overlay_GetManager(), FLOW_BREAKBOARD_ELEMENT, nullptr));
  FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
  EXPECT_EQ(seen_.entered.back(), 20) << "no fourth-period package in period 2: the quarter start";
}

// The commercial lends the capture buffer to the match cache's heap: while
// it runs capture is off, a resume is refused and the heap holds the block;
// its exit takes the block back, re-links it and resumes capture only when
// it ran before. The store and the memory around its buffer are as before.
TEST_F(QUARTER_STATES, TheCommercialLendsTheCaptureBufferAndTakesItBack) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  ASSERT_EQ(GameMode_StartResourceCache(cache, main, main, 0x40000, 0x10000), 0);
  KZHEAPINTERFACE* heap = GameMode_GetResourceCacheHeap(cache, 0);
  ASSERT_NE(heap, nullptr);
  constexpr uint32_t kGuard = 256, kBuffer = 0x10000;
  auto* block = static_cast<uint8_t*>(main->Alloc(kBuffer + 2 * kGuard, 16, 0, 0, __LINE__));
  ASSERT_NE(block, nullptr);
  for (uint32_t i = 0; i < kBuffer + 2 * kGuard; ++i) block[i] = static_cast<uint8_t>(i * 7 + 3);
  uint8_t* buffer = block + kGuard;
  FLOW_BREAK_SERVICES s;
  s.Overlay_IsPromoPanelIdle = [] { return 1; };
  Flow_SetBreakServices(&s);
  FLOW_STATE* commercial = &FTL::PROMO_COMMERCIAL_STATE;
  replay_recording::SetRecording(1);  // a recorder for the resume to start
  replay_recording::SetRecording(0);
  for (const int32_t capturing : {1, 0}) {
    SCOPED_TRACE(capturing);
    Replay_AttachCaptureStore(buffer, kBuffer);
    if (capturing) ASSERT_EQ(Replay_ResumeCapture(), 1);
    REPLAY_CAPTURE_STORE before = Replay_GetCaptureStore();
    std::vector<uint8_t> guards(block, block + kGuard);
    guards.insert(guards.end(), buffer + kBuffer, buffer + kBuffer + kGuard);
    const uint32_t blocks = heap->GetAllocatedCount();

    FLOW_STATE::Reset(commercial);
    FLOW_STATE::EnterState(commercial, nullptr);
    EXPECT_EQ(Replay_IsCapturing(), 0);
    EXPECT_EQ(Replay_GetCaptureStore().linked, 0);
    EXPECT_TRUE(heap->Contains(buffer + kBuffer / 2)) << "lent to the cache's heap";
    EXPECT_EQ(cache->hold, 1);
    EXPECT_EQ(Replay_ResumeCapture(), 0) << "a resume before the take-back";
    EXPECT_EQ(Replay_IsCapturing(), 0);
    // The cache's packages may use the block meanwhile.
    void* taken = heap->Alloc(0x8000, 16, 0, 0, __LINE__);
    ASSERT_NE(taken, nullptr);
    heap->Free(taken, 0, __LINE__);

    FLOW_STATE::Tick(commercial, 0.25f);
    EXPECT_FALSE(commercial->active);
    EXPECT_EQ(Code(14), FLOW_EXIT_DECIDED);
    EXPECT_FALSE(heap->Contains(buffer + kBuffer / 2));
    EXPECT_EQ(heap->GetAllocatedCount(), blocks);
    EXPECT_EQ(cache->hold, 0);
    EXPECT_EQ(Replay_IsCapturing(), capturing) << "capture resumes only when it ran before";
    REPLAY_CAPTURE_STORE after = Replay_GetCaptureStore();
    EXPECT_EQ(after.relinks, before.relinks + 1);
    EXPECT_EQ(after.buffer, before.buffer);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.linked, 1);
    EXPECT_EQ(after.written, before.written);
    std::vector<uint8_t> guards_after(block, block + kGuard);
    guards_after.insert(guards_after.end(), buffer + kBuffer, buffer + kBuffer + kGuard);
    EXPECT_EQ(guards_after, guards) << "nothing written outside the lent block";
    seen_ = SEEN{};
  }
  // Without a store there is nothing to lend and nothing is resumed.
  Replay_AttachCaptureStore(nullptr, 0);
  FLOW_STATE::Reset(commercial);
  FLOW_STATE::EnterState(commercial, nullptr);
  EXPECT_EQ(cache->hold, 0);
  FLOW_STATE::Tick(commercial, 0.25f);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  replay_recording::SetRecording(0);
  main->Free(block, 0, __LINE__);
  EXPECT_EQ(GameMode_StopResourceCache(cache), 0);
}

// The breakshell's package reel waits in its loading phases for a go that
// only the state gives: once, on its first update while the reel does not
// show yet (without it the reel would abort after 20 s in phase 4). A
// package of one clip is on its last clip from the start: the state waits
// for the reel to finish, not for its last clip.
TEST_F(QUARTER_STATES, TheBreakshellGivesItsPackageReelItsGoOnceAndWaitsForItsEnd) {
  Replay_ResetReels();
  Replay_ResetHighlights();
  TEAMDATA team{};
  REPLAY_CAPTURE_PLAY clip = capture_fixture::Play(7, 1.0f, 1.0f, nullptr, &team);
  ASSERT_EQ(Replay_QueueHighlightClip(&clip), 1);
  ASSERT_NE(Replay_PlayQueuedClips(0), 0);
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  ASSERT_NE(reel, nullptr);
  EXPECT_EQ(reel->go, 0);
  FTL::END_OF_QUARTER_BREAKSHELL_STATE.reelStarted = 0;
  FTL::END_OF_QUARTER_BREAKSHELL_STATE.Update(0.25f);
  EXPECT_EQ(reel->go, 1);
  EXPECT_EQ(FTL::END_OF_QUARTER_BREAKSHELL_STATE.reelStarted, 1);
  EXPECT_EQ(Replay_GetCurrentReel(), reel) << "the state waits for the package";
  Replay_ResetReels();
  Replay_ResetHighlights();
  FTL::END_OF_QUARTER_BREAKSHELL_STATE.reelStarted = 0;
}

}  // namespace quarter_states_test
