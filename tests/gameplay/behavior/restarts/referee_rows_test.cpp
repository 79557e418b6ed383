// The referees' positioning, their side step around the sideline and their
// throw-in spot.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/held_ball.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/behavior/restarts/stoppage_rows.h"
#include "engine/math/random.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/gaze/gaze_requests.h"
#include "gameplay/teamai/states/paired_state.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace referee_rows_test {

using match_fixture::MATCH_TEST;

class REFEREE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);  // referees hold still in states 1-4
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == ACTOR_KIND_REFEREE) referees[Actor_AsStaff(a)->kind_index] = a;
    // The players well away from the corners.
    int32_t k = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++k)
      Place(p, -300.0f + 60.0f * static_cast<float>(k), 0.0f);
  }
  // The goal the positioning leaves in words 0-3 after one run.
  void Run(GAME_ACTOR* r) {
    Behavior_ClearStack(r);
    entry = Behavior_Push(r, &BEHAVIOR_REFEREE_POSITION);
    Behavior_UpdateRefereePosition(r, entry->params);
  }
  float Goal(int32_t i) const { return Behavior_GetWordFloat(entry->params, i); }
  GAME_ACTOR* referees[4] = {};
  BEHAVIOR_ENTRY* entry = nullptr;
};

TEST_F(REFEREE_TEST, TheThrowInSpotByTheBallInHisHands) {
  float spot[4];
  GAME_ACTOR* r = referees[1];
  Referee_GetInboundSpot(r, spot);
  EXPECT_FLOAT_EQ(spot[0], 243.84f);
  EXPECT_FLOAT_EQ(spot[2], 1524.0f) << "the offence attacks +z";
  Ball_SetHolder(Ball_GetCurrentBall(), r);
  Referee_GetInboundSpot(r, spot);
  EXPECT_FLOAT_EQ(spot[0], 60.96f);
  EXPECT_FLOAT_EQ(spot[2], 1432.56f);
}

// With the nearest player far from the corner the referee takes the fixed
// spot of his end: 975.36 along the court at the trail end, 518.16 across it
// at the lead end.
TEST_F(REFEREE_TEST, WithRoomAtTheCornerTheTrailAndLeadEndsTakeTheirFixedSpots) {
  GAME_ACTOR* trail = referees[2];  // g +1, e -1: the trail end while the offence attacks +z
  Place(trail, 500.0f, -1000.0f);
  Run(trail);
  EXPECT_EQ(Behavior_GetWord(entry->params, 4), 1) << "keeping clear";
  EXPECT_FLOAT_EQ(Goal(2), -975.36f);
  GAME_ACTOR* lead = referees[3];  // g +1, e +1
  Place(lead, 600.0f, 1300.0f);
  Run(lead);
  EXPECT_EQ(Behavior_GetWord(entry->params, 4), 1);
  EXPECT_FLOAT_EQ(Goal(0), 518.16f);
  // A player near the corner leaves less room: the goal follows it.
  Place(Slot(Home(), 1), 700.0f, 1400.0f);
  Run(lead);
  EXPECT_LT(Goal(0), 762.0f);
  EXPECT_GT(Goal(0), 518.16f);
}

TEST_F(REFEREE_TEST, OnTheCourtInLivePlayARefereeRunsAtFullStick) {
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* r = referees[1];
  Place(r, 100.0f, 100.0f);
  Run(r);
  EXPECT_FLOAT_EQ(r->controller->stick_magnitude, 1.0f);
  // Held in the tip-off while the ball is tossed and nobody jumps: active.
  EXPECT_EQ(Referee_AreActive(), 1);
}

