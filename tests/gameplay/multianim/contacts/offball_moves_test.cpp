#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/offball_moves.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace offball_moves_test {
namespace {

using clip_fixture::Plain;
using match_fixture::GAME_START_TEST;

constexpr float kFrame = 1.0f / 60.0f;

// n keys at 30 a second travelling `travel` cm along z.
CLIP_DESCRIPTION Travel(uint32_t n, float travel) {
  CLIP_DESCRIPTION d = Plain(n);
  for (uint32_t k = 0; k < n; ++k) d.root_keys[k].z = travel * static_cast<float>(k) / static_cast<float>(n - 1);
  return d;
}

TEST(OffBallMoves, ZonesAndMasksMirrorByPairsAndTheMiddleStays) {
  const int32_t zones[][2] = {{4, 5}, {5, 4}, {11, 10}, {12, 12}, {13, 14}, {20, 19}, {3, 3}, {21, 21}, {-1, -1}};
  for (const auto& z : zones) EXPECT_EQ(MultiAnim_MirrorZone(z[0]), z[1]) << z[0];
  EXPECT_EQ(MultiAnim_MirrorZoneMask(1u << 4), 1u << 5);
  EXPECT_EQ(MultiAnim_MirrorZoneMask(1u << 19), 1u << 20);
  EXPECT_EQ(MultiAnim_MirrorZoneMask((1u << 12) | (1u << 2) | (1u << 21)), (1u << 12) | (1u << 2) | (1u << 21));
  EXPECT_EQ(MultiAnim_MirrorZoneMask(0x1feff0u), 0x1feff0u);  // every pair both ways
}

TEST(OffBallMoves, TheDefaultTablesHaveTheirRowCountsAndNameNoClip) {
  const int32_t counts[OFFBALL_MOVE_KINDS] = {0, 0, 0, 24, 0, 0, 45, 45, 0, 0};
  MultiAnim_ResolveOffBallMoves();
  for (int32_t k = 0; k < OFFBALL_MOVE_KINDS; ++k) {
    const MULTIANIM_OFFBALL_MOVE_TABLE t = MultiAnim_GetOffBallMoveTable(k);
    EXPECT_EQ(t.count, counts[k]) << k;
    for (int32_t i = 0; i < t.count; ++i) {
      EXPECT_EQ(t.rows[i].kind, k);
      EXPECT_EQ(t.rows[i].ref.animation.get(), nullptr);
    }
  }
  EXPECT_EQ(MultiAnim_GetSpecialMoveTable().count, 10);
}

TEST(OffBallMoves, ResolvingMeasuresTheTravelAndMirrorsOnlyMirroredRows) {
  clip_fixture::WINDOW_CLIP clip(Travel(31, 200.0f));
  MULTIANIM_OFFBALL_MOVE_ROW rows[3] = {};
  rows[0].ref = {0x1234u, {}};
  rows[0].ref.animation = clip.Clip();
  rows[0].zone = 4;
  rows[0].ball_zones = 1u << 4;
  rows[0].flags = OFFBALL_MOVE_MIRRORED;
  rows[1] = rows[0];
  rows[1].zone = 12;
  rows[1].ball_zones = (1u << 12) | (1u << 6);
  rows[2] = rows[0];
  rows[2].flags = 0;
  rows[2].ref.name_hash = ANIM_NO_ANIMATION_HASH;  // the none hash: no resource
  MultiAnim_ResolveMoveTable(3, rows);
  EXPECT_NEAR(rows[0].travel[2], 200.0f, 0.5f);
  EXPECT_EQ(rows[0].travel_angle, 0);
  EXPECT_EQ(rows[0].zone, 5);
  EXPECT_EQ(rows[0].ball_zones, 1u << 5);
  EXPECT_EQ(rows[1].zone, 12);
  EXPECT_EQ(rows[1].ball_zones, (1u << 12) | (1u << 7));
  EXPECT_EQ(rows[2].ref.animation.get(), nullptr);
  EXPECT_EQ(rows[2].zone, 4);
}

int32_t g_zone = 4, g_ball_zone = 9, g_drift = 0;

class OffBallMoveGame : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    MULTIANIM_SEAMS s{};
    s.Rules_GetZoneOfPoint = [](const float p[4], float margin) {
      return margin < 0.0f && p[1] < 1.0f ? g_zone : g_ball_zone;
    };
    s.Player_GetOffBallMoveKind = [](const GAME_ACTOR*) { return 6; };
    s.Actor_PassesDriftTest = [](const GAME_ACTOR*) { return g_drift; };
    MultiAnim_SetSeams(&s);
    g_zone = 4, g_ball_zone = 9, g_drift = 0;
    StartLiveGame(7);
    cutter_ = Slot(Home(), 3);
    Place(cutter_, 0.0f, 500.0f);
    cutter_->physics->position[1] = 0.0f;
    Anim_TurnActorTo(cutter_, 0);  // body and animation facing +z
    Ball_GetCurrentBall()->position[1] = 100.0f;  // the ball's zone comes from the second answer
  }
  void TearDown() override {
    MultiAnim_SetOffBallMoveTables(nullptr, nullptr);
    MultiAnim_SetSeams(nullptr);
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  // Four rows of kind 6 starting in zone 4 with the ball in zone 9, each
  // travelling 200 cm straight ahead in 1 s.
  void InstallRows(uint32_t flags0 = 0) {
    for (MULTIANIM_OFFBALL_MOVE_ROW& r : rows_) {
      r = MULTIANIM_OFFBALL_MOVE_ROW{};
      r.ref = {0x1234u, {}};
      r.ref.animation = clip_.Clip();
      r.kind = 6;
      r.zone = 4;
      r.ball_zones = 1u << 9;
    }
    rows_[0].flags = flags0;
    MultiAnim_ResolveMoveTable(4, rows_);
    tables_[6] = {rows_, 4};
    MultiAnim_SetOffBallMoveTables(tables_, &special_);
  }
  clip_fixture::WINDOW_CLIP clip_{Travel(31, 200.0f)};
  MULTIANIM_OFFBALL_MOVE_ROW rows_[4] = {};
  MULTIANIM_OFFBALL_MOVE_TABLE tables_[OFFBALL_MOVE_KINDS] = {};
  MULTIANIM_OFFBALL_MOVE_TABLE special_ = {};
  GAME_ACTOR* cutter_ = nullptr;
};

