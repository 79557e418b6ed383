#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/contact/steal_reach_choice.h"
#include "gameplay/anim/ball/reach_play.h"
#include "gameplay/ball/contact/intercept_choice.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace slap_reach_test {

// A match frame with the default clips: the home slot-1 player holds the
// ball at the centre of the court, the away slot-1 defender stands off
// him; the slap's search, play and catch test are installed as the
// program installs them.
class SLAP_REACH_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    TeamAI_AttachAiRecords();
    Ball_SetUpPhysics();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    holder = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    Stand(holder, 0.0f, 0.0f);
    Stand(defender, 0.0f, 100.0f);
    for (GAME_ACTOR* a : {holder, defender})
      for (int32_t i = 0; i < 4; ++i) a->physics->velocity[i] = a->physics->previous_position[i] = 0.0f;
    Ball_AttachToActor(Ball_GetCurrentBall(), holder);
    BALL_CONTACT_SEAMS s{};
    s.Anim_SearchReach = &Anim_SearchReach;
    Ball_SetContactSeams(&s);
    BALL_STEAL_ENTER_SEAMS es{};
    es.Anim_PlayChoiceAction = &Anim_PlayChoiceAction;
    es.Ball_ChooseStealReach = &Ball_ChooseStealReach;
    Ball_SetStealEnterSeams(&es);
    BALL_STEAL_SEAMS ss{};
    ss.Anim_IsTargetCaught = &Anim_IsTargetCaught;
    Ball_SetStealSeams(&ss);
    PLAYER_CATEGORY_SERVICES cs{};
    cs.Ball_OnMoveEndEvent = &Ball_OnMoveEndEvent;
    Player_SetCategoryServices(&cs);
    frame_seams = *Ball_GetFrameSeams();
  }
  void TearDown() override {
    Ball_ResetContactMarks();
    Ball_SetFrameSeams(&frame_seams);
    Ball_SetContactSeams(nullptr);
    Ball_SetStealEnterSeams(nullptr);
    Ball_SetStealSeams(nullptr);
    Player_SetCategoryServices(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The current ball loose at (x, y, z) with velocity v, nobody holding it.
  GAME_BALL* Free(float x, float y, float z, float vx, float vy, float vz, int32_t state) {
    GAME_BALL* b = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(b, state);
    b->holder = nullptr;
    b->catch_time = 0.0f;
    const float p[3] = {x, y, z}, v[3] = {vx, vy, vz};
    BALL_KINEMATIC_STATE* k = b->kinematic;
    for (int32_t i = 0; i < 3; ++i) k->position[i] = p[i], k->velocity[i] = v[i];
    Ball_SyncFromCentimetres(k);
    Ball_SyncPositionFromCentimetres(k);
    Ball_MirrorIntoRecord(b);
    return b;
  }
  const BALL_REACH_WORDS* Words() { return Anim_StateParams<BALL_REACH_WORDS>(defender->anim_state); }
  // Every strip draw takes the ball and the referee calls only a certain
  // foul, so a counted knock always strips the holder.
  static void MakeStripsCertain() {
    BALL_CONTACT_SEAMS cs = Ball_GetContactSeams();
    cs.Ball_GetStripChance = [](GAME_ACTOR*, GAME_ACTOR*) { return 1.0f; };
    Ball_SetContactSeams(&cs);
    BALL_FRAME_SEAMS fs = *Ball_GetFrameSeams();
    fs.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t, float p) { return p >= 1.0f ? 1 : 0; };
    Ball_SetFrameSeams(&fs);
  }

  default_clips_fixture::LOADED_CLIPS clips;
  BALL_FRAME_SEAMS frame_seams{};
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* defender = nullptr;
};

