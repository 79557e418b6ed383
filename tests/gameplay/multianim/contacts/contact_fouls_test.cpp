#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/contact_fouls.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/multianim/contacts/group_locomotion.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/match_fixture.h"

namespace contact_fouls_test {
namespace {

using match_fixture::GAME_START_TEST;

std::vector<std::string> g_heard;
float g_chance = -1.0f;
int32_t g_partner_test = 0, g_pending = 0, g_play_state = 0;

std::string Name(const GAME_ACTOR* a) {
  return a ? (a->team == Rules_GetState()->offence ? "o" : "d") + std::to_string(Actor_GetCourtSlot(a)) : "-";
}

MULTIANIM_SEAMS Hearing() {
  MULTIANIM_SEAMS s{};
  s.Rules_DrawRefereeCall = [](GAME_ACTOR* a, int32_t record, float chance) {
    g_heard.push_back("roll " + Name(a) + " " + std::to_string(record));
    g_chance = chance;
    return 1;
  };
  s.Rules_CallOffensiveFoul = [](GAME_ACTOR* p, GAME_ACTOR* a) { g_heard.push_back("offensive " + Name(p) + Name(a)); };
  s.Rules_CallDefensiveFoul = [](GAME_ACTOR* p, GAME_ACTOR* a) { g_heard.push_back("defensive " + Name(p) + Name(a)); };
  s.Rules_CallContactFoul = [](int32_t kind, GAME_ACTOR* p, GAME_ACTOR* a) {
    g_heard.push_back("contact " + std::to_string(kind) + " " + Name(p) + Name(a));
  };
  s.Rules_PassesPartnerTest = [](GAME_ACTOR*) { return g_partner_test; };
  s.Rules_RunContactStep = [](GAME_ACTOR* a, GAME_BALL*, int32_t flag) {
    g_heard.push_back("step " + Name(a) + " " + std::to_string(flag));
  };
  s.Rules_HasPendingFoul = [] { return g_pending; };
  s.Rules_ResolvePendingFoul = [] { g_heard.push_back("resolve"); };
  s.Rules_GetPlayStateWord = [] { return g_play_state; };
  return s;
}

class ContactFouls : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_heard.clear();
    g_chance = -1.0f;
    g_partner_test = g_pending = g_play_state = 0;
    const MULTIANIM_SEAMS s = Hearing();
    MultiAnim_SetSeams(&s);
    StartLiveGame(5);
    holder_ = Slot(Home(), 1);
    defender_ = Slot(Away(), 1);
    Ball_AttachToActor(Ball_GetCurrentBall(), holder_);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetPairContacts();
    MultiAnim_ClearDoubleTeamTrio();
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  static void Bind(GAME_ACTOR* a, GAME_ACTOR* partner) { a->body->linked_actor = partner; }
  static void Put(GAME_ACTOR* a, const ANIM_STATE_DESC* desc) { a->anim_state->desc = desc; }
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* defender_ = nullptr;
};

TEST(ContactFoulCurves, TheHolderFoulCurvesClampOutsideTheirKnots) {
  struct CASE {
    const TUNING_CURVE3* curve;
    float x, y;
  } cases[] = {
      {&MULTIANIM_HOLDER_FOUL_CURVE_A, 25.0f, 0.8f}, {&MULTIANIM_HOLDER_FOUL_CURVE_A, 88.0f, 1.0f},
      {&MULTIANIM_HOLDER_FOUL_CURVE_A, 93.5f, 1.25f}, {&MULTIANIM_HOLDER_FOUL_CURVE_A, 120.0f, 1.5f},
      {&MULTIANIM_HOLDER_FOUL_CURVE_B, 40.0f, 0.2f}, {&MULTIANIM_HOLDER_FOUL_CURVE_B, 65.0f, 0.6f},
      {&MULTIANIM_HOLDER_FOUL_CURVE_B, 87.0f, 1.5f}, {&MULTIANIM_HOLDER_FOUL_CURVE_B, 99.0f, 2.0f},
  };
  for (const CASE& c : cases) EXPECT_NEAR(TeamAI_EvalCurve3(c.curve, c.x), c.y, 1e-4f) << c.x;
}

TEST_F(ContactFouls, TheHolderFoulNeedsTheDefenceRuleAndCallsItOnTheHolder) {
  MultiAnim_HolderContactFoul(defender_, holder_);
  EXPECT_EQ(g_chance, 0.0f);  // rule bit 13 clear: no contact rate
  g_heard.clear();
  GameType_SetRuleWord(0, 1u << 13);
  const float chance = MultiAnim_GetHolderFoulChance(defender_, holder_);
  EXPECT_GT(chance, 0.0f);
  EXPECT_LE(chance, Rules_GetRuleChance13(defender_) * 1.5f * 2.0f);
  MultiAnim_HolderContactFoul(defender_, holder_);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"roll d1 3", "defensive o1d1"}));
  EXPECT_FLOAT_EQ(g_chance, chance);
}

