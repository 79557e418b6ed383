#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace transition_test {

using match_fixture::MATCH_TEST;
using generator_checks::SameGenerator;
using generator_checks::AdvancedBy;

constexpr float kNever = 3.4028235e38f;


class TRANSITION_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(10.0f);
    Actor_ResetTransitionCoordinator();
    // Attackers spread in their backcourt, defenders behind them.
    const float at[5][2] = {{-100, 300}, {-400, 700}, {400, 750}, {-50, -300}, {50, -600}};
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), at[s - 1][0], at[s - 1][1]);
      Place(Slot(Away(), s), -300.0f + 150.0f * static_cast<float>(s), -1200.0f);
    }
  }
  void TearDown() override {
    Actor_ResetTransitionCoordinator();
    GameTimer_SetRootSeconds(0.0f);
    PlayTableRows_Set(nullptr, 0);
    MATCH_TEST::TearDown();
  }
  static TransitionCoordinator& C() { return *Actor_GetTransitionCoordinator(); }
  static void Hold(GAME_ACTOR* holder, float z_override = NAN) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, holder);
    if (holder) {
      ball->position[0] = holder->physics->position[0];
      ball->position[2] = std::isnan(z_override) ? holder->physics->position[2] : z_override;
    }
  }
  static int32_t Lanes(int32_t s) { return C().slots[s].lane_kind; }
  static bool Has(GAME_ACTOR* a, const BEHAVIOR_DESC& row) { return Behavior_FindEntry(a, &row) != nullptr; }
};

// ------------------------------------------------- starts against a model

TEST_F(TRANSITION_TEST, RandomStartsFramesAndLooseBallsFollowTheModel) {
  RANDOM_GENERATOR scenario{};
  scenario.Seed(4242);
  auto pick = [&](int32_t n) { return static_cast<int32_t>(scenario.Next() % static_cast<uint64_t>(n)); };
  struct MODEL {
    int32_t run = 0;
    int32_t lock1 = 0;
    float hold = 0.0f;
    float next = kNever;
    void Reset() { *this = MODEL{}; }
  } m;
  Util_GetGameRandomGenerator().Seed(7);
  float now = 10.0f;
  for (int32_t step = 0; step < 600; ++step) {
    now += 0.05f * static_cast<float>(1 + pick(20));
    GameTimer_SetRootSeconds(now);
    // Move a player now and then, keeping everyone away from the rim.
    Place(Slot(Home(), 1 + pick(5)), static_cast<float>(pick(1200) - 600), static_cast<float>(pick(1800) - 1200));
    const int32_t op = pick(10);
    if (op == 0) {
      Actor_StartTransition(Home());
      m.Reset();
      m.run = 1;
    } else if (op == 1) {
      Actor_StartTransitionAfterRebound(Slot(Home(), 1 + pick(5)));
      if (m.run == 0) {
        m.Reset();
        m.lock1 = 2;
      }
      m.run = 1;
      m.next = now + 2.0f;
    } else if (op == 2) {
      Actor_StartTransitionAfterSteal(Slot(Home(), 1 + pick(5)));
      m.Reset();
      m.run = 1;
      EXPECT_TRUE(Has(Slot(Away(), 1), Behavior_DelayedStart));
    } else {
      // A frame: a holder or a free or loose ball somewhere.
      GAME_ACTOR* h = pick(4) ? Slot(Home(), 1 + pick(5)) : nullptr;
      const float ball_z = static_cast<float>(pick(2400) - 1200);
      Hold(h, ball_z);
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (!h) {
        ball->position[2] = ball_z;
        ball->state = pick(2) ? 7 : 0;
      }
      if (h && now > m.next) {
        if (ball_z <= 0.0f) m.run = 0;  // aggressiveness 0 ends it in the backcourt
        m.next = kNever;
      }
      if (m.run == 1) {
        if (now > m.hold) {
          m.run = 2;
          m.hold = now + std::min(5.0f, std::fabs(1432.56f - ball_z) * 0.0021872264f);
        } else if (h) {
          const float dx = h->physics->position[0], dz = h->physics->position[2] - 1274.445f;
          if (dx * dx + dz * dz >= 371612.0f && h->physics->position[2] >= -609.6f) m.lock1 = 0;
        }
      } else if (m.run == 2 && now > m.hold) {
        m.run = 0;
      }
      if (!h && ball->state == 7 && ball_z < 0.0f) m.run = 0;
      const int32_t running = Actor_UpdateTransition(Home());
      EXPECT_EQ(running, m.run != 0 ? 1 : 0) << "step " << step;
      if (m.run == 0) {
        m.Reset();
        EXPECT_EQ(Home()->control->phase, 3) << "step " << step;
        Home()->control->phase = 2;
      }
    }
    ASSERT_EQ(C().run_state, m.run) << "step " << step << " op " << op;
    ASSERT_EQ(C().slots[1].lock, m.lock1) << "step " << step << " op " << op;
    ASSERT_EQ(C().next_option_check, m.next) << "step " << step;
    if (m.run == 2) { ASSERT_FLOAT_EQ(C().hold_until, m.hold) << "step " << step; }
  }
}

