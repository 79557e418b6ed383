#include <gtest/gtest.h>

#include <vector>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "engine/math/random.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace handler_rows_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kHandOffState = {0x16000000u};  // category 22, a holding state
const ANIM_STATE_DESC kFree = {0x01000000u};

float contest = 0.0f;
float Contest(GAME_ACTOR*) { return contest; }

class HANDLER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    h = Slot(Home(), 1);
    Place(h, 0.0f, 700.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), h);
    Ball_GetCurrentBall()->position[0] = 0.0f;
    Ball_GetCurrentBall()->position[1] = 100.0f;
    Ball_GetCurrentBall()->position[2] = 700.0f;
    h->anim_state->desc = &kFree;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->on_move_changed = Hook;
    moves.clear();
    contest = 0.0f;
    BEHAVIOR_OPTION_SEAMS seams{};
    seams.TeamAI_EvaluateContest = Contest;
    Behavior_SetOptionSeams(&seams);
  }
  void TearDown() override {
    Behavior_SetOptionSeams(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void Hook(ACTOR_CONTROLLER*, int32_t move) { moves.push_back(move); }
  BEHAVIOR_HANDLER_ACTION_WORDS* Push(const BEHAVIOR_DESC* row, int32_t kind, int32_t move) {
    Behavior_ClearStack(h);
    BEHAVIOR_HANDLER_ACTION_WORDS* w = Behavior_GetParams<BEHAVIOR_HANDLER_ACTION_WORDS>(Behavior_Push(h, row));
    w->kind = kind;
    w->move = move;
    w->start_time = GameTimer_GetRootSeconds();
    w->hold = 1;
    return w;
  }
  GAME_ACTOR* h = nullptr;
  static std::vector<int32_t> moves;
};
std::vector<int32_t> HANDLER_TEST::moves;

TEST_F(HANDLER_TEST, AKindSevenTurnThatNeverReachesItsFlagGivesUpAfterOneSecond) {
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_HANDLER_ACTION, &BEHAVIOR_FINISH_ACTION}) {
    BEHAVIOR_HANDLER_ACTION_WORDS* w = Push(row, 7, 30);
    w->step = 1;
    moves.clear();
    EXPECT_EQ(row->update(h, w), BEHAVIOR_STAY);
    EXPECT_EQ(moves, std::vector<int32_t>{78}) << "turn row 1";
    EXPECT_EQ(h->controller->stick_magnitude, 1.0f);
    GameTimer_StepRoot(0.99f);
    EXPECT_EQ(row->update(h, w), BEHAVIOR_STAY);
    GameTimer_StepRoot(0.01f);
    EXPECT_EQ(row->update(h, w), BEHAVIOR_POP);
  }
  // Dribbling an entry whose kind carries the row's flag (kind 17: class
  // bits 0x101) marks the turn instead.
  BEHAVIOR_HANDLER_ACTION_WORDS* w = Push(&BEHAVIOR_HANDLER_ACTION, 7, 30);
  w->step = 2;
  DRIBBLE_ENTRY turn{};
  turn.kind = 17;
  const ANIM_STATE_DESC* was = h->anim_state->desc;
  h->anim_state->desc = &DRIBBLE_STATE;
  TeamAI_DribbleScratch(h->anim_state)->entry = &turn;
  EXPECT_EQ(BEHAVIOR_HANDLER_ACTION.update(h, w), BEHAVIOR_STAY);
  EXPECT_EQ(w->words7_8[1], 1);
  GameTimer_StepRoot(2.0f);
  EXPECT_EQ(BEHAVIOR_HANDLER_ACTION.update(h, w), BEHAVIOR_STAY) << "a marked turn does not give up";
  h->anim_state->desc = was;
}