// The search aims at the ball where the query's time puts it: a held ball
// where its holder will be, a ball in flight on its path. Out of reach,
// high or in the high-reach mode it finds nothing; a found reach is the
// reach pair mirrored to the ball's side, with the hand bit, the way to
// the point, its height and the time. An interception (move 111) takes a
// pass the slap's low hands cannot reach where the move chooser meets it.
TEST_F(SLAP_REACH_TEST, TheSearchAimsAtWhereTheBallWillBe) {
  struct CASE {
    const char* what;
    float x, y, z, vx, vy, vz;  // the ball's (no holder) or, held, the holder's velocity in vx, vz
    bool held;
    uint32_t flags;
    int32_t row, high;
    int32_t found;
    float at_x, at_y, at_z;
  } cases[] = {
      {"held, standing", 0, 0, 0, 0, 0, 0, true, 0, 1, 0, 1, 0, -1, 0},
      {"held, the holder walks off", 0, 0, 0, 0, 0, -150, true, 0, 1, 0, 0, 0, 0, 0},
      {"in flight", -200, 150, 100, 400, 0, 0, false, 0, 1, 0, 1, 0, 150 - 122.5f, 100},
      {"in flight, out of reach", -400, 150, 100, 400, 0, 0, false, 0, 1, 0, 0, 0, 0, 0},
      {"in flight, above the hands by then", -200, 250, 100, 400, 0, 0, false, 0, 1, 0, 0, 0, 0, 0},
      {"a high ball", -200, 150, 100, 400, 0, 0, false, 0, 2, 0, 0, 0, 0, 0},
      {"the high-reach mode", -200, 150, 100, 400, 0, 0, false, 0, 1, 1, 0, 0, 0, 0},
      {"a pass at chest height, slapped", -200, 150, 100, 400, 200, 0, false, 0, 1, 0, 0, 0, 0, 0},
      {"a pass at chest height, intercepted", -200, 150, 100, 400, 200, 0, false, BALL_REACH_CATCHES, 1, 0, 1, 0,
       127.5f, 100},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GAME_BALL* b = Ball_GetCurrentBall();
    if (c.held) {
      Ball_AttachToActor(b, holder);
      holder->physics->velocity[0] = c.vx;
      holder->physics->velocity[2] = c.vz;
    } else {
      Free(c.x, c.y, c.z, c.vx, c.vy, c.vz, 5);
    }
    BALL_REACH_QUERY q{};
    q.time = 0.5f;
    q.row = c.row;
    q.high_reach = c.high;
    q.flags = c.flags;
    BALL_REACH_CHOICE out{};
    // A held ball is where the holder's hands have it; one in flight where
    // the ball's own prediction puts it (its height; the way is given).
    const float ball_at[3] = {b->position[0], b->position[1], b->position[2]};
    float flight[4];
    Ball_PredictState(b, flight, q.time);
    ASSERT_EQ(Anim_SearchReach(&out, defender, &q), c.found);
    holder->physics->velocity[0] = holder->physics->velocity[2] = 0.0f;
    if (!c.found) continue;
    const float* d = defender->physics->position;
    const float at[3] = {c.held ? ball_at[0] : c.at_x, c.held ? ball_at[1] : flight[1], c.held ? ball_at[2] : c.at_z};
    if (!c.held) EXPECT_LT(std::abs(flight[1] - c.at_y), 10.0f) << "dropped under gravity";
    EXPECT_NEAR(out.offset[0], at[0] - d[0], 0.01f);
    EXPECT_NEAR(out.offset[1], at[1], 0.01f);
    EXPECT_NEAR(out.offset[2], at[2] - d[2], 0.01f);
    EXPECT_FLOAT_EQ(out.offset[3], 0.5f);
    EXPECT_EQ(out.heading, static_cast<int32_t>(Util_Atan2Angle16(at[0] - d[0], at[2] - d[2])) & 0xffff);
    if (c.flags & BALL_REACH_CATCHES) {
      EXPECT_EQ(out.animations[0], clips.Clip(ANIM_CLIP_INTERCEPT_LOW)) << "the waist-high one";
      EXPECT_NE(out.move_flags & BALL_REACH_CATCHES, 0u);
      continue;
    }
    EXPECT_EQ(out.animations[0], clips.Clip(ANIM_CLIP_STEAL_REACH));
    EXPECT_EQ(out.animations[1], clips.Clip(ANIM_CLIP_STEAL_REACH_M));
    EXPECT_EQ(out.move_flags, 0x8u);
  }
  // The mirror follows the side of the ball: hand A's reach for one side,
  // hand B's for the other.
  int32_t mirrors[2];
  for (int32_t side = 0; side < 2; ++side) {
    Free(side ? 30.0f : -30.0f, 100.0f, 0.0f, 0, 0, 0, 5);
    BALL_REACH_QUERY q{};
    q.row = 1;
    BALL_REACH_CHOICE out{};
    ASSERT_EQ(Anim_SearchReach(&out, defender, &q), 1);
    mirrors[side] = out.mirrored;
  }
  EXPECT_NE(mirrors[0], mirrors[1]);
  // The ball's own holder never reaches for it.
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  BALL_REACH_QUERY q{};
  BALL_REACH_CHOICE out{};
  EXPECT_EQ(Anim_SearchReach(&out, holder, &q), 0);
}

