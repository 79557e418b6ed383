// A coached practice lesson through the program's path: the front end's
// practice start, the match screen's start (the lesson screen opens) and
// its frame, in which the lesson screen steps the practice sequence through
// the mentor's demonstration and explanation, the user's run of the play,
// the second run and the lesson's drill to its results and its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/pages/practice_start.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/drills/tutorial_lessons.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/state/off_ball_control.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_catch.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/play_events.h"
#include "presentation/overlay/sequence_screen.h"
#include "presentation/replay/director_events.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/default_match.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"

namespace practice_lesson_match_test {

constexpr int32_t kPassingLesson = 8;

class PRACTICE_LESSON : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    process_ = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x5150, nullptr));
    process_->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    Main_EndMatch();
    Rules_ClearLessonDrill();
    Rules_SetTutorialPhase(0);
    GameType_ResetTutorialDrills();
    Rules_RestorePlayRows();
    Rules_RestoreSituationTables();
    Rules_ResetPracticeSequence();
    Overlay_ResetSequenceScreen();
    Overlay_SetSequenceLesson(0);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    VelkoMenu_ResetUserSlotTables();
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process_));
    GAME_START_TEST::TearDown();
  }
  // Frames until the screen reaches the state; the screen and sequence
  // states met on the way are noted once each time they change.
  bool RunUntilScreen(int32_t state, int32_t frames) {
    for (int32_t f = 0; f < frames; ++f) {
      if (Overlay_GetSequenceScreen()->state == state) return true;
      Main_UpdateMatch(process_);
      ++frames_;
      Note();
    }
    return Overlay_GetSequenceScreen()->state == state;
  }
  void Note() {
    const int32_t screen = Overlay_GetSequenceScreen()->state;
    const int32_t sequence = Rules_GetPracticeSequence()->state;
    if (screens_.empty() || screens_.back() != screen) screens_.push_back(screen);
    if (sequences_.empty() || sequences_.back() != sequence) sequences_.push_back(sequence);
  }
  MENU_PROCESS* process_ = nullptr;
  int32_t frames_ = 0;
  std::vector<int32_t> screens_;
  std::vector<int32_t> sequences_;
};

