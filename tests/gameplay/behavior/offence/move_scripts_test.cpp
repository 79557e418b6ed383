#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace move_scripts_test {

using generator_checks::AdvancedBy;
using match_fixture::MATCH_TEST;

struct ITEM {
  int32_t move, wait, angle;
};
struct SCRIPT {
  int32_t end_action;
  std::vector<ITEM> items;
};
// The table of the post move scripts as listed: the first item starts at
// once, 0 after it means "once the animation is free".
const SCRIPT kScripts[BEHAVIOR_MOVE_SCRIPT_COUNT] = {
    {0, {{42, 0, 0}, {0, 0, 0}}},             {0, {{67, 0, 0}, {42, 13, 0}, {0, 0, 0}}},
    {0, {{66, 0, 0}, {42, 14, 0}, {0, 0, 0}}}, {0, {{45, 0, 20}, {0, 0, 0}}},
    {0, {{46, 0, 20}, {0, 0, 0}}},            {0, {{44, 0, 30}, {0, 0, 0}}},
    {0, {{44, 0, 20}, {0, 0, 0}}},            {0, {{44, 0, -20}, {0, 0, 0}}},
    {2, {{55, 0, 0}, {0, 10, 0}}},            {2, {{67, 0, 0}, {55, 13, 0}, {0, 10, 0}}},
    {2, {{66, 0, 0}, {55, 14, 0}, {0, 10, 0}}}, {2, {{58, 0, 0}, {0, 20, 0}}},
    {2, {{62, 0, 0}, {0, 20, 0}}},            {2, {{66, 0, 0}, {58, 14, 0}, {0, 20, 0}}},
    {2, {{66, 0, 0}, {62, 14, 0}, {0, 20, 0}}}, {2, {{67, 0, 0}, {58, 14, 0}, {0, 20, 0}}},
    {2, {{67, 0, 0}, {62, 14, 0}, {0, 20, 0}}}, {2, {{57, 0, 0}, {0, 16, 0}}},
    {2, {{59, 0, 0}, {0, 16, 0}}},            {2, {{61, 0, 0}, {0, 16, 0}}},
    {2, {{67, 0, 0}, {57, 13, 0}, {0, 16, 0}}}, {2, {{67, 0, 0}, {59, 13, 0}, {0, 16, 0}}},
    {2, {{66, 0, 0}, {57, 13, 0}, {0, 16, 0}}}, {2, {{67, 0, 0}, {59, 13, 0}, {0, 16, 0}}},
    {2, {{67, 0, 0}, {61, 13, 0}, {0, 16, 0}}}, {2, {{66, 0, 0}, {61, 13, 0}, {0, 16, 0}}},
    {2, {{54, 0, 0}, {0, 20, 0}}},            {2, {{60, 0, 0}, {0, 20, 0}}},
    {2, {{64, 0, 0}, {0, 20, 0}}},            {1, {{54, 0, 0}, {0, 20, 0}}},
    {1, {{60, 0, 0}, {0, 20, 0}}},            {1, {{64, 0, 0}, {0, 20, 0}}},
    {2, {{63, 0, 0}, {0, 16, 0}}},
};

