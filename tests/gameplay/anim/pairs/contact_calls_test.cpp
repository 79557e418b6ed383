#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace contact_calls_test {

using match_fixture::MATCH_TEST;

constexpr float kBasketZ = 1274.445f;
const ANIM_STATE_DESC kShotState{0x16000000u};
const ANIM_STATE_DESC kBlockState{0x0d000000u};
const ANIM_STATE_DESC kReboundState{0x13000000u};  // category 19
const ANIM_STATE_DESC kPlainState{0x01000001u};

struct CALL_WORLD {
  float slider = 0.5f;
  float contest_rating = -1.0f;  // below 0: the rating
  int32_t overlap = 1;
  std::vector<int32_t> call_kinds;
  std::vector<float> rolled;
  std::vector<int32_t> shot_kinds;
  int32_t taken = 0, armed = 0, reached = 0;
  std::vector<const char*> route;
  int32_t drive = 0;
  int32_t placement_mode = 0;
  int32_t roll_answer = 0;
  float slider35 = 0.0f;
  int32_t fouls = 0, play_ons = 0;
} g_world;

class CONTACT_CALLS : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    shooter_ = Slot(Home(), 1);  // home attacks +z and is the offence
    other_ = Slot(Away(), 1);
    helper_ = Slot(Away(), 2);
    ASSERT_TRUE(shooter_ && other_ && helper_);
    g_world = CALL_WORLD{};
    ANIM_CONTACT_CALL_SERVICES sv{};
    sv.shapes_overlap = [](GAME_ACTOR*, uint32_t, GAME_ACTOR*, uint32_t) { return g_world.overlap; };
    sv.Rules_GetSlider36Term = [](const GAME_ACTOR*) { return g_world.slider; };
    sv.Ball_CallContactByKind = [](GAME_ACTOR*, GAME_ACTOR*, int32_t kind, float, int32_t) {
      g_world.call_kinds.push_back(kind);
      return 5;
    };
    sv.Rules_RollCall = [](GAME_ACTOR*, int32_t, float p) {
      g_world.rolled.push_back(p);
      return g_world.roll_answer;
    };
    sv.Ball_TryDriveContact = [](GAME_ACTOR*, GAME_ACTOR*) {
      g_world.route.push_back("drive");
      return g_world.drive;
    };
    sv.Anim_RespondToPlayerCollision = [](GAME_ACTOR*, GAME_ACTOR*, int32_t direct) {
      g_world.route.push_back(direct ? "respond direct" : "respond");
      return 0;
    };
    sv.Anim_PickCatchPlacement = [](int32_t mode, GAME_ACTOR*, float, CONTACT_PLACEMENT* out) {
      g_world.placement_mode = mode;
      *out = CONTACT_PLACEMENT{{10.0f, 0.0f, 20.0f, 1.0f}, nullptr, 0.3f, 15.0f};
      return 1;
    };
    sv.Rules_GetSlider35Term = [](const GAME_ACTOR*) { return g_world.slider35; };
    sv.Ball_CallReachFoul = [](GAME_ACTOR*, GAME_ACTOR*) { ++g_world.fouls; };
    sv.Ball_ResolveReachNoCall = [](GAME_ACTOR*, GAME_ACTOR*) { ++g_world.play_ons; };
    sv.Player_GetContestRating = [](int32_t r, const GAME_ACTOR*) {
      return g_world.contest_rating < 0.0f ? static_cast<float>(r) : g_world.contest_rating;
    };
    sv.Rules_RecordShot = [](GAME_BALL*, GAME_ACTOR*, float, int32_t kind) { g_world.shot_kinds.push_back(kind); };
    sv.Ball_TakeFreeBall = [](GAME_BALL*, GAME_ACTOR*) { ++g_world.taken; };
    sv.arm_ball_touch = [](GAME_ACTOR*, uint32_t mask) { g_world.armed = static_cast<int32_t>(mask); };
    sv.start_hand_reach = [](GAME_ACTOR*, float, uint32_t) { ++g_world.reached; };
    Anim_SetContactCallServices(&sv);
    Util_GetGameRandomGenerator().Seed(3);
    GameType_SetState(10);
  }
  void TearDown() override {
    Anim_SetContactCallServices(nullptr);
    GameType_SetState(0);
    Player_SetGameFlags(0, 0);
    MATCH_TEST::TearDown();
  }
  static void Flag(GAME_ACTOR* a) { Anim_SetContactFlag(a, GameTimer_GetRootSeconds()); }
  static void Rating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  GAME_ACTOR* shooter_ = nullptr;
  GAME_ACTOR* other_ = nullptr;
  GAME_ACTOR* helper_ = nullptr;
};

