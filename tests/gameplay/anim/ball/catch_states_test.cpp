/*
 * Drives a receiver through waiting for, playing and leaving a catch, and a passer through leading
 * it, by writing the state's words by hand and calling one update or play function at a time. Plan
 * switches the receiver into a state and fills its catch words relative to the root timer, so the
 * timer must be running before it is used. Calls that would go to the multi-actor and team AI code
 * land in stub services, which record into one shared object that SetUp resets. The last two tests
 * take their catch times from the planning and scheduling functions instead, with the default
 * clips loaded.
 */
#include "gameplay/anim/ball/catch_states.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace catch_states_test {

using match_fixture::MATCH_TEST;

// The service stubs are lambdas without captures, so they cannot reach the fixture and record here
// instead. Tests read the counts after the call under test.
struct WORLD {
  int32_t playbacks = 0;
  float playback_blend = 0.0f, playback_rate = 0.0f;
  int32_t follows = 0;
  int32_t left_notices = 0;
};
WORLD world;

class CATCH_STATES_TEST : public MATCH_TEST {
 protected:
  // The base SetUp and Start come first because Slot and the ball need a started match. The root
  // timer is then stepped by a second, so catch times up to 0.2 s in the past still lie after the
  // timer's start. The AI record is attached because playing a catch writes its contact mask
  // there.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    GameTimer_InitRoot();
    GameTimer_StepRoot(1.0f);
    receiver = Slot(Home(), 2);
    passer = Slot(Home(), 1);
    receiver->body = &bodies[0];
    passer->body = &bodies[1];
    Actor_SetAiRecords(receiver, &ai, nullptr);
    ANIM_CATCH_SERVICES sv{};
    sv.MultiAnim_StartPlayback = [](GAME_ACTOR*, GAME_ACTOR*, const ANIM_CLIP*, int32_t count, float blend, float rate,
                                    float, int32_t) {
      // A playback with any count other than two adds 100, so a check for exactly 1 covers both
      // the number of calls and the number of actors in the call.
      world.playbacks += count == 2 ? 1 : 100;
      world.playback_blend = blend;
      world.playback_rate = rate;
    };
    sv.MultiAnim_FollowPassReceiver = [](GAME_ACTOR*) { ++world.follows; };
    sv.TeamAI_OnCatchStateLeft = [](GAME_ACTOR*) { ++world.left_notices; };
    Anim_SetCatchServices(&sv);
  }
  // The services are withdrawn first, so nothing run during teardown reports into the stubs. The
  // collision bodies and the AI record are members of this fixture, and the actors must let go of
  // them before it is destroyed.
  void TearDown() override {
    Anim_SetCatchServices(nullptr);
    GameTimer_DetachRoot();
    receiver->body = passer->body = nullptr;
    Actor_SetAiRecords(receiver, nullptr, nullptr);
    Ball_ResetCurrentBall();
    MATCH_TEST::TearDown();
  }
  // The receiver waiting for a catch at (0, 300) heading +z, t seconds ahead.
  ANIM_CATCH_WORDS* Plan(const ANIM_STATE_DESC* state, float ahead, const ANIM_CLIP* clip) {
    // The switch must come before the words are filled, since they belong to the state just
    // entered. Clearing them drops whatever an earlier call left, which lets tests call this
    // repeatedly in a loop. Without a clip the duration is 0. The switch to the catch is due 0.3 s
    // before the catch time: with ahead = 1.0 that is 0.7 s from now.
    Anim_SwitchState(receiver, state);
    ANIM_CATCH_WORDS* w = Anim_CatchWords(receiver);
    *w = ANIM_CATCH_WORDS{};
    w->clip = clip;
    w->record.duration = clip ? clip->duration : 0.0f;
    w->catch_time = GameTimer_GetRootSeconds() + ahead;
    w->switch_time = w->catch_time - 0.3f;
    w->catch_x = 0.0f;
    w->catch_z = 300.0f;
    w->catch_heading = 0;
    w->wait_stick = 0.7f;
    w->ball = Ball_GetCurrentBall();
    return w;
  }
  GAME_ACTOR* receiver = nullptr;
  GAME_ACTOR* passer = nullptr;
  COLLISION_BODY bodies[2] = {};
  ActorAiRecord ai = {};
};

