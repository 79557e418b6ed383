#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/shots/ball_shot_start.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/handling/hold_states.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/loose_ball_actions.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/shots/shot_search.h"
#include "gameplay/teamai/shots/release_grade.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/shooter_fixture.h"
#include "tools/roster/roster_writer.h"

namespace ball_actions_test {
namespace {


// A state of the given category for the actions that dispatch by it.
struct CATEGORY_STATE {
  ANIM_STATE_DESC desc;
  explicit CATEGORY_STATE(uint32_t category) : desc{category << 24, nullptr, nullptr, nullptr, nullptr} {}
};

class BallActions : public shooter_fixture::SHOOTER_TEST {
 protected:
  void SetUp() override {
    SHOOTER_TEST::SetUp();
    Hold(shooter_, 200.0f);
    Ball_SetActionSeams(nullptr);
  }
  void TearDown() override {
    Ball_SetActionSeams(nullptr);
    GameType_SetDrillStage(0);
    SHOOTER_TEST::TearDown();
  }
  // The actor holds the current ball at its own spot, that high.
  void Hold(GAME_ACTOR* a, float height) {
    Ball_SetHolder(ball_, a);
    ball_->state = 1;
    const float at[4] = {a->physics->position[0], height, a->physics->position[2], 1.0f};
    Ball_PlaceActionBall(ball_, at);
    const float still[4] = {};
    Ball_SetActionVelocity(ball_, still);
  }
  void In(GAME_ACTOR* a, CATEGORY_STATE* s) { a->anim_state->desc = &s->desc; }
  // The shooter, d cm out facing the basket with the ball, asks for a shot
  // (move 17) and steps once.
  void AskForShotFrom(float d) {
    Place(shooter_, 0.0f, d_ * (1274.445f - d));
    shooter_->physics->facing = shooter_->anim_player->heading = d_ > 0.0f ? 0 : 0x8000;
    Hold(shooter_, 200.0f);
    shooter_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    shooter_->controller->requested_move = 17;
    Anim_StepActor(shooter_);
  }
  static uint32_t LastFlags() {
    uint32_t f = 0;
    Ball_GetLastLaunchRole(&f, nullptr, nullptr, nullptr);
    return f;
  }
  static float LastChance() {
    float c = 0.0f;
    Ball_GetLastLaunchRole(nullptr, nullptr, nullptr, &c);
    return c;
  }
};

// The default jump shot played in a default match: its release event (19)
// lets the ball go at 0.76 s through the shot launch, and it flies.
TEST_F(BallActions, TheDefaultJumpShotReleasesAtItsEventAndTheBallFlies) {
  default_clips_fixture::LOADED_CLIPS clips;
  const ANIM_CLIP* clip = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(Anim_ClipFlagWord(clip) & BALL_CLIP_JUMP_SHOT, 0u);
  ASSERT_EQ(MultiAnim_BeginShotState(shooter_, clip, 0, 0, 0, 0.0f, nullptr), 1);
  Anim_PlayOnActorSimple(shooter_, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  Ball_GetShotFlight()->active = 0;
  int32_t frames = 0;
  for (; frames < 90 && ball_->holder == shooter_; ++frames) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball_->holder, nullptr);
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 0.76f, 0.05f) << "released at the event";
  EXPECT_EQ(ball_->state, 3);
  EXPECT_EQ(ball_->shooter, shooter_);
  EXPECT_EQ(Ball_GetShotFlight()->active, 1) << "the launch began the shot's flight";
  EXPECT_EQ(LastFlags(), 8u) << "the jump-shot family, not banked";
  const float y0 = ball_->position[1], z0 = ball_->position[2];
  float top = y0;
  for (int32_t f = 0; f < 30; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    top = std::fmax(top, ball_->position[1]);
  }
  EXPECT_GT(top, y0 + 20.0f) << "the ball rises";
  EXPECT_GT(d_ * (ball_->position[2] - z0), 100.0f) << "toward the attacked basket";
}

// A shot from 1100 cm out picks style row 4, whose package and named
// script give no clip: the plain jump shot plays in its place, the ball
// leaves at the release and the shooter leaves the shot state (he stood in
// it with the ball, his standing clip looping, for good).
TEST_F(BallActions, AShotStyleWithoutAClipPlaysTheJumpShotAndTheShotEnds) {
  default_clips_fixture::LOADED_CLIPS clips;
  AskForShotFrom(1100.0f);
  ASSERT_EQ(Anim_GetStateCategory(shooter_), 0x27);
  EXPECT_EQ(Ball_GetShotStartWords(shooter_)->style_row, 4);
  EXPECT_EQ(shooter_->anim_player->layer_a->clip, default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP));
  int32_t frames = 0;
  for (; frames < 180 && ball_->holder == shooter_; ++frames) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball_->holder, nullptr) << "the ball left the hands";
  EXPECT_EQ(ball_->shooter, shooter_);
  for (; frames < 360 && Anim_GetStateCategory(shooter_) == 0x27; ++frames) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(Anim_GetStateCategory(shooter_), 0x27) << "the shot state ended with its clip";
}

// With no shot clip at all the same request starts no shot: the shooter
// keeps the ball and is out of the shot state at once, free to shoot again.
TEST_F(BallActions, AShotWithNoClipToPlayDoesNotStart) {
  AskForShotFrom(1100.0f);
  EXPECT_NE(Anim_GetStateCategory(shooter_), 0x27);
  EXPECT_EQ(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball_->holder, shooter_);
  EXPECT_NE(Anim_GetStateCategory(shooter_), 0x27);
}

// Event 19 by the clip's kind: a free throw, a jump shot (not while the
// guard word is set), a shot at the event and a dunk; no kind, no release.
TEST_F(BallActions, Event19ReleasesByTheClipsKind) {
  CATEGORY_STATE shot(0x27);
  In(shooter_, &shot);
  ANIM_CLIP clip{};
  struct {
    uint32_t kind;
    int32_t guard;
    int32_t released;
  } const cases[] = {{0u, 0, 0},
                     {BALL_CLIP_JUMP_SHOT, 1, 0},
                     {BALL_CLIP_JUMP_SHOT, 0, 1},
                     {BALL_CLIP_SHOT_AT_EVENT, 0, 1},
                     {BALL_CLIP_DUNK, 0, 1},
                     {BALL_CLIP_FREE_THROW, 0, 1}};
  for (const auto& c : cases) {
    Hold(shooter_, 200.0f);
    clip.word_c = c.kind;
    Ball_GetActionWords(shooter_)->jump_shot_guard = static_cast<uint8_t>(c.guard);
    Ball_OnAnimEvent19(nullptr, &clip, shooter_);
    EXPECT_EQ(ball_->holder == nullptr, c.released == 1) << std::hex << c.kind;
    if (c.released) EXPECT_EQ(ball_->state, 3) << std::hex << c.kind;
  }
}

