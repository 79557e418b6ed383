#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/anim_predicates.h"
#include "gameplay/anim/block_choice.h"
#include "league/game_mode/game_settings.h"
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

class BLOCK_CHOICE_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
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
  st->refusal_flag = 0;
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
  Anim_RechooseBlockOnTargetMove(actor_);
  EXPECT_EQ(w->rechoice_mark, 1);
  ASSERT_EQ(w->selection.row, &rows[0]);
  EXPECT_EQ(actor_->anim_player->layer_a->clip, clip.Clip());

  w->selection.row = nullptr;
  w->stored_target[0] = 100.0f;
  Anim_RechooseBlockOnTargetMove(actor_);
  EXPECT_EQ(w->selection.row, nullptr);  // the mark holds: no second re-choice
}

}  // namespace block_choice_test
