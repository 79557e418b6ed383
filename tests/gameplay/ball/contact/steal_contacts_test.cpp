#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/contact/steal_reach_choice.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/support/default_clips_fixture.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "gameplay/ball/core/ball_gives.h"
#include "tests/support/match_fixture.h"

namespace steal_contacts_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  TEAMAI_CONTACT_RECORD records[2]{};
  GAME_ACTOR* owners[2]{};
  float adjustment = 0.0f;
  int32_t in_reach = 1, fouls = 0, losses = 0, impulses = 0, returns = 0;
};
WORLD w;

TEAMAI_CONTACT_RECORD* RecordOf(const GAME_ACTOR* a) {
  for (int32_t i = 0; i < 2; ++i)
    if (w.owners[i] == a) return &w.records[i];
  return nullptr;
}

class STEAL_CONTACTS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    w = WORLD{};
    Ball_ResetContactMarks();  // an earlier test's judged contact may share an actor and clock
    StartStepped();
    TeamAI_AttachAiRecords();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    holder = Slot(Home(), 1);
    stealer = Slot(Away(), 1);
    Place(holder, 0.0f, 300.0f);
    Place(stealer, 0.0f, 360.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), holder);
    w.owners[0] = stealer;
    w.owners[1] = holder;
    TEAMAI_BALL_CONTACT_SEAMS tc{};
    tc.Actor_GetContactRecord = RecordOf;
    TeamAI_SetBallContactSeams(&tc);
    BALL_CONTACT_SEAMS cs{};
    cs.GameMode_GetSideAdjustment = [](int32_t) { return w.adjustment; };
    cs.Ball_GetStripChance = [](GAME_ACTOR*, GAME_ACTOR*) { return 1.0f; };
    cs.Rules_CallBallHandlerFoul = [](GAME_ACTOR*, GAME_ACTOR*) { ++w.fouls; };
    Ball_SetContactSeams(&cs);
    BALL_FRAME_SEAMS fs{};
    fs.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t, float p) { return p >= 1.0f ? 1 : 0; };
    Ball_SetFrameSeams(&fs);
    BALL_ACTION_SEAMS as{};
    as.MultiAnim_ReactToBallLoss = [](GAME_ACTOR*) { ++w.losses; };
    Ball_SetActionSeams(&as);
    BALL_STEAL_SEAMS ss{};
    ss.Ball_IsWithinReach = [](GAME_ACTOR*, GAME_ACTOR*) { return w.in_reach; };
    ss.Ball_ApplyStealImpulse = [](GAME_ACTOR*, GAME_BALL*, const TEAMAI_TOUCH_RECORD*) { ++w.impulses; };
    ss.Anim_ReturnFromContact = [](GAME_ACTOR*, int32_t) { ++w.returns; };
    Ball_SetStealSeams(&ss);
  }
  void TearDown() override {
    Ball_SetStealSeams(nullptr);
    Ball_SetActionSeams(nullptr);
    Ball_SetFrameSeams(nullptr);
    Ball_SetContactSeams(nullptr);
    TeamAI_SetBallContactSeams(nullptr);
    Ball_ResetSlapTime();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  int32_t Touch(int32_t part) {
    TEAMAI_TOUCH_RECORD t{};
    t.contact = TEAMAI_CONTACT_HELD_BALL;
    t.part = part;
    return w.records[0].callback(stealer, Ball_GetCurrentBall(), 0.0f, 0, &t);
  }
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* stealer = nullptr;
};

