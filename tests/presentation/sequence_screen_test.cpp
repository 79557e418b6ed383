// The practice lesson screen's step machine on a started match: its
// opening, the answer of the user's run, a run that lost its handler, the
// timed page, the drill's cues and the end.
#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/drills/tutorial_lessons.h"
#include "gameplay/players/drills/sequence_hooks.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/sequence_screen.h"
#include "tests/support/match_fixture.h"

namespace sequence_screen_test {

class LESSON_SCREEN : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Slot(Home(), 1)->controller->user_slot = 0;
    GameTimer_SetRootSeconds(100.0f);
    RULES_PRACTICE_SERVICES s{};
    s.Overlay_FinishSequenceStep = &Overlay_FinishSequenceStep;
    s.Player_IsReadyForSequence = &Player_IsReadyForSequence;
    s.Player_FillSequenceHint = &Player_FillSequenceHint;
    Rules_SetPracticeServices(&s);
    Rules_RestorePlayRows();
    Rules_ResetLessonProgress();
    GameMode_SetPlayType(3);
    GameMode_SetPlayTypeOption(6);
  }
  void TearDown() override {
    Overlay_EndGameTypeOverlay();
    Overlay_ResetSequenceScreen();
    Overlay_SetSequenceLesson(0);
    Rules_ClearLessonDrill();
    Rules_SetTutorialPhase(0);
    GameType_ResetTutorialDrills();
    Rules_RestorePlayRows();
    Rules_RestoreSituationTables();
    Rules_ResetPracticeSequence();
    Rules_SetPracticeServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    Slot(Home(), 1)->controller->user_slot = -1;
    MATCH_TEST::TearDown();
  }
  // The screen in a state whose entry runs at the next update.
  static void At(int32_t state) {
    Overlay_GetSequenceScreen()->state = state;
    Overlay_GetSequenceScreen()->entered = 0;
  }
  static OVERLAY_SEQUENCE_SCREEN* Screen() { return Overlay_GetSequenceScreen(); }
};

TEST_F(LESSON_SCREEN, ALessonOpensOnlyUnderTheLessonOptionOnItsFirstOpenPlayNotTaken) {
  GameMode_SetPlayTypeOption(4);
  Overlay_StartGameTypeOverlay();
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_CLOSED);
  GameMode_SetPlayTypeOption(6);
  Overlay_SetSequenceLesson(12);  // no such lesson: row 0
  Overlay_StartGameTypeOverlay();
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_COURT_RESET);
  EXPECT_EQ(Rules_GetPracticeSequence()->row, 0);
  // Row 0: the first play taken, the second open: the lesson takes the
  // second; with both taken, the first open one.
  Rules_GetPlayItem(0, 0)->flags |= RULES_PLAY_ITEM_TAKEN;
  Rules_ClearItemNew(Rules_GetPlayItem(0, 1));
  Overlay_StartGameTypeOverlay();
  EXPECT_EQ(Rules_GetPracticeSequence()->item_index, 1);
  Rules_GetPlayItem(0, 1)->flags |= RULES_PLAY_ITEM_TAKEN;
  Overlay_StartGameTypeOverlay();
  EXPECT_EQ(Rules_GetPracticeSequence()->item_index, 0);
  // The court reset's entry, then the players stand: one state a frame.
  Overlay_UpdateGameTypeOverlay(1.0f / 60.0f);
  EXPECT_EQ(Rules_GetPracticeSequence()->state, 1);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_STAND);
  Overlay_UpdateGameTypeOverlay(1.0f / 60.0f);
  EXPECT_EQ(Rules_GetPracticeSequence()->state, 2);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_DEMONSTRATION);
}

