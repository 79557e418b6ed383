#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/ball_look.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/players/events/post_up.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace state_queries_test {
namespace {

using match_fixture::MATCH_TEST;

TEST(StateQueries, StickZones) {
  const struct {
    int32_t angle;
    float magnitude;
    int32_t zone;
  } rows[] = {{0, 0.89f, 0},       {0x4000, 0.89f, 0},  {0, 0.9f, 1},       {0x1c72, 1.0f, 1},
              {-0x1c72, 1.0f, 1},  {0x1c73, 1.0f, 3},   {-0x1c73, 1.0f, 4}, {0x6aaa, 1.0f, 3},
              {0x6aab, 1.0f, 2},   {-0x6aab, 1.0f, 2},  {0xe38d, 1.0f, 4}};
  for (const auto& r : rows) EXPECT_EQ(MultiAnim_GetStickZone(r.angle, r.magnitude), r.zone) << r.angle;
}

TEST(StateQueries, MoveClasses) {
  const struct {
    int32_t move, cls;
  } rows[] = {{0x13, 2}, {0x14, 2}, {0x23, 2}, {0x29, 2}, {0x2a, 0}, {0x15, 0},
              {0x16, 1}, {0x17, 1}, {0x18, 0}, {0x19, 1}, {0x22, 1}, {0x12, 0}};
  for (const auto& r : rows) EXPECT_EQ(MultiAnim_GetMoveClass(r.move), r.cls) << r.move;
}

class StateQueriesMatch : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    p_ = Slot(Home(), 2);
    row_ = *Actor_GetPlayerRow(p_);
    saved_look_ = MULTIANIM_BALL_LOOK_TABLE[1];
  }
  void TearDown() override {
    MULTIANIM_BALL_LOOK_TABLE[1] = saved_look_;
    *Actor_GetPlayerRow(p_) = row_;
    MultiAnim_SetSeams(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* p_ = nullptr;
  PLAYERDATA row_{};
  ANIM_REF saved_look_{};
};

TEST_F(StateQueriesMatch, SizeClassesByHeightAndWeight) {
  const struct {
    float height, weight;
    int32_t cls;
  } rows[] = {{196.0f, 240.0f, 1}, {206.0f, 230.0f, 1}, {206.0f, 231.0f, 2}, {205.64f, 231.0f, 2},
              {195.0f, 300.0f, 0}, {195.48f, 100.0f, 1}};
  for (const auto& r : rows) {
    Actor_GetPlayerRow(p_)->height_cm = r.height;
    Actor_GetPlayerRow(p_)->weight_lb = r.weight;
    EXPECT_EQ(MultiAnim_GetSizeClass(p_), r.cls) << r.height << " " << r.weight;
  }
}

TEST_F(StateQueriesMatch, ABusyMarkStampedElevenSecondsAgoIsStale) {
  GameTimer_SetRootSeconds(100.0f);
  ANIM_STATE* s = p_->anim_state;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  s->busy_mark = 1;
  s->busy_since = 95.0f;
  EXPECT_EQ(MultiAnim_IsAvailableForContact(p_), 0);
  s->busy_since = 89.0f;
  EXPECT_EQ(MultiAnim_IsAvailableForContact(p_), 1);
  EXPECT_EQ(s->busy_mark, 0);
}

// The back-down queries answer only in the back-down state; the post-side
// reset touches on-court players in the two post-defence categories only.
TEST_F(StateQueriesMatch, BackDownQueriesAndThePostSideReset) {
  ANIM_STATE* s = p_->anim_state;
  const ANIM_STATE_DESC* saved = s->desc;
  s->backdown.follow_up_move = 0x31;
  s->backdown.contact_slot = 10;
  s->backdown.contact_flags = ANIM_CONTACT_FACE_UP;
  EXPECT_EQ(MultiAnim_HasPendingFollowUpMove(p_), 0);
  EXPECT_EQ(MultiAnim_IsInFaceUpHold(p_), 0);
  s->desc = &Player_PostState;
  EXPECT_EQ(MultiAnim_HasPendingFollowUpMove(p_), 1);
  EXPECT_EQ(MultiAnim_IsInFaceUpHold(p_), 1);
  s->backdown.follow_up_move = 0;
  EXPECT_EQ(MultiAnim_HasPendingFollowUpMove(p_), 0);
  EXPECT_EQ(MultiAnim_HasPendingFollowUpMove(nullptr), 0);
  // Category 0x24 is not reset; a defender in the post-defence state is.
  const ANIM_STATE_DESC defence = {0x2f000000u, nullptr, nullptr, nullptr, nullptr};
  GAME_ACTOR* d = Slot(Away(), 1);
  const ANIM_STATE_DESC* saved_d = d->anim_state->desc;
  d->anim_state->desc = &defence;
  d->anim_state->backdown.contact_side = 0;
  s->backdown.contact_side = 0;
  MultiAnim_ResetPostSides();
  EXPECT_EQ(d->anim_state->backdown.contact_side, 1);
  EXPECT_EQ(s->backdown.contact_side, 0);
  d->anim_state->desc = saved_d;
  d->anim_state->backdown = ANIM_BACKDOWN_CONTACT{};
  s->desc = saved;
  s->backdown = ANIM_BACKDOWN_CONTACT{};
}

// The ring walk answers the last participant whose part has the event and
// stops where it started; a broken ring ends the walk.
TEST_F(StateQueriesMatch, TheLastParticipantOfTheRingWithTheEvent) {
  static MULTI_ANIM_PARTICIPANT records[3];
  static GAME_ACTOR* actors[3];
  CLIP_DESCRIPTION with = clip_fixture::Plain(31);
  with.events = {{41, 0.3f, {}}};
  clip_fixture::WINDOW_CLIP a(with), b(clip_fixture::Plain(31));
  for (int32_t i = 0; i < 3; ++i) actors[i] = Slot(Home(), i + 1);
  const MULTI_ANIM_UTIL util([](GAME_ACTOR* x) -> MULTI_ANIM_PARTICIPANT* {
    for (int32_t i = 0; i < 3; ++i)
      if (actors[i] == x) return &records[i];
    return nullptr;
  });
  const struct {
    int32_t has[3];
    int32_t start;
    int32_t found;  // -1 none
  } rows[] = {{{1, 0, 1}, 0, 2}, {{1, 0, 1}, 1, 0}, {{0, 1, 0}, 2, 1}, {{0, 0, 0}, 0, -1}};
  for (const auto& r : rows) {
    for (int32_t i = 0; i < 3; ++i) {
      records[i] = MULTI_ANIM_PARTICIPANT{};
      records[i].animation = r.has[i] ? a.Clip() : b.Clip();
      records[i].next = actors[(i + 1) % 3];
    }
    EXPECT_EQ(MultiAnim_FindParticipantWithEvent(&util, actors[r.start], 41), r.found < 0 ? nullptr : actors[r.found])
        << r.start;
  }
  records[1].next = nullptr;  // broken after the second: the third is never seen
  records[0].animation = records[2].animation = a.Clip();
  EXPECT_EQ(MultiAnim_FindParticipantWithEvent(&util, actors[0], 41), actors[0]);
  EXPECT_EQ(MultiAnim_FindParticipantWithEvent(nullptr, actors[0], 41), nullptr);
}

TEST_F(StateQueriesMatch, UserActionsAreCountedForHumansOnly) {
  MultiAnim_ResolveBallCounters();
  p_->controller->user_slot = 3;
  p_->controller->assist_flags = 0;
  MultiAnim_CountUserAction(p_);
  MultiAnim_CountUserAction(p_);
  p_->controller->user_slot = -1;
  MultiAnim_CountUserAction(p_);
  EXPECT_EQ(MultiAnim_GetUserActionCount(3), 2);
  EXPECT_EQ(MultiAnim_GetUserActionCount(-1), 0);
  MultiAnim_ResolveBallCounters();
  EXPECT_EQ(MultiAnim_GetUserActionCount(3), 0);
}

// A holder looks only without a fresh busy mark; a left-handed holder's
// look is class 1 whatever the ball does.
TEST_F(StateQueriesMatch, AHolderWithAFreshBusyMarkDoesNotLook) {
  clip_fixture::WINDOW_CLIP look(clip_fixture::Plain(31));
  MULTIANIM_BALL_LOOK_TABLE[1] = {0x12345678u, look.Clip()};
  MULTIANIM_BALL_LOOK_TABLE[2] = {0x12345679u, look.Clip()};
  Ball_SetHolder(Ball_GetCurrentBall(), p_);
  ANIM_STATE* s = p_->anim_state;
  s->desc = &ANIM_STATE_STANDING_WITH_BALL;
  RosterRecord_StoreField(Actor_GetPlayerRow(p_), PLAYERDATA_HANDEDNESS, 1);
  EXPECT_EQ(MultiAnim_GetBallLookDirection(p_), 1);
  RosterRecord_StoreField(Actor_GetPlayerRow(p_), PLAYERDATA_HANDEDNESS, 0);
  EXPECT_EQ(MultiAnim_GetBallLookDirection(p_), 2);
  RosterRecord_StoreField(Actor_GetPlayerRow(p_), PLAYERDATA_HANDEDNESS, 1);
  GameTimer_SetRootSeconds(50.0f);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->busy_mark = 1;
  s->busy_since = 45.0f;
  MultiAnim_StartBallLook(p_);
  EXPECT_EQ(s->desc, &ANIM_STATE_STANDING_WITH_BALL);
  s->busy_since = 30.0f;  // stale
  MultiAnim_StartBallLook(p_);
  EXPECT_EQ(s->desc, &MULTIANIM_STATE_BALL_LOOK);
  MULTIANIM_BALL_LOOK_TABLE[2] = {};
}

// A computer holder's "stick" is where his matchup stands against the way
// to the basket: beyond the cone on the positive side (mode 1), inside it
// (mode 2), outside it (other modes). A human or a player without the ball
// never answers from the matchup.
TEST_F(StateQueriesMatch, AComputerHoldersDirectionIsHisMatchupAgainstTheBasket) {
  StageHomePass();
  GAME_ACTOR* h = Slot(Home(), 1);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != h) Place(a, -700.0f + 30.0f * static_cast<float>(i), -d * 1200.0f);
  Place(h, 0.0f, d * 600.0f);
  GAME_ACTOR* m = MultiAnim_GetMatchup(h, 1);
  ASSERT_NE(m, nullptr);
  ASSERT_LT(h->controller->user_slot, 0);
  const int32_t to_basket = MultiAnim_AngleToBasket(h);
  const struct {
    int32_t off;
    int32_t beyond, within, outside;
  } rows[] = {{0, 0, 1, 0}, {0x18e0, 0, 1, 0}, {0x2000, 1, 0, 1}, {-0x2000, 0, 0, 1}, {0x7000, 1, 0, 1}};
  for (const auto& r : rows) {
    const float a = static_cast<float>(to_basket + r.off) * (6.2831853f / 65536.0f);
    Place(m, 100.0f * std::sin(a), d * 600.0f + 100.0f * std::cos(a));
    ASSERT_EQ(MultiAnim_GetMatchup(h, 1), m);
    EXPECT_EQ(MultiAnim_IsStickInDirection(h, 1), r.beyond) << r.off;
    EXPECT_EQ(MultiAnim_IsStickInDirection(h, 2), r.within) << r.off;
    EXPECT_EQ(MultiAnim_IsStickInDirection(h, 3), r.outside) << r.off;
  }
  h->controller->user_slot = 0;
  EXPECT_EQ(MultiAnim_IsStickInDirection(h, 3), 0);
  h->controller->user_slot = -1;
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  EXPECT_EQ(MultiAnim_IsStickInDirection(h, 3), 0);
}

