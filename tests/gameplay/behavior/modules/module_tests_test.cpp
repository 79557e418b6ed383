/*
 * Checks the small condition tests and helpers that the behaviour modules call, on a started match
 * with two teams. Each test writes actor, ball, rules or timer state directly, calls one helper
 * and compares its answer, often just on both sides of a limit. Many helpers also change state,
 * such as a requested move, a slot record or a list of team spots, so the order of calls within a
 * test matters. Much of that state is global, which is why the fixture resets it before and after
 * each test.
 */
#include "gameplay/behavior/modules/module_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_routines.h"
#include "gameplay/behavior/options/option_records.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace module_tests_test {
namespace {

class ModuleTests : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // Comes after Start, since it works on the teams of a running match.
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Behavior_ResetMatchHelpers();
    TeamAI_ResetRecords();
    // A fixed seed makes the random draws repeat from run to run, so tests that collect outcomes
    // over many draws give a stable result.
    Util_GetGameRandomGenerator().Seed(3);
  }
  void TearDown() override {
    // Undoes what a test may have left in global state, while the match still exists.
    Behavior_SetHookTrace(nullptr);
    Behavior_ResetTeamSpots();
    TeamAI_ResetSlotStates();
    Behavior_ResetMatchHelpers();
    TeamAI_ResetRecords();
    MATCH_TEST::TearDown();
  }
  // The helpers under test answer by writing a move request on the controller, so this is where
  // their choice is read.
  static int32_t Move(const GAME_ACTOR* a) { return a->controller->requested_move; }
};

// The category is the top byte of the descriptor word, so 0x24000000 is category 0x24.
const ANIM_STATE_DESC kCat24 = {0x24000000u};
const ANIM_STATE_DESC kCat41 = {0x41000000u};

TEST_F(ModuleTests, AReactionCodeLapsesTenSecondsAfterItsTime) {
  GAME_ACTOR* a = Slot(Home(), 1);
  // With the timer at 50, a time of 45 is 5 s old and still holds, while 39.9 is 10.1 s old and
  // has lapsed.
  GameTimer_SetRootSeconds(50.0f);
  a->anim_state->reaction_code = 4;
  a->anim_state->reaction_time = 45.0f;
  EXPECT_EQ(Behavior_IsReactionReady(a), 0);
  a->anim_state->reaction_time = 39.9f;
  EXPECT_EQ(Behavior_IsReactionReady(a), 1);
  // The query has a side effect: on a lapse it clears the code and moves the time to plus
  // infinity, so no later age test can pass by accident.
  EXPECT_EQ(a->anim_state->reaction_code, 0);
  EXPECT_TRUE(std::isinf(a->anim_state->reaction_time) && a->anim_state->reaction_time > 0.0f);
  // A recent dead ball, slots other than 4 and 5, 5 s since the last one.
  Behavior_SetDeadBallStart(49.0f);
  GameType_SetState(10);
  // At 50 s a time of 44 is 6 s old, beyond the 5 s wait, while 46 is only 4 s old.
  a->anim_state->reaction_time = 44.0f;
  EXPECT_EQ(Behavior_MayReactNow(a), 1);
  a->anim_state->reaction_time = 46.0f;
  EXPECT_EQ(Behavior_MayReactNow(a), 0);
  // Slot 4 is refused whatever its own reaction time.
  EXPECT_EQ(Behavior_MayReactNow(Slot(Home(), 4)), 0);
}

TEST_F(ModuleTests, TheCelebrationNeverDrawsItsLastMoveAgainAndRepeatsItsPick) {
  GAME_ACTOR* a = Slot(Home(), 2);
  // Forty rounds cycle the last move through the first three table entries, so each is excluded
  // many times with different draws.
  for (int32_t round = 0; round < 40; ++round) {
    int32_t w[16] = {};
    // Word 14 goes in as the last move played. Word 15 holds the pick and starts at 0, which means
    // none has been made yet.
    w[14] = BEHAVIOR_CELEBRATION_MOVES[round % 3];
    Behavior_PickCelebrationMove(a, w);
    EXPECT_NE(w[14], BEHAVIOR_CELEBRATION_MOVES[round % 3]);
    EXPECT_EQ(Move(a), w[15]);
    EXPECT_TRUE(w[15] == 81 || w[15] == 82 || w[15] == 83 || w[15] == 84);
    const int32_t picked = w[15];
    // Cleared so that the second call has to write the request again. Word 15 is now set, so that
    // call must reuse it instead of drawing.
    a->controller->requested_move = 0;
    Behavior_PickCelebrationMove(a, w);
    EXPECT_EQ(Move(a), picked) << "the same move on every run";
  }
}

