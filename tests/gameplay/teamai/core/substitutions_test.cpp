#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gameplay/actors/team/court_substitutions.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/game_mode/settings/team_match_settings.h"
#include "league/game_mode/teams/injury_types.h"
#include "tests/support/body_fixture.h"

namespace substitutions_test {

std::vector<std::string> calls;

class Substitutions : public body_fixture::BODY_TEST {
 protected:
  void SetUp() override {
    BODY_TEST::SetUp();
    calls.clear();
    StartWithBodies();
    GameType_SetRuleWord(4, 5);
    TeamAI_ResetSubstitutions();
    match_fixture::SetClock(1, 720.0f);
    GameType_SetState(10);
  }
  void TearDown() override {
    TeamAI_SetSubstitutionServices(nullptr);
    GameType_SetCallbackServices(nullptr);
    Actor_SetLineupServices(nullptr);
    GameMode_ResetTeamSettings();
    Rules_ResetRestartWords();
    TeamAI_ResetSubstitutions();
    BODY_TEST::TearDown();
  }
  static PLAYERDATA* At(TEAM_GAME_RECORD* t, int32_t slot) { return Actor_GetPlayerRow(Slot(t, slot)); }
  static PLAYERDATA* BenchPlayer(TEAM_GAME_RECORD* t, int32_t i) {
    GAME_ACTOR* b = t->first_bench;
    for (int32_t k = 0; b && k < i; ++k) b = Actor_GetNextTeammate(b);
    return Actor_GetPlayerRow(b);
  }
  static void Want(TEAM_GAME_RECORD* t, int32_t slot, PLAYERDATA* p) {
    ASSERT_EQ(Actor_AddPlayParticipant(t->control, slot, p), 1);
    t->control->substitution_flags |= TEAM_COACH_SUB_REQUEST;
  }
  // Frames of the driver with a nonzero frame time.
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      GameTimer_StepRoot(1.0f / 60.0f);
      TeamAI_UpdateSubstitutions();
    }
  }
  static void InstallTrace() {
    static const TEAMAI_SUBSTITUTION_SERVICES s = {
        [](const TEAM_GAME_RECORD*) { return 100.0f; },
        [](const TEAM_GAME_RECORD*, GAME_ACTOR* const*, float) { calls.push_back("begin stint"); },
        [](const TEAM_GAME_RECORD*, GAME_ACTOR* const*) { calls.push_back("set lineup"); },
        [](int32_t side, GAME_ACTOR* const*) { calls.push_back("begin change " + std::to_string(side)); },
        [](int32_t side, GAME_ACTOR* const*) { calls.push_back("end change " + std::to_string(side)); },
        [](int32_t n) { calls.push_back("done " + std::to_string(n)); },
        nullptr,
        nullptr};
    TeamAI_SetSubstitutionServices(&s);
    // Online play hears the execution through the game type's event 21.
    GAMETYPE_CALLBACK_SERVICES g{};
    g.Online_RecordGameEvent = [](int32_t e) { calls.push_back("online " + std::to_string(e)); };
    GameType_SetCallbackServices(&g);
    ACTOR_LINEUP_SERVICES l{};
    l.post_substitution = [](PLAYERDATA*, PLAYERDATA*) { calls.push_back("single"); };
    Actor_SetLineupServices(&l);
  }
};

TEST_F(Substitutions, TheIntervalGateHoldsAUsersTeamByLockAndByTime) {
  struct CASE {
    uint32_t user_bits;
    int32_t lock;
    float period_length, elapsed;
    int32_t allowed;
  };
  const CASE cases[] = {
      {0, 1, 720.0f, 10.0f, 1},   // no user: always
      {1, 1, 720.0f, 500.0f, 0},  // the lock
      {1, 0, 720.0f, 149.0f, 0},  // 12-minute periods wait 150 s
      {1, 0, 720.0f, 151.0f, 1},
      {2, 0, 300.0f, 89.0f, 0},  // 5-minute periods wait 90 s
      {2, 0, 300.0f, 91.0f, 1},
  };
  for (const CASE& c : cases) {
    Home()->control->flags = c.user_bits;
    Home()->control->interval_reference_time = 0.0f;
    GameMode_SetTeamSettings(0, {1, c.lock, 50, 0});
    match_fixture::SetClock(1, c.period_length - c.elapsed, c.period_length);
    EXPECT_EQ(TeamAI_IsSubstitutionAllowed(Home(), 0), c.allowed) << c.user_bits << " " << c.elapsed;
  }
  // A pending wish with the hold flag keeps him waiting too.
  Home()->control->flags = 1;
  GameMode_SetTeamSettings(0, {1, 0, 50, 0});
  Home()->control->request_count = 1;
  Home()->control->interval_hold = 1;
  EXPECT_EQ(TeamAI_IsSubstitutionAllowed(Home(), 0), 0);
}