TEST_F(OffBallMoveGame, PlacementTurnsTheTravelOntoThePointAndTheChoiceKeepsItsLimits) {
  InstallRows();
  const float reach = 200.0f * cutter_->scale;  // the travel at his scale
  const float ahead[4] = {0.0f, 0.0f, 500.0f + reach, 1.0f};
  int32_t turn = 1;
  float error[4];
  EXPECT_NEAR(MultiAnim_PlaceMoveStart(&rows_[1], cutter_, ahead, &turn, error), 0.8f, 1e-4f);
  EXPECT_EQ(turn, 0);
  EXPECT_NEAR(error[0], 0.0f, 0.5f);
  EXPECT_NEAR(error[2], 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(error[3], 0.8f);
  const float s120 = 0.8660254f, c120 = -0.5f;
  struct CASE {
    float x, z;
    int32_t zone, ball_zone;
    bool chosen;
  } cases[] = {
      {0.0f, 500.0f + reach, 4, 9, true},
      {0.0f, 500.0f + reach + 48.0f, 4, 9, true},   // 60 cm of error a second of play
      {0.0f, 500.0f + reach + 49.5f, 4, 9, false},  // a little more
      {reach, 500.0f, 4, 9, true},                  // a right turn of 90 degrees
      {reach * s120, 500.0f + reach * c120, 4, 9, false},  // 120 degrees
      {0.0f, 500.0f + reach, 5, 9, false},  // another start zone
      {0.0f, 500.0f + reach, 4, 8, false},  // the ball elsewhere
  };
  for (const CASE& c : cases) {
    g_zone = c.zone;
    g_ball_zone = c.ball_zone;
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(MultiAnim_ChooseOffBallMove(cutter_, p, 0, 0) != nullptr, c.chosen) << c.x << " " << c.z;
  }
  // The special table is asked only with the flag, and it is empty here.
  EXPECT_EQ(MultiAnim_ChooseOffBallMove(cutter_, ahead, 1, 0), nullptr);
}

TEST_F(OffBallMoveGame, ATallHeavyPlayerNeverGetsTheRowsBarredToTallPlayers) {
  InstallRows(OFFBALL_MOVE_NOT_TALL | OFFBALL_MOVE_NOT_RESTRICTED);
  const float ahead[4] = {0.0f, 0.0f, 500.0f + 200.0f * cutter_->scale, 1.0f};
  PLAYERDATA* row = Actor_GetPlayerRow(cutter_);
  ASSERT_NE(row, nullptr);
  const PLAYERDATA saved = *row;  // the rows are shared by the process's matches
  row->height_cm = 206.0f;
  row->weight_lb = 240.0f;
  for (int32_t i = 0; i < 64; ++i) {
    EXPECT_NE(MultiAnim_ChooseOffBallMove(cutter_, ahead, 0, 0), &rows_[0]);
    EXPECT_NE(MultiAnim_ChooseOffBallMove(cutter_, ahead, 0, 1), &rows_[0]);
  }
  row->height_cm = 190.0f;
  int32_t first = 0;
  for (int32_t i = 0; i < 64; ++i) first += MultiAnim_ChooseOffBallMove(cutter_, ahead, 0, 0) == &rows_[0];
  EXPECT_GT(first, 0);  // a uniform choice reaches the first row too
  for (int32_t i = 0; i < 64; ++i) EXPECT_NE(MultiAnim_ChooseOffBallMove(cutter_, ahead, 0, 1), &rows_[0]);
  *row = saved;
}

// In the frame: with the ball loose the cutter who has arrived leaves the
// move 0.2 to 0.6 s later.
TEST_F(OffBallMoveGame, ALooseBallEndsTheMoveAfterArrivalWithinItsHold) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  ball->state = 7;
  Anim_SwitchState(cutter_, &MULTIANIM_STATE_OFFBALL_MOVE);
  cutter_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  MULTIANIM_OFFBALL_MOVE_WORDS* w = Anim_StateParams<MULTIANIM_OFFBALL_MOVE_WORDS>(cutter_->anim_state);
  *w = MULTIANIM_OFFBALL_MOVE_WORDS{};
  w->wanted[0] = cutter_->physics->position[0];
  w->wanted[2] = cutter_->physics->position[2] + 100.0f;
  w->start_zone = 30;
  int32_t heading = -1;
  float distance = 0.0f;
  EXPECT_EQ(MultiAnim_GetOffBallMoveTarget(cutter_, &heading, &distance), 1);
  EXPECT_EQ(heading, 0);
  EXPECT_NEAR(distance, 100.0f, 1e-3f);
  const float start = GameTimer_GetRootSeconds();
  float left = -1.0f;
  for (int32_t f = 0; f < 60 && left < 0.0f; ++f) {
    cutter_->physics->previous_position[0] = cutter_->physics->position[0];
    cutter_->physics->previous_position[2] = cutter_->physics->position[2];
    Player_StepGameFrame(kFrame);
    if (!MultiAnim_IsInOffBallMove(cutter_) || !(cutter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK))
      left = GameTimer_GetRootSeconds() - start;
  }
  EXPECT_GE(left, 0.2f);
  EXPECT_LE(left, 0.6f + 2.0f * kFrame);
}

