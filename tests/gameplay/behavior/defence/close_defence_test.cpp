// The close-out on a ball holder, the close on a driver, the stand in a
// driver's path, their move trigger and the shared finish, and the help
// split.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/close_defence.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/match_fixture.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/handling/dribble_drive.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/rules/state/rules_state.h"

namespace close_defence_test {

using match_fixture::MATCH_TEST;

class CLOSE_DEFENCE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    d = Slot(Away(), 1);
    holder = Slot(Home(), 1);
    Place(d, 0.0f, 0.0f);
    Place(holder, 0.0f, 170.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Behavior_SetModuleServices(nullptr);
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // One frame of the defender's stack at time t.
  void Frame(float t) {
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(d);
  }
  const BEHAVIOR_DESC* Top() { return Behavior_GetTop(d) ? Behavior_GetTop(d)->row : nullptr; }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* holder = nullptr;
};

// Nothing fires while the holder stays beyond the close-out range: 0.8 s
// after its start the close-out gives up, its entry goes and the 0.15 s
// recovery holds the defender still before the guard below runs again.
TEST_F(CLOSE_DEFENCE_TEST, TheCloseOutGivesUpAfterPointEightSecondsThenRecovers) {
  Behavior_Push(d, &BEHAVIOR_GUARD_MAN);
  ASSERT_NE(Behavior_PushCloseDistanceRepush(d, holder, 0), nullptr);
  ASSERT_EQ(Top(), &BEHAVIOR_CLOSE_ON_BALL_HOLDER);
  for (float t = 50.0f; t <= 50.79f; t += 0.1f) {
    Frame(t);
    ASSERT_EQ(Top(), &BEHAVIOR_CLOSE_ON_BALL_HOLDER) << t;
    EXPECT_GT(d->controller->stick_magnitude, 0.0f) << "running at the holder";
    EXPECT_EQ(d->controller->requested_move, 0) << t;
  }
  Frame(50.81f);
  EXPECT_EQ(Top(), &BEHAVIOR_DEFENCE_RECOVERY);
  EXPECT_EQ(d->behavior_stack->count, 2) << "the guard stays below";
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
  Frame(50.9f);
  EXPECT_EQ(Top(), &BEHAVIOR_DEFENCE_RECOVERY);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
  Frame(50.97f);
  EXPECT_EQ(Top(), &BEHAVIOR_GUARD_MAN);
}

// A holder who gives up the ball ends the close-out at once.
TEST_F(CLOSE_DEFENCE_TEST, TheCloseOutEndsWhenTheTargetLosesTheBall) {
  ASSERT_NE(Behavior_PushCloseDistanceRepush(d, holder, 0), nullptr);
  Frame(50.0f);
  ASSERT_EQ(Top(), &BEHAVIOR_CLOSE_ON_BALL_HOLDER);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Frame(50.1f);
  EXPECT_EQ(Top(), &BEHAVIOR_DEFENCE_RECOVERY);
}

// Near the holder the close-out requests its move once and stands; it stays
// while the move is under way (the move lock) and finishes once it ends.
TEST_F(CLOSE_DEFENCE_TEST, NearTheHolderTheMoveFiresOnceAndItsEndFinishes) {
  Place(holder, 0.0f, 100.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushCloseDistanceRepush(d, holder, 0);
  ASSERT_NE(e, nullptr);
  Frame(50.0f);
  EXPECT_EQ(d->controller->requested_move, 110);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
  const BEHAVIOR_MOVE_TRIGGER* trigger = Behavior_GetMoveTrigger(e->params, 1);
  EXPECT_EQ(trigger->done, 1);
  EXPECT_EQ(trigger->latched, 0);
  // The animation layer takes the move up: latched, and it stays past the
  // give-up time.
  d->controller->requested_move = 0;
  d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Frame(50.5f);
  Frame(51.0f);
  EXPECT_EQ(Top(), &BEHAVIOR_CLOSE_ON_BALL_HOLDER);
  EXPECT_EQ(trigger->latched, 1);
  EXPECT_EQ(d->controller->requested_move, 0) << "once only";
  d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Frame(51.1f);
  EXPECT_EQ(Top(), &BEHAVIOR_DEFENCE_RECOVERY);
}

// The poll's codes by the test's answers, the table's bounds and the fire's
// buttons.
TEST_F(CLOSE_DEFENCE_TEST, ThePollLatchesAndTheFireCopiesItsButtons) {
  BEHAVIOR_MOVE_TRIGGER r{0, 0, BEHAVIOR_MOVE_TEST_UNDERWAY, 115};
  int32_t code = -1;
  d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_PollMoveTrigger(d, &r, &code), 0) << "a lock before the move was requested";
  d->controller->buttons = 0x9u;
  Behavior_FireMoveTrigger(d, &r, 0x7u);
  EXPECT_EQ(d->controller->requested_move, 115);
  EXPECT_EQ(d->controller->buttons, 0xFu) << "bits 0x6 of the value";
  EXPECT_EQ(Behavior_PollMoveTrigger(d, &r, &code), 1);
  EXPECT_EQ(code, BEHAVIOR_STAY);
  d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_PollMoveTrigger(d, &r, &code), 1);
  EXPECT_EQ(code, BEHAVIOR_POP_AND_RUN);
  d->controller->requested_move = 0;
  Behavior_FireMoveTrigger(d, &r, 0u);
  EXPECT_EQ(d->controller->requested_move, 0) << "done: the move is not asked again";
  EXPECT_EQ(d->controller->buttons, 0x9u);
  for (int32_t test : {BEHAVIOR_MOVE_TEST_NONE, -1, 2, 1000}) {
    BEHAVIOR_MOVE_TRIGGER other{1, 0, test, 110};
    d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    EXPECT_EQ(Behavior_PollMoveTrigger(d, &other, &code), 0) << test;
  }
}

