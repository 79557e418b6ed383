/*
 * Drives one frame of the game state dispatch and the actor steps around it: steals, crowd
 * celebrations, loans of spectators, catch jumps, catch points and play art. FrameTest starts a
 * match, and its trace callback writes the name of each traced step into a global list, so order
 * and number of calls can be compared at once. The crowd and the drawing are replaced by service
 * callbacks that answer from global records and log what they are asked. Test state is written
 * directly into the shared game records, and TearDown puts the switches back before the base
 * fixture ends the match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/teamai/passes/team_ai_pass.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace game_state_frame_test {

using match_fixture::MATCH_TEST;
using generator_checks::SameGenerator;

// Global because the trace callback receives just a name and has nowhere to carry a pointer to the
// test.
std::vector<std::string> trace;
void Record(const char* name) { trace.emplace_back(name); }


// A started match with the frame trace on and every mode switch this file
// turns back to its start value.
class FrameTest : public MATCH_TEST {
 protected:
  // The trace is switched on last, after the match start and the resets, so a test begins with an
  // empty list.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameTimer_InitRoot();
    MultiAnim_ResetFrameState();
    TeamAI_ResetPassModule();
    trace.clear();
    Actor_SetGameStateFrameTrace(&Record);
  }
  // These settings outlive a test object, so whatever stayed on here would reach the next test.
  // The base TearDown runs last, while the match records written above still exist.
  void TearDown() override {
    Actor_SetGameStateFrameTrace(nullptr);
    Actor_SetFrameServices(nullptr);
    Actor_SetRumbleServices(nullptr);
    Actor_ResetRumble();
    MultiAnim_ResetFrameState();
    TeamAI_ResetPassModule();
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetOverrideEnabled(0);
    CourtEval_GetDrillBlock()->index = 0;
    CourtEval_GetDrillBlock()->flags = 0;
    GameType_SetStarted(0);
    Behavior_SetArtForAssistedUsers(0);
    *Ball_GetSetPlayState() = SetPlayState{};
    for (int32_t r = 0; r < ACTOR_CELEBRATION_ROWS; ++r)
      for (int32_t c = 0; c < ACTOR_CELEBRATION_COLUMNS; ++c) Actor_GetCelebrationEntry(r, c)->animation = nullptr;
    MATCH_TEST::TearDown();
  }
  // Clears the trace after the change, so the test sees what the next frame does and not how the
  // state was reached.
  static void SetState(int32_t state) {
    GameType_SetState(state);
    trace.clear();
  }
};

// ------------------------------------------------- dispatch

TEST_F(FrameTest, EachStateRunsItsHookAfterTheFixedCalls) {
  // Marks a state without a hook: the trace must then end after the fixed calls, and
  // Actor_GetFrameHook must return null for it.
  const char* kNone = nullptr;
  const char* const expected[ACTOR_FRAME_HOOK_STATES] = {
      "Actor_NoFrameOperation",  kNone, kNone, "Actor_NoFrameOperation", kNone, kNone, kNone,
      kNone, kNone, kNone, kNone,  // the game type's state steps run 7, 8 and 10
      "Actor_ClearSideCounters", kNone, kNone, "Actor_EndEarlyOffencePhases", kNone, "Ball_UpdateGameState16",
      "MultiAnim_StepGameState17", "Actor_NoFrameOperation", kNone, kNone,
  };
  for (int32_t state = 0; state < ACTOR_FRAME_HOOK_STATES; ++state) {
    SCOPED_TRACE(state);
    SetState(state);
    Actor_RunGameStateFrame();
    // The two fixed calls come first in each state; the state's own hook, if it has one, follows
    // as the third entry.
    std::vector<std::string> want = {"Rules_UpdateGameStrategy", "Player_UpdateDeadBallFlow"};
    if (expected[state]) want.emplace_back(expected[state]);
    EXPECT_EQ(trace, want);
    EXPECT_EQ(Actor_GetFrameHook(state) != nullptr, expected[state] != nullptr);
  }
  EXPECT_EQ(Actor_GetFrameHook(-1), nullptr);
  EXPECT_EQ(Actor_GetFrameHook(ACTOR_FRAME_HOOK_STATES), nullptr);
  // A state past the table runs the fixed calls and no hook.
  SetState(25);
  Actor_RunGameStateFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"Rules_UpdateGameStrategy", "Player_UpdateDeadBallFlow"}));
}

TEST_F(FrameTest, StateElevenHookClearsTheSideCounters) {
  // Two different nonzero counters, so the zeros below show that both sides were reached.
  Player_GetTeamCoachRecord(0)->first_half_counter = 3;
  Player_GetTeamCoachRecord(1)->first_half_counter = 4;
  SetState(11);
  Actor_RunGameStateFrame();
  EXPECT_EQ(Player_GetTeamCoachRecord(0)->first_half_counter, 0);
  EXPECT_EQ(Player_GetTeamCoachRecord(1)->first_half_counter, 0);
}

TEST_F(FrameTest, PendingRestartRunsFirstExceptInState17) {
  // One request serves both halves of the test: the frame in state 17 must leave it pending, and
  // the frame in state 10 must take it.
  MultiAnim_RequestStoppageReset();
  SetState(17);
  Actor_RunGameStateFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"Rules_UpdateGameStrategy", "Player_UpdateDeadBallFlow",
                                             "MultiAnim_StepGameState17"}));
  EXPECT_EQ(MultiAnim_IsStoppageResetRequested(), 1);
  SetState(10);
  Actor_RunGameStateFrame();
  // State 10 has no hook, so the list ends with the fixed calls. The reset and the pointer refresh
  // come before them, so the rest of the frame works on actors already reset.
  EXPECT_EQ(trace, (std::vector<std::string>{"MultiAnim_ResetActorsAfterStoppage", "GameType_RefreshPointerAssist",
                                             "Rules_UpdateGameStrategy", "Player_UpdateDeadBallFlow"}));
  EXPECT_EQ(MultiAnim_IsStoppageResetRequested(), 0);
}

TEST_F(FrameTest, DrillSwitchAndStartedGameTypeStopTheDispatch) {
  SetState(11);  // a state whose hook runs here
  // The drill bit alone, and the override alone, change nothing.
  CourtEval_GetDrillBlock()->index = 0;
  CourtEval_GetDrillBlock()->flags = 1u << 7;
  Actor_RunGameStateFrame();
  // Three entries are the two fixed calls and the hook of state 11, which means a full dispatch.
  EXPECT_EQ(trace.size(), 3u);
  trace.clear();
  // The drill bit is still set from above; only the two together stop the frame, before even the
  // fixed calls.
  GameMode_SetOverrideEnabled(1);
  Actor_RunGameStateFrame();
  EXPECT_TRUE(trace.empty());
  CourtEval_GetDrillBlock()->index = 0;
  // The override stays on from here. With the drill bit gone it no longer blocks, as the three
  // entries at the end of the test show.
  CourtEval_GetDrillBlock()->flags = 0;

  GameType_SetStarted(1);
  Actor_RunGameStateFrame();
  EXPECT_TRUE(trace.empty());
  // Bit 3 of rule word 2 lets the dispatch run although the game type has started.
  GameType_SetRuleWord(2, 1u << 3);
  Actor_RunGameStateFrame();
  EXPECT_EQ(trace.size(), 3u);
}

// ------------------------------------------------- practice branch

TEST_F(FrameTest, PracticeBranchPushesPracticeRowsAndGuardTargets) {
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(0);
  // The away defender in slot 2 has a user; each defender guards the
  // attacker of its own slot.
  GAME_ACTOR* user_defender = Slot(Away(), 2);
  // A user slot makes this defender user-controlled, so the practice branch must leave its
  // behaviour stack alone but still give it a guard target.
  user_defender->controller->user_slot = 0;
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  for (int32_t s = 1; s <= 5; ++s) control->assigned_opponents[s] = Slot(Home(), s);
  // A skipped offence player keeps its stack flag clear.
  Slot(Home(), 4)->flags |= ACTOR_FLAG_SKIP;
  // Bit 0 is cleared on all players first, so a bit found set afterwards was set by the frame.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->behavior_stack->flags &= ~1u;
  SetState(18);
  Actor_RunGameStateFrame();

  // The frame leaves state 18 for live play before it touches the teams. The skipped attacker is
  // still asked for its practice row, which makes five; the defender with a user is left out,
  // which makes four; guard targets are fetched for all five defenders.
  std::vector<std::string> want = {"GameType_SetState", "Behavior_ClearActorFlags", "Behavior_UpdatePracticeTeams"};
  for (int32_t i = 0; i < 5; ++i) want.emplace_back("Behavior_EnsurePracticeOffence");
  for (int32_t i = 0; i < 4; ++i) want.emplace_back("Behavior_EnsurePracticeDefence");
  for (int32_t i = 0; i < 5; ++i) want.emplace_back("Behavior_GetGuardTarget");
  EXPECT_EQ(trace, want);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  for (int32_t s = 1; s <= 5; ++s) {
    SCOPED_TRACE(s);
    GAME_ACTOR* o = Slot(Home(), s);
    GAME_ACTOR* d = Slot(Away(), s);
    EXPECT_NE(Behavior_FindEntry(o, &Behavior_PracticeOffence), nullptr);
    // Slot 4 gets the practice row like the others, but the skip flag keeps its stack bit at 0.
    EXPECT_EQ(o->behavior_stack->flags & 1u, s == 4 ? 0u : 1u);
    EXPECT_EQ(Behavior_FindEntry(d, &Behavior_PracticeDefence) != nullptr, d != user_defender);
    EXPECT_EQ(d->behavior_stack->flags & 1u, d == user_defender ? 0u : 1u);
    EXPECT_EQ(d->behavior_stack->matchup_actor, Slot(Home(), s));
  }
  // A second frame finds the rows and pushes none again.
  trace.clear();
  Actor_RunGameStateFrame();
  // Still one entry: the ensure step looks for the row before it pushes.
  EXPECT_EQ(Slot(Home(), 1)->behavior_stack->count, 1);
}

TEST_F(FrameTest, PracticeOptionsChooseTheBranch) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  for (int32_t s = 1; s <= 5; ++s) control->assigned_opponents[s] = Slot(Home(), s);
  GameMode_SetPlayType(3);
  struct CASE {
    int32_t option;
    bool practice;
  };
  // Options 1, 2 and 4 take the normal dispatch. Options 3 and 5 take the practice branch but push
  // no rows, unlike option 0 in the test above.
  for (const CASE& c : {CASE{1, false}, CASE{2, false}, CASE{4, false}, CASE{3, true}, CASE{5, true}}) {
    SCOPED_TRACE(c.option);
    GameMode_SetPlayTypeOption(c.option);
    // Cleared for each case, or the targets set by an earlier option would pass for those of this
    // one.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->behavior_stack->matchup_actor = nullptr;
    SetState(10);
    Actor_RunGameStateFrame();
    if (!c.practice) {
      // State 10 has no hook, so the second fixed call is the last entry of a normal frame.
      EXPECT_EQ(trace.back(), "Player_UpdateDeadBallFlow");
      EXPECT_EQ(Slot(Away(), 1)->behavior_stack->matchup_actor, nullptr);
      continue;
    }
    // No practice behaviour, but fresh guarding targets.
    std::vector<std::string> want = {"Behavior_UpdatePracticeTeams"};
    for (int32_t i = 0; i < 5; ++i) want.emplace_back("Behavior_GetGuardTarget");
    EXPECT_EQ(trace, want);
    for (int32_t s = 1; s <= 5; ++s) {
      EXPECT_EQ(Slot(Home(), s)->behavior_stack->count, 0);
      EXPECT_EQ(Slot(Away(), s)->behavior_stack->matchup_actor, Slot(Home(), s));
    }
  }
  // State 14 asks the teams only; no change starts no possession.
  GameMode_SetPlayTypeOption(0);
  SetState(14);
  Actor_RunGameStateFrame();
  EXPECT_EQ(trace.front(), "Behavior_UpdatePracticeTeams");
  // Six entries are the team update and five guard targets, which leaves no room for the fixed
  // calls or the hook that state 14 has in the normal dispatch.
  EXPECT_EQ(trace.size(), 6u);
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
}

// ------------------------------------------------- steal

TEST_F(FrameTest, StealStripsTheHolderAndRumblesBoth) {
  // Reports a controller in each slot and drops the motor speeds; the test reads the stored motor
  // records instead.
  ACTOR_RUMBLE_SERVICES rumble = {[](int32_t) { return 1; }, [](int32_t, uint16_t, uint16_t) {}};
  Actor_SetRumbleServices(&rumble);
  const int32_t saved[2] = {GameMode_GetUserVibration(0), GameMode_GetUserVibration(1)};
  GameMode_SetUserVibration(0, 1);
  GameMode_SetUserVibration(1, 1);
  GAME_ACTOR* thief = Slot(Away(), 2);
  GAME_ACTOR* holder = Slot(Home(), 1);
  thief->controller->user_slot = 0;
  holder->controller->user_slot = 1;
  // A motor that is idle has priority 0, so either motor above 0 means an effect was started for
  // that user.
  auto rumbling = [](int32_t user) { return Actor_GetUserRumble(user)->motors[0].priority > 0 ||
                                            Actor_GetUserRumble(user)->motors[1].priority > 0; };
  GAME_BALL* ball = Ball_GetCurrentBall();

  // A free ball: it goes to the stealer, and only he rumbles.
  Actor_ResetRumble();
  Actor_OnSteal(thief);
  EXPECT_TRUE(rumbling(0));
  EXPECT_FALSE(rumbling(1));
  EXPECT_EQ(ball->holder, thief);
  EXPECT_EQ(ball->last_holder, thief);

  // A held ball is stripped from its holder and handed to the stealer.
  Ball_ReleaseFromHolder(ball, 7);
  // Reset between the halves, or the stealer's rumble from the free ball would satisfy the check
  // after the second steal.
  Actor_ResetRumble();
  Ball_SetHolder(ball, holder);
  // Set by hand so that the check after the steal has a known state to find.
  ball->state = 1;
  Actor_OnSteal(thief);
  EXPECT_EQ(ball->holder, thief);
  EXPECT_FALSE(Actor_IsHoldingBall(holder));
  EXPECT_TRUE(Actor_IsHoldingBall(thief));
  EXPECT_EQ(ball->state, 1);
  EXPECT_EQ(ball->last_holder, thief);
  EXPECT_TRUE(rumbling(0));
  EXPECT_TRUE(rumbling(1));
  // The checks above do not end the test when they fail, so the users' settings are put back in
  // that case too.
  GameMode_SetUserVibration(0, saved[0]);
  GameMode_SetUserVibration(1, saved[1]);
}

// ------------------------------------------------- celebration

struct CROWD {
  // The first two members are answers a test chooses; the others record the last request and the
  // number of requests.
  int32_t present = 1;
  int32_t busy = 0;
  int32_t calls = 0;
  int32_t count = 0;
  float radius = 0, chance = 0;
};
CROWD crowd;

// Tags up to count spectators within the radius, in list order.
int32_t TagNear(uint32_t tag, int32_t count, const float point[4], float radius, float chance) {
  // Stands in for the crowd's search. It stores the chance but does not roll for it, so the number
  // tagged is simply the smaller of count and the spectators in range. The point's height is
  // ignored.
  ++crowd.calls;
  crowd.count = count;
  crowd.radius = radius;
  crowd.chance = chance;
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a && n < count; a = Actor_GetNextOfKind(a)) {
    const float dx = a->physics->position[0] - point[0], dz = a->physics->position[2] - point[2];
    // Compares squares, which saves the root; a spectator exactly on the radius still counts.
    if (dx * dx + dz * dz > radius * radius) continue;
    Actor_AsSpectator(a)->group_tag = tag;
    ++n;
  }
  return n;
}

// Adds a crowd and a known seating to FrameTest: three spectators within reach of a shooter at the
// origin, the others far outside.
class CelebrationTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    crowd = CROWD{};
    ACTOR_FRAME_SERVICES s{};
    s.crowd = [] { return crowd.present ? static_cast<void*>(&crowd) : nullptr; };
    s.is_crowd_busy = [] { return crowd.busy; };
    s.tag_spectator_group = &TagNear;
    Actor_SetFrameServices(&s);
    // Spectators stand far away; the first three near the shooter's spot.
    int32_t n = 0;
    // Puts the first three at x = 100, 101 and 102 and the rest at 5000; against the radius of
    // 609.6 exactly three can be tagged.
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a), ++n)
      Place(a, n < 3 ? 100.0f + n : 5000.0f, 0.0f);
    // Different seeds, so a draw from the wrong generator gives a different sequence.
    Util_GetGameRandomGenerator().Seed(77);
    Util_GetRandomGenerator().Seed(78);
  }
  static int32_t Tagged() {
    int32_t n = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a))
      n += Actor_AsSpectator(a)->group_tag == ACTOR_CELEBRATION_TAG ? 1 : 0;
    return n;
  }
  // Makes the actor the ball's shooter and stands him at the origin, the point the distances in
  // SetUp are measured from.
  GAME_BALL* Basket(GAME_ACTOR* shooter) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->shooter = shooter;
    Place(shooter, 0.0f, 0.0f);
    return ball;
  }
};

// The celebration draws the engine's generator: which spectators the crowd
// lends follows its close-up members, so the game's own sequence is left
// where it was.
TEST_F(CelebrationTest, HomeBasketPlaysAClipOnEachTaggedSpectator) {
  GAME_BALL* ball = Basket(Slot(Home(), 3));
  // A copy by value: comparing it at the end proves that the game's generator was not drawn from
  // at all.
  const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  // This copy is stepped by hand through the draws the celebration should make, in the same order,
  // and so predicts its results.
  RANDOM_GENERATOR model = Util_GetRandomGenerator();
  // The low two bits give 0 to 3, so 1 to 4 spectators are asked for; bits 10 make it 3.
  const int32_t count = 1 + static_cast<int32_t>(static_cast<uint32_t>(model.Next()) & 3u);
  Actor_StartSpectatorCelebration(ball);
  EXPECT_EQ(crowd.calls, 1);
  EXPECT_EQ(crowd.count, count);
  EXPECT_FLOAT_EQ(crowd.radius, 609.6f);
  EXPECT_FLOAT_EQ(crowd.chance, 0.8f);
  // A request for 4 still tags just 3, because no fourth spectator is in range.
  const int32_t tagged = count < 3 ? count : 3;
  EXPECT_EQ(Tagged(), tagged);
  // Each tagged spectator, in list order: row, column, start, rate.
  int32_t played = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a)) {
    if (Actor_AsSpectator(a)->group_tag != ACTOR_CELEBRATION_TAG) {
      EXPECT_EQ(a->anim_player->layer_a->rate, 0.0f);
      continue;
    }
    // The first two draws pick the table row and column. Their values are not compared, but they
    // must be taken or the start and rate below would come from the wrong draws.
    model.Next();
    model.Next();
    const float start = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) * 0.1f;
    // A random float of 0.5 gives a start of 0.05 and a rate of 1.0.
    const float rate = 0.9f + Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) * 0.2f;
    EXPECT_EQ(a->anim_player->layer_a->time, start);
    EXPECT_EQ(a->anim_player->layer_a->rate, rate);
    ++played;
  }
  EXPECT_EQ(played, tagged);
  // Equal generators also prove the number of draws: one for the count and four for each tagged
  // spectator, so two spectators make nine.
  EXPECT_TRUE(SameGenerator(model, Util_GetRandomGenerator()));
  EXPECT_TRUE(SameGenerator(game, Util_GetGameRandomGenerator()));
}

TEST_F(CelebrationTest, NoCelebrationCases) {
  struct CASE {
    const char* name;
    int32_t present, busy, away, pretagged;
  };
  // Each row spoils one condition and leaves the others good, so the named condition alone must
  // stop the celebration.
  const CASE cases[] = {
      {"away basket", 1, 0, 1, 0},
      {"spectators still celebrating", 1, 0, 0, 1},
      {"no crowd", 0, 0, 0, 0},
      {"crowd busy", 1, 1, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    crowd.present = c.present;
    crowd.busy = c.busy;
    // The records are shared by all cases, so the call count and the tags start afresh each time.
    crowd.calls = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a))
      Actor_AsSpectator(a)->group_tag = 0;
    if (c.pretagged) Actor_AsSpectator(Actor_GetKindHead(ACTOR_KIND_SPECTATOR))->group_tag = ACTOR_CELEBRATION_TAG;
    GAME_BALL* ball = Basket(c.away ? Slot(Away(), 1) : Slot(Home(), 1));
    const RANDOM_GENERATOR before = Util_GetRandomGenerator();
    Actor_StartSpectatorCelebration(ball);
    EXPECT_EQ(crowd.calls, 0);
    // An unchanged generator shows that the refusal comes before the count is drawn.
    EXPECT_TRUE(SameGenerator(before, Util_GetRandomGenerator()));
  }
}

TEST_F(CelebrationTest, SecondBasketWhileTaggedStartsNone) {
  GAME_BALL* ball = Basket(Slot(Home(), 3));
  Actor_StartSpectatorCelebration(ball);
  // At least one spectator is asked for and three are near, so a tag must exist; without it the
  // second basket would prove nothing.
  ASSERT_GT(Tagged(), 0);
  const RANDOM_GENERATOR before = Util_GetRandomGenerator();
  Actor_StartSpectatorCelebration(ball);
  // The one call is from the first basket; the second never reached the crowd.
  EXPECT_EQ(crowd.calls, 1);
  EXPECT_TRUE(SameGenerator(before, Util_GetRandomGenerator()));
}

TEST_F(CelebrationTest, NoneTaggedDrawsOnlyTheCount) {
  // Moves the three near spectators out of range as well, so the crowd is asked but tags nobody.
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a)) Place(a, 5000.0f, 0.0f);
  GAME_BALL* ball = Basket(Slot(Home(), 3));
  const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
  RANDOM_GENERATOR model = Util_GetRandomGenerator();
  // The count is drawn before the crowd is asked, so this draw is spent even when nobody is
  // tagged.
  model.Next();
  Actor_StartSpectatorCelebration(ball);
  EXPECT_EQ(crowd.calls, 1);
  EXPECT_TRUE(SameGenerator(model, Util_GetRandomGenerator()));
  EXPECT_TRUE(SameGenerator(game, Util_GetGameRandomGenerator()));
}

// The crowd borrows spectators one by one: the list's first untagged one
// each time, until none is left; one given back is the next one lent.
TEST_F(CelebrationTest, SpectatorsAreLentInListOrderAndGivenBackParked) {
  std::vector<GAME_ACTOR*> lent;
  // Takes spectators until the pool answers null.
  while (GAME_ACTOR* a = Rules_TakeFreeActor(0xC04E2A89u)) {
    // Ends the test if the pool never runs dry, as it would if a lent spectator stayed free.
    ASSERT_LE(lent.size(), 20u);
    lent.push_back(a);
  }
  ASSERT_EQ(lent.size(), 20u) << "the whole spectator pool";
  // Walks the kind list beside the loans, so the order is checked as well as the number.
  GAME_ACTOR* expected = Actor_GetKindHead(ACTOR_KIND_SPECTATOR);
  for (GAME_ACTOR* a : lent) {
    EXPECT_EQ(a, expected);
    EXPECT_EQ(Actor_AsSpectator(a)->group_tag, 0xC04E2A89u);
    EXPECT_EQ(a->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR), 0u) << "searches see it while lent";
    EXPECT_EQ(a->controller->assist_flags & 1u, 1u);
    expected = Actor_GetNextOfKind(expected);
  }
  // One from the middle of the list: all the others stay lent, so it is the only one the next
  // request can find.
  GAME_ACTOR* back = lent[7];
  // Gives the release a group to undo; it must come back as -1.
  Actor_AsSpectator(back)->group = 12;
  Rules_ReleaseActor(back);
  EXPECT_EQ(back->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR), ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR);
  EXPECT_FLOAT_EQ(back->physics->position[2], RULES_PARKED_ACTOR_Z);
  EXPECT_EQ(back->controller->assist_flags & 1u, 0u) << "its controller bit as before the loan";
  EXPECT_EQ(Actor_AsSpectator(back)->group, -1);
  EXPECT_EQ(Actor_AsSpectator(back)->group_tag, 0u);
  EXPECT_EQ(Rules_TakeFreeActor(ACTOR_CELEBRATION_TAG), back);
  // A home player is handed in, and his z must not become the parking line.
  Rules_ReleaseActor(Slot(Home(), 1));  // only spectators go back to the pool
  EXPECT_NE(Slot(Home(), 1)->physics->position[2], RULES_PARKED_ACTOR_Z);
}

// What the crowd does to a lent spectator (stands it at a seat, scales and
// turns it, plays its own clip) does not outlive the loan: it comes back
// where, as tall and as it played when it was lent, then parked.
TEST_F(CelebrationTest, ALentSpectatorComesBackAsItWasLent) {
  GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR);
  // An unusual spot and facing, so a release that merely resets the actor would not match it.
  Actor_PlaceOnSpot(a, 321.0f, -45.0f, 0x1234);
  a->physics->position[1] = 7.0f;
  // Read back from the record after placing, so the comparison holds whatever form the placing
  // stores.
  const int32_t facing = a->physics->facing;
  const float scale = a->scale;
  // Copied by value, since the loan below writes into the layer itself.
  ANIM_LAYER before{};
  if (a->anim_player && a->anim_player->layer_a) before = *a->anim_player->layer_a;
  ASSERT_EQ(Rules_TakeFreeActor(ACTOR_CELEBRATION_TAG), a);
  // Changes place, height, facing, size and clip timing, each of which the release has to undo.
  Actor_PlaceOnSpot(a, 900.0f, 1800.0f, 0x4000);
  a->physics->position[1] = 55.0f;
  Player_SetActorScale(a, scale * 1.25f);
  if (a->anim_player && a->anim_player->layer_a) {
    a->anim_player->layer_a->time = 0.75f;
    a->anim_player->layer_a->rate = 1.05f;
  }
  Rules_ReleaseActor(a);
  EXPECT_FLOAT_EQ(a->physics->position[0], 321.0f);
  EXPECT_FLOAT_EQ(a->physics->position[1], 7.0f);
  // The one coordinate that is not given back: x and height return to 321 and 7, but z becomes the
  // parking line instead of -45.
  EXPECT_FLOAT_EQ(a->physics->position[2], RULES_PARKED_ACTOR_Z);
  EXPECT_EQ(a->physics->facing, facing);
  EXPECT_FLOAT_EQ(a->scale, scale);
  EXPECT_FLOAT_EQ(a->base_scale, scale);
  if (a->anim_player && a->anim_player->layer_a) {
    EXPECT_EQ(a->anim_player->layer_a->time, before.time);
    EXPECT_EQ(a->anim_player->layer_a->rate, before.rate);
    EXPECT_EQ(a->anim_player->layer_a->clip, before.clip);
  }
  EXPECT_EQ(a->controller->assist_flags & 1u, 0u);
  EXPECT_EQ(Actor_AsSpectator(a)->group_tag, 0u);
}

// ------------------------------------------------- catch jump

TEST_F(FrameTest, CatchJumpStartsOnItsFrameOnly) {
  GAME_ACTOR* jumper = Slot(Home(), 2);
  // Static because the pending jump, which belongs to the pass module, keeps its address beyond
  // this function.
  static const TEAMAI_PASS_RECORD pass = {TEAMAI_PASS_FLAG_JUMP};
  TEAMAI_CATCH_JUMP* jump = TeamAI_GetPendingCatchJump();
  *jump = TEAMAI_CATCH_JUMP{jumper, 2, 0.25f, &pass};
  // Bits 0, 1 and 4. The jump clears the low two and keeps bit 4, which leaves 0x10.
  jumper->anim_state->stride_flags = 0x13u;
  GameTimer_StepRoot(0.5f);  // step 1
  // The jump is set for step 2, so this call must neither start it nor touch the stride flags.
  Actor_RunJumpIfDue();
  EXPECT_EQ(TeamAI_GetLastStartedJump()->jumper, nullptr);
  EXPECT_EQ(jumper->anim_state->stride_flags, 0x13u);
  GameTimer_StepRoot(0.5f);  // step 2
  Actor_RunJumpIfDue();
  EXPECT_EQ(TeamAI_GetLastStartedJump()->jumper, jumper);
  // The due time is the root time at the start of the jump plus the 0.25 s of the pending record.
  EXPECT_FLOAT_EQ(TeamAI_GetLastStartedJump()->due_time, GameTimer_GetRootSeconds() + 0.25f);
  EXPECT_EQ(TeamAI_GetLastStartedJump()->flag, 1);
  EXPECT_EQ(jumper->anim_state->stride_flags, 0x10u);
  // Without a pass record the flag is 0.
  jump->pass = nullptr;
  // The root timer has not moved on, so the same pending jump is due again and the started record
  // is written a second time.
  Actor_RunJumpIfDue();
  EXPECT_EQ(TeamAI_GetLastStartedJump()->flag, 0);
}

// ------------------------------------------------- catch point

TEST_F(FrameTest, CatchPointWithoutPredictionIsAReboundSpot) {
  // The ball fields that choose the rebound kind, followed by the expected kind. The first and
  // fourth rows differ in the gate alone, the second and third in the shot word alone.
  struct CASE {
    int32_t state, gate, shot_word;
    uint32_t flags;
    int32_t rebound_kind;
  };
  const CASE cases[] = {
      {9, 0, 0, 0, 1},          // dead
      {3, 0, 1, 0, 1},          // a counted shot
      {3, 0, 0, 0, 2},          // a shot that does not count
      {9, 1, 0, 0, 2},          // the gate word set
      {7, 0, 0, 0x800u, 2},     // loose, arriving now
  };
  // A start other than zero shows that the times are root times and not delays.
  GameTimer_SetRootSeconds(12.0f);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.state * 10 + c.gate);
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->state = c.state;
    ball->rebound_gate = c.gate;
    ball->shot_word = c.shot_word;
    ball->flags = c.flags;
    // 1 m above the fall height, at rest: the fall takes sqrt(1 / 4.63296).
    ball->position[1] = 328.6f;
    ball->velocity[1] = 0.0f;
    Actor_PredictBallCatchPoint(ball);
    EXPECT_EQ(ball->rebound_kind, c.rebound_kind);
    EXPECT_EQ(ball->landing_time, ACTOR_NEVER);
    // 1 / 4.63296 is about 0.2158 and its root about 0.4646, so a resting ball is expected at
    // about 12.4646.
    const float fall = std::sqrt(1.0f / 4.63296f);
    // In the row with flag 0x800 the ball arrives now, so no fall time is added.
    EXPECT_NEAR(ball->catch_height_time, c.flags ? 12.0f : 12.0f + fall, 1e-4f);
    // In front of the home basket (the offence attacks +z).
    EXPECT_EQ(ball->landing_point[1], 0.0f);
    // The spot is not one fixed point, so its area is checked: at most 182.88 to either side, and
    // in depth between 1030.605 and 1274.445, with 0.01 for rounding.
    EXPECT_LE(std::fabs(ball->landing_point[0]), 182.88f);
    EXPECT_LT(ball->landing_point[2], 1274.445f);
    EXPECT_GT(ball->landing_point[2], 1274.445f - 243.84f - 0.01f);
    // A rebound spot is not a planned catch, so no player may hold a finite delay for it.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      EXPECT_EQ(a->behavior_stack->rebound_delay, ACTOR_NEVER);
  }
}

TEST_F(FrameTest, PredictionOfThisBallWithoutAHeightStillFallsBack) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 2;
  ball->position[1] = 100.0f;  // below the fall height: no later root above 0
  MULTIANIM_BALL_PREDICTION* p = MultiAnim_GetBallPrediction();
  *p = MULTIANIM_BALL_PREDICTION{1, ball, 1, 2.0f, 0.5f, 1};
  Actor_PredictBallCatchPoint(ball);
  // The no-catch word makes it late: rebound kind 1, never caught.
  EXPECT_EQ(ball->rebound_kind, 1);
  EXPECT_EQ(ball->landing_time, ACTOR_NEVER);
  // Another ball's prediction is not read.
  GAME_BALL other{};
  // Nothing but the ball pointer changes here, so the step from kind 1 to kind 2 shows that the
  // prediction's no-catch word is no longer used.
  p->ball = &other;
  Actor_PredictBallCatchPoint(ball);
  EXPECT_EQ(ball->rebound_kind, 2);
}

// ------------------------------------------------- play art

struct ART {
  // Each drawing request becomes one line of text, so a single comparison covers its kind,
  // arguments and order. The other members are answers a test can change, apart from the two asked
  // values, which keep the last question.
  std::vector<std::string> calls;
  int32_t allowed = 1;
  int32_t style[2] = {0, 0};
  uint32_t slots_in_use = 0xFFu;
  int32_t asked_side = -1, asked_value = -1;
};
ART art;

// %g drops trailing zeros, so 10.0f prints as 10; the fourth component is left out.
std::string Pt(const float p[4]) {
  char b[64];
  std::snprintf(b, sizeof b, "(%g,%g,%g)", p[0], p[1], p[2]);
  return b;
}
// Always eight digits, with the alpha in the first two.
std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08X", v);
  return b;
}
std::string Id(const GAME_ACTOR* a) { return a ? "#" + std::to_string(a->id) : "null"; }

// Sets up a running play of the home side with five known players, and services that turn each
// drawing call into text. A test changes a few inputs, calls Frame and compares the lines.
class PlayArtTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    art = ART{};
    ACTOR_FRAME_SERVICES s{};
    s.is_play_art_allowed = [](int32_t side, int32_t value) {
      art.asked_side = side;
      art.asked_value = value;
      return art.allowed;
    };
    // Sides other than 0 and 1 are answered with style 0, which keeps the index inside the array.
    s.play_art_style = [](int32_t side) { return side == 0 || side == 1 ? art.style[side] : 0; };
    s.is_controller_slot_in_use = [](int32_t user) { return static_cast<int32_t>((art.slots_in_use >> user) & 1u); };
    s.draw_marker = [](const float p[4], uint32_t c, float size) {
      char b[16];
      std::snprintf(b, sizeof b, "%.3f", size);
      art.calls.push_back("marker " + Pt(p) + " " + Hex(c) + " " + b);
    };
    s.draw_pass_line = [](const float a[4], const float b[4], uint32_t c) {
      art.calls.push_back("line " + Pt(a) + " " + Pt(b) + " " + Hex(c));
    };
    s.draw_route = [](const PLAY_SLOT*, int32_t role, uint32_t c) {
      art.calls.push_back("route " + std::to_string(role) + " " + Hex(c));
    };
    s.draw_step_marker = [](const PLAY_SLOT*, int32_t role, int32_t shot, uint32_t c) {
      art.calls.push_back("step " + std::to_string(role) + " " + std::to_string(shot) + " " + Hex(c));
    };
    s.show_pass_icon = [](GAME_ACTOR* r, GAME_ACTOR* p, int32_t f) {
      art.calls.push_back("icon " + Id(r) + " " + Id(p) + " " + std::to_string(f));
    };
    // Colours that name their source and alpha.
    s.user_colour = [](GAME_ACTOR*, int32_t user, int32_t alpha) {
      // Alpha 255 for user 1 gives FF00AA01, so a line tells both whose colour was used and how
      // opaque it is.
      return static_cast<uint32_t>(alpha) << 24 | 0x00AA00u | static_cast<uint32_t>(user);
    };
    s.player_colour = [](GAME_ACTOR*, uint32_t def, int32_t alpha) {
      // Keeps the default colour that was passed in: 80505050 in a result is the default 505050 at
      // alpha 128.
      return static_cast<uint32_t>(alpha) << 24 | (def & 0xFFFFFFu);
    };
    s.player_tint = [](GAME_ACTOR*, int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | 0x0000BBu; };
    Actor_SetFrameServices(&s);

    // A play of the home side: roles by slot index 0..4 = court slots 1..5.
    // Slot 0 passes (role 2) to slot 1 (role 3); slot 2 has a shot step;
    // slots 3 and 4 have no role.
    SetPlayState* run = Ball_GetSetPlayState();
    run->play = 0x11u;
    run->block.ball_slot = 0;
    const int32_t roles[5] = {2, 3, 1, 0, 0};
    for (int32_t i = 0; i < 5; ++i) {
      GAME_ACTOR* p = Slot(Home(), i + 1);
      run->players[i] = p;
      PLAY_SLOT& step = run->block.slots[i];
      step.role_state = roles[i];
      // Step kind 4 is the shot step; it appears as the 1 in the line step 2 1.
      step.step_kind = i == 2 ? 4 : 0;
      // Slot index 0 gets the target (10,0,100) and the second target (-10,0,50), index 1 gets
      // (20,0,200) and (-20,0,50), so a point in a line names its slot.
      const float t[4] = {10.0f * (i + 1), 0.0f, 100.0f * (i + 1), 1.0f};
      const float r[4] = {-10.0f * (i + 1), 0.0f, 50.0f, 1.0f};
      std::memcpy(step.target, t, sizeof t);
      std::memcpy(step.second_target, r, sizeof r);
      // Each player starts on his own target, so a test that needs a distance has to move him.
      Place(p, t[0], t[2]);
    }
    // The value the permission service must be asked about, checked in the first test below.
    Home()->control->play_value = 6;
    Rules_GetState()->offence = Home();
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
    // The passer and the receiver have users 0 and 1 (both on the home side).
    Slot(Home(), 1)->controller->user_slot = 0;
    Slot(Home(), 2)->controller->user_slot = 1;
    GameMode_SetUserSide(0, 1);
    GameMode_SetUserSide(1, 1);
    GameType_SetState(10);
  }
  // Clears the log just before drawing, so it holds the lines of this one call.
  static void Frame(int32_t phase) {
    Home()->control->phase = phase;
    art.calls.clear();
    Actor_ShowPlayArt();
  }
};

TEST_F(PlayArtTest, GatesShowNothing) {
  Frame(4);
  // Proves that the unspoiled setup draws something; otherwise the empty results below would pass
  // for any reason.
  ASSERT_FALSE(art.calls.empty());
  EXPECT_EQ(art.asked_side, 0);
  EXPECT_EQ(art.asked_value, 6);
  struct CASE {
    const char* name;
    void (*set)();
    void (*undo)();
  };
  // Each row has its own undo, so one closed gate cannot hide whether the next one works.
  const CASE cases[] = {
      {"not allowed", [] { art.allowed = 0; }, [] { art.allowed = 1; }},
      {"art hidden", [] { Ball_GetSetPlayState()->art_hidden = 1; }, [] { Ball_GetSetPlayState()->art_hidden = 0; }},
      {"no play", [] { Ball_GetSetPlayState()->play = 0; }, [] { Ball_GetSetPlayState()->play = 0x11u; }},
      {"no handler", [] { Ball_SetHolder(Ball_GetCurrentBall(), nullptr); },
       [] { Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1)); }},
      {"game state 7", [] { GameType_SetState(7); }, [] { GameType_SetState(10); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    Frame(4);
    EXPECT_TRUE(art.calls.empty());
    c.undo();
  }
  // State 7 draws nothing, but its neighbour 8 does, so the gate is not a range that begins at 7.
  GameType_SetState(8);
  Frame(4);
  EXPECT_FALSE(art.calls.empty());
}

TEST_F(PlayArtTest, LinesAndRoutesStyle) {
  // Style 1 for the home side selects step markers, pass lines and routes; the tests that leave it
  // at 0 get icons and plain markers.
  art.style[0] = 1;
  Ball_GetSetPlayState()->route_mode = 4;
  Frame(4);
  // The passer (holds the ball, active user: flags 2) draws its step in its
  // tint, the line to the receiver and its route; the receiver (flags 0)
  // its step and route; slot 2 (no user: flags 1) its shot step at half
  // alpha and no route; the two slots without a role and a user nothing.
  const std::vector<std::string> want = {
      "step 0 0 FF0000BB",
      "line (10,0,100) (20,0,200) FF0000BB",
      "route 0 FF00AA00",
      "step 1 0 FF0000BB",
      "route 1 FF00AA01",
      "step 2 1 80505050",
  };
  // The whole list is compared, so a line for one of the two idle slots would fail as well as a
  // wrong order.
  EXPECT_EQ(art.calls, want);
}

TEST_F(PlayArtTest, IconsAndMarkersStyle) {
  Ball_GetSetPlayState()->route_mode = 4;
  // The receiver stands 200 from its spot: the pass icon says far.
  Place(Slot(Home(), 2), 20.0f, 400.0f);
  // The receiver is at z = 400 with its target at z = 200, which is what turns the last number of
  // the icon line into 2.
  Frame(4);
  const std::vector<std::string> want = {
      "marker (10,0,100) FF00AA00 1.333",
      "icon #" + std::to_string(Slot(Home(), 2)->id) + " #" + std::to_string(Slot(Home(), 1)->id) + " 2",
      "marker (-10,0,50) FF00AA00 1.000",
      "marker (20,0,200) FF00AA01 1.333",
      "marker (-20,0,50) FF00AA01 1.000",
  };
  // Each of the two users gets a larger marker on the target and a smaller one on the second
  // target; slot 2 has no user and gets none in this style.
  EXPECT_EQ(art.calls, want);
}

TEST_F(PlayArtTest, InactiveUserAndHalfCourtPhase) {
  // User 1's controller slot is not in use: half alpha for the receiver.
  art.slots_in_use = 0x1u;
  // User 0 still has a controller and shows as 80 below; user 1 has none and shows as FF.
  Frame(3);
  // Phase 3: a marker at each user's target, alpha 128 for the active one.
  const std::vector<std::string> want = {
      "marker (10,0,100) 8000AA00 1.333",
      "marker (20,0,200) FF00AA01 1.333",
  };
  EXPECT_EQ(art.calls, want);
  // Assist flags make a user inactive unless the switch is on.
  art.slots_in_use = 0xFFu;
  // Flag 8 now makes user 0 the inactive one, so its marker goes from 80 to FF although its
  // controller slot is in use.
  Slot(Home(), 1)->controller->assist_flags = 8;
  Frame(3);
  EXPECT_EQ(art.calls.front(), "marker (10,0,100) FF00AA00 1.333");
  // With the switch on, an assisted user counts as active again and the alpha returns to 80.
  Behavior_SetArtForAssistedUsers(1);
  Frame(3);
  EXPECT_EQ(art.calls.front(), "marker (10,0,100) 8000AA00 1.333");
}

TEST_F(PlayArtTest, HolderAwayFromTheCurrentSlotPointsToIt) {
  // Slot 3 (role 0) holds the ball while slot 0 is current.
  GAME_ACTOR* holder = Slot(Home(), 4);
  // Court slot 4 is slot index 3, while ball_slot stays 0, so the holder and the play's current
  // slot disagree.
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  holder->controller->user_slot = 2;
  GameMode_SetUserSide(2, 1);
  Frame(4);
  // The passer no longer holds: its flags are 0 + 0.
  ASSERT_GE(art.calls.size(), 1u);
  // The icon belongs to the player of the current slot and names the holder as the one to pass
  // from.
  const std::string icon = "icon #" + std::to_string(Slot(Home(), 1)->id) + " #" + std::to_string(holder->id) + " 0";
  // Counts one exact line instead of comparing the list, since the other players' drawings do not
  // matter here.
  EXPECT_EQ(std::count(art.calls.begin(), art.calls.end(), icon), 1);
  art.style[0] = 1;
  Frame(4);
  // In the line style the same hint is a yellow marker on the current slot's target, (10,0,100).
  EXPECT_EQ(std::count(art.calls.begin(), art.calls.end(), "marker (10,0,100) FFFFFF00 1.000"), 1);
  // User 2 was given a side in this test alone, so it is taken back here and not in the fixture.
  GameMode_SetUserSide(2, 0);
}

}  // namespace game_state_frame_test