TEST_F(REFEREE_TEST, ARefereeStepsAroundACoachAtTheSideline) {
  GAME_ACTOR* r = referees[1];
  GAME_ACTOR* coach = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !coach; a = a->next_actor)
    if (a->kind == ACTOR_KIND_COACH) coach = a;
  ASSERT_NE(coach, nullptr);
  Place(r, 800.0f, 0.0f);
  Place(coach, 780.0f, 100.0f);
  const float goal[4] = {800.0f, 0.0f, 600.0f, 1.0f};
  int32_t stepping = 0;
  EXPECT_EQ(Referee_SteerClear(goal, 1.0f, &stepping, r), 0);
  EXPECT_EQ(stepping, 1);
  // Toward +z and out to his side (+x) of the coach: heading between 0 and a quarter turn.
  const int32_t h = r->controller->stick_angle;
  EXPECT_GT(h, 0);
  EXPECT_LT(h, 0x4000);
  EXPECT_GE(r->controller->stick_magnitude, 0.8f) << "eased to at least 0.8 at full speed";
  // Nobody near: straight at the goal.
  Place(coach, -3000.0f, 0.0f);
  EXPECT_EQ(Referee_SteerClear(goal, 0.5f, &stepping, r), 0);
  EXPECT_EQ(stepping, 0);
  EXPECT_EQ(r->controller->stick_angle, 0);
  EXPECT_GE(r->controller->stick_magnitude, 0.2f);
  EXPECT_LE(r->controller->stick_magnitude, 0.5f);
}

TEST_F(REFEREE_TEST, TheWalkToTheThrowInSpotArrivesWithinItsRadiusAndFacesThePlay) {
  GAME_ACTOR* r = referees[2];
  uint32_t words[BEHAVIOR_PARAM_WORDS] = {};
  Place(r, 243.84f, 1000.0f);  // 524 short of his spot (243.84, 1524)
  EXPECT_EQ(Referee_StepToInboundSpot(r, words), 0);
  EXPECT_EQ(r->controller->stick_angle, 0) << "up the court to the spot";
  EXPECT_GE(r->controller->stick_magnitude, 0.8f);
  Place(r, 243.84f, 1450.0f);  // 74 away: inside the arrival radius of 76.2
  EXPECT_EQ(Referee_StepToInboundSpot(r, words), 1);
  EXPECT_NE(r->controller->buttons & (1u << 5), 0u);
  EXPECT_FLOAT_EQ(r->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(r->controller->stick_angle, 0) << "no inbounder: toward the attack direction";
  // Once there he keeps standing within the wider 137.16.
  Place(r, 243.84f, 1400.0f);
  EXPECT_EQ(Referee_StepToInboundSpot(r, words), 1);
}

TEST_F(REFEREE_TEST, AnActorPlacedOffTheCourtWandersOutAndStaysThere) {
  GAME_ACTOR* a = Slot(Home(), 4);
  RANDOM_GENERATOR expected = Util_GetGameRandomGenerator();
  for (int32_t i = 0; i < 3; ++i) expected.Next();
  Actor_PlaceOffCourt(a, 1);
  EXPECT_EQ(Util_GetGameRandomGenerator().last, expected.last) << "three draws";
  const float x = std::fabs(a->physics->position[0]), z = a->physics->position[2];
  EXPECT_GE(x, 121.92f);
  EXPECT_LE(x, 762.0f);
  EXPECT_GE(z, 853.44f) << "the offence attacks +z";
  EXPECT_LE(z, 853.44f + 421.005f);
  EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_OFF_COURT_WANDER);
  EXPECT_NE(a->controller->assist_flags & BEHAVIOR_OFF_COURT_CONTROL_FLAG, 0u);
  // Placed again: nothing changes.
  const float before = a->physics->position[0];
  Actor_PlaceOffCourt(a, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], before);
  EXPECT_EQ(a->behavior_stack->count, 1);
  // Inside the court he walks out sideways at full stick.
  Place(a, 300.0f, 900.0f);
  Behavior_UpdateOffCourtWander(a, Behavior_GetTop(a)->params);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(a->controller->stick_angle, 0x4000);
  // Outside it he stands.
  Place(a, 800.0f, 900.0f);
  Behavior_UpdateOffCourtWander(a, Behavior_GetTop(a)->params);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
}

// The held-ball entries a test installs: the hold names the target; the
// release records its target and time.
GAME_ACTOR* hold_target = nullptr;
GAME_ACTOR* released_to = nullptr;
float released_at = -1.0f;
int32_t prepared = 0;

