#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/zone_defence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "engine/math/point_table.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/court/court_areas.h"
#include "tests/support/match_fixture.h"

namespace help_defence_test {

using match_fixture::MATCH_TEST;

constexpr float kBasket = ACTOR_BASKET_Z;

// Home attacks +z; away defends that basket.
class HELP_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(10.0f);
    Actor_ResetTransitionCoordinator();
    Actor_ClearHelpDefence();
    Actor_ResetDefenceCoverage();
    MultiAnim_ResetStatePartners();
    Player_InitCourtAreas();
    // Formations whose entries name no court spot and no fixed assignment:
    // the coverage keeps each record's own ellipse and flags.
    ACTOR_ZONE_FORMATION none{};
    for (auto& row : none.rows)
      for (ACTOR_ZONE_ENTRY& e : row) e = {ACTOR_ZONE_NO_SPOT + 1, 0};
    for (int32_t i = 0; i < 5; ++i) none.remap[i] = i;
    for (int32_t f = 0; f < ACTOR_ZONE_FORMATIONS; ++f) Actor_SetZoneFormation(f, &none);
    // An early offence on a plain break: a safety stays back whenever the
    // deepest defender is not far up the court.
    Home()->control->phase = 2;
    Actor_GetTransitionCoordinator()->option = 0;
  }
  void TearDown() override {
    Home()->control->phase = 0;
    Actor_ResetTransitionCoordinator();
    Actor_ClearHelpDefence();
    Actor_ResetDefenceCoverage();
    MultiAnim_ResetStatePartners();
    CourtEval_ResetTeamControls();
    Actor_ClearZoneFormations();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* H(int32_t s) { return Slot(Home(), s); }
  static GAME_ACTOR* A(int32_t s) { return Slot(Away(), s); }
  static GAME_ACTOR*& Entry(int32_t away_slot) { return CourtEval_GetTeamControl(Away())->assigned_opponents[away_slot]; }
  static void Hold(GAME_ACTOR* holder) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, holder);
    if (holder) {
      ball->position[0] = holder->physics->position[0];
      ball->position[2] = holder->physics->position[2];
    }
  }
  static void Cover(GAME_ACTOR* d) { Actor_GetHelpDefenceState()->covered[Actor_GetCourtSlot(d) - 1] = 1; }
};

// ------------------------------------------------- matchup score

TEST_F(HELP_TEST, ScoreBlendsNearAndFarByTheAttackersDistance) {
  struct CASE {
    float basket_distance, gap, expected;
  };
  // Within 365.76 of the basket the near curves alone count, from 914.4 on
  // the far ones alone; in between the blend, clamped to the two.
  const CASE cases[] = {
      {200.0f, 100.0f, 0.70051108f},
      {914.4f, 100.0f, 1.0f},
      {640.08f, 300.0f, 0.33899641f},
      {2000.0f, 500.0f, 0.31751292f},
  };
  for (const CASE& c : cases) {
    // The defender as far from the basket as his man, the gap apart: the
    // guard gap is their distance.
    const float a = 2.0f * std::asin(c.gap / (2.0f * c.basket_distance));
    Place(H(1), 0.0f, kBasket - c.basket_distance);
    Place(A(1), c.basket_distance * std::sin(a), kBasket - c.basket_distance * std::cos(a));
    EXPECT_NEAR(Actor_ScoreMatchup(H(1), A(1)), c.expected, 1e-5f) << c.basket_distance << " " << c.gap;
  }
  EXPECT_EQ(Actor_ScoreMatchup(nullptr, A(1)), 0.0f);
}

// ------------------------------------------------- reassignment and picks

