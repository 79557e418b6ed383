#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/play/channel_weights_writer.h"

namespace shot_support_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

class SHOT_SUPPORT_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(seed_);
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    shooter_->controller->user_slot = -1;
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
  }
  void TearDown() override {
    if (restore_) Anim_SetActorQueryServices(&saved_);
    Ball_SetFrameSeams(nullptr);
    Ball_ResetShotLayers();
    MultiAnim_SetSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  void At(float x, float depth) { Place(shooter_, x, d_ * (1274.445f - depth)); }
  // The computer holder is told to shoot in live play; the frames run until
  // he is in the shot state (false when he never gets there).
  bool StartShot() {
    saved_ = Anim_GetActorQueryServices();
    ANIM_ACTOR_QUERY_SERVICES q = saved_;
    q.Ball_IsFreeStateEntrySet = [](int32_t state) { return state == GAME_STATE_LIVE ? 1 : 0; };
    Anim_SetActorQueryServices(&q);
    restore_ = true;
    // As the program binds it: a ball through the hoop scores.
    BALL_FRAME_SEAMS scoring{};
    scoring.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
    Ball_SetFrameSeams(&scoring);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != shooter_) Place(a, -700.0f + 20.0f * static_cast<float>(i), -d_ * 900.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
    Behavior_StartHandlerAction(shooter_, BEHAVIOR_ACTION_NO_DRAW, 1);
    for (int32_t f = 0; f < 20 && shooter_->anim_state->desc != &MULTIANIM_STATE_SHOT; ++f)
      Player_StepGameFrame(1.0f / 60.0f);
    return shooter_->anim_state->desc == &MULTIANIM_STATE_SHOT;
  }
  // Frames until the shooter lets go of the ball; the count.
  int32_t StepToRelease() {
    int32_t n = 0;
    for (; n < 90 && Ball_GetCurrentBall()->holder == shooter_; ++n) Player_StepGameFrame(1.0f / 60.0f);
    return n;
  }
  const ANIM_CLIP* Playing() const { return shooter_->anim_player->layer_a->clip; }
  GAME_ACTOR* shooter_ = nullptr;
  uint32_t seed_ = 10;
  float d_ = 1.0f;
  ANIM_ACTOR_QUERY_SERVICES saved_{};
  bool restore_ = false;
};

// A computer holder told to shoot enters the shot state, and its tail plays
// the signature pick's clip: the ball leaves his hand at the clip's release
// event, flies as a shot, and a make lands on the team's box line.
TEST_F(SHOT_SUPPORT_MATCH, AComputerShooterPlaysTheChosenClipReleasesAtItsEventAndScores) {
  LOADED_CLIPS clips;
  At(0.0f, 400.0f);
  ASSERT_TRUE(StartShot());
  const ANIM_CLIP* jump = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  EXPECT_EQ(Playing(), jump) << "the tail started the chosen clip";
  EXPECT_EQ(Player_GetScriptRecord(shooter_)->own_clip, jump);
  const BALL_SHOT_LAYER* layer = Ball_GetShotLayer(shooter_);
  EXPECT_EQ(layer->animation, jump);
  EXPECT_EQ(layer->bone_mask, BALL_SHOT_LAYER_MASK);
  GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t released = 0;
  float hand[4] = {};
  for (; released < 90 && ball->holder == shooter_; ++released) {
    EXPECT_EQ(Playing(), jump) << released;
    ASSERT_EQ(Ball_GetReleasePoint(shooter_, jump, hand, nullptr, 0.0f, 0.0f), 1);
    Player_StepGameFrame(1.0f / 60.0f);
  }
  // At the release the ball's point in the shooting hand is over his head,
  // within reach of his body.
  const float* body = shooter_->physics->position;
  EXPECT_GT(hand[1], 230.0f);
  EXPECT_LT(std::hypot(hand[0] - body[0], hand[2] - body[2]), 60.0f);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_NEAR(static_cast<float>(released) / 60.0f, 0.76f, 0.05f) << "the release event, not the clip's end";
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->shooter, shooter_);
  EXPECT_NE(ball->flags & RULES_BALL_SHOT_COUNTS, 0u) << "the take-off made him the shooter of a counting shot";
  // The decided outcome holds: a make puts two on the box line, a miss
  // leaves the flight without points (this seed's shot is made).
  const int32_t decided = Ball_GetShotRecord()->made;
  const int32_t before = Player_GetBoxPoints(Home()->box_score, Rules_GetState()->period);
  int32_t points = 0;
  for (int32_t g = 0; g < 60 * 4 && ball->state == 3 && points == 0; ++g) {
    Player_StepGameFrame(1.0f / 60.0f);
    points = Player_GetBoxPoints(Home()->box_score, Rules_GetState()->period) - before;
  }
  EXPECT_NE(ball->state, 3) << "the flight ended";
  EXPECT_EQ(points, decided ? 2 : 0);
}

