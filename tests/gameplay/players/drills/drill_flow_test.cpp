/*
 * Drives move drills from arming to their end and checks the tracker, the session and the calls
 * that reach the outside services. The services are replaced by lambdas that log to globals, which
 * SetUp clears because they outlive a test. An attempt is armed or started, the clock or the held
 * controls are changed, and an update or a query then moves the tracker on, ends the attempt or
 * turns it off. The later tests enter and leave drill states and compare the log, in which the
 * order of calls matters as much as their values.
 */
#include "gameplay/players/drills/drill_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/user_input.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/drills/drill_prompts.h"
#include "gameplay/players/court/state_predicates.h"
#include "tests/support/drill_fixture.h"

namespace drill_flow_test {

using drill_fixture::DRILL_TEST;

// An id with top byte 01, given to the actor's state so that it has a descriptor during the tests.
constexpr ANIM_STATE_DESC kLocomotion{0x01000000u};
// Asks for no stick and no action, so a player with idle controls fulfils it at once. Its two
// times of 0.5 s make a step of 1.0 s.
constexpr MoveDrillStep kStep{0, 0, 0, {0, 0, 0}, 0.5f, 0.5f};
// Same length, but one action is required: game action 20.
constexpr MoveDrillStep kActionStep{0, 0, 1, {20, 0, 0}, 0.5f, 0.5f};

// What the services heard, in order: a code and a value.
struct HEARD {
  int32_t what, value;
};
std::vector<HEARD> heard;
// -1 in these three means that the callback has not run, which keeps it apart from a failure,
// reported as 0.
int32_t end_success = -1;
int32_t end_failure_code = -1;
int32_t advanced_to = -1;

enum : int32_t { kSetUpPart = 1, kSetUp, kEnter, kCleanUp, kCall, kTeamReset, kBall, kMultiEnd, kPrompt, kEvent, kSong };

// The lambdas capture nothing, so what they hear has to go to the globals above. The advance and
// end callbacks store their values instead of logging, which keeps them out of the checks on the
// size and order of the log.
PLAYER_DRILL_SERVICES Services() {
  PLAYER_DRILL_SERVICES s{};
  s.Rules_SetUpDrillPart = [](int32_t code) { heard.push_back({kSetUpPart, code}); };
  s.Rules_SetUpDrill = [](DrillSession*) { heard.push_back({kSetUp, 0}); };
  s.Rules_EnterDrillState = [](DrillSession*, int32_t state, int32_t previous) {
    // Packs both states into one number: 307 is state 3 entered from 7, and 9 is state 0 entered
    // from 9.
    heard.push_back({kEnter, state * 100 + previous});
    // An arbitrary nonzero answer. The enter functions hand it back, so 7 shows that the service
    // was reached, while a refused entry answers 0.
    return 7;
  };
  s.Rules_OnDrillAdvance = [](int32_t group, MoveDrillResult*) { advanced_to = group; };
  s.Rules_OnDrillEnd = [](int32_t success, int32_t*, MoveDrillResult* result) {
    end_success = success;
    end_failure_code = result->failure_code;
    return 0;
  };
  s.Rules_CleanUpDrill = [] { heard.push_back({kCleanUp, 0}); };
  s.Rules_DrillCall = [](int32_t code) { heard.push_back({kCall, code}); };
  s.TeamAI_ResetPractice = [](int32_t flag) { heard.push_back({kTeamReset, flag}); };
  s.Ball_SetUpDrill = [] { heard.push_back({kBall, 0}); };
  s.MultiAnim_EndPractice = [] { heard.push_back({kMultiEnd, 0}); };
  s.Arena_ResetDrillPrompt = [] { heard.push_back({kPrompt, 0}); };
  s.ScriptBind_RaiseGameEvent = [](int32_t id) { heard.push_back({kEvent, id}); };
  s.VelkoMenu_GetFirstUserSlot = [] { return 2; };
  // With user slot 2 from the line above this gives song 9, the value expected at the end of
  // practice.
  s.Audio_GetSlotSong = [](int32_t slot) { return slot + 7; };
  s.Audio_QueueSoundtrackSong = [](int32_t song) { heard.push_back({kSong, song}); };
  return s;
}

class DRILL_FLOW_TEST : public DRILL_TEST {
 protected:
  void SetUp() override {
    // The base comes first because the lines below already use actor_.
    DRILL_TEST::SetUp();
    heard.clear();
    end_success = end_failure_code = advanced_to = -1;
    const PLAYER_DRILL_SERVICES s = Services();
    Player_SetDrillServices(&s);
    *Player_GetDrillSession() = DrillSession{};
    actor_->anim_state->desc = &kLocomotion;
    // Registers table 2 with two rows: row 0 is playable, row 1 is null, and row 2 is the first
    // one out of range.
    Player_SetDrillSequenceTable(2, rows_, 2);
  }
  void TearDown() override {
    Player_ClearDrillSequenceTables();
    *Player_GetDrillSession() = DrillSession{};
    // The services go before the base fixture is torn down, so the log lambdas do not stay
    // installed after the test.
    Player_SetDrillServices(nullptr);
    DRILL_TEST::TearDown();
  }
  MoveDrillTracker* Tracker() { return Player_GetMoveDrillTracker(); }
  // Picks the raised event ids out of the log in order and ignores the other services.
  std::vector<int32_t> Events() const {
    std::vector<int32_t> e;
    for (const HEARD& h : heard)
      if (h.what == kEvent) e.push_back(h.value);
    return e;
  }

