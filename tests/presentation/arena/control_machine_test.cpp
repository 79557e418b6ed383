#include <gtest/gtest.h>

#include <vector>

#include "tests/presentation/arena/control_fixture.h"

namespace control_machine_test {

using namespace control_fixture;

// What the test programs and handlers call.
struct CALLS {
  int32_t counted = 0;
  int32_t tested = 0;
  int32_t requests = 0;
  std::vector<int32_t> steps;  // handler calls: step * 10 + enter
  int32_t exits = 0;
  int32_t updates = 0;
};
CALLS calls;

float Count(int32_t, int32_t, float) { return static_cast<float>(++calls.counted); }
float Tested(int32_t, int32_t, float) {
  ++calls.tested;
  return 0.0f;
}
float Request(int32_t n, int32_t, float) {
  ++calls.requests;
  Controller_RequestMove(n);
  return 0.0f;
}
float RequestLast(int32_t n, int32_t, float) {
  Controller_RequestMove(n);
  return 0.0f;
}
constexpr CONTROL_PROGRAM_FUNCTION kFunctions[] = {&Count, &Tested, &Request, &RequestLast};
constexpr int32_t F_COUNT = 0, F_TESTED = 1, F_REQUEST = 2, F_REQUEST_LAST = 3;
constexpr int32_t NT = CONTROL_NO_TIMEOUT_WORD;

int32_t Always() { return 1; }

template <size_t N>
CONTROL_PROGRAM Program(const int32_t (&words)[N]) {
  return CONTROL_PROGRAM{words, static_cast<int32_t>(N), kFunctions, 4, nullptr, 0};
}

// A machine of one state for user 0 with the given transitions.
struct MACHINE {
  CONTROL_MACHINE_STATE* heads[CONTROL_MACHINES]{};
  CONTROL_MACHINE_STATE_DESC desc{};
  explicit MACHINE(const CONTROL_TRANSITION_DESC* t, int32_t n, CONTROL_TEST_FUNCTION test = &Always) {
    desc = CONTROL_MACHINE_STATE_DESC{test, [](float) { ++calls.updates; }, [] { ++calls.exits; }, n, t};
    CONTROL_MACHINE_STATE* s = Controller_InitState(&desc);
    for (int32_t i = 0; i < n; ++i) Controller_AppendNode(s, Controller_InitNode(&t[i]));
    Controller_AppendState(heads, 0, s);
  }
  ~MACHINE() { Controller_FreeUserMachine(heads, 0); }
  CONTROL_NODE* Node(int32_t i) {
    CONTROL_NODE* n = heads[0]->first;
    while (i-- > 0) n = n->next;
    return n;
  }
  void Run(float dt = 0.1f, int32_t suspend = 0) {
    Controller_UpdateUserInput(dt);
    CONTROL_TEST::UseMaps();
    Controller_GetActionRecord(0)->requested_move = 0;
    Controller_RunStates(heads, 0, dt, suspend);
  }
};

class MACHINE_TEST : public CONTROL_TEST {
 protected:
  void SetUp() override {
    CONTROL_TEST::SetUp();
    calls = CALLS{};
    Map(30, 3);
    Map(31, 4);
    Start();
  }
};

// Once the go condition holds, the statements after it run in that frame
// up to the next wait, which is first tested in the next frame.
TEST_F(MACHINE_TEST, AGoConditionRunsTheFollowingStatementsAndStopsAtTheNextWaitUntested) {
  // A wait cannot start with word 22 (a call statement): the test is ANDed.
  const int32_t words[] = {4, NT, 57, 30, 20, 0, 21, F_COUNT, 9, 22, F_TESTED, 20, 1, 20, 0, 1};
  const CONTROL_PROGRAM p = Program(words);
  const CONTROL_TRANSITION_DESC t[] = {{&Always, &p, nullptr}};
  MACHINE m(t, 1);
  m.Run();
  EXPECT_EQ(calls.counted, 0);
  Hold(3, true);
  m.Run();
  EXPECT_EQ(calls.counted, 1) << "the call after the wait ran in the frame it went";
  EXPECT_EQ(calls.tested, 0) << "the next wait is not tested in that frame";
  EXPECT_EQ(m.Node(0)->position, 8);
  m.Run();
  EXPECT_EQ(calls.tested, 1) << "tested from the next frame on";
  EXPECT_EQ(calls.counted, 1);
}

// Both sides of AND and OR run: condition 60 records its action even when
// the other side already decides.
TEST_F(MACHINE_TEST, AndAndOrEvaluateBothSidesSoConditionSixtyRecords) {
  struct CASE {
    int32_t op;
    int32_t first_literal;
  } cases[] = {{9, 0}, {10, 1}};
  for (const CASE& c : cases) {
    // The call after the wait hands on the recorded action as a move.
    const int32_t words[] = {4, NT, c.op, 20, c.first_literal, 60, 31, 20, 0, 29, F_REQUEST_LAST, 1};
    const CONTROL_PROGRAM p = Program(words);
    const CONTROL_TRANSITION_DESC t[] = {{&Always, &p, nullptr}};
    MACHINE m(t, 1);
    Hold(4, false);
    m.Run();
    Hold(4, true);
    m.Run();
    if (c.op == 9) {
      EXPECT_EQ(m.Node(0)->last_action, 31) << "AND false, still recorded";
      EXPECT_EQ(Move(), 0);
    } else {
      EXPECT_EQ(Move(), 31) << "OR decided by its first side, the second still recorded";
    }
    Hold(4, false);
  }
}

// A timeout of the no-timeout value never runs out; a positive one resets
// the node once it reaches 0 without the go condition.
TEST_F(MACHINE_TEST, TheNoTimeoutValueNeverExpiresAPositiveTimeoutResetsTheNode) {
  const int32_t forever[] = {4, NT, 21, F_COUNT, 57, 30, 20, 0, 1};
  const int32_t short_wait[] = {4, 4096 / 2, 21, F_COUNT, 57, 30, 20, 0, 1};
  const CONTROL_PROGRAM a = Program(forever), b = Program(short_wait);
  const CONTROL_TRANSITION_DESC t[] = {{&Always, &a, nullptr}, {&Always, &b, nullptr}};
  MACHINE m(t, 2);
  for (int32_t i = 0; i < 100; ++i) m.Run(1000.0f);
  EXPECT_EQ(m.Node(0)->timeout, CONTROL_NO_TIMEOUT);
  EXPECT_EQ(m.Node(0)->position, 4) << "still waiting";
  calls.counted = 0;
  m.Run(0.2f);
  m.Run(0.2f);
  EXPECT_EQ(calls.counted, 1) << "only the fresh second program's statements ran";
  m.Run(0.2f);  // 0.5 - 0.6 <= 0: reset
  EXPECT_EQ(m.Node(1)->position, 0);
  m.Run(0.2f);
  EXPECT_EQ(calls.counted, 2) << "the reset node starts its program again";
}

// A fresh handler gets its enter and its first update call in one frame;
// after it advances, the next step gets only its enter call that frame.
TEST_F(MACHINE_TEST, AFreshHandlerGetsEnterAndUpdateTheNextStepOnlyItsEnter) {
  const CONTROL_TRANSITION_DESC t[] = {{&Always, nullptr, [] {
                                          CONTROL_HANDLER_FRAME* f = Controller_GetHandlerFrame();
                                          calls.steps.push_back(f->step * 10 + f->enter);
                                          if (f->enter) Controller_ClearNodeTimeout();
                                          if (!f->enter && f->step == 0) f->advance = 1;
                                          if (!f->enter && f->step == 1) f->jump = 3;
                                          if (f->enter && f->step == 3) f->done = 1;
                                        }}};
  MACHINE m(t, 1);
  m.Run();
  EXPECT_EQ(calls.steps, (std::vector<int32_t>{1, 0, 11}));
  m.Run();
  EXPECT_EQ(calls.steps, (std::vector<int32_t>{1, 0, 11, 10, 31})) << "a jump, then step 3's enter ends it";
  EXPECT_EQ(m.Node(0)->position, -1) << "done resets the node";
}

// Suspending calls each active state's exit once and leaves its nodes for
// the next activation to reset; the first request of a frame wins.
TEST_F(MACHINE_TEST, SuspendExitsActiveStatesOnceAndTheFirstRequestWins) {
  const int32_t first[] = {4, NT, 20, 1, 20, 0, 26, F_REQUEST, 40, 57, 30, 20, 0, 1};
  const int32_t second[] = {4, NT, 20, 1, 20, 0, 26, F_REQUEST, 41, 1};
  const CONTROL_PROGRAM a = Program(first), b = Program(second);
  const CONTROL_TRANSITION_DESC t[] = {{&Always, &a, nullptr}, {&Always, &b, nullptr}};
  MACHINE m(t, 2);
  m.Run();
  EXPECT_EQ(Move(), 40);
  EXPECT_EQ(calls.requests, 2) << "both asked; the first request of the frame stands";
  EXPECT_EQ(Controller_GetActionRecord(0)->move_argument, 0);
  m.Run(0.1f, 1);
  m.Run(0.1f, 1);
  EXPECT_EQ(calls.exits, 1);
  EXPECT_EQ(m.Node(0)->position, 9) << "the nodes stay as they were";
  m.Run();
  EXPECT_EQ(Move(), 40) << "the new activation reset the nodes";
}

// Words past a program's end stop the node as word 2 does: the state's
// later nodes do not run that frame.
TEST_F(MACHINE_TEST, AProgramRunningOffItsEndStopsTheNode) {
  const int32_t cut[] = {4, NT, 20, 1, 20, 0, 26, F_REQUEST};  // the operand is missing
  const int32_t cut_wait[] = {4, NT, 9, 20};
  const int32_t after[] = {4, NT, 20, 1, 20, 0, 21, F_COUNT, 1};
  for (const CONTROL_PROGRAM& p : {Program(cut), Program(cut_wait)}) {
    const CONTROL_PROGRAM next = Program(after);
    const CONTROL_TRANSITION_DESC t[] = {{&Always, &p, nullptr}, {&Always, &next, nullptr}};
    MACHINE m(t, 2);
    calls = CALLS{};
    m.Run();
    m.Run();
    EXPECT_EQ(calls.requests, 0);
    EXPECT_EQ(calls.counted, 0);
    EXPECT_EQ(m.Node(0)->position, 0);
  }
}

TEST(ControlMachine, RotationDifferencesWrapAtFiveTurns) {
  struct CASE {
    int32_t in, out;
  } cases[] = {{0x50000, 0x50000}, {0x50001, 0x50001 - 0xa0000}, {-0x50001, -0x50001 + 0xa0000}, {-3, -3}};
  for (const CASE& c : cases) EXPECT_EQ(Controller_WrapRotation(c.in), c.out) << c.in;
}

TEST_F(MACHINE_TEST, TenMachinesFillThePoolsAndFreeingReturnsThem) {
  CONTROL_MACHINE_STATE* heads[CONTROL_MACHINES]{};
  for (int32_t u = 0; u < CONTROL_MACHINES; ++u) Controller_BuildMachine(heads, u);
  EXPECT_EQ(Controller_GetStatesInUse(), CONTROL_STATE_POOL);
  EXPECT_EQ(Controller_GetNodesInUse(), 940);
  int32_t states = 0;
  for (CONTROL_MACHINE_STATE* s = heads[3]; s; s = s->next) ++states;
  EXPECT_EQ(states, CONTROL_MACHINE_STATE_COUNT);
  Controller_BuildMachine(heads, 0);  // the state pool is exhausted: nothing more
  EXPECT_EQ(Controller_GetNodesInUse(), 940);
  for (int32_t u = 0; u < CONTROL_MACHINES; ++u) Controller_FreeUserMachine(heads, u);
  EXPECT_EQ(Controller_GetStatesInUse(), 0);
  EXPECT_EQ(Controller_GetNodesInUse(), 0);
}

}  // namespace control_machine_test