TEST_F(HANDLER_TEST, TheDrillActorStopsTheActionButNotTheFinish) {
  GameType_SetDrillActor(0, Slot(Home(), 2));
  BEHAVIOR_HANDLER_ACTION_WORDS* w = Push(&BEHAVIOR_HANDLER_ACTION, 4, 30);
  h->controller->stick_magnitude = 0.7f;
  moves.clear();
  EXPECT_EQ(BEHAVIOR_HANDLER_ACTION.update(h, w), BEHAVIOR_STAY);
  EXPECT_EQ(h->controller->stick_magnitude, 0.0f);
  EXPECT_TRUE(moves.empty());
  w = Push(&BEHAVIOR_FINISH_ACTION, 4, 30);
  EXPECT_EQ(BEHAVIOR_FINISH_ACTION.update(h, w), BEHAVIOR_STAY);
  EXPECT_EQ(h->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(moves, std::vector<int32_t>{30});
  GameType_SetDrillActor(0, nullptr);
}

TEST_F(HANDLER_TEST, AHandOffNeedsTheReleaseWithinATenthAndThreeSecondsSinceTheLast) {
  // A clip whose release event (93) comes at 1.0 s.
  CLIP_DESCRIPTION d = clip_fixture::Plain(61);
  d.events.push_back(CLIP_WRITER_EVENT{93, 1.0f, {}});
  clip_fixture::WINDOW_CLIP clip(d);
  h->anim_player->layer_a->clip = clip.Clip();
  h->anim_state->desc = &kHandOffState;
  contest = 0.8f;
  const struct {
    float clip_time;
    float since_last;  // seconds since the last hand-off push; < 0 none yet
    bool hands_off;
  } cases[] = {{0.95f, -1.0f, true}, {0.85f, -1.0f, false}, {1.0f, -1.0f, false},
               {0.95f, 2.9f, false}, {0.95f, 3.1f, true}};
  for (const auto& c : cases) {
    Behavior_ClearStack(h);
    if (c.since_last >= 0.0f) {
      GameTimer_StepRoot(100.0f);
      Behavior_PushHandOff(h, 1, 1, 0.0f);
      GameTimer_StepRoot(c.since_last);
    } else {
      GameTimer_StepRoot(100.0f);
    }
    BEHAVIOR_HANDLER_ACTION_WORDS* w = Push(&BEHAVIOR_HANDLER_ACTION, 3, 30);
    w->hold = 1;
    h->anim_player->layer_a->time = c.clip_time;
    const int32_t r = BEHAVIOR_HANDLER_ACTION.update(h, w);
    EXPECT_EQ(r == BEHAVIOR_RUN_AGAIN, c.hands_off) << c.clip_time << " " << c.since_last;
    EXPECT_EQ(Behavior_GetTop(h)->row == &BEHAVIOR_HAND_OFF, c.hands_off);
    if (c.hands_off) {
      const BEHAVIOR_HAND_OFF_PARAMS* p = Behavior_GetParams<BEHAVIOR_HAND_OFF_PARAMS>(Behavior_GetTop(h));
      EXPECT_EQ(p->pass_allowed, 1);
      EXPECT_EQ(p->wanted, 1);
      EXPECT_NEAR(p->give_up, GameTimer_GetRootSeconds() + 1.5f, 1e-3f);
    }
  }
  contest = 0.4f;
  Behavior_ClearStack(h);
  GameTimer_StepRoot(100.0f);
  BEHAVIOR_HANDLER_ACTION_WORDS* w = Push(&BEHAVIOR_HANDLER_ACTION, 3, 30);
  h->anim_player->layer_a->time = 0.95f;
  EXPECT_EQ(BEHAVIOR_HANDLER_ACTION.update(h, w), BEHAVIOR_STAY) << "no hand-off without a contest above 0.5";
  h->anim_player->layer_a->clip = nullptr;
}

TEST_F(HANDLER_TEST, TheHandOffRequestsMoveNineteenUntilDoneAndGivesUpAfterItsTime) {
  Rules_GetState()->game_clock.value = 10.0f;
  Rules_GetState()->shot_clock_length = 24.0f;
  Behavior_ClearStack(h);
  BEHAVIOR_HAND_OFF_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_HAND_OFF_PARAMS>(Behavior_PushHandOff(h, 0, 1, GameTimer_GetRootSeconds() + 1.5f));
  moves.clear();
  EXPECT_EQ(BEHAVIOR_HAND_OFF.update(h, p), BEHAVIOR_STAY);
  EXPECT_EQ(moves, std::vector<int32_t>{19});
  EXPECT_EQ(h->controller->move_arg, 20);
  h->anim_state->desc = &kHandOffState;
  EXPECT_EQ(BEHAVIOR_HAND_OFF.update(h, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->count, 1);
  h->anim_state->desc = &kFree;
  EXPECT_EQ(BEHAVIOR_HAND_OFF.update(h, p), BEHAVIOR_POP_AND_RUN) << "done";
  p = Behavior_GetParams<BEHAVIOR_HAND_OFF_PARAMS>(Behavior_PushHandOff(h, 0, 2, GameTimer_GetRootSeconds() + 1.5f));
  GameTimer_StepRoot(1.6f);
  EXPECT_EQ(BEHAVIOR_HAND_OFF.update(h, p), BEHAVIOR_POP);
  Rules_GetState()->game_clock.value = 1.0f;
  EXPECT_EQ(BEHAVIOR_HAND_OFF.update(h, p), BEHAVIOR_POP_AND_RUN) << "under 1.7 s on the clock";
}

TEST_F(HANDLER_TEST, ANewHolderHandsOffToAMateRunningAtHimWithOneDrawForTheCount) {
  Rules_GetState()->game_clock.value = 3.5f;  // no pass scores: the option step stays quiet
  Rules_GetState()->shot_clock_length = 24.0f;
  GAME_ACTOR* m = Slot(Home(), 2);
  Place(h, 0.0f, 700.0f);
  Place(m, 0.0f, 900.0f);  // ahead toward the basket, 200 away
  m->physics->velocity[0] = 0.0f;
  m->physics->velocity[2] = -300.0f;  // running at him
  int32_t hand_offs = 0;
  int32_t counts[3] = {};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Behavior_ClearStack(h);
    Behavior_Push(h, &BEHAVIOR_HANDLE_BALL);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const int32_t r = BEHAVIOR_HANDLE_BALL.update(h, Behavior_GetTop(h)->params);
    if (Behavior_GetTop(h) && Behavior_GetTop(h)->row == &BEHAVIOR_HAND_OFF) {
      ++hand_offs;
      EXPECT_EQ(r, BEHAVIOR_RUN_AGAIN);
      EXPECT_TRUE(generator_checks::AdvancedBy(before, 3)) << "the chance, the pass allowance and the count";
      const BEHAVIOR_HAND_OFF_PARAMS* p = Behavior_GetParams<BEHAVIOR_HAND_OFF_PARAMS>(Behavior_GetTop(h));
      ASSERT_TRUE(p->wanted == 1 || p->wanted == 2);
      ++counts[p->wanted];
    }
  }
  EXPECT_GT(hand_offs, 5);
  EXPECT_LT(hand_offs, 30);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);
  // A mate running away never gets one.
  m->physics->velocity[2] = 300.0f;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Behavior_ClearStack(h);
    Behavior_Push(h, &BEHAVIOR_HANDLE_BALL);
    BEHAVIOR_HANDLE_BALL.update(h, Behavior_GetTop(h)->params);
    EXPECT_NE(Behavior_GetTop(h) ? Behavior_GetTop(h)->row : nullptr, &BEHAVIOR_HAND_OFF);
  }
}