// A computer's jump shot is a clean release: its timing (0) is the shot's
// quality input, so an open shot takes the band's easiest curve, not the
// hardest one.
TEST_F(BallActions, AComputersOpenJumpShotIsACleanRelease) {
  CATEGORY_STATE shot(0x27);
  In(shooter_, &shot);
  for (const float out : {500.0f, 750.0f}) {
    SCOPED_TRACE(out);
    Place(shooter_, 100.0f, d_ * (1274.445f - out));
    Hold(shooter_, 200.0f);
    const int32_t type = Ball_GetActionWords(shooter_)->shot_type;
    const float factor = TeamAI_GetReleaseGradeFactor(shooter_, 0);
    const float clean = TeamAI_GetShotChanceByType(nullptr, shooter_, type, 1.0f, 1.0f, 0.0f, 0) * factor;
    const float hardest = TeamAI_GetShotChanceByType(nullptr, shooter_, type, 1.0f, 1.0f, 1.0f, 0) * factor;
    Ball_ReleaseJumpShot(shooter_);
    EXPECT_NEAR(LastChance(), std::fmin(clean, 1.0f), 1e-5f);
    EXPECT_GT(clean, hardest + 0.05f);
  }
}

// The default league's shooters (a three-point touch of 55 or more) make an
// untimed open three from 7.6 m, at the program's scale level (1), about
// 0.445 of the time on average (a contested one much less: the league's
// threes go in about 36 %). With their long-range make ratings lifted to
// the scale's top the mean was 0.47 and the league's threes went in 39 %.
TEST_F(BallActions, TheDefaultLeaguesShootersMakeAnOpenThreeAsARealLeague) {
  ROSTER_WRITER league;
  ASSERT_EQ(RosterWriter_WriteDefaultLeague(&league, ROSTER_WRITER_DEFAULT_SEED), 1);
  const int32_t level = GameMode_GetScaleLevel();
  GameMode_SetScaleLevel(0, 0, 1);
  CATEGORY_STATE shot(0x27);
  In(shooter_, &shot);
  PLAYER_GAME_STATE* state = Player_GetActorGameState(shooter_);
  ASSERT_NE(state, nullptr);
  double sum = 0.0;
  int32_t count = 0;
  for (int32_t i = 0; i < league.Count(ROSTER_TABLE_PLAYERS); ++i) {
    const PLAYERDATA* p = league.Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    if (!RosterRecord_ReadField(p, PLAYERDATA_ACTIVE) || p->attributes[4] < 55) continue;
    std::memcpy(state->player->ratings, p->ratings, sizeof p->ratings);
    std::memcpy(state->player->attributes, p->attributes, sizeof p->attributes);
    for (int32_t& r : state->rating_cache) r = -1;
    Place(shooter_, 100.0f, d_ * (1274.445f - 760.0f));
    Hold(shooter_, 200.0f);
    Ball_ReleaseJumpShot(shooter_);
    sum += LastChance();
    ++count;
  }
  GameMode_SetScaleLevel(0, 0, level);
  ASSERT_GT(count, 150);
  EXPECT_NEAR(sum / count, 0.445, 0.01);
}

TEST_F(BallActions, AJumpShotInTheFourthDrillStateCannotMiss) {
  Ball_GetActionWords(shooter_)->timing = 1.0f;
  GameType_SetDrillStage(4);
  Ball_ReleaseJumpShot(shooter_);
  EXPECT_EQ(LastChance(), 1.0f);
  EXPECT_EQ(ball_->state, 3);
}

// The metered grade: a user without assist and the meter on takes the
// graded timing; with assist flags grade 0, or 5 when the state forces it.
TEST_F(BallActions, TheJumpShotsGradeIsTheMetersOnlyForAnUnassistedUser) {
  BALL_ACTION_SEAMS s{};
  s.TeamAI_GradeReleaseTiming = [](GAME_ACTOR*, float) { return 4; };
  s.TeamAI_GradedShotChance = [](GAME_ACTOR*, int32_t g, int32_t, float) { return 0.1f * static_cast<float>(g); };
  Ball_SetActionSeams(&s);
  struct {
    int32_t user;
    uint32_t assist;
    int32_t forced;
    int32_t grade;
  } const cases[] = {{0, 0u, 0, 4}, {0, 1u, 0, 0}, {-1, 0u, 0, 0}, {0, 1u, 1, 5}, {0, 0u, 1, 5}};
  for (const auto& c : cases) {
    Hold(shooter_, 200.0f);
    shooter_->controller->user_slot = c.user;
    shooter_->controller->assist_flags = c.assist;
    Ball_GetActionWords(shooter_)->forced_grade = static_cast<uint8_t>(c.forced);
    Ball_ReleaseJumpShot(shooter_);
    int32_t grade = -1;
    Ball_GetLastLaunchRole(nullptr, &grade, nullptr, nullptr);
    EXPECT_EQ(grade, c.grade) << c.user << " " << c.assist << " " << c.forced;
  }
  shooter_->controller->user_slot = -1;
  shooter_->controller->assist_flags = 0;
}

TEST_F(BallActions, AJumpBallTossWithoutJumpersLeavesTheSpotAtRest) {
  Ball_TossJumpBall(nullptr);
  EXPECT_EQ(ball_->holder, nullptr);
  EXPECT_EQ(ball_->state, 6);
  EXPECT_EQ(ball_->velocity[1], 0.0f);
  EXPECT_EQ(ball_->position[0], 0.0f);
  EXPECT_EQ(ball_->position[2], 0.0f);
  EXPECT_EQ(ball_->position[1], 200.0f) << "its height kept";
}

TEST_F(BallActions, Event103TakesAnotherPlayersBallOnly) {
  GAME_ACTOR* other = Actor_GetNextOfKind(shooter_);
  Ball_OnAnimEvent103(nullptr, nullptr, shooter_);
  EXPECT_EQ(ball_->holder, shooter_);
  Ball_OnAnimEvent103(nullptr, nullptr, other);
  EXPECT_EQ(ball_->holder, other);
}

// The category-0x2c release is banked one time in three, always at 0.05.
TEST_F(BallActions, ALowChanceReleaseBanksOneInThree) {
  CATEGORY_STATE low(0x2c);
  In(shooter_, &low);
  Util_GetGameRandomGenerator().Seed(11);
  int32_t banks = 0;
  constexpr int32_t kShots = 300;
  for (int32_t i = 0; i < kShots; ++i) {
    Hold(shooter_, 200.0f);
    Ball_ReleaseLowChanceShot(shooter_);
    EXPECT_EQ(LastChance(), 0.05f);
    banks += static_cast<int32_t>(LastFlags() & 1u);
  }
  EXPECT_NEAR(static_cast<float>(banks) / kShots, 1.0f / 3.0f, 0.07f);
}

TEST_F(BallActions, AHandOffReachesOnlyAPartnerReadyToTakeIt) {
  GAME_ACTOR* partner = Actor_GetNextOfKind(shooter_);
  CATEGORY_STATE giving(0x20), taking(0x21), other(0x01);
  In(shooter_, &giving);
  Ball_GetActionWords(shooter_)->partner = partner;
  In(partner, &other);
  Ball_HandOffToPartner(shooter_);
  EXPECT_EQ(ball_->holder, shooter_);
  In(partner, &taking);
  Ball_HandOffToPartner(shooter_);
  EXPECT_EQ(ball_->holder, partner);
}

