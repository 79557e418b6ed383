#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/play_table.h"
#include "gameplay/behavior/behavior_game_order.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_tables.h"
#include "gameplay/behavior/set_play_spot_rows.h"
#include "gameplay/courteval/play_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/teamai/slot_states.h"
#include "tests/support/match_fixture.h"
#include "tools/behavior/behavior_table_writer.h"

namespace set_play_spot_rows_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kFree = {0x01000000u};

uint32_t Pack(int32_t x, int32_t z) {
  return ((static_cast<uint32_t>(x) & 0xFFFu) << 8) | ((static_cast<uint32_t>(z) & 0xFFFu) << 20);
}

class SET_PLAY_SPOT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);
    GameType_SetState(GAMETYPE_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -700.0f + 250.0f * s, 0.0f);
      Place(Slot(Away(), s), -700.0f + 250.0f * s, -1300.0f);
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->anim_state->desc = &kFree;
    rows = static_cast<BALL_PLAY_ROW*>(Window_AllocPages(sizeof(BALL_PLAY_ROW) * 2, 1));
    rows[0] = BALL_PLAY_ROW{1, 0, 0, {}};
    rows[1] = BALL_PLAY_ROW{1, 0, 0, {}};
    // The last of two packed words names (x 20, z 30) x scales (10, 20).
    rows[0].words[0] = Pack(5, 5);
    rows[0].words[1] = Pack(20, 30);
    Ball_SetPlayTable(rows, 2);
    BEHAVIOR_TABLES tables = BehaviorTableWriter_DefaultTables();
    const std::vector<uint8_t> file = BehaviorTableWriter_Write(tables);
    ASSERT_EQ(Behavior_InstallTables(file.data(), file.size()), 1);
    a = Slot(Home(), 3);
    dir = static_cast<float>(Actor_GetAttackDirection(a->team));
  }
  void TearDown() override {
    Behavior_ResetTables();
    Ball_SetPlayTable(nullptr, 0);
    Window_FreePages(rows, sizeof(BALL_PLAY_ROW) * 2);
    TeamAI_SetRecordKind(0, 0);
    TeamAI_SetRecordKind(1, 0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  void Words(BEHAVIOR_SET_PLAY_POINT_WORDS* w, int32_t mode) const {
    w->list = Window_ToOffset(&rows[0].words[0]);
    w->count = 2;
    w->scale_x = 10.0f;
    w->scale_z = 20.0f;
    w->mode = mode;
  }
  // One AI tick of the whole control pass.
  static void Frame() {
    GameTimer_StepRoot(1.0f / 60.0f);
    Actor_UpdateAllControl(-1);
  }
  // The stick heading from the actor toward a court point.
  int32_t HeadingTo(float x, float z) const {
    const float* p = a->physics->position;
    return static_cast<int32_t>(Util_Atan2Angle16(x - p[0], z - p[2])) & 0xFFFF;
  }
  BALL_PLAY_ROW* rows = nullptr;
  GAME_ACTOR* a = nullptr;
  float dir = 1.0f;
};

TEST_F(SET_PLAY_SPOT_TEST, ThePlayPointTakesTheAttackDirectionOnZAndOnXOutsideModesOneAndThree) {
  const struct {
    int32_t mode;
    bool x_turns;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
  for (GAME_ACTOR* who : {Slot(Home(), 3), Slot(Away(), 3)}) {
    const float d = static_cast<float>(Actor_GetAttackDirection(who->team));
    for (const auto& c : cases) {
      BEHAVIOR_SET_PLAY_POINT_WORDS w;
      Words(&w, c.mode);
      float out[4];
      ASSERT_EQ(Behavior_GetSetPlayPoint(who, &w, out), 1);
      EXPECT_EQ(out[0], c.x_turns ? 200.0f * d : 200.0f) << c.mode;
      EXPECT_EQ(out[2], 600.0f * d) << c.mode;
    }
  }
}

TEST_F(SET_PLAY_SPOT_TEST, ACountOfZeroOrAListOutsideThePlayTableEndsEachRowUnread) {
  const uint32_t first = Window_ToOffset(&rows[0].words[0]);
  const struct {
    uint32_t list;
    int32_t count;
  } cases[] = {
      {first, 0},
      {first, -1},
      {first, 1000},                                 // runs past the table
      {Window_ToOffset(&rows[1].words[7]) + 4u, 1},  // just past the last row
      {0u, 1},                                       // no list
  };
  for (const BEHAVIOR_DESC* row :
       {&BEHAVIOR_SET_PLAY_POSITION, &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL, &BEHAVIOR_SET_PLAY_SPOT}) {
    BEHAVIOR_SET_PLAY_SPOT_PARAMS p{};
    for (const auto& c : cases) {
      p.point.list = c.list;
      p.point.count = c.count;
      a->controller->stick_magnitude = -1.0f;
      EXPECT_EQ(row->update(a, &p), BEHAVIOR_POP) << c.list << " " << c.count;
      EXPECT_EQ(a->controller->stick_magnitude, -1.0f) << "nothing steered";
    }
    // An empty table refuses every list.
    Words(&p.point, 0);
    Ball_SetPlayTable(nullptr, 0);
    EXPECT_EQ(row->update(a, &p), BEHAVIOR_POP);
    Ball_SetPlayTable(rows, 2);
  }
}

TEST_F(SET_PLAY_SPOT_TEST, ThePositionRunsSlowOnlyInTheApproachModeNearACentralPoint) {
  // Against the plain steer to the point: the approach mode caps it at 0.625
  // within 152.4 of the point, no other mode does.
  BEHAVIOR_SET_PLAY_POSITION_PARAMS p{};
  const struct {
    int32_t mode;
    float off;  // along the court from the point
    bool capped;
  } cases[] = {{2, 150.0f, true}, {2, 160.0f, false}, {0, 150.0f, false}, {1, 150.0f, false}};
  for (const auto& c : cases) {
    Words(&p.point, c.mode);
    float point[4] = {c.mode == 1 ? 200.0f : 200.0f * dir, 0.0f, 600.0f * dir, 1.0f};
    Place(a, point[0], point[2] - c.off * dir);
    Rules_SteerActorTo(a, point, 1.0f, 0.0f, 1);
    const float plain = a->controller->stick_magnitude;
    EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION.update(a, &p), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, c.capped ? std::min(plain, 0.625f) : plain)
        << c.mode << " " << c.off;
    if (c.capped) EXPECT_LT(a->controller->stick_magnitude, plain);
  }
}

TEST_F(SET_PLAY_SPOT_TEST, TheHolderNearThePointStopsSprintingAndTheTwinEndsOnTheOtherSidesBall) {
  BEHAVIOR_SET_PLAY_POSITION_PARAMS p{};
  Words(&p.point, 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const struct {
    float off;
    bool holds;
    uint32_t sprint;
  } cases[] = {{300.0f, true, 0u}, {320.0f, true, 1u}, {300.0f, false, 1u}};
  for (const auto& c : cases) {
    Ball_SetHolder(ball, c.holds ? a : Slot(Home(), 1));
    Place(a, 200.0f * dir, 600.0f * dir - c.off * dir);
    a->controller->buttons |= 1u;
    EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION.update(a, &p), BEHAVIOR_STAY);
    EXPECT_EQ(a->controller->buttons & 1u, c.sprint) << c.off << " " << c.holds;
  }
  // The twin releases sprint in any case and ends once the other side has the ball.
  a->controller->buttons |= 1u;
  EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION_OWN_BALL.update(a, &p), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->buttons & 1u, 0u);
  Ball_SetHolder(ball, Slot(Away(), 1));
  EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION_OWN_BALL.update(a, &p), BEHAVIOR_POP_AND_RUN);
  EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION.update(a, &p), BEHAVIOR_STAY) << "the first row keeps going";
}