// ------------------------------------------------- edge cases

TEST_F(TRANSITION_TEST, ReboundStartWhileRunningKeepsLocksAndRecord) {
  Actor_StartTransitionAfterRebound(Slot(Home(), 3));
  EXPECT_EQ(C().run_state, 1);
  EXPECT_EQ(C().slots[1].lock, 2);
  EXPECT_FLOAT_EQ(C().next_option_check, 12.0f);
  EXPECT_NE(Home()->control->flags & TEAM_COACH_FLAG_TURNOVER_START, 0u);
  EXPECT_TRUE(Has(Slot(Home(), 3), Behavior_RunRebounder));
  EXPECT_TRUE(Has(Slot(Home(), 1), Behavior_ComeBackForOutlet));
  EXPECT_FALSE(Has(Slot(Home(), 1), Behavior_RunRebounder));

  C().pass_target = Slot(Home(), 2);
  C().option = 3;
  C().hold_until = 55.0f;
  for (int32_t s = 1; s <= 5; ++s) Behavior_ClearStack(Slot(Home(), s));
  GameTimer_SetRootSeconds(11.0f);
  Actor_StartTransitionAfterRebound(Slot(Home(), 4));
  EXPECT_EQ(C().slots[1].lock, 2);
  EXPECT_EQ(C().pass_target, Slot(Home(), 2));
  EXPECT_EQ(C().option, 3);
  EXPECT_FLOAT_EQ(C().hold_until, 55.0f);
  EXPECT_FLOAT_EQ(C().next_option_check, 13.0f);
  for (int32_t s = 1; s <= 5; ++s) {
    const int32_t kind = Lanes(s);
    EXPECT_TRUE(Has(Slot(Home(), s), kind <= 3 ? Behavior_RunLane : Behavior_RunTrailer)) << s;
  }
  // A plain start resets the record and the locks.
  Actor_StartTransition(Home());
  EXPECT_EQ(C().slots[1].lock, 0);
  EXPECT_EQ(C().pass_target, nullptr);
  EXPECT_EQ(C().next_option_check, kNever);
}

TEST_F(TRANSITION_TEST, ButtonsHeldExactlyPointFourSecondsDoNotTakeOver) {
  GameTimer_SetRootSeconds(0.0f);
  Actor_StartTransitionAfterRebound(Slot(Home(), 3));
  C().hold_until = 100.0f;
  C().next_option_check = kNever;
  GAME_ACTOR* holder = Slot(Home(), 3);
  // Deep in the backcourt, where the outlet lock holds.
  Place(holder, 400.0f, -700.0f);
  Hold(holder);
  holder->controller->buttons = 1u << 2;
  EXPECT_EQ(Actor_UpdateTransition(Home()), 1);
  EXPECT_EQ(C().button_held, 1);
  EXPECT_FLOAT_EQ(C().button_hold_start, 0.0f);
  GameTimer_SetRootSeconds(0.4f);
  Actor_UpdateTransition(Home());
  EXPECT_EQ(C().user_takeover, 0);
  // Released in between: the hold starts over.
  holder->controller->buttons = 1u << 1;
  GameTimer_SetRootSeconds(0.45f);
  Actor_UpdateTransition(Home());
  EXPECT_EQ(C().button_held, 0);
  holder->controller->buttons = 1u << 0;
  Actor_UpdateTransition(Home());
  GameTimer_SetRootSeconds(0.86f);
  Actor_UpdateTransition(Home());
  EXPECT_EQ(C().user_takeover, 1);
  // The locked slot's player is given its lane again, now with no outlet.
  EXPECT_FALSE(Has(Slot(Home(), 1), Behavior_ComeBackForOutlet));
  EXPECT_EQ(C().slots[1].lock, 2);
  Actor_ReassignLane(Slot(Home(), 1));
  EXPECT_FALSE(Has(Slot(Home(), 1), Behavior_ComeBackForOutlet));
}