TEST_F(ModuleTests, TheDirectionMaskByStateFlagsAndSide) {
  GAME_ACTOR* a = Slot(Home(), 3);  // attacks +z
  // Flag 0x400000 drops bit 0x01 at x = 100 and bit 0x02 at x = -100, and 0x800000 does the
  // reverse. With both set at x = 100 the answer is 0x0E, the same as for 0x400000 alone.
  struct {
    uint32_t flags;
    float x;
    int32_t expected;
  } const cases[] = {
      {0u, 100.0f, 0x0F},          {0x40u, 100.0f, 0x30},          {0x20u, 100.0f, 0x0C},
      {0x400000u, 100.0f, 0x0E},   {0x800000u, 100.0f, 0x0D},      {0x400000u, -100.0f, 0x0D},
      {0x800000u, -100.0f, 0x0E},  {0xC00000u, 100.0f, 0x0E},
  };
  for (const auto& c : cases) {
    a->anim_state->flag_word1 = c.flags;
    // The actor is placed anew for each case because the side of the court mirrors the result.
    Place(a, c.x, 0.0f);
    EXPECT_EQ(Behavior_GetDirectionMask(a), c.expected) << std::hex << c.flags << " " << c.x;
  }
  // The drive move kinds' flags and depths: kind 1 (directions 0x07) under
  // a 0x0C mask leaves only bit 0x04; beyond its first depth none; kind 3
  // (0x3F) under the full mask leaves both groups, so a draw decides.
  EXPECT_EQ(Behavior_IsDirectionAllowed(a, 0), 0) << "kinds are 1..9";
  EXPECT_EQ(Behavior_IsDirectionAllowed(a, 10), 0);
  // This flag gives the 0x0C mask, and 0x07 & 0x0C = 0x04, so kind 1 still has a direction left
  // and depth alone decides the next two checks.
  a->anim_state->flag_word1 = 0x20u;
  Place(a, 100.0f, 500.0f);
  EXPECT_EQ(Behavior_IsDirectionAllowed(a, 1), 1);
  Place(a, 100.0f, 1200.0f);
  EXPECT_EQ(Behavior_IsDirectionAllowed(a, 1), 0) << "beyond 1188.72";
  a->anim_state->flag_word1 = 0;
  Place(a, 100.0f, 500.0f);
  // Collects the distinct answers of 40 draws. Both 0 and 1 must turn up, which shows that the
  // result is drawn and not fixed.
  std::set<int32_t> either;
  for (int32_t i = 0; i < 40; ++i) either.insert(Behavior_IsDirectionAllowed(a, 3));
  EXPECT_EQ(either, (std::set<int32_t>{0, 1}));
}

TEST_F(ModuleTests, DeadBallTimingByFlowStateReactionCodeAndTouch) {
  RULES_STATE* r = Rules_GetState();
  GameTimer_SetRootSeconds(20.0f);
  // 10 s before the current time of 20, so the touch plays no part until it is moved to 19 below.
  Player_GetTeamCoachRecord(0)->last_touch_time = 10.0f;  // not recent
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 1);
  r->dead_ball_state = 5;
  // 1.5 s old, which still blocks. The next value, 17.9, is 2.1 s old and no longer does.
  r->dead_ball_state_time = 18.5f;
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 0);
  r->dead_ball_state_time = 17.9f;
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 1);
  r->dead_ball_state = 1;
  r->dead_ball_state_time = 19.0f;
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 0) << "state 1 counts when the touch is not recent";
  // A touch 1 s ago lifts the block of state 1, so from here on the answer depends on the reaction
  // code.
  Player_GetTeamCoachRecord(0)->last_touch_time = 19.0f;
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 1);
  Behavior_SetReactionCode(18);
  // Home attacks +z, so a negative z is its own half. The same spot mirrored to 300 turns the
  // answer to 0.
  r->inbound_spot[2] = -300.0f;
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 1) << "the throw-in in the restart team's back half";
  r->inbound_spot[2] = 300.0f;
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 0);
  // The spot is still at z = 300, and code 26 is refused there too.
  Behavior_SetReactionCode(26);
  EXPECT_EQ(Behavior_IsDeadBallTimingOk(), 0);
}