TEST_F(HELP_TEST, ReassignKeepsTheCurrentDefenderUnlessAnotherIsClearlyBetter) {
  // Near the basket the score is the near curves: 100 away 0.7005, 80
  // away 0.8175 (not 0.15 better), 30 away 0.9672 (better by more).
  struct CASE {
    float candidate_distance;
    bool candidate_covered;
    bool switches;
  };
  const CASE cases[] = {{80.0f, false, false}, {30.0f, false, true}, {30.0f, true, false}};
  for (const CASE& c : cases) {
    Actor_ClearHelpDefence();
    Place(H(1), 0.0f, 1000.0f);
    Place(A(1), 100.0f, 1000.0f);
    Place(A(2), -c.candidate_distance, 1000.0f);
    for (int32_t s = 1; s <= 5; ++s) Entry(s) = nullptr;
    Entry(1) = H(1);
    if (c.candidate_covered) Cover(A(2));
    GAME_ACTOR* list[2] = {A(1), A(2)};
    Actor_ReassignDefenderOf(H(1), list, 2);
    EXPECT_EQ(Player_FindMatchedOpponent(H(1)), c.switches ? A(2) : A(1)) << c.candidate_distance;
    EXPECT_EQ(Entry(1), c.switches ? nullptr : H(1)) << "the old defender lets go on a switch";
  }
  // Without a current defender the best free one takes him.
  Actor_ClearHelpDefence();
  Entry(1) = nullptr;
  GAME_ACTOR* list[2] = {A(1), A(2)};
  Actor_ReassignDefenderOf(H(1), list, 2);
  EXPECT_EQ(Entry(2), H(1));
  EXPECT_EQ(Actor_GetHelpDefenceState()->covered[1], 1);
  EXPECT_EQ(Actor_GetHelpDefenceState()->switch_time[1], 10.0f);
}

TEST_F(HELP_TEST, PickPrefersSettledDefendersAndKeepsTheFirstOfEquals) {
  // Two defenders at the same distance; a fresh switch (within 0.5 s)
  // counts against a defender that is not the attacker's own.
  struct CASE {
    float switch_1, switch_2;
    int32_t winner;
  };
  const CASE cases[] = {{0.0f, 0.0f, 1}, {9.8f, 0.0f, 2}, {0.0f, 9.9f, 1}, {9.6f, 9.8f, 1}};
  for (const CASE& c : cases) {
    Actor_ClearHelpDefence();
    for (int32_t s = 1; s <= 5; ++s) Entry(s) = nullptr;
    Place(H(1), 0.0f, 500.0f);
    Place(A(1), 60.0f, 500.0f);
    Place(A(2), -60.0f, 500.0f);
    Actor_GetHelpDefenceState()->switch_time[0] = c.switch_1;
    Actor_GetHelpDefenceState()->switch_time[1] = c.switch_2;
    GAME_ACTOR* list[2] = {A(1), A(2)};
    Actor_PickDefenderFor(H(1), list, 2, 0);
    EXPECT_EQ(Player_FindMatchedOpponent(H(1)), A(c.winner)) << c.switch_1 << " " << c.switch_2;
  }
  // The attacker's own defender keeps him against an equal one; once that
  // defender's slot is covered, nothing changes at all.
  Actor_ClearHelpDefence();
  for (int32_t s = 1; s <= 5; ++s) Entry(s) = nullptr;
  Entry(2) = H(1);
  GAME_ACTOR* list[2] = {A(1), A(2)};
  Actor_PickDefenderFor(H(1), list, 2, 0);
  EXPECT_EQ(Entry(2), H(1));
  Entry(2) = H(1);
  Cover(A(2));
  Place(A(1), 1.0f, 500.0f);
  Actor_PickDefenderFor(H(1), list, 2, 0);
  EXPECT_EQ(Entry(2), H(1));
  EXPECT_EQ(Entry(1), nullptr);
}

// ------------------------------------------------- the help state

TEST_F(HELP_TEST, RankingKeepsTeamOrderForEqualDistancesAndFlaggedPlayersLast) {
  // Attackers 2 and 4 stand equally far; 1 is flagged and ranks last.
  const float at[5][2] = {{0, 1200}, {300, 900}, {200, 200}, {-300, 900}, {0, -400}};
  for (int32_t s = 1; s <= 5; ++s) {
    Place(H(s), at[s - 1][0], at[s - 1][1]);
    Place(A(s), at[s - 1][0], at[s - 1][1] + 50.0f);
  }
  H(1)->flags |= ACTOR_FLAG_SKIP;
  Place(A(3), 300.0f, 950.0f);  // as far as defender 2
  Actor_UpdateHelpMatchups(Away());
  const HelpDefenceState* st = Actor_GetHelpDefenceState();
  EXPECT_EQ(st->nearest_attacker, H(2));
  const GAME_ACTOR* order[5] = {A(1), A(2), A(3), A(4), A(5)};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(st->defenders_by_distance[i], order[i]) << i;
  H(1)->flags &= ~ACTOR_FLAG_SKIP;
}

