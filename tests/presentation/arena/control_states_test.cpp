#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/presentation/arena/control_fixture.h"

namespace control_states_test {

using namespace control_fixture;

constexpr float kDt = 1.0f / 60.0f;

// A seeded stream of choices for the random presses.
struct STREAM {
  uint32_t s;
  int32_t Below(int32_t n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(n));
  }
};
// The input actions the tests give the columns they press.
constexpr int32_t kIn40 = 0, kIn41 = 1, kIn35 = 2, kIn7 = 3, kIn2 = 4, kIn10 = 5, kIn20 = 6, kIn42 = 7;

CONTROL_MACHINE_STATE* State(int32_t user, int32_t index) {
  CONTROL_MACHINE_STATE* s = Controller_GetMachines()[user];
  while (s && index-- > 0) s = s->next;
  return s;
}

// User 0 holds the ball in live play (control mode 2) with an open
// team-mate in court slot 2.
class WITH_BALL : public CONTROL_TEST {
 protected:
  void SetUp() override {
    CONTROL_TEST::SetUp();
    me_ = AddPlayer(0, 2, 0, 1);
    mate_ = AddPlayer(-1, 1, 0, 2);
    w.holder = me_;
    Map(40, kIn40);
    Map(41, kIn41);
    Map(35, kIn35);
    Map(7, kIn7);
    Map(2, kIn2);
    Map(10, kIn10);
    Start();
    Frame();
  }
  // Presses for one frame and lets go the next.
  static void Tap(int32_t input) {
    Hold(input, true);
    Frame();
    Hold(input, false);
    Frame();
  }
  // Frames until the requested move shows (or the time runs out); the
  // seconds it took, -1 none.
  static float UntilMove(float limit, int32_t* move) {
    for (float t = 0.0f; t < limit; t += kDt) {
      Frame(kDt);
      if (Move()) {
        *move = Move();
        return t;
      }
    }
    *move = 0;
    return -1.0f;
  }
  GAME_ACTOR* me_ = nullptr;
  GAME_ACTOR* mate_ = nullptr;
};

// A close consumes the press: the user's later state tests fail that frame
// (the with-ball state stays out until the next one).
TEST_F(WITH_BALL, ACloseSetsTheConsumedWordAndTheLaterStatesFailThatFrame) {
  ASSERT_EQ(State(0, 7)->active, 1);
  Tap(kIn40);
  ASSERT_EQ(Entry(2).open, 1);
  EXPECT_EQ(State(0, 1)->active, 1);
  EXPECT_EQ(State(0, 7)->active, 0);
  Hold(kIn41, true);
  Frame();
  EXPECT_EQ(Entry(2).open, 0);
  EXPECT_EQ(Controller_GetActionRecord(0)->input_consumed, 1);
  EXPECT_EQ(State(0, 7)->active, 0) << "the closing press does not reach the with-ball state";
  Frame();
  EXPECT_EQ(State(0, 7)->active, 1);
}

