#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace held_ball_followup_test {
namespace {

using match_fixture::MATCH_TEST;

struct CALL {
  uint32_t mask, value;
};
std::vector<CALL> g_calls;
int32_t g_match_on_call = -1;  // the call (0-based) that finds row 3
int32_t g_facing_offset = 1;
float g_stick = 0.0f;
int32_t g_singles = 0;

class HeldBallFollowUp : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_calls.clear();
    g_match_on_call = -1, g_facing_offset = 1, g_stick = 0.0f, g_singles = 0;
    MULTIANIM_SEAMS s{};
    s.Ball_MatchFollowUpRow = [](GAME_ACTOR*, MULTIANIM_FOLLOW_UP_REQUEST*, const MULTIANIM_FOLLOW_UP_ROW*,
                                 int32_t count, uint32_t mask, uint32_t value) {
      EXPECT_EQ(count, MULTIANIM_FOLLOW_UP_ROWS);
      g_calls.push_back({mask, value});
      return static_cast<int32_t>(g_calls.size()) - 1 == g_match_on_call ? 3 : -1;
    };
    s.Ball_GetSlotFacingOffset = [](const GAME_ACTOR*) { return g_facing_offset; };
    s.Input_GetUserEntry = [](int32_t, int32_t entry) { return entry == 5 ? g_stick : 0.0f; };
    s.Ball_StartFollowUpSingle = [](GAME_ACTOR*, MULTIANIM_FOLLOW_UP_REQUEST*, const MULTIANIM_FOLLOW_UP_ROW*) {
      ++g_singles;
    };
    MultiAnim_SetSeams(&s);
    p_ = Slot(Home(), 1);
    row_ = *Actor_GetPlayerRow(p_);
    RULES_STATE* r = Rules_GetState();
    saved_clock_ = r->game_clock.value;
    r->game_clock.value = 300.0f;
    r->shot_clock.value = 20.0f;
  }
  void TearDown() override {
    *Actor_GetPlayerRow(p_) = row_;
    Rules_GetState()->game_clock.value = saved_clock_;
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  uint32_t Mask() {
    uint32_t m = 0, v = 0;
    EXPECT_EQ(MultiAnim_BuildHeldBallMask(p_, &m, &v), 1);
    EXPECT_EQ(m & v, v);  // the value never sets a bit the mask does not test
    return m;
  }
  GAME_ACTOR* p_ = nullptr;
  PLAYERDATA row_{};
  float saved_clock_ = 0.0f;
};

TEST_F(HeldBallFollowUp, SizeSelectsTheBigRowsFrom206And231) {
  const struct {
    float height, weight;
    uint32_t bit;
  } rows[] = {{206.0f, 231.0f, HELD_BALL_BIG}, {231.0f, 231.0f, HELD_BALL_BIG}, {205.0f, 231.0f, HELD_BALL_NOT_BIG},
              {206.0f, 230.0f, HELD_BALL_NOT_BIG}};
  for (const auto& r : rows) {
    Actor_GetPlayerRow(p_)->height_cm = r.height;
    Actor_GetPlayerRow(p_)->weight_lb = r.weight;
    const uint32_t m = Mask();
    EXPECT_EQ(m & (HELD_BALL_BIG | HELD_BALL_NOT_BIG), r.bit) << r.height << " " << r.weight;
  }
}

TEST_F(HeldBallFollowUp, AHumanStickBelowPointEightSetsNoStickBit) {
  p_->controller->user_slot = 0;
  p_->controller->assist_flags = 0;
  const struct {
    float stick;
    int32_t offset;
    uint32_t bits;
  } rows[] = {{0.5f, 1, 0u}, {0.8f, 1, HELD_BALL_STICK_POSITIVE}, {0.9f, 0, HELD_BALL_STICK_OTHER}};
  for (const auto& r : rows) {
    g_stick = r.stick, g_facing_offset = r.offset;
    EXPECT_EQ(Mask() & (HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER), r.bits) << r.stick;
  }
  p_->controller->user_slot = -1;  // the computer always steers
  g_stick = 0.0f, g_facing_offset = 1;
  EXPECT_NE(Mask() & HELD_BALL_STICK_POSITIVE, 0u);
}