TEST_F(HELP_TEST, HelpActiveChangesAtMostOncePerSecond) {
  // Every defender deep in the offence's backcourt: no safety.
  for (int32_t s = 1; s <= 5; ++s) {
    Place(H(s), -400.0f + 200.0f * static_cast<float>(s), -200.0f);
    Place(A(s), -400.0f + 200.0f * static_cast<float>(s), -800.0f);
  }
  Actor_UpdateHelpMatchups(Away());
  HelpDefenceState* st = Actor_GetHelpDefenceState();
  EXPECT_EQ(st->help_active, 0);
  EXPECT_EQ(st->safety, nullptr);
  // One runs back: the break now leaves a safety.
  Place(A(3), 0.0f, 1000.0f);
  Actor_UpdateHelpMatchups(Away());
  ASSERT_EQ(st->help_active, 1);
  EXPECT_EQ(st->help_stamp, 10.0f);
  EXPECT_EQ(st->safety, A(3));
  // Back out at once: held until a second has passed.
  Place(A(3), 0.0f, -800.0f);
  GameTimer_SetRootSeconds(10.99f);
  Actor_UpdateHelpMatchups(Away());
  EXPECT_EQ(st->help_active, 1);
  GameTimer_SetRootSeconds(11.0f);
  Actor_UpdateHelpMatchups(Away());
  EXPECT_EQ(st->help_active, 0);
  EXPECT_EQ(st->help_stamp, 11.0f);
  EXPECT_EQ(st->safety, nullptr);
}

TEST_F(HELP_TEST, HelpDropReadsTheSafetysRatingAsAHundredth) {
  // The chance is the curve at rating 25 x 0.01; at the raw rating every
  // safety would be dropped with 0.02 only. One draw per state entry.
  const float at[5][2] = {{0, 300}, {300, 100}, {-300, 100}, {200, -200}, {-200, -300}};
  const RANDOM_GENERATOR saved = Util_GetGameRandomGenerator();
  int32_t between = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    Actor_ClearHelpDefence();
    for (int32_t s = 1; s <= 5; ++s) {
      Place(H(s), at[s - 1][0], at[s - 1][1]);
      Place(A(s), at[s - 1][0], at[s - 1][1] + 600.0f);
    }
    HelpDefenceState* st = Actor_GetHelpDefenceState();
    st->reroll = 1;
    Util_GetGameRandomGenerator().Seed(seed);
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next()));
    Actor_UpdateHelpMatchups(Away());
    ASSERT_EQ(st->reroll, 0);
    // The safety was the defender nearest the basket: away slot 1.
    const float rating = static_cast<float>(Player_GetRating(Player_GetActorGameState(A(1)), 25));
    const float chance = Util_EvalPointTable(kHelpDropChance, HELP_DROP_POINTS, rating * 0.01f);
    const bool dropped = draw < chance;
    EXPECT_EQ(st->safety == nullptr, dropped) << seed;
    EXPECT_EQ(st->help_active, dropped ? 0 : 1) << seed;
    if (dropped) {
      EXPECT_FLOAT_EQ(st->help_stamp, 9.5f);
    }
    if (draw >= 0.02f && dropped) ++between;
    EXPECT_EQ(std::memcmp(model.words, Util_GetGameRandomGenerator().words, sizeof model.words), 0)
        << "exactly one draw";
  }
  EXPECT_GT(between, 0) << "some drops happened that 0.02 would not have made";
  Util_GetGameRandomGenerator() = saved;
}