TEST_F(CATCH_STATES_TEST, CatchRateBringsTheRootToThePointOnTime) {
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(19)};  // 0.6 s
  struct CASE {
    float ahead;
    float rate;
  } cases[] = {{0.5f, 1.2f}, {1.0f, 0.85f}, {0.6f, 1.0f}, {0.55f, 0.6f / 0.55f}, {-0.2f, 1.2f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.ahead);
    Plan(&ANIM_STATE_CATCHING, c.ahead, clip.Clip());
    EXPECT_EQ(Anim_PlayCatch(receiver), ANIM_CATCH_MASK_ALL);
    EXPECT_EQ(receiver->anim_player->layer_a->clip, clip.Clip());
    EXPECT_NEAR(receiver->anim_player->layer_a->rate, c.rate, 1e-5f);
    const ROOT_WARP& warp = receiver->physics->root_modifier.warp;
    EXPECT_FLOAT_EQ(warp.target[2], 300.0f) << "guided onto the catch point";
  }
  // The blend-in is the played duration, at most 0.2 s (the player keeps it
  // in clip time, at the catch's rate).
  Plan(&ANIM_STATE_CATCHING, 0.5f, clip.Clip());
  // At rate 1.2 the 0.6 s clip plays for 0.5 s, so the 0.2 s limit applies and is stored as 0.2 *
  // 1.2 = 0.24 s of clip time. The 0.1 s clip below plays at rate 1, shorter than the limit, so
  // its whole length is the blend.
  Anim_PlayCatch(receiver);
  EXPECT_NEAR(receiver->anim_player->joint_blend_time, 0.2f * 1.2f, 1e-5f);
  clip_fixture::WINDOW_CLIP quick{clip_fixture::Plain(4)};  // 0.1 s
  Plan(&ANIM_STATE_CATCHING, 0.1f, quick.Clip());
  Anim_PlayCatch(receiver);
  EXPECT_NEAR(receiver->anim_player->joint_blend_time, 0.1f, 1e-5f);

  ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCHING, 0.5f, clip.Clip());
  // With this flag in the record the catch reports the open mask instead of the full one. The
  // returned mask and the one in the AI record have to agree.
  w->record.flags = ANIM_CATCH_RECORD_KEEPS_MASK;
  EXPECT_EQ(Anim_PlayCatch(receiver), ANIM_CATCH_MASK_OPEN);
  EXPECT_EQ(Actor_GetAiRecord(receiver)->contact_mask, ANIM_CATCH_MASK_OPEN);
}

TEST_F(CATCH_STATES_TEST, CatchWithAPassLeaderPlaysAsOneTwoActorAnimation) {
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(19)};
  ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCHING, 1.0f, clip.Clip());
  w->partner = passer;
  Anim_SwitchState(passer, &ANIM_STATE_PASS_LEAD);
  // The passer's path is the offset from where he stands to the catch point: from (100, 0) to (0,
  // 300) is (-100, 300). It lasts as long as the clip plays, 0.6 / 0.85 or about 0.71 s, which is
  // also why the blend hits its 0.3 s limit here.
  Place(passer, 100.0f, 0.0f);
  Anim_PlayCatch(receiver);
  EXPECT_EQ(world.playbacks, 1);
  EXPECT_FLOAT_EQ(world.playback_rate, ANIM_CATCH_RATE_MIN);
  EXPECT_FLOAT_EQ(world.playback_blend, 0.3f) << "the two-actor blend limit";
  const ANIM_PATH_WORDS* pw = Anim_StateParams<ANIM_PATH_WORDS>(passer->anim_state);
  EXPECT_FLOAT_EQ(pw->path_dx, -100.0f);
  EXPECT_FLOAT_EQ(pw->path_dz, 300.0f);
  EXPECT_NEAR(pw->path_duration, 0.6f / 0.85f, 1e-5f);

  // The partner word still points at the passer, so what decides is the state he is in, looked up
  // at the moment the catch is played.
  Anim_SwitchState(passer, &ANIM_STATE_MOVE);
  Anim_PlayCatch(receiver);
  EXPECT_EQ(world.playbacks, 1) << "a partner outside the lead state: played on the receiver alone";
}