TEST_F(Substitutions, TheComputerCoachRequestsNobodyWhileTheGameTypesKeepEveryone) {
  Home()->control->interval_reference_time = -1000.0f;
  TeamAI_ChooseSubstitutionsInPlay(Home());
  EXPECT_EQ(Home()->control->request_count, 0);
  Rules_GetState()->restart_pending = 1;
  GameType_SetState(8);
  Frames(1);
  EXPECT_EQ(Home()->control->substitution_flags, 0u);
  EXPECT_EQ(Rules_GetState()->restart_pending, 0) << "the window closes";
}

TEST_F(Substitutions, AWishRunsItsStagesAndTheBenchPlayerComesOn) {
  GAME_ACTOR* slot2 = Slot(Home(), 2);
  PLAYERDATA* leaving = At(Home(), 2);
  PLAYERDATA* entering = BenchPlayer(Home(), 0);
  Want(Home(), 2, entering);
  TeamAI_UpdateSubstitutions();  // request: the pair is formed
  EXPECT_EQ(Home()->control->substitution_flags, TEAM_COACH_SUB_WAITING);
  EXPECT_EQ(Home()->control->pair_count, 1);
  Frames(1);  // the wait sees a frame pass
  EXPECT_EQ(Home()->control->substitution_flags, TEAM_COACH_SUB_EXECUTE);
  Frames(1);
  EXPECT_EQ(Home()->control->substitution_flags, 0u);
  EXPECT_EQ(Actor_GetPlayerRow(slot2), entering);
  EXPECT_EQ(Player_GetGameState(leaving)->game_flags & PLAYER_GAME_ON_COURT, 0u);
  EXPECT_EQ(Home()->control->pair_count, 0);
  EXPECT_EQ(TeamAI_LineupSettled, 1);
  EXPECT_EQ(TeamAI_SubstitutionBusy, 0);
  EXPECT_EQ(Home()->control->coach_value, 0.5f);
}

// A whistle's restart opens the substitution window that the coach's
// driver reads: a tired player goes off at that dead ball. A dead-ball state
// reached without a restart opens none.
TEST_F(Substitutions, TheWhistlesRestartLetsTheCoachTakeATiredPlayerOff) {
  for (const bool whistle : {true, false}) {
    TeamAI_ResetSubstitutions();
    Rules_ResetRestartWords();
    Rules_GetState()->restart_pending = 0;
    match_fixture::SetClock(2, 400.0f, 720.0f);
    GameMode_SetTeamSettings(0, {1, 0, 50, 0});
    Home()->control->last_substitution_time = -1000.0f;
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) Player_GetActorGameState(a)->energy = 1.0f;
    for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b)) Player_GetActorGameState(b)->energy = 1.0f;
    PLAYERDATA* tired = At(Home(), 3);
    Player_GetGameState(tired)->energy = 0.2f;
    GameType_SetState(10);
    if (whistle)
      Rules_RestartAction();
    else
      GameType_SetState(8);
    EXPECT_EQ(GameType_GetCurrentStateId(), 8);
    Frames(4);
    EXPECT_EQ(At(Home(), 3) != tired, whistle) << (whistle ? "whistle" : "no whistle");
    EXPECT_EQ((Player_GetGameState(tired)->game_flags & PLAYER_GAME_ON_COURT) == 0, whistle);
    EXPECT_EQ(Rules_GetState()->restart_pending, 0) << "the window closes";
  }
}

TEST_F(Substitutions, TheFreeThrowShooterStaysUntilHisThrowsAreShot) {
  RULES_STATE* rules = Rules_GetState();
  rules->restart_actor = Slot(Home(), 3);
  rules->restart_count_left = 2;
  PLAYERDATA* shooter = At(Home(), 3);
  PLAYERDATA* for_four = BenchPlayer(Home(), 1);
  Want(Home(), 3, BenchPlayer(Home(), 0));
  Want(Home(), 4, for_four);
  Frames(4);
  EXPECT_EQ(At(Home(), 3), shooter);
  EXPECT_EQ(At(Home(), 4), for_four);
  EXPECT_NE(Home()->control->requested[2], nullptr) << "his wish waits";
  rules->restart_count_left = 0;
  Home()->control->substitution_flags |= TEAM_COACH_SUB_REQUEST;
  Frames(4);
  EXPECT_NE(At(Home(), 3), shooter);
  // Unless he is the player the rules send off.
  rules->restart_actor = Slot(Home(), 5);
  rules->restart_count_left = 2;
  rules->exempt_player = At(Home(), 5);
  PLAYERDATA* five = At(Home(), 5);
  Want(Home(), 5, BenchPlayer(Home(), 2));
  Frames(4);
  EXPECT_NE(At(Home(), 5), five);
}