TEST_F(HELP_TEST, ScrambleThroughTheHelpStateEndsInTheListedMatchups) {
  // Ten positions a frame (home 1..5, then away 1..5), 1/30 s apart: the
  // defence scrambles back in transition, then holds beside its men.
  constexpr int32_t kFrames = 6;
  const float frames[kFrames][10][2] = {
      {{0, -300}, {300, -500}, {-400, -700}, {500, -900}, {-200, -1000},
       {0, -200}, {100, -400}, {-300, -800}, {400, -600}, {-100, -900}},
      {{0, 0}, {300, -200}, {-400, -400}, {500, -600}, {-200, -800},
       {50, 100}, {150, -100}, {-250, -500}, {350, -300}, {-150, -500}},
      {{0, 300}, {300, 100}, {-400, -100}, {500, -300}, {-200, -600},
       {100, 500}, {250, 300}, {-200, -100}, {300, 100}, {-200, -200}},
      {{0, 600}, {300, 300}, {-400, 100}, {500, -200}, {-200, -500},
       {-100, 800}, {300, 700}, {-100, 300}, {200, 400}, {-300, 200}},
      {{0, 800}, {300, 450}, {-400, 250}, {500, -150}, {-200, -450},
       {-300, 700}, {200, 900}, {0, 900}, {400, 500}, {-100, 500}},
      {{0, 950}, {300, 500}, {-400, 300}, {500, -100}, {-200, -400},
       {-400, 400}, {-200, -300}, {0, 1000}, {300, 600}, {500, -50}},
  };
  // Where everyone ends: each defender 40 toward the basket from his man.
  const int32_t guards[6] = {0, 3, 5, 1, 2, 4};  // by away slot: the home slot it ends beside
  const float end[5][2] = {{0, 1000}, {300, 500}, {-400, 300}, {500, -100}, {-200, -400}};
  GAME_ACTOR* const holder = H(1);
  HelpDefenceState* st = Actor_GetHelpDefenceState();
  Actor_BuildMatchups(Away());
  auto check_distinct = [&](int32_t frame) {
    std::set<GAME_ACTOR*> seen;
    for (int32_t s = 1; s <= 5; ++s) {
      ASSERT_NE(Entry(s), nullptr) << "frame " << frame << " slot " << s;
      EXPECT_TRUE(seen.insert(Entry(s)).second) << "frame " << frame << ": an attacker guarded twice";
    }
  };
  float now = 10.0f;
  for (int32_t f = 0; f < kFrames + 20; ++f) {
    for (int32_t s = 1; s <= 5; ++s) {
      if (f < kFrames) {
        Place(H(s), frames[f][s - 1][0], frames[f][s - 1][1]);
        Place(A(s), frames[f][s + 4][0], frames[f][s + 4][1]);
      } else {
        Place(H(s), end[s - 1][0], end[s - 1][1]);
        Place(A(s), end[guards[s] - 1][0], end[guards[s] - 1][1] + 40.0f);
      }
    }
    Hold(holder);
    GameTimer_SetRootSeconds(now);
    EXPECT_EQ(Actor_UpdateHelpState(Away(), 0), 0);
    check_distinct(f);
    now += 1.0f / 30.0f;
  }
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(Entry(s), H(guards[s])) << "away slot " << s;
  EXPECT_EQ(st->nearest_attacker, holder);
  EXPECT_EQ(st->defenders_by_distance[0], A(3));
}

// ------------------------------------------------- coverage

TEST_F(HELP_TEST, CoverageInsideWordSwitchesOnAt914AndOffBeyond1066) {
  struct STEP {
    float ball_distance;
    int32_t inside;
  };
  const STEP steps[] = {{1000.0f, 0}, {900.0f, 1}, {1000.0f, 1}, {1066.0f, 1}, {1070.0f, 0}, {1000.0f, 0}, {914.0f, 1}};
  Actor_EnterManCoverage(Away());
  for (const STEP& s : steps) {
    Ball_GetCurrentBall()->position[0] = 0.0f;
    Ball_GetCurrentBall()->position[2] = kBasket - s.ball_distance;
    EXPECT_EQ(Actor_UpdateCoverage(Away()), s.inside) << s.ball_distance;
    EXPECT_EQ(Actor_GetDefenceCoverage(Away())->inside, s.inside);
  }
}