TEST_F(ModuleTests, TheHandEventTimeOfTheHoldersClip) {
  GAME_ACTOR* a = Slot(Home(), 1);
  // Ten in decimal: the top byte is 0x0A.
  static const ANIM_STATE_DESC kCat10 = {0x0A000000u};
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  // Two events, so the test also shows which one counts. The clip starts at 0.2 and the answer
  // below is 0.6 - 0.2 = 0.4, the time left to the event at 0.6.
  d.events = {{30, 0.6f, {}}, {31, 0.8f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  Anim_PlayOnActorSimple(a, clip.Clip(), 0.2f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  a->anim_state->desc = &kCat10;
  EXPECT_EQ(Behavior_TimeToHandEvent(a), 0.0f) << "no ball";
  Rules_GiveBallToActor(Ball_GetCurrentBall(), a);
  // Set again because giving the ball may change the actor's state, and the helper depends on the
  // category.
  a->anim_state->desc = &kCat10;
  EXPECT_NEAR(Behavior_TimeToHandEvent(a), 0.4f, 1e-4f);
  // A clip without events gives the fixed answer 0.5 instead of a measured time.
  clip_fixture::WINDOW_CLIP bare(clip_fixture::Plain(31));
  Anim_PlayOnActorSimple(a, bare.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  a->anim_state->desc = &kCat10;
  EXPECT_EQ(Behavior_TimeToHandEvent(a), 0.5f);
}

TEST_F(ModuleTests, UserTestsOfATeam) {
  EXPECT_EQ(Behavior_TeamHasUserPlayer(Home(), 0), 0);
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Home(), 1)), 1);
  GAME_ACTOR* u = Slot(Home(), 3);
  // Slot 2 is also the index of the user setup changed further down, which is how the role reaches
  // this player.
  u->controller->user_slot = 2;
  EXPECT_EQ(Behavior_TeamHasUserPlayer(Home(), 0), 1);
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Home(), 1)), 0);
  // The user plays for home, so the away team still counts as having none.
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Away(), 1)), 1);
  // A throw-in count run out answers 1 unless rule bit 4 of word 2 is set.
  const uint32_t word2 = GameType_GetRuleWord(2);
  // Just below zero, so the count has run out. The answer becomes 1 although home has a user,
  // until the rule bit is set.
  Rules_GetThrowInClock()->value = -0.1f;
  GameType_SetRuleWord(2, word2 & ~(1u << 4));
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Home(), 1)), 1);
  GameType_SetRuleWord(2, word2 | (1u << 4));
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Home(), 1)), 0);
  // The rule word and the clock are put back so that the role checks below do not depend on them.
  GameType_SetRuleWord(2, word2);
  Rules_GetThrowInClock()->value = RULES_THROW_IN_COUNT;
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Home(), 1)), 0);
  // With role 1 the user is left out when the second argument is 1 but still counted when it is 0.
  // The team test follows the first reading and answers 1.
  GameMode_GetUserSetup(2)->role = 1;  // setup word 6
  EXPECT_EQ(Behavior_TeamHasUserPlayer(Home(), 1), 0) << "skipped";
  EXPECT_EQ(Behavior_TeamHasUserPlayer(Home(), 0), 1);
  EXPECT_EQ(Behavior_IsTeamWithoutUser(Slot(Home(), 1)), 1);
  // Back to -1, the value for a player without a user.
  u->controller->user_slot = -1;
}

