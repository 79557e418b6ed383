// The flow-state machine on small fixture trees: exits by timeout, skip,
// countdown and request; child and sibling edges; parents and sequences;
// the cut, fade and wipe hand-overs. The states are static, as the
// program's are: every state joins the list of all states for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/flow/flow_state.h"
#include "presentation/overlay/overlay_elements.h"
#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace flow_state_test {

std::vector<std::string> g_log;

struct FAKE {
  int32_t press = 0;
  int32_t held = 0;
  int32_t poll_consume = -1, poll_ignore = -1;
  // The screen fade: started by the fade effect, advanced by the test.
  int32_t fade_active = 0, fade_starts = 0;
  float fade_elapsed = 0.0f, fade_time = 0.0f, fade_hold = 0.0f;
  uint32_t fade_colour = 0;
  int32_t fade_mode = -1;
};
FAKE g;

FLOW_SERVICES Services() {
  FLOW_SERVICES s{};
  s.Player_PollSkipPress = [](int32_t*, int32_t consume, int32_t ignore) {
    g.poll_consume = consume;
    g.poll_ignore = ignore;
    return g.press;
  };
  s.Audio_IsSequencePlaying = [] { return g.held; };
  s.Main_StartScreenFade = [](uint32_t, int32_t mode, uint32_t colour, float seconds) {
    g.fade_active = 1;
    ++g.fade_starts;
    g.fade_elapsed = 0.0f;
    g.fade_time = seconds;
    g.fade_hold = 0.0f;
    g.fade_mode = mode;
    g.fade_colour = colour;
  };
  s.Main_SetScreenFadeHold = [](float seconds) { g.fade_hold = seconds; };
  s.Main_IsScreenFadeActive = [] { return g.fade_active; };
  s.Main_GetScreenFadeProgress = [] {
    return g.fade_time + g.fade_hold > 0.0f ? g.fade_elapsed / (g.fade_time + g.fade_hold) : 1.0f;
  };
  return s;
}

// A plain state that logs its entry and exit; on entry it may set its
// timeout and arm its countdown.
class LOGGED : public FLOW_STATE {
 public:
  LOGGED(const char* name, int32_t id, FLOW_STATE_TRANSITION* edges, int32_t count, float timeout, float skip)
      : FLOW_STATE(id, edges, count, timeout, skip), name_(name) {}
  void Enter() override {
    g_log.push_back("+" + name_);
    if (enter_timeout >= 0.0f) timeout = enter_timeout;
    if (arm > 0.0f) {
      countdownArmed = 1;
      countdown = arm;
    }
  }
  void Update(float) override {}
  void Exit(int32_t code) override { g_log.push_back("-" + name_ + ":" + std::to_string(code)); }
  int32_t IsAvailable() override { return available; }
  float enter_timeout = -1.0f;
  float arm = 0.0f;
  int32_t available = 1;

 private:
  std::string name_;
};

template <class BASE>
class LOGGED_GROUP : public BASE {
 public:
  LOGGED_GROUP(const char* name, FLOW_STATE_TRANSITION* edges, int32_t count)
      : BASE(100, edges, count, FLOW_NEVER, FLOW_NEVER), name_(name) {}
  void Enter() override {
    g_log.push_back("+" + name_);
    BASE::Enter();
  }
  void Exit(int32_t code) override { g_log.push_back("-" + name_ + ":" + std::to_string(code)); }

 private:
  std::string name_;
};
using LOGGED_SEQUENCE = LOGGED_GROUP<FLOW_STATE_SEQUENCE>;
using LOGGED_PARENT = LOGGED_GROUP<FLOW_STATE_PARENT>;

int32_t g_yes = 1;
int32_t Yes() { return g_yes; }
int32_t No() { return 0; }

FLOW_STATE_TRANSITION Edge(int32_t child, FLOW_CONDITION condition, FLOW_STATE_TRANSITION_EXECUTION* effect,
                           FLOW_STATE* target) {
  FLOW_STATE_TRANSITION e(condition, effect, target);
  e.isChild = child;
  return e;
}

