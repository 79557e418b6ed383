#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace block_choice_test {

using clip_fixture::WINDOW_CLIP;

BLOCK_CANDIDATE_ROW Row(const ANIM_CLIP* clip, uint32_t flags, int32_t min_rating) {
  BLOCK_CANDIDATE_ROW r{};
  r.plain.name_hash = 1;
  r.plain.animation = const_cast<ANIM_CLIP*>(clip);
  r.mirrored = r.plain;
  r.flags = flags;
  r.min_rating = min_rating;
  r.contact_offset[1] = 250.0f;
  r.contact_time = 0.5f;
  r.group_id = -1;
  return r;
}

class BLOCK_CHOICE : public ::testing::Test {
 protected:
  void SetUp() override {
    clip_ = std::make_unique<WINDOW_CLIP>(clip_fixture::Plain(31));
    ctx_.blocker.scale = 1.0f;
    ctx_.blocker.position[3] = 1.0f;
    ctx_.target[1] = 250.0f;
    ctx_.target_time = 0.5f;
    opt_.block_rating = 50;
  }
  void TearDown() override { Anim_SetBlockTable(nullptr); }
  void Install() {
    table_ = {rows_.data(), static_cast<int32_t>(rows_.size())};
    Anim_SetBlockTable(&table_);
  }
  std::unique_ptr<WINDOW_CLIP> clip_;
  std::vector<BLOCK_CANDIDATE_ROW> rows_;
  BLOCK_TABLE table_{};
  BLOCK_CONTEXT ctx_{};
  BLOCK_OPTIONS opt_{};
};

// With nothing fitting the full mask the second search drops the situation
// bits and the rating limit; a row that fails even that gives no block.
TEST_F(BLOCK_CHOICE, SecondSearchDropsSituationBitsAndRatingLimit) {
  uint32_t m = 0, v = 0;
  Anim_BuildBlockMask(&ctx_, nullptr, &opt_, nullptr, &m, &v);
  EXPECT_EQ(m, 0x10000u | 0xc00u | 0x700u);  // not jumping, no shooter actor
  EXPECT_EQ(v, 0u);
  struct CASE {
    uint32_t flags;
    int32_t min_rating;
    int32_t chosen;
  } cases[] = {{0x100, 99, 1}, {0x10000, 0, 1}, {0x800, 0, 0}, {0, 99, 1}, {0, 0, 1}};
  for (const CASE& c : cases) {
    rows_ = {Row(clip_->Clip(), c.flags, c.min_rating)};
    Install();
    BLOCK_SELECTION s{};
    EXPECT_EQ(Anim_ChooseBlockAnimation(&ctx_, nullptr, nullptr, &opt_, nullptr, &s), c.chosen) << std::hex
                                                                                                 << c.flags;
    EXPECT_EQ(s.row != nullptr, c.chosen != 0);
  }
}

struct RIM_WORLD {
  float hand[4];
  int32_t asked = 0;
} rim_world;

// The rim touch is tested once per block and never in play type 6.
TEST_F(BLOCK_CHOICE, RimTouchOncePerBlockNeverInPlayTypeSix) {
  BLOCK_CHOICE_SERVICES sv{};
  sv.hand_point = [](GAME_ACTOR*, int32_t, float out[4]) {
    ++rim_world.asked;
    std::memcpy(out, rim_world.hand, sizeof rim_world.hand);
    return 1;
  };
  Anim_SetBlockChoiceServices(&sv);
  rows_ = {Row(clip_->Clip(), 0, 0)};
  // Hand points from the attacked basket, whichever way the offence left by
  // an earlier test attacks.
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  struct CASE {
    int32_t play_type;
    float x, y, dz;
    int32_t touched, asked;
  } cases[] = {
      {0, 0, 310, 20, 1, 1},  // within 15.24 of the rim height and 28 of its centre
      {0, 0, 325, 0, 0, 2},   // too high: asked again next frame
      {0, 30, 304.8f, 0, 0, 2},
      {6, 0, 304.8f, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    rim_world = RIM_WORLD{{basket[0] + c.x, c.y, basket[2] + c.dz, 1}, 0};
    BLOCK_RECORD rec{};
    rec.row = &rows_[0];
    Anim_TestBlockRimTouch(&rec, nullptr);
    Anim_TestBlockRimTouch(&rec, nullptr);
    EXPECT_EQ(rec.rim_touched, c.touched) << c.x << " " << c.y;
    EXPECT_EQ(rim_world.asked, c.asked) << c.x << " " << c.y;
  }
  GameMode_SetPlayType(0);
  Anim_SetBlockChoiceServices(nullptr);
}

class BLOCK_CHOICE_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    actor_ = Slot(Home(), 1);
    ASSERT_NE(actor_, nullptr);
    GameMode_SetPlayType(0);
    Player_SetGameFlags(0, 1);  // ratings come from the per-game cache
  }
  void TearDown() override {
    GameMode_SetPlayType(0);
    Anim_SetBlockTable(nullptr);
    MATCH_TEST::TearDown();
  }
  void Ratings(int32_t r39, int32_t r13) {
    PLAYER_GAME_STATE* gs = Player_GetActorGameState(actor_);
    gs->rating_cache[39] = r39;
    gs->rating_cache[13] = r13;
  }
  GAME_ACTOR* actor_ = nullptr;
};

