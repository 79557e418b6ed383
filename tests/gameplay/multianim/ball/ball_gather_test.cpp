#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "tests/support/ball_fixture.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_gather_test {
namespace {

using match_fixture::MATCH_TEST;

TEST(BallGatherRules, LeadTimesOfAContactAtOneSecond) {
  BALL_GATHER_RECORD r{};
  r.key_time = 1.0f;
  r.window_start = 0.5f;
  float t[BALL_GATHER_LEAD_TIMES] = {};
  ASSERT_EQ(MultiAnim_GetGatherLeadTimes(&r, nullptr, t, 1.0f), 5);
  const float expected[] = {0.0f, 0.0625f, 0.125f, 0.1875f, 0.25f};
  for (int32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t[i], expected[i]) << i;
  r.window_start = ROOT_RECORD_NO_TIME;  // no window: the contact bounds the lead
  r.key_time = 2.0f;
  r.flags = ROOT_RECORD_STEP_SAMPLES;  // capped at 0.9
  ASSERT_EQ(MultiAnim_GetGatherLeadTimes(&r, nullptr, t, 1.0f), 5);
  EXPECT_FLOAT_EQ(t[4], 0.9f);
}

TEST(BallGatherRules, APhaseMatchedSideReplacesAMismatchedBestNeverTheReverse) {
  const struct {
    float score;
    int32_t mismatched;
    float best;
    int32_t best_mismatched;
    int32_t accept;
  } rows[] = {{5.0f, 0, 2.0f, 1, 1}, {1.0f, 1, 2.0f, 0, 0}, {1.0f, 0, 2.0f, 0, 1}, {3.0f, 0, 2.0f, 0, 0},
              {1.0f, 1, 2.0f, 1, 1}, {3.0f, 1, 2.0f, 1, 0}, {9.0f, 1, 3.4028235e38f, 1, 1}};
  for (const auto& r : rows)
    EXPECT_EQ(MultiAnim_AcceptGatherSide(r.score, r.mismatched, r.best, r.best_mismatched), r.accept)
        << r.score << " " << r.mismatched;
}

TEST(BallGatherRules, AContactFortyCentimetresOffNeedsTheWindow) {
  BALL_GATHER_RECORD r{};
  r.window_start = 0.4f;
  r.window_end = 0.6f;
  EXPECT_LT(MultiAnim_GetGatherHeightTolerance(&r, 0.3f), 40.0f);
  EXPECT_LT(MultiAnim_GetGatherHeightTolerance(&r, 0.4f), 40.0f);  // the window's ends are outside
  EXPECT_GT(MultiAnim_GetGatherHeightTolerance(&r, 0.5f), 40.0f);
}

TEST(BallGatherRules, TheHandsReachOverTheLastThreeTenthsAndLetGoAfter) {
  const struct {
    float t, weight;
    int32_t mode;
  } rows[] = {{0.5f, 0.0f, 0}, {0.85f, 0.5f, 2}, {1.0f, 1.0f, 3}, {1.15f, 0.5f, 2}, {1.35f, 0.0f, 0}};
  for (const auto& r : rows) {
    int32_t mode = -1;
    EXPECT_NEAR(MultiAnim_GetGatherHandWeight(r.t, 1.0f, 1.0f, 2.0f, &mode), r.weight, 1e-4f) << r.t;
    EXPECT_EQ(mode, r.mode) << r.t;
  }
}

class BallGather : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    GameTimer_SetRootSeconds(20.0f);
    GameType_SetState(GAME_STATE_LIVE);
    a_ = Slot(Home(), 3);
    Place(a_, 0.0f, 0.0f);
    a_->physics->facing = 0;
    ball_ = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball_, 7);
    ball_->release_time = ball_->state_time = 10.0f;
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void BallAt(float x, float y, float z) {
    ball_->position[0] = x, ball_->position[1] = y, ball_->position[2] = z;
  }
  // Record 0 plays the clip with its contact 50 cm up and 60 cm ahead at
  // 0.5 s; the saved record is put back by Restore.
  void FitRecord(ANIM_CLIP* clip) {
    BALL_GATHER_RECORD& r = MultiAnim_GetBallGatherRecords()[0];
    saved_ = r;
    r = BALL_GATHER_RECORD{};
    r.refs[0] = {0x1234u, clip};
    r.key_time = 0.5f;
    r.window_start = r.window_end = ROOT_RECORD_NO_TIME;
    r.key_position[1] = 50.0f / a_->scale;
    r.key_position[2] = 60.0f / a_->scale;
  }
  void Restore() { MultiAnim_GetBallGatherRecords()[0] = saved_; }
  // A plain clip whose hands meet the ball at 0.5 s.
  static CLIP_DESCRIPTION ContactClip() {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    d.events = {{21, 0.5f, {}}};
    return d;
  }
  // Home's and away's first players at the origin facing +z, the others
  // far off, each first player's assignment point that far behind him.
  void StageContest(float offence_off, float defence_off) {
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    o_ = Home()->first_player;
    d_ = Away()->first_player;
    int32_t i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
      Place(p, 700.0f + 40.0f * static_cast<float>(i), 900.0f);
    for (GAME_ACTOR* p : {o_, d_}) {
      Place(p, 0.0f, 0.0f);
      p->physics->facing = 0;
      p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      p->anim_state->busy_mark = 0;
      const float point[4] = {0.0f, 0.0f, p == o_ ? -offence_off : -defence_off, 1.0f};
      Actor_SetAssignment(p, nullptr, nullptr, point, 0, 0u);
    }
  }
  GAME_ACTOR* o_ = nullptr;
  GAME_ACTOR* d_ = nullptr;
  GAME_ACTOR* a_ = nullptr;
  GAME_BALL* ball_ = nullptr;
  BALL_GATHER_RECORD saved_{};
};