TEST_F(OffBallMoveGame, WatchingTheHolderTheMoveUnlocksBackInItsStartZone) {
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  // Inside the arc of the basket the home side attacks.
  Place(Slot(Home(), 1), 0.0f, 1200.0f * static_cast<float>(Actor_GetAttackDirection(Home())));
  Anim_SwitchState(cutter_, &MULTIANIM_STATE_OFFBALL_MOVE);
  cutter_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  MULTIANIM_OFFBALL_MOVE_WORDS* w = Anim_StateParams<MULTIANIM_OFFBALL_MOVE_WORDS>(cutter_->anim_state);
  *w = MULTIANIM_OFFBALL_MOVE_WORDS{};
  w->wanted[2] = 2000.0f;
  w->start_zone = 5;
  MultiAnim_UpdateOffBallMove(cutter_);
  EXPECT_TRUE(cutter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  w->start_zone = 4;
  MultiAnim_UpdateOffBallMove(cutter_);
  EXPECT_FALSE(cutter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
}

TEST_F(OffBallMoveGame, TheFinishRestsTheStickAndClearsThePendingMove) {
  Anim_SwitchState(cutter_, &MULTIANIM_STATE_OFFBALL_MOVE);
  cutter_->controller->stick_magnitude = 0.8f;
  cutter_->anim_state->pending_move = 47;
  cutter_->anim_state->pending_move_argument = 3;
  MultiAnim_FinishOffBallMove(cutter_, nullptr);
  EXPECT_EQ(cutter_->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(cutter_->anim_state->pending_move, 0);
  EXPECT_EQ(cutter_->anim_state->pending_move_argument, 0);
  EXPECT_FALSE(MultiAnim_IsInOffBallMove(cutter_));
}

}  // namespace
}  // namespace offball_moves_test