// One jitter draw per options record; with every other term 0 (equal
// heights, far from the basket, block rating 75) skill 80 is not weak and
// 79 is; play type 6 moves the line to 70.
TEST_F(BLOCK_CHOICE_MATCH, SkillAtTheWeakLineIsNotWeak) {
  BLOCK_CONTEXT ctx{};
  ctx.shot_kind = 2;
  ctx.shooter.predicted[2] = -1000.0f;  // o = 0 from 243.84 cm on
  struct CASE {
    int32_t play_type, skill, weak;
  } cases[] = {{0, 80, 0}, {0, 79, 1}, {6, 70, 0}, {6, 69, 1}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    Util_GetGameRandomGenerator().Seed(77);
    const int32_t j = Util_RandomIntInRange(-10, 10);
    ASSERT_GE(j, -10);
    ASSERT_LE(j, 10);
    Util_GetGameRandomGenerator().Seed(77);
    Ratings(75, c.skill - j);
    BLOCK_OPTIONS o{};
    Anim_BuildBlockOptions(&o, actor_, actor_, &ctx);
    EXPECT_EQ(o.skill, c.skill) << c.play_type;
    EXPECT_EQ(o.weak, c.weak) << c.play_type << " " << c.skill;
  }
  // Kind 1 caps the block rating at 60; no shot kind keeps the ratings as they are.
  Ratings(95, 95);
  ctx.shot_kind = 1;
  BLOCK_OPTIONS o{};
  Anim_BuildBlockOptions(&o, actor_, actor_, &ctx);
  EXPECT_EQ(o.block_rating, 60);
  EXPECT_EQ(o.elite, 0);
  ctx.shot_kind = 2;
  Anim_BuildBlockOptions(&o, actor_, actor_, &ctx);
  EXPECT_EQ(o.elite, 1);
  ctx.shot_kind = 0;
  Anim_BuildBlockOptions(&o, actor_, actor_, &ctx);
  EXPECT_EQ(o.skill, 95);
  EXPECT_EQ(o.weak, 0);
}

// A block re-chooses only when the target moved 15.24 cm or more, and only once.
TEST_F(BLOCK_CHOICE_MATCH, RechoiceOnceAfterTheTargetMovedFarEnough) {
  WINDOW_CLIP clip(clip_fixture::Plain(31));
  std::vector<BLOCK_CANDIDATE_ROW> rows = {Row(clip.Clip(), 0, 0)};
  BLOCK_TABLE table{rows.data(), 1};
  Anim_SetBlockTable(&table);
  ASSERT_EQ(Anim_SwitchState(actor_, &StateMove112), 1);
  ANIM_STATE* st = actor_->anim_state;
  st->contact_flag = 0;
  ANIM_BLOCK_WORDS* w = Anim_BlockWords(st);
  std::memset(w, 0, sizeof *w);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->holder = nullptr;
  ball->state = 0;
  ball->position[0] = 0.0f;
  ball->position[1] = 250.0f;
  ball->position[2] = 100.0f;
  ball->position[3] = 1.0f;
  std::memset(ball->velocity, 0, sizeof ball->velocity);
  w->stored_target[0] = 15.0f;  // 15 cm away: the block is kept
  w->stored_target[1] = 250.0f;
  w->stored_target[2] = 100.0f;
  Anim_RechooseBlockOnTargetMove(actor_);
  EXPECT_EQ(w->rechoice_mark, 0);
  EXPECT_EQ(w->selection.row, nullptr);

  w->stored_target[0] = 15.3f;
  // Another category-0x0d state without the block attempt's exit is not one.
  static const ANIM_STATE_DESC kOtherBlock = {0x0d000000u};
  st->desc = &kOtherBlock;
  Anim_RechooseBlockOnTargetMove(actor_);
  EXPECT_EQ(w->rechoice_mark, 0);
  st->desc = &StateMove112;
  Anim_RechooseBlockOnTargetMove(actor_);
  EXPECT_EQ(w->rechoice_mark, 1);
  ASSERT_EQ(w->selection.row, &rows[0]);
  EXPECT_EQ(actor_->anim_player->layer_a->clip, clip.Clip());

  w->selection.row = nullptr;
  w->stored_target[0] = 100.0f;
  Anim_RechooseBlockOnTargetMove(actor_);
  EXPECT_EQ(w->selection.row, nullptr);  // the mark holds: no second re-choice
}