TEST_F(BallGather, FullSpeedOnlyInLivePlayWithTheBallOutOfPlay) {
  const struct {
    int32_t game_state, ball_state;
    float scale;
  } rows[] = {{10, 8, 1.0f}, {10, 7, 0.95f}, {8, 8, 0.95f}, {14, 8, 0.95f}};
  for (const auto& r : rows) {
    GameType_SetState(r.game_state);
    ball_->state = r.ball_state;
    EXPECT_FLOAT_EQ(MultiAnim_GetGatherSpeedScale(ball_), r.scale) << r.game_state << " " << r.ball_state;
  }
}

TEST_F(BallGather, ALooseBallInReachMayBeGatheredAShotInFlightNever) {
  BallAt(0.0f, 50.0f, 50.0f);
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 1);
  for (int32_t state : {3, 6, 9}) {
    ball_->state = state;
    EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 0) << state;
  }
  ball_->state = 7;
  BallAt(0.0f, 300.0f, 50.0f);  // out of the hands' height
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 0);
  BallAt(0.0f, 50.0f, 50.0f);
  ball_->release_time = 19.8f;  // just released
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 0);
  ball_->release_time = 10.0f;
  ball_->state_time = 19.9f;  // long released, loose only now (off the rim)
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 1);
  ball_->state_time = 10.0f;
  // With the court rule on, only from inside the court widened by 15.24.
  const uint32_t saved_rules = GameType_GetRuleWord(0);
  GameType_SetRuleWord(0, saved_rules | 2u);
  for (const float x : {770.0f, 780.0f}) {
    Place(a_, x, 0.0f);
    BallAt(x, 50.0f, 50.0f);
    EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), x < 762.0f + 15.24f ? 1 : 0) << x;
  }
  GameType_SetRuleWord(0, saved_rules);
}