TEST(MoveScripts, EveryItemDecodesAsListedAndEndsWithItsMark) {
  for (int32_t n = 1; n <= BEHAVIOR_MOVE_SCRIPT_COUNT; ++n) {
    const BEHAVIOR_MOVE_SCRIPT* s = Behavior_GetMoveScript(n);
    ASSERT_NE(s, nullptr) << n;
    const SCRIPT& want = kScripts[n - 1];
    EXPECT_EQ(s->decision_kind, 5) << "S" << n;
    EXPECT_EQ(s->end_action, want.end_action) << "S" << n;
    size_t i = 0;
    for (; i < want.items.size(); ++i) {
      const BEHAVIOR_MOVE_ITEM m = Behavior_DecodeMoveItem(s->items[i]);
      EXPECT_EQ(m.end, 0) << "S" << n << " item " << i;
      EXPECT_EQ(m.move, want.items[i].move) << "S" << n << " item " << i;
      EXPECT_EQ(m.wait, want.items[i].wait) << "S" << n << " item " << i;
      EXPECT_EQ(m.angle, want.items[i].angle) << "S" << n << " item " << i;
      EXPECT_EQ(m.magnitude, 0.0f) << "S" << n << " item " << i;
      EXPECT_EQ(m.buttons, 0) << "S" << n << " item " << i;
    }
    ASSERT_LT(i, static_cast<size_t>(BEHAVIOR_MOVE_SCRIPT_ITEMS));
    EXPECT_EQ(Behavior_DecodeMoveItem(s->items[i]).end, 1) << "S" << n;
  }
  EXPECT_EQ(Behavior_GetMoveScript(0), nullptr);
  EXPECT_EQ(Behavior_GetMoveScript(34), nullptr);
}

TEST(MoveScripts, TheItemFieldsRoundTripAtTheirEdges) {
  const struct {
    int32_t move, wait, angle, magnitude, buttons;
  } cases[] = {{167, 1, 31, 31, 3}, {1023, 126, -32, 0, 1}, {0, 0, -1, 15, 2}};
  for (const auto& c : cases) {
    const BEHAVIOR_MOVE_ITEM m = Behavior_DecodeMoveItem(Behavior_PackMoveItem(c.move, c.wait, c.angle, c.magnitude, c.buttons));
    EXPECT_EQ(m.move, c.move);
    EXPECT_EQ(m.wait, c.wait);
    EXPECT_EQ(m.angle, c.angle);
    EXPECT_FLOAT_EQ(m.magnitude, static_cast<float>(c.magnitude) / 31.0f);
    EXPECT_EQ(m.buttons, c.buttons);
  }
}

TEST(MoveScripts, TheMirrorTableSwapsItsEightPairsOnly) {
  const int32_t pairs[][2] = {{22, 23}, {31, 32}, {42, 43}, {55, 56}, {71, 72}, {83, 84}, {128, 129}, {131, 133}};
  int32_t swapped = 0;
  for (int32_t m = 0; m < BEHAVIOR_MIRROR_MOVES; ++m) {
    EXPECT_EQ(Behavior_MirrorMove(Behavior_MirrorMove(m)), m);
    if (Behavior_MirrorMove(m) != m) ++swapped;
  }
  EXPECT_EQ(swapped, 16);
  for (const auto& p : pairs) {
    EXPECT_EQ(MOVE_MIRROR_TABLE[p[0]], p[1]);
    EXPECT_EQ(MOVE_MIRROR_TABLE[p[1]], p[0]);
  }
  EXPECT_EQ(Behavior_MirrorMove(132), 132);
  EXPECT_EQ(Behavior_MirrorMove(500), 500);
}

TEST(MoveScripts, EachListPickDrawsOnceAndStaysInItsList) {
  const int32_t kinds[] = {1, 2, 3, 6, 7, 9};
  for (int32_t k : kinds) {
    const BEHAVIOR_SCRIPT_LIST l = Behavior_GetPostKindList(k);
    ASSERT_GT(l.count, 0) << k;
    for (int32_t round = 0; round < 20; ++round) {
      const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
      const int32_t s = Behavior_PickFromList(l);
      EXPECT_TRUE(AdvancedBy(before, 1)) << k;
      bool in = false;
      for (int32_t i = 0; i < l.count; ++i) in = in || l.scripts[i] == s;
      EXPECT_TRUE(in) << k << " " << s;
    }
  }
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Behavior_PickFromList(Behavior_GetPostKindList(0)), 0);
  EXPECT_TRUE(AdvancedBy(before, 0)) << "an empty list draws nothing";
  EXPECT_EQ(Behavior_GetPostKindList(7).count, 9);
  EXPECT_EQ(BEHAVIOR_POST_LIST_A.scripts[0], 27);
  EXPECT_EQ(BEHAVIOR_POST_LIST_B.scripts[2], 32);
}