class HOLD_BALL_TEST : public REFEREE_TEST {
 protected:
  void SetUp() override {
    REFEREE_TEST::SetUp();
    hold_target = released_to = nullptr;
    released_at = -1.0f;
    prepared = 0;
    GameType_SetState(7);
    GameTimer_SetRootSeconds(10.0f);
    r = referees[1];
    Ball_SetHolder(Ball_GetCurrentBall(), r);
    Behavior_ClearStack(r);
    Behavior_Push(r, &BEHAVIOR_HOLD_BALL_TIMED);
    r->controller->stick_magnitude = 0.7f;
  }
  void TearDown() override {
    Actor_SetHeldBallServices(nullptr);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Ball_GetCurrentBall()->state = 0;
    GameTimer_SetRootSeconds(0.0f);
    GameType_SetState(GAME_STATE_LIVE);
    REFEREE_TEST::TearDown();
  }
  void Install() {
    ACTOR_HELD_BALL_SERVICES s{};
    s.Actor_GetHoldTarget = [](GAME_ACTOR*) { return hold_target; };
    s.Actor_PrepareHeldBallRelease = [](GAME_ACTOR*, GAME_ACTOR* t) { prepared += t == hold_target; };
    s.Actor_ReleaseHeldBall = [](GAME_ACTOR*, GAME_ACTOR* t) {
      if (!released_to) released_at = GameTimer_GetRootSeconds();
      released_to = t;
    };
    Actor_SetHeldBallServices(&s);
  }
  const BEHAVIOR_DESC* Frame(float t) {
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(r);
    return Behavior_GetTop(r) ? Behavior_GetTop(r)->row : nullptr;
  }
  GAME_ACTOR* r = nullptr;
};

// A hold that names a target: set up once on its first frame, released
// once 3 s have passed; the stick stays at 0 throughout.
TEST_F(HOLD_BALL_TEST, TheBallGoesToTheHoldsTargetAfterThreeSeconds) {
  Install();
  hold_target = Slot(Home(), 1);
  for (float t = 10.0f; t <= 12.95f; t += 0.25f) {
    ASSERT_EQ(Frame(t), &BEHAVIOR_HOLD_BALL_TIMED) << t;
    EXPECT_FLOAT_EQ(r->controller->stick_magnitude, 0.0f);
    EXPECT_EQ(released_to, nullptr) << t;
  }
  EXPECT_EQ(prepared, 1) << "set up once";
  Frame(13.05f);
  EXPECT_EQ(released_to, hold_target);
  EXPECT_FLOAT_EQ(released_at, 13.05f);
}

// No target (the empty world, or a hold naming nobody) and no ball: the
// holder only stands. The row pops outside game state 7 and once the ball
// is tossed.
TEST_F(HOLD_BALL_TEST, WithoutATargetHeStandsAndTheRowEndsWithTheToss) {
  EXPECT_EQ(Frame(10.0f), &BEHAVIOR_HOLD_BALL_TIMED);
  EXPECT_EQ(Frame(20.0f), &BEHAVIOR_HOLD_BALL_TIMED);
  EXPECT_FLOAT_EQ(r->controller->stick_magnitude, 0.0f);
  Install();
  Frame(21.0f);
  EXPECT_EQ(prepared, 0) << "the hold names nobody";
  hold_target = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Frame(30.0f);
  EXPECT_EQ(prepared, 0) << "he holds no ball";
  Ball_SetHolder(Ball_GetCurrentBall(), r);
  Frame(31.0f);
  EXPECT_EQ(prepared, 1) << "the release time counts from the first frame with a target";
  Frame(33.9f);
  EXPECT_EQ(released_to, nullptr);
  Ball_GetCurrentBall()->state = 6;
  EXPECT_EQ(Frame(34.0f), nullptr) << "tossed";
  Ball_GetCurrentBall()->state = 1;
  Behavior_Push(r, &BEHAVIOR_HOLD_BALL_TIMED);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Frame(35.0f), nullptr) << "outside game state 7";
}

// The meeting's installed entries: the gaze request, the paired state's
// start and one user's confirm.
int32_t gaze_mode = -1;
int32_t confirming_slot = -1;

