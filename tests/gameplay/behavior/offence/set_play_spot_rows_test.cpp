/*
 * Checks the rows that steer the players of a set play to their points, and the hand-off row built
 * around a ball handler and a mate. Most tests call a row's update function directly on
 * hand-placed actors, then compare its return code, its parameters and what it wrote to the
 * controller; two go through a whole control pass instead. The play table and the behaviour tables
 * must be installed before a row runs, since the row parameters refer to a list in the play table.
 * The hand-off fixture builds on the base one and adds a holder, a mate and a pushed entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"
#include "tests/support/play_table_rows.h"
#include "tools/behavior/behavior_table_writer.h"

namespace set_play_spot_rows_test {

using match_fixture::MATCH_TEST;
using play_table_rows::PLAY_TABLE_ROWS;

// The hand-off tests tell these states apart by the row's answer: a mate in kHanding gets the
// release without a start, one in kReady needs the starter to succeed first, and kOther counts as
// not ready. kFree is the neutral state SetUp gives to all players.
const ANIM_STATE_DESC kFree = {0x01000000u};
const ANIM_STATE_DESC kHanding = {0x23000000u};
const ANIM_STATE_DESC kReady = {0x2d000000u};
const ANIM_STATE_DESC kOther = {0x05000000u};
// Counts the tries of whichever starter is installed. Starters are plain functions with no place
// for test data, so the count is global and must be zeroed before a test reads it.
int32_t starts = 0;
int32_t StartHandOff(GAME_ACTOR*, GAME_ACTOR*) { return ++starts > 0 ? 1 : 0; }

class SET_PLAY_SPOT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -700.0f + 250.0f * s, 0.0f);
      Place(Slot(Away(), s), -700.0f + 250.0f * s, -1300.0f);
    }
    // The loop's own a hides the member, which is still null here and is set further down.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->anim_state->desc = &kFree;
    table.Install();  // the play's point: (200, 600) before the attack direction
    BEHAVIOR_TABLES tables = BehaviorTableWriter_DefaultTables();
    const std::vector<uint8_t> file = BehaviorTableWriter_Write(tables);
    // A failed install leaves SetUp here with the member a still null; GoogleTest then skips the
    // test body but still runs TearDown.
    ASSERT_EQ(Behavior_InstallTables(file.data(), file.size()), 1);
    a = Slot(Home(), 3);
    // Expected points are multiplied by this sign, so the checks hold whichever way the home side
    // attacks: with -1 the point (200, 600) becomes (-200, -600).
    dir = static_cast<float>(Actor_GetAttackDirection(a->team));
  }
  void TearDown() override {
    // The tables and record kinds live outside the fixture, so they are put back before the base
    // fixture ends the match. Both sides are cleared, whichever one a test changed.
    Behavior_ResetTables();
    table.Release();
    TeamAI_SetRecordKind(0, 0);
    TeamAI_SetRecordKind(1, 0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // Fills the point words alone. Phase, spot index and the other row parameters keep their values,
  // so the caller sets those itself.
  void Words(BEHAVIOR_SET_PLAY_POINT_WORDS* w, int32_t mode) const {
    w->list = table.List();
    w->count = PLAY_TABLE_ROWS::kCount;
    w->scale_x = PLAY_TABLE_ROWS::kScaleX;
    w->scale_z = PLAY_TABLE_ROWS::kScaleZ;
    w->mode = mode;
  }
  // One AI tick of the whole control pass.
  static void Frame() {
    // The clock moves before the control pass, so a mark stamped with the root time just before
    // this call is one frame old when the rows look at it.
    GameTimer_StepRoot(1.0f / 60.0f);
    Actor_UpdateAllControl(-1);
  }
  // The stick heading from the actor toward a court point.
  int32_t HeadingTo(float x, float z) const {
    // Measured from the member a, so a test that checks another player must assign a first. The
    // mask brings negative angles into the stick's unsigned 16-bit range: -16384 becomes 49152.
    const float* p = a->physics->position;
    return static_cast<int32_t>(Util_Atan2Angle16(x - p[0], z - p[2])) & 0xFFFF;
  }
  PLAY_TABLE_ROWS table;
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
      // With d = -1, modes 0 and 2 give (-200, -600), while modes 1 and 3 keep x and give (200,
      // -600).
      EXPECT_EQ(out[0], c.x_turns ? 200.0f * d : 200.0f) << c.mode;
      EXPECT_EQ(out[2], 600.0f * d) << c.mode;
    }
  }
}

TEST_F(SET_PLAY_SPOT_TEST, ACountOfZeroOrAListOutsideThePlayTableEndsEachRowUnread) {
  const uint32_t first = table.List();
  const struct {
    uint32_t list;
    int32_t count;
  } cases[] = {
      {first, 0},
      {first, -1},
      {first, 1000},                                 // runs past the table
      {table.PastEnd(), 1},                          // just past the last row
      {0u, 1},                                       // no list
  };
  for (const BEHAVIOR_DESC* row :
       {&BEHAVIOR_SET_PLAY_POSITION, &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL, &BEHAVIOR_SET_PLAY_SPOT}) {
    // One parameter block serves all three rows, which relies on the point words sitting at the
    // same place in the position and the spot parameters.
    BEHAVIOR_SET_PLAY_SPOT_PARAMS p{};
    for (const auto& c : cases) {
      p.point.list = c.list;
      p.point.count = c.count;
      // A mark that no steering would leave behind: finding it unchanged shows that the row popped
      // before it touched the stick.
      a->controller->stick_magnitude = -1.0f;
      EXPECT_EQ(row->update(a, &p), BEHAVIOR_POP) << c.list << " " << c.count;
      EXPECT_EQ(a->controller->stick_magnitude, -1.0f) << "nothing steered";
    }
    // An empty table refuses every list.
    Words(&p.point, 0);
    // The words were filled while the table was still installed, so the list and count are good in
    // themselves and the empty table alone causes the pop. The table comes back for the next row
    // in the loop.
    PlayTableRows_Set(nullptr, 0);
    EXPECT_EQ(row->update(a, &p), BEHAVIOR_POP);
    table.Install();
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
    // Same x as the point, so the distance to it is exactly c.off: 150 falls inside the limit of
    // 152.4 and 160 outside.
    Place(a, point[0], point[2] - c.off * dir);
    Rules_SteerActorTo(a, point, 1.0f, 0.0f, 1);
    // Must be read before the row's update, which writes the same stick.
    const float plain = a->controller->stick_magnitude;
    EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION.update(a, &p), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, c.capped ? std::min(plain, 0.625f) : plain)
        << c.mode << " " << c.off;
    // Without this the check above would also pass if the plain steer were already at or below
    // 0.625 and the cap did nothing.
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
    // When a does not hold the ball a team-mate does, so the ball stays with his side and the
    // holder alone makes the difference.
    Ball_SetHolder(ball, c.holds ? a : Slot(Home(), 1));
    Place(a, 200.0f * dir, 600.0f * dir - c.off * dir);
    a->controller->buttons |= 1u;
    EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION.update(a, &p), BEHAVIOR_STAY);
    EXPECT_EQ(a->controller->buttons & 1u, c.sprint) << c.off << " " << c.holds;
  }
  // The twin releases sprint in any case and ends once the other side has the ball.
  a->controller->buttons |= 1u;
  // The last case left the ball with a team-mate, so the twin has no reason to end yet.
  EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION_OWN_BALL.update(a, &p), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->buttons & 1u, 0u);
  Ball_SetHolder(ball, Slot(Away(), 1));
  EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION_OWN_BALL.update(a, &p), BEHAVIOR_POP_AND_RUN);
  EXPECT_EQ(BEHAVIOR_SET_PLAY_POSITION.update(a, &p), BEHAVIOR_STAY) << "the first row keeps going";
}

TEST_F(SET_PLAY_SPOT_TEST, ThePhasedSpotsStartNearTheBasketAndTakeTheSpotRow) {
  const BEHAVIOR_TABLES* t = Behavior_GetTables();
  // The cases below read spot rows 0 to 3.
  ASSERT_GE(t->spot_count, 4);
  CourtEval_GetPlayRecord(a->team->side_index)->set_play_kind = 2;
  BEHAVIOR_SET_PLAY_SPOT_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_SET_PLAY_SPOT_PARAMS>(Behavior_Push(a, &BEHAVIOR_SET_PLAY_SPOT));
  Words(&p->point, 0);
  // Far from the basket phase 0 runs to the play's point.
  Place(a, 0.0f, 0.0f);
  p->spot_index = 2;
  // A nonzero mark, so that the zero expected after the move to phase 2 shows the row has cleared
  // it.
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
    // The previous case ended in phase 2; each case has to enter through phase 0 again, since that
    // is where the spot is picked.
    p->phase = 0;
    p->spot_index = c.index;
    Place(a, 0.0f, dir * (ACTOR_BASKET_Z - 300.0f));
    EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_STAY);
    EXPECT_EQ(p->phase, 2);
    EXPECT_EQ(p->w24, 0);
    // The spot is stored as it stands in the table; the attack direction comes in only when
    // steering. For index 0 and dir = -1, a stored (x, z) is run to as (-x, -z). The mode stays 0
    // throughout, so here the index decides whether x turns.
    EXPECT_EQ(p->spot[0], t->spots[c.index].x);
    EXPECT_EQ(p->spot[2], t->spots[c.index].z);
    const float x = c.x_turns ? t->spots[c.index].x * dir : t->spots[c.index].x;
    EXPECT_EQ(a->controller->stick_angle, HeadingTo(x, t->spots[c.index].z * dir)) << c.index;
  }
  // A spot index past the rows ends the row; so does another play kind than 2 in phase 0 there.
  p->phase = 0;
  // Rows count from 0, so the count itself is the first index out of range.
  p->spot_index = t->spot_count;
  EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_POP);
  CourtEval_GetPlayRecord(a->team->side_index)->set_play_kind = 0;
  // The index is still out of range here, so staying also shows that it is not consulted when the
  // kind is not 2.
  EXPECT_EQ(BEHAVIOR_SET_PLAY_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 0) << "no phased spots outside kind 2";
}

TEST_F(SET_PLAY_SPOT_TEST, ThePhasedSpotsEndOnAnotherPlayStateOrTheOtherSidesBall) {
  BEHAVIOR_SET_PLAY_SPOT_PARAMS p{};
  Words(&p.point, 0);
  // States 0 and 2 let the row go on, while 5 and 6 end it even when his own side has the ball.
  // The last case keeps an accepted state, so the other side's ball alone ends it.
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
    // Reads the point words straight from the start of either row's parameters, so they must come
    // first in both.
    Words(Behavior_GetParams<BEHAVIOR_SET_PLAY_POINT_WORDS>(e), 0);
  }
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Frame();
  for (GAME_ACTOR* who : {Slot(Home(), 3), Slot(Home(), 4)}) {
    // HeadingTo measures from a. It runs after the frame, so the exact match relies on the control
    // pass steering the player without moving him.
    a = who;
    EXPECT_NE(Behavior_GetTop(who), nullptr);
    EXPECT_EQ(who->controller->stick_angle, HeadingTo(200.0f * dir, 600.0f * dir));
  }
  // The other side takes the ball: the twin leaves, the phased spots too.
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  Frame();
  for (GAME_ACTOR* who : {Slot(Home(), 3), Slot(Home(), 4)}) {
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(who);
    // The pass may leave the stack empty or put another row on top, so only the absence of these
    // two is required.
    EXPECT_TRUE(!top || (top->row != &BEHAVIOR_SET_PLAY_POSITION_OWN_BALL && top->row != &BEHAVIOR_SET_PLAY_SPOT));
  }
}

// ------------------------------------------------- the set-play hand-off

class HANDOFF_TEST : public SET_PLAY_SPOT_TEST {
 protected:
  void SetUp() override {
    SET_PLAY_SPOT_TEST::SetUp();
    h = Slot(Home(), 1);
    m = Slot(Home(), 2);
    Ball_SetHolder(Ball_GetCurrentBall(), h);
    // Points into the pushed stack entry, so it is good only while that entry stays on the stack.
    p = Behavior_GetParams<BEHAVIOR_HANDOFF_PARAMS>(Behavior_Push(h, &BEHAVIOR_HANDOFF));
    p->mate = m;
    starts = 0;
    Rules_GetState()->game_clock.value = 3.5f;  // no pass scores and the shot is out: no option is chosen
    Rules_GetState()->shot_clock_length = 24.0f;
  }
  void TearDown() override {
    // The starter is set globally and would otherwise stay in place for later tests.
    Ball_SetHandOffStarter(nullptr);
    SET_PLAY_SPOT_TEST::TearDown();
  }
  GAME_ACTOR* h = nullptr;
  GAME_ACTOR* m = nullptr;
  BEHAVIOR_HANDOFF_PARAMS* p = nullptr;
};

TEST_F(HANDOFF_TEST, AChosenOptionLeavesTheHandOffAndStartsAtOnce) {
  // Undoes the short clock from SetUp, so that an option can be chosen this close to the basket.
  // The row then removes its own entry, after which p must not be used.
  Rules_GetState()->game_clock.value = 300.0f;
  Place(h, 0.0f, static_cast<float>(Actor_GetAttackDirection(h->team)) * (ACTOR_BASKET_Z - 300.0f));
  EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(Behavior_FindEntry(h, &BEHAVIOR_HANDOFF), nullptr);
}

TEST_F(HANDOFF_TEST, TheHandlerRunsAtTheBasketUntilWithinReachThenWaitsForAReadyMate) {
  const float d = static_cast<float>(Actor_GetAttackDirection(h->team));
  Place(h, 0.0f, d * (ACTOR_BASKET_Z - 1100.0f));
  Place(m, 500.0f, d * ACTOR_BASKET_Z * 0.5f);
  m->anim_state->desc = &kOther;
  // A fresh skip mark: no pass may reach him yet.
  m->anim_state->busy_mark = 1;
  m->anim_state->busy_since = GameTimer_GetRootSeconds();
  EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 0) << "beyond 1097.28 of the basket";
  a = h;
  EXPECT_EQ(h->controller->stick_angle, HeadingTo(0.0f, d * ACTOR_BASKET_Z));
  Place(h, 0.0f, d * (ACTOR_BASKET_Z - 1090.0f));
  // One update does both steps: at 1090 the handler is within 1097.28, so the phase moves to 1,
  // and the mate is judged in the same call.
  EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_POP) << "within reach with a mate who is not ready";
  EXPECT_EQ(p->phase, 1);
  m->anim_state->busy_mark = 0;
  // No ball: the row ends at once.
  Ball_SetHolder(Ball_GetCurrentBall(), m);
  EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_POP);
}

TEST_F(HANDOFF_TEST, AReadyMateGetsTheReleaseCloseByAndTheReadyAnimationNeedsTheStart) {
  const struct {
    const ANIM_STATE_DESC* mate_state;
    float gap;
    bool starter;
    int32_t move;  // requested move after the frame
    int32_t tries;
  } cases[] = {
      {&kHanding, 600.0f, false, 19, 0},  // within 609.6: release
      {&kHanding, 620.0f, false, 0, 0},   // farther: the ball is protected
      {&kReady, 100.0f, false, 0, 1},     // the start is tried; without a starter none starts
      {&kReady, 100.0f, true, 19, 1},
  };
  // A starter that counts its tries and starts only when the case says so.
  static bool start_ok = false;
  // The increment is evaluated before start_ok, so a refused try is counted too.
  Ball_SetHandOffStarter([](GAME_ACTOR*, GAME_ACTOR*) { return ++starts > 0 && start_ok ? 1 : 0; });
  for (const auto& c : cases) {
    p->phase = 1;
    starts = 0;
    start_ok = c.starter;
    Place(h, 0.0f, 0.0f);
    Place(m, c.gap, 0.0f);
    m->anim_state->desc = c.mate_state;
    // Cleared for each case, so that an expected 0 means this update asked for no move.
    h->controller->requested_move = 0;
    EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_STAY) << c.gap;
    EXPECT_EQ(h->controller->requested_move, c.move) << c.gap << " " << c.starter;
    if (c.move) EXPECT_EQ(h->controller->move_arg, 20);
    EXPECT_EQ(starts, c.tries) << c.gap;
  }
}

TEST_F(HANDOFF_TEST, OncePastItsPointTheHandlerDrivesWithTheMate) {
  p->phase = 2;
  p->point[0] = 0.0f;
  p->point[2] = 300.0f;
  p->point[3] = 1.0f;
  // Whether the point is passed is judged along this direction: at z = 290 the handler is 10 short
  // of 300, at z = 310 he is 10 beyond it.
  p->direction[2] = 1.0f;
  Place(h, 0.0f, 290.0f);
  EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_STAY);
  EXPECT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDOFF)) << "the point still lies ahead";
  // Saved before the update that swaps the row, because p refers to the hand-off entry and may no
  // longer hold the mate afterwards.
  const uint32_t mate = p->mate.word;
  Place(h, 0.0f, 310.0f);
  EXPECT_EQ(BEHAVIOR_HANDOFF.update(h, p), BEHAVIOR_STAY);
  ASSERT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDLER_SET_PLAY));
  const BEHAVIOR_HANDLER_SET_PLAY_PARAMS* d =
      Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(Behavior_GetTop(h));
  EXPECT_EQ(d->point_x, 0.0f);
  // The new row gets the place where the handler stands, 310, and not the hand-off point at 300.
  EXPECT_EQ(d->point_z, 310.0f);
  EXPECT_EQ(static_cast<uint32_t>(d->first_word), mate);
}

TEST_F(HANDOFF_TEST, TheHandOffRunsInAMatchFrame) {
  // The whole control pass: a ready mate close by gets the release.
  Ball_SetHandOffStarter(StartHandOff);
  p->phase = 1;
  Place(h, 0.0f, 0.0f);
  Place(m, 200.0f, 0.0f);
  m->anim_state->desc = &kHanding;
  Frame();
  EXPECT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDOFF));
  EXPECT_EQ(h->controller->requested_move, 19);
  // The mate turns away from the hand-off and a pass may not reach him:
  // the handler leaves the row.
  m->anim_state->desc = &kOther;
  // The state alone is not enough to make him leave; the fresh mark also rules out a pass to the
  // mate.
  m->anim_state->busy_mark = 1;
  m->anim_state->busy_since = GameTimer_GetRootSeconds();
  Frame();
  EXPECT_FALSE(Behavior_IsTopRow(h, &BEHAVIOR_HANDOFF));
  m->anim_state->busy_mark = 0;
}

}  // namespace set_play_spot_rows_test