  // Both the step list and the group lists end with a null pointer.
  const MoveDrillStep* steps_[4] = {&kStep, &kStep, &kStep, nullptr};
  MoveDrillGroup group0_{0, 0, 0, 0, 0};
  // The first two numbers are the first and last step of the group, so this one covers steps 1 and
  // 2 and group0_ covers step 0 alone.
  MoveDrillGroup group1_{1, 2, 0, 0, 0};
  const MoveDrillGroup* groups_[3] = {&group0_, &group1_, nullptr};
  // Not const, since tests change the flags. gtest builds a new fixture object for each test, so
  // such a change does not carry over.
  MoveDrillSequence two_groups_{steps_, groups_, 0};
  const MoveDrillGroup* one_group_[2] = {&group0_, nullptr};
  MoveDrillSequence single_{steps_, one_group_, 0};
  const MoveDrillSequence* rows_[2] = {&two_groups_, nullptr};
};

// ------------------------------------------------------------ arming

TEST_F(DRILL_FLOW_TEST, ArmingFillsTheRecordAndPreparesTheHolderHand) {
  Ball_SetHolder(Ball_GetCurrentBall(), actor_);
  // Starts with the wrong hand and all five bits of 0x3E0 set, so that the single first-hand bit
  // expected below proves both arm flags at work.
  actor_->anim_state->flag_word1 = ANIM_SECOND_HAND_BIT | 0x3E0u;
  single_.flags = DRILL_ARM_CLEAR_MOVE_BITS | DRILL_ARM_FIRST_HAND;
  // A stale value from an earlier attempt, which arming has to reset.
  Tracker()->deviation_time = 3.0f;
  Player_ArmMoveDrill(actor_, &single_, nullptr, nullptr);
  const MoveDrillTracker* t = Tracker();
  EXPECT_EQ(t->mode, MOVE_DRILL_MODE_ARMED);
  EXPECT_EQ(t->actor, actor_);
  EXPECT_EQ(t->sequence, &single_);
  EXPECT_EQ(t->deviation_time, 0.0f);
  EXPECT_EQ(t->last_action_kind, -1);
  // The coin is random, so the test can just pin its two possible values.
  EXPECT_TRUE(t->coin_flip == 0 || t->coin_flip == 1);
  EXPECT_EQ(t->captured_facing, Anim_GetActorFacing(actor_));
  EXPECT_EQ(t->step_point[3], 1.0f);
  // No step is active yet; the first prompt of a step replaces the -1.
  EXPECT_EQ(t->step_index, -1);
  EXPECT_EQ(actor_->anim_state->flag_word1, ANIM_FIRST_HAND_BIT);

  // Without the ball the hand stays.
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  actor_->anim_state->flag_word1 = ANIM_SECOND_HAND_BIT;
  Player_ArmMoveDrill(actor_, &single_, nullptr, nullptr);
  EXPECT_EQ(actor_->anim_state->flag_word1, ANIM_SECOND_HAND_BIT);
}

TEST_F(DRILL_FLOW_TEST, ReArmingTheTrackedActorTurnsTheOldAttemptOff) {
  // A sequence without groups cannot be armed, so what remains visible is how arming treats the
  // attempt that was there before.
  MoveDrillSequence no_groups{steps_, nullptr, 0};
  struct CASE {
    int32_t mode;
    bool same_actor;
    int32_t mode_after;
  };
  const CASE cases[] = {
      {MOVE_DRILL_MODE_FIXED, true, MOVE_DRILL_MODE_OFF},
      {MOVE_DRILL_MODE_FREE, true, MOVE_DRILL_MODE_OFF},
      {MOVE_DRILL_MODE_FIXED, false, MOVE_DRILL_MODE_FIXED},  // another actor: the attempt runs on
      {MOVE_DRILL_MODE_ARMED, true, MOVE_DRILL_MODE_ARMED},   // only a running attempt is turned off
  };
  for (const CASE& c : cases) {
    Player_ArmMoveDrill(actor_, &single_, nullptr, nullptr);
    // Set by hand because arming stops at ARMED and does not start the attempt.
    Tracker()->mode = c.mode;
    Player_ArmMoveDrill(c.same_actor ? actor_ : Slot(Home(), 2), &no_groups, nullptr, nullptr);
    EXPECT_EQ(Tracker()->mode, c.mode_after) << c.mode << " " << c.same_actor;
    // Relies on MOVE_DRILL_MODE_OFF being zero: a tracker that was turned off has also let go of
    // its actor.
    EXPECT_EQ(Tracker()->actor, c.mode_after ? actor_ : nullptr);
  }
  // A new sequence replaces the running one.
  Player_ArmMoveDrill(actor_, &single_, nullptr, nullptr);
  Tracker()->mode = MOVE_DRILL_MODE_FIXED;
  Player_ArmMoveDrill(actor_, &two_groups_, nullptr, nullptr);
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_ARMED);
  EXPECT_EQ(Tracker()->sequence, &two_groups_);
}