TEST_F(SET_PLAY_SPOT_TEST, ThePhasedSpotsStartNearTheBasketAndTakeTheSpotRow) {
  const BEHAVIOR_TABLES* t = Behavior_GetTables();
  ASSERT_GE(t->spot_count, 4);
  CourtEval_GetPlayRecord(a->team->side_index)->set_play_kind = 2;
  BEHAVIOR_SET_PLAY_SPOT_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_SET_PLAY_SPOT_PARAMS>(Behavior_Push(a, &BEHAVIOR_SET_PLAY_SPOT));
  Words(&p->point, 0);
  // Far from the basket phase 0 runs to the play's point.
  Place(a, 0.0f, 0.0f);
  p->spot_index = 2;
  p->w24 = 7;
  EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 0);
  EXPECT_EQ(a->controller->stick_angle, HeadingTo(200.0f * dir, 600.0f * dir));
  // Within 304.8 of the basket phase 2 takes the row of word 19.
  const struct {
    int32_t index;
    bool x_turns;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    p->phase = 0;
    p->spot_index = c.index;
    Place(a, 0.0f, dir * (ACTOR_BASKET_Z - 300.0f));
    EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_STAY);
    EXPECT_EQ(p->phase, 2);
    EXPECT_EQ(p->w24, 0);
    EXPECT_EQ(p->spot[0], t->spots[c.index].x);
    EXPECT_EQ(p->spot[2], t->spots[c.index].z);
    const float x = c.x_turns ? t->spots[c.index].x * dir : t->spots[c.index].x;
    EXPECT_EQ(a->controller->stick_angle, HeadingTo(x, t->spots[c.index].z * dir)) << c.index;
  }
  // A spot index past the rows ends the row; so does another play kind than 2 in phase 0 there.
  p->phase = 0;
  p->spot_index = t->spot_count;
  EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_POP);
  CourtEval_GetPlayRecord(a->team->side_index)->set_play_kind = 0;
  EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 0) << "no phased spots outside kind 2";
}

