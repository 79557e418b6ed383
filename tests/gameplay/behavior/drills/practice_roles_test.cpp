// The practice-role family: pushes under a pinned top with the member's
// mode, the modes' starts, and members at work in a match frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/drills/practice_roles.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace practice_roles_test {

using match_fixture::GAME_START_TEST;
// One step at 60 frames a second, so the 30-frame loops below cover half a second of play.
constexpr float kFrame = 1.0f / 60.0f;

class PRACTICE_ROLES : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(4);
    // The tests write the sequence's state directly, so it is reset here and again in TearDown;
    // otherwise a run left at state 3 would carry over into the next test.
    Rules_ResetPracticeSequence();
  }
  void TearDown() override {
    Rules_ResetPracticeSequence();
    GAME_START_TEST::TearDown();
  }
  // Reads the top entry's parameters as practice parameters without checking which behaviour is
  // there, so call it only when a practice behaviour is on top.
  static BEHAVIOR_PRACTICE_PARAMS* Top(GAME_ACTOR* a) {
    return Behavior_GetParams<BEHAVIOR_PRACTICE_PARAMS>(Behavior_GetTop(a));
  }
  // Distance on the floor plane: only x and z count, and height is ignored.
  static float Gap(const GAME_ACTOR* a, const float p[4]) {
    return std::hypot(a->physics->position[0] - p[0], a->physics->position[2] - p[2]);
  }
};

// The update returns BEHAVIOR_STAY every time, so this row does not end by itself while the test
// pushes beneath it.
const BEHAVIOR_DESC kPinned = {[](GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }, nullptr, 0, &kPinned};

TEST_F(PRACTICE_ROLES, MembersPushUnderThePinnedTopWithTheirModesAndValues) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Behavior_ClearStack(a);
  // 0 and 17 lie just outside the accepted members, whose ends 1 and 16 both appear in the table
  // below.
  EXPECT_EQ(Behavior_PushRoleBehaviour(a, 0, 0), nullptr);
  EXPECT_EQ(Behavior_PushRoleBehaviour(a, 17, 0), nullptr);
  EXPECT_EQ(Behavior_PushRoleBehaviour(nullptr, 4, 0), nullptr);
  struct CASE {
    int32_t member, value, mode, kept;
  };
  // Only members 5 and 10 keep the value passed in here; the others are given 9 and must store 0.
  const CASE cases[] = {{1, 9, 1, 0}, {4, 9, 1, 0}, {5, 129, 1, 129}, {7, 9, 2, 0},
                        {8, 9, 0, 0}, {10, 62, 1, 62}, {12, 9, 2, 0},  {16, 9, 0, 0}};
  // The stack is not cleared between cases, so each push must also take the top from the member
  // before it.
  for (const CASE& k : cases) {
    ASSERT_NE(Behavior_PushRoleBehaviour(a, k.member, k.value), nullptr);
    EXPECT_EQ(Behavior_GetTopRoleMember(a), k.member);
    EXPECT_EQ(Top(a)->mode, k.mode) << k.member;
    EXPECT_EQ(Top(a)->value, k.kept) << k.member;
    EXPECT_EQ(Behavior_IsPracticeWaitOnTop(a), k.member == 12 ? 1 : 0);
  }
  // Under a pinned top the member goes beneath it.
  Behavior_ClearStack(a);
  Behavior_Push(a, &kPinned);
  // The pin is a flag on the stack, not on the row, and is set once kPinned is on top. The count
  // of 2 then shows that member 9 was inserted below and not dropped.
  a->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  Behavior_PushRoleBehaviour(a, 9, 0);
  EXPECT_TRUE(Behavior_IsTopRow(a, &kPinned));
  EXPECT_EQ(a->behavior_stack->count, 2);
  a->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
  Behavior_ClearStack(a);
  const float point[4] = {100.0f, 0.0f, 200.0f, 1.0f};
  Behavior_PushPracticeIdle(a, point);
  EXPECT_EQ(Behavior_IsPracticeWaitOnTop(a), 1);
  EXPECT_EQ(Top(a)->point[2], 200.0f);
  Behavior_ClearStack(a);
  Behavior_PushStandBy(a);
  EXPECT_EQ(Behavior_GetTopRoleMember(a), 0);
}

