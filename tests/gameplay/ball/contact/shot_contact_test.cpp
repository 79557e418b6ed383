// The shooting contact in a match frame with the default clip set: a shot
// met by a defender becomes the contact pair, whose shot leaves at the
// contact release and draws the shooting foul; the foul sends the shooter
// to the line, and play goes on after the trip.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_contact_test {

constexpr float kFrame = 1.0f / 60.0f;

class SHOT_CONTACT : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // The whistles as the program installs them.
    BALL_FRAME_SEAMS f = *Ball_GetFrameSeams();
    f.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
    f.Rules_DrawRefereeCall = &Rules_DrawRefereeCall;
    f.Rules_CallShootingFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* shooter, int32_t flag) {
      Rules_CallShootingFoul(fouler, shooter, flag);
    };
    Ball_SetFrameSeams(&f);
    // The settings' shooting fouls on (rule bit 15), as a default game has them.
    GameType_SetRuleBit(0, 15, 1);
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    Ball_SetContactSeams(nullptr);
    Ball_ResetGameplay(0);
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
  // Live play, the home point guard holding the ball 3.5 m out facing the
  // basket he attacks, his man 60 cm in front of him facing him.
  void StageShot() {
    StartLiveGame(5);
    shooter_ = Slot(Home(), 1);
    defender_ = Slot(Away(), 1);
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      Place(a, 500.0f + 60.0f * static_cast<float>(Actor_GetCourtSlot(a)), 0.0f);
    Place(shooter_, 0.0f, d * (1274.445f - 350.0f));
    Place(defender_, 0.0f, d * (1274.445f - 290.0f));
    shooter_->physics->facing = d > 0.0f ? 0 : 0x8000;
    defender_->physics->facing = d > 0.0f ? 0x8000 : 0;
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_SetHolder(ball, shooter_);
    Rules_OnPossessionGained(shooter_, ball);
  }
  GAME_ACTOR* shooter_ = nullptr;
  GAME_ACTOR* defender_ = nullptr;
};

// The pair needs a row whose two clips resolve and whose distance holds
// the defender: then both are forced into the locked pair state, each
// naming the other, the defender turned to the shooter; the shooter
// keeps the ball for his clip's release.
TEST_F(SHOT_CONTACT, ThePairStartsOnlyForADefenderItsRowHolds) {
  default_clips_fixture::LOADED_CLIPS clips;
  StageShot();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* far = Slot(Away(), 2);
  Place(far, 0.0f, d * (1274.445f - 350.0f - 200.0f));
  EXPECT_EQ(Ball_StartPairContact(shooter_, far, 1, 0), 0) << "200 cm away: beyond the row's 40 in";
  EXPECT_NE(shooter_->anim_state->desc, &BALL_CONTACT_PAIR_STATE);
  EXPECT_EQ(Ball_StartPairContact(shooter_, defender_, 0, 0), 0) << "kind 0 names no clip";
  ASSERT_EQ(Ball_StartPairContact(shooter_, defender_, 1, 0), 1);
  for (GAME_ACTOR* a : {shooter_, defender_}) {
    EXPECT_EQ(a->anim_state->desc, &BALL_CONTACT_PAIR_STATE);
    EXPECT_TRUE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(a->anim_state->contact_word, 0) << "the caller names the foul";
  }
  EXPECT_EQ(shooter_->anim_state->pair_partner, defender_);
  EXPECT_EQ(defender_->anim_state->pair_partner, shooter_);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, shooter_);
  BALL_CONTACT_MATCH none{};
  Place(defender_, 0.0f, d * (1274.445f - 350.0f - 200.0f));
  Place(far, 400.0f, 0.0f);
  EXPECT_EQ(Ball_FindContactPartner(shooter_, 2, &none), 0);
  EXPECT_EQ(none.defender, nullptr);
}

// The shot's row holds a defender within its 40 in (101.6 cm) for either
// contact kind, and the nearer of two wins; one a step and a half away
// (160 cm) or just past the row is no contact partner.
TEST_F(SHOT_CONTACT, TheShotsRowHoldsADefenderWithinItsFortyInches) {
  default_clips_fixture::LOADED_CLIPS clips;
  StageShot();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* second = Slot(Away(), 2);
  struct CASE {
    float gap;  // cm in front of the shooter
    bool found;
  };
  for (const CASE& c : {CASE{60.0f, true}, CASE{100.0f, true}, CASE{104.0f, false}, CASE{160.0f, false}}) {
    Place(defender_, 0.0f, d * (1274.445f - 350.0f + c.gap));
    Place(second, 300.0f, d * (1274.445f - 350.0f));
    for (int32_t kind : {1, 2}) {
      BALL_CONTACT_MATCH found{};
      EXPECT_EQ(Ball_FindContactPartner(shooter_, kind, &found), c.found ? 1 : 0) << c.gap << " cm, kind " << kind;
      EXPECT_EQ(found.defender, c.found ? defender_ : nullptr) << c.gap << " cm, kind " << kind;
      if (c.found) EXPECT_EQ(found.flags & 0x1u, 0x1u) << "the row allows the foul chance";
    }
  }
  // Two within the row: the nearer is the partner.
  Place(defender_, 0.0f, d * (1274.445f - 350.0f + 90.0f));
  Place(second, 70.0f, d * (1274.445f - 350.0f));
  BALL_CONTACT_MATCH found{};
  ASSERT_EQ(Ball_FindContactPartner(shooter_, 1, &found), 1);
  EXPECT_EQ(found.defender, second);
}