TEST_F(TRANSITION_TEST, HolderNearTheBasketFreezesTheLanes) {
  Actor_StartTransition(Home());
  for (int32_t s = 1; s <= 5; ++s) C().slots[s].lane_kind = 5;
  GAME_ACTOR* holder = Slot(Home(), 1);
  Place(holder, 0.0f, 1274.445f - 600.0f);
  Hold(holder);
  Actor_RefreshLanes(Home());
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(Lanes(s), 5) << s;
  Place(holder, 0.0f, 1274.445f - 620.0f);
  Actor_RefreshLanes(Home());
  int32_t changed = 0;
  for (int32_t s = 1; s <= 5; ++s) changed += Lanes(s) != 5;
  EXPECT_GT(changed, 0);
  // Without a holder nothing moves either.
  for (int32_t s = 1; s <= 5; ++s) C().slots[s].lane_kind = 5;
  Hold(nullptr);
  Actor_RefreshLanes(Home());
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(Lanes(s), 5) << s;
}

TEST_F(TRANSITION_TEST, HalfCourtStartChecksThePlayAgainstTheGameState) {
  PLAY_RECORD rows[2] = {};
  rows[0].flags = PLAY_FLAGS_VARIANT;
  PlayTableRows_Set(rows, 2);
  TeamCoachRecord* r = Home()->control;
  r->phase = 2;
  r->play_step = 4;
  r->play_done = 1;
  const uint32_t inbound_play = 1u | (0u << 4), set_play = 1u | (1u << 4), past = 1u | (2u << 4);
  struct CASE {
    int32_t state;
    uint32_t play;
    int32_t ok;
  };
  const CASE cases[] = {{10, inbound_play, 0}, {10, past, 0},        {10, 2u, 0}, {8, set_play, 0},
                        {8, inbound_play, 1},  {10, set_play, 1}, {8, 3u, 1},  {10, 0u, 1}};
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    r->phase = 2;
    r->play_step = 4;
    r->play_done = 1;
    r->play = 0;
    EXPECT_EQ(Actor_StartHalfCourtPhase(c.play, 9), c.ok) << c.state << " " << c.play;
    EXPECT_EQ(r->phase, c.ok ? 3 : 2);
    EXPECT_EQ(r->play_step, c.ok ? 0 : 4);
    EXPECT_EQ(r->play_done, c.ok ? 0 : 1);
    EXPECT_EQ(r->play, c.ok ? c.play : 0u);
  }
}

TEST_F(TRANSITION_TEST, LooseBallEndsTheRunOnlyInTheBackcourt) {
  Actor_StartTransition(Home());
  C().hold_until = 100.0f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Hold(nullptr);
  Home()->control->phase = 2;
  ball->state = 7;
  ball->position[2] = 100.0f;
  EXPECT_EQ(Actor_UpdateTransition(Home()), 1);
  EXPECT_EQ(C().run_state, 1);
  ball->position[2] = -100.0f;
  EXPECT_EQ(Actor_UpdateTransition(Home()), 0);
  EXPECT_EQ(C().run_state, 0);
  EXPECT_EQ(Home()->control->phase, 3);
}

TEST_F(TRANSITION_TEST, PhaseGateAndEarlyOffenceEnd) {
  TeamCoachRecord* r = Home()->control;
  r->phase = 2;
  GameType_SetStarted(1);
  GameTimer_SetRootSeconds(20.0f);
  EXPECT_EQ(Actor_SetPossessionPhase(r, 3), 0);
  EXPECT_EQ(r->phase, 2);
  EXPECT_FLOAT_EQ(r->phase_time, 20.0f);
  GameType_SetRuleWord(2, 1u << 3);
  GameTimer_SetRootSeconds(21.0f);
  r->flags = 7;
  Away()->control->phase = 1;
  Actor_EndEarlyOffencePhases();
  EXPECT_EQ(r->phase, 0);
  EXPECT_EQ(r->flags, 3u);
  EXPECT_FLOAT_EQ(Actor_GetPhaseHookStamp(), 21.0f);
  EXPECT_EQ(Away()->control->phase, 1);
  GameType_SetStarted(0);
}

TEST_F(TRANSITION_TEST, StalledHalfCourtRestarts) {
  TeamCoachRecord* r = Home()->control;
  r->phase = 3;
  r->phase_time = 10.0f;
  r->play_done = 1;
  // No clock runs: under 13.9 s left clears the pending restart.
  Actor_CheckHalfCourtTimeouts(r);
  EXPECT_EQ(r->play_done, 0);
  // The stall restart also needs more than 15 s on the clock.
  Hold(Slot(Home(), 1));
  r->flags = 1;
  GameTimer_SetRootSeconds(15.0f);
  Actor_CheckHalfCourtTimeouts(r);
  EXPECT_FLOAT_EQ(r->phase_time, 10.0f);
}