struct REACH_WORLD {
  int32_t writes = 0, hand = -1, mode = 0;
  float weight = 0;
} reach_world;

// The blocking hand follows the form's hand bit; the channel is written in
// mode 3 at full weight, 2 below, and never while reach is suppressed.
TEST_F(BLOCK_CHOICE_MATCH, HandReachWritesTheBlockingHandsChannel) {
  WINDOW_CLIP clip(clip_fixture::Plain(31));
  BLOCK_CANDIDATE_SERVICES sv{};
  sv.write_reach = [](GAME_ACTOR*, int32_t hand, const float*, float weight, int32_t mode, float out[4]) {
    ++reach_world.writes;
    reach_world.hand = hand;
    reach_world.mode = mode;
    reach_world.weight = weight;
    out[0] = 1.0f;
  };
  Anim_SetBlockCandidateServices(&sv);
  BLOCK_CANDIDATE_ROW row = Row(clip.Clip(), 0, 0);
  ANIM_STATE* st = actor_->anim_state;
  ANIM_LAYER* layer = actor_->anim_player->layer_a;
  ASSERT_NE(layer, nullptr);
  struct CASE {
    uint32_t flags;
    int32_t mirrored;
    float time;
    uint32_t suppress;
    int32_t writes, hand, mode;
  } cases[] = {
      {0x8, 0, 0.5f, 0, 1, 1, 3}, {0x8, 1, 0.5f, 0, 1, 0, 3}, {0x4, 1, 0.5f, 0, 1, 1, 3},
      {0x0, 0, 0.6f, 0, 1, 0, 2}, {0x0, 0, 0.2f, 0, 0, -1, 0}, {0x8, 0, 0.5f, 0x40, 0, -1, 0},
  };
  for (const CASE& c : cases) {
    reach_world = REACH_WORLD{};
    row.flags = c.flags;
    ANIM_BLOCK_WORDS* w = Anim_BlockWords(st);
    std::memset(w, 0, sizeof *w);
    w->selection.row = &row;
    w->selection.mirrored = c.mirrored;
    layer->clip = clip.Clip();
    layer->time = c.time;
    layer->rate = 1.0f;
    st->flag_word2 = c.suppress;
    EXPECT_EQ(Anim_UpdateBlockHandReach(actor_), c.writes);
    EXPECT_EQ(reach_world.hand, c.hand) << std::hex << c.flags << " " << c.mirrored;
    EXPECT_EQ(reach_world.mode, c.mode);
    if (c.writes) {
      EXPECT_EQ(w->reach_point[0], 1.0f);
    }
  }
  st->flag_word2 = 0;
  Anim_SetBlockCandidateServices(nullptr);
}


// A row with the vertical switch lifts the body by its adjustment over the
// row's window, turned into real time by the rate, from a cleared offset.
TEST_F(BLOCK_CHOICE_MATCH, VerticalAdjustSetsTheBodysRiseWindow) {
  WINDOW_CLIP clip(clip_fixture::Plain(31));
  std::vector<BLOCK_CANDIDATE_ROW> rows = {Row(clip.Clip(), 0, 0)};
  rows[0].vertical_adjust = 1;
  rows[0].vertical_range = 40.0f;
  rows[0].vertical_values[0] = 0.1f, rows[0].vertical_values[1] = 0.3f, rows[0].vertical_values[2] = 0.5f;
  rows[0].contact_offset[1] = 200.0f;  // 50 cm below the target
  BLOCK_TABLE table{rows.data(), 1};
  Anim_SetBlockTable(&table);
  BLOCK_CONTEXT ctx{};
  ctx.blocker.scale = 1.0f;
  ctx.blocker.position[3] = 1.0f;
  ctx.target[1] = 250.0f;
  ctx.target_time = 0.5f;
  BLOCK_OPTIONS o{};
  o.block_rating = 80;
  ROOT_MODIFIER& m = actor_->physics->root_modifier;
  m.height_offset = 12.0f, m.vertical_velocity = 3.0f, m.elapsed = 2.0f;
  BLOCK_SELECTION s{};
  ASSERT_EQ(Anim_ChooseBlockAnimation(&ctx, actor_, nullptr, &o, nullptr, &s), 1);
  ASSERT_NE(s.vertical_adjust, 0.0f);
  EXPECT_FLOAT_EQ(m.bump_height, s.vertical_adjust);
  EXPECT_FLOAT_EQ(m.bump_start, 0.1f / s.rate);
  EXPECT_FLOAT_EQ(m.bump_peak, 0.3f / s.rate);
  EXPECT_FLOAT_EQ(m.bump_end, 0.5f / s.rate);
  EXPECT_EQ(m.height_offset, 0.0f);
  EXPECT_EQ(m.vertical_velocity, 0.0f);
  EXPECT_EQ(m.elapsed, 0.0f);
  // Without the switch the body is left alone.
  rows[0].vertical_adjust = 0;
  m.bump_height = 0.0f;
  ASSERT_EQ(Anim_ChooseBlockAnimation(&ctx, actor_, nullptr, &o, nullptr, &s), 1);
  EXPECT_EQ(m.bump_height, 0.0f);
}