// At a shot's start the contact is drawn: over repeated starts some draw
// the pair, each of them with the defender found by the shot's row.
TEST_F(SHOT_CONTACT, AShotStartNearADefenderDrawsThePairSometimes) {
  default_clips_fixture::LOADED_CLIPS clips;
  StageShot();
  int32_t started = 0, fouling = 0;
  for (int32_t i = 0; i < 400 && fouling == 0; ++i) {
    if (!Ball_TryShootingContact(shooter_)) continue;
    ++started;
    ASSERT_EQ(shooter_->anim_state->desc, &BALL_CONTACT_PAIR_STATE);
    EXPECT_EQ(shooter_->anim_state->pair_partner, defender_);
    if (shooter_->anim_state->contact_word == BALL_CONTACT_ON_SHOT) ++fouling;
    // Back to a free holder for the next start.
    for (GAME_ACTOR* a : {shooter_, defender_}) {
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchState(a, &ANIM_STATE_MOVE);
    }
  }
  EXPECT_GT(started, 0);
  EXPECT_EQ(fouling, 1) << "the foul chance names the defender as the contact partner";
}

// The whole chain in play: the contact shot leaves at its release (29),
// the foul is whistled, the shooter takes his throws from the line and
// they count; after the trip the game comes back to live play (the dead
// ball the made throw left does not hold the throw-in).
TEST_F(SHOT_CONTACT, AFouledContactShotSendsTheShooterToTheLineAndPlayGoesOn) {
  default_clips_fixture::LOADED_CLIPS clips;
  StageShot();
  ASSERT_EQ(Ball_StartPairContact(shooter_, defender_, 1, 0), 1);
  shooter_->anim_state->contact_word = BALL_CONTACT_ON_SHOT;
  GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t frames = 0;
  for (; frames < 120 && ball->state != 3; ++frames) Player_StepGameFrame(kFrame);
  ASSERT_EQ(ball->state, 3) << "the contact shot left the hands";
  EXPECT_EQ(ball->shooter, shooter_);
  EXPECT_EQ(GameType_GetCurrentStateId(), 18) << "the foul stops play";
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  EXPECT_EQ(s->award.shooter, shooter_);
  EXPECT_GE(s->award.awarded, 2);
  const int32_t margin = Rules_GetScoreMargin(Home());
  for (frames = 0; frames < 60 * 10 && GameType_GetCurrentStateId() != 14; ++frames) Player_StepGameFrame(kFrame);
  ASSERT_EQ(GameType_GetCurrentStateId(), 14) << "the trip to the line";
  float line[4];
  Behavior_GetFreeThrowShooterSpot(line, shooter_);
  int32_t releases = 0;
  for (frames = 0; frames < 60 * 40 && GameType_GetCurrentStateId() == 14; ++frames) {
    const int32_t before = ball->state;
    Player_StepGameFrame(kFrame);
    if (ball->state == 3 && before != 3) {
      ++releases;
      EXPECT_NEAR(shooter_->physics->position[0], line[0], 1.0f);
      EXPECT_NEAR(shooter_->physics->position[2], line[2], 10.0f) << "from the line";
    }
  }
  EXPECT_EQ(releases, s->award.awarded);
  EXPECT_EQ(s->award.left, 0);
  for (frames = 0; frames < 60 * 20 && GameType_GetCurrentStateId() != 10; ++frames) Player_StepGameFrame(kFrame);
  EXPECT_EQ(GameType_GetCurrentStateId(), 10) << "play resumed, " << frames << " frames after the trip";
  EXPECT_EQ(Rules_GetScoreMargin(Home()) - margin, s->award.taken) << "one point a make";
  EXPECT_EQ(Rules_GetState()->dead_ball, 0);
}

// The rules' dead-ball flag the settling ball raises ends when live play
// resumes: a throw-in after it is thrown in like any other.
TEST_F(SHOT_CONTACT, LivePlayResumingEndsTheDeadBall) {
  StartLiveGame(3);
  Rules_GetState()->dead_ball = 1;
  Ball_OnGameStateChange(18, 10);
  Ball_OnGameStateChange(8, 18);
  EXPECT_EQ(Rules_GetState()->dead_ball, 1) << "the stoppage and the throw-in keep it";
  Ball_OnGameStateChange(10, 8);
  EXPECT_EQ(Rules_GetState()->dead_ball, 0);
}

// A holder's contact with an opponent in live play draws the shooting call
// of kind 4 for the opponent; a team-mate, a kind outside 1..4 or a player
// without the ball call nothing.
TEST_F(SHOT_CONTACT, AShootersContactByKindDrawsTheShootingCallForTheOpponent) {
  StageShot();
  EXPECT_EQ(Ball_CallContactByKind(shooter_, Slot(Home(), 2), 4, 1.0f, 1), 0) << "a team-mate";
  EXPECT_EQ(Ball_CallContactByKind(Slot(Home(), 2), defender_, 4, 1.0f, 1), 0) << "no ball";
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Ball_CallContactByKind(shooter_, defender_, 6, 1.0f, 1), 0) << "kind 6";
  int32_t called = 0, tries = 0;
  for (; tries < 400 && !called; ++tries) called = Ball_CallContactByKind(shooter_, defender_, 4, 1.0f, 1);
  ASSERT_EQ(called, 5) << "within 400 contacts";
  EXPECT_EQ(GameType_GetCurrentStateId(), 18) << "the shooting foul stops play";
  EXPECT_EQ(Rules_GetScoringState()->award.shooter, shooter_);
  EXPECT_EQ(Ball_CallContactByKind(shooter_, defender_, 4, 1.0f, 1), 0) << "outside live play";
}

}  // namespace shot_contact_test