// Beyond 91.44 cm another on-court player within 60.96 cm of the way to
// the ball keeps the actor from it; beside or behind the way he does not,
// and the pass's receiver is never kept.
TEST_F(BallGather, AnotherPlayerOnTheWayToAFarBallBlocksIt) {
  int32_t i = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
    if (p != a_) Place(p, -700.0f, -900.0f + 40.0f * static_cast<float>(i));
  GAME_ACTOR* other = Slot(Away(), 1);
  a_->controller->stick_angle = 0;  // toward +z, the ball
  a_->controller->stick_magnitude = 1.0f;
  const struct {
    float x, z;
    int32_t receiver, may;
  } rows[] = {{0.0f, 75.0f, 0, 0}, {50.0f, 75.0f, 0, 0}, {100.0f, 75.0f, 0, 1}, {0.0f, -50.0f, 0, 1},
              {0.0f, 75.0f, 1, 1}};
  for (const auto& r : rows) {
    Place(other, r.x, r.z);
    ball_->state = r.receiver ? 5 : 7;
    ball_->receiver = r.receiver ? a_ : nullptr;
    BallAt(0.0f, 50.0f, 150.0f);
    EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), r.may) << r.x << " " << r.z << " " << r.receiver;
  }
  ball_->state = 7;
  ball_->receiver = nullptr;
  a_->controller->stick_magnitude = 0.0f;
}

TEST_F(BallGather, DirectReachByTheDirectionToTheBall) {
  const struct {
    float x, z, distance;
    int32_t in;
  } rows[] = {{0.0f, 100.0f, 97.0f, 1},  {0.0f, 100.0f, 97.6f, 0}, {100.0f, 100.0f, 91.0f, 1},
              {100.0f, 100.0f, 91.5f, 0}, {100.0f, -100.0f, 60.9f, 1}, {100.0f, -100.0f, 61.0f, 0}};
  for (const auto& r : rows) {
    BallAt(r.x, 50.0f, r.z);
    EXPECT_EQ(MultiAnim_IsBallInDirectReach(a_, ball_, r.distance), r.in) << r.x << " " << r.z << " " << r.distance;
  }
}

// The match frame: a loose ball in front of a player at the height of a
// record's contact; the gather starts with the contact planned where the
// ball is, at 0.95 speed outside the out-of-play case.
TEST_F(BallGather, ALooseBallInFrontStartsTheGatherOnTheFittingRecord) {
  EXPECT_EQ(MultiAnim_StartBallGather(a_, ball_, 0, 1.0f), 0);  // no record names a clip
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{23, 0.2f, {}}, {21, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  BALL_GATHER_RECORD& r = MultiAnim_GetBallGatherRecords()[0];
  const BALL_GATHER_RECORD saved = r;
  r = BALL_GATHER_RECORD{};
  r.refs[0] = {0x1234u, clip.Clip()};
  r.key_time = 0.5f;
  r.window_start = r.window_end = ROOT_RECORD_NO_TIME;
  r.key_position[1] = 50.0f / a_->scale;
  r.key_position[2] = 60.0f / a_->scale;
  BallAt(0.0f, 50.0f, 60.0f);
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(MultiAnim_StartBallGather(a_, ball_, 0, 1.0f), 1);
  EXPECT_EQ(a_->anim_state->desc, &BALL_GATHER_STATE);
  const BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a_);
  EXPECT_EQ(w->animation, clip.Clip());
  EXPECT_FLOAT_EQ(w->speed_scale, 0.95f);
  EXPECT_FLOAT_EQ(w->contact_time, 0.5f);
  EXPECT_NEAR(w->correction[0], 0.0f, 1e-3f);
  EXPECT_NEAR(w->correction[1], 0.0f, 1e-3f);
  EXPECT_NE(w->side_flags & 0x8000u, 0u);  // the side event before the contact
  EXPECT_NE(a_->anim_state->flag_word1 & 0x100000u, 0u);
  EXPECT_EQ(MultiAnim_StartBallGather(a_, ball_, 1, 1.0f), 0);  // already gathering
  a_->anim_state->desc->exit(a_);
  EXPECT_EQ(a_->anim_state->flag_word1 & 0x100000u, 0u);
  r = saved;
}