class MEETING_TEST : public REFEREE_TEST {
 protected:
  void SetUp() override {
    REFEREE_TEST::SetUp();
    gaze_mode = confirming_slot = -1;
    TeamAI_SetGazeModeService([](GAME_ACTOR*, int32_t mode, int32_t) { gaze_mode = mode; });
    BEHAVIOR_CONTROL_SERVICES c{};
    c.Presentation_GetSlotEntryFloatAt = [](int32_t slot, int32_t action) {
      return slot == confirming_slot && action == 0 ? 1.0f : 0.0f;
    };
    Behavior_SetControlServices(&c);
    a = Slot(Home(), 2);
    Place(a, 0.0f, 0.0f);
    Behavior_ClearStack(a);
    BEHAVIOR_ENTRY* e = Behavior_Push(a, &BEHAVIOR_PAIRED_MEETING);
    params = e->params;
    Behavior_SetWordFloat(params, BEHAVIOR_MEETING_COUNTDOWN, 0.5f);
    Behavior_SetWord(params, BEHAVIOR_MEETING_STATE, static_cast<int32_t>(ANIM_CLIP_IDLE));
    Behavior_SetWordFloat(params, BEHAVIOR_MEETING_POINT + 0, 400.0f);
    Behavior_SetWordFloat(params, BEHAVIOR_MEETING_POINT + 2, 300.0f);
  }
  void TearDown() override {
    TeamAI_SetGazeModeService(nullptr);
    Behavior_SetControlServices(nullptr);
    if (a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    REFEREE_TEST::TearDown();
  }
  int32_t Frame() {
    GameTimer_StepRoot(0.25f);
    Behavior_RunStack(a);
    EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_PAIRED_MEETING) << "it never ends with an actor";
    return Behavior_GetWord(params, BEHAVIOR_MEETING_PHASE);
  }
  // 1 when the actor is in the paired state; the state is left again so
  // that a second start would show.
  int32_t Started() {
    if (a->anim_state->desc != &PAIRED_MULTI_ANIM_STATE) return 0;
    started_x = Anim_StateParams<PAIRED_STATE_SCRATCH>(a->anim_state)->target[0];
    started_clip = Anim_StateParams<PAIRED_STATE_SCRATCH>(a->anim_state)->animation;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    return 1;
  }
  default_clips_fixture::LOADED_CLIPS clips;
  GAME_ACTOR* a = nullptr;
  void* params = nullptr;
  float started_x = 0.0f;
  const ANIM_CLIP* started_clip = nullptr;
};

// The countdown, the walk short of the point at 0.7 and onto it at 0.5, then
// the paired state once the actor is free, once.
TEST_F(MEETING_TEST, TheMeetingWalksInTwoStepsThenStartsThePairedStateOnce) {
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(gaze_mode, -1);
  EXPECT_EQ(Frame(), 1) << "the 0.5 s countdown ran out";
  EXPECT_EQ(gaze_mode, 3);
  EXPECT_EQ(Frame(), 1);
  EXPECT_NEAR(a->controller->stick_magnitude, 0.7f, 1e-4f);
  Place(a, 400.0f - 152.4f, 300.0f - 5.0f);
  EXPECT_EQ(Frame(), 2) << "arrived 152.4 cm short in x";
  Place(a, 300.0f, 300.0f);
  EXPECT_EQ(Frame(), 2);
  EXPECT_LE(a->controller->stick_magnitude, 0.5f + 1e-4f);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  Place(a, 400.0f, 305.0f);
  EXPECT_EQ(Frame(), 3);
  ASSERT_NE(a->anim_state, nullptr);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Frame();
  EXPECT_EQ(Started(), 0) << "he is busy";
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Frame();
  EXPECT_EQ(Started(), 1);
  EXPECT_EQ(started_clip, clips.Clip(ANIM_CLIP_IDLE)) << "the clip the paired-state word names";
  EXPECT_FLOAT_EQ(started_x, 400.0f);
  Frame();
  EXPECT_EQ(Started(), 0) << "once";
}