// A user's stick in the actor's terms needs the reference actor; a
// computer player has no slot stick.
TEST_F(StateQueriesMatch, ASlotStickIsTurnedTowardTheReferenceActor) {
  GAME_ACTOR* ref = Slot(Away(), 1);
  Place(p_, 0.0f, 0.0f);
  Place(ref, 100.0f, 0.0f);  // 0x4000 from the actor
  int32_t angle = 7;
  float magnitude = 7.0f;
  EXPECT_EQ(MultiAnim_GetSlotStick(ref, p_, &angle, &magnitude), 0);  // computer
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(magnitude, 0.0f);
  p_->controller->user_slot = 0;
  p_->controller->stick_angle = 0x5000;
  p_->controller->stick_magnitude = 0.7f;
  ASSERT_EQ(Controller_GetUserControlMode(0), 0);
  EXPECT_EQ(MultiAnim_GetSlotStick(nullptr, p_, &angle, &magnitude), 0);
  ASSERT_EQ(MultiAnim_GetSlotStick(ref, p_, &angle, &magnitude), 1);
  EXPECT_EQ(angle, (0x1000 + Presentation_GetSlotBaseWord(0)) & 0xffff);
  EXPECT_FLOAT_EQ(magnitude, 0.7f);
  p_->controller->user_slot = -1;
}