TEST_F(HELP_TEST, CoverageFlagsDecideWhomEachDefenderGuards) {
  // Away slot k's record against home slot k, standing in the frontcourt.
  for (int32_t s = 1; s <= 5; ++s) {
    Place(H(s), -400.0f + 200.0f * static_cast<float>(s), 600.0f);
    Place(A(s), -400.0f + 200.0f * static_cast<float>(s), 650.0f);
    Actor_GetDefenceRecord(A(s))->attacker = H(s);
    Entry(s) = nullptr;
  }
  Actor_EnterManCoverage(Away());
  COURTEVAL_ZONE_SLOT* r[6] = {nullptr};
  for (int32_t s = 1; s <= 5; ++s) r[s] = Actor_GetDefenderRecord(A(s));
  // 1 guards; 2 drops its man outside its spot's ellipse; 3 stays with
  // his man inside it; 4 is on the help side (with a help request); 5 has
  // no flags and lets go of its press.
  r[1]->flags = DEFENDER_FLAG_GUARD;
  r[2]->flags = DEFENDER_FLAG_GUARD | DEFENDER_FLAG_DROP_ON_TARGET;
  r[2]->centre_x = -200.0f, r[2]->centre_z = -600.0f, r[2]->half_width = 300.0f, r[2]->half_depth = 300.0f;
  r[3]->flags = DEFENDER_FLAG_GUARD | DEFENDER_FLAG_DROP_ON_TARGET;
  r[3]->centre_x = 200.0f, r[3]->centre_z = 600.0f, r[3]->half_width = 300.0f, r[3]->half_depth = 300.0f;
  r[4]->flags = DEFENDER_FLAG_HELP_SIDE;
  r[4]->help_request = 1;
  r[4]->help_target = H(4);
  r[5]->flags = 0;
  Behavior_PushPressOpponent(A(5), H(5), 0);
  Actor_UpdateCoverage(Away());
  EXPECT_EQ(Entry(1), H(1));
  EXPECT_EQ(r[1]->target, H(1));
  EXPECT_EQ(Entry(2), nullptr);
  EXPECT_EQ(r[2]->target, nullptr);
  EXPECT_EQ(r[2]->flags & DEFENDER_FLAG_GUARD, 0u);
  EXPECT_EQ(Entry(3), H(3));
  EXPECT_EQ(Entry(4), H(4));
  EXPECT_EQ(Actor_GetDefenceRecord(A(4))->help, 1) << "1 with a help request, else 2";
  EXPECT_EQ(Actor_GetDefenceRecord(A(4))->zone_inside, 1);
  EXPECT_EQ(Actor_GetDefenceRecord(A(1))->help, 0);
  BEHAVIOR_ENTRY* press = Behavior_FindEntry(A(5), &Behavior_PressOpponent);
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PRESS_PARAMS>(press)->done, 1);
  // The slot's words are cleared at the next update.
  r[4]->flags = 0;
  r[4]->help_request = 0;
  Actor_UpdateCoverage(Away());
  EXPECT_EQ(Actor_GetDefenceRecord(A(4))->help, 0);
  EXPECT_EQ(Actor_GetDefenceRecord(A(4))->zone_inside, 0);
  EXPECT_EQ(Entry(4), nullptr) << "man coverage clears an entry nobody guards";
}

TEST_F(HELP_TEST, DeadBallWordRetracksUntilLivePlay) {
  Place(H(1), 0.0f, 600.0f);
  Actor_GetDefenceRecord(A(1))->attacker = H(1);
  Actor_EnterZoneCoverage(Away());
  COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(A(1));
  r->dead_ball = 1;
  r->flags = DEFENDER_FLAG_GUARD | DEFENDER_FLAG_HELP_SIDE;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Actor_UpdateCoverage(Away());
  EXPECT_EQ(r->dead_ball, 1);
  EXPECT_EQ(r->flags, 0u) << "re-tracked: flags cleared";
  EXPECT_EQ(r->area.current, 2);
  EXPECT_EQ(Actor_GetDefenceRecord(A(1))->help, 0) << "no help words while the dead-ball word holds";
  GameType_SetState(GAME_STATE_LIVE);
  r->flags = DEFENDER_FLAG_GUARD | DEFENDER_FLAG_HELP_SIDE | DEFENDER_FLAG_CONTACT;
  Actor_UpdateCoverage(Away());
  EXPECT_EQ(r->dead_ball, 0);
  EXPECT_EQ(r->flags, DEFENDER_FLAG_GUARD) << "the zone variant keeps bit 0 only";
  EXPECT_EQ(r->target, H(1));
}

