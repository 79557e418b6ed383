// The pass risk roll in a started match (its draws counted and modelled),
// the play-held test and the awarded-event lookup.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_risk.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/awarded_events.h"
#include "gameplay/teamai/passes/pass_risk_inputs.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace pass_risk_test {

using generator_checks::DrawsSince;

// Fixture for a stepped match with a passer and a receiver near the basket and all on-court
// opponents moved away. At skill 60 the open-lane chance is 0, so a test gets a risk only from
// what it changes itself.
struct PASS_RISK_TEST : match_fixture::MATCH_TEST {
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Util_GetGameRandomGenerator().Seed(7);
    p_ = Slot(Home(), 1);
    r_ = Slot(Home(), 2);
    // Everybody far from the lane, on the floor, standing.
    int32_t i = 0;
    // The walk ends at the first bench player, so only the opponents on court are moved; the null
    // test covers a list that ends sooner.
    for (GAME_ACTOR* a = Away()->first_player; a && a != Away()->first_bench; a = Actor_GetNextTeammate(a), ++i)
      Place(a, -700.0f, -1000.0f + 50.0f * static_cast<float>(i));
    Place(p_, 0.0f, kBasket - 600.0f);   // within 1066.8 of the basket: no long-pass roll
    Place(r_, 100.0f, kBasket - 300.0f);  // at the basket
    SetSkill(60);
  }
  // The slider source and the seams are set through free functions and would outlast the test, so
  // they are cleared before the match itself is torn down.
  void TearDown() override {
    TeamAI_SetPassSliderSource(nullptr);
    MultiAnim_SetSeams(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // Skill = the passer's rating 10 (the receiver's three ratings above it).
  void SetSkill(int32_t s) {
    SetRating(p_, 10, s);
    // With these at 99 the passer's rating 10 is the lowest of the four and alone decides the
    // skill.
    for (int32_t i : {40, 24, 39}) SetRating(r_, i, 99);
    // Rating 7 is no part of the skill; a backward pass tests it against a floor of 50, which 99
    // clears.
    SetRating(r_, 7, 99);
  }
  GAME_ACTOR* Opponent() { return Slot(Away(), 1); }
  // Advances the generator it is given, so tests pass a copy of the game's generator and leave the
  // real draws untouched.
  static float Draw(RANDOM_GENERATOR* g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g->Next())); }
  static constexpr float kBasket = 1274.445f;
  GAME_ACTOR* p_ = nullptr;
  GAME_ACTOR* r_ = nullptr;
};

TEST_F(PASS_RISK_TEST, AReceiverAwayFromTheBasketIsAlwaysAtRisk) {
  Place(r_, 0.0f, kBasket - 500.0f);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    // A copy of the state before the roll; DrawsSince compares it with the live generator to count
    // the draws.
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    int32_t second = -1;
    EXPECT_EQ(MultiAnim_RollPassRisk(p_, r_, 0, &second), 1) << seed;
    EXPECT_EQ(DrawsSince(before), 2);  // the open-lane roll and the second roll
  }
}

TEST_F(PASS_RISK_TEST, StandingOpponentsAreNotCountedAirborneOnesAre) {
  GAME_ACTOR* o = Opponent();
  Place(o, 60.0f, kBasket - 150.0f);  // in the lane between receiver and basket
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  int32_t second = -1;
  EXPECT_EQ(MultiAnim_RollPassRisk(p_, r_, 0, &second), 0);  // skill 60: open-lane chance 0
  EXPECT_EQ(second, 0);
  // The open-lane roll is drawn even when its chance is 0; the second roll follows only a risk, so
  // one draw is left.
  EXPECT_EQ(DrawsSince(before), 1);
  // Airborne and equal height: chance = lane rating at 60 (0.4 + 0.3 x 2/17).
  o->physics->position[1] = 40.0f;
  Actor_GetPlayerRow(o)->height_cm = Actor_GetPlayerRow(r_)->height_cm;
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  before = model;
  // About 0.435. Equal heights keep the opponent's height from changing the lane rating.
  const float chance = 0.4f + 0.3f * 2.0f / 17.0f;
  const bool hit = chance > Draw(&model);
  EXPECT_EQ(MultiAnim_RollPassRisk(p_, r_, 0, &second), hit ? 1 : 0);
  EXPECT_EQ(DrawsSince(before), hit ? 2 : 1);  // no open-lane roll once counted
}

TEST_F(PASS_RISK_TEST, OpenLaneChanceFollowsSkillOverTheSliderFactor) {
  struct CASE {
    int32_t skill;
    float slider;  // factor 1 + 0.5 s
    float chance;
  };
  // Skills 10 and 25 share a base chance of 0.3, which is divided by the factor: slider 1 gives
  // 0.3 / 1.5 = 0.2 and slider -1 gives 0.3 / 0.5 = 0.6.
  const CASE cases[] = {{60, 0.0f, 0.0f}, {90, 0.0f, 0.0f}, {25, 0.0f, 0.3f}, {10, 1.0f, 0.2f}, {25, -1.0f, 0.6f}};
  // Static so that the lambda can read it without a capture, which it needs to convert to a plain
  // function pointer.
  static float slider = 0.0f;
  TeamAI_SetPassSliderSource([](int32_t) { return slider; });
  for (const CASE& c : cases) {
    slider = c.slider;
    SetSkill(c.skill);
    int32_t hits = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      // Copied after seeding and before the roll, so the model's first draw is the one the
      // open-lane roll will use.
      RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
      const bool expect = c.chance > Draw(&model);
      int32_t second = 0;
      const int32_t got = MultiAnim_RollPassRisk(p_, r_, 0, &second);
      EXPECT_EQ(got, expect ? 1 : 0) << c.skill << " " << seed;
      hits += got;
    }
    if (c.chance == 0.0f) EXPECT_EQ(hits, 0) << c.skill;
  }
}