TEST_F(DRILL_FLOW_TEST, StartingAnAttemptResetsControlAndRunsTheTableRow) {
  DrillSession* d = Player_GetDrillSession();
  // Two samples of the attempt record. Starting copies them to last_attempt and then resets them
  // to different values, -1 for element 0 and 0 for element 21.
  d->attempt[0] = 5;
  d->attempt[21] = 6;
  d->attempt_flag = 1;
  two_groups_.flags = DRILL_FREE_ORDER_BIT;
  // Leftover input from before the attempt, which must not count towards its first step.
  actor_->controller->requested_move = 12;
  actor_->controller->stick_magnitude = 0.8f;
  actor_->controller->stick_angle = 0x2000;
  GameTimer_SetRootSeconds(12.5f);
  // Table 2, row 0; the last argument 1 selects free order, and 0 selects fixed order.
  Player_StartDrillAttempt(d, actor_, 2, 0, 1);
  EXPECT_EQ(d->last_attempt[0], 5);
  EXPECT_EQ(d->last_attempt[21], 6);
  EXPECT_EQ(d->attempt[0], -1);
  EXPECT_EQ(d->attempt[21], 0);
  EXPECT_EQ(d->sequence, &two_groups_);
  EXPECT_EQ(d->free_order_bit, 1);
  EXPECT_EQ(d->attempt_flag, 0);
  EXPECT_EQ(actor_->controller->requested_move, 0);
  EXPECT_EQ(actor_->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(actor_->controller->stick_angle, 0);
  // Stops the test before heard[0] is read from an empty log, and shows that starting calls no
  // other logging service.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].what, kPrompt);
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_FREE);
  EXPECT_EQ(Tracker()->step_start, 12.5f);
  EXPECT_EQ(Tracker()->group_index, 0);

  // A null row arms nothing: the tracker stays off.
  Player_ClearMoveDrillTracker();
  Player_StartDrillAttempt(d, actor_, 2, 1, 0);
  EXPECT_EQ(d->sequence, nullptr);
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_OFF);
}