TEST_F(HeldBallFollowUp, TheFallbackDropsTheStickAndHeightBits) {
  p_->controller->user_slot = -1;
  EXPECT_EQ(MultiAnim_StartHeldBallFollowUp(p_, 0x13), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_NE(g_calls[0].mask & HELD_BALL_STICK_POSITIVE, 0u);
  EXPECT_EQ(g_calls[1].mask & (HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER), 0u);
  EXPECT_EQ(g_calls[1].value & HELD_BALL_HIGH, 0u);
  EXPECT_EQ(g_calls[1].mask & ~(HELD_BALL_STICK_POSITIVE | HELD_BALL_STICK_OTHER), g_calls[0].mask & ~0x60u);
  EXPECT_EQ(g_singles, 0);
}

TEST(HeldBallRows, TheHandIndexFollowsTheHandBitsThenTheRowFlags) {
  MULTIANIM_FOLLOW_UP_ROW r{};
  const struct {
    uint32_t row_flags;
    int32_t two_actor;
    uint32_t hands;
    int32_t index;
  } rows[] = {{0u, 0, 0u, 8},        {4u, 1, 0u, 4},        {4u, 0, 0u, 8},         {8u, 0, 0u, 4},
              {8u, 1, 0u, 8},        {4u, 1, 0x400000u, 8}, {0u, 0, 0x800000u, 4}, {0u, 0, 0xc00000u, 8}};
  for (const auto& c : rows) {
    r.row_flags = c.row_flags;
    EXPECT_EQ(MultiAnim_GetRowHandIndex(&r, c.two_actor, c.hands), c.index) << c.row_flags << " " << c.hands;
  }
}

// The match frame: the holding clip ends and its finish starts the row the
// matcher found on the fallback.
TEST_F(HeldBallFollowUp, TheHoldingStatesFinishStartsTheFollowUp) {
  Ball_SetHolder(Ball_GetCurrentBall(), p_);
  p_->anim_state->desc = &ANIM_STATE_STANDING_WITH_BALL;
  g_match_on_call = 1;
  ANIM_STATE_STANDING_WITH_BALL.finish(p_, nullptr);
  EXPECT_EQ(g_singles, 1);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_NE(g_calls[0].mask & HELD_BALL_HOLDING, 0u);
  const MULTIANIM_FOLLOW_UP_REQUEST* r = MultiAnim_GetFollowUpRequest();
  EXPECT_EQ(r->player, p_);
  EXPECT_EQ(r->row, &MULTIANIM_FOLLOW_UP_TABLE[3]);
}

// What the start writes into the player's record: a holder's target
// survives while his record is a started follow-up's (another state's
// record takes the row's, here none: zero), the
// row's headings as 16-bit angles, and the physics target kept at the
// start position unless the row keeps its own.
TEST_F(HeldBallFollowUp, TheStartWritesTheRecordAndKeepsTheTarget) {
  Ball_SetHolder(Ball_GetCurrentBall(), p_);
  MULTIANIM_FOLLOW_UP_ROW& row = MULTIANIM_FOLLOW_UP_TABLE[3];
  const MULTIANIM_FOLLOW_UP_ROW saved = row;
  row.headings_deg[0] = 90.0f, row.headings_deg[1] = -45.0f;
  const ANIM_STATE_DESC* other = p_->anim_state->desc;
  const struct {
    const ANIM_STATE_DESC* state;
    uint32_t row_flags;
    float target_x;
    int32_t kept;
  } cases[] = {{&ANIM_STATE_STANDING_WITH_BALL, 0u, 5.0f, 1}, {other, 0u, 0.0f, 1}, {other, 2u, 0.0f, 0}};
  for (const auto& c : cases) {
    p_->anim_state->desc = c.state;
    row.row_flags = c.row_flags;
    p_->physics->target_kept = 0;
    MULTIANIM_FOLLOW_UP_PARTICIPANT* q = MultiAnim_GetFollowUpParticipant(p_);
    *q = MULTIANIM_FOLLOW_UP_PARTICIPANT{};
    q->rows = MULTIANIM_FOLLOW_UP_TABLE;
    q->request.player = p_;
    q->common.target[0] = 5.0f, q->common.target[3] = 1.0f;
    q->common.progress = 0.7f;
    g_calls.clear(), g_match_on_call = 0;
    ASSERT_EQ(MultiAnim_StartHeldBallFollowUp(p_, 0), 1);
    q = MultiAnim_GetFollowUpParticipant(p_);
    EXPECT_FLOAT_EQ(q->common.target[0], c.target_x) << c.row_flags;
    EXPECT_FLOAT_EQ(q->common.progress, 0.0f);
    EXPECT_EQ(q->request.player, p_);
    EXPECT_EQ(q->request.row, &row);
    EXPECT_EQ(q->rows, MULTIANIM_FOLLOW_UP_TABLE);
    EXPECT_EQ(q->headings[0], 0x4000);
    EXPECT_EQ(q->headings[1], -0x2000);
    EXPECT_EQ(p_->physics->target_kept, c.kept) << c.row_flags;
    if (c.kept) EXPECT_FLOAT_EQ(p_->physics->kept_target[2], p_->physics->position[2]);
  }
  row = saved;
  p_->anim_state->desc = other;
  p_->physics->target_kept = 0;
}

}  // namespace
}  // namespace held_ball_followup_test
