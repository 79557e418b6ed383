// The presentation state tree as the program builds it: which segment a
// start plays, the once-only mode-2 start, the halftime show's way through
// the studio show and around the league, and the hub's finish of a running
// tree at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_script.h"

namespace flow_tree_test {

struct SEEN {
  std::vector<int32_t> entered;
  std::vector<std::pair<int32_t, int32_t>> left;  // id, code
  int32_t long_wipe_into_league = -1;
  int32_t studio_seen_active = -1;
};
SEEN* seen = nullptr;

void Note(const FLOW_STATE* state, int32_t entered, int32_t code) {
  if (!entered) {
    seen->left.push_back({state->id, code});
    return;
  }
  seen->entered.push_back(state->id);
  if (state->id == 5)
    seen->long_wipe_into_league = state->parent && state->parent->effect == Presentation_GetLongWipeTransition();
  if (state->id == 2) seen->studio_seen_active = Presentation_IsFlowStateActive(1) && !Presentation_IsFlowStateActive(99);
}

class FLOW_TREE : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_period_ = Rules_GetState()->period;
    // The tree's choices read the match's venue: these cases are a match
    // without one, whatever an earlier test left.
    kept_venue_ = GameMode_GetVenue();
    GameMode_SetVenue(nullptr);
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_ResetPresentationComponents();
    seen_ = SEEN{};
    seen = &seen_;
    Flow_SetTraceHook(&Note);
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    seen = nullptr;
    Overlay_ShutdownPresentationComponents();
    Rules_GetState()->period = kept_period_;
    GameMode_SetVenue(kept_venue_);
  }
  // Ticks the root until it ends (at most the seconds given).
  void RunRoot(float seconds) {
    for (float t = 0.0f; t < seconds && Overlay_IsPresentationFlowRunning(); t += 0.25f)
      FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
  }
  SEEN seen_;
  int32_t kept_period_ = 0;
  STADIUMDATA* kept_venue_ = nullptr;
};