TEST_F(TRANSITION_TEST, AnInboundWaitingForTheFrontcourtKeepsTheAdvance) {
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* const offence = rules->offence;
  TEAM_GAME_RECORD* const inbound_team = rules->inbound_team;
  const uint32_t flags = rules->flags;
  const float spot_z = rules->inbound_spot[2];
  struct CASE {
    const char* what;
    bool waits;
    bool home_inbounds;
    float spot_z;
    int32_t phase;
  };
  const CASE cases[] = {
      {"waiting, spot in the backcourt", true, true, -600.0f, 1},
      {"waiting, spot on the half line", true, true, 0.0f, 1},
      {"waiting, spot in the frontcourt", true, true, 600.0f, 2},
      {"not waiting, spot in the backcourt", false, true, -600.0f, 2},
      {"the other team inbounds", true, false, -600.0f, 2},
  };
  for (const CASE& c : cases) {
    rules->offence = Home();
    rules->inbound_team = c.home_inbounds ? Home() : Away();
    rules->flags = c.waits ? (flags | (1u << 5)) : (flags & ~(1u << 5));
    rules->inbound_spot[2] = c.spot_z;
    Home()->control->phase = 1;
    Actor_EndBackcourtAdvance(Home());
    EXPECT_EQ(Home()->control->phase, c.phase) << c.what;
  }
  rules->offence = offence;
  rules->inbound_team = inbound_team;
  rules->flags = flags;
  rules->inbound_spot[2] = spot_z;
}

// ------------------------------------------------- a recorded possession

TEST_F(TRANSITION_TEST, RecordedPossession) {
  GAME_ACTOR* user = Slot(Home(), 1);
  user->controller->user_slot = 0;
  Home()->control->phase = 1;
  Actor_EndBackcourtAdvance(Home());
  ASSERT_EQ(Home()->control->phase, 2);
  ASSERT_EQ(C().run_state, 1);
  EXPECT_FLOAT_EQ(C().hold_until, 14.2f);

  struct FRAME {
    float t;
    float holder[2];   // slot 1 (the user's player, holding)
    float slot2[2];
    float defender[2];  // away slot 1; the others stay behind
    uint32_t buttons;
    // Expected:
    int32_t run;
    int32_t option;
    int32_t lanes[3];  // slots 1..3
    int32_t phase;
  };
  const FRAME frames[] = {
      // Nobody back: slot 2 left, the holder in the middle, slot 3 right.
      {10.1f, {-100, -400}, {-400, 700}, {0, -1300}, 0, 1, 0, {2, 1, 3}, 2},
      // The holder drifts wide: left lane; slot 2 takes the middle.
      {10.2f, {-500, -400}, {-150, 700}, {0, -1300}, 0, 1, 0, {1, 2, 3}, 2},
      // Outside the centre strip the lanes keep their order by x.
      {10.25f, {-191, -400}, {-100, 700}, {0, -1300}, 0, 1, 0, {1, 2, 3}, 2},
      // Within 190.5 of the centre line the holder takes the middle.
      {10.3f, {-180, -400}, {-100, 700}, {0, -1300}, 0, 1, 0, {2, 1, 3}, 2},
      // A defender back in front of the leading runners.
      {10.4f, {-180, -400}, {-100, 700}, {0, 1100}, 1, 1, 1, {2, 1, 3}, 2},
      // Across half court: the timer arms with 2 s to go and the lanes stay
      // (a refresh would now give slot 3 the left lane).
      {10.5f, {-180, 50}, {600, 700}, {0, 1100}, 1, 1, 1, {2, 1, 3}, 2},
      {12.4f, {-180, 400}, {600, 700}, {0, 1100}, 0, 1, 1, {2, 1, 3}, 2},
      // The deadline passed: the hold, for the ball's way to the baseline.
      {12.6f, {-180, 450}, {600, 700}, {0, 1100}, 0, 2, 1, {2, 1, 3}, 2},
      {14.7f, {-180, 450}, {600, 700}, {0, 1100}, 0, 2, 1, {2, 1, 3}, 2},
      // The hold ran out: half court.
      {14.8f, {-180, 450}, {600, 700}, {0, 1100}, 0, 0, 7, {0, 0, 0}, 3},
  };
  for (const FRAME& f : frames) {
    GameTimer_SetRootSeconds(f.t);
    Place(user, f.holder[0], f.holder[1]);
    Place(Slot(Home(), 2), f.slot2[0], f.slot2[1]);
    Place(Slot(Away(), 1), f.defender[0], f.defender[1]);
    user->controller->buttons = f.buttons;
    user->controller->stick_magnitude = f.buttons ? 1.0f : 0.0f;
    Place(Slot(Home(), 4), -50.0f, -700.0f);
    Place(Slot(Home(), 5), 50.0f, -900.0f);
    for (int32_t s = 2; s <= 5; ++s) Place(Slot(Away(), s), -300.0f + 150.0f * static_cast<float>(s), -1300.0f);
    Hold(user);
    const int32_t running = Actor_UpdateTransition(Home());
    EXPECT_EQ(running, f.run != 0) << "at " << f.t;
    EXPECT_EQ(C().run_state, f.run) << "at " << f.t;
    EXPECT_EQ(C().option, f.option) << "at " << f.t;
    for (int32_t s = 1; s <= 3; ++s) EXPECT_EQ(Lanes(s), f.lanes[s - 1]) << "slot " << s << " at " << f.t;
    EXPECT_EQ(Home()->control->phase, f.phase) << "at " << f.t;
    if (f.t == 10.5f) { EXPECT_FLOAT_EQ(C().hold_until, 12.5f); }
  }
}