// Nearest by the 16-bit wrapped difference, the earlier entry on a tie.
TEST(STEAL_CONTACTS_DIRECTIONS, TheNearestEntryWrapsAndTiesToTheEarlier) {
  const struct {
    const BALL_BUMP_DIRECTION* table;
    int32_t count, angle, expect;
  } cases[] = {
      {BALL_STUMBLE_DIRECTIONS, 5, 0x5000, 3},   {BALL_STUMBLE_DIRECTIONS, 5, -0x2000, 1},  // a tie
      {BALL_STUMBLE_DIRECTIONS, 5, 0x7fff, 4},   {BALL_STUMBLE_DIRECTIONS, 5, -0x8000, 0},  // wrapped tie
      {BALL_BUMP_DIRECTIONS, 4, 0, 1},           {BALL_BUMP_DIRECTIONS, 4, 0x10000 + 0x3000, 3},
      {BALL_STUMBLE_DIRECTIONS, 0, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Ball_PickBumpDirection(c.table, c.count, c.angle), c.expect) << c.angle;
}

TEST_F(STEAL_CONTACTS_TEST, ArmingPicksTheHandMaskAndBothCallbacks) {
  Ball_ArmStealContact(stealer, 1);
  EXPECT_EQ(w.records[0].catch_hands, BALL_CONTACT_ONE_HAND);
  EXPECT_NE(w.records[0].flags & BALL_CONTACT_STEAL_ARMED, 0u);
  EXPECT_EQ(w.records[0].callback, &Ball_OnStealContact);
  EXPECT_EQ(w.records[0].pair_callback, &Ball_OnStealBodyContact);
  Ball_ArmStealContact(stealer, 0);
  EXPECT_EQ(w.records[0].catch_hands, BALL_CONTACT_OTHER_HAND);
}

// The touch disarms the steal; the chance sets how near the touching hand
// must be to the ball: a hand 22 cm off takes it loose at a sure chance
// and leaves it held at a nil one; outside live play the touch does not
// count.
TEST_F(STEAL_CONTACTS_TEST, TheStealTouchTakesTheBallByItsChance) {
  Ball_ArmStealContact(stealer, 1);
  ASSERT_NE(stealer->pose, nullptr);
  float* hand = stealer->pose[14].m[3];
  for (int32_t i = 0; i < 3; ++i) hand[i] = Ball_GetCurrentBall()->position[i];
  hand[0] += 22.0f;
  GameType_SetState(GAME_STATE_LIVE + 1);
  EXPECT_EQ(Touch(14), 2);
  EXPECT_NE(w.records[0].flags & BALL_CONTACT_STEAL_ARMED, 0u) << "still armed";
  GameType_SetState(GAME_STATE_LIVE);
  w.adjustment = -2.0f;
  EXPECT_EQ(Touch(14), 2);
  EXPECT_EQ(w.records[0].flags & BALL_CONTACT_STEAL_ARMED, 0u);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, holder);
  w.adjustment = 2.0f;
  EXPECT_EQ(Touch(14), 0);
  GAME_BALL* b = Ball_GetCurrentBall();
  EXPECT_EQ(b->holder, nullptr);
  EXPECT_EQ(b->state, 7);
  EXPECT_EQ(b->last_holder, stealer);
  EXPECT_EQ(w.losses, 1);
  EXPECT_EQ(w.impulses, 1);
  // The match goes on with the ball loose.
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(Ball_GetCurrentBall()->holder, holder);
}

// The reach is judged from the armed hand that met the ball, not from the
// nearest part the touch names: a touch whose nearest part is his shoulder,
// 40 cm off, with the armed hand on the ball, takes it; one whose only
// armed joint touched is that far off does not.
TEST_F(STEAL_CONTACTS_TEST, TheReachIsJudgedFromTheArmedHandThatTouched) {
  const float* b = Ball_GetCurrentBall()->position;
  auto put = [&](int32_t joint, float dx) {
    float* p = stealer->pose[joint].m[3];
    for (int32_t i = 0; i < 3; ++i) p[i] = b[i];
    p[0] += dx;
  };
  ASSERT_NE(stealer->pose, nullptr);
  const struct {
    uint32_t contact;
    float hand_gap;
    int32_t result;
  } cases[] = {
      {(1u << 12) | (1u << 14), 5.0f, 0},   // the hand on the ball
      {(1u << 12) | (1u << 14), 40.0f, 2},  // the hand as far off as the shoulder
      {(1u << 12) | (1u << 13), 5.0f, 2},   // the forearm touched, 40 cm off; the hand did not
  };
  for (const auto& c : cases) {
    Ball_AttachToActor(Ball_GetCurrentBall(), holder);
    Ball_ArmStealContact(stealer, 1);  // joints 13 and 14
    put(12, 40.0f);
    put(13, 40.0f);
    put(14, c.hand_gap);
    TEAMAI_TOUCH_RECORD t{};
    t.contact = c.contact;
    t.part = 12;
    EXPECT_EQ(w.records[0].callback(stealer, Ball_GetCurrentBall(), 0.0f, 0, &t), c.result) << c.hand_gap;
    EXPECT_EQ(Ball_GetCurrentBall()->holder, c.result == 0 ? nullptr : holder);
  }
}