// A tap keeps the selection open until a choice; a hold of 0.3 s keeps it
// only while the button stays down.
TEST_F(WITH_BALL, ATapKeepsTheSelectionOpenAHoldClosesOnRelease) {
  Tap(kIn40);
  for (int32_t i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(Entry(2).open, 1);
  EXPECT_EQ(Entry(2).owner, 0);
  EXPECT_EQ(me_ ? (reinterpret_cast<PLAYER*>(me_)->controller.buttons & 0x40u) : 0u, 0x40u);
  Hold(kIn41, true);
  Frame();
  Hold(kIn41, false);
  Frame();
  ASSERT_EQ(Entry(2).open, 0);
  Hold(kIn40, true);
  for (int32_t i = 0; i < 24; ++i) Frame();  // 0.4 s
  EXPECT_EQ(Entry(2).open, 1);
  EXPECT_EQ(Entry(2).mode, 2);
  Hold(kIn40, false);
  Frame();
  EXPECT_EQ(Entry(2).open, 0);
}

// The action-40 program stops the walk: in the frame it opens the
// selection, the later transitions (action 10's request) do not run.
TEST_F(WITH_BALL, TheActionFortyProgramStopsTheRemainingTransitions) {
  struct CASE {
    bool with_40;
    int32_t move;
  } cases[] = {{false, 53}, {true, 0}};
  for (const CASE& c : cases) {
    Hold(kIn10, true);
    if (c.with_40) Hold(kIn40, true);
    Frame();
    EXPECT_EQ(Move(), c.move) << c.with_40;
    EXPECT_EQ(Entry(2).open, c.with_40 ? 1 : 0);
    Hold(kIn10, false);
    Hold(kIn40, false);
    Frame();
  }
}

// A7: once gives 73 after 0.134 s, twice within it 79, held past 0.097 s
// 73 at once.
TEST_F(WITH_BALL, ActionSevenTapsAndHolds) {
  struct CASE {
    const char* name;
    int32_t frames_down, frames_up, second_down;
    int32_t move;
    float after_min, after_max;
  } cases[] = {{"once", 1, 0, 0, 73, 0.134f, 0.22f}, {"twice", 1, 3, 1, 79, 0.0f, 0.1f}, {"held", 40, 0, 0, 73, 0.097f, 0.15f}};
  for (const CASE& c : cases) {
    float t = 0.0f;
    int32_t move = 0;
    Hold(kIn7, true);
    for (int32_t i = 0; i < c.frames_down && !move; ++i, t += kDt) Frame(), move = Move();
    Hold(kIn7, false);
    for (int32_t i = 0; i < c.frames_up && !move; ++i, t += kDt) Frame(), move = Move();
    if (c.second_down) Hold(kIn7, true);
    for (; t < 1.0f && !move; t += kDt) Frame(), move = Move();
    Hold(kIn7, false);
    EXPECT_EQ(move, c.move) << c.name;
    EXPECT_GE(t, c.after_min) << c.name;
    EXPECT_LE(t, c.after_max) << c.name;
    for (int32_t i = 0; i < 30; ++i) Frame();
  }
}

// The stick-3 gesture (the flick's own handler kept out by game state 8):
// a flick held to one side runs out its short window (74 left, 73 right);
// a swing to the other side within it is the crossover (79). A flick to
// the left has a negative heading: its quarter is 3, not -1, so its window
// stays the short one and a swing to it from the right is seen.
TEST_F(WITH_BALL, TheStickThreeGestureReadsLeftAsTheThirdQuarter) {
  MapStick(3, 1);
  w.game_state = 8;
  Start();
  constexpr float kRight = -1.0f, kLeft = 1.0f;  // x of a quarter turn each way
  struct CASE {
    const char* name;
    float first, then;  // x of the flick, and of the stick after 0.2 s (0: held)
    int32_t move;
  } cases[] = {{"held left", kLeft, 0.0f, 74},
               {"held right", kRight, 0.0f, 73},
               {"right, then left", kRight, kLeft, 79},
               {"left, then right", kLeft, kRight, 79}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 0; i < 3; ++i) Frame();
    Stick(1, 1.0f, c.first, 0.0f);
    int32_t move = 0;
    float t = 0.0f;
    for (; t < 0.2f && !move; t += kDt) Frame(), move = Move();
    if (c.then != 0.0f) Stick(1, 1.0f, c.then, 0.0f);
    for (; t < 1.0f && !move; t += kDt) Frame(), move = Move();
    EXPECT_EQ(move, c.move);
    EXPECT_LE(t, 0.45f) << "the flick's 0.15 s and the short window's 0.2 s";
    Stick(1, 0.0f, 0.0f, 1.0f);
    for (int32_t i = 0; i < 30; ++i) Frame();
  }
}

// Holding action 2 for a second sets held flag 4; letting go earlier does
// nothing.
TEST_F(WITH_BALL, HoldingActionTwoASecondSetsHeldFlagFour) {
  MapStick(3, 1);  // a gesture stick, so that the hold is looked at
  Start();
  for (float hold : {0.5f, 1.1f}) {
    Hold(kIn2, true);
    for (float t = 0.0f; t < hold; t += kDt) Frame();
    EXPECT_EQ((Controller_GetActionRecord(0)->held_flags & 4u) != 0, hold > 1.0f) << hold;
    Hold(kIn2, false);
    for (int32_t i = 0; i < 5; ++i) Frame();
  }
}