TEST_F(HANDLER_TEST, TheLaneEndsForATrailerWhoseComputerLeaderIsLevelOrBehind) {
  GAME_ACTOR* l = Slot(Home(), 2);
  const struct {
    float runner_z, leader_z;
    int32_t user;
    int32_t ends;
  } cases[] = {{300.0f, 300.0f, -1, 1}, {300.0f, 200.0f, -1, 1}, {300.0f, 400.0f, -1, 0},
               {310.0f, 200.0f, -1, 0}, {300.0f, 200.0f, 0, 0}};
  for (const auto& c : cases) {
    Place(h, 0.0f, c.runner_z);
    Place(l, 100.0f, c.leader_z);
    l->controller->user_slot = c.user;
    EXPECT_EQ(Behavior_CheckLaneTrailer(h, l), c.ends) << c.runner_z << " " << c.leader_z << " " << c.user;
  }
  l->controller->user_slot = -1;
  // In a fast break a slot-4 runner near his leader passes to him; the
  // leader gets the trail row.
  TeamAI_SetRecordKind(0, 3);
  // 3.5 s on the clock and the defence packed ahead: no option is chosen.
  Rules_GetState()->game_clock.value = 3.5f;
  Rules_GetState()->shot_clock_length = 24.0f;
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), -200.0f + 100.0f * static_cast<float>(s), 280.0f);
  GAME_ACTOR* runner = Slot(Home(), 4);
  Ball_SetHolder(Ball_GetCurrentBall(), runner);
  Place(runner, 0.0f, 200.0f);
  Place(l, 100.0f, 500.0f);
  Behavior_Push(l, &BEHAVIOR_FAST_BREAK_LEAD);
  BEHAVIOR_FAST_BREAK_LANE_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_FAST_BREAK_LANE_PARAMS>(Behavior_Push(runner, &BEHAVIOR_FAST_BREAK_LANE));
  p->lane[0] = 400.0f;
  p->lane[2] = 1000.0f;
  p->lane[3] = 1.0f;
  EXPECT_EQ(Behavior_GetFastBreakLeader(runner), l);
  EXPECT_EQ(BEHAVIOR_FAST_BREAK_LANE.update(runner, p), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_GetTop(l)->row, &BEHAVIOR_TRAIL_HOLDER);
  EXPECT_TRUE(moves.empty()) << "300 apart: no pass yet";
  Place(l, 100.0f, 300.0f);
  EXPECT_EQ(BEHAVIOR_FAST_BREAK_LANE.update(runner, p), BEHAVIOR_STAY);
  EXPECT_EQ(moves, std::vector<int32_t>{1});
  TeamAI_SetRecordKind(0, 0);
  EXPECT_EQ(BEHAVIOR_FAST_BREAK_LANE.update(runner, p), BEHAVIOR_POP) << "no fast break";
}