// ------------------------------------------------------------ the update

TEST_F(DRILL_FLOW_TEST, FixedOrderAdvancesThenFinishesWithSuccess) {
  DrillSession* d = Player_GetDrillSession();
  Player_StartDrillAttempt(d, actor_, 2, 0, 0);
  ASSERT_EQ(Tracker()->mode, MOVE_DRILL_MODE_FIXED);
  // The step asks for nothing, so each update passes one group. The first moves from group 0 to 1;
  // the second ends the attempt, although group 1 spans two steps, because one matching step is
  // enough for a group.
  Player_UpdateMoveDrill();
  EXPECT_EQ(advanced_to, 1);
  EXPECT_EQ(Tracker()->group_index, 1);
  // Still the start value: advancing to a group does not call the end callback.
  EXPECT_EQ(end_success, -1);
  Player_UpdateMoveDrill();
  EXPECT_EQ(end_success, 1);
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_OFF);
}

TEST_F(DRILL_FLOW_TEST, FixedOrderWithoutAStepFailsWithTheMissedWindowCode) {
  // Names step 5 in a list of three, so the group has no step that could be fulfilled.
  MoveDrillGroup beyond{5, 5, 0, 0, 0};
  const MoveDrillGroup* groups[2] = {&beyond, nullptr};
  MoveDrillSequence s{steps_, groups, 0};
  Player_ArmMoveDrill(actor_, &s, nullptr, Services().Rules_OnDrillEnd);
  Tracker()->mode = MOVE_DRILL_MODE_FIXED;
  Tracker()->step_start = 10.0f;
  Player_UpdateMoveDrill();
  EXPECT_EQ(end_success, 0);
  EXPECT_EQ(end_failure_code, MOVE_DRILL_FAIL_MISSED_WINDOW);
}

TEST_F(DRILL_FLOW_TEST, AMissingSequenceTurnsTheTrackerOff) {
  Player_ArmMoveDrill(actor_, &single_, nullptr, nullptr);
  Tracker()->mode = MOVE_DRILL_MODE_FIXED;
  // Lost while the attempt runs: the update must stop there, and it releases the actor as well.
  Tracker()->sequence = nullptr;
  Player_UpdateMoveDrill();
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_OFF);
  EXPECT_EQ(Tracker()->actor, nullptr);
}

TEST_F(DRILL_FLOW_TEST, FreeChoiceFollowsTheGroupOfTheTimeAndItsWindowEnds) {
  Player_StartDrillAttempt(Player_GetDrillSession(), actor_, 2, 0, 1);
  EXPECT_EQ(Player_IsInMoveDrillWindow(actor_), 1);
  // Asking about another player answers 0 and leaves the attempt running, as the following update
  // shows.
  EXPECT_EQ(Player_IsInMoveDrillWindow(Slot(Home(), 2)), 0);
  GameTimer_SetRootSeconds(11.5f);  // the second step: group 1
  Player_UpdateMoveDrill();
  EXPECT_EQ(advanced_to, 1);
  EXPECT_EQ(Tracker()->group_index, 1);
  GameTimer_SetRootSeconds(13.5f);  // past all three steps
  // The query itself turns the tracker off once the time is past the last step; no update runs in
  // between.
  EXPECT_EQ(Player_IsInMoveDrillWindow(actor_), 0);
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_OFF);
}