// Only a back-down state's live target (positive weight) is answered.
TEST_F(StateQueriesMatch, TheBackDownTargetNeedsAPositiveWeight) {
  ANIM_STATE* s = p_->anim_state;
  const ANIM_STATE_DESC* saved = s->desc;
  auto* q = static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(s));
  const float target[4] = {10.0f, 0.0f, -20.0f, 0.5f};
  for (int32_t i = 0; i < 4; ++i) q->target[i] = target[i];
  float out[4] = {};
  EXPECT_EQ(MultiAnim_GetBackDownTarget(p_, out), 0);  // not in the back-down state
  s->desc = &Player_PostState;
  ASSERT_EQ(MultiAnim_GetBackDownTarget(p_, out), 1);
  EXPECT_FLOAT_EQ(out[2], -20.0f);
  EXPECT_FLOAT_EQ(out[3], 0.5f);
  q->target[3] = 0.0f;
  EXPECT_EQ(MultiAnim_GetBackDownTarget(p_, out), 0);
  *q = MULTI_ANIM_PARTICIPANT{};
  s->desc = saved;
}

// The turn is measured from where the clip's root ends, mirrored on x.
TEST_F(StateQueriesMatch, TheRootTurnIsTakenFromTheClipsEnd) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].x = 100.0f * static_cast<float>(k) / 30.0f;
  clip_fixture::WINDOW_CLIP walk(d);  // ends 100 cm to the actor's +x
  Place(p_, 0.0f, 0.0f);
  p_->physics->facing = 0;
  const float ahead_of_end[4] = {100.0f, 0.0f, 100.0f, 1.0f};
  const float ahead_of_mirrored[4] = {-100.0f, 0.0f, 100.0f, 1.0f};
  const float behind_end[4] = {-100.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(MultiAnim_GetRootTurnTo(p_, walk.Clip(), 0, ahead_of_end), 0);
  EXPECT_EQ(MultiAnim_GetRootTurnTo(p_, walk.Clip(), 1, ahead_of_mirrored), 0);
  EXPECT_EQ(std::abs(MultiAnim_GetRootTurnTo(p_, walk.Clip(), 0, behind_end)), 0x4000);
  EXPECT_EQ(MultiAnim_GetRootTurnTo(p_, nullptr, 0, behind_end), 0);
}