// The kind-4 call of a contact pair is tried once, however long the shapes
// overlap, and only from within 45 degrees of the shooter's line to the
// basket; over many pairs it comes up at the slider curve's rate.
TEST_F(CONTACT_CALLS, ShooterCallOncePerPairWithinTheCone) {
  Place(shooter_, 0.0f, 800.0f);
  g_world.slider = 1.0f;  // the curve's top: one call in two
  struct CASE {
    float degrees;
    int32_t tried;
  } cases[] = {{0.0f, 1}, {44.0f, 1}, {46.0f, 0}, {120.0f, 0}};
  for (const CASE& c : cases) {
    const float rad = c.degrees * 3.14159265f / 180.0f;
    Place(other_, 100.0f * std::sin(rad), 800.0f + 100.0f * std::cos(rad));
    int32_t calls = 0;
    constexpr int32_t kPairs = 2000;
    for (int32_t pair = 0; pair < kPairs; ++pair) {
      shooter_->anim_state->contact_call_mark = 0;
      Flag(shooter_);
      Flag(other_);
      g_world.call_kinds.clear();
      for (int32_t frame = 0; frame < 5; ++frame) calls += Anim_TryShooterContactCall(other_, shooter_);
      EXPECT_LE(g_world.call_kinds.size(), 1u);
      EXPECT_EQ(shooter_->anim_state->contact_call_mark, c.tried) << c.degrees;
    }
    if (c.tried)
      EXPECT_NEAR(static_cast<float>(calls) / kPairs, 0.5f, 0.04f) << c.degrees;
    else
      EXPECT_EQ(calls, 0) << c.degrees;
  }
  // Without both contact flags nothing is tried.
  shooter_->anim_state->contact_call_mark = 0;
  Place(other_, 0.0f, 900.0f);
  other_->anim_state->contact_flag = 0;
  EXPECT_EQ(Anim_TryShooterContactCall(other_, shooter_), 0);
  EXPECT_EQ(shooter_->anim_state->contact_call_mark, 0);
}

// Contest mode 1: rating 99 at 152.4 cm is 0.2 before the slider's
// modifier (0 at slider 0.5); the block-row mark and the top slider push
// it up, never past 0.9.
TEST_F(CONTACT_CALLS, HandlerContactValueInModeOne) {
  shooter_->anim_state->desc = &kShotState;
  Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
  Place(shooter_, 0.0f, kBasketZ - 152.4f);
  Place(other_, 0.0f, kBasketZ - 100.0f);
  const float zero[4] = {0, 0, 0, 0};
  const float push[4] = {3, 0, 4, 0};
  BLOCK_CANDIDATE_ROW row{};
  row.flags = 0x2000u;
  struct CASE {
    float slider;
    int32_t blocked;
    int32_t rating13;
    float value;
  } cases[] = {
      {0.5f, 0, 60, 0.2f},
      {0.75f, 0, 60, 0.2f + 0.25f * 0.8f},
      {0.0f, 0, 60, 0.0f},
      {1.0f, 1, 35, 0.9f},  // 0.52, then 0.904: held at 0.9
  };
  for (const CASE& c : cases) {
    g_world.slider = c.slider;
    g_world.contest_rating = 99.0f;
    g_world.rolled.clear();
    Rating(other_, 13, c.rating13);
    other_->anim_state->desc = c.blocked ? &kBlockState : &kPlainState;
    Anim_BlockWords(other_->anim_state)->record.row = c.blocked ? &row : nullptr;
    other_->anim_state->contest_mode = 1;
    other_->anim_state->decay_counted = 0;
    other_->anim_state->contact_measure = 0.0f;
    Flag(shooter_);
    Flag(other_);
    Anim_ResolveHandlerContact(other_, shooter_, push, zero);
    ASSERT_EQ(g_world.rolled.size(), 1u) << c.slider;
    EXPECT_NEAR(g_world.rolled[0], c.value, 1e-5f) << c.slider;
    EXPECT_NEAR(other_->anim_state->contest_value, c.value, 1e-5f);
    EXPECT_FLOAT_EQ(other_->anim_state->contact_measure, 5.0f);
    EXPECT_EQ(other_->anim_state->decay_counted, 1);
  }
  // Counted once: a second touch rolls nothing.
  g_world.rolled.clear();
  Anim_ResolveHandlerContact(other_, shooter_, push, zero);
  EXPECT_TRUE(g_world.rolled.empty());
  // An offence player touching the handler draws nothing.
  other_->anim_state->decay_counted = 0;
  Anim_ResolveHandlerContact(Slot(Home(), 2), shooter_, push, zero);
  EXPECT_TRUE(g_world.rolled.empty());
}