// A reaching defender's body contact counts only 0.2 s after the reach
// began and knocks the ball loose on the fourth touch in reach.
TEST_F(STEAL_CONTACTS_TEST, TheBodyContactKnocksLooseOnTheFourthTouch) {
  BALL_STEAL_ENTER_SEAMS es{};
  es.Ball_ChooseStealReach = [](GAME_ACTOR*, BALL_STEAL_REACH_CHOICE* out) {
    out->distance = 50.0f;
    return 1;
  };
  Ball_SetStealEnterSeams(&es);
  Anim_SwitchState(stealer, &BALL_STEAL_REACH_STATES[0]);
  Ball_SetStealEnterSeams(nullptr);
  BALL_REACH_WORDS* rw = Anim_StateParams<BALL_REACH_WORDS>(stealer->anim_state);
  *rw = BALL_REACH_WORDS{};
  rw->contact_flag = 1;
  rw->contact_time = 99.9f;
  EXPECT_EQ(Ball_OnStealBodyContact(stealer, holder), 0);
  EXPECT_EQ(rw->contact_count, 0) << "too soon after the reach";
  rw->contact_time = 99.0f;
  w.in_reach = 0;
  Ball_OnStealBodyContact(stealer, holder);
  EXPECT_EQ(rw->contact_count, 0) << "out of reach";
  w.in_reach = 1;
  for (int32_t i = 1; i <= 3; ++i) {
    Ball_OnStealBodyContact(stealer, holder);
    EXPECT_EQ(rw->contact_count, i);
    ASSERT_EQ(Ball_GetCurrentBall()->holder, holder);
  }
  Ball_OnStealBodyContact(stealer, holder);
  EXPECT_EQ(w.fouls, 1);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, nullptr);
  EXPECT_EQ(rw->contact_flag, 0);
}

// Without a catch plan the slap knocks the ball on: the slapper becomes
// its last holder and the touch passes to the physics (1); outside live
// play it is ignored but allowed.
TEST_F(STEAL_CONTACTS_TEST, TheSlapKnocksTheBallOn) {
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  Ball_GetCurrentBall()->last_holder = holder;
  w.records[0].callback = Ball_OnSlapContact;
  EXPECT_EQ(Touch(14), 1);
  EXPECT_EQ(Ball_GetCurrentBall()->last_holder, stealer);
  EXPECT_FLOAT_EQ(Ball_GetLastSlapTime(), 100.0f);
}

// A slap that catches the ball is one steal and its last holder's ball
// loss: its contact posts them, and the catch that follows posts none of
// its own.
TEST_F(STEAL_CONTACTS_TEST, ASlapThatCatchesTheBallIsOneSteal) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 7);
  ball->last_holder = holder;
  BALL_STEAL_SEAMS ss{};
  ss.Anim_IsTargetCaught = [](const GAME_ACTOR*) { return 1; };
  Ball_SetStealSeams(&ss);
  BALL_ACTION_SEAMS as{};
  as.Ball_CatchByActor = &Ball_CatchByActor;
  Ball_SetActionSeams(&as);
  w.adjustment = 1.0f;  // the catch chance is certain
  TeamAI_ResetSteals();
  w.records[0].callback = Ball_OnSlapContact;
  BoxScoreBlock* box = Rules_GetPlayerGameRecord(stealer);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Touch(14), 0);
  EXPECT_EQ(ball->holder, stealer);
  EXPECT_EQ(box->period_groups[0][BOX_GROUP_STEALS], 1);
  EXPECT_EQ(TeamAI_GetStealCount(), 1);
  BoxScoreBlock* lost = Rules_GetPlayerGameRecord(holder);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->period_groups[0][BOX_GROUP_TURNOVERS], 1);
}

// Without the ball the finish drops the pending move and leaves the jump.
TEST_F(STEAL_CONTACTS_TEST, TheReboundFinishWithoutTheBallClearsThePendingMove) {
  static const ANIM_STATE_DESC jump = {0x34000000u, nullptr, nullptr, Ball_FinishReboundJump, nullptr};
  Anim_SwitchState(stealer, &jump);
  stealer->anim_state->pending_move = 5;
  stealer->anim_state->pending_move_argument = 2;
  Ball_FinishReboundJump(stealer, nullptr);
  EXPECT_EQ(stealer->anim_state->pending_move, 0);
  EXPECT_EQ(stealer->anim_state->pending_move_argument, 0);
  EXPECT_NE(stealer->anim_state->desc, &jump);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(stealer->anim_state->desc, &jump);
}