TEST_F(PRACTICE_LESSON, ALessonRunsFromThePracticeStartToItsDrillsResult) {
  default_match::DEFAULT_MATCH match;
  Rules_RestorePlayRows();
  // The first user's profile: progress stored, rows 0 and 8 open, the rest
  // closed, nothing taken yet.
  VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1);
  USER_SLOT* profile = VelkoMenu_GetUserSlot(0);
  int32_t* block = profile->play_block;
  block[0] = 1;
  for (int32_t row = 0; row < RULES_PLAY_ROWS; ++row)
    block[RULES_PROFILE_SELECTIONS + row] = row == 0 || row == kPassingLesson ? 0 : 1;
  ASSERT_EQ(FrontEndPage_StartPracticeLesson(9), 0) << "no such lesson";
  ASSERT_EQ(FrontEndPage_StartPracticeLesson(3), 0) << "a closed row";
  EXPECT_EQ(GameMode_GetPlayType(), 0);
  ASSERT_EQ(FrontEndPage_StartPracticeLesson(kPassingLesson), 1);
  EXPECT_EQ(GameMode_GetPlayType(), 3);
  EXPECT_EQ(GameMode_GetPlayTypeOption(), FRONTEND_LESSON_OPTION);
  Util_GetGameRandomGenerator().Seed(3);
  Main_StartMatch(1);
  // The match start opened the lesson on the chosen row's open play.
  ASSERT_EQ(Overlay_GetSequenceScreen()->state, OVERLAY_SEQUENCE_COURT_RESET);
  const RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  EXPECT_EQ(c->lesson, kPassingLesson);
  EXPECT_EQ(c->row, kPassingLesson);
  EXPECT_EQ(c->item_index, 0);
  GAME_ACTOR* user = Slot(Home(), 1);
  user->controller->user_slot = 0;

  // The demonstration, the explanation and the user's run: the run is
  // answered once a ready player was shown the step, and the play is taken
  // with the next one opened.
  ASSERT_TRUE(RunUntilScreen(OVERLAY_SEQUENCE_DRILL, 60 * 60)) << "screen " << Overlay_GetSequenceScreen()->state;
  EXPECT_EQ(screens_, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9}));
  // The situations' set-ups warped the players: the cameras were told.
  EXPECT_NE(Replay_FindEvent(DIRECTOR_EVENT_PLAYER_WARP), nullptr);
  EXPECT_EQ(Rules_IsItemTaken(Rules_GetPlayItem(kPassingLesson, 0)), 1);
  EXPECT_EQ(Rules_IsItemNew(Rules_GetPlayItem(kPassingLesson, 1)), 0);
  EXPECT_EQ(block[RULES_PROFILE_MASKS + kPassingLesson], 1) << "the taken play is in the user's profile";
  // The sequence: court reset, stand, demonstration, explanation, the run
  // (3, its hold 5, back to 3), stand, the second run and its hold, the
  // drill.
  for (const std::vector<int32_t>& part : {std::vector<int32_t>{1, 2, 8, 7, 3, 5, 3}, std::vector<int32_t>{2, 4, 5}})
    EXPECT_NE(std::search(sequences_.begin(), sequences_.end(), part.begin(), part.end()), sequences_.end())
        << ::testing::PrintToString(sequences_);
  Main_UpdateMatch(process_);  // the drill's entry
  ASSERT_EQ(c->state, 6);
  auto* drill = static_cast<TUTORIALMODE_DRILL_PASSING*>(Rules_GetActiveDrill());
  ASSERT_EQ(drill, GameType_DrillByLesson(kPassingLesson));
  ASSERT_EQ(drill->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
  GAME_ACTOR* trainee = drill->trainee;
  ASSERT_NE(trainee, nullptr);
  ASSERT_EQ(trainee->controller->user_slot, 0);
  ASSERT_TRUE(Rules_ActorHasBall(trainee));

  // Thirteen attempts are behind. The trainee passes to a team-mate whose
  // nearest defender stands straight behind him, the passer off to the
  // side: the catch is counted and the passing angle scores.
  Rules_GetTutorialAttempts()->count = 13;
  GAME_ACTOR* receiver = nullptr;
  for (GAME_ACTOR* a = trainee->team->first_player; a && !receiver; a = Actor_GetNextTeammate(a))
    if (a != trainee) receiver = a;
  ASSERT_NE(receiver, nullptr);
  TEAM_GAME_RECORD* other = trainee->team == Home() ? Away() : Home();
  const float d = static_cast<float>(Actor_GetAttackDirection(trainee->team));
  for (GAME_ACTOR* a = other->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, -1500.0f, -d * 1500.0f);
  Place(trainee, -500.0f, d * 400.0f);
  Place(receiver, 0.0f, d * 400.0f);
  Place(other->first_player, 0.0f, d * 200.0f);
  Rules_OnPassLaunched(trainee, receiver, 0, RULES_PASS_VALUE_NOT_GIVEN);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 5);
  static const ANIM_STATE_DESC kCatch = {0x0A000000u};
  const ANIM_STATE_DESC* saved = receiver->anim_state->desc;
  receiver->anim_state->desc = &kCatch;
  Rules_GiveBallToActor(ball, receiver);
  receiver->anim_state->desc = saved;
  EXPECT_EQ(drill->attempt_state, TUTORIAL_ATTEMPT_SUCCEEDED);
  EXPECT_EQ(Overlay_GetSequenceScreen()->attempts, 1);
  EXPECT_EQ(Overlay_GetSequenceScreen()->made, 1);
  EXPECT_GE(Overlay_GetSequenceScreen()->cue_count, 1) << "the scored items show on the drill cue element";
  EXPECT_EQ(Overlay_GetSequenceScreen()->result, -1);

  // The drill restarts 3 s after the pass; the last attempt runs out its
  // 10 s with the ball held and fails: the lesson ends, not passed.
  ASSERT_TRUE(RunUntilScreen(OVERLAY_SEQUENCE_RESULTS, 60 * 20)) << "screen " << Overlay_GetSequenceScreen()->state;
  EXPECT_EQ(Overlay_GetSequenceScreen()->attempts, 2);
  EXPECT_EQ(Overlay_GetSequenceScreen()->result, 0);
  EXPECT_GT(Rules_GetPlayRowWord(kPassingLesson), 0) << "the caught pass's points";
  EXPECT_LT(Rules_GetPlayRowWord(kPassingLesson), 4000) << "below the pass score";
  EXPECT_EQ(block[RULES_PROFILE_RESULTS + kPassingLesson], Rules_GetPlayRowWord(kPassingLesson));
  // The results, then the end: the sequence back in state 0, no drill.
  ASSERT_TRUE(RunUntilScreen(OVERLAY_SEQUENCE_CLOSED, 60 * 8)) << "screen " << Overlay_GetSequenceScreen()->state;
  EXPECT_EQ(c->state, 0);
  EXPECT_EQ(Rules_GetActiveDrill(), nullptr);
  EXPECT_EQ(Rules_GetTutorialPhase(), 0);
}

}  // namespace practice_lesson_match_test