TEST_F(ModuleTests, CodeListsWaitsAndOnceMoves) {
  const BEHAVIOR_CODE_ENTRY e[] = {{5, 1.0f, 0}, {12, 3.0f, 0}, {20, 0.5f, 0}};
  const BEHAVIOR_CODE_LIST list{e, 3};
  // The ranges 1..4 and 10..12 include their ends: 5 misses both, while 12 matches the second. Its
  // time of 3.0 passes a limit of 3.0 but not one of 2.9.
  EXPECT_EQ(Behavior_HasCodeInRanges(&list, 1, 4, 10, 12, 3.0f), 1);
  EXPECT_EQ(Behavior_HasCodeInRanges(&list, 1, 4, 10, 12, 2.9f), 0);
  // Only 12 lies between 5 and 20, since the entries 5 and 20 are the bounds themselves.
  EXPECT_EQ(Behavior_HasCodeBetween(&list, 5, 20, 5.0f), 1);
  EXPECT_EQ(Behavior_HasCodeBetween(&list, 12, 20, 5.0f), 0) << "strictly between";
  // Static, because the callback captures nothing and the test has to change its answer between
  // calls.
  static int32_t holds = 0;
  BEHAVIOR_WAIT_RECORD w{[](GAME_ACTOR*) { return holds; }, 0};
  int32_t result = -1;
  EXPECT_EQ(Behavior_WaitCallback(nullptr, &w, &result), 0);
  EXPECT_EQ(result, 0);
  holds = 1;
  EXPECT_EQ(Behavior_WaitCallback(nullptr, &w, &result), 1);
  holds = 0;
  // The condition is false again, yet the wait still answers 1: once met, it is remembered in the
  // record.
  EXPECT_EQ(Behavior_WaitCallback(nullptr, &w, &result), 1);
  EXPECT_EQ(result, 3);
  GAME_ACTOR* a = Slot(Home(), 1);
  BEHAVIOR_MOVE_ONCE once{0, 77};
  // 0x9 | 0x4 = 0xD on the first call.
  a->controller->buttons = 0x9u;
  Behavior_SetMoveOnce(a, &once, 0x4u);
  EXPECT_EQ(Move(a), 77);
  EXPECT_EQ(a->controller->buttons, 0xDu);
  a->controller->requested_move = 0;
  // The buttons go from 0xD to 0xB, so the new 0x2 replaces the earlier 0x4 while the original 0x9
  // stays. The buttons are set on both calls, the move only on the first.
  Behavior_SetMoveOnce(a, &once, 0x2u);
  EXPECT_EQ(Move(a), 0) << "only the first time";
  EXPECT_EQ(a->controller->buttons, 0xBu);
  Behavior_RequestTableMove(a, 2, 1);
  EXPECT_EQ(Move(a), BEHAVIOR_TABLE_MOVES[2][1]);
  GameTimer_SetRootSeconds(8.0f);
  // A nonzero mark shows that requesting row 0, column 0 writes the mark and stamps it with the
  // root time of 8.
  a->anim_state->table_mark = 5;
  Behavior_RequestTableMove(a, 0, 0);
  EXPECT_EQ(a->anim_state->table_mark, 0);
  EXPECT_EQ(a->anim_state->table_mark_time, 8.0f);
}

TEST_F(ModuleTests, TheWeightedTeammatePickNeverPicksTheActor) {
  GAME_ACTOR* a = Slot(Home(), 1);
  std::set<GAME_ACTOR*> picks;
  // Sixty draws make a stray pick of the actor himself likely to show, and more than one distinct
  // result proves that the choice varies.
  for (int32_t i = 0; i < 60; ++i) picks.insert(Behavior_PickWeightedTeammate(a));
  EXPECT_EQ(picks.count(a), 0u);
  EXPECT_GT(picks.size(), 1u);
  EXPECT_NE(Home()->control->flags & 4u, 0u);
  // The pick is also stored on the team's control record, so other code can read the last choice
  // without drawing again.
  GAME_ACTOR* pick = Behavior_PickWeightedTeammate(a);
  EXPECT_EQ(Home()->control->weighted_pick, pick) << "the situation's chosen actor";
}