// With the default clips the records reach a ball at every height a
// rebound comes down at: off the floor, at the hips and in the air. The
// ball waits at its height in front of the player; the contact chosen
// meets it where it is, and a higher ball takes a record no lower.
TEST_F(BallGather, TheDefaultRecordsMeetABallAtEveryHeight) {
  default_clips_fixture::LOADED_CLIPS clips;
  MultiAnim_ResolveBallGatherRecords();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p != a_) Place(p, -700.0f, -900.0f);
  const float heights[] = {30.0f, 100.0f, 160.0f, 225.0f};
  float last = -1.0f;
  for (float h : heights) {
    BallAt(0.0f, h, 50.0f);
    for (float& v : ball_->velocity) v = 0.0f;
    BALL_GATHER_RESULT result{};
    const BALL_GATHER_REQUEST q = {MultiAnim_GetBallGatherRecords(), BALL_GATHER_RECORDS, 0, 0.95f, 0, 0u, 0u};
    ASSERT_EQ(MultiAnim_FindBallGather(a_, ball_, &q, &result, 1.0f), 1) << h;
    EXPECT_LT(std::fabs(result.ball[1] - result.contact_height), 50.0f) << h;
    EXPECT_GE(result.contact_height, last) << h;
    last = result.contact_height;
  }
  EXPECT_GT(last, 150.0f) << "the top ball is taken in the air";
}

// The situation's boundary and assignment bits: moving out near a boundary
// only records made for it fit; a tall player, or one whose team-mate
// nearest the ball keeps to his assignment, takes no record that has them.
TEST_F(BallGather, BoundaryHeightAndAssignmentBitsChooseTheRecords) {
  clip_fixture::WINDOW_CLIP clip(ContactClip());
  FitRecord(clip.Clip());
  PLAYERDATA* row = Actor_GetPlayerRow(a_);
  const PLAYERDATA saved_row = *row;
  int32_t i = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
    if (p != a_) Place(p, -700.0f, -900.0f + 40.0f * static_cast<float>(i));
  GAME_ACTOR* mate = nullptr;
  for (GAME_ACTOR* p = a_->team->first_player; p && !mate; p = Actor_GetNextTeammate(p))
    if (p != a_) mate = p;
  ASSERT_NE(mate, nullptr);
  const struct {
    float x, vx, height;
    int32_t mate_on_assignment;
    uint32_t record_flags;
    int32_t fits;
  } rows[] = {{500.0f, 1.0f, 190.0f, 0, 0u, 0},        {500.0f, 1.0f, 190.0f, 0, 0x100000u, 1},
              {500.0f, -1.0f, 190.0f, 0, 0u, 1},       {0.0f, 0.0f, 210.0f, 0, 0x100000u, 0},
              {0.0f, 0.0f, 210.0f, 0, 0u, 1},          {0.0f, 0.0f, 190.0f, 1, 0x400000u, 0},
              {0.0f, 0.0f, 190.0f, 0, 0x400000u, 1}};
  BALL_GATHER_RESULT result{};
  for (const auto& r : rows) {
    Place(a_, r.x, 0.0f);
    a_->physics->velocity[0] = r.vx;
    row->height_cm = r.height;
    Place(mate, r.x + 300.0f, 60.0f);
    const float point[4] = {r.x + 300.0f, 0.0f, r.mate_on_assignment ? 100.0f : 600.0f, 1.0f};
    Actor_SetAssignment(mate, nullptr, nullptr, point, 0, 0u);
    MultiAnim_GetBallGatherRecords()[0].flags = r.record_flags;
    BallAt(r.x, 50.0f, 60.0f);
    const BALL_GATHER_REQUEST q = {MultiAnim_GetBallGatherRecords(), 1, 0, 0.95f, 0, 0u, 0u};
    EXPECT_EQ(MultiAnim_FindBallGather(a_, ball_, &q, &result, 1.0f), r.fits)
        << r.x << " " << r.vx << " " << r.height << " " << r.mate_on_assignment << " " << r.record_flags;
  }
  a_->physics->velocity[0] = 0.0f;
  Actor_ClearAssignment(mate);
  *row = saved_row;
  Restore();
}