// ------------------------------------------------- the runner

const ANIM_STATE_DESC kPosting = {0x24000000u};
const ANIM_STATE_DESC kFree = {0x01000000u};

class RUNNER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(10.0f);
    // Under 4 s on the clock no pass scores, so no option cuts the script.
    Rules_GetState()->game_clock.value = 2.0f;
    Rules_GetState()->shot_clock_length = 24.0f;
    post = Slot(Home(), 4);
    Place(post, 150.0f, 1000.0f);
    // The defence packs the lane in front of him: no drive is open.
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 150.0f - 100.0f * static_cast<float>(s - 3), 1100.0f);
    post->anim_state->desc = &kPosting;
    Ball_SetHolder(Ball_GetCurrentBall(), post);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->on_move_changed = Hook;
    moves.clear();
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    TeamAI_SetRecordKind(0, 0);
    CourtEval_ResetPlayRecords();
    Player_GetTeamCoachRecord(0)->play_done = Player_GetTeamCoachRecord(0)->follow_up = 0;
    MATCH_TEST::TearDown();
  }
  static void Hook(ACTOR_CONTROLLER*, int32_t move) { moves.push_back(move); }
  BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* Run(int32_t script, int32_t mirrored) {
    Behavior_ClearStack(post);
    return Behavior_GetParams<BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS>(Behavior_PushMoveScript(post, script, mirrored));
  }
  int32_t Frame(float dt) {
    GameTimer_StepRoot(dt);
    BEHAVIOR_ENTRY* e = Behavior_GetTop(post);
    return BEHAVIOR_RUN_MOVE_SCRIPT.update(post, e->params);
  }
  int32_t BasketHeading() const {
    return static_cast<int32_t>(Util_Atan2Angle16(-post->physics->position[0], 1274.445f - post->physics->position[2]));
  }
  GAME_ACTOR* post = nullptr;
  static std::vector<int32_t> moves;
};
std::vector<int32_t> RUNNER_TEST::moves;

TEST_F(RUNNER_TEST, AMirroredScriptTurnsFortyTwoIntoFortyThreeAndNegatesTheOffset) {
  const struct {
    int32_t script, mirrored, move, offset;
  } cases[] = {{1, 0, 42, 0}, {1, 1, 43, 0}, {4, 0, 45, 20}, {4, 1, 45, -20}, {8, 1, 44, 20}, {9, 1, 56, 0}};
  for (const auto& c : cases) {
    Run(c.script, c.mirrored);
    moves.clear();
    EXPECT_EQ(Frame(0.0f), BEHAVIOR_STAY);
    ASSERT_EQ(moves.size(), 1u) << c.script;
    EXPECT_EQ(moves[0], c.move) << c.script << " mirrored " << c.mirrored;
    EXPECT_EQ(post->controller->stick_angle,
              static_cast<int32_t>(static_cast<uint16_t>(BasketHeading() + c.offset * BEHAVIOR_MOVE_ANGLE_UNIT)))
        << c.script;
    EXPECT_EQ(post->controller->stick_magnitude, 0.0f);
  }
}

TEST_F(RUNNER_TEST, WaitThirteenStartsPointSixFiveSecondsAfterTheItemBefore) {
  BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = Run(2, 0);  // 67; 42 after 13
  moves.clear();
  Frame(0.0f);
  ASSERT_EQ(moves, std::vector<int32_t>{67});
  for (int32_t i = 0; i < 12; ++i) Frame(0.05f);  // 0.60 s
  EXPECT_EQ(p->item, 1);
  EXPECT_EQ(moves.size(), 1u);
  Frame(0.05f);  // 0.65 s
  EXPECT_EQ(moves, (std::vector<int32_t>{67, 42}));
  EXPECT_EQ(p->item, 2);
}