TEST_F(Substitutions, ACourtSlotExchangeUsesNoBenchActorAndPostsNoDoneEvent) {
  InstallTrace();
  PLAYERDATA* one = At(Home(), 1);
  PLAYERDATA* two = At(Home(), 2);
  std::vector<PLAYERDATA*> bench;
  for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b)) bench.push_back(Actor_GetPlayerRow(b));
  Home()->control->pairs[0] = {Slot(Home(), 1), two};
  Home()->control->pairs[1] = {Slot(Home(), 2), one};
  Home()->control->pair_count = 2;
  TeamAI_ExecuteSubstitutions(Home()->control);
  EXPECT_EQ(At(Home(), 1), two);
  EXPECT_EQ(At(Home(), 2), one);
  std::vector<PLAYERDATA*> after;
  for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b)) after.push_back(Actor_GetPlayerRow(b));
  EXPECT_EQ(after, bench);
  for (const std::string& c : calls) EXPECT_NE(c.rfind("done", 0), 0u) << c;
}

// At an inbound after a basket a player of the team in possession who
// comes on walks back to the place of the man he replaced, but the
// thrower-in keeps his walk to the throw-in spot on top. Before, the walk
// back went on top of it: he stood where he was, the ball never reached
// him and the game stayed in the inbound for good.
TEST_F(Substitutions, AtAnInboundTheThrowerInKeepsHisWalkToTheSpot) {
  GameType_SetState(8);
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Home();
  rules->defence = Away();
  GAME_ACTOR* thrower = Slot(Home(), 4);
  GAME_ACTOR* other = Slot(Home(), 2);
  rules->inbounder = thrower;
  const float spot[4] = {-335.28f, 0.0f, -1537.56f, 1.0f};
  for (GAME_ACTOR* a : {thrower, other}) Behavior_ClearStack(a);
  ASSERT_NE(Behavior_PushTakeInboundSpot(thrower, spot, 0), nullptr);
  Home()->control->pairs[0] = {thrower, BenchPlayer(Home(), 0)};
  Home()->control->pairs[1] = {other, BenchPlayer(Home(), 1)};
  Home()->control->pair_count = 2;
  TeamAI_ExecuteSubstitutions(Home()->control);
  EXPECT_EQ(Behavior_GetTop(thrower)->row, &BEHAVIOR_TAKE_INBOUND_SPOT);
  ASSERT_NE(Behavior_GetTop(other), nullptr);
  EXPECT_EQ(Behavior_GetTop(other)->row, &BEHAVIOR_GO_TO_SPOT) << "the others walk back to their places";
  rules->inbounder = nullptr;
}