// A free-choice attempt drives its player: the input layer reads the active
// step's required control (stick 1 a quarter turn off the physics heading,
// game action 20 through the user's binding) until the step window ends.
TEST_F(DRILL_FLOW_TEST, TheFreeChoiceAttemptDrivesItsPlayersInput) {
  constexpr MoveDrillStep kTurnStep{DRILL_DIR_HEADING | DRILL_DIR_OFFSET_90, 0, 1, {20, 0, 0}, 0.5f, 0.5f};
  const MoveDrillStep* steps[2] = {&kTurnStep, nullptr};
  const MoveDrillGroup* groups[2] = {&group0_, nullptr};
  MoveDrillSequence s{steps, groups, 0};
  // Game action 20 is bound to action bit 9, and the scripted stick reports the 9.
  map_[20] = 9;
  actor_->physics->facing = 0x1000;
  USER_SCRIPTED_STICK stick{};
  EXPECT_EQ(Player_IsScriptTarget(actor_), 0) << "the tracker is off";
  Player_ArmMoveDrill(actor_, &s, nullptr, nullptr);
  // Placed by hand because the test arms without starting. The step then runs from 10.0 to 11.0.
  Tracker()->step_start = 10.0f;
  Tracker()->mode = MOVE_DRILL_MODE_FIXED;
  EXPECT_EQ(Player_IsScriptTarget(actor_), 0) << "a fixed-order attempt checks the user, it does not drive him";
  EXPECT_EQ(Player_GetScriptedStick(actor_, &stick), 0);
  Tracker()->mode = MOVE_DRILL_MODE_FREE;
  EXPECT_EQ(Player_IsScriptTarget(actor_), 1);
  EXPECT_EQ(Player_IsScriptTarget(Slot(Home(), 2)), 0);
  ASSERT_EQ(Player_GetScriptedStick(actor_, &stick), 1);
  EXPECT_FLOAT_EQ(stick.magnitude[0], 1.0f);
  // Heading 0x1000 plus the quarter turn 0x4000.
  EXPECT_EQ(stick.angle[0], 0x5000);
  EXPECT_FLOAT_EQ(stick.magnitude[1], 0.0f);
  EXPECT_EQ(stick.count, 1);
  EXPECT_EQ(stick.actions[0], 9);
  EXPECT_EQ(Player_GetScriptedStick(Slot(Home(), 2), &stick), 0);
  GameTimer_SetRootSeconds(11.5f);  // past the one step
  // This call finds the window over and turns the tracker off, which the next two checks depend
  // on.
  EXPECT_EQ(Player_GetScriptedStick(actor_, &stick), 0);
  EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_OFF) << "an ended window turns the tracker off";
  EXPECT_EQ(Player_IsScriptTarget(actor_), 0);
}