// Any of the ten users' confirm skips the walk to the state's start; a
// paired-state word that names no clip starts nothing; without the control
// entries the actor walks on.
TEST_F(MEETING_TEST, AUsersConfirmSkipsToTheStartAndTheEmptyWorldOnlyWalks) {
  confirming_slot = 9;
  EXPECT_EQ(Frame(), 3);
  EXPECT_EQ(Started(), 1);
  Frame();
  EXPECT_EQ(Started(), 0);
  Behavior_SetWord(params, BEHAVIOR_MEETING_STATE, 77);
  Behavior_SetWord(params, BEHAVIOR_MEETING_STARTED, 0);
  Frame();
  EXPECT_EQ(Started(), 0) << "no clip of that name";
  Behavior_SetControlServices(nullptr);
  Behavior_SetWord(params, BEHAVIOR_MEETING_PHASE, 1);
  EXPECT_EQ(Frame(), 1);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(Behavior_UpdatePairedMeeting(nullptr, params), 1) << "no actor";
}

// The referee's wait with the ball at a throw-in (game state 14).
class INBOUND_WAIT_TEST : public REFEREE_TEST {
 protected:
  void SetUp() override {
    REFEREE_TEST::SetUp();
    GameType_SetState(14);
    GameTimer_SetRootSeconds(20.0f);
    r = referees[1];
    thrower = Slot(Home(), 1);
    holder = Slot(Away(), 3);
    Rules_GetState()->inbounder = thrower;
    Behavior_ClearStack(r);
    Behavior_ClearStack(holder);
    e = Behavior_Push(r, &BEHAVIOR_INBOUND_WAIT);
    saved_ai = Actor_GetAiRecord(holder);
    runner = ActorAiRecord{};
    Actor_SetAiRecords(holder, &runner, Actor_GetReactionRecord(holder));
  }
  void TearDown() override {
    Actor_SetAiRecords(holder, saved_ai, Actor_GetReactionRecord(holder));
    Behavior_ResetRestartRecord();
    Rules_GetState()->inbounder = nullptr;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Ball_GetCurrentBall()->state = 0;
    GameTimer_SetRootSeconds(0.0f);
    GameType_SetState(GAME_STATE_LIVE);
    REFEREE_TEST::TearDown();
  }
  // The referee at his throw-in spot with the ball.
  void AtSpotWithBall() {
    Ball_SetHolder(Ball_GetCurrentBall(), r);
    Ball_GetCurrentBall()->state = 1;
    float spot[4];
    Referee_GetInboundSpot(r, spot);
    Place(r, spot[0], spot[2]);
  }
  const BEHAVIOR_DESC* Frame(GAME_ACTOR* a, float t) {
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(a);
    return Behavior_GetTop(a) ? Behavior_GetTop(a)->row : nullptr;
  }
  GAME_ACTOR* r = nullptr;
  GAME_ACTOR* thrower = nullptr;
  GAME_ACTOR* holder = nullptr;
  BEHAVIOR_ENTRY* e = nullptr;
  ActorAiRecord runner{};
  ActorAiRecord* saved_ai = nullptr;
};

// A player with the ball is made to hand it to the referee: the hand-over
// names no game word, so the ball's holder is its giver and it runs.
TEST_F(INBOUND_WAIT_TEST, APlayerWithTheBallHandsItToTheReferee) {
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Ball_GetCurrentBall()->state = 1;
  r->controller->buttons = 0x20u;
  EXPECT_EQ(Frame(r, 20.0f), &BEHAVIOR_INBOUND_WAIT);
  EXPECT_EQ(r->controller->buttons & 0x20u, 0u);
  EXPECT_NE(r->behavior_stack->flags & 1u, 0u) << "his stack stands";
  ASSERT_EQ(Behavior_GetTop(holder)->row, &BEHAVIOR_HAND_BALL_OVER);
  EXPECT_EQ(static_cast<GAME_ACTOR*>(
                Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(Behavior_GetTop(holder))->target),
            r);
  EXPECT_EQ(Frame(holder, 20.0f), &BEHAVIOR_HAND_BALL_OVER) << "the holder is the giver";
  // A hold (the thrower-in with the ball) leaves it be.
  Behavior_ClearStack(holder);
  Ball_SetHolder(Ball_GetCurrentBall(), thrower);
  Behavior_ClearStack(thrower);
  Frame(r, 20.1f);
  EXPECT_EQ(Behavior_GetTop(thrower), nullptr);
}