// The same shot late in period 4 of a tied game, its make counted for the
// user who takes over the shooter in flight: the release opened the shot
// record; the make leaves the shooter's box line, the team's summary (the
// score the margin reads), the user's live counters and his channel score
// (the go-ahead basket on channel 40 of the shipped weights) in agreement.
TEST_F(SHOT_SUPPORT_MATCH, AMadeShotAgreesOnTheBoxLineSummaryCountersAndChannelScore) {
  LOADED_CLIPS clips;
  const std::vector<uint8_t> weights = PlayWriter_BuildChannelWeights(PlayWriter_DefaultChannelWeightRow());
  struct DROP {
    ~DROP() { Rules_SetChannelWeights(nullptr, 0); }
  } drop;
  // The first game seed whose shot the release decides as made.
  for (int32_t tries = 0;; ++tries) {
    ASSERT_EQ(Rules_SetChannelWeights(weights.data(), static_cast<uint32_t>(weights.size())), 1);
    match_fixture::SetClock(4, 50.0f);
    At(0.0f, 400.0f);
    ASSERT_TRUE(StartShot());
    ASSERT_GT(StepToRelease(), 0);
    if (Ball_GetShotRecord()->made || tries == 8) break;
    TearDown();
    ++seed_;
    SetUp();
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->state, 3);
  EXPECT_EQ(Rules_GetShotBlock()->owner, shooter_) << "the release opened the shot record";
  EXPECT_EQ(Rules_GetShotBlock()->shots_in_possession, 1);
  const int32_t made = Ball_GetShotRecord()->made;
  shooter_->controller->user_slot = 0;
  for (int32_t g = 0; g < 60 * 4 && ball->state == 3; ++g) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_NE(ball->state, 3);
  const BoxScoreBlock* box = Rules_GetPlayerGameRecord(shooter_);
  ASSERT_NE(box, nullptr);
  const int32_t points = made ? 2 : 0;
  EXPECT_EQ(box->period_rows[4][BOX_TWO_MADE], made ? 1 : 0);
  EXPECT_EQ(box->period_rows[0][BOX_TWO_ATTEMPTS], 1);
  EXPECT_EQ(Player_GetBoxPoints(box, 4), points);
  EXPECT_EQ(Rules_GetTeamSummary(0)->score, points);
  EXPECT_EQ(Player_GetBoxPoints(Home()->box_score, 0), points);
  EXPECT_EQ(Rules_GetScoreMargin(Home()), points);
  EXPECT_EQ(Rules_GetTeamSummary(0)->scorers[0].value, points);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_POINTS), points);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_TWO_ATTEMPTS), 1);
  EXPECT_FLOAT_EQ(Rules_GetPlayerPerformanceScore(0), made ? 77.0f : 75.0f);
  EXPECT_TRUE(made) << "a seed's shot is made";
}