// In a match frame the slap reach plays its clip turned to the ball, locked,
// with its reach words written and its hand armed; only an interception
// (move 111) of a pass is a target the hands may catch. The state turns
// its player toward the stored target each frame, and it ends with its
// clip, leaving no callback behind.
TEST_F(SLAP_REACH_TEST, TheSlapPlaysTurnsAndEnds) {
  const struct {
    const char* what;
    int32_t pass;  // 0 held, 1 a pass at the slap's height, 2 one at the interception's
    int32_t move;
    uint32_t clip, mirrored_clip;
    int32_t caught;
  } cases[] = {
      {"a held ball", 0, 110, ANIM_CLIP_STEAL_REACH, ANIM_CLIP_STEAL_REACH_M, 0},
      {"a pass, slapped", 1, 110, ANIM_CLIP_STEAL_REACH, ANIM_CLIP_STEAL_REACH_M, 0},
      {"a pass, intercepted", 2, 111, ANIM_CLIP_INTERCEPT_LOW, ANIM_CLIP_INTERCEPT_LOW, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stand(defender, 0.0f, 100.0f);
    defender->physics->facing = 0;  // facing away from the ball
    if (c.pass == 1)
      Free(-60.0f, 120.0f, 10.0f, 120.0f, 0.0f, 0.0f, 5);
    else if (c.pass == 2)
      Free(-60.0f, 140.0f, 150.0f, 200.0f, 0.0f, 0.0f, 5);
    else
      Ball_AttachToActor(Ball_GetCurrentBall(), holder);
    if (c.move == 110) {
      ASSERT_EQ(Ball_StartSlapReach(defender), 1);
    } else {
      defender->controller->requested_move = c.move;
      Anim_SwitchState(defender, &BALL_SLAP_REACH_STATE);
      defender->controller->requested_move = 0;
    }
    ASSERT_EQ(Anim_GetStateCategory(defender), 0x29);
    const ANIM_LAYER* l = defender->anim_player ? defender->anim_player->layer_a : nullptr;
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->clip == clips.Clip(c.clip) || l->clip == clips.Clip(c.mirrored_clip));
    EXPECT_NE(defender->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    const BALL_REACH_WORDS* w = Words();
    EXPECT_EQ(w->contact_pending, 1);
    EXPECT_EQ(w->move_flags & 0xcu, c.move == 110 ? 0x8u : 0xcu);
    EXPECT_FLOAT_EQ(w->contact_time, GameTimer_GetRootSeconds());
    EXPECT_EQ(Anim_IsTargetCaught(defender), c.caught);
    const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(defender);
    EXPECT_EQ(r->callback, &Ball_OnSlapContact);
    EXPECT_NE(r->catch_hands, 0u) << "the reaching hand is armed";
    float* target = defender->anim_state->target_record;
    const float* d = defender->physics->position;
    if (c.pass != 2)
      EXPECT_EQ(Anim_GetActorFacing(defender),
                static_cast<int32_t>(Util_Atan2Angle16(target[0] - d[0], target[2] - d[2])) & 0xffff)
          << "played turned to the ball";
    // A target that moved to the player's side: he turns toward it frame by
    // frame while the clip plays.
    target[0] = d[0] + 100.0f;
    target[2] = d[2];
    const int32_t want = 0x4000;
    auto gap = [&] {
      return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(want - Anim_GetActorFacing(defender)))));
    };
    const int32_t before = gap();
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(Anim_GetStateCategory(defender), 0x29);
    EXPECT_LT(gap(), before);
    for (int32_t f = 0; f < 120 && Anim_GetStateCategory(defender) == 0x29; ++f) Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_NE(Anim_GetStateCategory(defender), 0x29);
    EXPECT_EQ(Anim_IsTargetCaught(defender), 0) << "out of the slap";
    EXPECT_EQ(r->callback, nullptr);
  }
}