TEST_F(ModuleTests, StepReadinessAndTheClipStepInterrupt) {
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPECT_EQ(Behavior_IsStepMoveReady(a, 168, 0.0f), 1);
  a->anim_state->desc = &kCat24;
  // In category 0x24, move 168 has to wait until more than 3.0 s have passed; exactly 3.0 is
  // refused. Move 5 has no such wait.
  EXPECT_EQ(Behavior_IsStepMoveReady(a, 168, 3.0f), 0);
  EXPECT_EQ(Behavior_IsStepMoveReady(a, 168, 3.1f), 1);
  EXPECT_EQ(Behavior_IsStepMoveReady(a, 5, 0.0f), 1);
  a->anim_state->desc = &ANIM_STATE_MOVE;
  // The move lock blocks move 5 as well, this time because of the state and not the elapsed time.
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_IsStepMoveReady(a, 5, 0.0f), 0);
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  // Event 163 lies at 0.5 and the clip starts at 0.2, so playback begins before it.
  d.events = {{163, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  Anim_PlayOnActorSimple(a, clip.Clip(), 0.2f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  BEHAVIOR_CLIP_STEP step{};
  // In phases 0 to 2 the step may be interrupted; the clip time starts to matter at phase 3.
  for (int32_t phase : {0, 1, 2}) {
    step.phase = phase;
    EXPECT_EQ(Behavior_MayInterruptClipStep(a, &step), 1);
  }
  step.phase = 3;
  EXPECT_EQ(Behavior_MayInterruptClipStep(a, &step), 1) << "before event 163";
  // Moves the clip past the event by hand, 0.6 against 0.5, without running the player.
  a->anim_player->layer_a->time = 0.6f;
  EXPECT_EQ(Behavior_MayInterruptClipStep(a, &step), 0);
  // A null step answers 0, so callers need a real step record to get a yes.
  EXPECT_EQ(Behavior_MayInterruptClipStep(a, nullptr), 0);
}

TEST_F(ModuleTests, ThePlanDesignationAndTheCategoryAndUserCounts) {
  // The 3 is the plan's phase. Without an entry the phase counts as 0, and being designated is
  // then not enough.
  static const ACTOR_LATE_PLAN_ENTRY kPlan = {3, 0.0f};
  GAME_ACTOR* a = Slot(Away(), 2);
  Player_GetTeamCoachRecord(1)->designated = a;
  EXPECT_EQ(Behavior_IsPlanDesignatedActor(a), 0) << "no plan: phase 0";
  Player_GetTeamCoachRecord(1)->late_game_plan_entry = &kPlan;
  EXPECT_EQ(Behavior_IsPlanDesignatedActor(a), 1);
  EXPECT_EQ(Behavior_IsPlanDesignatedActor(Slot(Away(), 3)), 0);
  EXPECT_EQ(Behavior_AnyPlayerInCategory41(), 0);
  a->anim_state->desc = &kCat41;
  EXPECT_EQ(Behavior_AnyPlayerInCategory41(), 1);
  EXPECT_EQ(Behavior_BothTeamsFlagged(), 0);
  // One flagged player on one team is not enough; the answer turns to 1 once the other team has
  // one too.
  Slot(Home(), 1)->anim_state->flag_word1 |= 8u;
  EXPECT_EQ(Behavior_BothTeamsFlagged(), 0);
  a->anim_state->flag_word1 |= 8u;
  EXPECT_EQ(Behavior_BothTeamsFlagged(), 1);
}

struct HOOK {
  int32_t slot;
  const GAME_ACTOR* actor;
};
// Global, because the trace lambda captures nothing.
std::vector<HOOK> g_hooks;

TEST_F(ModuleTests, SidelineActorsGoBackWhenTheThrowInIsBeyondTheirSideline) {
  g_hooks.clear();
  Behavior_SetHookTrace([](int32_t kind, int32_t slot, const GAME_ACTOR* a) {
    // Other kinds are filtered out, so the list holds the coaches' calls alone.
    if (kind == ACTOR_KIND_COACH) g_hooks.push_back({slot, a});
  });
  GAME_ACTOR* first = Actor_GetSideHead(ACTOR_KIND_COACH, 0);
  GAME_ACTOR* second = Actor_GetSideHead(ACTOR_KIND_COACH, 1);
  ASSERT_TRUE(first && second);
  Place(first, 900.0f, 0.0f);
  RULES_STATE* r = Rules_GetState();
  // The coach stands at x = 900. A throw-in at 700 is not far enough out, -800 is out on the
  // opposite side, and 800 is beyond the line on his side.
  r->inbound_spot[0] = 700.0f;
  Behavior_SendSidelineActorsBack();
  EXPECT_TRUE(g_hooks.empty()) << "inside the sideline";
  r->inbound_spot[0] = -800.0f;
  Behavior_SendSidelineActorsBack();
  EXPECT_TRUE(g_hooks.empty()) << "the other side";
  r->inbound_spot[0] = 800.0f;
  Behavior_SendSidelineActorsBack();
  ASSERT_EQ(g_hooks.size(), 2u);
  // The second team's coach is called first, the same order the game start uses.
  EXPECT_EQ(g_hooks[0].actor, second);
  EXPECT_EQ(g_hooks[1].actor, first);
  EXPECT_EQ(g_hooks[0].slot, 13);
  EXPECT_EQ(Behavior_GetLastHookSlot(first), 13);
}

TEST_F(ModuleTests, TeamSpotsTakeThePlacementSignsAndABenchActorLeavesThem) {
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  float out[4] = {};
  EXPECT_EQ(Behavior_GetTeamSpot(bench, out), 0) << "not on the list";
  const float spot[4] = {300.0f, 0.0f, -500.0f, 1.0f};
  Behavior_SetTeamSpot(0, 2, bench, spot);
  // The stored spot gives the size and this placement gives the sign: 300 with -10 becomes -300,
  // and -500 with 20 becomes 500.
  bench->anim_state->sideline_spot[0] = -10.0f;
  bench->anim_state->sideline_spot[2] = 20.0f;
  ASSERT_EQ(Behavior_GetTeamSpot(bench, out), 1);
  EXPECT_EQ(out[0], -300.0f);
  EXPECT_EQ(out[2], 500.0f);
  EXPECT_EQ(out[3], 1.0f);
  // Only a bench actor leaves the list.
  Behavior_SetTeamSpot(0, 3, Slot(Home(), 1), spot);
  // Slot 1 is on court, so clearing does nothing and the spot is still found below.
  Behavior_ClearTeamSpot(Slot(Home(), 1));
  EXPECT_EQ(Behavior_GetTeamSpot(Slot(Home(), 1), out), 1);
  Behavior_ClearTeamSpot(bench);
  EXPECT_EQ(Behavior_GetTeamSpot(bench, out), 0);
  // Each team record has its own list.
  Behavior_SetTeamSpot(1, 0, bench, spot);
  // The lookup searches the list of the actor's own team, so a home actor entered on list 1 is not
  // found.
  EXPECT_EQ(Behavior_GetTeamSpot(bench, out), 0) << "the away list";
  Behavior_SetTeamSpot(1, 0, Away()->first_bench, spot);
  EXPECT_EQ(Behavior_GetTeamSpot(Away()->first_bench, out), 1);
  // Team 2 and an index equal to the list size are both one past the end, and both calls must be
  // ignored.
  Behavior_SetTeamSpot(2, 0, bench, spot);
  Behavior_SetTeamSpot(0, BEHAVIOR_TEAM_SPOTS, bench, spot);
  EXPECT_EQ(Behavior_GetTeamSpot(bench, out), 0) << "outside the lists";
  // The game start clears the lists.
  Behavior_StartGame();
  EXPECT_EQ(Behavior_GetTeamSpot(Away()->first_bench, out), 0);
}

TEST_F(ModuleTests, TheSpotFromEntriesAndWhoIsFreeForATeamSpot) {
  GAME_ACTOR* bench = Home()->first_bench;
  float out[4] = {};
  EXPECT_EQ(Behavior_GetSpotFromEntries(bench, out), 0);
  // With nothing on the stack and no spot given, the actor is free even for code 5.
  EXPECT_EQ(Behavior_IsFreeForTeamSpot(bench, 5), 1);
  // An entry whose word 4 is 21.
  BEHAVIOR_ENTRY* marked = Behavior_Push(bench, &BEHAVIOR_GUARD_MAN);
  // Words 0 to 3 carry the spot's four floats, here 10 to 13, so a mixed-up word would show.
  for (int32_t w = 0; w < 4; ++w) Behavior_SetWordFloat(marked->params, w, 10.0f + static_cast<float>(w));
  Behavior_SetWord(marked->params, 4, 21);
  ASSERT_EQ(Behavior_GetSpotFromEntries(bench, out), 1);
  EXPECT_EQ(out[0], 10.0f);
  EXPECT_EQ(out[3], 13.0f);
  EXPECT_EQ(Behavior_IsFreeForTeamSpot(bench, 5), 0);
  // With the marked entry present, codes 0, 21 and 24 are still accepted while 5 and 25 are not.
  for (int32_t code : {0, 21, 24}) EXPECT_EQ(Behavior_IsFreeForTeamSpot(bench, code), 1) << code;
  EXPECT_EQ(Behavior_IsFreeForTeamSpot(bench, 25), 0);
  // The team-spot pose before it, the team spot before both.
  BEHAVIOR_ENTRY* pose = Behavior_Push(bench, &Behavior_ScorerTableMove);
  for (int32_t w = 0; w < 4; ++w) Behavior_SetWordFloat(pose->params, w, 50.0f);
  ASSERT_EQ(Behavior_GetSpotFromEntries(bench, out), 1);
  EXPECT_EQ(out[0], 50.0f);
  const float spot[4] = {70.0f, 0.0f, 80.0f, 1.0f};
  // Positive placement signs keep the team spot as given, so 70 comes back unchanged.
  bench->anim_state->sideline_spot[0] = bench->anim_state->sideline_spot[2] = 1.0f;
  Behavior_SetTeamSpot(0, 0, bench, spot);
  ASSERT_EQ(Behavior_GetSpotFromEntries(bench, out), 1);
  EXPECT_EQ(out[0], 70.0f);

  // The walk to the stand spot on top: not free while its word 14 is 0.
  GAME_ACTOR* walker = Actor_GetNextOfKind(bench);
  ASSERT_NE(walker, nullptr);
  BEHAVIOR_ENTRY* walk = Behavior_Push(walker, &Behavior_SidelineWalk);
  EXPECT_EQ(Behavior_IsFreeForTeamSpot(walker, 5), 0);
  Behavior_SetWord(walk->params, 14, 1);
  EXPECT_EQ(Behavior_IsFreeForTeamSpot(walker, 5), 1);
  // A presentation hold frees nobody, whatever the code.
  GAMETYPE_HOLD_SERVICES hold{};
  hold.script_hold = [] { return 1; };
  GameType_SetHoldServices(&hold);
  EXPECT_EQ(Behavior_IsFreeForTeamSpot(walker, 0), 0);
  // The hold struct is a local and the pointer is global, so it is removed before the test ends.
  GameType_SetHoldServices(nullptr);
}

const ANIM_STATE_DESC kCat14 = {0x14000000u};
const ANIM_STATE_DESC kCat31 = {0x31000000u};
const ANIM_STATE_DESC kCat4C = {0x4C000000u};

TEST_F(ModuleTests, TheTwoTeamMatesNearestTheHolderAndTheWindowsThatTakeNoPlace) {
  GAME_ACTOR* h = Slot(Home(), 1);
  // Slots 1 to 5 stand 100 apart in a line, so with slot 1 holding the ball the distances for
  // slots 2 to 5 are 100, 200, 300 and 400.
  for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Home(), slot), 0.0f, 100.0f * static_cast<float>(slot - 1));
  Ball_GetCurrentBall()->holder = h;
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 2)), -1.0f) << "the holder not in category 0x14 or 0x15";
  h->anim_state->desc = &kCat14;
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 2)), 1.0f);
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 3)), 1.0f);
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 4)), -1.0f);
  // One player in the four-second windows takes no place; two end the test.
  Behavior_Push(Slot(Home(), 2), &Behavior_FourSecondWindows);
  // With slot 2 out of the ranking, slots 3 and 4 are the two nearest. Slot 2 himself now gets -1.
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 4)), 1.0f);
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 2)), -1.0f);
  Behavior_Push(Slot(Home(), 5), &Behavior_FourSecondWindows);
  // Slot 3 is still near enough, so this -1 comes from the second player in the windows.
  EXPECT_EQ(Behavior_IsAmongTwoNearest(Slot(Home(), 3)), -1.0f);
  Ball_GetCurrentBall()->holder = nullptr;
}