TEST_F(Substitutions, OneExecutionPassMakesItsCallsInOrder) {
  InstallTrace();
  match_fixture::SetClock(2, 600.0f);  // 840 s elapsed, past the stint start
  Home()->control->interval_hold = 1;
  Home()->control->pairs[0] = {Slot(Home(), 4), BenchPlayer(Home(), 3)};
  Home()->control->pair_count = 1;
  TeamAI_ExecuteSubstitutions(Home()->control);
  const std::vector<std::string> expected = {"begin stint", "begin change 1", "single", "set lineup",
                                             "end change 1", "done 1",      "online 21"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(Home()->control->last_substitution_time, 840.0f);
  EXPECT_EQ(Home()->control->interval_reference_time, 840.0f) << "the hold moves the reference";
  EXPECT_EQ(Home()->control->interval_hold, 0);
  EXPECT_EQ(Player_GetGameState(At(Home(), 4))->entry_time, 840.0f);
}

TEST_F(Substitutions, TeamAsRequestFinishesBeforeTeamBsFirstStage) {
  PLAYERDATA* away_in = BenchPlayer(Away(), 0);
  Want(Home(), 1, BenchPlayer(Home(), 0));
  Want(Away(), 1, away_in);
  int32_t frames = 0;
  while (Home()->control->substitution_flags != 0 && frames < 10) {
    EXPECT_EQ(Away()->control->substitution_flags, TEAM_COACH_SUB_REQUEST) << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  Frames(3);
  EXPECT_EQ(Away()->control->substitution_flags, 0u);
  EXPECT_EQ(At(Away(), 1), away_in);
}

TEST_F(Substitutions, AnInjuredPlayerWhoMayPlayCanComeBack) {
  PLAYERDATA* hurt = At(Home(), 2);
  PLAYER_GAME_STATE* s = Player_GetGameState(hurt);
  int32_t playable = -1;
  for (int32_t t = 0; t < 64 && playable < 0; ++t)
    if (const INJURY_TYPE_ROW* row = GameMode_GetInjuryTypeRow(t); row && row->playable) playable = t;
  ASSERT_GE(playable, 0);
  s->injury_type = playable;
  s->injury_state = 1;
  EXPECT_EQ(Actor_IsPlayerAvailable(hurt), 0);
  TeamAI_SubstitutePlayerNow(Home(), BenchPlayer(Home(), 0), Slot(Home(), 2));
  EXPECT_EQ(s->injury_state, 3);
  EXPECT_EQ(Actor_IsPlayerAvailable(hurt), 1);
  TeamAI_SubstitutePlayerNow(Home(), hurt, Slot(Home(), 2));
  EXPECT_EQ(At(Home(), 2), hurt);
}

TEST_F(Substitutions, APairWhoseEnteringPlayerHasNoActorIsSkipped) {
  PLAYERDATA nobody{};
  PLAYERDATA* two = At(Home(), 2);
  Home()->control->pairs[0] = {Slot(Home(), 2), &nobody};
  Home()->control->pairs[1] = {nullptr, BenchPlayer(Home(), 0)};
  Home()->control->pairs[2] = {Slot(Home(), 3), BenchPlayer(Home(), 1)};
  Home()->control->pair_count = 3;
  PLAYERDATA* in = BenchPlayer(Home(), 1);
  TeamAI_ExecuteSubstitutions(Home()->control);
  EXPECT_EQ(At(Home(), 2), two);
  EXPECT_EQ(At(Home(), 3), in) << "the other pairs still go through";
}

// The request stages against a model: one stage a call, the wait ends once
// a frame time has been added or the immediate flag is set, and the done
// stage closes the busy mark at once.
TEST_F(Substitutions, TheRequestStagesFollowTheirModel) {
  std::mt19937 rng(86);
  TeamCoachRecord* r = Home()->control;
  for (int32_t trial = 0; trial < 300; ++trial) {
    const uint32_t flags = rng() % 16u;
    const float dt = (rng() % 3u == 0) ? 0.0f : 1.0f / 60.0f;
    const int32_t immediate = rng() % 4u == 0 ? 1 : 0;
    const bool wish = rng() % 2u == 0;
    GameTimer_StepRoot(dt);
    Rules_GetRestartWords()->immediate_substitution = immediate;
    for (PLAYERDATA*& p : r->requested) p = nullptr;
    r->request_count = 0;
    r->pair_count = 0;
    if (wish) Actor_AddPlayParticipant(r, 5, At(Home(), 5) == BenchPlayer(Home(), 0) ? BenchPlayer(Home(), 1)
                                                                                      : BenchPlayer(Home(), 0));
    r->substitution_flags = flags;
    r->wait_timer = 0.0f;
    TeamAI_SubstitutionBusy = 7;

    uint32_t f = flags;
    int32_t busy = 7;
    if (f & TEAM_COACH_SUB_REQUEST) {
      if (wish) f |= TEAM_COACH_SUB_WAITING;
      f &= ~TEAM_COACH_SUB_REQUEST;
    } else if (f & TEAM_COACH_SUB_WAITING) {
      if (immediate || dt > 0.0f) f = (f & ~TEAM_COACH_SUB_WAITING) | TEAM_COACH_SUB_EXECUTE;
    } else if (f & TEAM_COACH_SUB_EXECUTE) {
      f = (f & ~TEAM_COACH_SUB_EXECUTE) | TEAM_COACH_SUB_DONE;
    }
    if (f & TEAM_COACH_SUB_DONE) {
      f &= ~TEAM_COACH_SUB_DONE;
      busy = 0;
    }
    TeamAI_StepSubstitutionRequest(r);
    ASSERT_EQ(r->substitution_flags, f) << "trial " << trial << " flags " << flags;
    ASSERT_EQ(TeamAI_SubstitutionBusy, busy) << "trial " << trial;
  }
}

}  // namespace substitutions_test