TEST_F(CATCH_STATES_TEST, WaitSteersToThePointOrKeepsTheCatchHeading) {
  // The catch point is (0, 300) and the heading 0x1000, with 0x4000 a quarter turn. From (0, 600)
  // the point lies at 0x8000, which is 0x7000 off the heading. From (300, 300) it lies along -x at
  // -0x4000, 0x5000 off and so still past a quarter turn. From the origin it is 0x1000 off, and
  // the stick points straight at it.
  ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCH_WAIT, 1.0f, nullptr);
  w->catch_heading = 0x1000;
  ACTOR_CONTROLLER* c = receiver->controller;
  struct CASE {
    float x, z;
    int32_t angle;
  } cases[] = {
      {0.0f, 0.0f, 0x0000},      // straight ahead, 300 cm
      {0.0f, 290.0f, 0x1000},    // within 15.24 cm: the catch heading
      {0.0f, 600.0f, 0x1000},    // behind him: the catch heading
      {300.0f, 300.0f, 0x1000},  // the point lies more than a quarter turn off the heading
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.z);
    Place(receiver, k.x, k.z);
    // Bit 5 is cleared by the step while bit 0 must come through, so the wait masks one button
    // rather than wiping them all.
    c->buttons = 0x21u;
    Anim_StepCatchWait(receiver);
    EXPECT_EQ(c->stick_angle, k.angle);
    EXPECT_FLOAT_EQ(c->stick_magnitude, 0.7f);
    EXPECT_EQ(c->buttons, 0x1u);
  }
  // Five milliseconds before the switch the steering stops, and the state's own speed has to be
  // zero as well, not just the stick.
  w->switch_time = GameTimer_GetRootSeconds() + 0.005f;
  Anim_StepCatchWait(receiver);
  EXPECT_EQ(c->stick_magnitude, 0.0f) << "the stick is let go just before the switch";
  EXPECT_EQ(receiver->anim_state->speed, 0.0f);
}

TEST_F(CATCH_STATES_TEST, WaitAndPoseLoopSwitchToTheCatchAtTheSwitchTime) {
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(19)};
  // Both waiting states must honour the same switch time. The first update runs 0.7 s early and
  // must change nothing. The second has the switch time equal to the current time, which already
  // counts as due. The facing flag is raised beforehand to prove that the switch drops it.
  for (const ANIM_STATE_DESC* state : {&ANIM_STATE_CATCH_WAIT, &ANIM_STATE_POSE_LOOP}) {
    ANIM_CATCH_WORDS* w = Plan(state, 1.0f, clip.Clip());
    receiver->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    state->update(receiver);
    EXPECT_EQ(receiver->anim_state->desc, state);
    w->switch_time = GameTimer_GetRootSeconds();
    state->update(receiver);
    EXPECT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCHING);
    EXPECT_TRUE(receiver->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_FALSE(receiver->anim_state->state_flags & ANIM_STATE_OWN_FACING);
    EXPECT_EQ(receiver->anim_player->layer_a->clip, clip.Clip()) << "the catch plays";
    EXPECT_EQ(w->catch_z, 300.0f) << "the catch words survive the switch";
  }
}

TEST_F(CATCH_STATES_TEST, CatchingEndsOnlyAfterTheGraceAndNotWhileThePassFlies) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // The catch time is put 0.05 or 0.11 s in the past, either side of the grace. Ball state 5 is
  // the pass in flight and holds the state open even after the grace, and so does a contact flag
  // stamped now with the ball in state 7. Ending takes all three conditions at once.
  struct CASE {
    float after;
    int32_t ball_state;
    int32_t contact_flag;
    bool ends;
  } cases[] = {{0.05f, 1, 0, false}, {0.11f, 5, 0, false}, {0.11f, 7, 1, false}, {0.11f, 7, 0, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.after);
    ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCHING, -c.after, nullptr);
    w->wait_flag = 1;
    w->held_flag = 1;  // no stick leave in this test
    ball->state = c.ball_state;
    receiver->anim_state->contact_flag = c.contact_flag;
    receiver->anim_state->contact_flag_stamp = GameTimer_GetRootSeconds();
    // The move lock is on in every case, so the last one also shows that the end of a catch does
    // not wait for it.
    receiver->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    receiver->controller->requested_move = 0;
    Anim_UpdateCatching(receiver);
    EXPECT_EQ(receiver->anim_state->desc != &ANIM_STATE_CATCHING, c.ends);
  }
}