// ------------------------------------------------- break codes

TEST_F(TRANSITION_TEST, BreakCodesAndKinds) {
  struct CASE {
    const char* name;
    int32_t attackers;  // the leading ones; the others are flagged
    float att[3][2];
    int32_t defenders;  // the others stay far behind
    float def[3][2];
    int32_t code, kind;
  };
  const CASE cases[] = {
      {"two ahead of one back", 2, {{0, 700}, {-200, 650}}, 1, {{0, 1150}}, 2, 2},
      {"three against three back", 3, {{0, 700}, {-300, 650}, {300, 650}}, 3, {{0, 1150}, {-200, 1100}, {200, 1100}}, 5, 3},
      {"one against one", 1, {{0, 700}}, 1, {{0, 1150}}, 6, 1},
      {"nobody back", 3, {{0, 700}, {-300, 650}, {300, 650}}, 0, {}, 0, 1},
  };
  for (const CASE& c : cases) {
    for (int32_t s = 1; s <= 5; ++s) {
      GAME_ACTOR* a = Slot(Home(), s);
      a->flags = s <= c.attackers ? 0u : ACTOR_FLAG_SKIP;
      Place(a, s <= c.attackers ? c.att[s - 1][0] : 0.0f, s <= c.attackers ? c.att[s - 1][1] : -1000.0f);
      Place(Slot(Away(), s), s <= c.defenders ? c.def[s - 1][0] : 100.0f * s, s <= c.defenders ? c.def[s - 1][1] : -1200.0f);
    }
    EXPECT_EQ(Actor_ClassifyFastBreak(), c.code) << c.name;
    EXPECT_EQ(C().ordered_count, c.kind) << c.name;
  }
  // Orders follow the distance to the basket.
  EXPECT_EQ(C().slots[1].pass_order, 0);
  // A second attacker who finds nobody back is remembered when the first
  // one has a defender: nobody back behind the leader.
  for (int32_t s = 1; s <= 5; ++s) Slot(Home(), s)->flags = ACTOR_FLAG_SKIP;
  EXPECT_EQ(Actor_ClassifyFastBreak(), 7);
  EXPECT_EQ(C().ordered_count, 0);
}

// ------------------------------------------------- the runners' tests

