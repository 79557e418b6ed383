#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/defence_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace reaction_requests_test {

using match_fixture::MATCH_TEST;

class REACTION_REQUEST_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_rows_ = match_fixture::Rows();  // tests change heights and styles
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    GameTimer_SetRootSeconds(20.0f);
    Actor_ResetReactionRequests();
    Actor_ClearHelpDefence();
    Rules_ResetStealRules();
    GameMode_SetScaleLevel(0, 0, 1);
    Util_GetGameRandomGenerator().Seed(77);
    // Home attacks +z; everybody stands far apart and faces +z.
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -800.0f + 300.0f * static_cast<float>(s), -1200.0f);
      Place(Slot(Away(), s), -800.0f + 300.0f * static_cast<float>(s), 1300.0f);
    }
    holder_ = Slot(Home(), 1);
    Place(holder_, 0.0f, 0.0f);
  }
  void TearDown() override {
    Actor_ResetReactionRequests();
    Actor_ClearHelpDefence();
    Rules_ResetStealRules();
    GameMode_SetScaleLevel(0, 0, 0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    for (int32_t side = 0; side < 2; ++side)
      std::copy(saved_rows_.rows[side].begin(), saved_rows_.rows[side].end(), match_fixture::Rows().rows[side].begin());
  }
  match_fixture::TEAM_ROWS saved_rows_;
  static void Face(GAME_ACTOR* a, const GAME_ACTOR* toward) {
    const float* p = a->physics->position;
    const float* q = toward->physics->position;
    a->anim_player->heading = static_cast<int32_t>(Util_Atan2Angle16(q[0] - p[0], q[2] - p[2])) & 0xFFFF;
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  static void SetHeight(GAME_ACTOR* a, float cm) { Actor_GetPlayerRow(a)->height_cm = cm; }
  // Draws until the game generator's next draw lies in [lo, hi).
  static void AdvanceToDrawIn(float lo, float hi) {
    for (int32_t i = 0; i < 100000; ++i) {
      RANDOM_GENERATOR peek = Util_GetGameRandomGenerator();
      const float f = Util_RandomBitsToFloat(static_cast<uint32_t>(peek.Next()));
      if (f >= lo && f < hi) return;
      Util_GetGameRandomGenerator().Next();
    }
    ADD_FAILURE() << "no draw in [" << lo << ", " << hi << ")";
  }

 public:
  GAME_ACTOR* holder_ = nullptr;
};

// ------------------------------------------------- the pool

TEST_F(REACTION_REQUEST_TEST, AScreenShowCarriesTheHandlerTheScreenerAndTheBallAndWaitsForPlayTypeThreesOptions) {
  struct CASE {
    int32_t play_type, option;
    bool holds, posted;
  };
  const CASE cases[] = {
      {1, 0, true, true}, {1, 0, false, true}, {3, 1, true, true}, {3, 2, false, true},
      {3, 4, true, true}, {3, 0, true, false}, {3, 3, true, false}, {3, 5, true, false},
  };
  const int32_t saved_type = GameMode_GetPlayType(), saved_option = GameMode_GetPlayTypeOption();
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* screener = Slot(Home(), 4);
  for (const CASE& c : cases) {
    Actor_ResetReactionRequests();
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayTypeOption(c.option);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holds ? holder_ : nullptr);
    EXPECT_EQ(Actor_RequestScreenShow(d, holder_, screener), c.posted ? 1 : 0) << c.play_type << "/" << c.option;
    const ACTOR_REACTION_REQUEST* r = Actor_FindRequest(d, ACTOR_REQUEST_SCREEN_SHOW);
    ASSERT_EQ(r != nullptr, c.posted) << c.play_type << "/" << c.option;
    if (!r) continue;
    EXPECT_EQ(r->arg_actors[0], holder_);
    EXPECT_EQ(r->arg_actors[1], screener);
    EXPECT_EQ(r->arg_value, c.holds ? 1 : 0);
    // A second show while one is pending is dropped.
    EXPECT_EQ(Actor_RequestScreenShow(d, holder_, screener), 0);
  }
  GameMode_SetPlayType(saved_type);
  GameMode_SetPlayTypeOption(saved_option);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Actor_ResetReactionRequests();
  EXPECT_EQ(Actor_RequestPressure(d), 1);
  const ACTOR_REACTION_REQUEST* r = Actor_FindRequest(d, ACTOR_REQUEST_PRESSURE);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->arg_actors[0], nullptr);
  EXPECT_EQ(r->arg_value, 0);
  EXPECT_EQ(Actor_RequestPressure(d), 0);
  EXPECT_EQ(Actor_RequestPressure(nullptr), 0);
}