// A rebounder more than 30.48 cm nearer the ball keeps the grab off; the
// grab takes a ball in reach and reaches for one out of it.
TEST_F(CONTACT_CALLS, NearerRebounderStopsTheGrab) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 7;
  ball->holder = nullptr;
  ball->position[0] = 0.0f;
  ball->position[1] = 0.0f;
  ball->position[2] = 0.0f;
  shooter_->anim_state->grab_ball = ball;
  helper_->anim_state->desc = &kReboundState;
  struct CASE {
    float nearer;
    int32_t taken;
  } cases[] = {{30.0f, 1}, {31.0f, 0}};
  for (const CASE& c : cases) {
    g_world.taken = g_world.reached = 0;
    shooter_->anim_state->grab_taken = 1;
    Place(shooter_, 200.0f, 0.0f);
    Place(helper_, -(200.0f - c.nearer), 0.0f);
    Anim_OnGrabBall(shooter_);
    EXPECT_EQ(g_world.taken, c.taken) << c.nearer;
  }
  // Not yet taken: out of the hand's reach it reaches, within it it takes.
  helper_->anim_state->desc = &kPlainState;
  shooter_->anim_state->grab_taken = 0;
  g_world.taken = g_world.reached = 0;
  float hand[4];
  ASSERT_EQ(Anim_GetGrabHandPoint(shooter_, hand), 1);
  for (int32_t i = 0; i < 3; ++i) ball->position[i] = hand[i] + (i == 0 ? 42.0f : 0.0f);
  Anim_OnGrabBall(shooter_);
  EXPECT_EQ(g_world.reached, 1);
  EXPECT_EQ(g_world.taken, 0);
  for (int32_t i = 0; i < 3; ++i) ball->position[i] = hand[i] + (i == 0 ? 41.0f : 0.0f);
  Anim_OnGrabBall(shooter_);
  EXPECT_EQ(g_world.taken, 1);
  EXPECT_EQ(shooter_->anim_state->grab_taken, 1);
}

// The loose-ball step takes a ball within 30.48 cm of the hand; at 31 cm it
// arms the touch callback instead.
TEST_F(CONTACT_CALLS, LooseBallStepTakesWithinReachElseArmsTheTouch) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 7;
  ball->holder = nullptr;
  shooter_->anim_state->grab_ball = ball;
  float hand[4];
  ASSERT_EQ(Anim_GetGrabHandPoint(shooter_, hand), 1);
  struct CASE {
    float gap;
    int32_t taken;
    int32_t armed;
  } cases[] = {{30.0f, 1, 0}, {31.0f, 0, 0x104000}};
  for (const CASE& c : cases) {
    g_world.taken = g_world.armed = 0;
    for (int32_t i = 0; i < 3; ++i) ball->position[i] = hand[i] + (i == 2 ? c.gap : 0.0f);
    Anim_StepLooseBallGrab(nullptr, nullptr, shooter_);
    EXPECT_EQ(g_world.taken, c.taken) << c.gap;
    EXPECT_EQ(g_world.armed, c.armed) << c.gap;
  }
}