// The last free throw, two down, in the last five seconds of the fourth:
// launched to miss; otherwise the shooter's rating.
TEST_F(BallActions, TheLastFreeThrowTwoDownLateIsMissedOnPurpose) {
  static int32_t left = 1;
  BALL_ACTION_SEAMS s{};
  s.Rules_GetFreeThrowsLeft = [] { return left; };
  Ball_SetActionSeams(&s);
  RULES_STATE* rs = Rules_GetState();
  rs->period = 4;
  Player_AddBoxPoints(Away()->box_score, 2, 1);
  const float rating = static_cast<float>(Player_GetRating(Player_GetActorGameState(shooter_), 5)) * 0.01f;
  struct {
    float clock;
    int32_t down;
    int32_t left;
    bool zero;
  } const cases[] = {{4.0f, 2, 1, true}, {5.1f, 2, 1, false}, {4.0f, 1, 1, false}, {4.0f, 2, 2, false}};
  for (const auto& c : cases) {
    const int32_t shift = -c.down - Rules_GetScoreMargin(Home());
    if (shift) Player_AddBoxPoints(Home()->box_score, shift, 1);
    ASSERT_EQ(Rules_GetScoreMargin(Home()), -c.down);
    rs->game_clock.value = c.clock;
    left = c.left;
    Hold(shooter_, 200.0f);
    Ball_ReleaseFreeThrow(shooter_);
    EXPECT_EQ(ball_->state, 3);
    EXPECT_EQ(LastFlags(), 0x10u);
    EXPECT_FLOAT_EQ(LastChance(), c.zero ? 0.0f : rating) << c.clock << " " << c.down << " " << c.left;
  }
}

TEST_F(BallActions, ADunkFromOneMetreOutIsAShotAtATenth) {
  Place(shooter_, 0.0f, d_ * (1274.445f - 100.0f));
  Hold(shooter_, 280.0f);
  Ball_ReleaseDunk(shooter_);
  EXPECT_EQ(ball_->state, 3);
  EXPECT_EQ(LastFlags(), 0x0au);
  EXPECT_FLOAT_EQ(LastChance(), 0.1f);
  // The category-0x50 dunk has the same reach, at 91.44 cm exactly.
  Place(shooter_, 0.0f, d_ * (1274.445f - 91.44f));
  Hold(shooter_, 280.0f);
  Ball_ReleaseCategory50Dunk(shooter_);
  EXPECT_EQ(LastFlags(), 0x0au);
  EXPECT_FLOAT_EQ(LastChance(), 0.1f);
}

// A made dunk whose hands are still under the rim (the ball in the hoop's
// column below it) leaves them over the rim and goes in; a missed one
// stays a miss from either height, and a made one from over the rim goes
// in as before.
TEST_F(BallActions, AMadeDunkGoesInFromUnderTheRimAndAMissedOneMisses) {
  struct {
    float height;
    int32_t made;
  } const cases[] = {{269.8f, 1}, {306.0f, 1}, {269.8f, 0}, {306.0f, 0}};
  for (const auto& c : cases) {
    // The trajectory search draws its trial aims: each case starts from the
    // game's own draws, not from what the cases before it drew.
    Util_GetGameRandomGenerator().Seed(5);
    Place(shooter_, 6.0f, d_ * (1274.445f + 6.0f));
    Hold(shooter_, c.height);
    Ball_ReleaseFromHolder(ball_, 3);
    Ball_LaunchDunkAsShot(shooter_, ball_, d_, c.made);
    const BALL_SHOT_RECORD* r = Ball_GetShotRecord();
    EXPECT_EQ(r->success, 1) << c.height << " " << c.made;
    EXPECT_EQ(r->result.made, c.made) << c.height << " " << c.made;
    EXPECT_EQ(ball_->decided_made, c.made);
    EXPECT_EQ(ball_->state, 3);
    if (c.made) {
      EXPECT_GT(ball_->position[1], RIM_HEIGHT + Ball_GetRadius());
    } else {
      EXPECT_FLOAT_EQ(ball_->position[1], c.height);
    }
  }
}

// The releases read the shot flag word and the contest flag where the shot
// chooser writes them (words 32 and 15 of the state), not in the ball's
// own words past them.
TEST_F(BallActions, TheReleasesReadTheChoosersFlagWordAndContestFlag) {
  ANIM_SHOT_WORDS* sw = Anim_ShotWords(shooter_->anim_state);
  // Category 0x27: the contest flag stamps the last-contest time (timing 0).
  CATEGORY_STATE hook(0x27);
  In(shooter_, &hook);
  *sw = ANIM_SHOT_WORDS{};
  sw->contest_flags[0] = 1;
  BALL_ACTION_WORDS* w = Ball_GetActionWords(shooter_);
  w->last_contest_time = -1.0f;
  Ball_ReleaseShotAtEvent(shooter_, 0);
  EXPECT_FLOAT_EQ(w->last_contest_time, GameTimer_GetRootSeconds());
  // Category 0x16: the option word picks the chance's category.
  ANIM_STATE_DESC close{0x16u << 24, nullptr, nullptr, nullptr, nullptr};
  shooter_->anim_state->desc = &close;
  for (uint32_t flags : {0u, 0x80u, 0x800u}) {
    Hold(shooter_, 200.0f);
    *sw = ANIM_SHOT_WORDS{};
    sw->shot_flags = flags;
    sw->quality = 0.9f;
    const float q = Anim_GetReleaseQuality(shooter_);
    const float expected = TeamAI_GetShotChanceByFlags(nullptr, shooter_, flags, q, 1.0f, 0.0f);
    Ball_ReleaseShotAtEvent(shooter_, 0);
    EXPECT_FLOAT_EQ(LastChance(), expected) << flags;
  }
  // Category 0x50: bit 3 of the flag word banks, bit 4 the other family.
  CATEGORY_STATE contact(0x50);
  In(shooter_, &contact);
  struct {
    uint32_t word;
    uint32_t flags;
    int32_t arc;
  } const cases[] = {{0x00u, 0x0au, 0}, {0x08u, 0x0bu, 0}, {0x18u, 0x09u, 2}};
  for (const auto& c : cases) {
    Hold(shooter_, 200.0f);
    *sw = ANIM_SHOT_WORDS{};
    sw->shot_flags = c.word;
    Ball_ReleaseCategory50ShotKind2(shooter_, 0);
    int32_t arc = -1;
    EXPECT_EQ(LastFlags(), c.flags) << c.word;
    Ball_GetLastLaunchRole(nullptr, nullptr, &arc, nullptr);
    EXPECT_EQ(arc, c.arc) << c.word;
  }
}