TEST_F(REACTION_REQUEST_TEST, TheThirtyFirstRequestOfAFrameIsRefusedUntilTheFrameReset) {
  GAME_ACTOR* d = Slot(Away(), 1);
  for (int32_t i = 0; i < ACTOR_REACTION_POOL; ++i) EXPECT_EQ(Actor_FileReactionRequest(d, holder_, 0, 1, 5), 1) << i;
  ACTOR_REACTION_REQUEST* r = reinterpret_cast<ACTOR_REACTION_REQUEST*>(1);
  EXPECT_EQ(Actor_FileReactionRequest(d, holder_, 0, 1, 5, &r), 0);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(Actor_GetReactionPool()->used, ACTOR_REACTION_POOL);
  EXPECT_EQ(Actor_HasReactionRoom(), 0);
  // A reaction that would be certain does not happen in a full pool.
  GameTimer_SetRootSeconds(30.0f);
  EXPECT_EQ(Actor_TrySaveBall(Away()), 0);
  MultiAnim_ResetReactionPool();
  EXPECT_EQ(Actor_HasReactionRoom(), 1);
  EXPECT_EQ(Actor_FileReactionRequest(d, holder_, 0, 1, 5, &r), 1);
  EXPECT_EQ(r, &Actor_GetReactionPool()->records[0]);
}

TEST_F(REACTION_REQUEST_TEST, RandomFilingAndFrameResetsFollowAModelOfThePool) {
  RANDOM_GENERATOR scenario{};
  scenario.Seed(9001);
  auto pick = [&](int32_t n) { return static_cast<int32_t>(scenario.Next() % static_cast<uint64_t>(n)); };
  struct MODEL_RECORD {
    GAME_ACTOR* actor;
    int32_t variant, first_try, kind;
  };
  std::vector<MODEL_RECORD> model;
  int32_t refused = 0;
  for (int32_t step = 0; step < 2000; ++step) {
    if (pick(40) == 0) {
      Actor_BeginReactionFrame();
      model.clear();
      continue;
    }
    GAME_ACTOR* actor = Slot(pick(2) ? Home() : Away(), 1 + pick(5));
    const MODEL_RECORD m = {actor, pick(7), pick(2), pick(20)};
    ACTOR_REACTION_REQUEST* r = nullptr;
    const int32_t filed = Actor_FileReactionRequest(Slot(Away(), 2), m.actor, m.variant, m.first_try, m.kind, &r);
    if (model.size() >= static_cast<size_t>(ACTOR_REACTION_POOL)) {
      ASSERT_EQ(filed, 0) << step;
      ASSERT_EQ(r, nullptr);
      ++refused;
    } else {
      // A steal or a save starts only what the court allows; the rest start by filing.
      if (m.kind != BALL_REACTION_STEAL && m.kind != ACTOR_REACTION_SAVE) ASSERT_EQ(filed, 1) << step;
      ASSERT_EQ(r, Actor_GetReactionPool()->table[model.size()]);
      model.push_back(m);
    }
    const ACTOR_REACTION_POOL_STATE* pool = Actor_GetReactionPool();
    ASSERT_EQ(pool->used, static_cast<int32_t>(model.size()));
    for (size_t i = 0; i < model.size(); ++i) {
      const ACTOR_REACTION_REQUEST& rec = *pool->table[i];
      ASSERT_EQ(rec.index, static_cast<int32_t>(i));
      ASSERT_EQ(rec.state, 0);
      ASSERT_EQ(rec.actor, model[i].actor);
      ASSERT_EQ(rec.variant, model[i].variant);
      ASSERT_EQ(rec.first_try, model[i].first_try);
      ASSERT_EQ(rec.kind, model[i].kind);
    }
  }
  EXPECT_GT(refused, 0);
}

// ------------------------------------------------- picking the defenders