TEST_F(PASS_RISK_TEST, ATallerAirborneOpponentAtSkill25AlwaysRisks) {
  SetSkill(25);
  GAME_ACTOR* o = Opponent();
  Place(o, 60.0f, kBasket - 150.0f);
  o->physics->position[1] = 40.0f;
  // One foot (30.48 cm) taller. With skill 25 this gives a risk for all 20 seeds, so no model of
  // the draw is needed.
  Actor_GetPlayerRow(o)->height_cm = Actor_GetPlayerRow(r_)->height_cm + 30.48f;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(MultiAnim_RollPassRisk(p_, r_, 0, nullptr), 1) << seed;
  }
}

TEST_F(PASS_RISK_TEST, BackwardPassFloorsAndTheSecondFlag) {
  struct CASE {
    int32_t rating39, rating7, risk;
  };
  // Each floor is tried on both sides: rating 39 fails at 64 and passes at 65, rating 7 fails at
  // 49 and passes at 50. The skill stays 60 throughout, because 64 is still above the passer's
  // rating.
  const CASE cases[] = {{64, 99, 1}, {65, 50, 0}, {99, 49, 1}};
  for (const CASE& c : cases) {
    SetRating(r_, 39, c.rating39);
    SetRating(r_, 7, c.rating7);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      int32_t second = -1;
      const int32_t got = MultiAnim_RollPassRisk(p_, r_, 1, &second);
      EXPECT_EQ(got, c.risk) << c.rating39 << " " << seed;
      // Without a risk the flag is written as 0 over the -1; with one it depends on a roll, so it
      // is not checked.
      if (!got) EXPECT_EQ(second, 0);
    }
  }
}

TEST_F(PASS_RISK_TEST, ALongPassRollsOnceMore) {
  // 1200 cm from the basket is beyond the 1066.8 cm limit, which brings in the long-pass roll.
  Place(p_, 0.0f, kBasket - 1200.0f);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  MultiAnim_RollPassRisk(p_, r_, 0, nullptr);
  const int32_t n = DrawsSince(before);
  EXPECT_TRUE(n == 2 || n == 3) << n;  // open lane, long pass, and the second roll on a risk
}

// Here lane_reference is only a yes or no; the test turns it into the receiver or null.
struct HELD_CASE {
  int32_t lane_reference, slot, held;
};

TEST_F(PASS_RISK_TEST, BackDownSlotsHoldPlay) {
  static const ANIM_STATE_DESC back_down = {0x24000000u};
  const ANIM_STATE_DESC* saved = p_->anim_state->desc;
  p_->anim_state->desc = &back_down;
  // Without a lane reference slots 22 and 5 hold play and 23, 16 and 21 do not; a lane reference
  // releases slot 22.
  const HELD_CASE cases[] = {{0, 22, 1}, {0, 23, 0}, {0, 16, 0}, {0, 21, 0}, {0, 5, 1}, {1, 22, 0}};
  for (const HELD_CASE& c : cases) {
    p_->anim_state->backdown.contact_slot = c.slot;
    p_->anim_state->backdown.lane_reference = c.lane_reference ? r_ : nullptr;
    EXPECT_EQ(MultiAnim_IsPlayHeld(p_), c.held) << c.slot << " " << c.lane_reference;
  }
  p_->anim_state->backdown.contact_slot = 0;
  p_->anim_state->backdown.lane_reference = nullptr;
  // The actor must get its own description back before the match is torn down.
  p_->anim_state->desc = saved;
}

TEST(AwardedEvents, FindsTheFirstNamingEntry) {
  int32_t events[9] = {};
  RULES_AWARDED_LIST list{};
  list.count = RULES_AWARDED_EVENTS;
  // Entries are told apart by the address they hold, so the zero values in the array play no part;
  // events[8] is named by no entry.
  for (int32_t i = 0; i < RULES_AWARDED_EVENTS; ++i) list.entries[i].event = &events[i];
  int32_t index = 7;
  EXPECT_EQ(Rules_FindAwardedEvent(&list, &events[8], &index), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Rules_FindAwardedEvent(&list, &events[5], &index), 1);
  EXPECT_EQ(index, 5);
  // A null search must not match an entry that is itself null.
  list.entries[2].event = nullptr;
  EXPECT_EQ(Rules_FindAwardedEvent(&list, nullptr, &index), 0);
  // Entry 5 still names the event but now lies past the count, so the search must stop before it.
  list.count = 3;
  EXPECT_EQ(Rules_FindAwardedEvent(&list, &events[5], &index), 0);
  EXPECT_EQ(index, -1);
}

}  // namespace pass_risk_test