// The run is answered once, when the sequence is back in 3 from its hold;
// a refused answer lets it be answered again, an accepted one takes the
// play and moves the screen on.
TEST_F(LESSON_SCREEN, TheUsersRunIsAnsweredAfterTheHoldAndARefusalLetsItAnswerAgain) {
  Overlay_StartGameTypeOverlay();
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 1));
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  At(OVERLAY_SEQUENCE_USER_RUN);
  Overlay_UpdateGameTypeOverlay(0.0f);
  ASSERT_EQ(c->state, 3);
  EXPECT_EQ(Screen()->answered, 0) << "not before the hold";
  Rules_SetPracticeSequenceState(c, 5);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Screen()->answered, 0);
  Rules_SetPracticeSequenceState(c, 3);
  Screen()->answered = 1;  // a run answered and refused
  Overlay_FinishSequenceStep(0, 0);
  EXPECT_EQ(Screen()->answered, 0);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_USER_RUN);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_LEARNED);
  EXPECT_EQ(Rules_IsItemTaken(Rules_GetPlayItem(0, 0)), 1);
  EXPECT_EQ(Rules_IsItemNew(Rules_GetPlayItem(0, 1)), 0);
  // A finish outside the run changes nothing.
  Overlay_FinishSequenceStep(1, 0);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_LEARNED);
  // The learned page holds for 2 s of game time.
  Overlay_UpdateGameTypeOverlay(0.0f);
  GameTimer_SetRootSeconds(101.99f);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_LEARNED);
  GameTimer_SetRootSeconds(102.0f);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_STAND_AGAIN);
}

TEST_F(LESSON_SCREEN, ARunThatLostItsHandlerStartsTheCourtAgain) {
  Overlay_StartGameTypeOverlay();
  At(OVERLAY_SEQUENCE_USER_RUN);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Rules_GetPracticeSequence()->state, 0) << "no ball handler";
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_COURT_RESET);
  EXPECT_EQ(Screen()->entered, 0);
}

// The drill screen starts the lesson's drill; its cues show on element 8
// only, four at most, until cleared; its result moves the screen on; the
// match end closes the lesson and its sequence.
TEST_F(LESSON_SCREEN, TheDrillItsCuesItsResultAndTheEnd) {
  Overlay_SetSequenceLesson(8);
  Overlay_StartGameTypeOverlay();
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 1));
  At(OVERLAY_SEQUENCE_DRILL);
  Overlay_UpdateGameTypeOverlay(0.0f);
  ASSERT_EQ(Rules_GetPracticeSequence()->state, 6);
  ASSERT_EQ(Rules_GetActiveDrill(), GameType_DrillByLesson(8));
  EXPECT_FLOAT_EQ(Screen()->drill_time_left, 10.0f);
  Overlay_ShowDrillCue(7, 1u, 0, 100.0f);
  for (uint32_t i = 0; i < 5; ++i) Overlay_ShowDrillCue(OVERLAY_DRILL_CUE_ELEMENT, 10u + i, 0, 100.0f);
  EXPECT_EQ(Screen()->cue_count, OVERLAY_DRILL_CUES);
  EXPECT_EQ(Screen()->cues[0].text_hash, 10u);
  EXPECT_EQ(Screen()->cues[3].text_hash, 13u);
  Overlay_ClearDrillCues();
  EXPECT_EQ(Screen()->cue_count, 0);
  Overlay_OnDrillAttempt(1);
  Overlay_OnDrillAttempt(0);
  EXPECT_EQ(Screen()->attempts, 2);
  EXPECT_EQ(Screen()->made, 1);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_DRILL) << "no result yet";
  Overlay_OnDrillResult(1);
  Overlay_UpdateGameTypeOverlay(0.0f);
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_RESULTS);
  Overlay_EndGameTypeOverlay();
  EXPECT_EQ(Screen()->state, OVERLAY_SEQUENCE_CLOSED);
  EXPECT_EQ(Rules_GetPracticeSequence()->state, 0);
  EXPECT_EQ(Rules_GetActiveDrill(), nullptr);
}

}  // namespace sequence_screen_test