// The role test holds for a lane runner (left, middle or right) among the
// leading attackers the break classification counted; the permission for
// an offence player out of no lock and not out of play. Slot 2's entry is
// set case by case, the others hold nothing.
TEST_F(TRANSITION_TEST, TheRunnersRoleAndPermissionReadTheirSlotsEntry) {
  TEAM_GAME_RECORD* const offence = Rules_GetState()->offence;
  Rules_GetState()->offence = Home();
  struct CASE {
    const char* name;
    int32_t lane_kind, pass_order, ordered_count, lock;
    uint32_t flags;
    int32_t role, may_run;
  };
  const CASE cases[] = {
      {"left lane, first of two", TRANSITION_LANE_LEFT, 0, 2, TRANSITION_SLOT_NONE, 0u, 1, 1},
      {"middle lane, second of two", TRANSITION_LANE_MIDDLE, 1, 2, TRANSITION_SLOT_NONE, 0u, 1, 1},
      {"right lane, third of three", TRANSITION_LANE_RIGHT, 2, 3, TRANSITION_SLOT_NONE, 0u, 1, 1},
      {"order at the break kind", TRANSITION_LANE_LEFT, 2, 2, TRANSITION_SLOT_NONE, 0u, 0, 1},
      {"no break", TRANSITION_LANE_MIDDLE, 0, 0, TRANSITION_SLOT_NONE, 0u, 0, 1},
      {"ball-side trail", TRANSITION_LANE_TRAIL, 0, 3, TRANSITION_SLOT_NONE, 0u, 0, 1},
      {"first trailer", TRANSITION_LANE_FIRST_TRAILER, 0, 3, TRANSITION_SLOT_NONE, 0u, 0, 1},
      {"second trailer", TRANSITION_LANE_SECOND_TRAILER, 0, 3, TRANSITION_SLOT_NONE, 0u, 0, 1},
      {"outlet lock", TRANSITION_LANE_LEFT, 0, 2, TRANSITION_SLOT_OUTLET, 0u, 1, 0},
      {"marked slot", TRANSITION_LANE_LEFT, 0, 2, TRANSITION_SLOT_MARKED, 0u, 1, 0},
      {"flag bit 0", TRANSITION_LANE_LEFT, 0, 2, TRANSITION_SLOT_NONE, 1u, 1, 0},
      {"flag bit 1", TRANSITION_LANE_LEFT, 0, 2, TRANSITION_SLOT_NONE, 2u, 1, 0},
  };
  GAME_ACTOR* runner = Slot(Home(), 2);
  GAME_ACTOR* defender = Slot(Away(), 2);
  for (const CASE& c : cases) {
    Actor_ResetTransitionCoordinator();
    C().slots[2] = {c.lock, c.lane_kind, c.pass_order};
    C().ordered_count = c.ordered_count;
    runner->flags = c.flags;
    EXPECT_EQ(Actor_HasActiveRole(runner), c.role) << c.name;
    EXPECT_EQ(Actor_MayRunFastBreak(runner), c.may_run) << c.name;
    // The record is the offence's: the defender in the same slot has
    // neither.
    EXPECT_EQ(Actor_HasActiveRole(defender), 0) << c.name;
    EXPECT_EQ(Actor_MayRunFastBreak(defender), 0) << c.name;
  }
  runner->flags = 0u;
  // The other side on offence, or none: no runner of the home side.
  Actor_ResetTransitionCoordinator();
  C().slots[2] = {TRANSITION_SLOT_NONE, TRANSITION_LANE_LEFT, 0};
  C().ordered_count = 2;
  for (TEAM_GAME_RECORD* other : {Away(), static_cast<TEAM_GAME_RECORD*>(nullptr)}) {
    Rules_GetState()->offence = other;
    EXPECT_EQ(Actor_HasActiveRole(runner), 0);
    EXPECT_EQ(Actor_MayRunFastBreak(runner), 0);
  }
  EXPECT_EQ(Actor_HasActiveRole(nullptr), 0);
  EXPECT_EQ(Actor_MayRunFastBreak(nullptr), 0);
  Rules_GetState()->offence = offence;
}

// After a rebound start the classification and the lane refresh give the
// lane runners ahead of the defence their role; the outlet's slot (1) may
// not run the break until its lock is lifted.
TEST_F(TRANSITION_TEST, AReboundsLaneRunnersHaveTheRoleAndTheOutletWaits) {
  TEAM_GAME_RECORD* const offence = Rules_GetState()->offence;
  Rules_GetState()->offence = Home();
  Hold(Slot(Home(), 4));
  Actor_StartTransitionAfterRebound(Slot(Home(), 4));
  Actor_ClassifyFastBreak();
  ASSERT_GT(C().ordered_count, 0) << "the fixture's defenders are all behind the attackers";
  int32_t roles = 0;
  for (int32_t s = 1; s <= 5; ++s) {
    if (!Actor_HasActiveRole(Slot(Home(), s))) continue;
    ++roles;
    EXPECT_TRUE(Has(Slot(Home(), s), Behavior_RunLane)) << "slot " << s;
    EXPECT_LT(Lanes(s), TRANSITION_LANE_FIRST_TRAILER) << "slot " << s;
  }
  EXPECT_GT(roles, 0);
  EXPECT_EQ(C().slots[1].lock, TRANSITION_SLOT_OUTLET);
  EXPECT_EQ(Actor_MayRunFastBreak(Slot(Home(), 1)), 0);
  EXPECT_EQ(Actor_MayRunFastBreak(Slot(Home(), 2)), 1);
  Rules_GetState()->offence = offence;
}

class EMPTY_OFFENCE_TEST : public MATCH_TEST {};

TEST_F(EMPTY_OFFENCE_TEST, NoAttackersGiveKindZero) {
  match_fixture::MATCH_COUNTS counts;
  counts.home_court = 0;
  Start(counts);
  Actor_GetTransitionCoordinator()->ordered_count = 3;
  EXPECT_EQ(Actor_ClassifyFastBreak(), 7);
  EXPECT_EQ(Actor_GetTransitionCoordinator()->ordered_count, 0);
  Actor_ResetTransitionCoordinator();
}

