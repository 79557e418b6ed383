// The presentation's sequence lists over a match the game start began: the
// flow tree's running sequences (the pregame show by its state id) and a
// career cut-in from being shown until it is idle; in live play a sequence
// takes the tree down, its Exits run.
#include "presentation/overlay/presentation_sequences.h"

#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_current.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "presentation/overlay/presentation_hub.h"
#include "tests/support/match_fixture.h"

namespace presentation_sequences_test {

constexpr float kDt = 1.0f / 60.0f;
constexpr int32_t kPregameState = 33;
constexpr int32_t kHalftimeState = 8;

class PRESENTATION_SEQUENCES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Overlay_ClearPresentationSequences();
    saved_ = Overlay_GetCareerCutInServices();
    CAREER_CUT_IN_SERVICES s{};
    s.Element_Show = [](uint32_t) { return 1; };
    Overlay_SetCareerCutInServices(&s);
  }
  void TearDown() override {
    Overlay_ResetCareerCutIns();
    Overlay_SetCareerCutInServices(&saved_);
    FLOW_STATE::Reset(Presentation_GetFlowRoot());
    Overlay_ClearPresentationSequences();
    GAME_START_TEST::TearDown();
  }
  CAREER_CUT_IN_SERVICES saved_{};
};

TEST_F(PRESENTATION_SEQUENCES, TheTreesSequencesAndARunningCutInFillTheListsAndLivePlayTakesTheTreeDown) {
  // Before the tip: the pregame show is the tree's running sequence.
  GameType_SetState(GAME_STATE_LIVE + 1);
  EXPECT_EQ(Overlay_IsPresentationSequenceActive(), 0);
  Overlay_StartPresentationFlow(0);
  Overlay_UpdatePresentationFlow(kDt);
  ASSERT_TRUE(Presentation_GetFlowRoot()->active);
  EXPECT_EQ(Overlay_CountPresentationSequences(OVERLAY_SEQUENCE_FLOW), 1) << "the root is a parent, not a sequence";
  EXPECT_EQ(Overlay_IsPresentationSequenceOfStateActive(kPregameState), 1);
  EXPECT_EQ(Overlay_IsPresentationSequenceOfStateActive(kHalftimeState), 0);
  Overlay_UpdatePresentationFlow(kDt);
  EXPECT_EQ(Overlay_IsPresentationSequenceActive(), 1) << "still running: still listed";

  // Live play: the sequence owns the screen, the tree goes down.
  GameType_SetState(GAME_STATE_LIVE);
  Overlay_UpdatePresentationFlow(kDt);
  EXPECT_FALSE(Presentation_GetFlowRoot()->active);
  EXPECT_EQ(Overlay_IsPresentationSequenceActive(), 0);

  // A cut-in the rules show is a sequence until it is idle again; a tree
  // started under it in live play is taken down.
  Overlay_InitCareerUpdateCutIn();
  Overlay_ShowCareerUpdateCutIn();
  EXPECT_EQ(Overlay_CountPresentationSequences(OVERLAY_SEQUENCE_MOMENTS), 1);
  Overlay_ShowCareerUpdateCutIn();
  EXPECT_EQ(Overlay_CountPresentationSequences(OVERLAY_SEQUENCE_MOMENTS), 1) << "one entry an owner";
  Overlay_StartPresentationFlow(0);
  Overlay_UpdatePresentationFlow(kDt);
  EXPECT_FALSE(Presentation_GetFlowRoot()->active);
  EXPECT_EQ(Overlay_IsPresentationSequenceActive(), 1);
  EXPECT_EQ(Overlay_IsMatchUpdateAllowed(), 1) << "no fade runs";
  Overlay_ResetCareerUpdateCutIn();
  EXPECT_EQ(Overlay_IsPresentationSequenceActive(), 0);
}

}  // namespace presentation_sequences_test
