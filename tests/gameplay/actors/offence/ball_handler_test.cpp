#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/teamai/passes/catch_checks.h"
#include "tests/support/match_fixture.h"

namespace ball_handler_test {

using match_fixture::MATCH_TEST;

constexpr float kNever = 3.4028235e38f;

// What the stand-ins of the player AI answer.
struct WORLD {
  int32_t half_court_calls = 0;
  float lane_space = 0.0f;
} world;

class BALL_HANDLER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    world = WORLD{};
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(10.0f);
    match_fixture::SetClock(2, 300.0f);  // not the end of a period: no shot is urgent
    Actor_ResetTransitionCoordinator();
    // Home attacks +z; the away team stands far back.
    const float at[5][2] = {{0, 400}, {-300, 600}, {300, 600}, {-500, 0}, {500, 0}};
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), at[s - 1][0], at[s - 1][1]);
      Place(Slot(Away(), s), -400.0f + 200.0f * static_cast<float>(s), -1000.0f);
      Slot(Home(), s)->scale = 1.0f;
    }
    MULTIANIM_PASS_CHECKS m{};
    m.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
    m.is_lane_blocked = [](GAME_ACTOR*, GAME_ACTOR*) { return 0; };
    m.is_lane_clear = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 1; };
    MultiAnim_SetPassChecks(&m);
    TEAMAI_CATCH_CHECKS t{};
    t.can_catch = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
    t.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 1; };
    TeamAI_SetCatchChecks(&t);
    BEHAVIOR_HOLDER_DECISIONS d{};
    d.decide_half_court = [](GAME_ACTOR*) {
      ++world.half_court_calls;
      return 0;
    };
    d.lane_space = [](const float*, float) { return world.lane_space; };
    Behavior_SetHolderDecisions(&d);
  }
  void TearDown() override {
    Behavior_SetHolderDecisions(nullptr);
    MultiAnim_SetPassChecks(nullptr);
    TeamAI_SetCatchChecks(nullptr);
    Rules_SetOptionStarters(nullptr);
    CourtEval_GetDrillBlock()->index = 0;
    CourtEval_GetDrillBlock()->flags = 0;
    Actor_ResetTransitionCoordinator();
    GameTimer_SetRootSeconds(0.0f);
    Player_SetGameFlags(0, 0);
    MATCH_TEST::TearDown();
  }
  static TransitionCoordinator& C() { return *Actor_GetTransitionCoordinator(); }
  static float RimDistance(const GAME_ACTOR* a) {
    const float dz = a->physics->position[2] - 1274.445f;
    return std::sqrt(a->physics->position[0] * a->physics->position[0] + dz * dz);
  }
  static bool TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC& row) {
    const BEHAVIOR_ENTRY* t = Behavior_GetTop(a);
    return t && t->row == &row;
  }
  // The pass-target score of the move decision for (v, p): the openness of
  // its current option.
  static float Score(GAME_ACTOR* v, GAME_ACTOR* p, uint32_t mask) {
    return CourtEval_ScorePassTarget(nullptr, v, p, mask);
  }
  // Each team-mate of h has his defender on his spot: no pass to him is
  // open. Free moves a defender far back again.
  static void GuardMates(const GAME_ACTOR* h) {
    for (int32_t s = 1; s <= 5; ++s) {
      const GAME_ACTOR* m = Slot(Home(), s);
      if (m != h) Place(Slot(Away(), s), m->physics->position[0], m->physics->position[2]);
    }
  }
  static void Free(int32_t slot) { Place(Slot(Away(), slot), -400.0f + 200.0f * static_cast<float>(slot), -1000.0f); }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_SetGameFlags(0, 1);
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
};

// ------------------------------------------------- the decision