TEST_F(REACTION_REQUEST_TEST, WithoutATimedTargetOnlyDefendersWithinReachReact) {
  GAME_ACTOR* near = Slot(Away(), 3);
  GAME_ACTOR* far = Slot(Away(), 4);
  Place(near, 0.0f, 170.0f);
  Place(far, 100.0f, 170.0f);  // 197 away: beyond 182.88
  Face(near, holder_);
  Face(far, holder_);
  GAME_ACTOR* first = nullptr;
  GAME_ACTOR* second = nullptr;
  EXPECT_EQ(Actor_PickReactionDefenders(holder_, 1, &first, &second), 1);
  EXPECT_EQ(first, near);
  EXPECT_EQ(second, nullptr);
  // Facing away, or guarding a post, takes a defender out.
  near->anim_player->heading = 0;  // +z: away from the holder behind him
  EXPECT_EQ(Actor_PickReactionDefenders(holder_, 1, &first, &second), 0) << "no assignment to fall back on";
  Face(near, holder_);
  Behavior_Push(near, &Behavior_DefendPost);
  EXPECT_EQ(Actor_PickReactionDefenders(holder_, 1, &first, &second), 0);
  // With no candidate the defence's player nearest the first player's
  // assignment is taken.
  Away()->first_player->assignment = Slot(Home(), 5);
  Place(Slot(Home(), 5), 700.0f, 1250.0f);
  EXPECT_EQ(Actor_PickReactionDefenders(holder_, 1, &first, &second), 1);
  EXPECT_EQ(first, Slot(Away(), 5));
}

TEST_F(REACTION_REQUEST_TEST, EqualCostsKeepOrderAndOnlyAStrictlyHigherRatingSwaps) {
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
  // Two defenders at the same distance, both facing the holder.
  Place(Slot(Away(), 2), -120.0f, 0.0f);
  Place(Slot(Away(), 3), 120.0f, 0.0f);
  Face(Slot(Away(), 2), holder_);
  Face(Slot(Away(), 3), holder_);
  GAME_ACTOR* order[2] = {};
  int32_t n = 0;
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p == Slot(Away(), 2) || p == Slot(Away(), 3)) order[n++] = p;
  ASSERT_EQ(n, 2);
  struct CASE {
    int32_t first_rating, second_rating;
    bool swapped;
  } cases[] = {{60, 60, false}, {60, 59, false}, {60, 61, true}};
  for (const CASE& c : cases) {
    SetRating(order[0], 13, c.first_rating);
    SetRating(order[1], 13, c.second_rating);
    ASSERT_EQ(Actor_PickReactionDefenders(holder_, 1, &a, &b), 1);
    EXPECT_EQ(a, c.swapped ? order[1] : order[0]) << c.first_rating << " " << c.second_rating;
    EXPECT_EQ(b, c.swapped ? order[0] : order[1]);
  }
  // A lower cost goes ahead of the search order; the rating still swaps.
  Place(order[1], order[1]->physics->position[0] * 100.0f / 120.0f, 0.0f);
  SetRating(order[0], 13, 60);
  SetRating(order[1], 13, 60);
  ASSERT_EQ(Actor_PickReactionDefenders(holder_, 1, &a, &b), 1);
  EXPECT_EQ(a, order[1]);
  EXPECT_EQ(b, order[0]);
  SetRating(order[0], 13, 61);
  ASSERT_EQ(Actor_PickReactionDefenders(holder_, 1, &a, &b), 1);
  EXPECT_EQ(a, order[0]);
}

// ------------------------------------------------- reactions