// At his spot with the ball and the thrower-in ready he waits while a
// player still runs, at most 30 s, then hands the ball to the thrower-in
// (without the approach) and clears the pending throw-in.
TEST_F(INBOUND_WAIT_TEST, AtHisSpotHeWaitsForTheRunnersAtMostThirtySecondsThenHandsItIn) {
  AtSpotWithBall();
  Behavior_GetRestartRecord()->throw_in_pending = 1;
  runner.run_value = 1.0f;
  EXPECT_EQ(Frame(r, 20.0f), &BEHAVIOR_INBOUND_WAIT);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 0), 0.0f) << "not ready: no wait counted";
  Behavior_GetRestartRecord()->throw_in_ready = 1;
  float t = 20.0f;
  int32_t frames = 0;
  for (; frames < 2000 && Behavior_GetTop(r)->row == &BEHAVIOR_INBOUND_WAIT; ++frames) {
    t += 1.0f / 60.0f;
    GameTimer_StepRoot(1.0f / 60.0f);
    Frame(r, t);
  }
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 30.0f, 0.05f);
  ASSERT_EQ(Behavior_GetTop(r)->row, &BEHAVIOR_HAND_BALL_OVER);
  const auto* w = Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(Behavior_GetTop(r));
  EXPECT_EQ(static_cast<GAME_ACTOR*>(w->target), thrower);
  EXPECT_EQ(w->no_approach, 1);
  EXPECT_EQ(Behavior_GetRestartRecord()->throw_in_pending, 0);

  // Nobody running: at once.
  Behavior_ClearStack(r);
  e = Behavior_Push(r, &BEHAVIOR_INBOUND_WAIT);
  runner.run_value = 0.0f;
  Frame(r, t + 0.1f);
  EXPECT_EQ(Behavior_GetTop(r)->row, &BEHAVIOR_HAND_BALL_OVER);
}

// A loose ball is chased by the player nearest to it; the row ends outside
// game state 14 without a pending throw-in, and without a thrower-in.
TEST_F(INBOUND_WAIT_TEST, ALooseBallIsChasedAndTheRowEndsOutsideTheThrowIn) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 7;
  ball->position[0] = 700.0f;
  ball->position[2] = 500.0f;
  Place(holder, 650.0f, 500.0f);
  EXPECT_EQ(Frame(r, 20.0f), &BEHAVIOR_INBOUND_WAIT);
  EXPECT_EQ(Behavior_GetTop(holder)->row, &BEHAVIOR_CHASE_LOOSE_BALL);
  Rules_GetState()->inbounder = nullptr;
  EXPECT_EQ(Frame(r, 20.1f), nullptr);
  Rules_GetState()->inbounder = thrower;
  e = Behavior_Push(r, &BEHAVIOR_INBOUND_WAIT);
  GameType_SetState(8);
  EXPECT_EQ(Frame(r, 20.2f), nullptr);
  e = Behavior_Push(r, &BEHAVIOR_INBOUND_WAIT);
  Behavior_GetRestartRecord()->throw_in_pending = 1;
  EXPECT_EQ(Frame(r, 20.3f), &BEHAVIOR_INBOUND_WAIT) << "the pending throw-in keeps it";
}

// The referee's delivery of the ball to a throw-in after a made basket.
int32_t raised_event = 0;

