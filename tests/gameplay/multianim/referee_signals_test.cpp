/*
 * Feeds event codes to the referee code and reads the outcome from the behavior stacks of the
 * three referees: who got an entry, of which row, and with which signal numbers. The fixture
 * starts a live game and empties those stacks, so the counts reflect what a test does itself. Some
 * codes choose a referee by position, so their tests place all three by hand; others go by role
 * and attack direction or by a seam. The last test reads players' stacks in the same way after a
 * team reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/game_actor.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/referee_rows.h"
#include "gameplay/behavior/referee_signal_rows.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/multianim/referee_signals.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace referee_signals_test {

class RefereeSignals : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(13);
    for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
      refs.push_back(r);
      Behavior_ClearStack(r);
    }
    ASSERT_EQ(refs.size(), 3u);
  }
  // Seams, focus, play type and the two static pointers outlive the fixture object, so they are
  // reset here, before the base class ends the game.
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    g_event_actor = nullptr;
    g_special = nullptr;
    Behavior_ResetRefereeFocus();
    GameMode_SetPlayType(saved_play_type);
    GAME_START_TEST::TearDown();
  }
  // Referee i at (x, z); the focus at (fx, fz).
  void Put(size_t i, float x, float z) { Place(refs[i], x, z); }
  static void Focus(float x, float z) {
    const float p[4] = {x, 0.0f, z, 1.0f};
    Behavior_SetRefereeFocus(p, 0);
  }
  // Counts signal entries through the whole stack and not just on top, so a referee who reacted
  // twice to one code would show as 2.
  int32_t Signals(GAME_ACTOR* r) {
    int32_t n = 0;
    for (int32_t e = 0; e < r->behavior_stack->count; ++e) n += r->behavior_stack->entries[e].row == &Behavior_RefereeSignal;
    return n;
  }
  // The hold row is the referee hold; the special entry is one referee's.
  void InstallSeams() {
    MULTIANIM_SEAMS s = {};
    // Row 7 is answered from the referee's real stack, so holds pushed or released during a test
    // are seen at once; other row numbers get 0. The lambdas can't capture, which is why the other
    // two seams read static members.
    s.Behavior_HoldsRow = [](const GAME_ACTOR* a, int32_t row) -> int32_t {
      return row == 7 && Behavior_FindEntry(const_cast<GAME_ACTOR*>(a), &Behavior_RefereeHold) ? 1 : 0;
    };
    s.Behavior_HasSpecialEntry = [](const GAME_ACTOR* a) -> int32_t { return a == g_special ? 1 : 0; };
    s.Rules_GetEventActor = [] { return g_event_actor; };
    MultiAnim_SetSeams(&s);
  }
  GAME_ACTOR* Role(int32_t role) {
    for (GAME_ACTOR* r : refs)
      if (Actor_AsStaff(r)->kind_index == role) return r;
    return nullptr;
  }
  static int32_t Holds(GAME_ACTOR* r) { return Behavior_FindEntry(r, &Behavior_RefereeHold) ? 1 : 0; }
  static inline GAME_ACTOR* g_event_actor = nullptr;
  static inline GAME_ACTOR* g_special = nullptr;
  std::vector<GAME_ACTOR*> refs;
  // Read while the fixture is constructed, which is before SetUp starts the game and before a test
  // changes the play type.
  int32_t saved_play_type = GameMode_GetPlayType();
};

TEST_F(RefereeSignals, EveryCodePushesItsSignal) {
  // first and second are the two parameter words of the pushed signal; -1 in second means a single
  // signal. Codes 9 and 10 carry a pair.
  struct CASE {
    int32_t code, first, second;
  };
  const CASE cases[] = {{6, 12, -1},  {7, 0, -1},   {8, 12, -1},  {9, 1, 2},    {10, 3, 4},   {11, 5, -1},
                        {12, 14, -1}, {13, 15, -1}, {14, 16, -1}, {15, 6, -1},  {16, 10, -1}, {17, 11, -1},
                        {18, 13, -1}, {19, 7, -1},  {20, 8, -1},  {21, 9, -1},  {22, 17, -1}, {23, 18, -1},
                        {24, 19, -1}, {25, 20, -1}, {26, 21, -1}, {27, 22, -1}, {30, 23, -1}, {31, 25, -1},
                        {32, 12, -1}};
  for (const CASE& c : cases) {
    Behavior_ClearStack(refs[0]);
    MultiAnim_RefereeReact(refs[0], c.code);
    // The parameter words below are read as those of a signal, so the test stops if another row is
    // on top.
    ASSERT_TRUE(Behavior_IsTopRow(refs[0], &Behavior_RefereeSignal)) << "code " << c.code;
    const void* w = Behavior_EntryParams(Behavior_GetTop(refs[0]));
    EXPECT_EQ(Behavior_GetWord(w, 0), c.first) << "code " << c.code;
    EXPECT_EQ(Behavior_GetWord(w, 1), c.second) << "code " << c.code;
  }
  for (int32_t code : {0, 33, -1}) {
    Behavior_ClearStack(refs[0]);
    MultiAnim_RefereeReact(refs[0], code);
    EXPECT_EQ(refs[0]->behavior_stack->count, 0) << "code " << code << " is ignored";
  }
  Behavior_ClearStack(refs[0]);
  MultiAnim_RefereeReact(refs[0], 28);
  EXPECT_TRUE(Behavior_IsTopRow(refs[0], &Behavior_RefereePointOut));
  Behavior_ClearStack(refs[0]);
  MultiAnim_RefereeReact(refs[0], 1);
  EXPECT_TRUE(Behavior_IsTopRow(refs[0], &BEHAVIOR_REFEREE_POSITION)) << "code 1 sends him to his spot";
}

// Code 9 addresses the referee nearest the focus and the one nearest half court. Referee 1 stands
// about 112 from the focus and has the smallest z, so he is both and must signal once. With
// referee 2 at z = 50 against 100 the roles split; his x of 800 doesn't count, as half court is
// the line z = 0.
TEST_F(RefereeSignals, CodeNineReactsOnceWhenOneRefereeIsNearestBoth) {
  Put(0, -800.0f, 900.0f);
  Put(1, 300.0f, 100.0f);  // nearest the focus and nearest half court
  Put(2, 800.0f, 500.0f);
  Focus(200.0f, 150.0f);
  MultiAnim_SignalRefereeEvent(9);
  EXPECT_EQ(Signals(refs[0]), 0);
  EXPECT_EQ(Signals(refs[1]), 1);
  EXPECT_EQ(Signals(refs[2]), 0);
  EXPECT_EQ(MultiAnim_GetLastRefereeCode(), 9);

  for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
  Put(2, 800.0f, 50.0f);  // now the one nearest half court
  Focus(200.0f, 150.0f);
  MultiAnim_SignalRefereeEvent(9);
  EXPECT_EQ(Signals(refs[1]), 1);
  EXPECT_EQ(Signals(refs[2]), 1);
}

// The sign of x decides. With x at 100, 200 and 300 nobody qualifies and the last referee takes
// it; at x = -5 referee 1 does, although referee 2 comes later in the list.
TEST_F(RefereeSignals, PointOutsTakeTheFirstRefereeOnTheNegativeSideElseTheLast) {
  Put(0, 100.0f, 0.0f);
  Put(1, 200.0f, 0.0f);
  Put(2, 300.0f, 0.0f);
  MultiAnim_SignalRefereeEvent(28);
  EXPECT_TRUE(Behavior_IsTopRow(refs[2], &Behavior_RefereePointOut));
  EXPECT_EQ(refs[0]->behavior_stack->count + refs[1]->behavior_stack->count, 0);
  Behavior_ClearStack(refs[2]);
  Put(1, -5.0f, 0.0f);
  MultiAnim_SignalRefereeEvent(29);
  EXPECT_TRUE(Behavior_IsTopRow(refs[1], &Behavior_RefereePointOut));
  EXPECT_EQ(refs[2]->behavior_stack->count, 0);
}

TEST_F(RefereeSignals, TheGameStartPlacesTheRefereesOnTheirSpotsOutsidePlayTypeThree) {
  for (int32_t play_type : {0, 3}) {
    GameMode_SetPlayType(play_type);
    for (size_t i = 0; i < refs.size(); ++i) {
      // Moves the referees before each play type, so that spots given by an earlier start aren't
      // mistaken for the work of this one.
      Put(i, 10.0f * static_cast<float>(i), 0.0f);
      Behavior_ClearStack(refs[i]);
    }
    MultiAnim_StartReferees();
    for (GAME_ACTOR* r : refs) {
      const int32_t role = Actor_AsStaff(r)->kind_index;
      if (play_type == 3) {
        EXPECT_EQ(r->behavior_stack->count, 0) << "play type 3 places none";
        continue;
      }
      ASSERT_TRUE(Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION)) << "role " << role;
      EXPECT_FLOAT_EQ(r->physics->position[0], MULTIANIM_REFEREE_HOME_SPOTS[role][0]);
      EXPECT_FLOAT_EQ(r->physics->position[2], MULTIANIM_REFEREE_HOME_SPOTS[role][1]);
    }
  }
}

// Without an event actor the role-3 referee must end up holding. A stack count of 1 in the second
// case shows that no second hold is pushed; in the focused case the old hold, the position entry
// and the new hold make 3.
TEST_F(RefereeSignals, EventFourHoldsTheSideRefereeOfTheAttackAndReleasesTheOthers) {
  InstallSeams();
  struct CASE {
    const char* what;
    int32_t event_side;  // -1 no event actor
    int32_t focused;
    int32_t holding;  // the side referee already holds
  };
  const CASE cases[] = {{"no event actor: the role-3 side", -1, 0, 0},
                        {"already holding, no call focused: left alone", -1, 0, 1},
                        {"a focused call: every referee to his spot first", -1, 1, 1}};
  for (const CASE& c : cases) {
    for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
    g_event_actor = c.event_side < 0 ? nullptr : Slot(c.event_side == 0 ? Home() : Away(), 1);
    Behavior_PushRefereeHold(Role(2));  // off the attack's side, holding: released
    if (c.holding) Behavior_PushRefereeHold(Role(3));
    const float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Behavior_SetRefereeFocus(p, c.focused);
    MultiAnim_RefereeEvent4Reaction();
    EXPECT_EQ(Holds(Role(3)), 1) << c.what;
    EXPECT_TRUE(Behavior_IsTopRow(Role(3), &Behavior_RefereeHold)) << c.what;
    // Held already, on his spot, held again.
    EXPECT_EQ(Role(3)->behavior_stack->count, c.focused ? 3 : 1) << c.what;
    EXPECT_EQ(Holds(Role(2)), 0) << c.what;
    EXPECT_EQ(Holds(Role(1)), 0) << c.what;
    if (c.focused) {
      EXPECT_TRUE(Behavior_FindEntry(Role(1), &BEHAVIOR_REFEREE_POSITION)) << c.what;
      EXPECT_EQ(Behavior_GetRefereeFocusFlag(), 0) << c.what;
    }
  }
  // The team attacking toward -z: the role-2 referee holds, role 3 is released.
  for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
  // Picks whichever team attacks toward negative z, since the direction of the home team isn't
  // fixed here. This part goes through the general entry point, which also records the code.
  TEAM_GAME_RECORD* toward_minus = Actor_GetAttackDirection(Home()) < 0 ? Home() : Away();
  g_event_actor = Slot(toward_minus, 1);
  Behavior_PushRefereeHold(Role(3));
  MultiAnim_SignalRefereeEvent(4);
  EXPECT_EQ(Holds(Role(2)), 1);
  EXPECT_EQ(Role(3)->behavior_stack->count, 0);
  EXPECT_EQ(MultiAnim_GetLastRefereeCode(), 4);
}

// In a match frame: the side referee that event 4 holds keeps his hold
// while the frames run; the others stay unheld on the spots the game start
// gave them.
TEST_F(RefereeSignals, AfterEventFourTheHeldSideRefereeWaitsThroughTheFrames) {
  InstallSeams();
  MultiAnim_SignalRefereeEvent(4);
  ASSERT_TRUE(Behavior_IsTopRow(Role(3), &Behavior_RefereeHold));
  // 30 frames of 1/60 s make half a second of play, in which the referee behaviors run and could
  // drop the hold or move the others.
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_TRUE(Behavior_IsTopRow(Role(3), &Behavior_RefereeHold));
  for (int32_t role : {1, 2}) {
    EXPECT_EQ(Holds(Role(role)), 0) << role;
    EXPECT_FLOAT_EQ(Role(role)->physics->position[0], MULTIANIM_REFEREE_HOME_SPOTS[role][0]) << role;
    EXPECT_FLOAT_EQ(Role(role)->physics->position[2], MULTIANIM_REFEREE_HOME_SPOTS[role][1]) << role;
  }
}

TEST_F(RefereeSignals, CodeTwentySignalsOnlyTheRefereesWithTheSpecialEntry) {
  InstallSeams();
  g_special = refs[1];
  MultiAnim_SignalRefereeEvent(20);
  EXPECT_EQ(Signals(refs[0]) + Signals(refs[2]), 0);
  ASSERT_TRUE(Behavior_IsTopRow(refs[1], &Behavior_RefereeSignal));
  EXPECT_EQ(Behavior_GetWord(Behavior_EntryParams(Behavior_GetTop(refs[1])), 0), 8);
  // With a null pointer the seam answers 0 for each referee, and there is no fallback to another
  // one.
  g_special = nullptr;
  Behavior_ClearStack(refs[1]);
  MultiAnim_SignalRefereeEvent(20);
  for (GAME_ACTOR* r : refs) EXPECT_EQ(r->behavior_stack->count, 0) << "nobody holds it: nobody signals";
}

// Each stack gets two entries, a hold below a point-out, so keeping the top alone is told apart
// from keeping or clearing everything. The pinned player loses the pin with the reset, so the mark
// protects his top entry once.
TEST_F(RefereeSignals, TheTeamResetKeepsOnlyAPinnedTopAndClearsTheMarks) {
  GAME_ACTOR* pinned = Slot(Home(), 1);
  GAME_ACTOR* plain = Slot(Home(), 2);
  GAME_ACTOR* other_side = Slot(Away(), 1);
  for (GAME_ACTOR* a : {pinned, plain, other_side}) {
    Behavior_ClearStack(a);
    Behavior_PushRefereeHold(a);
    Behavior_PushRefereePointOut(a);
    // A non-zero mode makes the reset to 0 visible on the team and its absence visible on the
    // other side.
    a->anim_state->facing_mode = 5;
  }
  pinned->behavior_stack->flags |= BEHAVIOR_STACK_PINNED | BEHAVIOR_STACK_FLAG0;
  MultiAnim_ResetTeamPlayers(Home());
  ASSERT_EQ(pinned->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(pinned, &Behavior_RefereePointOut)) << "the pinned top stays";
  EXPECT_EQ(pinned->behavior_stack->flags & (BEHAVIOR_STACK_PINNED | BEHAVIOR_STACK_FLAG0), 0u);
  EXPECT_EQ(plain->behavior_stack->count, 0);
  EXPECT_EQ(plain->anim_state->facing_mode, 0);
  EXPECT_EQ(other_side->behavior_stack->count, 2) << "the other team is untouched";
  EXPECT_EQ(other_side->anim_state->facing_mode, 5);
  // A null team has no expectation attached; the call just has to return.
  MultiAnim_ResetTeamPlayers(nullptr);
}

}  // namespace referee_signals_test