TEST_F(CATCH_STATES_TEST, CaughtBallRunsOnByTheStickOrAHeldMove) {
  Ball_SetHolder(Ball_GetCurrentBall(), receiver);
  struct CASE {
    float stick;
    bool leaves;
  } cases[] = {{0.3f, false}, {0.7f, false}, {0.9f, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.stick);
    // The catch time is now, still inside the grace, so an exit in this loop can come from the
    // stick alone. The limit lies between 0.7 and 0.9.
    ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCHING, 0.0f, nullptr);
    w->record_set = 1;
    w->catch_flag = 1;
    receiver->controller->stick_magnitude = c.stick;
    receiver->controller->requested_move = 0;
    Anim_UpdateCatching(receiver);
    EXPECT_EQ(receiver->anim_state->desc != &ANIM_STATE_CATCHING, c.leaves);
  }
  // A move asked for during the catch is held and handed to the follow-up.
  ANIM_CATCH_SERVICES sv{};
  sv.TeamAI_CatchFollowUp = [](GAME_ACTOR*, int32_t move, int32_t, int32_t value, int32_t) {
    // One number carries both arguments: move 53 with record value 7 gives 53 * 100 + 7 = 5307.
    world.follows = move * 100 + value;
    return 1;
  };
  Anim_SetCatchServices(&sv);
  ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCHING, 0.0f, nullptr);
  w->record_set = 1;
  w->catch_flag = 1;
  w->record.value = 7;
  receiver->controller->stick_magnitude = 0.9f;
  receiver->controller->requested_move = 53;
  Anim_UpdateCatching(receiver);
  EXPECT_EQ(w->held_flag, 1);
  EXPECT_EQ(world.follows, 5307);
  EXPECT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCHING) << "a held move keeps the stick from leaving";
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(CATCH_STATES_TEST, LeavingWithThePassInFlightTurnsTheBallLoose) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t state : {5, 3}) {
    Plan(&ANIM_STATE_CATCHING, 0.5f, nullptr);
    ball->state = state;
    // Bit 5 is the only flag set at first, so finding bit 3 afterwards proves the exit set it.
    receiver->body->flags = 1u << 5;
    receiver->body->priority = 750;
    Anim_SwitchState(receiver, &ANIM_STATE_MOVE);
    EXPECT_EQ(ball->state, state == 5 ? 7 : 3);
    EXPECT_EQ(receiver->body->flags & ((1u << 5) | (1u << 3)), 1u << 3) << "hold cleared, release marked";
    EXPECT_EQ(receiver->body->priority, 0);
  }
  // One notice for each leaving, whether or not the ball was in flight. The second Plan enters
  // from the move state and adds none.
  EXPECT_EQ(world.left_notices, 2);
}