// Under the boundary rule the step shortens the root motion along an axis
// whose predicted end leaves the court: scale |1 - overrun / travel|,
// between 0.5 and 1.
TEST_F(CONTACT_CALLS, LooseBallStepKeepsTheClipEndInCourt) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (int32_t k = 0; k < 31; ++k) d.root_keys[k].x = 100.0f * static_cast<float>(k) / 30.0f;
  clip_fixture::WINDOW_CLIP clip(d);
  ANIM_CONTACT_CALL_SERVICES sv{};
  sv.bounds_apply = [] { return 1; };
  sv.joint_at_clip_end = [](GAME_ACTOR*, int32_t, float out[4]) {
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    return 1;
  };
  sv.Ball_TakeFreeBall = [](GAME_BALL*, GAME_ACTOR*) {};
  Anim_SetContactCallServices(&sv);
  GAME_BALL* ball = Ball_GetCurrentBall();
  shooter_->anim_state->grab_ball = ball;
  ball->state = 7;
  ANIM_LAYER layer{};
  layer.clip = clip.Clip();
  shooter_->anim_player->heading = 0;
  struct CASE {
    uint32_t rule_word2;
    float start_x;
    float x_scale;
  } cases[] = {{0x2u, 600.0f, 1.0f - 14.2f / 100.0f}, {0x2u, 650.0f, 0.5f}, {0x2u, 500.0f, 7.0f}, {0x0u, 650.0f, 7.0f}};
  for (const CASE& c : cases) {
    GameType_SetRuleWord(2, c.rule_word2);
    Place(shooter_, c.start_x, 0.0f);
    ball->holder = nullptr;
    for (int32_t i = 0; i < 3; ++i) ball->position[i] = shooter_->physics->position[i];
    ball->position[1] = 5000.0f;  // out of the hand's reach: the touch is armed and the step ends
    shooter_->physics->root_modifier.x_scale = shooter_->physics->root_modifier.z_scale = 7.0f;
    Anim_StepLooseBallGrab(&layer, clip.Clip(), shooter_);
    EXPECT_FLOAT_EQ(shooter_->physics->root_modifier.x_scale, 7.0f) << "armed, so no bounds";
    ball->position[1] = 0.0f;
    float hand[4];
    ASSERT_EQ(Anim_GetGrabHandPoint(shooter_, hand), 1);
    for (int32_t i = 0; i < 3; ++i) ball->position[i] = hand[i];
    Anim_StepLooseBallGrab(&layer, clip.Clip(), shooter_);
    EXPECT_NEAR(shooter_->physics->root_modifier.x_scale, c.x_scale, 1e-3f) << c.start_x;
    EXPECT_FLOAT_EQ(shooter_->physics->root_modifier.z_scale, c.x_scale == 7.0f ? 7.0f : 1.0f) << c.start_x;
  }
  GameType_SetRuleWord(2, 0);
}

// A tip from beyond 914.4 cm is always kind 8; nearer the kind is a coin
// flip between 8 and 9. The tipper's reaction lasts 2/15 s.
TEST_F(CONTACT_CALLS, FarTipIsAlwaysKindEight) {
  TeamAI_AttachAiRecords();
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    float distance;
    int32_t nines_possible;
  } cases[] = {{920.0f, 0}, {900.0f, 1}};
  for (const CASE& c : cases) {
    g_world.shot_kinds.clear();
    for (int32_t i = 0; i < 200; ++i) {
      Place(shooter_, 0.0f, kBasketZ - c.distance);
      Ball_SetHolder(ball, shooter_);
      ball->velocity[0] = 2000.0f;
      ball->velocity[1] = ball->velocity[2] = 0.0f;
      Anim_ReleaseTipShot(shooter_);
      EXPECT_EQ(ball->state, 3);
      EXPECT_FLOAT_EQ(ball->velocity[0], 1219.2f);
    }
    int32_t nines = 0;
    for (int32_t k : g_world.shot_kinds) nines += k == 9;
    ASSERT_EQ(g_world.shot_kinds.size(), 200u);
    if (c.nines_possible)
      EXPECT_GT(nines, 60) << c.distance;
    else
      EXPECT_EQ(nines, 0) << c.distance;
  }
  ASSERT_NE(shooter_->ai_record, nullptr);
  EXPECT_EQ(shooter_->ai_record->reaction_mode, 8);
  EXPECT_NEAR(shooter_->ai_record->reaction_time - GameTimer_GetRootSeconds(), 2.0f / 15.0f, 1e-6f);
}