// A shot at its release event: 0x80 only at the second event; the arc is
// kind 2 when the basket lies steeper than 45 degrees above the ball.
TEST_F(BallActions, AShotAtTheEventMarksTheSecondEventAndItsArc) {
  CATEGORY_STATE shot(0x27);
  In(shooter_, &shot);
  struct {
    int32_t second;
    float depth;
    float height;
    uint32_t flags;
    int32_t arc;
  } const cases[] = {{0, 400.0f, 200.0f, 0x0au, 1}, {1, 400.0f, 200.0f, 0x8au, 1}, {0, 60.0f, 150.0f, 0x0au, 2}};
  for (const auto& c : cases) {
    Place(shooter_, 0.0f, d_ * (1251.5215f - c.depth));
    Hold(shooter_, c.height);
    Ball_ReleaseShotAtEvent(shooter_, c.second);
    int32_t arc = 0;
    uint32_t flags = 0;
    Ball_GetLastLaunchRole(&flags, nullptr, &arc, nullptr);
    EXPECT_EQ(flags, c.flags) << c.second << " " << c.depth;
    EXPECT_EQ(arc, c.arc) << c.second << " " << c.depth;
  }
  // Outside the shot categories the shot is launched but the ball stays
  // with its holder, and the match's next frames keep it in his hands.
  const ANIM_STATE_DESC* own = shooter_->anim_state->desc;
  CATEGORY_STATE other(0x01);
  In(shooter_, &other);
  Hold(shooter_, 200.0f);
  Ball_ReleaseShotAtEvent(shooter_, 0);
  shooter_->anim_state->desc = own;
  EXPECT_EQ(ball_->holder, shooter_);
  EXPECT_EQ(LastChance(), 0.0f);
  EXPECT_EQ(LastFlags(), 2u) << "launched, though not released";
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball_->holder, shooter_);
  const float dx = ball_->position[0] - shooter_->physics->position[0];
  const float dz = ball_->position[2] - shooter_->physics->position[2];
  EXPECT_LT(dx * dx + dz * dz, 100.0f * 100.0f) << "carried, not flying";
}

// The knock also starts the lane counts again: the ball is no one's.
TEST_F(BallActions, AKindTwoKnockSendsTheBallDown) {
  GAME_ACTOR* knocker = Actor_GetNextOfKind(shooter_);
  RULES_STATE* rs = Rules_GetState();
  rs->lane_clocks[1].value = 0.5f;
  Ball_KnockLoose(shooter_, knocker, ball_, 2);
  EXPECT_GT(rs->lane_clocks[1].value, 3.0f);
  EXPECT_EQ(ball_->state, 7);
  EXPECT_EQ(ball_->velocity[1], -400.0f);
  EXPECT_NEAR(std::hypot(ball_->velocity[0], ball_->velocity[2]), 300.0f, 0.01f);
  EXPECT_EQ(ball_->last_holder, knocker);
  EXPECT_EQ(Ball_GetLastKnocker(), knocker);
}

// The slap's speed by the weights; a slapped shot in flight ends first.
TEST_F(BallActions, ASlapIsSofterFromAMuchHeavierSlapper) {
  GAME_ACTOR* slapper = Actor_GetNextOfKind(shooter_);
  Place(slapper, 100.0f, d_ * (1274.445f - 560.0f));
  Ball_GetActionWords(slapper)->opponent = shooter_;
  PLAYERDATA* target_row = Actor_GetPlayerRow(shooter_);
  PLAYERDATA* slapper_row = Actor_GetPlayerRow(slapper);
  ASSERT_NE(target_row, nullptr);
  ASSERT_NE(slapper_row, nullptr);
  const float saved[2] = {target_row->weight_lb, slapper_row->weight_lb};
  for (float heavier : {25.0f, 15.0f}) {
    Hold(shooter_, 200.0f);
    target_row->weight_lb = 200.0f;
    slapper_row->weight_lb = 200.0f + heavier;
    Ball_SlapAway(slapper);
    EXPECT_EQ(ball_->state, 7);
    EXPECT_NEAR(std::hypot(ball_->velocity[0], ball_->velocity[2]), heavier > 20.0f ? 152.4f : 304.8f, 0.01f);
  }
  target_row->weight_lb = saved[0];
  slapper_row->weight_lb = saved[1];
}

TEST_F(BallActions, ASlappedShotEndsBeforeItTurnsLoose) {
  GAME_ACTOR* slapper = Actor_GetNextOfKind(shooter_);
  Ball_GetActionWords(slapper)->opponent = shooter_;
  Ball_ReleaseFromHolder(ball_, 3);
  ball_->shooter = shooter_;
  ball_->shot_word = 1;
  Ball_SlapAway(slapper);
  EXPECT_EQ(ball_->shot_word, 0) << "the shot ended";
  EXPECT_EQ(ball_->state, 7);
}

// Events 29 and 30 reach the shot release through the event table: only
// the second event's launch carries 0x80.
TEST_F(BallActions, TheEventTableSendsEvents29And30ToTheShotRelease) {
  CATEGORY_STATE shot(0x27);
  In(shooter_, &shot);
  ANIM_CLIP clip{};
  for (int32_t id : {29, 30}) {
    Hold(shooter_, 200.0f);
    ANIM_EVENT e{};
    e.id = id;
    Anim_GetEventKind(id)->handler(&e, &clip, shooter_);
    EXPECT_EQ(ball_->state, 3) << id;
    EXPECT_EQ(LastFlags() & 0x80u, id == 30 ? 0x80u : 0u) << id;
  }
}

TEST_F(BallActions, ABatIsCappedByItsCategory) {
  CATEGORY_STATE steal(0x37), other(0x05);
  for (CATEGORY_STATE* s : {&steal, &other}) {
    In(shooter_, s);
    Hold(shooter_, 200.0f);
    shooter_->physics->velocity[0] = 9000.0f;
    Ball_BatAway(shooter_);
    shooter_->physics->velocity[0] = 0.0f;
    const float v = std::sqrt(ball_->velocity[0] * ball_->velocity[0] + ball_->velocity[1] * ball_->velocity[1] +
                              ball_->velocity[2] * ball_->velocity[2]);
    EXPECT_NEAR(v, s == &steal ? BALL_BAT_CAP_0X37 : BALL_BAT_CAP, 0.1f);
    EXPECT_EQ(ball_->state, 7);
  }
}

// A holder's save lets the ball go, throws it back and then tells the
// presentation; without the ball in his hands nothing is thrown or heard.
TEST_F(BallActions, AHeldSaveIsThrownBackThenHeard) {
  static std::vector<int32_t> order;
  static GAME_ACTOR* heard;
  order.clear();
  heard = nullptr;
  BALL_ACTION_SEAMS s{};
  s.Anim_ThrowSavedBall = [](GAME_BALL* ball, GAME_ACTOR*) { order.push_back(ball && !ball->holder ? 1 : -1); };
  s.Presentation_PostBallSavedFromOutOfBoundsEvent = [](GAME_ACTOR* a) {
    order.push_back(2);
    heard = a;
  };
  Ball_SetActionSeams(&s);
  CATEGORY_STATE lunge(0x13);
  In(shooter_, &lunge);
  Ball_SaveFromOutOfBounds(nullptr, nullptr, shooter_);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(heard, shooter_);
  Ball_SaveFromOutOfBounds(nullptr, nullptr, shooter_);
  EXPECT_EQ(order.size(), 2u) << "no ball held";
}