TEST_F(REACTION_REQUEST_TEST, TheHelpStateMakesAReactionOnTheMatchedDefenderCertain) {
  GAME_ACTOR* d = Slot(Away(), 2);
  Place(d, 0.0f, 200.0f);
  Face(d, holder_);
  SetHeight(holder_, 210.0f);
  SetHeight(d, 180.0f);  // the holder is much taller: the chance is halved
  // A second try starts from chance 1; far from the basket and taller, it
  // is 0.5 (the last reaction pair would double it: forgotten each time).
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  int32_t outside = 0;
  for (int32_t i = 0; i < 200; ++i) {
    Actor_ResetReactionRequests();
    outside += Actor_TryReaction(holder_, d, 1, 1, 1);
  }
  EXPECT_GT(outside, 50);
  EXPECT_LT(outside, 150);
  c->current_scheme = 20;
  c->assigned_opponents[Actor_GetCourtSlot(d)] = holder_;
  for (int32_t i = 0; i < 200; ++i) {
    Actor_ResetReactionRequests();
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    ASSERT_EQ(Actor_TryReaction(holder_, d, 1, 1, 1), 1) << i;
    RANDOM_GENERATOR model = before;
    model.Next();
    ASSERT_EQ(model.k, Util_GetGameRandomGenerator().k) << "one draw per try";
    const ACTOR_REACTION_REQUEST& r = *Actor_GetReactionPool()->table[0];
    ASSERT_EQ(r.actor, holder_);
    ASSERT_EQ(r.first_try, 0);
    ASSERT_EQ(r.kind, 1);
  }
  // The safety in the help state is as certain as the matched defender.
  c->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
  Actor_GetHelpDefenceState()->safety = d;
  Actor_BeginReactionFrame();
  EXPECT_EQ(Actor_TryReaction(holder_, d, 1, 1, 1), 1);
  c->current_scheme = 0;
}

TEST_F(REACTION_REQUEST_TEST, TheLastPairDoublesAndTheRatingCurveScalesTheChance) {
  GAME_ACTOR* d = Slot(Away(), 2);
  Place(d, 0.0f, 200.0f);
  Face(d, holder_);
  SetHeight(holder_, 210.32f);
  SetHeight(d, 190.0f);  // 20.32 shorter: x 0.5
  SetRating(d, 25, 75);  // the rating curve gives 0.75
  struct CASE {
    const char* name;
    bool last_pair, rating_rule;
    float draw;
    int32_t reacts;
  } cases[] = {
      {"plain", false, false, 0.49f, 1},          {"plain", false, false, 0.51f, 0},
      {"last pair", true, false, 0.99f, 1},       {"rating curve", false, true, 0.37f, 1},
      {"rating curve", false, true, 0.38f, 0},    {"last pair before the curve", true, true, 0.99f, 1},
  };
  for (const CASE& c : cases) {
    Actor_ResetReactionRequests();
    if (c.last_pair) {
      // Only a filed reaction records the pair: make one certain first.
      CourtEval_GetTeamControl(Away())->current_scheme = 20;
      CourtEval_GetTeamControl(Away())->assigned_opponents[2] = holder_;
      ASSERT_EQ(Actor_TryReaction(holder_, d, 1, 1, 1), 1);
      CourtEval_GetTeamControl(Away())->current_scheme = 0;
      CourtEval_GetTeamControl(Away())->assigned_opponents[2] = nullptr;
    }
    Rules_GetState()->flags = c.rating_rule ? (1u << 2) : 0u;
    AdvanceToDrawIn(c.draw - 0.005f, c.draw);
    EXPECT_EQ(Actor_TryReaction(holder_, d, 1, 1, 1), c.reacts) << c.name << " " << c.draw;
  }
  Rules_GetState()->flags = 0;
}

TEST_F(REACTION_REQUEST_TEST, AFirstTryDrawsAgainstTheAttributeWeight) {
  // Even the lowest weight of attribute 115 (0.2) lets some first tries react.
  GAME_ACTOR* d = Slot(Away(), 2);
  Place(d, 0.0f, 150.0f);
  Face(d, holder_);
  int32_t reacted = 0;
  for (int32_t i = 0; i < 50; ++i) reacted += Actor_TryReaction(holder_, d, 1, 1, 0);
  EXPECT_GT(reacted, 0);
  EXPECT_EQ(Actor_GetReactionPool()->used, reacted);
}

// ------------------------------------------------- reach steals

// The charge-and-strip rule (bit 11 of rule word 0) and its slider (33),
// both sides.
void SetChargeRule(bool on) {
  const uint32_t word = GameType_GetRuleWord(0);
  GameType_SetRuleWord(0, on ? word | (1u << 11) : word & ~(1u << 11));
}
void SetChargeSlider(float value) {
  GAME_SLIDERS* s = GameMode_GetSliderBlock();
  s->values[33][0] = s->values[33][1] = value;
}