// The callback's order: the drive contact, then the call, then the default
// response; a protected opponent skips the drive contact and the response.
TEST_F(CONTACT_CALLS, ShooterCallbackRoutesTheContact) {
  const BODY_CONTACT_HANDLER installable = &Anim_OnShooterContact;
  (void)installable;
  const ANIM_STATE_DESC guard{0x35000000u};
  Place(shooter_, 0.0f, 800.0f);
  Place(other_, 0.0f, 900.0f);
  g_world.slider = 0.0f;  // no call comes up
  struct CASE {
    const char* what;
    const ANIM_STATE_DESC* other_state;
    int32_t drive;
    int32_t handled;
    std::vector<const char*> route;
  } cases[] = {
      {"drive handles", &kPlainState, 1, 1, {"drive"}},
      {"falls through", &kPlainState, 0, 0, {"drive", "respond direct"}},
      {"protected", &guard, 1, 0, {}},
  };
  for (const CASE& c : cases) {
    g_world.route.clear();
    g_world.drive = c.drive;
    other_->anim_state->desc = c.other_state;
    shooter_->anim_state->contact_call_mark = 0;
    EXPECT_EQ(Anim_OnShooterContact(shooter_, other_), c.handled) << c.what;
    EXPECT_EQ(g_world.route, c.route) << c.what;
  }
}

// A shot met in the air: one defender in front is mode 1, two are mode 2;
// the shot factor is scaled by the capped rating share and the landing
// point written; outside the script's 0.1..0.4 progress nothing changes.
TEST_F(CONTACT_CALLS, ShotMetInTheAirIsAdjustedByMode) {
  GAME_ACTOR* second = Slot(Away(), 3);
  ASSERT_NE(second, nullptr);
  struct CASE {
    int32_t defenders;
    float progress;
    int32_t adjusted, mode;
    float factor;
  } cases[] = {{1, 0.2f, 1, 1, 0.9f}, {2, 0.2f, 1, 2, 0.75f}, {1, 0.45f, 0, 0, 1.0f}, {0, 0.2f, 0, 0, 1.0f}};
  for (const CASE& c : cases) {
    ANIM_STATE* st = shooter_->anim_state;
    st->desc = &kShotState;
    std::memset(st->params, 0, sizeof st->params);
    const float anchor[4] = {0.0f, 0.0f, kBasketZ - 300.0f, 1.0f};
    std::memcpy(st->params, anchor, sizeof anchor);
    Anim_ShotWords(st)->second_factor = 1.0f;
    st->shot_progress[0] = c.progress;
    st->shot_progress[1] = 1.0f;
    Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
    Rating(shooter_, 6, 99);
    Flag(shooter_);
    Place(shooter_, 0.0f, kBasketZ - 300.0f);
    Place(other_, 0.0f, c.defenders >= 1 ? kBasketZ - 200.0f : 0.0f);
    Place(second, 30.0f, c.defenders >= 2 ? kBasketZ - 220.0f : 0.0f);
    g_world.placement_mode = 0;
    EXPECT_EQ(Anim_TryContactShotAdjust(shooter_), c.adjusted) << c.defenders << " " << c.progress;
    EXPECT_EQ(g_world.placement_mode, c.mode);
    EXPECT_NEAR(Anim_ShotWords(st)->second_factor, c.factor, 1e-5f);
    EXPECT_EQ(Anim_ShotWords(st)->value, c.adjusted);
  }
  // Adjusted once: the mark refuses a second change.
  Place(other_, 0.0f, kBasketZ - 200.0f);
  shooter_->anim_state->shot_progress[0] = 0.2f;
  ASSERT_EQ(Anim_TryContactShotAdjust(shooter_), 1);
  EXPECT_EQ(Anim_TryContactShotAdjust(shooter_), 0);
}