// A shooter facing the sideline is turned by the shot's heading offset: at
// the release he faces the basket.
TEST_F(SHOT_SUPPORT_MATCH, TheHeadingOffsetTurnsASidewaysShooterToTheBasketByTheRelease) {
  LOADED_CLIPS clips;
  At(120.0f, 420.0f);
  Anim_TurnActorTo(shooter_, 0x4000);
  ASSERT_TRUE(StartShot());
  StepToRelease();
  const float* p = shooter_->physics->position;
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-p[0], d_ * 1274.445f - p[2]));
  const int32_t error = static_cast<int16_t>(static_cast<uint16_t>(to_basket - Anim_GetActorFacing(shooter_)));
  EXPECT_LT(std::abs(error), 364) << "within two degrees";
}

// In the shot the body faces as the shot clip's pose at its own time says:
// the pose facing offset there is nil, and turning the body joint turns the
// offset back by as much; no pose or no clip gives 0.
TEST_F(SHOT_SUPPORT_MATCH, ThePoseFacingOffsetIsNilAtThePlayingClipsTimeAndFollowsTheBody) {
  LOADED_CLIPS clips;
  At(120.0f, 420.0f);
  ASSERT_TRUE(StartShot());
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(1.0f / 60.0f);  // past the blend in
  const ANIM_CLIP* clip = Playing();
  const float t = shooter_->anim_player->layer_a->time;
  EXPECT_LT(std::abs(Ball_GetPoseFacingOffset(shooter_, clip, t)), 182) << "within a degree";
  const ACTOR_MATRIX saved = shooter_->pose[15];
  const int32_t now = Ball_GetJointFacing(shooter_);
  for (int32_t turn : {0x1000, -0x2000}) {
    float sn = 0.0f, cs = 1.0f;
    Util_AngleSinCos(now + turn, &sn, &cs);
    shooter_->pose[15].m[2][0] = sn, shooter_->pose[15].m[2][1] = 0.0f, shooter_->pose[15].m[2][2] = cs;
    EXPECT_NEAR(Ball_GetPoseFacingOffset(shooter_, clip, t), -turn, 182) << turn;
  }
  shooter_->pose[15] = saved;
  EXPECT_EQ(Ball_GetPoseFacingOffset(shooter_, nullptr, t), 0);
  EXPECT_EQ(Ball_GetPoseFacingOffset(nullptr, clip, t), 0);
}

// The shot animation of a choice: its second hand entry when the pick took
// the other hand and has that entry, else its first; without a choice the
// given clip; no clip stores nothing.
TEST_F(SHOT_SUPPORT_MATCH, TheChoiceGivesTheClipOfTheHandThePickTook) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* a = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  const ANIM_CLIP* b = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_LAYUP);
  const ANIM_CLIP* c = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_DUNK);
  const struct {
    const ANIM_CLIP* first;
    const ANIM_CLIP* second;
    int32_t mirrored;
    const ANIM_CLIP* given;
    bool with_choice;
    const ANIM_CLIP* want;
  } cases[] = {{a, b, 1, c, true, b},       {a, b, 0, c, true, a},         {a, nullptr, 1, c, true, a},
               {a, b, 1, c, false, c},      {nullptr, nullptr, 0, nullptr, true, nullptr}};
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(shooter_);
  for (const auto& k : cases) {
    Ball_ResetShotLayers();
    r->own_clip = nullptr;
    MULTIANIM_SIGNATURE_PICK pick{};
    pick.animation = k.first, pick.mirrored_animation = k.second, pick.mirrored = k.mirrored;
    EXPECT_EQ(Ball_PickShotAnimation(r, shooter_, k.given, k.with_choice ? &pick : nullptr), k.want) << &k - cases;
    EXPECT_EQ(Ball_GetShotLayer(shooter_)->animation, k.want) << &k - cases;
    EXPECT_EQ(r->own_clip, k.want) << &k - cases;
  }
}

}  // namespace
}  // namespace shot_support_test