// ------------------------------------------------- option timer and post-ups

TEST_F(TRANSITION_TEST, OptionTimerGivesUpOncePastTheDeadlineUnarmed) {
  Util_GetGameRandomGenerator().Seed(11);
  Actor_ClassifyFastBreak();  // the post-up call weighs by order
  C().hold_until = 10.0f;
  C().option_armed = 0;
  // At the deadline it keeps running; no user, so it stays unarmed.
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_UpdateOptionTimer(Home(), 7, 0.5f), 1);
  EXPECT_TRUE(AdvancedBy(before, 0));
  EXPECT_EQ(C().option_armed, 0);
  // Past it: given up, with the post-up call's draws (one per weighed
  // candidate; option 7 reserves nobody).
  GameTimer_SetRootSeconds(10.01f);
  int32_t weighed = 0;
  for (int32_t s = 1; s <= 5; ++s) weighed += Player_GetRating(Player_GetActorGameState(Slot(Home(), s)), 33) > 0;
  before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_UpdateOptionTimer(Home(), 7, 0.5f), 2);
  EXPECT_TRUE(AdvancedBy(before, weighed));
  // Without enough players a side no post-up is called: no draws.
  GameType_SetRuleWord(4, 2);
  before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_UpdateOptionTimer(Home(), 0, 0.5f), 2);
  EXPECT_TRUE(AdvancedBy(before, 0));
  // Armed and past the deadline: given up without a call.
  GameType_SetRuleWord(4, 5);
  C().option_armed = 1;
  before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_UpdateOptionTimer(Home(), 7, 0.5f), 2);
  EXPECT_TRUE(AdvancedBy(before, 0));
}

TEST_F(TRANSITION_TEST, ArmedOptionTimerByOption) {
  Util_GetGameRandomGenerator().Seed(12);
  struct CASE {
    int32_t option;
    float x;
    int32_t result;  // -1: by the chance curve
    int32_t draws;
  };
  // Nobody is near the basket, so options 4 and 5 take their short ways.
  const CASE cases[] = {{4, 0.2f, 2, 0}, {4, 0.3f, -1, 1}, {7, 0.0f, 1, 1}, {7, 1.0f, -1, 1}, {5, 0.4f, 2, 0},
                        {5, 0.5f, 1, 0}, {6, 0.05f, 2, 0}, {6, 0.1f, 1, 0},  {0, 0.0f, 1, 0}, {3, 0.9f, 1, 0}};
  for (const CASE& c : cases) {
    C().option_armed = 1;
    C().hold_until = 11.0f;
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const int32_t r = Actor_UpdateOptionTimer(Home(), c.option, c.x);
    if (c.result >= 0) { EXPECT_EQ(r, c.result) << c.option << " at " << c.x; }
    if (c.result < 0) {
      RANDOM_GENERATOR model = before;
      const float chance = c.x < 0.5f ? c.x * 0.5f : 0.25f + (c.x - 0.5f) * 0.6f;
      EXPECT_EQ(r, Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) < chance ? 2 : 1);
    }
    EXPECT_TRUE(AdvancedBy(before, c.draws)) << c.option << " at " << c.x;
  }
  // The user's player near the basket pulls a far deadline in to 2 s.
  GAME_ACTOR* user = Slot(Home(), 2);
  user->controller->user_slot = 0;
  Place(user, 0.0f, 700.0f);
  C().hold_until = 20.0f;
  Actor_UpdateOptionTimer(Home(), 0, 0.0f);
  EXPECT_FLOAT_EQ(C().hold_until, 12.0f);
}

TEST_F(TRANSITION_TEST, NoPostUpWithinRangeOfTheBasket) {
  Util_GetGameRandomGenerator().Seed(13);
  GAME_ACTOR* p = Slot(Home(), 3);
  Place(p, 0.0f, 1274.445f - 426.0f);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_ShouldPostUp(p, 1), 0);
  EXPECT_EQ(Actor_ShouldPostUp(p, 0), 0);
  EXPECT_TRUE(AdvancedBy(before, 0));
  Place(p, 0.0f, 1274.445f - 430.0f);
  EXPECT_EQ(Actor_ShouldPostUp(p, 1), 1);
  Place(Slot(Home(), 1), 0.0f, 0.0f);
  EXPECT_EQ(Actor_ShouldPostUp(Slot(Home(), 1), 0), 0);
  EXPECT_TRUE(AdvancedBy(before, 0));
  EXPECT_EQ(Actor_ShouldPostUp(p, 0) >= 0, true);
  EXPECT_TRUE(AdvancedBy(before, 1));
}