// The save's landing point 30 cm past the allowed width is pulled back
// over the interval up to event 95; one inside is left alone.
TEST_F(BallActions, ASaveLandingPastTheSidelineIsCorrectedBack) {
  static float forward = 0.0f;
  BALL_ACTION_SEAMS s{};
  s.Anim_SampleRootDisplacement = [](const ANIM_CLIP*, float, float, float out[4]) {
    out[0] = 0.0f, out[1] = 0.0f, out[2] = forward, out[3] = 0.0f;
  };
  s.Rules_GetFloorHalfWidth = [] { return 762.0f; };
  s.Actor_GetSidelineMargin = [](const GAME_ACTOR*) { return 30.0f; };
  Ball_SetActionSeams(&s);
  CATEGORY_STATE lunge(0x13);
  In(shooter_, &lunge);
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{50, 0.2f, {}}, {95, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  const ANIM_EVENT* at = Anim_FindEvent(clip.Clip(), 50);
  ASSERT_NE(at, nullptr);
  for (float past : {30.0f, -10.0f}) {
    Place(shooter_, 700.0f, 0.0f);
    // Facing +x: the forward root motion runs toward the sideline.
    shooter_->anim_player->heading = 0x4000;
    forward = 732.0f + past - 700.0f;
    BALL_ACTION_WORDS* w = Ball_GetActionWords(shooter_);
    for (float& f : w->sideline_correction) f = 0.0f;
    Ball_SaveFromOutOfBounds(at, clip.Clip(), shooter_);
    EXPECT_NEAR(w->sideline_correction[0], past > 0.0f ? -past : 0.0f, 0.01f) << past;
    EXPECT_EQ(w->sideline_correction[4], past > 0.0f ? 0.6f : 0.0f) << past;
  }
}

// The introduction's leader reaches for the nearest hand of another
// participant: the weight runs down from near to far, the first of equal
// weights stays, the height takes the mean of the height offsets, and the
// rim-hang player's hands are left alone.
TEST_F(BallActions, TheIntroductionsLeaderReachesForTheBestWeightedHand) {
  GAME_ACTOR* other = Actor_GetNextOfKind(shooter_);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(shooter_->pose, nullptr);
  ASSERT_NE(other->pose, nullptr);
  static GAME_ACTOR* hang = nullptr;
  static float offsets[2] = {};
  static GAME_ACTOR* leader = nullptr;
  leader = shooter_;
  BALL_ACTION_SEAMS sv{};
  sv.MultiAnim_GetHangPlayer = [] { return hang; };
  sv.Anim_GetHeightOffset = [](const GAME_ACTOR* a) { return a == leader ? offsets[0] : offsets[1]; };
  Ball_SetActionSeams(&sv);
  auto put = [](GAME_ACTOR* a, int32_t joint, float x, float y, float z) {
    a->pose[joint].m[3][0] = x, a->pose[joint].m[3][1] = y, a->pose[joint].m[3][2] = z;
  };
  struct {
    const char* what;
    float d14, d20;  // the other's bones 14 and 20 from the leader's hand 14
    float off_leader, off_other;
    int32_t hang;
    uint32_t mask;
    int32_t state;
    float weight, y;
  } const cases[] = {
      {"halfway", 45.72f, 500.0f, 0, 0, 0, 1u, 2, 0.5f, 100.0f},
      {"equal weights: bone 14 stays", 10.0f, 20.0f, 0, 0, 0, 1u, 3, 1.0f, 100.0f},
      {"height offsets", 10.0f, 500.0f, 4.0f, 8.0f, 0, 1u, 3, 1.0f, 106.0f},
      {"too far", 70.0f, 500.0f, 0, 0, 0, 0u, 0, 0.0f, 0.0f},
      {"rim-hang player", 10.0f, 500.0f, 0, 0, 1, 0u, 0, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    for (int32_t j = 0; j < 21; ++j) put(shooter_, j, 0.0f, 100.0f, 2000.0f), put(other, j, 0.0f, 100.0f, -2000.0f);
    put(shooter_, 14, 0.0f, 100.0f, 0.0f);
    put(other, 14, c.d14, 100.0f, 0.0f);
    put(other, 20, 0.0f, 100.0f, c.d20);
    offsets[0] = c.off_leader, offsets[1] = c.off_other;
    hang = c.hang ? shooter_ : nullptr;
    Anim_ClearReachChannels(shooter_, 0);
    GAME_ACTOR* const group[] = {other};
    EXPECT_EQ(Ball_ReachIntroHands(shooter_, group, 1), c.mask) << c.what;
    const ANIM_REACH_CHANNEL& ch = shooter_->anim_state->reach_channels[0];
    EXPECT_EQ(ch.state, c.state) << c.what;
    EXPECT_NEAR(ch.weight, c.weight, 1e-4f) << c.what;
    if (c.mask) {
      EXPECT_NEAR(ch.target.x, c.d14, 1e-3f) << c.what;
      EXPECT_NEAR(ch.target.y, c.y, 1e-3f) << c.what;
    }
  }
  hang = nullptr;
}

// A contact timer started more than 10 s ago counts as not pending and is
// reset; the capture exit closes channel 11 only for a kind with a capture
// kind.
// Leaving the jump to a height (the one category-0x09 state) clears the
// pending contact timer.
TEST_F(BallActions, LeavingTheJumpToAHeightClearsThePendingTimer) {
  GameTimer_SetRootSeconds(20.0f);
  shooter_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(shooter_, &BALL_STATE_JUMP_TO_HEIGHT);
  Ball_StartContactTimer(shooter_);
  ASSERT_EQ(Ball_IsContactTimerPending(shooter_), 1);
  static const ANIM_STATE_DESC kNext{0x20000000u};
  Anim_SwitchState(shooter_, &kNext);
  EXPECT_EQ(Ball_GetActionWords(shooter_)->contact_timer_on, 0);
}

TEST_F(BallActions, AnOldContactTimerIsNotPendingAndTheCaptureExitNeedsAKind) {
  GameTimer_SetRootSeconds(20.0f);
  Ball_StartContactTimer(shooter_);
  GameTimer_SetRootSeconds(29.9f);
  EXPECT_EQ(Ball_IsContactTimerPending(shooter_), 1);
  GameTimer_SetRootSeconds(30.5f);
  EXPECT_EQ(Ball_IsContactTimerPending(shooter_), 0);
  EXPECT_EQ(Ball_GetActionWords(shooter_)->contact_timer_on, 0) << "reset";

  static std::vector<int32_t> channels;
  channels.clear();
  ANIM_HANDLER_SERVICES s{};
  s.Replay_FindCaptureRecord = [](int32_t, int32_t channel, GAME_ACTOR*, int32_t) { channels.push_back(channel); };
  Anim_SetHandlerServices(&s);
  GAME_ACTOR* referee = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !referee; a = a->next_actor)
    if (a->kind == ACTOR_KIND_REFEREE) referee = a;
  ASSERT_NE(referee, nullptr);
  Ball_ExitCaptureState(referee);
  EXPECT_TRUE(channels.empty());
  Ball_ExitCaptureState(shooter_);
  EXPECT_EQ(channels, std::vector<int32_t>{11});
  Anim_SetHandlerServices(nullptr);
}

// The default state's enter faces the stick (above 0.75) or keeps the
// facing, unless an opponent stands within 45 degrees of it: then the
// point 100.584 cm in front of the nearest such one. The lock goes.
// Leaving a slap, a rebound tip or a move to a spot undoes what its enter
// set up: the slap and the tip jumper disarm the contact callbacks and the
// pending timer, both tip states clear bit 25 of the ball held, release
// the body's hold and restore the contact state (which ends the action
// timer); the move to a spot clears its action timer and active word, the
// reach its action timer.
TEST_F(BallActions, LeavingASlapATipOrASpotMoveUndoesItsEnter) {
  GameTimer_SetRootSeconds(20.0f);
  static const ANIM_STATE_DESC kNext{0x20000000u};
  const struct {
    const char* name;
    const ANIM_STATE_DESC* desc;
    bool disarms, timer, ball_bit, spot;
  } cases[] = {
      {"slap", &BALL_SLAP_REACH_STATE, true, false, false, false},
      {"tip jumper", &BALL_TIP_STATE, true, true, true, false},
      {"tip partner", &BALL_TIP_PARTNER_STATE, false, true, true, false},
      {"move to spot", &BALL_MOVE_TO_SPOT_STATE, false, true, false, true},
      {"reach", &BALL_STATE_REACH, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(shooter_);
    ActorAiRecord* ai = Actor_GetAiRecord(shooter_);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(ai, nullptr);
    r->callback = Ball_OnReboundContact;
    r->pair_callback = [](GAME_ACTOR*, GAME_ACTOR*) { return 0; };
    ai->action_timer = 601;
    Ball_StartContactTimer(shooter_);
    ball_->flags |= 0x2000000u;
    if (shooter_->body) shooter_->body->flags &= ~ANIM_HOLD_RELEASED_BODY_FLAG;
    shooter_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    shooter_->anim_state->desc = c.desc;
    Anim_StateParams<BALL_SPOT_WORDS>(shooter_->anim_state)->active = 1;
    Anim_SwitchState(shooter_, &kNext);
    EXPECT_EQ(r->callback == nullptr && r->pair_callback == nullptr, c.disarms);
    EXPECT_EQ(Ball_GetActionWords(shooter_)->contact_timer_on, c.disarms ? 0 : 1);
    EXPECT_EQ(ai->action_timer, c.timer ? 0 : 601);
    EXPECT_EQ((ball_->flags & 0x2000000u) == 0, c.ball_bit);
    if (shooter_->body && (c.disarms || c.ball_bit))
      EXPECT_NE(shooter_->body->flags & ANIM_HOLD_RELEASED_BODY_FLAG, 0u);
    if (c.spot) EXPECT_EQ(Anim_StateParams<BALL_SPOT_WORDS>(shooter_->anim_state)->active, 0);
    Ball_ClearContactTimer(shooter_);
    ball_->flags &= ~0x2000000u;
  }
}

// Leaving a move to a point ends the action and restarts the blend
// weighting: both weights and the mode word 1, the next word 0, now.
TEST_F(BallActions, LeavingAMoveToAPointEndsTheActionAndRestartsTheBlend) {
  GameTimer_SetRootSeconds(31.0f);
  static const ANIM_STATE_DESC kNext{0x20000000u};
  ActorAiRecord* ai = Actor_GetAiRecord(shooter_);
  ASSERT_NE(ai, nullptr);
  ai->ai_flags |= 0x21u;
  ai->action_timer = 300;
  ACTOR_PHYSICS* ph = shooter_->physics;
  ph->blend_channel.weights[0] = ph->blend_channel.weights[1] = 0.25f;
  ph->blend_mode_words[0] = 0;
  ph->blend_mode_words[1] = 7;
  shooter_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  shooter_->anim_state->desc = &BALL_STATE_MOVE_TO_POINT;
  Anim_SwitchState(shooter_, &kNext);
  EXPECT_EQ(ai->ai_flags & 0x21u, 0x1u);
  EXPECT_EQ(ai->action_timer, 0);
  EXPECT_EQ(ph->blend_channel.weights[0], 1.0f);
  EXPECT_EQ(ph->blend_channel.weights[1], 1.0f);
  EXPECT_EQ(ph->blend_mode_words[0], 1);
  EXPECT_EQ(ph->blend_mode_words[1], 0);
  EXPECT_EQ(ph->blend_start_time, 31.0f);
}

TEST_F(BallActions, TheDefaultStateFacesTheNearestOpponentInFront) {
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != shooter_) Place(a, -600.0f + 40.0f * static_cast<float>(i), -1300.0f);
  Place(shooter_, 0.0f, 0.0f);
  shooter_->physics->facing = 0;
  shooter_->anim_player->heading = 0;
  GAME_ACTOR* near = nullptr;
  GAME_ACTOR* far = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !far; a = Actor_GetNextOfKind(a)) {
    if (a->team == shooter_->team) continue;
    if (near) far = a;
    else near = a;
  }
  ASSERT_NE(far, nullptr);
  const struct {
    float stick;
    int32_t stick_angle;
    float near_x, near_z, far_x, far_z;
    int32_t want;  // the facing target
  } cases[] = {
      {0.0f, 0x4000, 0.0f, -1300.0f, 0.0f, -1300.0f, 0},            // nobody in front: kept
      {0.8f, 0x4000, 0.0f, -1300.0f, 0.0f, -1300.0f, 0x4000},       // the stick's
      {0.7f, 0x4000, 0.0f, -1300.0f, 0.0f, -1300.0f, 0},            // a soft stick: kept
      {0.0f, 0, 300.0f, 300.0f, 0.0f, 600.0f, 0x2000},              // at 45 degrees, the nearer
      {0.0f, 0, 310.0f, 290.0f, 0.0f, 600.0f, 0},                   // just outside: the far one ahead
      {0.8f, 0x4000, 300.0f, 0.0f, 0.0f, 300.0f, 0x4000},           // the stick's cone
  };
  for (const auto& c : cases) {
    Place(near, c.near_x, c.near_z);
    Place(far, c.far_x, c.far_z);
    shooter_->controller->stick_magnitude = c.stick;
    shooter_->controller->stick_angle = c.stick_angle;
    shooter_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Ball_EnterDefaultState(shooter_);
    EXPECT_NEAR(static_cast<int16_t>(static_cast<uint16_t>(shooter_->anim_state->facing_target - c.want)), 0, 2)
        << c.stick << " " << c.near_x << " " << c.near_z;
    EXPECT_EQ(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  }
  shooter_->controller->stick_magnitude = 0.0f;
}

// Through the event table: event 2 takes the nearest held ball for the
// actor; event 91, in a pair state of the id-0 kind, knocks another
// player's ball loose (state 7).
TEST_F(BallActions, Event2TakesTheNearestHeldBallAndEvent91KnocksItLoose) {
  GAME_ACTOR* other = Actor_GetNextOfKind(shooter_);
  Place(other, shooter_->physics->position[0] + 60.0f, shooter_->physics->position[2]);
  ANIM_CLIP clip{};
  ANIM_EVENT e{};
  Hold(other, 120.0f);
  e.id = 2;
  Anim_GetEventKind(2)->handler(&e, &clip, shooter_);
  EXPECT_EQ(ball_->holder, shooter_);

  PLAYER_CATEGORY_SERVICES s{};
  s.MultiAnim_IsInPairState = [](const GAME_ACTOR*) { return 1; };
  Player_SetCategoryServices(&s);
  CATEGORY_STATE pair(0x00);
  In(shooter_, &pair);
  Hold(other, 120.0f);
  e.id = 91;
  Anim_GetEventKind(91)->handler(&e, &clip, shooter_);
  EXPECT_EQ(ball_->holder, nullptr);
  EXPECT_EQ(ball_->state, 7);
  Player_SetCategoryServices(nullptr);
}

// Event 102 through the event table, one action per category: the slap
// across the slapper's line, the strip that draws the defender's call, the
// contact drop that draws none without a contact, the plain drop that names
// the dropper and the bat that sends the ball away from the hands.
TEST_F(BallActions, Event102KnocksTheBallLooseByTheActorsCategory) {
  static int32_t draws = 0;
  static GAME_ACTOR* dropper = nullptr;
  const BALL_FRAME_SEAMS saved = *Ball_GetFrameSeams();
  BALL_FRAME_SEAMS f = saved;
  f.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t kind, float) {
    draws += kind == 4;
    return 0;
  };
  Ball_SetFrameSeams(&f);
  BALL_ACTION_SEAMS sv{};
  sv.Rules_SetDropper = [](GAME_ACTOR* a) { dropper = a; };
  Ball_SetActionSeams(&sv);
  GAME_ACTOR* other = Actor_GetNextOfKind(shooter_);
  Place(other, shooter_->physics->position[0], shooter_->physics->position[2] + 80.0f);
  PLAYERDATA* rows[2] = {Actor_GetPlayerRow(shooter_), Actor_GetPlayerRow(other)};
  ASSERT_NE(rows[0], nullptr);
  ASSERT_NE(rows[1], nullptr);
  const float weights[2] = {rows[0]->weight_lb, rows[1]->weight_lb};
  rows[0]->weight_lb = rows[1]->weight_lb = 200.0f;
  struct CASE {
    uint32_t category;
    bool by_other;    // the actor is the other player, the shooter holds
    int32_t draws;    // referee calls drawn
    bool dropper;     // the rules note the dropper
    float speed;      // the ball's speed afterwards
  };
  const CASE cases[] = {
      {0x1c, true, 0, false, 304.8f},   // slap
      {0x38, false, 1, false, 0.0f},    // strip
      {0x52, false, 0, false, 0.0f},    // drop on contact, no contact word
      {0x53, false, 0, true, 0.0f},     // drop
      {0x05, false, 0, false, 91.44f},  // bat
  };
  ANIM_CLIP clip{};
  ANIM_EVENT e{};
  e.id = 102;
  for (const CASE& c : cases) {
    draws = 0;
    dropper = nullptr;
    CATEGORY_STATE st(c.category);
    GAME_ACTOR* actor = c.by_other ? other : shooter_;
    In(actor, &st);
    Hold(shooter_, 120.0f);
    BALL_ACTION_WORDS* w = Ball_GetActionWords(actor);
    w->opponent = c.by_other ? shooter_ : other;
    w->move_kind = 0;
    actor->anim_state->contact_word = 0;
    Anim_GetEventKind(102)->handler(&e, &clip, actor);
    EXPECT_EQ(ball_->holder, nullptr) << c.category;
    EXPECT_EQ(ball_->state, 7) << c.category;
    EXPECT_EQ(draws, c.draws) << c.category;
    EXPECT_EQ(dropper == shooter_, c.dropper) << c.category;
    const float v = std::sqrt(ball_->velocity[0] * ball_->velocity[0] + ball_->velocity[1] * ball_->velocity[1] +
                              ball_->velocity[2] * ball_->velocity[2]);
    EXPECT_NEAR(v, c.speed, 0.5f) << c.category;
    w->opponent = nullptr;
  }
  rows[0]->weight_lb = weights[0];
  rows[1]->weight_lb = weights[1];
  Ball_SetFrameSeams(&saved);
}