TEST_F(ContactFouls, TheDoubleTeamFoulOnlyWhileTheTrappedHolderHoldsTheBall) {
  MULTIANIM_DT_TRIO* trio = MultiAnim_GetDoubleTeamTrio();
  trio->holder = Slot(Home(), 2);  // not the ball's holder
  MultiAnim_CheckDoubleTeamFoul(defender_);
  EXPECT_TRUE(g_heard.empty());
  trio->holder = holder_;
  MultiAnim_CheckDoubleTeamFoul(defender_);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"step d1 1", "roll d1 3", "defensive o1d1"}));
}

TEST_F(ContactFouls, ThePendingFoulResolvesInThreeStatesUnlessAShotFliesOrABasketWasMade) {
  struct CASE {
    int32_t state, pending, ball_state, play_state;
    bool resolved;
  } cases[] = {
      {10, 1, 1, 0, true}, {8, 1, 1, 0, true},  {14, 1, 1, 0, true}, {12, 1, 1, 0, false},
      {10, 0, 1, 0, false}, {10, 1, 3, 0, false}, {10, 1, 1, 7, false}, {10, 1, 1, 9, true},
  };
  for (const CASE& c : cases) {
    g_heard.clear();
    GameType_SetState(c.state);
    g_pending = c.pending;
    g_play_state = c.play_state;
    Ball_GetCurrentBall()->state = c.ball_state;
    MultiAnim_ResolvePendingFoul();
    EXPECT_EQ(!g_heard.empty(), c.resolved) << c.state << " " << c.pending << " " << c.ball_state << " " << c.play_state;
  }
}

TEST_F(ContactFouls, PartnerRollsBySideAndStateAndNoneWhileThePartnerIsElsewhere) {
  GameType_SetRuleWord(0, (1u << 11) | (1u << 13));
  ASSERT_GE(2.0f * Rules_GetRuleChance11(holder_), 1.0f);  // the default sliders make both rolls certain
  ASSERT_GE(2.0f * Rules_GetRuleChance13(defender_), 1.0f);
  struct CASE {
    bool from_holder;
    const ANIM_STATE_DESC *self, *partner;
    int32_t rule24, partner_test;
    std::vector<std::string> heard;
  } cases[] = {
      {true, &ANIM_STATE_PAIR_CAT2, &ANIM_STATE_PATH_CAT2, 0, 0, {"offensive d1o1"}},
      {true, &ANIM_STATE_CONTACT_SLIDE, &ANIM_STATE_PAIR_CAT4, 0, 0, {"offensive d1o1"}},
      {false, &ANIM_STATE_PATH_CAT2, &ANIM_STATE_PAIR_CAT2, 0, 0, {"defensive o1d1"}},
      // The partner in a state of another category: nothing.
      {true, &ANIM_STATE_PAIR_CAT2, &ANIM_STATE_PAIR_CAT7, 0, 0, {}},
      {false, &ANIM_STATE_PAIR_CAT2, &ANIM_STATE_MOVE, 0, 0, {}},
      // The actor in category 4 rolls nothing.
      {true, &ANIM_STATE_PAIR_CAT4, &ANIM_STATE_PAIR_CAT2, 0, 0, {}},
      // Rule bit 24 spares the attacker only when the partner passes the test.
      {true, &ANIM_STATE_PAIR_CAT2, &ANIM_STATE_PAIR_CAT2, 1, 1, {}},
      {true, &ANIM_STATE_PAIR_CAT2, &ANIM_STATE_PAIR_CAT2, 1, 0, {"offensive d1o1"}},
  };
  for (const CASE& c : cases) {
    g_heard.clear();
    GameType_SetRuleWord(0, (1u << 11) | (1u << 13) | (c.rule24 ? 1u << 24 : 0u));
    g_partner_test = c.partner_test;
    GAME_ACTOR* self = c.from_holder ? holder_ : defender_;
    GAME_ACTOR* other = c.from_holder ? defender_ : holder_;
    Bind(self, other);
    Put(self, c.self);
    Put(other, c.partner);
    MultiAnim_PartnerContactFoul(self);
    EXPECT_EQ(g_heard, c.heard) << &c - cases;
  }
  // An attacker without the ball rolls nothing either.
  g_heard.clear();
  GAME_ACTOR* cutter = Slot(Home(), 2);
  Bind(cutter, defender_);
  Put(cutter, &ANIM_STATE_PAIR_CAT2);
  Put(defender_, &ANIM_STATE_PAIR_CAT2);
  MultiAnim_PartnerContactFoul(cutter);
  EXPECT_TRUE(g_heard.empty());
}