TEST_F(TRANSITION_TEST, CalledPostUpMovesThePostUpRow) {
  Util_GetGameRandomGenerator().Seed(14);
  Actor_ClassifyFastBreak();
  GAME_ACTOR* holder = Slot(Home(), 1);
  Hold(holder);
  for (int32_t s = 1; s <= 5; ++s) {
    BEHAVIOR_POST_UP_PARAMS* pp =
        Behavior_GetParams<BEHAVIOR_POST_UP_PARAMS>(Behavior_Push(Slot(Home(), s), &Behavior_PostUp));
    pp->phase = 1;
    pp->timer = 3.0f;
  }
  GAME_ACTOR* chosen = Actor_CallPostUp(0);
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(chosen, holder);
  const BEHAVIOR_POST_UP_PARAMS* pp =
      Behavior_GetParams<BEHAVIOR_POST_UP_PARAMS>(Behavior_FindEntry(chosen, &Behavior_PostUp));
  EXPECT_EQ(pp->phase, 2);
  EXPECT_FLOAT_EQ(pp->timer, 0.0f);
}

}  // namespace transition_test

namespace transition_test {

TEST_F(TRANSITION_TEST, OptionLeadByCoachingChoiceAndMatchup) {
  ACTOR_TRANSITION_SERVICES services{};
  static int32_t choice = 0;
  services.side_coaching_choice = [](int32_t) { return choice; };
  Actor_SetTransitionServices(&services);
  Util_GetGameRandomGenerator().Seed(15);
  // No team data: aggressiveness 0, so without the coached choice the
  // lead is slot 1 after one draw that cannot succeed.
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_ChooseOptionLead(Home(), Slot(Away(), 1)), 1);
  EXPECT_TRUE(AdvancedBy(before, 1));
  EXPECT_EQ(C().slots[1].lock, TRANSITION_SLOT_LEAD);
  for (int32_t s = 2; s <= 5; ++s) EXPECT_EQ(C().slots[s].lock, TRANSITION_SLOT_PLAIN) << s;
  EXPECT_EQ(Actor_IsOptionLeadChosen(), 1);
  // Coached: the defender's man is marked; when he is slot 1 the lead
  // passes to slot 2, or 3 when slot 2 is nearest the basket.
  choice = 3;
  Actor_GetDefenceRecord(Slot(Away(), 1))->attacker = Slot(Home(), 1);
  Place(Slot(Home(), 1), -100.0f, 750.0f);  // a runner, not the nearest
  Place(Slot(Home(), 3), 400.0f, 1000.0f);
  before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Actor_ChooseOptionLead(Home(), Slot(Away(), 1)), 2);
  EXPECT_TRUE(AdvancedBy(before, 0));
  EXPECT_EQ(C().slots[1].lock, TRANSITION_SLOT_MARKED);
  Place(Slot(Home(), 2), 0.0f, 1100.0f);
  EXPECT_EQ(Actor_ChooseOptionLead(Home(), Slot(Away(), 1)), 3);
  // Without option leads in the game type the lead is slot 1.
  GameType_SetRuleWord(4, 2);
  EXPECT_EQ(Actor_ChooseOptionLead(Home(), Slot(Away(), 1)), 1);
  Actor_GetDefenceRecord(Slot(Away(), 1))->attacker = nullptr;
  choice = 0;
  Actor_SetTransitionServices(nullptr);
}

TEST_F(TRANSITION_TEST, DeadBallPausesRotateThroughTheTable) {
  const float table[13] = {0.1f, 0.2f, 0.35f, 0.1f, 0.25f, 0.15f, 0.05f, 0.2f, 0.075f, 0.5f, 0.3f, 0.25f, 0.15f};
  const int32_t start = Actor_GetPauseIndex();
  GAME_ACTOR* p = Slot(Home(), 2);
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  const float scale = row && (row->styles[0] & 0x70u) ? 2.0f : 1.5f;
  for (int32_t i = 0; i < 15; ++i) {
    Actor_PauseAfterDeadBall(p, 1);
    const BEHAVIOR_PAUSE_PARAMS* pause =
        Behavior_GetParams<BEHAVIOR_PAUSE_PARAMS>(Behavior_FindEntry(p, &Behavior_Pause));
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->until, 10.0f + table[(start + i) % 13] * scale) << i;
  }
  EXPECT_EQ(Actor_GetPauseIndex(), (start + 15) % 13);
  // Without the switch: the stack is reset and no pause given.
  Actor_PauseAfterDeadBall(p, 0);
  EXPECT_EQ(Behavior_FindEntry(p, &Behavior_Pause), nullptr);
  EXPECT_EQ(Actor_GetPauseIndex(), (start + 15) % 13);
}

}  // namespace transition_test