class BALL_DELIVERY_TEST : public INBOUND_WAIT_TEST {
 protected:
  void SetUp() override {
    INBOUND_WAIT_TEST::SetUp();
    GameType_SetState(8);
    raised_event = 0;
    BEHAVIOR_MODULE_SERVICES services{};
    services.ScriptBind_RaiseGameEventEx = [](int32_t event) { raised_event = event; };
    Behavior_SetModuleServices(&services);
    Behavior_ClearStack(r);
    e = Behavior_Push(r, &BEHAVIOR_REFEREE_BALL_DELIVERY);
    Behavior_PutFloat(e, 0, 300.0f);
    Behavior_PutFloat(e, 2, 1400.0f);
    Behavior_PutFloat(e, 3, 1.0f);
    Behavior_PutWord(e, 4, 0x4000);
    Behavior_PutFloat(e, 6, 25.0f);
    saved_ref_ai = Actor_GetAiRecord(r);
    ref_ai = ActorAiRecord{};
    ref_ai.motion_class = REFEREE_MOTION_STAND;
    Actor_SetAiRecords(r, &ref_ai, Actor_GetReactionRecord(r));
  }
  void TearDown() override {
    Actor_SetAiRecords(r, saved_ref_ai, Actor_GetReactionRecord(r));
    Behavior_SetModuleServices(nullptr);
    Rules_GetState()->inbound_phase = 0;
    INBOUND_WAIT_TEST::TearDown();
  }
  float X() const { return r->physics->position[0]; }
  float Z() const { return r->physics->position[2]; }
  ActorAiRecord ref_ai{};
  ActorAiRecord* saved_ref_ai = nullptr;
};

// He walks to the spot until the teleport time (a standing referee at full
// stick from 243.84 cm), is put on it then, arrives standing, hands
// the ball in phase 2 (event 196) and stops handing when pushed off it.
TEST_F(BALL_DELIVERY_TEST, HeWalksOrIsPutOnTheSpotThenHandsTheBallIn) {
  Place(r, 300.0f, 800.0f);
  EXPECT_EQ(Frame(r, 20.0f), &BEHAVIOR_REFEREE_BALL_DELIVERY);
  EXPECT_FLOAT_EQ(Z(), 800.0f) << "before the teleport time";
  EXPECT_GT(r->controller->stick_magnitude, 0.0f);
  Frame(r, 25.1f);
  EXPECT_FLOAT_EQ(X(), 300.0f);
  EXPECT_FLOAT_EQ(Z(), 1400.0f) << "put on the spot";
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 6), 55.1f);
  Frame(r, 25.2f);
  EXPECT_EQ(Behavior_GetWord(e->params, 7), 1) << "arrived: handing";
  Ball_SetHolder(Ball_GetCurrentBall(), r);
  Ball_GetCurrentBall()->state = 1;
  Frame(r, 25.3f);
  EXPECT_EQ(r->controller->stick_angle, 0x4000);
  EXPECT_NE(r->controller->buttons & 0x20u, 0u);
  EXPECT_EQ(Behavior_GetTop(r)->row, &BEHAVIOR_REFEREE_BALL_DELIVERY) << "not phase 2 yet";
  Rules_GetState()->inbound_phase = 2;
  Frame(r, 25.4f);
  EXPECT_EQ(raised_event, 196);
  ASSERT_EQ(Behavior_GetTop(r)->row, &BEHAVIOR_HAND_BALL_OVER);
  EXPECT_EQ(static_cast<GAME_ACTOR*>(Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(Behavior_GetTop(r))->target),
            thrower);
  Behavior_PopToLevel(r, 1);
  Place(r, 300.0f, 1000.0f);
  Frame(r, 25.5f);
  EXPECT_EQ(Behavior_GetWord(e->params, 7), 0) << "400 off the spot";
}

// Handing without the ball, the holder hands it to him; outside game state
// 8 the row ends.
TEST_F(BALL_DELIVERY_TEST, TheHolderHandsHimTheBallAndTheRowEndsOutsideTheThrowIn) {
  Place(r, 300.0f, 1400.0f);
  Behavior_PutWord(e, 7, 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Ball_GetCurrentBall()->state = 1;
  Frame(r, 20.0f);
  ASSERT_EQ(Behavior_GetTop(holder)->row, &BEHAVIOR_HAND_BALL_OVER);
  EXPECT_EQ(
      static_cast<GAME_ACTOR*>(Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(Behavior_GetTop(holder))->target), r);
  GameType_SetState(14);
  EXPECT_EQ(Frame(r, 20.1f), nullptr);
}

}  // namespace referee_rows_test