// The facing turns toward the running move's target; a stick pushed more
// than 120 degrees away from where the clip's root still goes (+z here) is
// dropped and the facing follows the root. A weak stick or the stop button
// keep the stick; the move spring's speed is the stick that is left.
TEST_F(StateQueriesMatch, TheMoveFacingDropsAStickAgainstTheRootMotion) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
  clip_fixture::WINDOW_CLIP walk(d);
  Place(p_, 0.0f, 0.0f);
  MULTIANIM_SEAMS seams = *MultiAnim_GetSeams();
  seams.Behavior_GetMoveTargetPoint = [](const GAME_ACTOR*, float out[4]) {
    out[0] = 100.0f, out[1] = 0.0f, out[2] = 0.0f, out[3] = 1.0f;
    return int32_t{1};
  };
  MultiAnim_SetSeams(&seams);
  const int32_t to_target = static_cast<int32_t>(Util_Atan2Angle16(100.0f, 0.0f));
  const int32_t along_root = static_cast<int32_t>(Util_Atan2Angle16(0.0f, 100.0f));
  ACTOR_CONTROLLER* c = p_->controller;
  const ACTOR_CONTROLLER saved = *c;
  const struct {
    int32_t stick;
    float magnitude;
    uint32_t buttons;
    float left;
    int32_t facing;
  } rows[] = {
      {along_root, 0.8f, 0, 0.8f, to_target},
      {along_root + 0x5555, 0.8f, 0, 0.8f, to_target},  // 120 degrees: kept
      {along_root - 0x5556, 0.8f, 0, 0.0f, along_root},
      {along_root + 0x8000, 1.0f, 0, 0.0f, along_root},
      {along_root + 0x8000, 0.09f, 0, 0.09f, to_target},      // too weak to test
      {along_root + 0x8000, 0.8f, 0x20u, 0.8f, to_target},    // the stop button
  };
  for (const auto& r : rows) {
    Anim_SetClip(p_, walk.Clip(), 0.25f, 1.0f);
    p_->anim_player->heading = 0, p_->anim_player->sin_heading = 0.0f, p_->anim_player->cos_heading = 1.0f;
    c->stick_angle = r.stick & 0xffff, c->stick_magnitude = r.magnitude, c->buttons = r.buttons;
    MultiAnim_UpdateMoveFacing(p_);
    EXPECT_FLOAT_EQ(c->stick_magnitude, r.left) << r.stick;
    EXPECT_FLOAT_EQ(p_->anim_state->speed, r.left) << r.stick;
    EXPECT_EQ(p_->anim_state->facing_target & 0xffff, r.facing & 0xffff) << r.stick;
  }
  float root[4];
  Anim_GetPredictedRootOffset(p_, root);
  EXPECT_NEAR(root[2], 75.0f, 0.5f) << "from 0.25 s to the end";
  EXPECT_NEAR(root[0], 0.0f, 1e-3f);
  // Without a running move the facing stays.
  seams.Behavior_GetMoveTargetPoint = nullptr;
  MultiAnim_SetSeams(&seams);
  p_->anim_state->facing_target = 0x1234;
  c->stick_magnitude = 0.0f;
  MultiAnim_UpdateMoveFacing(p_);
  EXPECT_EQ(p_->anim_state->facing_target, 0x1234);
  *c = saved;
}

}  // namespace
}  // namespace state_queries_test
