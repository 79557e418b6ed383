#include "gameplay/players/events/post_up.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/game_type_fixture.h"

namespace post_up_test {

struct ACTOR {
  ANIM_STATE state{};
  ANIM_STATE_DESC desc{0x01000000u};
  ACTOR_CONTROLLER controller{};
  ACTOR_PHYSICS physics{};
  PLAYER_ACTOR actor{};
  GAME_BALL ball{};
  int32_t entry[4] = {};
  ACTOR(float x, float z) {
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.physics = &physics;
    controller.user_slot = -1;
    state.desc = &desc;
    physics.position[0] = x;
    physics.position[2] = z;
    physics.position[3] = 1.0f;
  }
  void HoldBall() {
    ball.attachment = {ACTOR_ATTACHMENT_BALL, nullptr, &ball};
    actor.attachments = &ball.attachment;
  }
  void MoveKind(int32_t kind) {
    entry[3] = kind;
    state.move_entry = entry;
  }
};

GAME_ACTOR* defender = nullptr;
struct PICK {
  GAME_ACTOR* defender;
  int32_t drive, turn;
};
std::vector<PICK> picks;
int32_t rerequests = 0;
int32_t can_turn = 0;
const MULTIANIM_POST_CHOICE kChoice = {0x2u | 0x4u};

struct PostUp : ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
  void SetUp() override {
    picks.clear();
    rerequests = 0;
    can_turn = 0;
    defender = nullptr;
    PLAYER_POST_SERVICES s{};
    s.MultiAnim_FindPostDefender = [](GAME_ACTOR*) { return defender; };
    s.MultiAnim_CanTurnToBasket = [](GAME_ACTOR*) { return can_turn; };
    s.MultiAnim_PickPostChoice = [](GAME_ACTOR*, GAME_ACTOR* e, int32_t, int32_t, int32_t drive, int32_t,
                                    int32_t turn) -> const MULTIANIM_POST_CHOICE* {
      picks.push_back({e, drive, turn});
      return &kChoice;
    };
    Player_SetPostServices(&s);
    Player_ClearPostStartedThisFrame();
    GameType_ResetStates();
    GameType_SetState(GAME_STATE_LIVE);
  }
  void TearDown() override {
    Player_SetPostServices(nullptr);
    GameType_ResetStates();
    Player_ClearPostStartedThisFrame();
  }
  // A ball handler at (x, z) asking for move 53, the defender beside him.
  static void Ask(ACTOR* a) {
    a->HoldBall();
    a->controller.requested_move = PLAYER_POST_UP_MOVE;
    a->controller.on_move_changed = [](ACTOR_CONTROLLER*, int32_t v) { rerequests += v == PLAYER_POST_UP_MOVE; };
  }
};

TEST_F(PostUp, DistanceToTheBasketDecidesPostAndDefender) {
  // (z of the handler, drive kind, defender offered) -> started, defender engaged, drive flag.
  struct {
    float z;
    int32_t kind;
    int32_t started, engaged, drive;
  } const cases[] = {
      {1274.445f - 152.0f, 0, 0, 0, 0},   // within 152.4: never
      {1274.445f - 152.0f, 25, 0, 0, 0},  // not even from a drive
      {1274.445f - 400.0f, 0, 1, 1, 0},   // inside 762: with the defender
      {1274.445f - 800.0f, 0, 1, 0, 0},   // beyond 762: alone
      {1274.445f - 800.0f, 25, 1, 0, 0},  // a drive inside 914.4 is no drive
      {1274.445f - 1000.0f, 25, 1, 1, 1}, // a drive from outside 914.4 keeps him
  };
  for (const auto& c : cases) {
    picks.clear();
    Player_ClearPostStartedThisFrame();
    ACTOR a(0.0f, c.z), e(0.0f, c.z + 60.0f);
    defender = &e.actor;
    Ask(&a);
    a.MoveKind(c.kind);
    EXPECT_EQ(Player_TryStartPostUp(0, &a.actor), c.started) << c.z << " kind " << c.kind;
    if (!c.started) {
      EXPECT_TRUE(picks.empty());
      EXPECT_EQ(a.state.desc, &a.desc);
      continue;
    }
    EXPECT_EQ(a.state.desc, &Player_PostState);
    EXPECT_EQ(a.state.state_flags & 1u, 1u);
    EXPECT_EQ(Anim_PostWords(&a.state)->post_from_drive, c.drive);
    EXPECT_EQ(picks.at(0).defender, c.engaged ? &e.actor : nullptr);
    EXPECT_EQ(e.state.desc == &Player_PostDefenceState, c.engaged == 1);
    EXPECT_EQ(Anim_PostWords(&a.state)->post_opponent, c.engaged ? &e.actor : nullptr);
    if (c.engaged) {
      EXPECT_EQ(Anim_PostWords(&e.state)->post_opponent, &a.actor);
    }
  }
}