// In the action-40 selection a tap of a team-mate's column passes (10 with
// the movement stick idle, 11 pushed); a 0.25 s hold hands control to him
// until the release, which lobs (13).
TEST_F(WITH_BALL, TheSelectionPassesOnATapAndSwitchesThenLobsOnAHold) {
  struct CASE {
    float stick;
    int32_t hold_frames;
    int32_t move;
    int32_t switches;
  } cases[] = {{0.0f, 1, 10, 0}, {1.0f, 1, 11, 0}, {0.0f, 30, 13, 1}};
  for (const CASE& c : cases) {
    w.switch_starts = w.switch_ends = 0;
    Stick(0, c.stick, 0.0f, 1.0f);
    Tap(kIn40);
    ASSERT_EQ(Entry(2).open, 1);
    Hold(kIn35, true);
    int32_t move = 0;
    for (int32_t i = 0; i < c.hold_frames && !move; ++i) Frame(), move = Move();
    Hold(kIn35, false);
    EXPECT_EQ(w.switch_starts, c.switches) << c.move;
    EXPECT_EQ(w.switch_running, c.switches) << "the switch lasts while the column is down";
    for (int32_t i = 0; i < 3 && !move; ++i) Frame(), move = Move();
    EXPECT_EQ(move, c.move);
    EXPECT_EQ(Controller_GetActionRecord(0)->move_argument, 2) << "court slot 2";
    EXPECT_EQ(w.switch_running, 0);
    for (int32_t i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Entry(2).open, 0) << "a pass closes the selection";
    Stick(0, 0.0f, 0.0f, 1.0f);
  }
}

// The stick-5 move handler: a push held past its window with no better
// row gives 20 and closes an open action-40 selection; a quick flick with
// none but the flick row gives 19, which leaves it open.
TEST_F(WITH_BALL, TheStickFiveMoveHandlerRequestsTwentyOnAHeldPushAndNineteenOnAFlick) {
  MapStick(5, 1);
  Start();
  struct CASE {
    bool in_selection;
    int32_t push_frames;
    int32_t move;
  } cases[] = {{false, 30, 20}, {true, 30, 20}, {false, 3, 19}, {true, 3, 19}};
  for (const CASE& c : cases) {
    if (c.in_selection) Tap(kIn40);
    for (int32_t i = 0; i < 3; ++i) Frame();
    Stick(1, 1.0f, 0.0f, 1.0f);
    int32_t move = 0;
    for (int32_t i = 0; i < c.push_frames && !move; ++i) Frame(), move = Move();
    Stick(1, 0.0f, 0.0f, 1.0f);
    for (int32_t i = 0; i < 5 && !move; ++i) Frame(), move = Move();
    EXPECT_EQ(move, c.move) << c.push_frames;
    if (c.in_selection) {
      EXPECT_EQ(Entry(2).open, c.move == 20 ? 0 : 1) << "only the stick moves 17, 20..41 close the selection";
    }
    for (int32_t i = 0; i < 10; ++i) Frame();
  }
}

// Defence (control mode 3): a tap of action 20 opens entry 8, which closes
// by itself 2 s later when no team-mate is chosen.
TEST_F(CONTROL_TEST, EntryEightClosesTwoSecondsAfterATap) {
  AddPlayer(0, 3, 0, 1);
  AddPlayer(-1, 1, 0, 2);
  w.offence_side = 1;
  Map(20, kIn20);
  Start();
  Frame();
  Hold(kIn20, true);
  Frame();
  Hold(kIn20, false);
  Frame();
  ASSERT_EQ(Entry(8).open, 1);
  EXPECT_EQ(Entry(8).mode, 0);
  float t = 0.0f;
  while (Entry(8).open && t < 3.0f) Frame(), t += kDt;
  EXPECT_NEAR(t, 2.0f, 0.05f);
}