FLOW_STATE_TRANSITION kLeave[] = {Edge(0, nullptr, nullptr, nullptr)};

// Leaves: A and B under a parent or a sequence of their own.
LOGGED A("A", 201, kLeave, 1, FLOW_NEVER, FLOW_NEVER);
LOGGED B("B", 202, kLeave, 1, FLOW_NEVER, FLOW_NEVER);
FLOW_STATE_TRANSITION kTwoChildren[] = {Edge(1, nullptr, nullptr, &A), Edge(1, nullptr, nullptr, &B),
                                        Edge(0, nullptr, nullptr, nullptr)};
LOGGED_PARENT PARENT("P", kTwoChildren, 3);
LOGGED_SEQUENCE SEQUENCE("Q", kTwoChildren, 3);

// X: a conditioned child edge, an unconditioned one, then the end.
LOGGED Y("Y", 203, kLeave, 1, 0.5f, FLOW_NEVER);
LOGGED Z("Z", 204, kLeave, 1, 0.5f, FLOW_NEVER);
FLOW_STATE_TRANSITION kXEdges[] = {Edge(1, &Yes, nullptr, &Y), Edge(1, nullptr, nullptr, &Z),
                                   Edge(0, nullptr, nullptr, nullptr)};
LOGGED X("X", 205, kXEdges, 3, 1.0f, FLOW_NEVER);

// Hand-overs: C leaves to D through the edge's effect.
LOGGED D("D", 206, kLeave, 1, FLOW_NEVER, FLOW_NEVER);
FLOW_STATE_TRANSITION kToD[] = {Edge(0, nullptr, nullptr, &D)};
LOGGED C("C", 207, kToD, 1, 0.0f, FLOW_NEVER);
// E: every edge refused.
FLOW_STATE_TRANSITION kRefused[] = {Edge(0, &No, nullptr, &D), Edge(1, &No, nullptr, &A)};
LOGGED E("E", 208, kRefused, 2, 0.0f, FLOW_NEVER);

class FLOW_STATE_MACHINE : public ::testing::Test {
 protected:
  void SetUp() override {
    g = FAKE{};
    g_log.clear();
    g_yes = 1;
    FLOW_SERVICES s = Services();
    Flow_SetServices(&s);
    FLOW_STATE::ResetAll();
    for (LOGGED* s : {&A, &B, &C, &D, &E, &X, &Y, &Z}) {
      s->enter_timeout = -1.0f;
      s->arm = 0.0f;
      s->available = 1;
    }
    A.timeout = B.timeout = D.timeout = FLOW_NEVER;
    A.skipTime = B.skipTime = FLOW_NEVER;
    C.transitions[0].effect = nullptr;
  }
  void TearDown() override {
    FLOW_STATE::ResetAll();
    Flow_SetServices(nullptr);
  }
  // Ticks `root` n frames of dt, the fake screen fade advancing with them.
  void Run(FLOW_STATE* root, int32_t n, float dt = 0.125f) {
    for (int32_t i = 0; i < n; ++i) {
      if (g.fade_active) {
        g.fade_elapsed += dt;
        if (g.fade_elapsed >= g.fade_time + g.fade_hold) g.fade_active = 0;
      }
      FLOW_STATE::Tick(root, dt);
    }
  }
  std::string Log() const {
    std::string s;
    for (const std::string& e : g_log) s += e + " ";
    return s;
  }
};

TEST_F(FLOW_STATE_MACHINE, ATimeoutOfZeroLeavesAtTheFirstExitCheckInTheFrameAfterEntry) {
  A.enter_timeout = 0.0f;
  FLOW_STATE::EnterState(&PARENT, nullptr);
  EXPECT_EQ(Log(), "+P +A ");
  EXPECT_TRUE(A.active);
  Run(&PARENT, 1);
  EXPECT_EQ(Log(), "+P +A -A:4 -P:0 ");
  EXPECT_FALSE(PARENT.active);
}