TEST_F(ModuleTests, TheBestPassTargetIsTheCandidateWithTheBestChosenVariant) {
  GAME_ACTOR* a = Slot(Home(), 1);
  // The last field of a candidate is the index of its chosen variant. Candidate 0 uses index 1, so
  // it scores 0.1 although its other variant is 0.9.
  const BEHAVIOR_EVAL_VARIANT low[2] = {{0.9f, {}}, {0.1f, {}}};
  const BEHAVIOR_EVAL_VARIANT high[1] = {{0.6f, {}}};
  BEHAVIOR_EVALUATION_RECORD r{};
  r.candidates[0] = {Slot(Home(), 2), low, 1};  // scores 0.1
  r.candidates[1] = {nullptr, high, 0};         // names nobody
  r.candidates[2] = {Slot(Home(), 3), high, 0};  // 0.6
  r.candidates[3] = {Slot(Home(), 4), high, 0};  // 0.6, later
  r.count = 4;
  uint32_t result = 0;
  EXPECT_EQ(Behavior_GetBestPassTarget(&result, &r, nullptr, a), -1.0f) << "not in category 0x31 or 0x32";
  // The category and the stack flag are both required, so they are added one at a time.
  a->anim_state->desc = &kCat31;
  EXPECT_EQ(Behavior_GetBestPassTarget(&result, &r, nullptr, a), -1.0f) << "stack flag bit 4 clear";
  a->behavior_stack->flags |= 1u << 4;
  // The curve through (0, -1), (0.2, 0), (1, 1) at 0.6: 0.5.
  EXPECT_FLOAT_EQ(Behavior_GetBestPassTarget(&result, &r, nullptr, a), 0.5f);
  // The winner comes back as an actor word, while the return value is only the score. The
  // candidate without an actor also has 0.6 and comes earlier, so it must have been skipped.
  EXPECT_EQ(result, Behavior_ActorWord(Slot(Home(), 3))) << "the first of equal scores";
  r.count = 1;
  // Only the candidate scoring 0.1 is left, halfway from 0 to 0.2 on the curve, which gives -0.5.
  EXPECT_FLOAT_EQ(Behavior_GetBestPassTarget(&result, &r, nullptr, a), -0.5f);
  r.count = 0;
  EXPECT_EQ(Behavior_GetBestPassTarget(&result, &r, nullptr, a), -1.0f) << "no candidate";
}