// The reach call's value: the handler's curve times half the slider times
// the defender's curve; a call that does not come up plays on.
TEST_F(CONTACT_CALLS, ReachCallValueAndOutcome) {
  Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
  PLAYERDATA* row = Actor_GetPlayerRow(shooter_);
  const uint32_t word52 = row->word52;
  row->word52 = word52 & ~0x80000000u;  // right-handed
  const uint32_t hands = shooter_->anim_state->flag_word1;
  Rating(shooter_, 64, 50);
  // The holder's rating 9 is lowered for a ball in his weaker hand alone
  // (bit 1, the left hand of a right-hander): 88 becomes 25 + 63 x 25 / 74
  // = 46, below the handler curve's first knot (0.8); both hands or the
  // strong one keep it.
  struct CASE {
    int32_t r9, r14;
    float slider;
    int32_t answer;
    uint32_t hand_bits;
    float value;
    int32_t fouls, play_ons;
  } cases[] = {
      {88, 75, 1.0f, 1, 0x0u, 0.5f, 1, 0},
      {99, 99, 1.0f, 0, 0x0u, 1.5f, 0, 1},
      {55, 55, 0.5f, 0, 0x0u, 0.8f * 0.25f * 0.2f, 0, 1},
      {88, 75, 1.0f, 0, 0x2u, 0.8f * 0.5f, 0, 1},
      {88, 75, 1.0f, 0, 0x1u, 0.5f, 0, 1},
      {88, 75, 1.0f, 0, 0x3u, 0.5f, 0, 1},
  };
  for (const CASE& c : cases) {
    g_world = CALL_WORLD{};
    g_world.slider35 = c.slider;
    g_world.roll_answer = c.answer;
    shooter_->anim_state->flag_word1 = (hands & ~0x3u) | c.hand_bits;
    Rating(shooter_, 9, c.r9);
    Rating(other_, 14, c.r14);
    Anim_RollReachCall(other_);
    ASSERT_EQ(g_world.rolled.size(), 1u);
    EXPECT_NEAR(g_world.rolled[0], c.value, 1e-5f) << c.r9 << " " << c.hand_bits;
    EXPECT_EQ(g_world.fouls, c.fouls);
    EXPECT_EQ(g_world.play_ons, c.play_ons);
  }
  shooter_->anim_state->flag_word1 = hands;
  row->word52 = word52;
}

// A block at release rolls and releases once per block: the ball leaves as
// a shot in flight with the blocked player as its shooter.
TEST_F(CONTACT_CALLS, BlockAtReleaseOncePerBlock) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, shooter_);
  other_->anim_state->block_contest_probability = 0.3f;
  Anim_OnBlockAtRelease(other_);
  ASSERT_EQ(g_world.rolled.size(), 1u);
  EXPECT_FLOAT_EQ(g_world.rolled[0], 0.3f);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->shooter, shooter_);
  Ball_SetHolder(ball, shooter_);
  Anim_OnBlockAtRelease(other_);
  EXPECT_EQ(g_world.rolled.size(), 1u);
  EXPECT_EQ(ball->holder, shooter_);
}