TEST_F(DRILL_FLOW_TEST, StepCheckMatchesHeldActionsAgainstTheStep) {
  const MoveDrillStep* steps[2] = {&kActionStep, nullptr};
  const MoveDrillGroup* groups[2] = {&group0_, nullptr};
  MoveDrillSequence s{steps, groups, 0};
  map_[20] = 9;  // game action 20 is action bit 9
  Player_ArmMoveDrill(actor_, &s, nullptr, nullptr);
  Tracker()->mode = MOVE_DRILL_MODE_FIXED;
  Tracker()->step_start = 10.0f;
  MoveDrillResult r{};
  // Bit 9 alone is an exact match. The checks below show that an extra held action fails the step
  // just like a missing one.
  records_[0].held[0] = 1u << 9;
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, nullptr, &r), 1);
  EXPECT_EQ(r.required.action_count, 1);
  records_[0].held[0] = (1u << 9) | (1u << 10);  // an extra action
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, nullptr, &r), 0);
  records_[0].held[0] = 0;
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, nullptr, &r), 0);
  // A given window checks the control already in the result.
  MoveDrillStepWindow w{};
  // The held word is still 0 from the check before, so a pass here can only come from this
  // snapshot.
  r.current = ControlSnapshot{0, 0, 0, 0, 1, {9, 0, 0}};
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, &w, &r), 1);
  r.current.stick1_magnitude = 0.5f;  // the step asks for no stick
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, &w, &r), 0);
  // A slight stick is taken as none: 0.05 passes where 0.5 failed.
  r.current.stick1_magnitude = 0.05f;
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, &w, &r), 1);
  w.step_index = 3;  // past the list
  EXPECT_EQ(Player_CheckMoveDrillStep(1, actor_, &s, &w, &r), 0);
  // Back on a valid step, so the missing actor alone causes the next refusal.
  w.step_index = 0;
  EXPECT_EQ(Player_CheckMoveDrillStep(1, nullptr, &s, &w, &r), 0);
  // Free order: the free-choice step of the time and its group.
  Tracker()->mode = MOVE_DRILL_MODE_FREE;
  records_[0].held[0] = 1u << 9;
  // A value no group has, so the 0 below proves that the check wrote the index.
  r.group_index = -5;
  EXPECT_EQ(Player_CheckMoveDrillStep(0, actor_, &s, nullptr, &r), 1);
  EXPECT_EQ(r.group_index, 0);
  GameTimer_SetRootSeconds(11.5f);  // past the one step
  EXPECT_EQ(Player_CheckMoveDrillStep(0, actor_, &s, nullptr, &r), 0);
  EXPECT_EQ(Player_CheckMoveDrillStep(0, actor_, nullptr, nullptr, &r), 0);
}

// ------------------------------------------------------------ drill states