// With the court rule on in live play: the ball now must lie in the court
// widened by 60.96 cm (not widened for a user after a team-mate's take),
// and a record that keeps the ball in court needs it at the contact inside
// the court widened by its side margin plus 30.48, at least 182.88.
float g_predicted_x = 0.0f;
TEST_F(BallGather, TheCourtTestsOfTheBallNowAndAtTheContact) {
  clip_fixture::WINDOW_CLIP clip(ContactClip());
  FitRecord(clip.Clip());
  MULTIANIM_SEAMS seams{};
  seams.Ball_PredictState = [](float, float out[4]) {
    out[0] = g_predicted_x;
    out[1] = 50.0f;
    out[2] = 60.0f;
    out[3] = 1.0f;
    return 1;
  };
  MultiAnim_SetSeams(&seams);
  const uint32_t saved_rules = GameType_GetRuleWord(0);
  GameType_SetRuleWord(0, saved_rules | 2u);
  GAME_ACTOR* mate = nullptr;
  for (GAME_ACTOR* p = a_->team->first_player; p && !mate; p = Actor_GetNextTeammate(p))
    if (p != a_) mate = p;
  const struct {
    float ball_x, predicted_x;
    int32_t user_after_mate;
    uint32_t flags;
    int32_t fits;
  } rows[] = {{800.0f, 800.0f, 0, 0x40u, 1},          {800.0f, 800.0f, 1, 0x40u, 0},
              {830.0f, 830.0f, 0, 0x40u, 0},          {700.0f, 960.0f, 0, 0x40u, 1},
              {700.0f, 960.0f, 0, 0x60u, 0},          {700.0f, 940.0f, 0, 0x60u, 1}};
  BALL_GATHER_RESULT result{};
  for (const auto& r : rows) {
    a_->controller->user_slot = r.user_after_mate ? 0 : -1;
    a_->controller->assist_flags = 0;
    ball_->last_holder = r.user_after_mate ? mate : nullptr;
    MultiAnim_GetBallGatherRecords()[0].flags = r.flags;
    g_predicted_x = r.predicted_x;
    Place(a_, r.predicted_x, 0.0f);
    BallAt(r.ball_x, 50.0f, 60.0f);
    const BALL_GATHER_REQUEST q = {MultiAnim_GetBallGatherRecords(), 1, 0, 0.95f, 0, 0u, 0u};
    EXPECT_EQ(MultiAnim_FindBallGather(a_, ball_, &q, &result, 1.0f), r.fits)
        << r.ball_x << " " << r.predicted_x << " " << r.user_after_mate << " " << r.flags;
  }
  a_->controller->user_slot = -1;
  ball_->last_holder = nullptr;
  GameType_SetRuleWord(0, saved_rules);
  MultiAnim_SetSeams(nullptr);
  Restore();
}