TEST_F(HELP_TEST, NeedsHelpNearTheBasketWithHysteresis) {
  struct CASE {
    float distance;
    int32_t help_flag, needs;
  };
  // 899 reads 0.45: below 0.5 only while help is already on. The defender
  // trails too far to contest (his contest value adds nothing); one in
  // front of his man needs none.
  const CASE cases[] = {{850.0f, 0, 1}, {899.0f, 0, 0}, {899.0f, 1, 1}, {950.0f, 1, 0}, {600.0f, 0, 1}};
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  for (const CASE& c : cases) {
    Place(H(1), 0.0f, kBasket - c.distance);
    Place(A(1), 0.0f, kBasket - c.distance - 400.0f);
    block->help = c.help_flag;
    EXPECT_EQ(Actor_NeedsHelp(A(1), H(1), block), c.needs) << c.distance << " " << c.help_flag;
  }
  Place(H(1), 0.0f, kBasket - 600.0f);
  Place(A(1), 0.0f, kBasket - 500.0f);
  block->help = 0;
  EXPECT_EQ(Actor_NeedsHelp(A(1), H(1), block), 0) << "between his man and the basket he contests him";
}

TEST_F(HELP_TEST, HelpAssignmentSendsRequestedHelpersToTheirTargets) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  Actor_UpdateHelpAssignment(nullptr, block, Away(), A(1));
  EXPECT_EQ(block->help, 0);
  Place(H(1), 0.0f, kBasket - 300.0f);
  Place(A(1), 0.0f, kBasket - 700.0f);  // beaten, too far to contest
  COURTEVAL_ZONE_SLOT* helper = Actor_GetDefenderRecord(A(3));
  helper->help_request = 1;
  helper->help_target = H(1);
  Entry(3) = H(3);
  Actor_UpdateHelpAssignment(H(1), block, Away(), A(1));
  EXPECT_EQ(block->help, 1);
  EXPECT_EQ(helper->flags & DEFENDER_FLAG_GUARD, DEFENDER_FLAG_GUARD);
  EXPECT_EQ(helper->target, H(1));
  EXPECT_EQ(Entry(3), H(1));
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->assignment_times[3], 0.0f);
}

// ------------------------------------------------- post-up switch

TEST_F(HELP_TEST, PostSwitchHandsTheHolderToThePartner) {
  static const ANIM_STATE_DESC kPost{0x24000000u};
  Entry(1) = H(1);
  Entry(2) = H(2);
  H(1)->anim_state->desc = &kPost;
  Hold(H(1));
  MultiAnim_SetStatePartner(H(1), A(2));
  // Without the post-switch row on the partner nothing happens.
  Actor_SwitchOnPostUp();
  EXPECT_EQ(Entry(1), H(1));
  Behavior_Push(A(2), &Behavior_PostSwitch);
  Actor_SwitchOnPostUp();
  EXPECT_EQ(Entry(2), H(1));
  EXPECT_EQ(Entry(1), H(2)) << "the old defender takes the partner's man";
  EXPECT_EQ(Behavior_IsPressingOpponent(A(1), 0), 1);
  // The partner already guarding him: nothing more.
  Actor_SwitchOnPostUp();
  EXPECT_EQ(Entry(2), H(1));
  H(1)->anim_state->desc = nullptr;
}

// ------------------------------------------------- control states

TEST_F(HELP_TEST, ControlStatesEnterTheirCoverageVariant) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  GameType_SetRuleWord(4, 5);  // five a side: the zones are played
  EXPECT_EQ(CourtEval_ChangeControlState(Away(), 9, 0, 0), 9);
  EXPECT_EQ(Actor_GetDefenceCoverage(Away())->variant, 1);
  EXPECT_EQ(CourtEval_ChangeControlState(Away(), 4, 0, 0), 4);
  EXPECT_EQ(control->current_scheme, 4);
  EXPECT_EQ(control->previous_scheme, 9);
  EXPECT_EQ(Actor_GetDefenceCoverage(Away())->variant, 0);
  EXPECT_EQ(CourtEval_ChangeControlState(Away(), 23, 0, 0), 0);
  EXPECT_EQ(CourtEval_ChangeControlState(nullptr, 2, 0, 0), 0);
  EXPECT_EQ(control->current_scheme, 4);
  GameType_SetRuleWord(4, 0);
}

}  // namespace help_defence_test