TEST_F(BALL_HANDLER_TEST, FinishStepForACatchNearItsChosenSpotOrWithinRange) {
  GAME_ACTOR* h = Slot(Home(), 2);
  GuardMates(h);
  // The finish range is 304.8 (365.76 for a big, strong player).
  struct CASE {
    const char* name;
    bool target;
    float drift;  // distance now minus distance when chosen
    int32_t option;
    float rim_distance;
    bool shot;
  } cases[] = {
      {"caught 100 from where it was chosen", true, 100.0f, 7, 800.0f, true},
      {"drifted 160 away", true, 160.0f, 7, 800.0f, false},
      {"came 400 closer", true, -400.0f, 7, 800.0f, true},
      {"option 0 within the finish range", false, 0.0f, 0, 280.0f, true},
      {"option 0 outside it, a jump shot away", false, 0.0f, 0, 480.0f, false},
      {"another option within range", false, 0.0f, 2, 280.0f, false},
  };
  for (const CASE& c : cases) {
    h->physics->position[0] = 0.0f;
    h->physics->position[2] = 1274.445f - c.rim_distance;
    const float d = RimDistance(h);
    Behavior_ClearStack(h);
    C().pass_target = c.target ? h : nullptr;
    C().pass_target_distance = d - c.drift;
    C().option = c.option;
    EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), c.shot ? 1 : 0) << c.name;
    EXPECT_EQ(TopIs(h, Behavior_ShotAttempt), c.shot) << c.name;
    EXPECT_EQ(C().pass_target, nullptr) << c.name;
    EXPECT_EQ(C().pass_target_distance, c.target ? 0.0f : d - c.drift) << c.name;
  }
}

TEST_F(BALL_HANDLER_TEST, ALaneRunnerWithTheBallDecides) {
  GAME_ACTOR* h = Slot(Home(), 2);
  Behavior_Push(h, &Behavior_RunLane);
  C().option = 0;
  h->physics->position[0] = 0.0f;
  h->physics->position[2] = 1274.445f - 300.0f;  // inside the finish range
  Behavior_RunStack(h);
  EXPECT_EQ(Behavior_FindEntry(h, &Behavior_ShotAttempt), nullptr) << "without the ball the lane just runs";
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Behavior_RunStack(h);
  EXPECT_TRUE(TopIs(h, Behavior_ShotAttempt));
  EXPECT_NE(Behavior_FindEntry(h, &Behavior_RunLane), nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(BALL_HANDLER_TEST, LockedStatesWaitAndTheBusyBitHoldsTheBall) {
  GAME_ACTOR* h = Slot(Home(), 2);
  GuardMates(h);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  h->anim_state->state_flags = 1u;  // locked, no free category
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 0);
  EXPECT_EQ(Behavior_GetTop(h), nullptr);
  // The wait draws nothing; a decision's move decisions may (their
  // aggressive-option and cone tests).
  EXPECT_EQ(std::memcmp(&before, &Util_GetGameRandomGenerator(), sizeof before), 0) << "no draws while locked";
  h->anim_state->state_flags = 0;
  h->anim_state->flag_word1 = 0x40u;  // busy
  // Ready, the handler decides: an option of the choice, else he holds.
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 1);
  Behavior_ClearStack(h);
  h->anim_state->flag_word1 = 0;
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 0) << "nothing to do and not busy";
  EXPECT_EQ(Behavior_GetTop(h), nullptr);
  EXPECT_EQ(world.half_court_calls, 2) << "outside the run the half-court decision is asked";
}

// A locked catch state lets the holder decide once the catch is ready (the
// ball in hand and the catch flag without a catch event), and not before.
TEST_F(BALL_HANDLER_TEST, ALockedCatchStateDecidesOnceTheCatchIsReady) {
  static const ANIM_STATE_DESC kCatching{0x11000000u};
  GAME_ACTOR* h = Slot(Home(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  h->anim_state->desc = &kCatching;
  h->anim_state->state_flags = 1u;
  h->anim_state->catch_word = 0;
  h->anim_state->flag_word1 = 0x40u;  // busy: a decision holds the ball
  int32_t* words = Anim_StateParams<int32_t>(h->anim_state);
  words[35] = 1;  // the catch record
  words[42] = 0;
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 0) << "the catch is not ready";
  words[42] = 1;
  // Ready, the handler decides: an option of the choice, else he holds.
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 1);
  h->anim_state->catch_word = 1;
  Behavior_ClearStack(h);
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 0) << "a pending catch waits";
  words[35] = words[42] = 0;
  Ball_ResetCurrentBall();
}