// The chosen contact is checked against the ball stepped to it: a ball
// rolling sideways at 100 cm/s moves the contact and the target with it
// from where the prediction put them.
TEST_F(BallGather, TheContactFollowsTheSteppedBall) {
  clip_fixture::WINDOW_CLIP clip(ContactClip());
  FitRecord(clip.Clip());
  MULTIANIM_SEAMS seams{};
  seams.Ball_PredictState = [](float, float out[4]) {  // the ball stays put
    out[0] = 0.0f, out[1] = 50.0f, out[2] = 60.0f, out[3] = 1.0f;
    return 1;
  };
  MultiAnim_SetSeams(&seams);
  BALL_KINEMATIC_STATE k = ball_fixture::BallAt(0.0f, 11.811f, 60.0f);
  k.velocity[0] = 100.0f;
  Ball_SyncFromCentimetres(&k);
  BALL_KINEMATIC_STATE* saved = ball_->kinematic;
  ball_->kinematic = &k;
  BallAt(0.0f, 50.0f, 60.0f);
  BALL_GATHER_RESULT moved{}, still{};
  const BALL_GATHER_REQUEST q = {MultiAnim_GetBallGatherRecords(), 1, 0, 0.95f, 0, 0u, 0u};
  ASSERT_EQ(MultiAnim_FindBallGather(a_, ball_, &q, &moved, 1.0f), 1);
  ball_->kinematic = nullptr;  // nothing to step: the prediction stands
  ASSERT_EQ(MultiAnim_FindBallGather(a_, ball_, &q, &still, 1.0f), 1);
  ball_->kinematic = saved;
  const float T = (0.5f - moved.start_time) / 0.95f;
  EXPECT_NEAR(still.ball[0], 0.0f, 1e-4f);
  EXPECT_GT(moved.ball[0], 0.8f * 100.0f * T);
  EXPECT_LT(moved.ball[0], 1.01f * 100.0f * T);
  EXPECT_NEAR(moved.target[0] - still.target[0], moved.ball[0], 1e-3f);
  EXPECT_NEAR(moved.target[2], still.target[2], 1e-3f);
  MultiAnim_SetSeams(nullptr);
  Restore();
}

// Of the offence and defence players nearest their first player's
// assignment point, the one farther from his own assignment gathers first;
// outside live play or with a held ball nobody does.
TEST_F(BallGather, TheContestedGatherTriesThePlayerFartherFromHisAssignmentFirst) {
  clip_fixture::WINDOW_CLIP clip(ContactClip());
  FitRecord(clip.Clip());
  StageContest(0.0f, 0.0f);
  const ANIM_STATE_DESC* start[2] = {o_->anim_state->desc, d_->anim_state->desc};
  const struct {
    float offence_off, defence_off;
    int32_t game_state, ball_state;
    int32_t gatherer;  // 0 offence, 1 defence, -1 none
  } rows[] = {{100.0f, 300.0f, GAME_STATE_LIVE, 7, 1},
              {300.0f, 100.0f, GAME_STATE_LIVE, 7, 0},
              {300.0f, 100.0f, 8, 7, -1},
              {300.0f, 100.0f, GAME_STATE_LIVE, 1, -1}};
  for (const auto& r : rows) {
    StageContest(r.offence_off, r.defence_off);
    GameType_SetState(r.game_state);
    ball_->state = r.ball_state;
    BallAt(0.0f, 50.0f, 60.0f);
    MultiAnim_StartContestedGather();
    for (GAME_ACTOR* p : {o_, d_}) {
      const int32_t side = p == d_;
      EXPECT_EQ(p->anim_state->desc == &BALL_GATHER_STATE, side == r.gatherer) << r.offence_off << " " << r.game_state;
      if (p->anim_state->desc == &BALL_GATHER_STATE) p->anim_state->desc->exit(p);
      p->anim_state->desc = start[side];
      Actor_ClearAssignment(p);
    }
  }
  Restore();
}