// In a match frame the steal reach at a holder close by jabs the hand on
// the ball's side at the ball itself; its clip's move end (event 14, with
// the jab out) arms the reacher's body contact with the holder, and from
// there each touch the collision pass reports counts until the knock
// strips the ball loose. Before the move end no touch counts.
TEST_F(SLAP_REACH_TEST, TheStealReachJabsAtTheBallAndItsMoveEndArmsTheKnock) {
  Stand(defender, 20.0f, 70.0f);
  defender->physics->facing = 0x8000;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, holder);
  const float* b = ball->position;
  const float* d = defender->physics->position;
  BALL_STEAL_REACH_CHOICE c{};
  ASSERT_EQ(Ball_ChooseStealReach(defender, &c), 1);
  // Turned to the ball, not to the holder, and off it by the jab's side:
  // along the chosen heading the ball lies where the jabbing hand goes.
  const double f = static_cast<double>(c.reach.heading) * M_PI / 32768.0;
  const double bx = b[0] - d[0], bz = b[2] - d[2];
  const double side = bx * std::cos(f) - bz * std::sin(f), ahead = bx * std::sin(f) + bz * std::cos(f);
  EXPECT_NEAR(side, c.reach.mirrored ? BALL_STEAL_REACH_JAB_SIDE : -BALL_STEAL_REACH_JAB_SIDE, 0.5) << c.reach.mirrored;
  EXPECT_GT(ahead, 0.0);
  // The holder always loses the ball to a counted knock.
  BALL_STEAL_SEAMS ss = *Ball_GetStealSeams();
  ss.Ball_IsWithinReach = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
  Ball_SetStealSeams(&ss);
  MakeStripsCertain();
  Anim_SwitchState(defender, &BALL_STEAL_REACH_STATES[0]);
  ASSERT_EQ(Anim_GetStateCategory(defender), 0x2a);
  const ANIM_CLIP* clip = defender->anim_player->layer_a->clip;
  ASSERT_NE(Anim_FindEvent(clip, 14), nullptr) << "the reach clip marks its move end";
  const BALL_REACH_WORDS* w = Words();
  EXPECT_EQ(w->contact_flag, 0) << "the jab first";
  // The fixture's players have no collision bodies: each frame the touch
  // goes to the armed callback as the collision pass hands it.
  const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(defender);
  ASSERT_EQ(r->pair_callback, &Ball_OnStealBodyContact);
  int32_t armed_at = -1, knocked_at = -1;
  for (int32_t f = 0; f < 60 && knocked_at < 0 && Anim_GetStateCategory(defender) == 0x2a; ++f) {
    const bool armed = w->contact_flag != 0;
    Player_StepGameFrame(1.0f / 60.0f);
    if (!armed && w->contact_flag) armed_at = f;
    if (r->pair_callback) r->pair_callback(defender, holder);
    if (armed_at < 0) EXPECT_EQ(w->contact_count, 0) << "a touch counted before the move end, frame " << f;
    if (ball->holder != holder) knocked_at = f;
  }
  ASSERT_GE(armed_at, 0) << "the move end never armed the contact";
  const float rate = std::fabs(defender->anim_player->layer_a->rate);
  EXPECT_NEAR(armed_at / 60.0f, Anim_GetEventTime(clip, 14) / (rate > 0.0f ? rate : 1.0f), 2.0f / 60.0f)
      << "armed at the jab";
  ASSERT_GT(knocked_at, armed_at) << "the armed touches never knocked the ball loose";
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 7) << "knocked loose";
  // Out of the reach (it ends with its clip) the move end arms nothing.
  for (int32_t f = 0; f < 90 && Anim_GetStateCategory(defender) == 0x2a; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_NE(Anim_GetStateCategory(defender), 0x2a);
  Anim_StateParams<BALL_REACH_WORDS>(defender->anim_state)->contact_flag = 0;
  Ball_OnMoveEndEvent(defender);
  EXPECT_EQ(Anim_StateParams<BALL_REACH_WORDS>(defender->anim_state)->contact_flag, 0);
}