// The program's own records and contact test: a started live game gives
// every player a contact record; a defender armed for the steal whose
// reaching hand meets the held ball in its pose is offered the ball by the
// ball step, and the touch runs his steal (disarmed at the first call).
class STEAL_CONTACTS_LIVE : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

TEST_F(STEAL_CONTACTS_LIVE, AnArmedDefendersHandTouchesTheHeldBall) {
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* holder = Slot(o, 1);
  Behavior_PushWaitParamTime(holder, 10.0f);  // he holds the ball where he stands
  GAME_ACTOR* stealer = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(a);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->callback, nullptr) << "nothing armed at the start";
  }
  Ball_ArmStealContact(stealer, 1);
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(stealer);
  ASSERT_NE(r->flags & BALL_CONTACT_STEAL_ARMED, 0u);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(ball->holder, holder);
  EXPECT_NE(r->flags & BALL_CONTACT_STEAL_ARMED, 0u) << "a hand far from the ball touches nothing";
  // A hand on the ball puts his body inside the holder's; the body pass
  // would push him back off the ball before the ball step tests it.
  ASSERT_NE(stealer->body, nullptr);
  stealer->body->flags &= ~COLLISION_BODY_CONTACTS;
  int32_t frames = 0;
  for (; frames < 10 && (r->flags & BALL_CONTACT_STEAL_ARMED) && ball->holder == holder; ++frames) {
    // The hand (joint 14) of his pose brought onto the ball.
    const float* hand = stealer->pose[14].m[3];
    Place(stealer, stealer->physics->position[0] + ball->position[0] - hand[0],
          stealer->physics->position[2] + ball->position[2] - hand[2]);
    Player_StepGameFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(r->flags & BALL_CONTACT_STEAL_ARMED, 0u) << "the touch ran the steal";
  if (ball->holder != holder) {
    EXPECT_EQ(ball->last_holder, stealer);
  }
}

// A steal reach in play at a holder who keeps the ball where he stands:
// the defender 30 to 90 cm from him (the distances a reach is played from),
// facing him or a little to either side of him. The reach is aimed so the
// jabbing hand's line goes through the ball: the hand gets to it and its
// touch takes it.
TEST_F(STEAL_CONTACTS_LIVE, TheStealReachsJabGetsToTheBallAndTakesIt) {
  const struct {
    float distance, aside;
  } cases[] = {{30.0f, 0.0f}, {40.0f, 0.0f}, {50.0f, 0.0f}, {60.0f, 0.0f},
               {75.0f, 0.0f}, {90.0f, 0.0f}, {75.0f, 20.0f}, {75.0f, -20.0f}};
  for (const auto& c : cases) {
    TEAM_GAME_RECORD* o = StartLivePossession(7);
    GAME_ACTOR* holder = Slot(o, 1);
    Behavior_PushWaitParamTime(holder, 10.0f);
    GAME_ACTOR* stealer = Slot(Away(), 1);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(ball->holder, holder);
    // His body is kept out of the body pass, which would push him off the
    // holder before the ball step tests the hand.
    const float* hp = holder->physics->position;
    Place(stealer, hp[0] + c.distance, hp[2] + c.aside);
    Anim_TurnActorTo(stealer, 0xc000);
    stealer->body->flags &= ~COLLISION_BODY_CONTACTS;
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(ball->holder, holder);
    // The reach takes the default set's pair, as the program installs it.
    const BALL_STEAL_ENTER_SEAMS saved = *Ball_GetStealEnterSeams();
    BALL_STEAL_ENTER_SEAMS es = saved;
    es.Ball_ChooseStealReach = &Ball_ChooseStealReach;
    Ball_SetStealEnterSeams(&es);
    MultiAnim_SwitchAnimState(stealer, &BALL_STEAL_REACH_STATES[0], nullptr);
    Ball_SetStealEnterSeams(&saved);
    ASSERT_EQ(Anim_GetStateCategory(stealer), 0x2a) << "the reach started";
    TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(stealer);
    for (int32_t f = 0; f < 30 && ball->holder == holder; ++f) Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_NE(ball->holder, holder) << c.distance << " " << c.aside << ": the hand got to the ball and took it";
    EXPECT_EQ(r->flags & BALL_CONTACT_STEAL_ARMED, 0u) << c.distance << " " << c.aside << ": its touch ran the steal";
    EXPECT_EQ(ball->last_holder, stealer) << c.distance << " " << c.aside;
  }
}

}  // namespace steal_contacts_test