TEST_F(BALL_HANDLER_TEST, ABackcourtSlotOneHolderNeverGetsTheAllowFlag) {
  C().run_state = TRANSITION_RUNNING;
  struct CASE {
    int32_t slot;
    float z;
    int32_t half_court_calls;  // the transition asks it only without the allow flag
  } cases[] = {{1, -300.0f, 1}, {2, -300.0f, 0}, {1, 300.0f, 0}};
  for (const CASE& c : cases) {
    GAME_ACTOR* h = Slot(Home(), c.slot);
    Place(h, 0.0f, c.z);
    world.half_court_calls = 0;
    Actor_DecideBallHandler(h, 1, 1);
    EXPECT_EQ(world.half_court_calls, c.half_court_calls) << "slot " << c.slot << " at z " << c.z;
  }
}

// ------------------------------------------------- passes

TEST_F(BALL_HANDLER_TEST, BestTargetNeedsOpennessOfAtLeastPointSix) {
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* p = Slot(Home(), 3);
  GAME_ACTOR* d = Slot(Away(), 3);
  GuardMates(h);
  // A defender around the lane from the holder (0, 400) to p (300, 600):
  // far off the pass is open, beside its end it scores 0.863 or 0.568, on
  // it below 0 (no option scores the same 0 and refuses too).
  struct CASE {
    float x, z;
    int32_t passed;
  } cases[] = {{0.0f, -1000.0f, 1}, {217.5f, 724.5f, 1}, {245.0f, 683.0f, 0}, {180.0f, 520.0f, 0}};
  for (const CASE& c : cases) {
    Place(d, c.x, c.z);
    const float score = Score(h, p, 0x20100u);
    ASSERT_EQ(score >= 0.6f, c.passed == 1) << "the set-up scores " << score;
    h->controller->requested_move = 0;
    C().pass_target = nullptr;
    const int32_t passed = Actor_PassToBestTarget(h);
    EXPECT_EQ(passed, c.passed) << score;
    EXPECT_EQ(h->controller->requested_move, passed ? 1 : 0) << score;
    EXPECT_EQ(C().pass_target, passed ? p : nullptr) << score;
    if (passed) {
      EXPECT_EQ(h->controller->move_arg, 3);
      EXPECT_FLOAT_EQ(C().pass_target_distance, RimDistance(p));
    }
  }

  // A running transition whose runner is not ready.
  Place(d, 0.0f, -1000.0f);
  C().pass_target = nullptr;
  C().run_state = TRANSITION_RUNNING;
  EXPECT_EQ(Actor_PassToBestTarget(h), 0);
  BEHAVIOR_LANE_PARAMS* lane = Behavior_GetParams<BEHAVIOR_LANE_PARAMS>(Behavior_Push(p, &Behavior_RunLane));
  // Ready from the lane's last waypoint on, and still once the whole lane
  // is run and he waits at its end.
  for (const int32_t progress : {0, 1, 2, 3}) {
    lane->progress = progress;
    C().pass_target = nullptr;
    h->controller->requested_move = 0;
    EXPECT_EQ(Actor_PassToBestTarget(h), progress >= 2 ? 1 : 0) << "progress " << progress;
  }
}

// The best-target pass values an open team-mate by the shot he would take
// on the catch (his shot value with the pass quality's term), not by his
// openness alone: an open team-mate out of shooting range is worth no pass,
// however open and near, and the holder passes to the one with the shot.
TEST_F(BALL_HANDLER_TEST, APassValueFollowsTheShotOfTheOpenReceiver) {
  GAME_ACTOR* h = Slot(Home(), 1);  // at (0, 400)
  GAME_ACTOR* p = Slot(Home(), 3);
  GAME_ACTOR* q = Slot(Home(), 2);
  GuardMates(h);
  Free(3);
  struct CASE {
    float z;  // p's, at x 300
    bool worth;
  } cases[] = {{450.0f, false}, {600.0f, true}, {1000.0f, true}};
  for (const CASE& c : cases) {
    Place(p, 300.0f, c.z);
    Behavior_PreparePassContext(h);
    EXPECT_GE(Behavior_GetMatePassQuality(p), 0.6f) << "open at " << c.z;
    EXPECT_EQ(Behavior_GetMatePassValue(p) > 0.0f, c.worth) << "at " << c.z;
    h->controller->requested_move = 0;
    C().pass_target = nullptr;
    EXPECT_EQ(Actor_PassToBestTarget(h), c.worth ? 1 : 0) << "at " << c.z;
  }
  // Open and nearer, but out of range: the pass goes to the shooter.
  Place(q, -300.0f, 450.0f);
  Free(2);
  Place(p, 300.0f, 900.0f);
  h->controller->requested_move = 0;
  C().pass_target = nullptr;
  ASSERT_EQ(Actor_PassToBestTarget(h), 1);
  EXPECT_EQ(C().pass_target, p);
  EXPECT_EQ(h->controller->move_arg, 3);
}