TEST_F(FLOW_TREE, AStartOutsideEverySegmentPlaysNothing) {
  Rules_GetState()->period = 2;  // not the first, not halftime; game state not 12
  Overlay_StartPresentationFlow(1);
  EXPECT_FALSE(Overlay_IsPresentationFlowRunning());
  EXPECT_EQ(seen_.entered, (std::vector<int32_t>{0}));
  EXPECT_EQ(seen_.left, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
}

TEST_F(FLOW_TREE, ModeTwoStartsOncePerResetModesZeroAndOneAlwaysRestart) {
  Rules_GetState()->period = 1;
  Overlay_StartPresentationFlow(2);
  // Id 33 is shared (the pregame and its intro): the first state on the
  // list answers. The hype has an id of its own.
  ASSERT_TRUE(Presentation_IsFlowStateActive(35));
  RunRoot(2.0f);
  const float elapsed = Presentation_GetFlowRoot()->elapsed;
  const size_t entries = seen_.entered.size();
  Overlay_StartPresentationFlow(2);
  EXPECT_EQ(seen_.entered.size(), entries);
  EXPECT_FLOAT_EQ(Presentation_GetFlowRoot()->elapsed, elapsed);
  for (const int32_t mode : {1, 0}) {
    seen_.left.clear();
    Overlay_StartPresentationFlow(mode);
    EXPECT_FLOAT_EQ(Presentation_GetFlowRoot()->elapsed, 0.0f) << mode;
    // The running tree was finished first: its active states left with 0.
    ASSERT_GE(seen_.left.size(), 3u) << mode;
    for (const auto& [id, code] : seen_.left) EXPECT_EQ(code, 0) << id;
    EXPECT_EQ(seen_.left.back().first, 0);
    EXPECT_TRUE(Presentation_IsFlowStateActive(35)) << mode;
  }
  // A reset of the presentation lets one mode-2 start through again.
  Overlay_ResetPresentationComponents();
  EXPECT_FALSE(Overlay_IsPresentationFlowRunning());
  Overlay_StartPresentationFlow(2);
  EXPECT_TRUE(Overlay_IsPresentationFlowRunning());
}

TEST_F(FLOW_TREE, StateTimesReadTheRunningTreeAndTheExitRequestEndsItsDeepestStateWithCodeOne) {
  Overlay_RequestFlowExit();  // nothing runs: nothing to ask
  EXPECT_EQ(Overlay_GetFlowStateTime(0), 0.0f);
  Rules_GetState()->period = 1;
  Overlay_StartPresentationFlow(0);
  RunRoot(1.0f);
  EXPECT_FLOAT_EQ(Overlay_GetFlowStateTime(0), Presentation_GetFlowRoot()->elapsed);
  EXPECT_GT(Overlay_GetFlowStateTime(35), 0.0f);
  EXPECT_EQ(Overlay_GetFlowStateTime(999), 0.0f) << "no state has the id";
  EXPECT_FALSE(Presentation_IsFlowStateActive(999));
  seen_.left.clear();
  Overlay_RequestFlowExit();
  FLOW_STATE::Tick(Presentation_GetFlowRoot(), 0.25f);
  ASSERT_FALSE(seen_.left.empty());
  EXPECT_EQ(seen_.left.front(), (std::pair<int32_t, int32_t>{35, 1})) << "the hype, deepest of the chain";
}

TEST_F(FLOW_TREE, TheReteaseIsNeverChosenTheBlimpMostOfTheTime) {
  Util_GetGameRandomGenerator().Seed(7);
  int32_t blimps = 0;
  for (int32_t i = 0; i < 1000; ++i) {
    EXPECT_EQ(Presentation_ChooseRetease(), 0);
    blimps += Presentation_ChooseBlimp();
  }
  EXPECT_GT(blimps, 600);
  EXPECT_LT(blimps, 800);
}

TEST_F(FLOW_TREE, WithoutTheStudioSetsPackageTheShowStaysUntilItsTimeoutThenThePlayReturns) {
  // Nothing loads "StudioShow.iff" here: after the quarter end and its
  // breakboard the show waits out its 240 s; the panel is not available
  // (neither historic nor blocked) and the return has no blimp for a match
  // without a venue.
  FLOW_SERVICES skips{};
  skips.Player_PollSkipPress = [](int32_t*, int32_t, int32_t) { return 1; };
  Flow_SetServices(&skips);
  Util_GetGameRandomGenerator().Seed(1);
  Rules_GetState()->period = 3;
  Overlay_StartPresentationFlow(1);
  RunRoot(2000.0f);
  EXPECT_FALSE(Overlay_IsPresentationFlowRunning());
  EXPECT_EQ(seen_.entered, (std::vector<int32_t>{0, 8, 8, 16, 23, 18, 8, 19, 20}));
  ASSERT_GE(seen_.left.size(), 4u);
  // The breakboard (23), the quarter end (16), then the show by its timeout.
  EXPECT_EQ(seen_.left[2], (std::pair<int32_t, int32_t>{8, FLOW_EXIT_TIMEOUT}));
  EXPECT_EQ(seen_.studio_seen_active, -1);
  Flow_SetServices(nullptr);
}

TEST_F(FLOW_TREE, TheHubsEndFinishesARunningTreeSoEveryActiveStateExits) {
  Rules_GetState()->period = 1;
  Overlay_StartPresentationFlow(0);
  RunRoot(1.0f);
  const std::vector<int32_t> active_chain = {35, 33, 0};  // the hype, the pregame, the root
  ASSERT_TRUE(Presentation_IsFlowStateActive(35));
  Overlay_ShutdownPresentationComponents();
  ASSERT_EQ(seen_.left.size(), active_chain.size());
  for (size_t i = 0; i < active_chain.size(); ++i) {
    EXPECT_EQ(seen_.left[i].first, active_chain[i]);
    EXPECT_EQ(seen_.left[i].second, 0);
  }
  EXPECT_FALSE(Overlay_IsPresentationFlowRunning());
  // Nothing runs to finish again.
  Overlay_ShutdownPresentationComponents();
  EXPECT_EQ(seen_.left.size(), active_chain.size());
}

}  // namespace flow_tree_test