// In a played frame the on-court pass runs the contested gather: the
// defender, farther from his assignment, goes for the loose ball.
TEST_F(BallGather, APlayedFrameSendsThePlayerFartherFromHisAssignment) {
  clip_fixture::WINDOW_CLIP clip(ContactClip());
  FitRecord(clip.Clip());
  StageContest(100.0f, 300.0f);
  BallAt(0.0f, 50.0f, 60.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(d_->anim_state->desc, &BALL_GATHER_STATE);
  EXPECT_NE(o_->anim_state->desc, &BALL_GATHER_STATE);
  for (GAME_ACTOR* p : {o_, d_}) Actor_ClearAssignment(p);
  Restore();
}

// The contesting opponent's state spreads its root correction from the
// start to the contact time, only once past the start and never twice.
TEST_F(BallGather, TheOpponentSlidesOverTheWindowFromStartToContact) {
  CLIP_DESCRIPTION desc = clip_fixture::Plain(31);
  clip_fixture::WINDOW_CLIP clip(desc);
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(MultiAnim_SwitchAnimState(a_, &BALL_GATHER_PARTNER_STATE, nullptr), 1);
  BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a_);
  *w = BALL_GATHER_WORDS{};
  w->correction[0] = 100.0f, w->correction[1] = -40.0f, w->correction[3] = 0.2f, w->correction[4] = 0.6f;
  Anim_PlayOnActorSimple(a_, clip.Clip(), 0.1f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  ANIM_LAYER* l = a_->anim_player->layer_a;
  const struct {
    float t, x, z;
  } steps[] = {{0.1f, 0.0f, 0.0f}, {0.4f, 50.0f, -20.0f}, {0.4f, 50.0f, -20.0f}, {0.8f, 100.0f, -40.0f}};
  for (const auto& st : steps) {
    l->time = st.t;
    EXPECT_EQ(a_->anim_state->desc->update(a_), 0);
    EXPECT_NEAR(a_->physics->position[0], st.x, 1e-3f) << st.t;
    EXPECT_NEAR(a_->physics->position[2], st.z, 1e-3f) << st.t;
  }
  a_->anim_state->busy_mark = 1;
  a_->anim_state->desc->exit(a_);
  EXPECT_EQ(a_->anim_state->busy_mark, 0);
}

// The gatherer's hands: nothing before the last 0.3 s; at the contact the
// side's hand channel is full, its target where the clip puts the hand,
// raised by the ball's height over the contact height.
TEST_F(BallGather, TheHandsReachForTheBallAtTheContact) {
  CLIP_DESCRIPTION desc = clip_fixture::Plain(31);
  clip_fixture::WINDOW_CLIP clip(desc);
  Anim_PlayOnActorSimple(a_, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  a_->anim_player->layer_a->weight = 1.0f;
  Place(a_, 30.0f, -20.0f);
  BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a_);
  *w = BALL_GATHER_WORDS{};
  w->animation = clip.Clip();
  w->side_flags = 0x10000u;
  w->contact_time = 0.5f;
  w->ball[1] = 80.0f;
  w->contact_height = 60.0f;
  ANIM_REACH_CHANNEL* ch = a_->anim_state->reach_channels;
  ch[0] = ch[1] = ANIM_REACH_CHANNEL{};
  a_->anim_player->layer_a->time = 0.1f;
  MultiAnim_UpdateGatherHandTargets(a_);
  EXPECT_EQ(ch[1].state, 0);
  a_->anim_player->layer_a->time = 0.5f;
  MultiAnim_UpdateGatherHandTargets(a_);
  EXPECT_EQ(ch[1].state, 3);
  EXPECT_FLOAT_EQ(ch[1].weight, 1.0f);
  EXPECT_EQ(ch[0].state, 0);  // no side bit for the other hand
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  Player_SamplePoseMatrices(clip.Clip(), m, 0.5f);
  EXPECT_NEAR(ch[1].target.x, m[20].m[3][0] + 30.0f, 1e-2f);  // facing 0: no turn
  EXPECT_NEAR(ch[1].target.y, m[20].m[3][1] + 20.0f, 1e-2f);
  EXPECT_NEAR(ch[1].target.z, m[20].m[3][2] - 20.0f, 1e-2f);
  ch[0] = ch[1] = ANIM_REACH_CHANNEL{};
}

}  // namespace
}  // namespace ball_gather_test
