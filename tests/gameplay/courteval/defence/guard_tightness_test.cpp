#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/courteval/defence/defence_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace guard_tightness_test {

using defence_spot_fixture::kBasket;

int32_t g_word = 0;
bool g_hot = false;
const int32_t* Extra(int32_t, int32_t) {
  static int32_t words[6] = {};
  words[0] = words[1] = g_word;
  return words;
}

// Away's slot-2 defender against home's slot-2 man, every rating 75 but
// the man's shooting (rating 3) 75 and his handling (8) 60; the pressure
// setting 50 (no lean), 24 s on the shot clock, first period: the
// automatic tightness is 0.5.
class GUARD_TIGHTNESS_TEST : public defence_spot_fixture::DEFENCE_SPOT_TEST {
 protected:
  void SetUp() override {
    DEFENCE_SPOT_TEST::SetUp();
    Player_SetGameFlags(0, 1);
    Rules_GetState()->shot_clock.value = 24.0f;
    Rules_GetState()->period = 1;
    d = Slot(Away(), 2);
    o = Slot(Home(), 2);
    for (GAME_ACTOR* a : {d, o})
      for (int32_t& r : Player_GetActorGameState(a)->rating_cache) r = 75;
    Player_GetActorGameState(o)->rating_cache[8] = 60;
    Player_GetActorGameState(d)->rating_cache[14] = 65;
    g_word = 0;
    g_hot = false;
    BEHAVIOR_MODULE_SERVICES module{};
    module.Main_GetGamePlayerExtra = &Extra;
    Behavior_SetModuleServices(&module);
    COURTEVAL_HELP_SERVICES help{};
    help.GameMode_GetDefensivePressure = [](int32_t) { return 50.0f; };
    help.Player_IsHotScorer = [](const GAME_ACTOR*) { return g_hot ? 1 : 0; };
    CourtEval_SetHelpServices(&help);
  }
  void TearDown() override {
    Behavior_SetModuleServices(nullptr);
    CourtEval_SetHelpServices(nullptr);
    Player_SetGameFlags(0, 0);
    DEFENCE_SPOT_TEST::TearDown();
  }
  void ManOut(float distance) { Place(o, 0.0f, kBasket - distance); }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* o = nullptr;
};

// The fades by the man's distance, the coach's settings, a hot scorer, a
// late close game, a short shot clock and the ball holder's handling.
TEST_F(GUARD_TIGHTNESS_TEST, TheTightnessFollowsTheDistanceTheSettingsAndTheHolder) {
  struct CASE {
    const char* what;
    float out;
    int32_t word;
    bool hot, late, holder;
    float clock, tight;
  };
  const CASE cases[] = {
      {"beyond 33 ft: nothing", 1100.0f, 0, false, false, false, 24.0f, 0.0f},
      {"halfway through the far fade", 929.64f, 0, false, false, false, 24.0f, 0.25f},
      {"28 ft: the base", 853.44f, 0, false, false, false, 24.0f, 0.5f},
      {"halfway in the near fade", 563.88f, 0, false, false, false, 24.0f, 0.75f},
      {"inside 15 ft: 1", 300.0f, 0, false, false, false, 24.0f, 1.0f},
      {"setting 1: loose", 853.44f, 1, false, false, false, 24.0f, 0.0f},
      {"setting 2: 0.4 and a fifth", 853.44f, 2, false, false, false, 24.0f, 0.5f},
      {"setting 3: tight", 853.44f, 3, false, false, false, 24.0f, 1.0f},
      {"a hot scorer", 853.44f, 0, true, false, false, 24.0f, 1.0f},
      {"late and close with a shooter", 853.44f, 0, false, true, false, 24.0f, 1.0f},
      {"2.5 s on the shot clock", 853.44f, 0, false, false, false, 2.5f, 1.0f},
      {"the holder: handling 60 against 70", 853.44f, 0, false, false, true, 24.0f, 0.6f},
  };
  for (const CASE& c : cases) {
    ManOut(c.out);
    g_word = c.word;
    g_hot = c.hot;
    RULES_STATE* rules = Rules_GetState();
    rules->period = c.late ? 4 : 1;
    rules->game_clock.value = c.late ? 100.0f : 600.0f;
    rules->shot_clock.value = c.clock;
    Player_GetActorGameState(o)->rating_cache[2] = c.late ? 85 : 75;
    Player_GetActorGameState(o)->rating_cache[3] = c.late ? 85 : 75;
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder ? o : Slot(Home(), 1));
    EXPECT_NEAR(CourtEval_GetGuardTightness(d, o), c.tight, 1e-4f) << c.what;
  }
  // A busy holder is guarded tight; an installed entry answers first.
  Ball_SetHolder(Ball_GetCurrentBall(), o);
  o->anim_state->flag_word1 |= 0x40u;
  EXPECT_FLOAT_EQ(CourtEval_GetGuardTightness(d, o), 1.0f);
  COURTEVAL_SPOT_SERVICES entries{};
  entries.CourtEval_GetGuardTightness = [](GAME_ACTOR*, GAME_ACTOR*) { return 0.25f; };
  CourtEval_SetSpotServices(&entries);
  EXPECT_FLOAT_EQ(CourtEval_GetGuardTightness(d, o), 0.25f);
  CourtEval_SetSpotServices(nullptr);
  EXPECT_FLOAT_EQ(CourtEval_GetGuardTightness(nullptr, o), 0.0f);
}