// A blocker takes a shot only with its catching move, only a shot in
// flight and only within his hands' reach; every call marks the reach.
TEST_F(BallActions, ABlockerCatchesOnlyAShotInFlightWithinReach) {
  static int32_t reach = 1;
  BALL_ACTION_SEAMS sv{};
  sv.Anim_IsBallWithinHandReach = [](const GAME_ACTOR*, const GAME_BALL*, int32_t, float) { return reach; };
  Ball_SetActionSeams(&sv);
  GAME_ACTOR* blocker = Actor_GetNextOfKind(shooter_);
  CATEGORY_STATE block(0x0d);
  In(blocker, &block);
  struct CASE {
    uint32_t move_flags;
    int32_t ball_state;
    int32_t reach;
    bool caught;
  };
  const CASE cases[] = {
      {0x8000u, 3, 1, true}, {0x8004u, 3, 1, true}, {0x0u, 3, 1, false}, {0x8000u, 7, 1, false}, {0x8000u, 3, 0, false},
  };
  for (const CASE& c : cases) {
    Hold(shooter_, 250.0f);
    Ball_ReleaseFromHolder(ball_, c.ball_state);
    BALL_ACTION_WORDS* w = Ball_GetActionWords(blocker);
    w->move_flags = c.move_flags;
    w->reached = 0;
    w->first_reach = 0;
    reach = c.reach;
    ANIM_CLIP clip{};
    ANIM_EVENT e{};
    e.id = 20;
    Anim_GetEventKind(20)->handler(&e, &clip, blocker);
    EXPECT_EQ(ball_->holder == blocker, c.caught) << c.move_flags << " " << c.ball_state << " " << c.reach;
    EXPECT_EQ(w->reached, 1);
    EXPECT_EQ(w->first_reach, 1);
  }
}