// The drive path: the defender steps to the target's line to the basket
// and fires move 115 once within 106.68 cm; the time limit ends it.
TEST_F(CLOSE_DEFENCE_TEST, TheDrivePathStepOntoTheLineFiresItsMove) {
  const float basket = static_cast<float>(Actor_GetAttackDirection(Home())) * ACTOR_BASKET_Z;
  Place(holder, 0.0f, basket * 0.5f);
  holder->anim_player->heading = basket > 0.0f ? 0 : 0x8000;
  Place(d, 300.0f, basket * 0.75f);
  ASSERT_NE(Behavior_PushTimedParamMove(d, static_cast<int32_t>(Behavior_ActorWord(holder))), nullptr);
  ASSERT_EQ(Top(), &BEHAVIOR_STAND_IN_DRIVE_PATH);
  Frame(50.0f);
  EXPECT_EQ(d->controller->requested_move, 0);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  const int16_t across = static_cast<int16_t>(d->controller->stick_angle - 0xC000);
  EXPECT_LT(std::abs(static_cast<int32_t>(across)), 0x400) << "straight across to the line";
  Place(d, 60.0f, basket * 0.75f);
  Frame(50.1f);
  EXPECT_EQ(d->controller->requested_move, 115);
  Frame(52.2f);
  EXPECT_NE(Top(), &BEHAVIOR_STAND_IN_DRIVE_PATH) << "past its time limit";
}

int32_t g_setting = 0;
const int32_t* Extra(int32_t, int32_t) {
  static int32_t words[6];
  words[4] = g_setting;
  return words;
}
float g_tight[2] = {0.0f, 0.0f};
GAME_ACTOR* g_a = nullptr;
float Tightness(GAME_ACTOR*, GAME_ACTOR* p) { return p == g_a ? g_tight[0] : g_tight[1]; }