// The spot lag: rating 25 of 50 gives 0.7 of the help weight 0.5; the pull
// is the share of the way to the help spot the cap allows past 30.48.
TEST_F(GUARD_TIGHTNESS_TEST, TheSpotLagIsTheCappedShareOfTheWayToTheHelpSpot) {
  Player_GetActorGameState(d)->rating_cache[25] = 50;
  COURTEVAL_DEFENDER_SLOT* r = CourtEval_GetDefenderSlot(2);
  const float help[4] = {0.0f, 0.0f, 800.0f, 1.0f};
  std::copy(help, help + 4, r->help_spot);
  r->help_weight = 0.5f;
  r->help_weight_valid = 1;
  HELP_POOL* pool = const_cast<HELP_POOL*>(CourtEval_GetHelpPool());
  struct CASE {
    const char* what;
    float distance;
    bool candidate, level, valid, hot;
    float lag;
  };
  const CASE cases[] = {
      {"within 30.48", 30.0f, false, false, true, false, 0.0f},
      {"60.96 of 100", 100.0f, false, false, true, false, 0.35f * 60.96f / 100.0f},
      {"the rest past 30.48", 80.0f, false, false, true, false, 0.35f * 49.52f / 80.0f},
      {"a primary candidate goes 213.36", 300.0f, true, false, true, false, 0.35f * 213.36f / 300.0f},
      {"unless level with the ball", 300.0f, true, true, true, false, 0.35f * 60.96f / 300.0f},
      {"no valid weight", 100.0f, false, false, false, false, 0.0f},
      {"against a hot scorer 0.25 less", 100.0f, false, false, true, true, 0.1f * 60.96f / 100.0f},
  };
  for (const CASE& c : cases) {
    pool->primary.candidates[1] = c.candidate ? d : nullptr;
    r->level_with_ball = c.level ? 1 : 0;
    r->help_weight_valid = c.valid ? 1 : 0;
    g_hot = c.hot;
    CourtEval_AssignOpponent(d, o);
    const float q[4] = {c.distance, 0.0f, 800.0f, 1.0f};
    EXPECT_NEAR(CourtEval_GetSpotLag(d, q), c.lag, 1e-5f) << c.what;
  }
  pool->primary.candidates[1] = nullptr;
}

// In a match the guard context of every defender reads the tightness: the
// handler's defender near the basket is tight, a man far out loose.
class TIGHTNESS_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_ResetTeamControls();
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(TIGHTNESS_MATCH_TEST, EveryGuardContextReadsTheTightnessOverAMatch) {
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  int32_t i[2] = {0, 0};
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t side = p->team == Home() ? 0 : 1;
    Place(p, -600.0f + 300.0f * static_cast<float>(i[side]++), side == 0 ? 700.0f : 900.0f);
  }
  GAME_ACTOR* handler = Slot(Home(), 3);
  Place(handler, 0.0f, kBasket - 350.0f);
  Place(Slot(Home(), 5), 600.0f, -200.0f);  // far out in the back court
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_MAN);
  for (int32_t f = 0; f < 120; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      GAME_ACTOR* man = CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)];
      if (!man) continue;
      COURTEVAL_GUARD_CONTEXT c;
      CourtEval_BuildGuardContext(&c, d, man, 0);
      ASSERT_GE(c.tightness, 0.0f);
      ASSERT_LE(c.tightness, 1.0f);
      if (man == handler && Player_GetDistanceToAttackBasket(man) < 457.2f)
        ASSERT_FLOAT_EQ(c.tightness, 1.0f) << "frame " << f;
      if (Player_GetDistanceToAttackBasket(man) > 1005.84f) ASSERT_FLOAT_EQ(c.tightness, 0.0f) << "frame " << f;
    }
  }
}

}  // namespace guard_tightness_test