TEST_F(DRILL_FLOW_TEST, EnteringARefusedStateChangesNothingAndRaisesNothing) {
  DrillSession* d = Player_GetDrillSession();
  // A valid entry first, because leaving state 8 raises an event: a refusal that came after the
  // exit would show in the log.
  ASSERT_EQ(Player_EnterDrillState8(d, 2, 0), 7);
  heard.clear();
  const DrillSession before = *d;
  struct CASE {
    int32_t table, row;
  };
  // In order: a table that was not registered, a negative row, a row equal to the count, the null
  // row, and another table without rows.
  for (const CASE& c : {CASE{9, 0}, CASE{2, -1}, CASE{2, 2}, CASE{2, 1}, CASE{3, 0}}) {
    EXPECT_EQ(Player_EnterDrillState7(d, c.table, c.row), 0) << c.table << " " << c.row;
    EXPECT_EQ(d->state, before.state);
    EXPECT_EQ(d->table_index, before.table_index);
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(DRILL_FLOW_TEST, LeavingAStateRunsItsExitEvenIntoTheSameState) {
  DrillSession* d = Player_GetDrillSession();
  d->entry_words[0] = d->entry_words[1] = 4;
  GameTimer_SetRootSeconds(20.0f);
  EXPECT_EQ(Player_EnterDrillState8(d, 2, 0), 7);
  EXPECT_EQ(d->entry_words[0], 0);
  EXPECT_EQ(d->state_time, 20.0f);
  EXPECT_EQ(Player_EnterDrillState8(d, 2, 0), 7);
  EXPECT_EQ(Player_EnterDrillState9(d, 2, 0), 7);
  EXPECT_EQ(Player_EnterDrillState7(d, 2, 0), 7);
  EXPECT_EQ(Player_EnterDrillState3(d, 2, 0), 7);
  // Leaving state 8 raises 252, here twice because the second entry goes from 8 to 8. Leaving 9
  // raises 254 and leaving 7 raises 250; the first entry, from state 0, raises nothing.
  EXPECT_EQ(Events(), (std::vector<int32_t>{252, 252, 254, 250}));
  EXPECT_EQ(d->previous_state, 7);
  EXPECT_EQ(heard.back().what, kEnter);
  EXPECT_EQ(heard.back().value, 307);
}

TEST_F(DRILL_FLOW_TEST, ExitActionsByState) {
  DrillSession* d = Player_GetDrillSession();
  // 3 and 4 turn the tracker off; 4 resets a computer home team's AI.
  for (int32_t state : {3, 4}) {
    for (uint32_t user : {0u, 1u}) {
      heard.clear();
      // Armed again on each pass, since the exit before has turned the tracker off.
      Player_ArmMoveDrill(actor_, &single_, nullptr, nullptr);
      Tracker()->mode = MOVE_DRILL_MODE_FIXED;
      Home()->control->flags = user;
      Player_ExitDrillState(d, state, 2);
      EXPECT_EQ(Tracker()->mode, MOVE_DRILL_MODE_OFF);
      // The log may be empty, so it is tested before the first entry is read.
      const bool reset = !heard.empty() && heard[0].what == kTeamReset && heard[0].value == 0;
      EXPECT_EQ(reset, state == 4 && user == 0) << state << " " << user;
    }
  }
  Home()->control->flags = 0;
  heard.clear();
  d->state_word_a = 3;
  d->state_word_b = 6;
  Player_ExitDrillState(d, 5, 2);
  // Leaving state 5 makes 6 the previous state, the number held in state_word_b, and clears both
  // words.
  EXPECT_EQ(d->previous_state, 6);
  EXPECT_EQ(d->state_word_a, 0);
  EXPECT_EQ(d->state_word_b, 0);
  Player_ExitDrillState(d, 6, 2);
  // The log was cleared before both exits, so one entry also means that leaving state 5 called no
  // logging service.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].what, kCall);
  EXPECT_EQ(heard[0].value, 3);
  heard.clear();
  Player_ExitDrillState(d, 2, 3);
  EXPECT_TRUE(heard.empty());
}

TEST_F(DRILL_FLOW_TEST, PracticeStartAndEndRunTheirCallsInOrder) {
  DrillSession* d = Player_GetDrillSession();
  // The previous state is part of the logged value: 200 is state 2 entered from 0.
  d->state = 0;
  Player_StartPracticeOption6(d);
  const std::vector<std::pair<int32_t, int32_t>> start = {
      {kSetUpPart, 4}, {kSetUpPart, 1}, {kSetUpPart, 4}, {kSetUpPart, 2}, {kSetUpPart, 8},
      {kSetUp, 0},     {kBall, 0},      {kEnter, 200},
  };
  // The sizes must agree before the loop, or it would index past the end of a shorter log.
  ASSERT_EQ(heard.size(), start.size());
  for (size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(heard[i].what, start[i].first) << i;
    EXPECT_EQ(heard[i].value, start[i].second) << i;
  }
  EXPECT_EQ(d->state, 2);
  heard.clear();
  // Ending from state 9 makes its exit event, 254, the first call in the log; the log is cleared
  // again so that this entry does not count.
  ASSERT_EQ(Player_EnterDrillState9(d, 2, 0), 7);
  heard.clear();
  Player_EndPracticeOption6();
  // The two nines differ in meaning: kEnter 9 is state 0 entered from 9, while kSong 9 is user
  // slot 2 plus 7.
  const std::vector<std::pair<int32_t, int32_t>> end = {
      {kEvent, 254}, {kEnter, 9}, {kMultiEnd, 0}, {kCleanUp, 0}, {kSong, 9},
  };
  ASSERT_EQ(heard.size(), end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    EXPECT_EQ(heard[i].what, end[i].first) << i;
    EXPECT_EQ(heard[i].value, end[i].second) << i;
  }
  EXPECT_EQ(d->state, 0);
  EXPECT_EQ(d->previous_state, 9);
}

}  // namespace drill_flow_test