TEST_F(SET_PLAY_SPOT_TEST, ThePhasedSpotsEndOnAnotherPlayStateOrTheOtherSidesBall) {
  BEHAVIOR_SET_PLAY_SPOT_PARAMS p{};
  Words(&p.point, 0);
  const struct {
    int32_t state;
    int32_t holder_side;  // -1 none
    int32_t result;
  } cases[] = {{0, -1, BEHAVIOR_STAY}, {2, 0, BEHAVIOR_STAY}, {5, -1, BEHAVIOR_POP_AND_RUN},
               {6, 0, BEHAVIOR_POP_AND_RUN}, {2, 1, BEHAVIOR_POP_AND_RUN}};
  for (const auto& c : cases) {
    TeamAI_SetRecordKind(a->team->side_index, c.state);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder_side < 0 ? nullptr : Slot(c.holder_side == 0 ? Home() : Away(), 1));
    EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, &p), c.result) << c.state << " " << c.holder_side;
  }
}

TEST_F(SET_PLAY_SPOT_TEST, ThePlayersOfASetPlayRunToTheirPointsInAMatchFrame) {
  // Two players take the twin and the phased spots; a frame of the whole
  // control pass steers both toward the play's point.
  for (GAME_ACTOR* who : {Slot(Home(), 3), Slot(Home(), 4)}) {
    Behavior_ClearStack(who);
    BEHAVIOR_ENTRY* e = Behavior_Push(who, who == Slot(Home(), 3) ? &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL
                                                                  : &BEHAVIOR_SET_PLAY_SPOT);
    ASSERT_NE(e, nullptr);
    Words(Behavior_GetParams<BEHAVIOR_SET_PLAY_POINT_WORDS>(e), 0);
  }
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Frame();
  for (GAME_ACTOR* who : {Slot(Home(), 3), Slot(Home(), 4)}) {
    a = who;
    EXPECT_NE(Behavior_GetTop(who), nullptr);
    EXPECT_EQ(who->controller->stick_angle, HeadingTo(200.0f * dir, 600.0f * dir));
  }
  // The other side takes the ball: the twin leaves, the phased spots too.
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  Frame();
  for (GAME_ACTOR* who : {Slot(Home(), 3), Slot(Home(), 4)}) {
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(who);
    EXPECT_TRUE(!top || (top->row != &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL && top->row != &BEHAVIOR_SET_PLAY_SPOT));
  }
}

}  // namespace set_play_spot_rows_test