TEST_F(FLOW_STATE_MACHINE, ASkipCountsOnlyAtOrAfterTheSkipTimeAndIsNotRemembered) {
  struct {
    float skip;
    int32_t press_from, press_to;  // frames of 0.125 s holding the press
    int32_t left_at;               // the frame A leaves with code 2; -1 never
  } cases[] = {
      {1.0f, 0, 5, -1},        // only before the skip time
      {1.0f, 0, 40, 7},        // held across it: at 1.0 s
      {0.0f, 3, 4, 3},         // at once
      {FLOW_NEVER, 0, 40, -1}, // a state that cannot be skipped
  };
  for (const auto& c : cases) {
    SetUp();
    A.skipTime = c.skip;
    FLOW_STATE::EnterState(&PARENT, nullptr);
    int32_t left = -1;
    for (int32_t f = 0; f < 40 && left < 0; ++f) {
      g.press = f >= c.press_from && f < c.press_to;
      Run(&PARENT, 1);
      if (!A.active) left = f;
    }
    EXPECT_EQ(left, c.left_at) << c.skip;
    if (c.left_at >= 0) {
      EXPECT_EQ(g_log[2], "-A:2");
      // The press is polled as it stands: not consumed, the hold obeyed.
      EXPECT_EQ(g.poll_consume, 0);
      EXPECT_EQ(g.poll_ignore, 0);
    }
    TearDown();
  }
}

TEST_F(FLOW_STATE_MACHINE, TheCountdownStopsWhileHeldAndNeverFiresInTheFirstSecond) {
  A.arm = 0.3f;
  FLOW_STATE::EnterState(&PARENT, nullptr);
  Run(&PARENT, 8);  // 1.0 s: counted down, but the first second is not over
  EXPECT_TRUE(A.active);
  Run(&PARENT, 1);
  EXPECT_EQ(Log(), "+P +A -A:3 -P:0 ");
  EXPECT_EQ(A.countdownArmed, 0);

  // Held from the start: a speech sequence plays, nothing counts.
  SetUp();
  A.arm = 0.3f;
  g.held = 1;
  FLOW_STATE::EnterState(&PARENT, nullptr);
  Run(&PARENT, 30);
  EXPECT_TRUE(A.active);
  EXPECT_FLOAT_EQ(A.countdown, 0.3f);
  g.held = 0;
  Run(&PARENT, 2);
  EXPECT_TRUE(A.active);
  Run(&PARENT, 1);
  EXPECT_FALSE(A.active);
  EXPECT_EQ(g_log[2], "-A:3");
}