// The free-throw shooter's preparation: a fresh attempt record, his action
// running for 1000, his stack's top unpinned, facing the basket he attacks
// and the shooter of his ball.
TEST_F(BallActions, TheFreeThrowShooterIsPreparedAtTheLine) {
  BALL_FREE_THROW_ATTEMPT* at = Ball_GetFreeThrowAttempt();
  at->counters[2] = 5;
  ActorAiRecord* ai = Actor_GetAiRecord(shooter_);
  ASSERT_NE(ai, nullptr);
  ai->ai_flags = 0;
  ai->action_timer = 0;
  if (shooter_->behavior_stack) shooter_->behavior_stack->flags |= 1u;
  Place(shooter_, 0.0f, d_ * (1274.445f - 457.2f));
  Hold(shooter_, 120.0f);
  ball_->shooter = nullptr;
  Ball_PrepareFreeThrowShooter(shooter_);
  EXPECT_EQ(at->shooter, shooter_);
  EXPECT_EQ(at->counters[2], 0);
  EXPECT_EQ(at->count, 0);
  EXPECT_EQ(ai->ai_flags & 0x20u, 0x20u);
  EXPECT_EQ(ai->action_timer, 1000);
  if (shooter_->behavior_stack) EXPECT_EQ(shooter_->behavior_stack->flags & 1u, 0u);
  EXPECT_EQ(static_cast<uint16_t>(shooter_->anim_state->facing_target), d_ > 0.0f ? 0u : 0x8000u);
  EXPECT_EQ(ball_->shooter, shooter_);
}

