#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "gameplay/teamai/gaze/look_requests.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace look_requests_test {

class LookRequests : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    TeamAI_AttachGazeRecords();
    TeamAI_InitExpressionLayers();
    GameType_SetState(10);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Util_GetGameRandomGenerator().Seed(132);
  }
};

TEST_F(LookRequests, AGlanceFromBehindTheHalfLineTurnsOnlyTheOther) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  ASSERT_NE(a->gaze, nullptr);
  Home()->control->phase = TEAM_COACH_PHASE_FAST_BREAK;  // a glance would be certain
  Place(a, 0.0f, 30.0f);  // behind 60.96
  Place(b, 50.0f, 300.0f);
  TeamAI_GlanceAfterContact(a, b, 1);
  EXPECT_EQ(TeamAI_IsGlancing(a), 0);
  EXPECT_EQ(b->gaze->mode, &GAZE_ASSIGNMENT_HEAD);
  Place(a, 0.0f, 100.0f);
  TeamAI_GlanceAfterContact(a, b, 1);
  EXPECT_EQ(TeamAI_IsGlancing(a), 1);
  TeamAI_GlanceAfterContact(b, a, 0);
  EXPECT_EQ(a->gaze->mode, &GAZE_ASSIGNMENT_HEAD) << "the flag clear: B's look still changes";
}

TEST_F(LookRequests, LookingAtOneselfLeavesTheLinkEmpty) {
  GAME_ACTOR* a = Slot(Home(), 2);
  TeamAI_LookAtActor(a, Slot(Away(), 3));
  EXPECT_EQ(a->gaze->linked_actor, Slot(Away(), 3));
  TeamAI_LookAtActor(a, a);
  EXPECT_EQ(a->gaze->linked_actor, nullptr);
}

// Everybody with a gaze record looks at his assignment's point; a
// resumable mode is what he returns to, a glance is not (he returns to the
// offence's look).
TEST_F(LookRequests, EveryGazeGoesToTheAssignmentPointKeepingAResumableReturn) {
  GAME_ACTOR* a = Slot(Away(), 2);
  GAME_ACTOR* b = Slot(Home(), 3);
  TeamAI_SetGazeMode(a, &GAZE_DEFENCE);
  TeamAI_SetGazeMode(b, &GAZE_GLANCE_SIDE1);
  b->gaze->mode_time = 99.0f;
  TeamAI_SetAllGazeToAssignmentPoint();
  int32_t gazing = 0;
  for (GAME_ACTOR* x = Actor_GetFirstActor(); x; x = x->next_actor) {
    if (!x->gaze) continue;
    ++gazing;
    EXPECT_EQ(x->gaze->mode, &GAZE_ASSIGNMENT_POINT);
    EXPECT_EQ(x->gaze->mode_time, 0.0f);
  }
  EXPECT_GE(gazing, 10);
  EXPECT_EQ(a->gaze->return_mode, &GAZE_DEFENCE);
  EXPECT_EQ(b->gaze->return_mode, &GAZE_OFFENCE);
}

// The holder's mood: each hand group sets the phase flag to its value and
// shows the mood only on a change (a held face keeps its row, the flag
// still moves); an unchanged phase only snapshots the state. The hold's
// release lets the next switch through.
TEST_F(LookRequests, TheHolderMoodShowsOncePerHandPhase) {
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(a->anim_player, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  const uint32_t saved_word = a->anim_player->clip_word;
  GameTimer_SetRootSeconds(10.0f);
  struct CASE {
    uint32_t hands;
    float hold;
    int32_t phase;
    bool mood;
  };
  r->phase_flags[0] = 1;
  for (const CASE& c : {CASE{0x100u, 0.0f, 0, true}, CASE{0x200u, 0.0f, 0, false}, CASE{0x20u, 0.0f, 1, true},
                        CASE{0x40u, 0.0f, 1, false}, CASE{0x80u, 20.0f, 0, false}}) {
    r->row = EXPR_PLAIN;
    r->snapshot = nullptr;
    r->hold_until = c.hold;
    a->anim_player->clip_word = c.hands;
    TeamAI_ToggleHolderMood(a);
    EXPECT_EQ(r->phase_flags[0], c.phase) << std::hex << c.hands;
    EXPECT_EQ(r->row == EXPR_MOOD, c.mood) << std::hex << c.hands;
    if (!c.mood && c.hold == 0.0f) EXPECT_EQ(r->snapshot, a->anim_state->desc) << std::hex << c.hands;
  }
  TeamAI_ReleaseExpressionHold(a);
  EXPECT_EQ(r->hold_until, 0.0f);
  EXPECT_EQ(TeamAI_SwitchExpression(EXPR_MOOD, a), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  r->row = EXPR_PLAIN;
  a->anim_player->clip_word = 0x100u;
  TeamAI_ToggleHolderMood(a);
  EXPECT_EQ(r->row, EXPR_PLAIN) << "only a holder";
  a->anim_player->clip_word = saved_word;
}

// The hand groups come from the clip the holder plays: a running gait
// gives phase 0, a standing or walking clip phase 1, each change showing the
// mood.
class LookRequestsClips : public LookRequests {
 protected:
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(LookRequestsClips, TheHolderMoodFollowsTheClipHePlays) {
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPRESSION_RECORD* r = TeamAI_GetExpressionRecord(a);
  ASSERT_NE(r, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  GameTimer_SetRootSeconds(10.0f);
  r->phase_flags[0] = 1;
  for (const auto& [clip, phase] : {std::pair{ANIM_CLIP_DRIBBLE_RUN, 0}, std::pair{ANIM_CLIP_DRIBBLE_IDLE, 1},
                                    std::pair{ANIM_CLIP_SPRINT, 0}, std::pair{ANIM_CLIP_DRIBBLE_WALK, 1}}) {
    Anim_PlayOnActorSimple(a, clips_.Clip(clip), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    r->row = EXPR_PLAIN;
    r->hold_until = 0.0f;
    TeamAI_ToggleHolderMood(a);
    EXPECT_EQ(r->phase_flags[0], phase) << std::hex << clip;
    EXPECT_EQ(r->row, EXPR_MOOD) << std::hex << clip;
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(LookRequests, TheBehaviourExitGivesTheInputBack) {
  GAME_ACTOR* a = Slot(Home(), 2);
  ACTOR_CONTROLLER* c = a->controller;
  ASSERT_NE(a->behavior_stack->saved_control, nullptr);
  c->buttons = 0x21u;
  c->stick_magnitude = 0.8f;
  c->stick_angle = 0x1234;
  c->requested_move = 7;
  a->anim_state->behavior_hint = 3;
  TeamAI_LookAtActor(a, Slot(Away(), 1));
  TeamAI_ExitBehaviourRestoreInput(a);
  EXPECT_EQ(c->buttons, 0x1u);
  EXPECT_EQ(c->stick_magnitude, 0.0f);
  EXPECT_EQ(a->anim_state->behavior_hint, 0);
  EXPECT_EQ(a->gaze->linked_actor, nullptr);
  const BEHAVIOR_SAVED_CONTROL* saved = a->behavior_stack->saved_control;
  EXPECT_EQ(saved->buttons, 0x1u);
  EXPECT_EQ(saved->stick_angle, 0x1234);
  EXPECT_EQ(saved->requested_move, 7);
  // Without button 0x20 the stick stays.
  c->stick_magnitude = 0.5f;
  TeamAI_ExitBehaviourRestoreInput(a);
  EXPECT_EQ(c->stick_magnitude, 0.5f);
  c->requested_move = 0;
}

}  // namespace look_requests_test