TEST_F(BALL_HANDLER_TEST, ARefusalBlocksComputerPassesForTenSeconds) {
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* p = Slot(Home(), 3);
  GuardMates(h);
  Free(3);  // nobody near p: the pass is open
  struct CASE {
    float now;
    int32_t user;  // passer's user slot
    int32_t passed;
  } cases[] = {{15.0f, 0, 1}, {15.0f, -1, 0}, {19.9f, -1, 0}, {20.0f, -1, 1}};
  for (const CASE& c : cases) {
    p->anim_state->pass_refused = 1;
    p->anim_state->pass_refused_time = 10.0f;
    GameTimer_SetRootSeconds(c.now);
    h->controller->user_slot = c.user;
    EXPECT_EQ(Actor_PassToBestTarget(h), c.passed) << c.now << " user " << c.user;
  }
  EXPECT_EQ(p->anim_state->pass_refused, 0) << "forgotten";
  EXPECT_EQ(p->anim_state->pass_refused_time, kNever);
  h->controller->user_slot = -1;
}

TEST_F(BALL_HANDLER_TEST, PassOrderPassesFollowTheOptionAndTheOrders) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  TransitionCoordinator& c = C();
  c.ordered_count = 3;
  for (int32_t s = 1; s <= 5; ++s) c.slots[s] = {0, s <= 3 ? s : 4, s - 1};
  // With option 0 the team-mate nearest the rim gets the pass (move 5).
  c.option = 0;
  Place(Slot(Home(), 5), 0.0f, 1100.0f);
  EXPECT_EQ(Actor_PassAlongPassOrder(h), 1);
  EXPECT_EQ(h->controller->requested_move, 5);
  EXPECT_EQ(h->controller->move_arg, 5);
  Place(h, 0.0f, 1200.0f);
  h->controller->requested_move = 0;
  EXPECT_EQ(Actor_PassAlongPassOrder(h), 0) << "the holder is the nearest";
  // Another option: no candidate while the holder runs an ordered lane.
  c.option = 3;
  EXPECT_EQ(Actor_PassAlongPassOrder(h), 0);
  // A holder outside the orders offers the ordered lane runners 2 and 3.
  c.slots[1].pass_order = 4;
  // The best pass target among them: slot 3 is better than 2, and slot 4,
  // best of all, is not offered.
  // Back at their spots, slot 2 has a defender beside the end of his lane,
  // 3 and 4 are open.
  Place(h, 0.0f, 400.0f);
  Place(Slot(Home(), 5), 500.0f, 0.0f);
  GuardMates(h);
  Free(3);
  Free(4);
  Place(Slot(Away(), 2), -217.5f, 724.5f);
  const float q2 = Score(h, Slot(Home(), 2), 0x20180u), q3 = Score(h, Slot(Home(), 3), 0x20180u);
  ASSERT_GT(q2, 0.8f);
  ASSERT_LT(q2, q3);
  EXPECT_EQ(Actor_PassAlongPassOrder(h), 1);
  EXPECT_EQ(h->controller->move_arg, 3);
  // At or below the order's minimum of 0.8 nobody is offered.
  GuardMates(h);
  Free(4);
  ASSERT_LE(Score(h, Slot(Home(), 2), 0x20180u), 0.8f);
  ASSERT_LE(Score(h, Slot(Home(), 3), 0x20180u), 0.8f);
  h->controller->requested_move = 0;
  EXPECT_EQ(Actor_PassAlongPassOrder(h), 0);
}