// In a match frame the reacher's body touch counts where the bodies meet:
// the holder stands as close as the collision bodies let him (the centres
// about their two radii apart, well beyond the reacher's reach radius
// alone), and the touches after the jab, with the reach test the ball
// code's own, knock the ball loose.
TEST_F(SLAP_REACH_TEST, TheStealReachsBodyTouchesCountWhereTheBodiesMeet) {
  // The fixture's players have no collision bodies: these come from the
  // game start's pool and go again with the test.
  Actor_AttachCollisionBodies(0);
  struct DETACH {
    ~DETACH() {
      for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->body = nullptr;
    }
  } detach;
  ASSERT_NE(defender->body, nullptr);
  ASSERT_NE(holder->body, nullptr);
  // Inside the band where the contact pass reports a touch (closer than
  // the two collision radii) and farther than the reacher's reach radius.
  const float meet = defender->body->capped_radius + holder->body->radius - 2.0f;
  ASSERT_LT(meet, defender->body->radius + holder->body->radius);
  ASSERT_GT(meet, defender->body->capped_radius + 10.0f) << "the touch falls inside the reach radius by itself";
  Stand(defender, 0.0f, meet);
  defender->physics->facing = 0x8000;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, holder);
  MakeStripsCertain();
  // A reach entered at an earlier test's clock time would count as judged.
  Ball_ResetContactMarks();
  Anim_SwitchState(defender, &BALL_STEAL_REACH_STATES[0]);
  ASSERT_EQ(Anim_GetStateCategory(defender), 0x2a);
  const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(defender);
  ASSERT_EQ(r->pair_callback, &Ball_OnStealBodyContact);
  const BALL_REACH_WORDS* w = Words();
  int32_t knocked_at = -1;
  for (int32_t f = 0; f < 60 && knocked_at < 0 && Anim_GetStateCategory(defender) == 0x2a; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    // The touch as the collision pass hands it while the bodies meet; the
    // clip's step in may not close them past the meeting distance.
    Stand(defender, 0.0f, meet);
    if (r->pair_callback) r->pair_callback(defender, holder);
    if (ball->holder != holder) knocked_at = f;
  }
  ASSERT_GE(knocked_at, 0) << "no touch counted: count " << w->contact_count;
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 7) << "knocked loose";
}

// In a match frame an armed reach's hand that touches the held ball takes
// it whenever the hand and the ball lie within the reach's margin (the
// ratings set how wide): every such touch knocks the ball loose, one
// farther off never does, whatever the draw.
TEST_F(SLAP_REACH_TEST, AStealReachsHandOnTheBallKnocksItLoose) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(defender->pose, nullptr);
  const struct {
    float gap;  // cm from the hand to the ball's centre
    bool stolen;
  } cases[] = {{4.0f, true}, {40.0f, false}};
  for (const auto& c : cases) {
    for (int32_t trial = 0; trial < 8; ++trial) {
      Ball_AttachToActor(ball, holder);
      ASSERT_EQ(ball->holder, holder);
      Ball_ArmStealContact(defender, 1);
      float* hand = defender->pose[ANIM_JOINT_HAND_A].m[3];
      for (int32_t i = 0; i < 3; ++i) hand[i] = ball->position[i];
      hand[0] += c.gap;
      TEAMAI_TOUCH_RECORD touch{};
      touch.part = ANIM_JOINT_HAND_A;
      touch.contact = 1u << ANIM_JOINT_HAND_A;
      EXPECT_EQ(Ball_OnStealContact(defender, ball, 0.0f, 0, &touch), c.stolen ? 0 : 2) << c.gap << " " << trial;
      EXPECT_EQ(ball->holder == nullptr, c.stolen) << c.gap << " " << trial;
      if (c.stolen) EXPECT_EQ(ball->state, 7) << "knocked loose";
    }
  }
}

}  // namespace slap_reach_test