// The release time of the ball holder's root-driven clip: its event 40 at
// least 0.1 s ahead, only in the attacked half.
TEST_F(BLOCK_CHOICE_MATCH, ShooterReleaseTimeFromEventForty) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.flags |= ANIM_CLIP_ROOT_FACING;
  d.events = {{40, 0.5f, {}}};
  WINDOW_CLIP clip(d);
  GAME_BALL* ball = Ball_GetCurrentBall();
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float side = basket[2] < 0.0f ? -1.0f : 1.0f;
  Place(actor_, 0.0f, 600.0f * side);
  actor_->physics->facing = actor_->anim_player->heading;
  Anim_PlayOnActorSimple(actor_, clip.Clip(), 0.2f, 0.0f, 2.0f, 0, 1, 0, nullptr);
  float t = -1.0f;
  EXPECT_EQ(Anim_GetShooterReleaseTime(&t), 0) << "nobody holds the ball";
  Ball_SetHolder(ball, actor_);
  ASSERT_EQ(Anim_GetShooterReleaseTime(&t), 1);
  EXPECT_NEAR(t, 0.15f, 1e-5f);  // (0.5 - 0.2) / 2
  actor_->anim_player->layer_a->time = 0.31f;
  EXPECT_EQ(Anim_GetShooterReleaseTime(&t), 0) << "less than 0.1 s left";
  actor_->anim_player->layer_a->time = 0.2f;
  Place(actor_, 0.0f, -600.0f * side);
  EXPECT_EQ(Anim_GetShooterReleaseTime(&t), 0) << "in the other half";
  Ball_SetHolder(ball, nullptr);
}

// The flag goes on unless the clip's root (or, early in a blend, the body)
// moves faster than 45.72 cm/s.
TEST_F(BLOCK_CHOICE_MATCH, FlagIfSlowByTheClipsRootSpeed) {
  CLIP_DESCRIPTION slow = clip_fixture::Plain(31), fast = clip_fixture::Plain(31);
  slow.flags |= ANIM_CLIP_ROOT_FACING;
  fast.flags |= ANIM_CLIP_ROOT_FACING;
  for (uint32_t k = 0; k < 31; ++k) {
    slow.root_keys[k].z = 1.5f * static_cast<float>(k);  // 45 cm/s
    fast.root_keys[k].z = 1.6f * static_cast<float>(k);  // 48 cm/s
  }
  WINDOW_CLIP slow_clip(slow), fast_clip(fast);
  struct CASE {
    const ANIM_CLIP* clip;
    float body_speed;
    int32_t flagged;
  } cases[] = {{slow_clip.Clip(), 0.0f, 1}, {fast_clip.Clip(), 0.0f, 0}};
  for (const CASE& c : cases) {
    Anim_SetClip(actor_, c.clip, 0.5f, 1.0f);
    actor_->scale = 1.0f;
    uint32_t a = 0, b = 0x10;
    Anim_AddFlagIfSlow(actor_, 0x4, &a, &b);
    EXPECT_EQ(a, c.flagged ? 0x4u : 0u);
    EXPECT_EQ(b, c.flagged ? 0x14u : 0x10u);
  }
  // Early in a blend from the slow clip the body's speed decides.
  Anim_SetClip(actor_, slow_clip.Clip(), 0.5f, 1.0f);
  Anim_PlayOnActorSimple(actor_, fast_clip.Clip(), 0.5f, 0.2f, 1.0f, 0, 1, 0, nullptr);
  actor_->physics->velocity[0] = 0.0f;
  actor_->physics->velocity[2] = 10.0f;
  uint32_t a = 0;
  Anim_AddFlagIfSlow(actor_, 0x4, &a, nullptr);
  EXPECT_EQ(a, 0x4u) << "the body is slow although the clip is fast";
  actor_->physics->velocity[2] = 100.0f;
  a = 0;
  Anim_AddFlagIfSlow(actor_, 0x4, &a, nullptr);
  EXPECT_EQ(a, 0u);
}

}  // namespace block_choice_test