TEST_F(CATCH_STATES_TEST, PassLeadFollowsItsReceiverOrLetsGo) {
  Anim_SwitchState(passer, &ANIM_STATE_PASS_LEAD);
  ANIM_PATH_WORDS* pw = Anim_StateParams<ANIM_PATH_WORDS>(passer->anim_state);
  *pw = ANIM_PATH_WORDS{};
  pw->path_dx = 100.0f;
  pw->path_duration = 1.0f;
  pw->partner = receiver;
  Place(passer, 0.0f, 0.0f);
  Anim_SwitchState(receiver, &ANIM_STATE_CATCHING_SECOND);
  // The path runs 100 along x in 1 s, so after a 0.25 s step the passer stands at 25. A follow
  // word of 0 asks for the follow call on each update; a nonzero word stops that call but does not
  // end the lead.
  Anim_CatchWords(receiver)->follow_word = 0;
  GameTimer_StepRoot(0.25f);
  Anim_UpdatePassLead(passer);
  EXPECT_EQ(world.follows, 1);
  EXPECT_NEAR(passer->physics->position[0], 25.0f, 1e-3f) << "along its path";
  Anim_CatchWords(receiver)->follow_word = 1;
  Anim_UpdatePassLead(passer);
  EXPECT_EQ(world.follows, 1);
  EXPECT_EQ(passer->anim_state->desc, &ANIM_STATE_PASS_LEAD);

  // Once the receiver has left the second catching state the lead ends, even under a move lock,
  // and the lock is taken off with it.
  Anim_SwitchState(receiver, &ANIM_STATE_CATCHING);
  passer->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_UpdatePassLead(passer);
  EXPECT_NE(passer->anim_state->desc, &ANIM_STATE_PASS_LEAD);
  EXPECT_FALSE(passer->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
}

// A planned pass: the receiver's estimate stands on his spot and its time
// word is the default catch clip's lead to its hand moment (event 21); his
// reaction waits for the plan's catch time on the plan's point. Before, the
// estimate had no lead and the reaction was due at once.
TEST_F(CATCH_STATES_TEST, PlannedCatchIsEstimatedWithTheClipsLeadAndWaitsForThePlannedTime) {
  default_clips_fixture::LOADED_CLIPS clips;
  const ANIM_CLIP* clip = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_CATCH);
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(Anim_FindEvent(clip, 21), nullptr) << "the catch clip marks its hand moment";
  const float moment = Anim_GetEventTime(clip, 21);
  EXPECT_GT(moment, 0.0f);
  receiver->physics->position[0] = 120.0f;
  receiver->physics->position[1] = 0.0f;
  receiver->physics->position[2] = -340.0f;
  {
    PASS_CATCH_ESTIMATE e{};
    ASSERT_EQ(Anim_PredictCatch(receiver, &e, nullptr), 1);
    EXPECT_FLOAT_EQ(e.point[0], 120.0f);
    EXPECT_FLOAT_EQ(e.point[1], 0.0f);
    EXPECT_FLOAT_EQ(e.point[2], -340.0f);
    EXPECT_FLOAT_EQ(e.point[3], 1.0f);
    EXPECT_FLOAT_EQ(e.time, moment);
  }
  PASS_CATCH_ESTIMATE untouched{};
  // A negative time cannot be mistaken for the zeroed default, so its survival shows that a null
  // actor leaves the estimate unwritten.
  untouched.time = -1.0f;
  EXPECT_EQ(Anim_PredictCatch(nullptr, &untouched, nullptr), 0);
  EXPECT_EQ(untouched.time, -1.0f);

  PASS_CATCH_ESTIMATE e{};
  Anim_PredictCatch(receiver, &e, nullptr);
  MOVE_DECISION d{};
  for (int32_t i = 0; i < 4; ++i) d.catch_point[i] = e.point[i];
  // The plan is moved away from the estimate on purpose, from z = -340 to -190, so the checks can
  // tell which of the two the reaction used. The point and catch time come from the plan, while
  // the estimate supplies the lead taken off for the switch time.
  d.catch_point[2] += 150.0f;
  d.time_to_catch = 1.25f;
  const float now = GameTimer_GetRootSeconds();
  Anim_StartCatchReaction(receiver, Ball_GetCurrentBall(), &d, &e);
  ASSERT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCH_WAIT);
  const ANIM_CATCH_WORDS* w = Anim_CatchWords(receiver);
  EXPECT_FLOAT_EQ(w->catch_time, now + 1.25f);
  EXPECT_FLOAT_EQ(w->switch_time, now + 1.25f - moment);
  EXPECT_FLOAT_EQ(w->catch_z, d.catch_point[2]);
  EXPECT_EQ(Anim_CatchBall(receiver), Ball_GetCurrentBall());
  Anim_UpdateCatchWait(receiver);
  EXPECT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCH_WAIT) << "not caught before its time";
}

// The pass's release schedules the catch again: a receiver already catching
// that ball keeps his catch and takes the new time and point, and the pass
// flies on. Before, the new switch ran the catching state's exit, which
// turned the pass loose at its release (a short pass, whose catch started
// before the ball left the passer's hands).
TEST_F(CATCH_STATES_TEST, ReleaseReschedulingAReceiverAlreadyCatchingKeepsThePass) {
  default_clips_fixture::LOADED_CLIPS clips;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  ANIM_CATCH_WORDS* w = Plan(&ANIM_STATE_CATCHING, 0.2f, nullptr);
  ball->state = 5;
  const float point[4] = {20.0f, 110.0f, 320.0f, 1.0f};
  const float at = GameTimer_GetRootSeconds() + 0.25f;
  Anim_ScheduleCatch(receiver, ball, at, point);
  EXPECT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCHING);
  EXPECT_EQ(ball->state, 5) << "the pass still flies";
  EXPECT_FLOAT_EQ(w->catch_time, at);
  EXPECT_FLOAT_EQ(w->catch_x, 20.0f);
  EXPECT_FLOAT_EQ(w->catch_z, 320.0f);
  EXPECT_FLOAT_EQ(w->catch_offset[1], 110.0f - receiver->physics->position[1]);
  // Catching another ball, or waiting, he is scheduled afresh.
  GAME_BALL other{};
  // Only the ball word changes, which is enough to make the same call with the same time and point
  // go through a full switch to the wait.
  w->ball = &other;
  Anim_ScheduleCatch(receiver, ball, at, point);
  EXPECT_EQ(receiver->anim_state->desc, &ANIM_STATE_CATCH_WAIT);
  EXPECT_EQ(Anim_CatchBall(receiver), ball);
  // Takes the ball out of its in-flight state before teardown.
  ball->state = 1;
}

}  // namespace catch_states_test