// The split by the help setting of the second player, and the help-behind
// entry's split.
TEST_F(CLOSE_DEFENCE_TEST, TheHelpSplitFollowsTheSettingAndTheTightness) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Home(), 3);
  g_a = a;
  BEHAVIOR_MODULE_SERVICES module{};
  module.Main_GetGamePlayerExtra = &Extra;
  Behavior_SetModuleServices(&module);
  COURTEVAL_SPOT_SERVICES spots{};
  spots.CourtEval_GetGuardTightness = &Tightness;
  CourtEval_SetSpotServices(&spots);
  struct CASE {
    int32_t setting;
    float ta, tb, split;
  };
  for (const CASE& c : {CASE{2, 1.0f, 3.0f, 0.0f}, CASE{3, 1.0f, 3.0f, 1.0f}, CASE{0, 1.0f, 3.0f, 0.75f},
                        CASE{0, 2.0f, 2.0f, 0.5f}, CASE{0, 1.0f, -1.0f, 0.5f}, CASE{1, 1.0f, 3.0f, 0.5f}}) {
    g_setting = c.setting;
    g_tight[0] = c.ta;
    g_tight[1] = c.tb;
    EXPECT_FLOAT_EQ(Behavior_GetHelpSplit(d, a, b), c.split) << c.setting << " " << c.ta << " " << c.tb;
  }
  // Without the entry 0; with it, its second actor (word 3) against its
  // ball handler (word 1).
  g_setting = 0;
  EXPECT_FLOAT_EQ(Behavior_GetHelpBehindSplit(d), 0.0f);
  BEHAVIOR_ENTRY* e = Behavior_Push(d, &BEHAVIOR_HELP_BEHIND);
  Behavior_SetWord(e->params, 1, static_cast<int32_t>(Behavior_ActorWord(b)));
  Behavior_SetWord(e->params, 3, static_cast<int32_t>(Behavior_ActorWord(a)));
  Behavior_Push(d, &BEHAVIOR_GUARD_MAN);
  EXPECT_FLOAT_EQ(Behavior_GetHelpBehindSplit(d), 0.75f);
  // No game player settings: the middle.
  Behavior_SetModuleServices(nullptr);
  EXPECT_FLOAT_EQ(Behavior_GetHelpSplit(d, a, b), 0.5f);
}

// The installed dribble: the defender's place along the path, whether the
// move request is taken, the ball's kind word and the dribble value.
float along = 0.0f;
bool accept = false;
int32_t kind_word = 0;
float dribble_value = 0.5f;
int32_t refreshed = 0;
const ANIM_STATE_DESC kDribbling = {0x1F000000u};
const ANIM_STATE_DESC kStanding = {0x01000000u};

class CLOSE_ON_DRIVER_TEST : public CLOSE_DEFENCE_TEST {
 protected:
  void SetUp() override {
    CLOSE_DEFENCE_TEST::SetUp();
    along = 0.5f;
    accept = true;
    kind_word = 0;
    dribble_value = 0.5f;
    refreshed = 0;
    Rules_GetState()->defence = Away();
    Rules_GetState()->offence = Home();
    holder->anim_state->desc = &kDribbling;
    Place(holder, 0.0f, 250.0f);
    const float point[4] = {0.0f, 0.0f, 300.0f, 1.0f};
    e = Behavior_PushKeepDistanceToOpponent(d, static_cast<int32_t>(Behavior_ActorWord(holder)), point, 0);
  }
  void TearDown() override {
    holder->anim_state->desc = &kStanding;
    d->assignment = nullptr;
    Ball_SetDribbleServices(nullptr);
    CLOSE_DEFENCE_TEST::TearDown();
  }
  void Install() {
    BALL_DRIBBLE_SERVICES s{};
    s.Ball_ProjectOnDribblePath = [](const GAME_BALL*, const float*, float* c) {
      *c = along;
      return 1;
    };
    s.Ball_GetKindWord = [](const GAME_BALL*) { return kind_word; };
    s.MultiAnim_GetDribbleValue = [](GAME_ACTOR*) { return dribble_value; };
    s.Ball_RequestMoveAnimation = [](GAME_ACTOR*, int32_t move, int32_t* result) {
      *result = move + 1000;
      return accept ? 1 : 0;
    };
    s.TeamAI_RefreshAiTimer = [](GAME_ACTOR*) { ++refreshed; };
    Ball_SetDribbleServices(&s);
  }
  BEHAVIOR_ENTRY* e = nullptr;
};