TEST_F(RUNNER_TEST, WaitZeroAfterTheFirstItemWaitsForTheFreeAnimation) {
  BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = Run(1, 0);  // 42; 0 once free, then play done
  Frame(0.0f);
  post->anim_state->desc = &kFree;
  post->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Frame(1.0f), BEHAVIOR_STAY);
  EXPECT_EQ(p->item, 1);
  post->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  CourtEval_ResetPlayRecords();
  // Free play with its follow-up asks for the done mark.
  Player_GetTeamCoachRecord(0)->play_done = 0;
  Player_GetTeamCoachRecord(0)->phase = TEAM_COACH_PHASE_BROKEN;
  Player_GetTeamCoachRecord(0)->follow_up = 1;
  EXPECT_EQ(Frame(0.05f), BEHAVIOR_POP_AND_RUN) << "end action 0";
  EXPECT_EQ(Player_GetTeamCoachRecord(0)->play_done, 1);
}

TEST_F(RUNNER_TEST, EndActionsHandTheBallToTheDriveTheActionOrTheHold) {
  // S30 ends in the drive, S9 in the handler action.
  BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = Run(30, 0);
  Frame(0.0f);
  for (int32_t i = 0; i < 19; ++i) Frame(0.05f);
  EXPECT_EQ(p->item, 1);
  EXPECT_EQ(Frame(0.05f), BEHAVIOR_RUN_AGAIN);
  ASSERT_NE(Behavior_GetTop(post), nullptr);
  EXPECT_EQ(Behavior_GetTop(post)->row, &BEHAVIOR_HANDLER_SET_PLAY);
  EXPECT_EQ(post->behavior_stack->count, 1);
  p = Run(9, 0);
  Frame(0.0f);
  for (int32_t i = 0; i < 9; ++i) Frame(0.05f);
  EXPECT_EQ(Frame(0.05f), BEHAVIOR_RUN_AGAIN);
  ASSERT_NE(Behavior_GetTop(post), nullptr);
  EXPECT_EQ(Behavior_GetTop(post)->row, &BEHAVIOR_HANDLER_ACTION);
}

TEST_F(RUNNER_TEST, LosingTheBallEndsTheScriptAndMarksTheAskedPlayDone) {
  const struct {
    int32_t state, follow_up, done;
  } cases[] = {{5, 0, 1}, {6, 1, 1}, {6, 0, 0}, {2, 1, 0}};
  for (const auto& c : cases) {
    Run(4, 0);
    CourtEval_ResetPlayRecords();
    Player_GetTeamCoachRecord(0)->play_done = Player_GetTeamCoachRecord(0)->follow_up = 0;
    TeamAI_SetRecordKind(0, c.state);
    Player_GetTeamCoachRecord(0)->follow_up = c.follow_up;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    EXPECT_EQ(Frame(0.0f), BEHAVIOR_POP_AND_RUN);
    EXPECT_EQ(Player_GetTeamCoachRecord(0)->play_done, c.done) << c.state << " " << c.follow_up;
    Ball_SetHolder(Ball_GetCurrentBall(), post);
  }
}

TEST_F(RUNNER_TEST, AWordOutsideTheListsOrAnItemPastTheRecordEndsTheRunner) {
  const struct {
    int32_t script, item;
  } cases[] = {{0, 0}, {34, 0}, {-1, 0}, {1, BEHAVIOR_MOVE_SCRIPT_ITEMS}, {1, -1}};
  for (const auto& c : cases) {
    BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = Run(1, 0);
    p->script = c.script;
    p->item = c.item;
    moves.clear();
    EXPECT_EQ(Frame(0.0f), BEHAVIOR_POP_AND_RUN) << c.script << " " << c.item;
    EXPECT_EQ(Behavior_StepMoveScript(post, p), BEHAVIOR_POP_AND_RUN);
    EXPECT_TRUE(moves.empty());
  }
}

}  // namespace move_scripts_test