TEST_F(PostUp, ARefusedRequestIsAskedAgainLater) {
  ACTOR a(0.0f, 700.0f);
  Ask(&a);
  a.state.flag_word1 = 0x4u;  // the state cannot take it now
  EXPECT_EQ(Player_TryStartPostUp(0, &a.actor), 0);
  EXPECT_EQ(a.state.pending_post_up, 1);
  a.state.flag_word1 = 0;
  EXPECT_EQ(Player_TryStartPostUp(1, &a.actor), 0);  // mode 1 refuses too
  EXPECT_EQ(a.state.pending_post_up, 1);
  EXPECT_TRUE(picks.empty());

  a.controller.requested_move = 0;  // the press is over; the state now takes it
  a.state.flag_word1 = 0x4u;
  EXPECT_EQ(Player_TryStartPostUp(0, &a.actor), 0);  // still busy: kept
  EXPECT_EQ(a.state.pending_post_up, 1);
  EXPECT_EQ(rerequests, 0);
  a.state.flag_word1 = 0;
  EXPECT_EQ(Player_TryStartPostUp(0, &a.actor), 1);
  EXPECT_EQ(a.state.pending_post_up, 0);
  EXPECT_EQ(a.controller.requested_move, PLAYER_POST_UP_MOVE);
  EXPECT_EQ(rerequests, 1);
  // One post a frame.
  ACTOR b(0.0f, 700.0f);
  Ask(&b);
  EXPECT_EQ(Player_TryStartPostUp(0, &b.actor), 0);
  Player_ClearPostStartedThisFrame();
  EXPECT_EQ(Player_TryStartPostUp(0, &b.actor), 1);
}

TEST_F(PostUp, StickAwayFromTheDefenderDropsHim) {
  // The defender stands straight toward the basket (+z): angle 0. Bit 5
  // of word A and a stick of 0.5; (stick angle) -> engaged.
  struct {
    int32_t angle;
    float magnitude;
    int32_t engaged;
  } const cases[] = {{12743, 0.5f, 1}, {12744, 0.5f, 0}, {-12744 & 0xffff, 0.5f, 0}, {30000, 0.29f, 1}};
  for (const auto& c : cases) {
    picks.clear();
    Player_ClearPostStartedThisFrame();
    ACTOR a(0.0f, 700.0f), e(0.0f, 760.0f);
    defender = &e.actor;
    Ask(&a);
    a.state.flag_word1 = 0x20u;
    a.controller.stick_angle = c.angle;
    a.controller.stick_magnitude = c.magnitude;
    ASSERT_EQ(Player_TryStartPostUp(0, &a.actor), 1) << c.angle;
    EXPECT_EQ(picks.at(0).defender, c.engaged ? &e.actor : nullptr) << c.angle;
  }
}

TEST_F(PostUp, TurnOffsetWithoutADefenderAndTheHand) {
  can_turn = 1;
  ACTOR a(100.0f, 300.0f);  // x positive, attacking +1: side 1
  Ask(&a);
  ASSERT_EQ(Player_TryStartPostUp(0, &a.actor), 1);
  EXPECT_EQ(picks.at(0).turn, PLAYER_POST_TURN_NARROW);
  EXPECT_EQ(Anim_PostWords(&a.state)->post_side, 1);
  EXPECT_EQ(Anim_PostWords(&a.state)->post_flags & ANIM_POST_TURN_FLAG, ANIM_POST_TURN_FLAG);
  // Choice bit 2 on side 1 takes the second hand.
  EXPECT_EQ(a.state.flag_word1 & 0xc00000u, 0x800000u);
  // Outside the live game state nothing starts.
  Player_ClearPostStartedThisFrame();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  ACTOR b(-100.0f, 300.0f);
  Ask(&b);
  EXPECT_EQ(Player_TryStartPostUp(0, &b.actor), 0);
}

}  // namespace post_up_test

namespace post_up_test {

std::vector<int32_t> steps_played;
int32_t phase_rule_result = 0;

TEST_F(PostUp, FinishingThePostPlaysQueuedStepsThenHandsBack) {
  PLAYER_POST_SERVICES s{};
  s.MultiAnim_PlayPostStep = [](GAME_ACTOR*, GAME_ACTOR*, int32_t step, int32_t, int32_t) {
    steps_played.push_back(step);
  };
  s.Post_RunPhaseRule = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return phase_rule_result; };
  Player_SetPostServices(&s);
  steps_played.clear();
  ACTOR a(0.0f, 700.0f);
  a.state.side_contact[0] = 3;
  Player_SetPostStepCount(2);
  Player_FinishPostState(&a.actor, nullptr);
  EXPECT_EQ(steps_played, std::vector<int32_t>{1});
  EXPECT_EQ(a.state.desc, &a.desc);
  Player_FinishPostState(&a.actor, nullptr);  // no step left: the phase rule refuses, hand back
  EXPECT_EQ(a.state.desc, &ANIM_STATE_LOCOMOTION) << "the requested move's state hands on";
  EXPECT_EQ(a.state.side_contact[0], 0);
  Player_SetPostStepCount(0);
}

TEST_F(PostUp, StickPushEndsThePostInPhases7And8) {
  PLAYER_POST_SERVICES s{};
  s.MultiAnim_CanLeavePost = [](GAME_ACTOR*) { return 1; };
  Player_SetPostServices(&s);
  ACTOR a(0.0f, 700.0f);
  Anim_PostWords(&a.state)->post_phase = 8;
  Anim_PostWords(&a.state)->post_flags = 0x40u | 0x80u;
  a.controller.stick_magnitude = 0.69f;
  EXPECT_EQ(Player_FinishPostPhase(&a.actor, nullptr), 0);
  EXPECT_EQ(Anim_PostWords(&a.state)->post_phase, 8);
  a.controller.stick_magnitude = 0.7f;
  EXPECT_EQ(Player_FinishPostPhase(&a.actor, nullptr), 1);
  EXPECT_EQ(Anim_PostWords(&a.state)->post_phase, 10);
  EXPECT_EQ(Anim_PostWords(&a.state)->post_flags, 0x80u);
  EXPECT_EQ(Player_FinishPostPhase(nullptr, nullptr), 0);
}

}  // namespace post_up_test