TEST_F(ContactFouls, APairContactRollsOncePerPairByThePartnersContactKind) {
  struct CASE {
    int32_t kind, offence_contact, rule24, partner_test;
    std::vector<std::string> heard;
  } cases[] = {
      {0, 0, 0, 0, {"roll d1 4", "contact 4 d1o1"}},
      {3, 1, 0, 0, {"roll d1 4", "contact 4 d1o1"}},
      {4, 1, 0, 0, {"roll d1 1", "offensive d1o1"}},
      {4, 0, 0, 0, {"roll d1 2", "contact 2 d1o1"}},
      {4, 1, 1, 1, {"roll d1 2", "contact 2 d1o1"}},
      {4, 1, 1, 0, {"roll d1 1", "offensive d1o1"}},
      {5, 1, 0, 0, {}},
  };
  for (const CASE& c : cases) {
    MultiAnim_ResetPairContacts();
    g_heard.clear();
    GameType_SetRuleWord(0, c.rule24 ? 1u << 24 : 0u);
    g_partner_test = c.partner_test;
    Bind(holder_, defender_);
    Put(defender_, c.kind < 5 ? &State50 : &ANIM_STATE_MOVE);
    MultiAnim_GetParticipantRecord(defender_)->contact_kind = c.kind;
    MultiAnim_GetPairContact(holder_)->chance = 0.25f;
    MultiAnim_GetPairContact(defender_)->offence_contact = c.offence_contact;
    MultiAnim_PairContactOutcome(holder_);
    EXPECT_EQ(g_heard, c.heard) << c.kind << " " << c.offence_contact << " " << c.rule24;
    if (!c.heard.empty()) EXPECT_FLOAT_EQ(g_chance, 0.25f);
    // Asked again, from either side, the pair has its outcome.
    g_heard.clear();
    MultiAnim_PairContactOutcome(holder_);
    Bind(defender_, holder_);
    MultiAnim_PairContactOutcome(defender_);
    EXPECT_TRUE(g_heard.empty()) << c.kind;
  }
}

TEST_F(ContactFouls, LeavingTheCollisionStateFreesTheBodyResetsTheHeightAndThePairWords) {
  Bind(holder_, defender_);
  MultiAnim_GetPairContact(holder_)->outcome_mark = defender_;
  holder_->body->flags |= 0x20u;
  holder_->physics->root_modifier.height_offset = 12.0f;
  holder_->physics->root_modifier.height_scale = 0.4f;
  Put(holder_, &State50);
  MultiAnim_GetParticipantRecord(holder_)->contact_kind = 2;
  Anim_SwitchState(holder_, &ANIM_STATE_MOVE);
  EXPECT_NE(holder_->anim_state->desc, &State50);
  EXPECT_EQ(holder_->body->flags & 0x20u, 0u);
  EXPECT_EQ(holder_->body->linked_actor, nullptr);
  EXPECT_EQ(holder_->physics->root_modifier.height_offset, 0.0f);
  EXPECT_EQ(holder_->physics->root_modifier.height_scale, 1.0f);
  EXPECT_EQ(MultiAnim_GetPairContact(holder_)->outcome_mark, nullptr);
}

}  // namespace
}  // namespace contact_fouls_test