// The block's contact moment decides a block at the release once: a hand
// within the reach of the ball the shooter still holds when the block's
// clip reaches its contact time blocks the shot; a hand short of it, a
// block still rising, a shot already away, a holder who is not shooting
// and a ball out of live play are left alone, and a moment once passed
// never blocks later.
TEST_F(CONTACT_CALLS, TheBlocksContactMomentBlocksAShotStillInTheHands) {
  BLOCK_CANDIDATE_ROW row{};
  row.contact_time = 0.5f;
  ANIM_BLOCK_WORDS* w = Anim_BlockWords(other_->anim_state);
  const ANIM_STATE_DESC* was = other_->anim_state->desc;
  const ANIM_STATE_DESC* shooter_was = shooter_->anim_state->desc;
  w->selection.row = &row;
  other_->anim_state->desc = &StateMove112;
  ASSERT_TRUE(other_->anim_player && other_->anim_player->layer_a && other_->pose);
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct STEP {
    float time;  // the block clip's time
    float hand;  // cm from the ball to hand joint 20 (joint 14 kept a metre off)
  };
  struct CASE {
    const char* what;
    int32_t held;  // 0: the shot left the hands before the moment
    const ANIM_STATE_DESC* holder_state;
    int32_t game_state;
    std::vector<STEP> steps;
    int32_t blocked;
  } const cases[] = {
      {"hand at the ball", 1, &kShotState, 10, {{0.5f, 20.0f}}, 1},
      {"hand at the reach", 1, &kShotState, 10, {{0.52f, 41.0f}}, 1},
      {"hand short of the reach", 1, &kShotState, 10, {{0.5f, 42.0f}}, 0},
      {"rising, then at the ball at the moment", 1, &kShotState, 10, {{0.3f, 5.0f}, {0.45f, 5.0f}, {0.5f, 30.0f}}, 1},
      {"off the ball at the moment, at it after", 1, &kShotState, 10, {{0.5f, 60.0f}, {0.55f, 10.0f}}, 0},
      {"the shot already away", 0, &kShotState, 10, {{0.5f, 10.0f}}, 0},
      {"a holder who is not shooting", 1, &kPlainState, 10, {{0.5f, 10.0f}}, 0},
      {"out of live play", 1, &kShotState, 8, {{0.5f, 10.0f}}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    g_world = CALL_WORLD{};
    other_->anim_state->block_call_marks[0] = other_->anim_state->block_call_marks[1] = 0;
    other_->anim_state->block_contest_probability = 0.25f;
    shooter_->anim_state->desc = c.holder_state;
    GameType_SetState(c.game_state);
    Ball_SetHolder(ball, shooter_);
    if (!c.held) Ball_ReleaseFromHolder(ball, 3);
    ball->last_toucher = nullptr;
    ball->basket_shooter = other_;  // the last shot was the other side's
    const float at[3] = {30.0f, 270.0f, 900.0f};
    for (int32_t i = 0; i < 3; ++i) ball->position[i] = at[i];
    int32_t answered = 0;
    for (const STEP& step : c.steps) {
      other_->anim_player->layer_a->time = step.time;
      for (int32_t i = 0; i < 3; ++i) {
        other_->pose[20].m[3][i] = at[i] + (i == 0 ? step.hand : 0.0f);
        other_->pose[14].m[3][i] = at[i] + (i == 2 ? 100.0f : 0.0f);
      }
      answered += Anim_OnBlockContactMoment(other_);
    }
    EXPECT_EQ(answered, c.blocked);
    if (c.blocked) {
      EXPECT_EQ(ball->state, 3) << "the ball leaves as a shot in flight";
      EXPECT_EQ(ball->holder, nullptr);
      EXPECT_EQ(ball->shooter, shooter_);
      EXPECT_EQ(ball->basket_shooter, shooter_) << "the shot goes at the shooter's basket";
      EXPECT_EQ(ball->last_toucher, other_);
      ASSERT_EQ(g_world.rolled.size(), 1u) << "the block's one call";
      EXPECT_FLOAT_EQ(g_world.rolled[0], 0.25f);
    } else {
      EXPECT_EQ(ball->holder, c.held ? shooter_ : nullptr);
      EXPECT_EQ(ball->last_toucher, nullptr);
      EXPECT_TRUE(g_world.rolled.empty());
    }
  }
  Ball_SetHolder(ball, nullptr);
  GameType_SetState(10);
  shooter_->anim_state->desc = shooter_was;
  other_->anim_state->desc = was;
  w->selection.row = nullptr;
}

TEST(CONTACT_MODIFIER, AppliesBelowAndAboveZero) {
  struct CASE {
    float v, m, out;
  } cases[] = {{0.4f, -1.0f, 0.0f}, {0.4f, -0.5f, 0.2f}, {0.4f, 0.0f, 0.4f}, {0.4f, 0.5f, 0.7f}, {0.4f, 1.0f, 1.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Anim_ApplyContactModifier(c.v, c.m), c.out, 1e-6f) << c.m;
}

}  // namespace contact_calls_test