TEST_F(ModuleTests, AClaimNearTheHolderClearsTheCallAndTheTableEntryThatNamesHim) {
  GAME_ACTOR* h = Slot(Away(), 1);
  GAME_ACTOR* a = Slot(Home(), 2);
  Place(h, 0.0f, 0.0f);
  // The holder is at the origin. This point is sqrt(300² + 50²) = 304.1 away, inside the 304.8
  // limit, while the next, with 60 in place of 50, is 305.9 away.
  const float near[4] = {300.0f, 0.0f, 50.0f, 1.0f};
  const float far[4] = {300.0f, 0.0f, 60.0f, 1.0f};
  EXPECT_EQ(Behavior_ClaimHolderNear(a, near), 0) << "nobody holds the ball";
  Ball_GetCurrentBall()->holder = h;
  OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a);
  ASSERT_NE(r, nullptr);
  GAME_ACTOR** table = TeamAI_GetSlotTable(0);
  // Call 2 goes with table entry 2, and call 3 with entry 3 further down.
  r->call = 2;
  r->targets[0] = r->targets[1] = 7;
  table[2] = a;
  EXPECT_EQ(Behavior_ClaimHolderNear(a, far), 0) << "more than 304.8 from the point";
  // A refused claim must leave the call as it was.
  EXPECT_EQ(r->call, 2);
  a->anim_state->desc = &kCat4C;
  // The lock is set so that the test can see the claim remove it along with the old state.
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_ClaimHolderNear(a, near), 1);
  EXPECT_EQ(r->call, 0);
  EXPECT_EQ(r->targets[0], 0);
  EXPECT_EQ(r->targets[1], 0);
  EXPECT_EQ(table[2], nullptr);
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_NE(a->anim_state->desc, &kCat4C) << "switched to the move state";
  // An entry that names someone else stays.
  r->call = 3;
  table[3] = Slot(Home(), 3);
  EXPECT_EQ(Behavior_ClaimHolderNear(a, near), 1);
  EXPECT_EQ(table[3], Slot(Home(), 3));
  // The call is cleared even though the table entry was left to the other player.
  EXPECT_EQ(r->call, 0);
  Ball_GetCurrentBall()->holder = nullptr;
}

}  // namespace
}  // namespace module_tests_test