// The action-42 selection's program records the first pressed of 34..39
// and 43: 34..38 request 105..109, 39 requests 119, 43 closes without one.
TEST_F(CONTROL_TEST, TheActionFortyTwoChoiceTakesTheFirstOfItsColumns) {
  AddPlayer(0, 1, 0, 1);
  AddPlayer(-1, 1, 0, 2);
  const int32_t columns[] = {34, 35, 36, 37, 38, 39, 43};
  for (int32_t i = 0; i < 7; ++i) Map(columns[i], 8 + i);
  Map(42, kIn42);
  Start();
  struct CASE {
    std::vector<int32_t> pressed;
    int32_t move;
  } cases[] = {{{35, 37}, 106}, {{38}, 109}, {{39, 36}, 107}, {{39}, 119}, {{43, 34}, 105}, {{43}, 0}};
  for (const CASE& c : cases) {
    Frame();
    Hold(kIn42, true);
    Frame();
    Hold(kIn42, false);
    Frame();
    ASSERT_EQ(Entry(4).open, 1);
    for (int32_t col : c.pressed) Hold(8 + (col == 43 ? 6 : col - 34), true);
    Frame();
    EXPECT_EQ(Move(), c.move) << c.pressed[0];
    EXPECT_EQ(Entry(4).open, 0);
    for (int32_t col : c.pressed) Hold(8 + (col == 43 ? 6 : col - 34), false);
  }
}

// Each decoded program over a scripted input stream: the request it makes
// and the frame it makes it in.
TEST_F(CONTROL_TEST, EachProgramRequestsItsMoveOverAScriptedStream) {
  GAME_ACTOR* me = AddPlayer(0, 2, 0, 1);
  Map(6, 0);
  Map(11, 1);
  Map(16, 2);
  Map(28, 3);
  Map(25, 4);
  Map(26, 5);
  Start();
  reinterpret_cast<PLAYER*>(me)->controller.buttons = 1u << 21;
  w.game_state = 10;
  w.ball_state = 1;  // not a move-114 ball
  struct CASE {
    int32_t program;
    int32_t input;     // pressed at frame 2, -1 stick entry 1
    int32_t move;
  } cases[] = {{CONTROL_PROGRAM_DUNKER_ACTION6, 0, 7},     {CONTROL_PROGRAM_INBOUND_ACTION11, 1, 118},
               {CONTROL_PROGRAM_STATE8_ACTION16, 2, 118},  {CONTROL_PROGRAM_MOVE114, 3, 114},
               {CONTROL_PROGRAM_MOVE124, 4, 124},          {CONTROL_PROGRAM_MOVE126, 5, 126},
               {CONTROL_PROGRAM_BUTTON15_MOVE121, 15, 121}, {CONTROL_PROGRAM_BUTTONS_MOVE123, 13, 123},
               {CONTROL_PROGRAM_STICK1_MOVE121, -1, 121}};
  for (const CASE& c : cases) {
    const CONTROL_TRANSITION_DESC t[] = {{&Controller_TestAlways, Controller_GetProgram(c.program), nullptr}};
    const CONTROL_MACHINE_STATE_DESC desc = {&Controller_TestAlways, nullptr, nullptr, 1, t};
    CONTROL_MACHINE_STATE* heads[CONTROL_MACHINES]{};
    CONTROL_MACHINE_STATE* s = Controller_InitState(&desc);
    Controller_AppendNode(s, Controller_InitNode(&t[0]));
    Controller_AppendState(heads, 0, s);
    std::vector<int32_t> trace;
    for (int32_t frame = 0; frame < 6; ++frame) {
      if (c.input >= 0) Hold(c.input, frame == 2);
      else Stick(1, frame < 2 ? 0.0f : 0.8f, 0.0f, 1.0f);
      Controller_UpdateUserInput(kDt);
      UseMaps();
      Controller_GetActionRecord(0)->requested_move = 0;
      Controller_RunStates(heads, 0, kDt, 0);
      trace.push_back(Move());
    }
    EXPECT_EQ(trace, (std::vector<int32_t>{0, 0, c.move, 0, 0, 0})) << c.program;
    Controller_FreeUserMachine(heads, 0);
    Stick(1, 0.0f, 0.0f, 1.0f);
  }
}