// Mode 1 stands outside a run and works in it; member 7 (mode 2) waits for
// the ball handler to start, then ends and the member below goes to work.
TEST_F(PRACTICE_ROLES, ModesStartTheMembersInAMatchFrame) {
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* spacer = Slot(Home(), 4);
  Ball_AttachToActor(Ball_GetCurrentBall(), handler);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(handler, 0.0f, d * 700.0f);
  Place(spacer, 0.0f, d * 300.0f);
  float corner[4];
  Rules_GetCourtSpot(11, corner);
  // Both x and z take the sign, so a d of -1 turns the spot half way round the court instead of
  // mirroring it, and the left corner stays on the attackers' left.
  corner[0] *= d;
  corner[2] *= d;
  Behavior_ClearStack(spacer);
  // Push order matters: member 7 goes on last and holds the top, so member 10 gets its turn only
  // when 7 ends.
  Behavior_PushRoleBehaviour(spacer, 10, 61);
  Behavior_PushRoleBehaviour(spacer, 7, 0);
  RULES_PRACTICE_SEQUENCE* c = Rules_GetPracticeSequence();
  c->state = 2;
  const float start = Gap(spacer, corner);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  EXPECT_EQ(Behavior_GetTopRoleMember(spacer), 7) << "the handler has not started";
  EXPECT_NEAR(Gap(spacer, corner), start, 5.0f);
  // The 100 is not multiplied by d: z goes from 700 to 800, or from -700 to -600. Either way the
  // handler is 100 units from where he stood, which counts as his start.
  Place(handler, 0.0f, d * 700.0f + 100.0f);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(Behavior_GetTopRoleMember(spacer), 10) << "the gate ended with the handler's start";
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  EXPECT_NEAR(Gap(spacer, corner), start, 5.0f) << "mode 1 stands outside a run";
  EXPECT_EQ(spacer->controller->stick_magnitude, 0.0f);
  c->state = 3;
  Player_StepGameFrame(kFrame);
  EXPECT_GT(spacer->controller->stick_magnitude, 0.0f) << "in the run he heads for the left corner";
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(corner[0] - spacer->physics->position[0],
                                                                corner[2] - spacer->physics->position[2])) & 0xFFFF;
  // The cast to 16 bits wraps the difference, so headings on either side of zero compare as close:
  // 0x0010 minus 0xFFF0 becomes 0x20. The limit 0x1000 is a sixteenth of a turn, 22.5 degrees.
  EXPECT_LT(std::abs(static_cast<int16_t>(spacer->controller->stick_angle - toward)), 0x1000);
}

// The cutter ends at the basket; the screener stands beside the ball
// handler's defender.
TEST_F(PRACTICE_ROLES, ACutEndsAtTheBasketAndAScreenStandsBesideTheHandlersGuard) {
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* cutter = Slot(Home(), 2);
  GAME_ACTOR* screener = Slot(Home(), 5);
  Ball_AttachToActor(Ball_GetCurrentBall(), handler);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Rules_GetPracticeSequence()->state = 3;
  Behavior_ClearStack(cutter);
  Behavior_PushRoleBehaviour(cutter, 11, 0);
  // Puts him at 1122.045 along the attack direction, already at the end point, so a single run of
  // the stack must finish the cut and leave no role member.
  Place(cutter, 0.0f, d * (1274.445f - 152.4f));  // where the cut ends
  Behavior_RunStack(cutter);
  EXPECT_EQ(Behavior_GetTopRoleMember(cutter), 0) << "arrived: the cut ended";
  Behavior_ClearStack(screener);
  Behavior_PushRoleBehaviour(screener, 6, 0);
  Behavior_RunStack(screener);
  EXPECT_EQ(Behavior_GetTopRoleMember(screener), 6);
  // The screen is set relative to the handler's opponent, so the stick check means little without
  // one. It proves only that the screener sets off, not where he stops.
  ASSERT_NE(Actor_GetOpponent(handler), nullptr);
  EXPECT_GT(screener->controller->stick_magnitude, 0.0f) << "on his way to the screen";
}

}  // namespace practice_roles_test