// Among the side's players the one farthest from his lane point answers 1;
// outside a fast break no lane counts, so the first of the side does.
TEST_F(HANDLER_TEST, TheFarthestFromHisLanePointIsAskedOfTheWholeSide) {
  TeamAI_SetRecordKind(0, 3);
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), -400.0f + 150.0f * static_cast<float>(s), 200.0f);
  GAME_ACTOR* two = Slot(Home(), 2);
  GAME_ACTOR* three = Slot(Home(), 3);
  auto lane = [](GAME_ACTOR* a, float ahead) {
    BEHAVIOR_FAST_BREAK_LANE_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_FAST_BREAK_LANE_PARAMS>(Behavior_Push(a, &BEHAVIOR_FAST_BREAK_LANE));
    p->lane[0] = a->physics->position[0];
    p->lane[2] = a->physics->position[2] + ahead;
    p->lane[3] = 1.0f;
    return p;
  };
  lane(two, 500.0f);
  BEHAVIOR_FAST_BREAK_LANE_PARAMS* far = lane(three, 800.0f);
  const struct {
    GAME_ACTOR* player;
    int32_t farthest;
  } first[] = {{three, 1}, {two, 0}, {Slot(Home(), 1), 0}, {Slot(Home(), 5), 0}};
  for (const auto& c : first) EXPECT_EQ(Behavior_IsFarthestFromLane(c.player), c.farthest) << Actor_GetCourtSlot(c.player);
  far->lane[2] = three->physics->position[2] + 400.0f;
  EXPECT_EQ(Behavior_IsFarthestFromLane(two), 1) << "his lane is now the farther";
  EXPECT_EQ(Behavior_IsFarthestFromLane(three), 0);
  TeamAI_SetRecordKind(0, 0);
  int32_t answers = 0;
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m)) answers += Behavior_IsFarthestFromLane(m);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(Behavior_IsFarthestFromLane(Home()->first_player), 1) << "no fast break: every distance 0";
  EXPECT_EQ(Behavior_IsFarthestFromLane(nullptr), 0);
}

}  // namespace handler_rows_test