TEST_F(BALL_HANDLER_TEST, ACutterIsHitOnlyWhenOpenerThanTheMinimumInsideHisFinishRange) {
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* p = Slot(Home(), 2);
  GAME_ACTOR* d = Slot(Away(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  TransitionCoordinator& c = C();
  c.ordered_count = 2;
  for (int32_t s = 1; s <= 5; ++s) c.slots[s].pass_order = s - 1;
  // The cut flag: the offence's side record marks its players backing out;
  // p stands on the wing deep in the front court, far from the holder, with
  // no move target: the decision's point is his spot.
  COLLISION_BODY body{};
  body.flags = 0x10u;
  p->body = &body;
  int32_t* side = TeamAI_GetSideRecord(Home()->side_index);
  struct CASE {
    const char* name;
    float x, z;
    int32_t backing_out;
    float scale;  // the finish range is 304.8 times it
    bool guarded;  // a defender beside the end of the lane
    int32_t passed;
  } cases[] = {{"open cutter 261 from the rim, range 304.8", 250.0f, 1200.0f, 1, 1.0f, false, 1},
               {"guarded: not opener than 0.85", 250.0f, 1200.0f, 1, 1.0f, true, 0},
               {"not backing out: no cut flag", 250.0f, 1200.0f, 0, 1.0f, false, 0},
               {"305 from the rim, range 304.8", 250.0f, 1100.0f, 1, 1.0f, false, 0},
               {"261 from the rim, range 152.4", 250.0f, 1200.0f, 1, 0.5f, false, 0}};
  for (const CASE& k : cases) {
    Place(p, k.x, k.z);
    side[6] = k.backing_out;
    p->scale = k.scale;
    Place(d, k.guarded ? k.x - 40.0f : 0.0f, k.guarded ? k.z - 80.0f : -1000.0f);
    if (k.guarded) ASSERT_LE(Score(h, p, 0x20104u), 0.85f) << k.name;
    h->controller->requested_move = 0;
    EXPECT_EQ(Actor_PassToCutter(h, 0.85f), k.passed) << k.name;
    EXPECT_EQ(h->controller->requested_move, k.passed ? 2 : 0) << k.name;
  }
  EXPECT_EQ(h->controller->move_arg, 2) << "order 1 is slot 2";
  // Strictly opener: an open cutter (1) is not above a minimum of 1.
  Place(p, 250.0f, 1200.0f);
  p->scale = 1.0f;
  side[6] = 1;
  h->controller->requested_move = 0;
  EXPECT_EQ(Actor_PassToCutter(h, 1.0f), 0);
  EXPECT_EQ(Actor_PassToCutter(h, 0.99f), 1);
  side[6] = 0;
  p->scale = 1.0f;
  p->body = nullptr;
}

TEST_F(BALL_HANDLER_TEST, TheTransitionShootsWhenUrgentAndDrivesWhenCloseWithNobodyAhead) {
  GAME_ACTOR* h = Slot(Home(), 1);
  // The end-game plan's urgent shot (100) fires with less than 2 s on a
  // shot clock that runs out before the game clock.
  GameType_SetRuleWord(0, 1u);
  Rules_GetState()->game_clock.value = 300.0f;
  Rules_GetState()->shot_clock_length = 24.0f;
  struct CASE {
    float shot_clock;
    float distance;
    const BEHAVIOR_DESC* top;
  } cases[] = {{1.5f, 800.0f, &Behavior_ShotAttempt}, {10.0f, 800.0f, nullptr}, {10.0f, 450.0f, &BEHAVIOR_HANDLER_SET_PLAY}};
  for (const CASE& k : cases) {
    Behavior_ClearStack(h);
    Rules_GetState()->shot_clock.value = k.shot_clock;
    EXPECT_EQ(Actor_TryTransitionPlay(h, k.distance, 1), k.top ? 1 : 0) << k.shot_clock << " " << k.distance;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(h);
    EXPECT_EQ(top ? top->row : nullptr, k.top);
  }
}

// ------------------------------------------------- scorers

TEST_F(BALL_HANDLER_TEST, TheRimPassScoresPointZeroFiveAndLosesToABetterOption) {
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* s = Slot(Home(), 2);
  SetRating(h, 10, 80);  // minimum score 0.2
  Place(s, 0.0f, 1000.0f);
  s->physics->velocity[2] = 10.0f;  // toward the rim
  s->behavior_stack->flags |= 1u << 6;
  BEHAVIOR_OPTION_SLOT slot{};
  EXPECT_EQ(Actor_ScoreRimPassOption(&slot, h), BALL_HANDLER_RIM_PASS_SCORE);
  EXPECT_EQ(slot.receiver, s);

  // The option table's entry 11 is this scorer; a decision that chooses it
  // starts the pass through the rules with the stack emptied first.
  GAME_ACTOR* named = nullptr;
  EXPECT_EQ(BEHAVIOR_HANDLER_OPTION_TABLE[11](&named, nullptr, nullptr, h), BALL_HANDLER_RIM_PASS_SCORE);
  EXPECT_EQ(named, s);
  static int32_t runs;
  static int32_t started;
  runs = 0;
  started = 0;
  RULES_OPTION_STARTERS starters{};
  starters.start_pass = [](int32_t option, GAME_ACTOR*, GAME_ACTOR*) {
    ++runs;
    started = option;
  };
  Rules_SetOptionStarters(&starters);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Behavior_Push(h, &BEHAVIOR_HANDLER_SET_PLAY);
  BEHAVIOR_OPTION_REQUEST only11{};
  only11.excluded = ~(1u << 11);
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &only11, h, 0);
  Behavior_ChooseHandlerOption(&context, &only11, h);
  EXPECT_EQ(context.chosen_option, 11);
  EXPECT_EQ(context.chosen_actor, s);
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(started, 11);
  EXPECT_EQ(Behavior_GetTop(h), nullptr) << "the stack is emptied before the option runs";
  // An urgent shot (1.5 s on the shot clock) wins over the rim pass.
  GameType_SetRuleWord(0, 1u);
  Rules_GetState()->shot_clock.value = 1.5f;
  Behavior_Push(h, &BEHAVIOR_HANDLER_SET_PLAY);
  EXPECT_EQ(Actor_DecideBallHandler(h, 1, 1), 1);
  EXPECT_EQ(runs, 1) << "option 1 starts the handler action, not a pass";
  ASSERT_NE(Behavior_GetTop(h), nullptr);
  EXPECT_EQ(Behavior_GetTop(h)->row, &BEHAVIOR_HANDLER_ACTION) << "the stack is emptied, then the action pushed";
  EXPECT_EQ(h->behavior_stack->count, 1);
  Behavior_ClearStack(h);

  // A defender at the rim, or a handler beyond 1066.8, scores nothing.
  Place(Slot(Away(), 1), 100.0f, 1200.0f);
  EXPECT_EQ(Actor_ScoreRimPassOption(&slot, h), BALL_HANDLER_NO_SCORE);
  Place(Slot(Away(), 1), 100.0f, -1000.0f);
  Place(h, 0.0f, 1274.445f - 1067.0f);
  EXPECT_EQ(Actor_ScoreRimPassOption(&slot, h), BALL_HANDLER_NO_SCORE);
}

TEST_F(BALL_HANDLER_TEST, BasketCutGatesAndItsScore) {
  GAME_ACTOR* q = Slot(Home(), 1);
  GAME_ACTOR* p = Slot(Home(), 2);
  ACTOR_LATE_PLAN_ENTRY plan{};
  Home()->control->late_game_plan_entry = &plan;
  world.lane_space = 0.95f;  // A = 0.5; nobody near the pass: B = 1
  struct CASE {
    const char* name;
    float p_z;
    float q_z;
    bool holder;
    int32_t state;
    int32_t code;
    float clock;
    int32_t drill_word;
    bool cuts;
  } cases[] = {
      {"open cutter", 774.445f, 300.0f, true, GAME_STATE_LIVE, 0, 100.0f, 0, true},
      {"no holder", 774.445f, 300.0f, false, GAME_STATE_LIVE, 0, 100.0f, 0, false},
      {"throw-in state", 774.445f, 300.0f, true, GAME_STATE_DEAD_BALL, 0, 100.0f, 0, false},
      {"plan 2 with time left", 774.445f, 300.0f, true, GAME_STATE_LIVE, 2, 100.0f, 0, false},
      {"plan 2 under 10 s", 774.445f, 300.0f, true, GAME_STATE_LIVE, 2, 5.0f, 0, true},
      {"plan 1", 774.445f, 300.0f, true, GAME_STATE_LIVE, 1, 100.0f, 0, false},
      {"too near the rim", 1074.445f, 300.0f, true, GAME_STATE_LIVE, 0, 100.0f, 0, false},
      {"late: beyond 548.64", 714.445f, 300.0f, true, GAME_STATE_LIVE, 0, 100.0f, 3, false},
      {"not late at 560", 714.445f, 300.0f, true, GAME_STATE_LIVE, 0, 100.0f, 0, true},
      {"behind the holder", 774.445f, 1100.0f, true, GAME_STATE_LIVE, 0, 100.0f, 0, false},
  };
  p->behavior_stack->flags |= 1u << 2;
  for (const CASE& c : cases) {
    Place(p, 0.0f, c.p_z);
    Place(q, 0.0f, c.q_z);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder ? q : nullptr);
    GameType_SetState(c.state);
    plan.code = c.code;
    Rules_GetState()->game_clock.value = c.clock;
    Rules_GetState()->shot_clock_length = 24.0f;
    CourtEval_GetDrillBlock()->index = c.drill_word;
    CourtEval_GetDrillBlock()->flags = 0;
    EXPECT_NEAR(Actor_ScoreBasketCutOption(p), c.cuts ? 0.5f : BALL_HANDLER_NO_SCORE, 1e-5f) << c.name;
  }
  world.lane_space = 0.92f;  // A = 0.2 is now the smaller
  GameType_SetState(GAME_STATE_LIVE);
  Place(p, 0.0f, 774.445f);
  Place(q, 0.0f, 300.0f);
  plan.code = 0;
  CourtEval_GetDrillBlock()->index = 0;
  CourtEval_GetDrillBlock()->flags = 0;
  EXPECT_NEAR(Actor_ScoreBasketCutOption(p), 0.2f, 1e-5f);
  // A defender beside the lane's end: B, the curve of the openness, is now
  // the smaller and negative.
  Place(Slot(Away(), 2), 60.0f, 690.0f);
  const float open = Score(q, p, 0x20180u);
  ASSERT_LT(open, 0.7f);
  const TUNING_CURVE3 b = {0.0f, 0.7f, 1.0f, -1.0f, 0.0f, 1.0f};
  EXPECT_NEAR(Actor_ScoreBasketCutOption(p), TeamAI_EvalCurve3(&b, open), 1e-5f);
  Place(Slot(Away(), 2), 0.0f, -1000.0f);
  p->behavior_stack->flags &= ~(1u << 2);
  EXPECT_EQ(Actor_ScoreBasketCutOption(p), BALL_HANDLER_NO_SCORE) << "needs its stack flag";
  Home()->control->late_game_plan_entry = nullptr;
}

