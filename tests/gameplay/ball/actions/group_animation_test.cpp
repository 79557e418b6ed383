/*
 * Plays scripted single-actor animations and two-actor group animations in a started match, and
 * checks what they do to the ball, the move lock, the per-state words and the collision bodies.
 * Clips are built by the test with chosen placements and events, so the expected contact times
 * follow from simple sums. The delay test needs only clips, while the others run on a fixture that
 * adds the ball, AI records and bodies. Where an animation does start, the test reads the state at
 * once, then steps frames past the clip's end to see everything handed back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/actions/group_animation.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/states/group_fitting.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace group_animation_test {

using clip_fixture::Placed;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

// Takes the description by value and returns the extended copy, so calls can wrap Plain or Placed
// directly and no other clip sees the added event.
CLIP_DESCRIPTION WithEvent(CLIP_DESCRIPTION d, int32_t id, float time) {
  CLIP_WRITER_EVENT e;
  e.id = id;
  e.time = time;
  d.events.push_back(e);
  return d;
}

// The delay is the event's time less the start time: 0.8 - 0.2 gives 0.6. An event at 0.05 is
// raised to 0.1, and a clip without the event gives 2.0, as does a null clip.
TEST(GROUP_ANIMATION, TheContactDelayRunsToEvent95AtLeastATenthOfASecond) {
  WINDOW_CLIP none(Plain(31));
  WINDOW_CLIP early(WithEvent(Plain(31), BALL_GROUP_CONTACT_EVENT, 0.05f));
  WINDOW_CLIP late(WithEvent(Plain(31), BALL_GROUP_CONTACT_EVENT, 0.8f));
  struct CASE {
    const ANIM_CLIP* clip;
    float start;
    float delay;
  } cases[] = {
      {none.Clip(), 0.0f, 2.0f}, {early.Clip(), 0.0f, 0.1f}, {late.Clip(), 0.2f, 0.6f}, {nullptr, 0.0f, 2.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Ball_GetGroupContactDelay(c.clip, c.start), c.delay, 1e-5f) << c.start;
}

class GROUP_ANIMATION_MATCH : public MATCH_TEST {
 protected:
  // The AI records and collision bodies are attached here because the tests read Actor_GetAiRecord
  // and body->linked_actor after an animation starts.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Ball_AllocateBalls(1);
    TeamAI_AttachAiRecords();
    Actor_AttachCollisionBodies(0);
  }
  // Fixed steps of a sixtieth make durations exact to reason about: 40 frames are about 0.67 s and
  // 75 frames are 1.25 s.
  void Step(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) Player_StepGameFrame(1.0f / 60.0f);
  }
};

// A scripted animation keeps the ball only when it has a ball-hand event;
// the actor is locked in the scripted state with its words until the clip
// ends and hands him back unlocked.
TEST_F(GROUP_ANIMATION_MATCH, AScriptedAnimationDropsTheBallUnlessItHasABallHandEvent) {
  WINDOW_CLIP plain(Plain(16));
  WINDOW_CLIP handed(WithEvent(Plain(16), 23, 0.1f));
  struct CASE {
    const ANIM_CLIP* clip;
    int32_t keeps;
  } cases[] = {{plain.Clip(), 0}, {handed.Clip(), 1}};
  // Both cases use the same actor and ball, so each pass has to give the ball again at its start
  // and free it at its end.
  for (const CASE& c : cases) {
    GAME_ACTOR* a = Slot(Home(), 1);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Rules_GiveBallToActor(ball, a);
    Ball_PlayScriptedAnimation(a, c.clip, 1, 77);
    EXPECT_EQ(a->anim_state->desc, &BALL_SCRIPTED_ANIM_STATE);
    EXPECT_NE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    ASSERT_NE(Ball_GetScriptedAnimWords(a), nullptr);
    EXPECT_EQ(Ball_GetScriptedAnimWords(a)->mirror, 1);
    EXPECT_EQ(Ball_GetScriptedAnimWords(a)->value, 77);
    EXPECT_EQ(a->anim_player->layer_a->clip, c.clip);
    ASSERT_NE(Actor_GetAiRecord(a), nullptr);
    EXPECT_NE(Actor_GetAiRecord(a)->ai_flags & BALL_AI_SCRIPTED, 0u);
    EXPECT_EQ(Actor_GetAiRecord(a)->action_timer, 300);
    EXPECT_EQ(ball->holder == a, c.keeps == 1) << c.keeps;
    if (!c.keeps) EXPECT_EQ(ball->state, 8);
    Step(40);
    EXPECT_NE(a->anim_state->desc, &BALL_SCRIPTED_ANIM_STATE) << "the clip's end hands him back";
    EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    Ball_ReleaseFromHolder(ball, 8);
  }
}

class GROUP_START : public GROUP_ANIMATION_MATCH {
 protected:
  // Two players fitted to a two-channel scene: channel 1 120 cm ahead of
  // channel 0, facing back; the group's anchor at the origin facing 0.
  GROUP_ANIM_FIT Fit(const ANIM_MULTI_CLIP* resource) {
    // Zero initialisation supplies the anchor's origin and facing; only the nonzero fields are set
    // below.
    GROUP_ANIM_FIT f{};
    f.candidate = &row_;
    f.list.actors[0] = Slot(Home(), 1);
    f.list.actors[1] = Slot(Away(), 1);
    f.list.count = 2;
    f.list.resource = resource;
    f.list.rate = 1.0f;
    f.list.blend_time = 0.2f;
    f.alignment.anchor[3] = 1.0f;
    f.alignment.scale = 1.0f;
    // Both players stand away from their start points on purpose, so that the offsets checked
    // later are not zero.
    Place(f.list.actors[0], 30.0f, -10.0f);
    Place(f.list.actors[1], 0.0f, 140.0f);
    return f;
  }
  // A member rather than a local of Fit, since the returned fit keeps its address; a fit must not
  // outlive the fixture.
  GROUP_ANIM_ROW row_{};
};

TEST_F(GROUP_START, AFittedGroupIsBoundLinkedPlacedAndReleasedAtTheEnd) {
  // Only channel 0 carries the contact event, yet both members must get its time: 3.0 + 0.5 = 3.5.
  WINDOW_MULTI scene({WithEvent(Placed(31, 0.0f, 0.0f, 0), BALL_GROUP_CONTACT_EVENT, 0.5f),
                      Placed(31, 0.0f, 120.0f, 0x8000)});
  GROUP_ANIM_FIT fit = Fit(scene.Multi());
  GAME_ACTOR* a = fit.list.actors[0];
  GAME_ACTOR* b = fit.list.actors[1];
  GAME_BALL* ball = Ball_GetCurrentBall();
  Rules_GiveBallToActor(ball, a);
  // A nonzero clock set before the start proves that start_time is taken from it and not left at
  // zero.
  GameTimer_SetRootSeconds(3.0f);
  ASSERT_EQ(Ball_StartGroupAnimation(&fit, nullptr), 1);
  EXPECT_EQ(ball->holder, nullptr) << "a group member drops his ball";
  EXPECT_EQ(ball->state, 8);
  // The role is the index in the fitted list, and next forms a ring: with two members each points
  // to the other, as do the bodies' links.
  for (int32_t i = 0; i < 2; ++i) {
    GAME_ACTOR* m = fit.list.actors[i];
    BALL_GROUP_MEMBER_WORDS* w = Ball_GetGroupMemberWords(m);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_NE(m->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << i;
    EXPECT_EQ(w->role, i);
    EXPECT_EQ(w->run, 1);
    EXPECT_EQ(w->next, fit.list.actors[1 - i]);
    EXPECT_FLOAT_EQ(w->start_time, 3.0f);
    EXPECT_FLOAT_EQ(w->contact_time, 3.5f) << "the lead's event 95";
    EXPECT_EQ(m->body->linked_actor, fit.list.actors[1 - i]);
  }
  const BALL_GROUP_MEMBER_WORDS* wa = Ball_GetGroupMemberWords(a);
  const BALL_GROUP_MEMBER_WORDS* wb = Ball_GetGroupMemberWords(b);
  EXPECT_NEAR(wb->start_point[2], 120.0f, 1e-3f);
  // Only the low 16 bits are compared, so the half turn matches whether or not the stored facing
  // is sign-extended.
  EXPECT_EQ(wb->start_facing & 0xFFFF, 0x8000);
  EXPECT_NEAR(wa->offset[0], -30.0f, 1e-3f) << "start point minus position";
  EXPECT_NEAR(wa->offset[1], 10.0f, 1e-3f);
  Step(75);
  for (GAME_ACTOR* m : {a, b}) {
    EXPECT_EQ(Ball_GetGroupMemberWords(m), nullptr) << "the clip's end ends the group";
    EXPECT_EQ(m->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_EQ(m->body->linked_actor, nullptr);
  }
}

// In the second case the first actor does have a channel and only the second lacks one. His
// unchanged state descriptor therefore shows that a group is refused whole, not started in part.
TEST_F(GROUP_START, AGroupWithoutAResourceOrAPartStartsNothing) {
  WINDOW_MULTI one({Placed(31, 0.0f, 0.0f, 0)});
  struct CASE {
    const char* what;
    const ANIM_MULTI_CLIP* resource;
  } cases[] = {{"no resource", nullptr}, {"a participant past the scene's actors", one.Multi()}};
  for (const CASE& c : cases) {
    GROUP_ANIM_FIT fit = Fit(c.resource);
    const ANIM_STATE_DESC* before = fit.list.actors[0]->anim_state->desc;
    EXPECT_EQ(Ball_StartGroupAnimation(&fit, nullptr), 0) << c.what;
    EXPECT_EQ(fit.list.actors[0]->anim_state->desc, before) << c.what;
  }
  EXPECT_EQ(Ball_StartGroupAnimation(nullptr, nullptr), 0);
}

}  // namespace group_animation_test
