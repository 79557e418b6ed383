// Ending a side's play: in live play a running play goes to free play
// (phase 6), stamped now, with the follow-up flag when a set play or the
// free offence ended; the behaviours' play state reads the same word. The done mark is
// set only when the play asks for it.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/multianim/core/behavior_word_types.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace play_end_test {

using match_fixture::MATCH_TEST;

class PLAY_END : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(40.0f);
    actor = Slot(Home(), 2);
    r = Home()->control;
  }
  void TearDown() override {
    Actor_ResetTeamSideRecord(r);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* actor = nullptr;
  TeamCoachRecord* r = nullptr;
};

TEST_F(PLAY_END, AnEndedPlayBecomesFreePlayWithTheFollowUpOfASetPlayOrTheFreeOffence) {
  const struct {
    int32_t phase;
    int32_t follow_up;
  } cases[] = {{3, 1}, {4, 1}, {5, 0}};
  for (const auto& c : cases) {
    r->phase = c.phase;
    r->phase_time = 1.0f;
    r->follow_up = 0;
    r->play_done = 1;
    Rules_EndTeamPlayState(actor);
    EXPECT_EQ(r->phase, 6) << c.phase;
    EXPECT_EQ(TeamAI_GetRecordKind(Home()->side_index), 6) << "the behaviours' play state is the phase";
    EXPECT_EQ(r->follow_up, c.follow_up) << c.phase;
    EXPECT_FLOAT_EQ(r->phase_time, 40.0f) << c.phase;
    EXPECT_EQ(r->play_done, 0) << "the switch clears the done mark";
  }
  EXPECT_EQ(Away()->control->phase, 0) << "only the actor's side";
}

TEST_F(PLAY_END, NothingEndsOutsideLivePlayOrWithoutARunningPlay) {
  for (const int32_t phase : {0, 1, 2}) {
    r->phase = phase;
    r->play_done = 1;
    Rules_EndTeamPlayState(actor);
    EXPECT_EQ(r->phase, phase) << "no play before the half court: the break runs on";
    EXPECT_EQ(r->play_done, 1) << phase;
  }
  r->phase = 3;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_EndTeamPlayState(actor);
  EXPECT_EQ(r->phase, 3);
  GameType_SetState(GAME_STATE_LIVE);
  r->phase = 6;
  r->follow_up = 1;
  r->phase_time = 5.0f;
  Rules_EndTeamPlayState(actor);
  EXPECT_EQ(r->follow_up, 1) << "a free play's follow-up is kept";
  EXPECT_FLOAT_EQ(r->phase_time, 5.0f);
  Rules_EndTeamPlayState(nullptr);  // no side: nothing
}

// The done mark: a play that ends with the handler's move ends into free
// play done; free play is done only with its follow-up flag; a running set
// play or a fast break is not marked.
TEST_F(PLAY_END, TheSidePlayEndMarksTheAskedPlayDone) {
  const struct {
    int32_t phase, follow_up;
    int32_t phase_after, done;
  } cases[] = {{5, 0, 6, 1}, {6, 1, 6, 1}, {6, 0, 6, 0}, {3, 1, 3, 0}, {2, 0, 2, 0}};
  for (const auto& c : cases) {
    r->phase = c.phase;
    r->follow_up = c.follow_up;
    r->play_done = 0;
    Rules_MarkTeamPlayDone(actor);
    EXPECT_EQ(r->phase, c.phase_after) << c.phase << " " << c.follow_up;
    EXPECT_EQ(r->play_done, c.done) << c.phase << " " << c.follow_up;
  }
}

// The idle of a team play: a running play ends first (phase 1 goes
// straight to the idle), the stand-still idle is pushed for 3 to 5 s, and a
// second call leaves the standing actor alone; nothing outside live play.
TEST_F(PLAY_END, ThePlayIdleEndsTheRunningPlayAndStandsTheActorForThreeToFiveSeconds) {
  ASSERT_NE(actor->behavior_stack, nullptr);
  Behavior_ClearStack(actor);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_StartTeamPlayIdle(actor);
  EXPECT_EQ(Behavior_GetTop(actor), nullptr);
  GameType_SetState(GAME_STATE_LIVE);
  for (const int32_t phase : {1, 3}) {
    Behavior_ClearStack(actor);
    r->phase = phase;
    Rules_StartTeamPlayIdle(actor);
    EXPECT_EQ(r->phase, phase == 1 ? 1 : 6) << phase;
    ASSERT_TRUE(Behavior_IsTopRow(actor, &Behavior_StandStillUntil)) << phase;
    const float end = Behavior_GetWordFloat(Behavior_EntryParams(Behavior_GetTop(actor)), BEHAVIOR_STAND_STILL_END_WORD);
    EXPECT_GE(end, 43.0f) << phase;
    EXPECT_LT(end, 45.0f) << phase;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
    Rules_StartTeamPlayIdle(actor);
    EXPECT_EQ(Behavior_GetTop(actor), top) << "already idle: no second push";
  }
  Behavior_ClearStack(actor);
  Rules_StartTeamPlayIdle(nullptr);
}

}  // namespace play_end_test