class REACH_STEAL_TEST : public REACTION_REQUEST_TEST {
 protected:
  void TearDown() override {
    SetChargeSlider(0.0f);
    REACTION_REQUEST_TEST::TearDown();
  }
  void SetUp() override {
    REACTION_REQUEST_TEST::SetUp();
    SetChargeRule(true);
    SetChargeSlider(1.0f);
    // The holder drives at the away basket (-z); the defender stands
    // right between him and it, facing him.
    Place(holder_, 0.0f, -1000.0f);
    stealer_ = Slot(Away(), 2);
    Place(stealer_, 0.0f, -1050.0f);
    Face(holder_, stealer_);
    Face(stealer_, holder_);
    stealer_->anim_state->reach_word = 1;
    SetRating(stealer_, 12, 85);  // chance 0.2 before the level multiplier
  }

 public:
  void Put(float holder_z, float stealer_z) {
    Place(holder_, 0.0f, holder_z);
    Place(stealer_, 0.0f, stealer_z);
    Face(holder_, stealer_);
    Face(stealer_, holder_);
  }
  GAME_ACTOR* stealer_ = nullptr;
};

TEST_F(REACH_STEAL_TEST, TheStealChanceFollowsTheScaleLevelMultipliers) {
  // Levels 0..4 multiply 0.2 by 0.5, 1, 1.05, 1.1 and 1.15; a draw just
  // below each product steals, one just above it does not.
  const float products[5] = {0.1f, 0.2f, 0.21f, 0.22f, 0.23f};
  for (int32_t level = 0; level < 5; ++level) {
    GameMode_SetScaleLevel(0, 0, level);
    const float p = products[level];
    Actor_BeginReactionFrame();
    AdvanceToDrawIn(p - 0.004f, p - 0.0005f);
    EXPECT_EQ(Actor_TryReachSteal(stealer_, holder_), 1) << "level " << level;
    AdvanceToDrawIn(p + 0.0005f, p + 0.004f);
    EXPECT_EQ(Actor_TryReachSteal(stealer_, holder_), 0) << "level " << level;
  }
  // The steal is filed for the stealer against the holder.
  EXPECT_EQ(Actor_GetReactionPool()->table[0]->actor, holder_);
  EXPECT_EQ(Actor_GetReactionPool()->table[0]->kind, BALL_REACTION_STEAL);
}

TEST_F(REACH_STEAL_TEST, AStealNeedsTheRuleAReachStateTheAngleAndTheLane) {
  const auto steals = [&] {
    AdvanceToDrawIn(0.0f, 0.05f);
    return Actor_TryReachSteal(stealer_, holder_);
  };
  ASSERT_EQ(steals(), 1);
  struct CASE {
    const char* name;
    void (*spoil)(REACH_STEAL_TEST*);
    void (*mend)(REACH_STEAL_TEST*);
  } cases[] = {
      {"rule bit off", [](REACH_STEAL_TEST*) { SetChargeRule(false); }, [](REACH_STEAL_TEST*) { SetChargeRule(true); }},
      {"rule chance", [](REACH_STEAL_TEST*) { SetChargeSlider(-0.99f); }, [](REACH_STEAL_TEST*) { SetChargeSlider(1.0f); }},
      {"no reach state", [](REACH_STEAL_TEST* t) { t->stealer_->anim_state->reach_word = 0; },
       [](REACH_STEAL_TEST* t) { t->stealer_->anim_state->reach_flags = 2; }},
      {"holder turned away", [](REACH_STEAL_TEST* t) { t->holder_->anim_player->heading = 0; },
       [](REACH_STEAL_TEST* t) { Face(t->holder_, t->stealer_); }},
      {"lane far from the basket", [](REACH_STEAL_TEST* t) { t->Put(-800.0f, -850.0f); }, [](REACH_STEAL_TEST* t) { t->Put(-1000.0f, -1050.0f); }},
      {"defender farther from the lane point", [](REACH_STEAL_TEST* t) { t->Put(-1000.0f, -1100.0f); },
       [](REACH_STEAL_TEST* t) { t->Put(-1000.0f, -1050.0f); }},
      {"close-steal rule near the basket", [](REACH_STEAL_TEST* t) { Rules_SetCloseStealRule(1); t->Put(-1180.0f, -1200.0f); },
       [](REACH_STEAL_TEST* t) { Rules_SetCloseStealRule(0); t->Put(-1000.0f, -1050.0f); }},
  };
  for (const CASE& c : cases) {
    c.spoil(this);
    EXPECT_EQ(steals(), 0) << c.name;
    c.mend(this);
    EXPECT_EQ(steals(), 1) << c.name;
  }
  // A refusal holds until more than 10 s have passed since its stamp.
  stealer_->anim_state->reaction_code = 1;
  stealer_->anim_state->reaction_time = 15.0f;
  EXPECT_EQ(steals(), 0);
  GameTimer_SetRootSeconds(25.0f);
  EXPECT_EQ(steals(), 0);
  GameTimer_SetRootSeconds(25.5f);
  EXPECT_EQ(steals(), 1);
  EXPECT_EQ(stealer_->anim_state->reaction_code, 0);
}