// ------------------------------------------------- trailer

TEST_F(BALL_HANDLER_TEST, TrailerLeavesOutsideItsPhasesAndWaitsBehindTheBall) {
  GAME_ACTOR* t = Slot(Home(), 4);
  BEHAVIOR_TRAILER_PARAMS* params =
      Behavior_GetParams<BEHAVIOR_TRAILER_PARAMS>(Behavior_Push(t, &Behavior_RunTrailer));
  params->move_on_time = 100.0f;
  Home()->control->phase = 1;
  EXPECT_EQ(Behavior_RunTrailer.update(t, params), 3);
  EXPECT_EQ(t->anim_state->routine_words[0], 14);
  Home()->control->phase = 2;
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  EXPECT_EQ(Behavior_RunTrailer.update(t, params), 3) << "the other team has the ball";

  // Waiting as the first trailer just inside the frontcourt with the ball beside it.
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Ball_GetCurrentBall()->position[2] = 200.0f;
  C().slots[4].lane_kind = TRANSITION_LANE_FIRST_TRAILER;
  params->mode = BEHAVIOR_TRAILER_WAIT;
  Place(t, 0.0f, 300.0f);
  t->controller->buttons = 1u << 4;
  EXPECT_EQ(Behavior_RunTrailer.update(t, params), 0);
  EXPECT_EQ(t->controller->buttons, 1u) << "button 4 cleared, button 0 set";
  Place(t, 0.0f, -100.0f);  // in the backcourt: runs on
  EXPECT_EQ(Behavior_RunTrailer.update(t, params), 0);
  EXPECT_EQ(t->controller->buttons, 0u);
  EXPECT_FLOAT_EQ(t->controller->stick_magnitude, 0.635f);

  // Level with the ball and on the line from the holder to the outlet:
  // pushed beside the outlet and marked shifted.
  params->mode = BEHAVIOR_TRAILER_RUN;
  C().slots[5].lock = TRANSITION_SLOT_OUTLET;
  Place(Slot(Home(), 1), 0.0f, 200.0f);
  Place(Slot(Home(), 5), 600.0f, 200.0f);
  Place(t, 300.0f, 200.0f);
  EXPECT_EQ(Behavior_RunTrailer.update(t, params), 0);
  EXPECT_EQ(params->shifted, 1);
  C().slots[5].lock = TRANSITION_SLOT_NONE;

  // Running behind the ball: its advance is raised and it is steered on.
  params->mode = BEHAVIOR_TRAILER_RUN;
  params->advanced_z = -1000.0f;
  Place(t, 0.0f, -300.0f);
  EXPECT_EQ(Behavior_RunTrailer.update(t, params), 0);
  EXPECT_FLOAT_EQ(params->advanced_z, -300.0f + 182.88f);
  EXPECT_FLOAT_EQ(t->controller->stick_magnitude, 0.625f);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

// A trailer who gets the ball trails nobody: the query puts him in the run
// mode (a waiting spot behind the ball would walk him back with it). There
// he brings it up from his backcourt even with his guard near: slots 1-3
// toward the basket, a big man straight over the half line; over it the
// guard holds the first and the big man stands.
TEST_F(BALL_HANDLER_TEST, ATrailerWithTheBallBringsItUpFromHisBackcourt) {
  Home()->control->phase = 2;
  struct CASE {
    int32_t slot;
    float z;
    bool steers;
  };
  for (const CASE c : {CASE{2, -1000.0f, true}, CASE{4, -1000.0f, true}, CASE{2, 300.0f, false},
                       CASE{4, 300.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.slot << " at " << c.z);
    GAME_ACTOR* t = Slot(Home(), c.slot);
    Behavior_ClearStack(t);
    auto* p = Behavior_GetParams<BEHAVIOR_TRAILER_PARAMS>(Behavior_Push(t, &Behavior_RunTrailer));
    p->mode = BEHAVIOR_TRAILER_WAIT;
    Place(t, 200.0f, c.z);
    GuardMates(t);
    Place(Slot(Away(), c.slot), 200.0f, c.z + 200.0f);  // his guard, 2 m in front of him
    CourtEval_GetTeamControl(Home())->assigned_opponents[c.slot] = Slot(Away(), c.slot);
    Ball_SetHolder(Ball_GetCurrentBall(), t);
    Ball_GetCurrentBall()->position[0] = 200.0f;
    Ball_GetCurrentBall()->position[2] = c.z;
    t->anim_state->state_flags |= 1u;  // a locked move: the decision waits, the trailer's steps run
    EXPECT_EQ(Behavior_RunTrailer.update(t, p), 0);
    EXPECT_EQ(p->mode, BEHAVIOR_TRAILER_RUN);
    t->controller->stick_magnitude = 1.0f;  // the run he caught it on
    EXPECT_EQ(Behavior_RunTrailer.update(t, p), 0);
    t->anim_state->state_flags &= ~1u;
    if (!c.steers) {
      EXPECT_EQ(t->controller->stick_magnitude, 0.0f);
      continue;
    }
    EXPECT_FLOAT_EQ(t->controller->stick_magnitude, 0.625f);
    const float a = static_cast<float>(t->controller->stick_angle & 0xFFFF) * (6.2831853f / 65536.0f);
    EXPECT_GT(std::cos(a), 0.9f) << "up the floor";
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  for (int32_t s = 1; s <= 5; ++s) CourtEval_GetTeamControl(Home())->assigned_opponents[s] = nullptr;
}

}  // namespace ball_handler_test