// The contact releases through events 29 to 31: the fouled shot (0x38)
// draws its defender's call and flies at a tenth with no launch flags; the
// contact shot (0x52) flies with 0x0a, 0x80 at event 30, and calls the
// pair partner's foul only with its contact word.
TEST_F(BallActions, TheContactShotsLaunchByTheirCategoryAndCallTheDefendersFoul) {
  static GAME_ACTOR* fouler = nullptr;
  static GAME_ACTOR* fouled = nullptr;
  const BALL_FRAME_SEAMS saved = *Ball_GetFrameSeams();
  BALL_FRAME_SEAMS f = saved;
  f.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t kind, float) { return kind == 4 ? 1 : 0; };
  f.Rules_CallShootingFoul = [](GAME_ACTOR* a, GAME_ACTOR* b, int32_t) { fouler = a, fouled = b; };
  Ball_SetFrameSeams(&f);
  GAME_ACTOR* other = Actor_GetNextOfKind(shooter_);
  struct CASE {
    uint32_t category;
    int32_t event;
    int32_t contact_word;
    uint32_t flags;
    float chance;  // < 0: the built chance, not checked
    bool foul;
  };
  const CASE cases[] = {
      {0x38, 29, 0, 0x00u, 0.1f, true},  {0x38, 31, 0, 0x00u, 0.1f, true},
      {0x52, 29, 1, 0x0au, -1.0f, true}, {0x52, 30, 1, 0x8au, -1.0f, true},
      {0x52, 30, 0, 0x8au, -1.0f, false},
  };
  ANIM_CLIP clip{};
  for (const CASE& c : cases) {
    fouler = fouled = nullptr;
    CATEGORY_STATE st(c.category);
    In(shooter_, &st);
    Hold(shooter_, 200.0f);
    Ball_GetActionWords(shooter_)->opponent = other;
    shooter_->anim_state->pair_partner = other;
    shooter_->anim_state->contact_word = c.contact_word;
    ANIM_EVENT e{};
    e.id = c.event;
    Anim_GetEventKind(c.event)->handler(&e, &clip, shooter_);
    EXPECT_EQ(ball_->state, 3) << c.category << " " << c.event;
    EXPECT_EQ(ball_->holder, nullptr);
    EXPECT_EQ(LastFlags() & ~1u, c.flags) << c.category << " " << c.event;
    if (c.chance >= 0.0f) EXPECT_FLOAT_EQ(LastChance(), c.chance);
    EXPECT_EQ(fouler, c.foul ? other : nullptr) << c.category << " " << c.event << " " << c.contact_word;
    EXPECT_EQ(fouled, c.foul ? shooter_ : nullptr);
  }
  Ball_GetActionWords(shooter_)->opponent = nullptr;
  shooter_->anim_state->pair_partner = nullptr;
  shooter_->anim_state->contact_word = 0;
  Ball_SetFrameSeams(&saved);
}

// A contact's flags pick the knock: bit 3 up high, bit 4 down, neither the
// plain knock; a slapping knocker's pending contact is used up.
TEST_F(BallActions, AContactKnocksTheBallLooseByItsFlags) {
  GAME_ACTOR* knocker = Actor_GetNextOfKind(shooter_);
  CATEGORY_STATE slap(0x29);
  In(knocker, &slap);
  const struct {
    uint32_t flags;
    float up;
  } cases[] = {{0x0u, 305.0f}, {0x8u, 450.0f}, {0x10u, -400.0f}, {0x18u, 450.0f}};
  for (const auto& c : cases) {
    Hold(shooter_, 150.0f);
    Ball_GetActionWords(knocker)->contact_word = 1;
    Ball_KnockLooseByContact(shooter_, knocker, ball_, c.flags);
    EXPECT_EQ(ball_->state, 7) << c.flags;
    EXPECT_EQ(ball_->velocity[1], c.up) << c.flags;
    EXPECT_EQ(Ball_GetActionWords(knocker)->contact_word, 0) << c.flags;
  }
}

// A tip whose touch does not count leaves the ball alone (2); one that
// counts passes through the tipper's hands and leaves loose with the tip
// mark (0).
TEST_F(BallActions, ATipCountsOnlyWhenTheHandContactDoes) {
  static int32_t counts = 0;
  BALL_ACTION_SEAMS sv{};
  sv.Ball_ClassifyHandContact = [](const void*, int32_t, float[4]) { return counts; };
  Ball_SetActionSeams(&sv);
  GAME_ACTOR* tipper = Actor_GetNextOfKind(shooter_);
  for (int32_t c : {0, 1}) {
    counts = c;
    Hold(shooter_, 300.0f);
    Ball_ReleaseFromHolder(ball_, 3);
    ball_->flags &= ~0x4000u;
    const int32_t r = Ball_TipOnContact(tipper, ball_, nullptr, 0, 14);
    EXPECT_EQ(r, c ? 0 : 2);
    EXPECT_EQ(ball_->state, c ? 7 : 3);
    EXPECT_EQ((ball_->flags & 0x4000u) != 0, c == 1);
    EXPECT_EQ(ball_->holder, nullptr);
  }
}

}  // namespace


// A missed dunk from over the rim: most of the search's trial aims drop
// through the hoop from there, and the last (the basket's centre) always
// does. The decided miss still misses: its flight comes off the rim, and in
// the match's frames the ball never drops through the hoop.
TEST_F(BallActions, AMissedDunkNeverScores) {
  struct SPOT {
    float x, z, height;  // from the basket's centre, the ball's height
  };
  const SPOT spots[] = {{6.0f, 6.0f, 306.0f}, {0.0f, 0.0f, 306.0f}, {20.0f, -15.0f, 300.0f},
                        {6.0f, 6.0f, 269.8f}, {-10.0f, -30.0f, 280.0f}, {0.0f, -60.0f, 320.0f}};
  const auto launch = [&](const SPOT& at, uint32_t seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Place(shooter_, at.x, d_ * (1274.445f + at.z));
    Hold(shooter_, at.height);
    Ball_ReleaseFromHolder(ball_, 3);
    Ball_LaunchDunkAsShot(shooter_, ball_, d_, 0);
  };
  // Over many draws from over the rim the chosen flight is a miss.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    launch(spots[0], seed);
    EXPECT_EQ(Ball_GetShotRecord()->success, 1) << seed;
    EXPECT_EQ(Ball_GetShotRecord()->result.made, 0) << seed;
  }
  for (uint32_t i = 0; i < sizeof spots / sizeof spots[0]; ++i) {
    const SPOT& at = spots[i];
    SCOPED_TRACE(at.height);
    launch(at, i);
    EXPECT_EQ(ball_->decided_made, 0);
    bool through = false;
    for (int32_t f = 0; f < 120 && ball_->holder == nullptr; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      through = through || ball_->state == 9;
    }
    EXPECT_FALSE(through) << "the ball dropped through the hoop";
    if (ball_->holder) Ball_ReleaseFromHolder(ball_, 7);
  }
}

}  // namespace ball_actions_test