// ------------------------------------------------- saves

TEST_F(REACTION_REQUEST_TEST, ABallPredictedToStayInsideIsNeverSaved) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 2;
  ball->last_holder = nullptr;
  const float inside[][2] = {{761.9f, 0.0f}, {-762.0f, 1432.56f}, {0.0f, -1432.0f}, {0.0f, 0.0f}};
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, 700.0f, 1300.0f);
  for (const auto& at : inside) {
    ball->position[0] = at[0];
    ball->position[2] = at[1];
    EXPECT_EQ(Actor_FindBallSaver(Away()), nullptr) << at[0] << " " << at[1];
    EXPECT_EQ(Actor_TrySaveBall(Away()), 0);
  }
  EXPECT_EQ(Actor_GetReactionPool()->used, 0);
  ball->position[0] = 770.0f;
  ball->position[2] = 1300.0f;
  EXPECT_NE(Actor_FindBallSaver(Away()), nullptr);
}

TEST_F(REACTION_REQUEST_TEST, TheSaverIsTheBestRatedFreeComputerPlayerInReach) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 2;
  ball->position[0] = 800.0f;
  ball->position[2] = 0.0f;
  GAME_ACTOR* p[6] = {};
  for (int32_t s = 1; s <= 5; ++s) {
    p[s] = Slot(Away(), s);
    Place(p[s], 400.0f, 0.0f);
    SetRating(p[s], 24, 50);
  }
  Place(p[5], -400.0f, 0.0f);  // 1200 away: out of reach
  SetRating(p[5], 24, 99);
  SetRating(p[3], 24, 70);
  SetRating(p[4], 24, 70);  // a tie keeps the earlier one in team order
  GAME_ACTOR* first70 = nullptr;
  for (GAME_ACTOR* a = Away()->first_player; a && !first70; a = Actor_GetNextTeammate(a))
    if (a == p[3] || a == p[4]) first70 = a;
  EXPECT_EQ(Actor_FindBallSaver(Away()), first70);
  // A user's player without assistance is left out.
  first70->controller->user_slot = 0;
  GAME_ACTOR* other70 = first70 == p[3] ? p[4] : p[3];
  EXPECT_EQ(Actor_FindBallSaver(Away()), other70);
  first70->controller->assist_flags = 1;
  EXPECT_EQ(Actor_FindBallSaver(Away()), first70);
  // Someone already diving keeps everybody else out.
  Behavior_Push(p[1], &Behavior_SaveBall);
  EXPECT_EQ(Actor_FindBallSaver(Away()), nullptr);
  Behavior_PopOne(p[1]);
  first70->controller->user_slot = -1;
  first70->controller->assist_flags = 0;
  // The last touch by the other team leaves the ball to them.
  ball->last_holder = Slot(Home(), 1);
  EXPECT_EQ(Actor_TrySaveBall(Away()), 0);
  ball->last_holder = p[2];
  EXPECT_EQ(Actor_TrySaveBall(Away()), 0) << "filed, with no save row to dive by";
  ASSERT_EQ(Actor_GetReactionPool()->used, 1);
  const ACTOR_REACTION_REQUEST& r = *Actor_GetReactionPool()->table[0];
  EXPECT_EQ(r.actor, first70);
  EXPECT_EQ(r.kind, ACTOR_REACTION_SAVE);
  // A held ball allows no save.
  Ball_SetHolder(ball, Slot(Home(), 2));
  EXPECT_EQ(Actor_TrySaveBall(Away()), 0);
}

}  // namespace reaction_requests_test