// The moves handed to each user's controller in the current frame.
int32_t g_handed[10] = {};
void CountHandOver(ACTOR_CONTROLLER* c, int32_t) {
  if (c->user_slot >= 0 && c->user_slot < 10) ++g_handed[c->user_slot];
}

// Ten users pressing at random: a selection entry keeps its owner while it
// is open, each user's player is handed at most one requested move a
// frame (the record's, with its argument), no request goes to a user
// without a player, and the same seed gives the same requests.
TEST_F(CONTROL_TEST, RandomStreamsForTenUsersKeepEachEntryToOneOwner) {
  for (int32_t u = 0; u < 10; ++u) AddPlayer(u, 1 + (u % 3) * (u % 2 ? 1 : 2) % 6, u / 5, 1 + u % 5);
  for (int32_t u = 0; u < 10; ++u)
    for (int32_t c = 0; c < USER_ACTION_COLUMNS; ++c) maps[u].a[c] = c % USER_INPUT_ACTIONS;
  for (int32_t u = 0; u < 10; ++u)
    for (int32_t c = 0; c < USER_STICK_COLUMNS; ++c) maps[u].c[c] = c % 2;
  auto run = [&](uint32_t seed) {
    std::vector<int32_t> trace;
    for (int32_t u = 0; u < 10; ++u) {
      w.held[u] = 0;
      for (float& a : w.axes[u]) a = 0.0f;
      w.players[u].controller.buttons = 0;
      w.players[u].controller.on_move_changed = &CountHandOver;
    }
    Start();
    STREAM random{seed};
    int32_t owners[CONTROL_SELECTION_ENTRIES];
    for (int32_t& o : owners) o = -1;
    for (int32_t frame = 0; frame < 900; ++frame) {
      for (int32_t u = 0; u < 10; ++u) {
        if (random.Below(8) == 0) w.held[u] ^= 1u << random.Below(16);
        if (random.Below(10) == 0) Stick(random.Below(2), random.Below(2) ? 1.0f : 0.0f, 0.6f, 0.8f, u);
      }
      w.holder = Actor(random.Below(10));
      Controller_UpdateUserInput(kDt);
      UseMaps();
      for (int32_t u = 0; u < 10; ++u) {
        g_handed[u] = 0;
        w.players[u].controller.requested_move = 0;
        Controller_RunUserControl(u);
        const USER_ACTION_RECORD* rec = Controller_GetActionRecord(u);
        const ACTOR_CONTROLLER& c = w.players[u].controller;
        EXPECT_LE(g_handed[u], 1) << "user " << u << " frame " << frame;
        EXPECT_EQ(c.requested_move, rec->requested_move) << "user " << u << " frame " << frame;
        if (rec->requested_move) {
          EXPECT_EQ(c.move_arg, rec->move_argument) << "user " << u << " frame " << frame;
        }
        // After each user's run: an open entry is still its owner's.
        for (int32_t e = 0; e < CONTROL_SELECTION_ENTRIES; ++e) {
          const CONTROL_SELECTION_ENTRY& x = Entry(e);
          if (x.open && owners[e] >= 0) {
            EXPECT_EQ(x.owner, owners[e]) << "entry " << e << " frame " << frame;
          }
          owners[e] = x.open ? x.owner : -1;
        }
        trace.push_back(Move(u));
      }
    }
    return trace;
  };
  const std::vector<int32_t> a = run(7), b = run(7);
  for (auto& p : w.players) p.controller.on_move_changed = nullptr;
  EXPECT_EQ(a, b);
  int32_t requests = 0;
  for (int32_t m : a) requests += m != 0;
  EXPECT_GT(requests, 50);
}

}  // namespace control_states_test