// What the match asks before a frame while a line plays: whether a state
// under the root waits for the speech (an armed countdown, at any depth),
// unless the deepest state leaves on a skip press in this frame.
TEST_F(FLOW_STATE_MACHINE, TheTreeWaitsForTheSpeechWhileACountdownIsArmedUnlessASkipLeaves) {
  struct {
    float arm, skip;
    int32_t press, frames;
    int32_t waits;
  } cases[] = {
      {0.0f, FLOW_NEVER, 0, 1, 0},  // nothing armed: nothing to wait for
      {2.0f, FLOW_NEVER, 0, 1, 1},  // an armed countdown waits
      {2.0f, FLOW_NEVER, 1, 1, 1},  // a press before a state can be skipped
      {2.0f, 0.25f, 1, 1, 1},       // ... or before its skip time
      {2.0f, 0.25f, 1, 3, 0},       // a press that leaves ends the wait
      {2.0f, 0.25f, 0, 3, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    A.arm = c.arm;
    A.skipTime = c.skip;
    EXPECT_EQ(FLOW_STATE::IsWaitingForSpeech(&PARENT), 0) << "a tree not entered";
    FLOW_STATE::EnterState(&PARENT, nullptr);
    Run(&PARENT, c.frames - 1);
    g.press = c.press;
    EXPECT_EQ(FLOW_STATE::IsWaitingForSpeech(&PARENT), c.waits) << c.arm << " " << c.skip << " " << c.frames;
    TearDown();
  }
}

TEST_F(FLOW_STATE_MACHINE, OnATimeoutOnlyChildEdgesWithoutAConditionAreTaken) {
  FLOW_STATE::EnterState(&X, nullptr);
  Run(&X, 8);  // X times out at 1.0 s: Y's edge is refused for code 4, Z's taken
  EXPECT_EQ(Log(), "+X +Z ");
  Run(&X, 6);
  // Z ends by its timeout; X then has only its end left.
  EXPECT_EQ(Log(), "+X +Z -Z:4 -X:4 ");
}

TEST_F(FLOW_STATE_MACHINE, AnExitRequestMarksTheDeepestStateAndWaitsWhileAChildRuns) {
  FLOW_STATE::EnterState(&SEQUENCE, nullptr);
  FLOW_STATE::RequestExit(&SEQUENCE);
  EXPECT_EQ(SEQUENCE.exitRequested, 0);
  EXPECT_EQ(A.exitRequested, 1);
  Run(&SEQUENCE, 1);
  EXPECT_EQ(Log(), "+Q +A -A:1 +B ");
  // A request on the sequence itself stays pending while B runs.
  SEQUENCE.exitRequested = 1;
  Run(&SEQUENCE, 5);
  EXPECT_TRUE(B.active);
  EXPECT_EQ(SEQUENCE.exitRequested, 1);
  // B's end lets the sequence walk on in the same frame, to its end.
  B.timeout = 0.0f;
  Run(&SEQUENCE, 1);
  EXPECT_EQ(Log(), "+Q +A -A:1 +B -B:4 -Q:0 ");
}

TEST_F(FLOW_STATE_MACHINE, AParentRunsOneChildAStaySequenceRunsEveryChildInOrder) {
  A.enter_timeout = B.enter_timeout = 0.0f;
  FLOW_STATE::EnterState(&PARENT, nullptr);
  Run(&PARENT, 5);
  EXPECT_EQ(Log(), "+P +A -A:4 -P:0 ");
  g_log.clear();
  FLOW_STATE::EnterState(&SEQUENCE, nullptr);
  Run(&SEQUENCE, 5);
  EXPECT_EQ(Log(), "+Q +A -A:4 +B -B:4 -Q:0 ");
  // An unavailable target is passed over.
  g_log.clear();
  A.available = 0;
  FLOW_STATE::EnterState(&SEQUENCE, nullptr);
  Run(&SEQUENCE, 5);
  EXPECT_EQ(Log(), "+Q +B -B:4 -Q:0 ");
}

TEST_F(FLOW_STATE_MACHINE, EachEffectHandsOverAtItsOwnMoment) {
  // C leaves at its first check (timeout 0); the frame D is entered in.
  const auto entered_at = [&](FLOW_STATE_TRANSITION_EXECUTION* effect) {
    SetUp();
    C.transitions[0].effect = effect;
    FLOW_STATE::EnterState(&C, nullptr);
    for (int32_t f = 0; f < 100; ++f) {
      Run(&C, 1);
      if (D.active) return f;
    }
    return -1;
  };
  // Without an effect D is entered in the frame C leaves; a cut one frame
  // later.
  EXPECT_EQ(entered_at(nullptr), 0);
  EXPECT_EQ(entered_at(Presentation_GetCutTransition()), 1);
  // The fade: 2.0 s out and in, held 1.5 s; D at half of 3.5 s.
  EXPECT_EQ(entered_at(Presentation_GetFadeTransition()), 14);
  EXPECT_EQ(g.fade_starts, 1);
  EXPECT_EQ(g.fade_mode, 2);
  EXPECT_EQ(g.fade_colour, 0xFF101010u);
  EXPECT_FLOAT_EQ(g.fade_hold, 1.5f);
  // A fade already running is not started again; its half hands over.
  SetUp();
  g.fade_active = 1;
  g.fade_time = 1.0f;
  C.transitions[0].effect = Presentation_GetFadeTransition();
  FLOW_STATE::EnterState(&C, nullptr);
  Run(&C, 5);
  EXPECT_EQ(g.fade_starts, 0);
  EXPECT_TRUE(D.active);

  // The wipe without a registry record hands over at its first update.
  *Overlay_GetManager() = OVERLAY_MANAGER{};
  EXPECT_EQ(entered_at(Presentation_GetWipeTransition()), 1);
  // With its element shown and standing still: past 1.5 times 2.0 s.
  Overlay_Init(Overlay_GetManager(), 0, 0);
  EXPECT_EQ(entered_at(Presentation_GetWipeTransition()), 25);
  OVERLAY_ELEMENT* wipe = Overlay_FindElement(Overlay_GetManager(), FLOW_WIPE_ELEMENT, nullptr);
  ASSERT_NE(wipe, nullptr);
  EXPECT_EQ(wipe->flags & 0x7u, 0x3u);
  // Its scene never came in (no package holds it). On a sequence's child
  // edge the sequence holds the effect while the child runs: the effect is
  // over at its latest hand-over, so the sequence walks on when A ends.
  ASSERT_NE(wipe->state, OVERLAY_STATE_READY);
  SetUp();
  kTwoChildren[0].effect = Presentation_GetWipeTransition();
  A.enter_timeout = 5.0f;
  B.enter_timeout = 0.0f;
  FLOW_STATE::EnterState(&SEQUENCE, nullptr);
  Run(&SEQUENCE, 80);
  kTwoChildren[0].effect = nullptr;
  EXPECT_EQ(Log(), "+Q +A -A:4 +B -B:4 -Q:0 ");
  SetUp();
  // Its animation past the hand-over time hands over earlier.
  overlay_test::PACKAGE::ResetRegistry();
  overlay_test::PACKAGE package;
  layout_writer::LAYOUT wipe_layout;
  wipe_layout.items.push_back(layout_writer::Scene("WIPE_ITEM"_kzhash, u"wipe_scene", 1, 0.0f, 4.0f));
  ASSERT_EQ(package.Load("WIPE_TEST"_kzhash, "wipe.iff",
                         overlay_test::PACKAGE::Build({{u"wipe_layout", wipe_layout}}, {{u"wipe_scene", 4.0f}}, {})),
            1);
  MENU_LAYOUT* layout = static_cast<MENU_LAYOUT*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, "WIPE_TEST"_kzhash, "wipe_layout"_kzhash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  VelkoMenu_BindLayoutElements(layout, nullptr, 1, "WIPE_TEST"_kzhash);
  MENU_SCENE_ITEM& item = *VelkoMenu_FirstItem(layout);
  ASSERT_FLOAT_EQ(item.range_end, 4.0f);
  wipe->layout = layout;
  SetUp();
  item.time = 9.0f;
  C.transitions[0].effect = Presentation_GetWipeTransition();
  FLOW_STATE::EnterState(&C, nullptr);
  Run(&C, 1);
  EXPECT_FLOAT_EQ(item.time, 0.0f);  // its items rewound as it starts
  int32_t f = 0;
  for (; f < 40 && !D.active; ++f) {
    item.time += 0.5f;
    Run(&C, 1);
  }
  EXPECT_EQ(f, 5);  // the item's time passes 2.0 s in the fifth frame
  wipe->layout = nullptr;
  *Overlay_GetManager() = OVERLAY_MANAGER{};
}

TEST_F(FLOW_STATE_MACHINE, AnInactiveStatesEffectStillAdvancesAndAnExhaustedWalkFinishes) {
  C.transitions[0].effect = Presentation_GetFadeTransition();
  FLOW_STATE::EnterState(&C, nullptr);
  Run(&C, 18);
  ASSERT_TRUE(D.active);
  EXPECT_FALSE(C.active);
  // C is no longer ticked by anyone, but a tick on it runs its effect.
  ASSERT_NE(C.effect, nullptr);
  Run(&C, 30);
  EXPECT_EQ(C.effect, nullptr);
  EXPECT_TRUE(D.active);

  // Every edge refused: E finishes with the code that ended it.
  g_log.clear();
  FLOW_STATE::EnterState(&E, nullptr);
  Run(&E, 1);
  EXPECT_EQ(Log(), "+E -E:4 ");
  EXPECT_EQ(E.transitionIndex, 2);
}

}  // namespace flow_state_test