// Along the dribble path: before its end the accepted close-out fires
// (its animation kept in the slot's record); refused, only the early
// window fires, within reach and clear of the basket, or for the special
// ball kind when the target drives.
TEST_F(CLOSE_ON_DRIVER_TEST, ThePlaceAlongTheDribblePathDecidesTheCloseOut) {
  struct CASE {
    const char* what;
    float along;
    bool accept;
    int32_t kind;
    float target_z;
    bool fires;
  };
  const CASE cases[] = {
      {"before the end, accepted", 0.5f, true, 0, 250.0f, true},
      {"before the end, refused", 0.5f, false, 0, 250.0f, false},
      {"past the end", 1.5f, true, 0, 250.0f, false},
      {"early window, refused, in reach", 0.25f, false, 0, 250.0f, true},
      {"early window, out of reach", 0.25f, false, 0, 350.0f, false},
      {"early window, special kind, target drives", 0.25f, false, 4, 250.0f, true},
  };
  for (const CASE& k : cases) {
    TearDown();
    SetUp();
    Install();
    along = k.along;
    accept = k.accept;
    kind_word = k.kind;
    Place(holder, 0.0f, k.target_z);
    Frame(50.0f);
    EXPECT_EQ(Top(), &BEHAVIOR_CLOSE_ON_DRIVER) << k.what;
    EXPECT_EQ(d->controller->requested_move == 110, k.fires) << k.what;
    EXPECT_EQ(refreshed, 1) << k.what;
    const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d));
    EXPECT_EQ(slot->anim_code == 41 && slot->anim_result == 1110, k.fires && k.accept) << k.what;
  }
}

// Once the move is taken up he runs full toward his assignment; when it
// ends the entry goes and the stack below runs on.
TEST_F(CLOSE_ON_DRIVER_TEST, WhileTheMoveRunsHeHeadsForHisAssignment) {
  Install();
  Place(d, 0.0f, 0.0f);
  GAME_ACTOR* man = Slot(Home(), 2);
  Place(man, 300.0f, 0.0f);
  d->assignment = man;
  Frame(50.0f);
  ASSERT_EQ(d->controller->requested_move, 110);
  d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Frame(50.1f);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(d->controller->stick_angle & 0xFFFF, 0x4000) << "toward +x";
  d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Frame(50.2f);
  EXPECT_EQ(Behavior_FindEntry(d, &BEHAVIOR_CLOSE_ON_DRIVER), nullptr);
}

// Without the dribble entries a holder in the dribble category is still in
// a drive state: the defender runs at the intercept point and nothing
// fires. Off defence, without a holder, and with a holder in no drive
// state it ends.
TEST_F(CLOSE_ON_DRIVER_TEST, WithoutTheDribbleItRunsAtThePointAndEndsWhenTheDriveGoes) {
  Frame(50.0f);
  EXPECT_EQ(Top(), &BEHAVIOR_CLOSE_ON_DRIVER);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  EXPECT_NE(d->controller->requested_move, 110);
  struct CASE {
    const char* what;
    void (*change)(CLOSE_ON_DRIVER_TEST*);
  };
  const CASE cases[] = {
      {"off defence", [](CLOSE_ON_DRIVER_TEST*) { Rules_GetState()->defence = Home(); }},
      {"no holder", [](CLOSE_ON_DRIVER_TEST*) { Ball_SetHolder(Ball_GetCurrentBall(), nullptr); }},
      {"no drive state", [](CLOSE_ON_DRIVER_TEST*) { Ball_GetCurrentBall()->holder->anim_state->desc = &kStanding; }},
  };
  for (const CASE& k : cases) {
    TearDown();
    SetUp();
    Install();
    k.change(this);
    Frame(50.0f);
    EXPECT_EQ(Behavior_FindEntry(d, &BEHAVIOR_CLOSE_ON_DRIVER), nullptr) << k.what;
  }
}

}  // namespace close_defence_test
