/*
 * Tests the zone defence from its static court-zone table up to the pairings it makes in a match.
 * Formation entries name spots in that table, region weights blend those spots into each
 * defender's record, and the records' ellipses are then scored against the attackers. A pluggable
 * scorer turns the scores into a pairing, which comes out as switches and reaction requests.
 * Zones, formations, coverage, scorer and timer are state outside the fixtures, so the fixtures
 * set them before a test and reset most of them after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/court_zones.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/match_fixture.h"

namespace zone_defence_test {

using match_fixture::MATCH_TEST;

constexpr float kNone = 3.4028235e38f;

// Zones 40 and 71 are a mirror pair: same depth and outer axes, centre x of 228.60 and -228.60.
TEST(COURT_ZONE_TABLE, StoredZonesMirrorsAndOuterAxes) {
  Player_InitCourtZones();
  PLAYER_COURT_ZONE z{};
  struct CASE {
    int32_t index;
    float x, zc, outer_w, outer_d;
  } cases[] = {
      {40, 228.60f, 883.92f, 845.78f, 565.60f},  {41, 502.92f, 830.58f, 457.83f, 403.95f},
      {71, -228.60f, 883.92f, 845.78f, 565.60f}, {4, 0.0f, 762.0f, 436.28f, 220.76f},
      {0, 0.0f, 891.54f, 436.28f, 317.74f},
  };
  for (const CASE& c : cases) {
    ASSERT_EQ(Player_GetCourtZone(&z, c.index), 1) << c.index;
    EXPECT_FLOAT_EQ(z.centre_x, c.x) << c.index;
    EXPECT_FLOAT_EQ(z.centre_z, c.zc) << c.index;
    EXPECT_NEAR(z.outer_half_width, c.outer_w, 0.006f) << c.index;
    EXPECT_NEAR(z.outer_half_depth, c.outer_d, 0.006f) << c.index;
  }
  // A marker value: a refused index must return 0 and leave the caller's zone as it was. 71 is
  // accepted above and 72 refused here, so 71 is the last index.
  z.centre_x = 1234.0f;
  EXPECT_EQ(Player_GetCourtZone(&z, 72), 0);
  EXPECT_EQ(Player_GetCourtZone(&z, -1), 0);
  EXPECT_EQ(z.centre_x, 1234.0f);
}

TEST(ZONE_SPOTS, FormationByControlStateAndMirrorPairs) {
  // Indexed by control state: 3 to 8 give formations 1 to 6, 10 shares formation 4 with state 6,
  // and 17 gives 7. The remaining states, and a negative one, fall back to 0.
  const int32_t expected[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 4, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0};
  for (int32_t state = 0; state <= 20; ++state) EXPECT_EQ(Actor_GetZoneFormationIndex(state), expected[state]) << state;
  EXPECT_EQ(Actor_GetZoneFormationIndex(-3), 0);
  // Partners lie 31 apart, as in 10 and 41 or 40 and 71, and the mapping works both ways. 0, 9 and
  // the out-of-range 72 come back unchanged.
  const int32_t pairs[][2] = {{41, 10}, {10, 41}, {40, 71}, {71, 40}, {9, 9}, {0, 0}, {72, 72}};
  for (const auto& p : pairs) EXPECT_EQ(Actor_MirrorZoneSpot(p[0]), p[1]) << p[0];
}

// Works on one record without a match. Rows of f_ are court regions and columns are defenders; r_
// is defender 1 standing in region 0 with all weights at zero, so each test fills in just the
// entries and weights it needs.
class ZONE_SPOT_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    Player_InitCourtZones();
    Actor_ClearZoneFormations();
    for (auto& row : f_.rows)
      for (ACTOR_ZONE_ENTRY& e : row) e = {ACTOR_ZONE_NO_SPOT, 0};
    // Reverses the defenders for the mirrored case: 0 and 4 trade places, 1 and 3 trade places,
    // and 2 keeps his own.
    for (int32_t i = 0; i < ACTOR_ZONE_DEFENDERS; ++i) f_.remap[i] = ACTOR_ZONE_DEFENDERS - 1 - i;
    r_ = COURTEVAL_ZONE_SLOT{};
    r_.order_index = 1;
    r_.area.current = 0;
  }
  void TearDown() override { Actor_ClearZoneFormations(); }
  // Formation 1 is the one control state 3 selects, hence the 3 passed to the blend calls. Call
  // this again after each edit of f_. The ASSERT leaves this helper alone, so a refused formation
  // is reported but the calling test runs on.
  void Install(int32_t formation = 1) { ASSERT_EQ(Actor_SetZoneFormation(formation, &f_), 1); }
  static PLAYER_COURT_ZONE Zone(int32_t n) {
    PLAYER_COURT_ZONE z{};
    Player_GetCourtZone(&z, n);
    return z;
  }
  ACTOR_ZONE_FORMATION f_{};
  COURTEVAL_ZONE_SLOT r_{};
};

// Nothing is installed here, so region 0 has full weight but no spot: the record's spot is set to
// none while its centre stays at 5. A negative order index gives a different result,
// DEFENDER_SPOT_NONE.
TEST_F(ZONE_SPOT_TEST, AnEmptyFormationNamesNoSpotAndMovesNothing) {
  r_.area.weights[0] = 1.0f;
  r_.centre_x = 5.0f;
  EXPECT_EQ(Actor_BlendZoneSpot(3, &r_), ACTOR_ZONE_NO_SPOT);
  EXPECT_EQ(r_.centre_x, 5.0f);
  EXPECT_EQ(r_.spot_id, ACTOR_ZONE_NO_SPOT);
  r_.order_index = -1;
  EXPECT_EQ(Actor_BlendZoneSpot(3, &r_), DEFENDER_SPOT_NONE);
  // Spoiling a copy keeps f_ valid, so the second refusal below can come from formation index 10
  // alone. A remap entry has to be a defender index, 0 to 4.
  ACTOR_ZONE_FORMATION bad = f_;
  bad.remap[2] = 5;
  EXPECT_EQ(Actor_SetZoneFormation(1, &bad), 0);
  EXPECT_EQ(Actor_SetZoneFormation(10, &f_), 0);
}

TEST_F(ZONE_SPOT_TEST, SpotsBlendByWeightAndLightWeightsAddNothing) {
  // Both regions have an entry for defender 1, with different flags, so the checks can tell which
  // region supplied the centre and which the flags.
  f_.rows[0][1] = {3, 0x10};
  f_.rows[1][1] = {0, 0x01};
  Install();
  const PLAYER_COURT_ZONE a = Zone(3), b = Zone(0);
  struct CASE {
    float w0, w1;
    float expect_z;  // NAN: the previous value stays
  } cases[] = {
      {1.0f, 0.0f, a.centre_z},
      {0.25f, 0.75f, a.centre_z + (b.centre_z - a.centre_z) * 0.75f},
      {0.5f, 0.049f, a.centre_z},
      {0.049f, 0.5f, b.centre_z},
      {0.049f, 0.049f, NAN},
  };
  // Weights are normalised over the regions that count. With 0.5 and 0.049 the second is dropped
  // and the first becomes 0.5 / 0.5 = 1, so the centre is exactly zone 3's and not half of it.
  // When both are too light the old centre stays.
  for (const CASE& c : cases) {
    r_.centre_z = -1.0f;
    r_.flags = 0;
    r_.area.weights[0] = c.w0;
    r_.area.weights[1] = c.w1;
    Actor_BlendZoneSpot(3, &r_);  // state 3: formation B
    if (std::isnan(c.expect_z))
      EXPECT_EQ(r_.centre_z, -1.0f) << c.w0 << " " << c.w1;
    else
      EXPECT_NEAR(r_.centre_z, c.expect_z, 0.01f) << c.w0 << " " << c.w1;
    // The current region's entry names the spot and lends its flags.
    EXPECT_EQ(r_.spot_id, 3);
    // Holds even where region 1 carries all the weight, because flags and spot follow
    // area.current, which stays 0.
    EXPECT_EQ(r_.flags, 0x10u);
  }
  // Left over from the fourth case, where zone 0 alone counted; the fifth case moved nothing and
  // so kept this depth.
  EXPECT_NEAR(r_.half_depth, b.outer_half_depth, 0.01f);
  // Another state's formation is empty: nothing moves.
  r_.centre_z = -1.0f;
  Actor_BlendZoneSpot(2, &r_);
  EXPECT_EQ(r_.centre_z, -1.0f);
}

TEST_F(ZONE_SPOT_TEST, FlippingMapsTheMirrorPairsAndTheRemap) {
  // Defender 1 reads defender 3's entry (remap 4 - i) when mirrored.
  f_.rows[2][1] = {10, 0};
  f_.rows[2][3] = {41, 0};
  Install();
  r_.area.current = 2;
  r_.area.weights[2] = 1.0f;
  // Not mirrored: defender 1 reads his own entry in row 2, spot 10, with no change of sign.
  Actor_BlendZoneSpot(3, &r_);
  EXPECT_EQ(r_.spot_id, 10);
  EXPECT_FLOAT_EQ(r_.centre_x, Zone(10).centre_x);
  r_.mirror = 1;
  Actor_BlendZoneSpot(3, &r_);
  EXPECT_EQ(r_.spot_id, 10) << "entry 41 of the remapped defender, mirrored";
  // Now the remapped entry is 10, so the mirrored result must be its partner 41 with x negated.
  // The earlier entry 41 could not tell a mirrored read from a plain read of defender 1's own 10.
  f_.rows[2][3] = {10, 0};
  Install();
  Actor_BlendZoneSpot(3, &r_);
  EXPECT_EQ(r_.spot_id, 41);
  EXPECT_FLOAT_EQ(r_.centre_x, -Zone(10).centre_x);
  // Region slot 5 is row 2 seen from the other side; the reversed court
  // turns x and z.
  r_ = COURTEVAL_ZONE_SLOT{};
  // The record was just reset, so mirror is off again and the flip below comes from the area
  // fields. Defender 1 still reads defender 3's entry, and 12 becomes its partner 43.
  r_.order_index = 1;
  r_.area.current = 5;
  r_.area.weights[5] = 1.0f;
  r_.area.reversed = 1;
  f_.rows[2][3] = {12, 0};
  Install();
  // The return value and spot_id can name different spots: the return value is looked up through
  // region slot 7, while spot_id comes from the current slot 5.
  EXPECT_EQ(Actor_BlendZoneSpot(3, &r_), ACTOR_ZONE_NO_SPOT) << "slot 7 reads row 4: empty";
  EXPECT_EQ(r_.spot_id, 43);
  EXPECT_FLOAT_EQ(r_.centre_x, -Zone(43).centre_x);
  EXPECT_FLOAT_EQ(r_.centre_z, -Zone(43).centre_z);
}

// ------------------------------------------------- in a match

// The cheapest total; ties keep the first pairing.
void CheapestPairing(const int32_t* values, int32_t count, void* context) {
  // The context is the assignment record being solved. values[i] is the column paired with row i,
  // and best must hold a high starting value before the first pairing arrives, since this function
  // can just lower it.
  ACTOR_ASSIGNMENT_RECORD* a = static_cast<ACTOR_ASSIGNMENT_RECORD*>(context);
  float total = 0.0f;
  for (int32_t i = 0; i < count; ++i) total += a->matrix[i][values[i]];
  // Written as a negated less-than so that an equal total, and also a NaN one, leaves the stored
  // pairing alone.
  if (!(total < a->best)) return;
  a->best = total;
  for (int32_t i = 0; i < count; ++i) a->best_pairing[i] = values[i];
}

// Sets up a full match with each defender 200 in front of the attacker of the same slot, on the
// basket side. Slots stand 250 apart in x, from -350 to 650, so an ellipse of radius 200 on one
// attacker does not reach the next.
class ZONE_MATCH_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_InitCourtZones();
    Actor_ResetZoneDefence();
    Actor_ResetDefenceCoverage();
    Actor_ClearHelpDefence();
    Actor_ResetReactionRequests();
    Rules_ClearMatchupOpponents();
    GameTimer_SetRootSeconds(10.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f + 250.0f * static_cast<float>(s), 800.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * static_cast<float>(s), 1000.0f);
    }
  }
  void TearDown() override {
    // The scorer is a plain function pointer held outside the fixture; left set, it would carry
    // over into later tests.
    Actor_SetZoneAssignmentScorer(nullptr);
    Actor_ResetZoneDefence();
    Actor_ResetDefenceCoverage();
    Actor_ClearHelpDefence();
    Actor_ResetReactionRequests();
    Rules_ClearMatchupOpponents();
    GameMode_SetScaleLevel(0, 0, 0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // Headings are 16-bit angles with 65536 to a full turn: 0 looks along +z and 0x8000 along -z.
  // The mask brings negative angles into that range.
  static void Face(GAME_ACTOR* a, const GAME_ACTOR* toward) {
    const float* p = a->physics->position;
    const float* q = toward->physics->position;
    a->anim_player->heading = static_cast<int32_t>(Util_Atan2Angle16(q[0] - p[0], q[2] - p[2])) & 0xFFFF;
  }
  // Each away record's ellipse around the home player of its slot.
  static void SpotsOnAttackers(DEFENCE_COVERAGE* block) {
    // Records are indexed by court slot minus one, which is why slot 1 writes record 0.
    for (int32_t s = 1; s <= 5; ++s) {
      COURTEVAL_ZONE_SLOT& r = block->records[s - 1];
      r.centre_x = Slot(Home(), s)->physics->position[0];
      r.centre_z = Slot(Home(), s)->physics->position[2];
      r.half_width = r.half_depth = 200.0f;
      r.spot_id = 0;
    }
  }
};

TEST_F(ZONE_MATCH_TEST, CoverageIsTheEllipseValueAndSkipsGuardsAndDoublers) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  SpotsOnAttackers(block);
  block->records[1].flags = DEFENDER_FLAG_GUARD;
  block->records[2].spot_id = DEFENDER_SPOT_DOUBLING;
  block->records[3].centre_x += 100.0f;  // half the radius away from attacker 4
  Actor_ComputeZoneCoverage(Home(), block, 0);
  int32_t a = 0;
  // Coverage rows follow the order of the team's player list, while columns follow the defender's
  // slot, so a and s must not be swapped or assumed equal.
  for (GAME_ACTOR* att = Home()->first_player; att; att = Actor_GetNextTeammate(att), ++a) {
    const int32_t s = Actor_GetCourtSlot(att);
    const ACTOR_ZONE_COVERAGE_CELL* own = Actor_GetZoneCoverageCell(a, s - 1);
    if (s == 2 || s == 3) {
      EXPECT_EQ(own->coverage, 0.0f);
      EXPECT_EQ(own->w, kNone);
    } else if (s == 4) {
      // The centre was moved 100 with a radius of 200, so attacker 4 is half-way out and his
      // coverage is 1 - 100 / 200 = 0.5.
      EXPECT_FLOAT_EQ(own->w, 0.5f);
      EXPECT_FLOAT_EQ(own->coverage, 0.5f);
    } else {
      EXPECT_FLOAT_EQ(own->coverage, 1.0f);
      EXPECT_EQ(block->tail.nearest_record[a], s - 1);
    }
  }
  // The all-zone switch counts every record.
  block->tail.all_zones = 1;
  Actor_ComputeZoneCoverage(Home(), block, 0);
  a = 0;
  for (GAME_ACTOR* att = Home()->first_player; att; att = Actor_GetNextTeammate(att), ++a)
    EXPECT_EQ(block->tail.nearest_record[a], Actor_GetCourtSlot(att) - 1);
}

TEST_F(ZONE_MATCH_TEST, ADefenderSwitchedLessThanTwoThirdsOfASecondAgoIsNotSwitchedAgain) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  SpotsOnAttackers(block);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Actor_SetZoneAssignmentScorer(&CheapestPairing);
  Actor_ComputeZoneCoverage(Home(), block, 0);
  for (int32_t s = 1; s <= 5; ++s) block->records[s - 1].change_time = 9.5f;  // 0.5 s ago
  // The result counts the pairs handled, not the switches made: all five are handled while the
  // recent change holds back each switch and request.
  EXPECT_EQ(Actor_UpdateZoneCoverage(block), 5);
  EXPECT_EQ(Actor_GetZoneSwitchCount(), 0);
  EXPECT_EQ(Actor_GetReactionPool()->used, 0);
  GameTimer_SetRootSeconds(10.18f);  // 0.68 s
  EXPECT_EQ(Actor_UpdateZoneCoverage(block), 5);
  ASSERT_EQ(Actor_GetZoneSwitchCount(), 5);
  for (int32_t n = 0; n < 5; ++n) {
    const ACTOR_ZONE_SWITCH* sw = Actor_GetZoneSwitch(n);
    // Each ellipse sits on the attacker of its own slot, so the cheapest total pairs equal slots.
    EXPECT_EQ(Actor_GetCourtSlot(sw->defender), Actor_GetCourtSlot(sw->attacker));
    EXPECT_EQ(Actor_GetReactionPool()->table[n]->kind, ACTOR_REACTION_SWITCH);
    EXPECT_EQ(Actor_GetReactionPool()->table[n]->actor, sw->attacker);
  }
  // A pending request toward the same man is not posted again, and a
  // defender already on its man needs none.
  EXPECT_EQ(Actor_UpdateZoneCoverage(block), 5);
  EXPECT_EQ(Actor_GetZoneSwitchCount(), 5);
  Actor_ResetZoneDefence();
  for (int32_t s = 1; s <= 5; ++s) Actor_SetDefenderTarget(Slot(Away(), s), Slot(Home(), s));
  // 0.82 s after the targets were set, so the wait is over and the zero switches come from the
  // defenders already being on their men.
  GameTimer_SetRootSeconds(11.0f);
  Actor_UpdateZoneCoverage(block);
  EXPECT_EQ(Actor_GetZoneSwitchCount(), 0);
  // Without a ball handler nothing is handled.
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(Actor_UpdateZoneCoverage(block), 0);
}

// Four attackers against five defenders: the attackers pick their defenders.
class ZONE_SHORT_TEST : public ZONE_MATCH_TEST {
 protected:
  // Calls MATCH_TEST::SetUp directly, since the parent's version would start the match with the
  // default player counts. The parent's TearDown still applies.
  void SetUp() override {
    MATCH_TEST::SetUp();
    match_fixture::MATCH_COUNTS counts;
    counts.home_court = 4;
    Start(counts);
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_InitCourtZones();
    Actor_ResetZoneDefence();
    Actor_ResetDefenceCoverage();
    Actor_ResetReactionRequests();
    GameTimer_SetRootSeconds(10.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      // With four home players one slot has nobody in it, hence the null check; the away side is
      // full.
      if (GAME_ACTOR* h = Slot(Home(), s)) Place(h, -600.0f + 250.0f * static_cast<float>(s), 800.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * static_cast<float>(s), 1000.0f);
    }
  }
};

TEST_F(ZONE_SHORT_TEST, TheSmallerSidePicksFromTheLarger) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  int32_t attackers = 0;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
    COURTEVAL_ZONE_SLOT& r = block->records[Actor_GetCourtSlot(a) - 1];
    r.centre_x = a->physics->position[0];
    r.centre_z = a->physics->position[2];
    r.half_width = r.half_depth = 200.0f;
    ++attackers;
  }
  ASSERT_EQ(attackers, 4);
  Ball_SetHolder(Ball_GetCurrentBall(), Home()->first_player);
  Actor_SetZoneAssignmentScorer(&CheapestPairing);
  Actor_ComputeZoneCoverage(Home(), block, 0);
  // Four pairs, the size of the smaller side; the fifth defender is left without a switch.
  EXPECT_EQ(Actor_UpdateZoneCoverage(block), 4);
  ASSERT_EQ(Actor_GetZoneSwitchCount(), 4);
  for (int32_t n = 0; n < 4; ++n) {
    const ACTOR_ZONE_SWITCH* sw = Actor_GetZoneSwitch(n);
    EXPECT_EQ(Actor_GetCourtSlot(sw->defender), Actor_GetCourtSlot(sw->attacker));
  }
}

// The release depends on three things: time since the target was set, distance to the handler, and
// the release switch. The steps change them in turn: too recent keeps the guard, far with the
// switch on keeps him, far with it off frees him, and near frees him even with it on.
TEST_F(ZONE_MATCH_TEST, TheHandlersGuardIsReleasedOnceStaleAndNear) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* g = Slot(Away(), 1);
  Place(h, -350.0f, 600.0f);  // 400 from his guard
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Actor_SetDefenderTarget(g, h);
  COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(g);
  r->flags = DEFENDER_FLAG_GUARD;
  GameTimer_SetRootSeconds(10.2f);
  Actor_UpdateZoneCoverage(block);
  EXPECT_EQ(r->target, h) << "0.2 s since the change";
  block->tail.release = 1;
  GameTimer_SetRootSeconds(11.0f);
  Actor_UpdateZoneCoverage(block);
  EXPECT_EQ(r->target, h) << "far from the handler with the release on";
  block->tail.release = 0;
  Actor_UpdateZoneCoverage(block);
  EXPECT_EQ(r->target, nullptr);
  // Near the handler the release switch does not keep a stale guard.
  Actor_SetDefenderTarget(g, h);
  r->flags = DEFENDER_FLAG_GUARD;
  block->tail.release = 1;
  // Now 200 from his guard instead of 400, and a full second after the target was set again at
  // 11.0.
  Place(h, -350.0f, 800.0f);
  GameTimer_SetRootSeconds(12.0f);
  Actor_UpdateZoneCoverage(block);
  EXPECT_EQ(r->target, nullptr);
  // Releasing must clear the team's opponent table as well as the record, or the two would
  // disagree about who guards the handler.
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->assigned_opponents[1], nullptr);
}

TEST_F(ZONE_MATCH_TEST, AUsersDefenderTakesHisManAfterASecondCloseAndFacing) {
  GAME_ACTOR* q = Slot(Away(), 2);
  GAME_ACTOR* s = Slot(Home(), 4);
  q->controller->user_slot = 0;
  Rules_SetMatchupOpponent(q, s);
  Place(q, 0.0f, 0.0f);
  Place(s, 0.0f, 240.0f);
  Face(q, s);
  // Sixteen steps of 1/16 add up to exactly 1.0 in binary floating point, so the check really sits
  // on the limit. Steps of 0.1 would round and could land on either side.
  for (int32_t i = 0; i < 16; ++i) Actor_UpdateScreenSwitchTimers(Away(), 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(Actor_GetScreenSwitchTimer(q), 1.0f);
  EXPECT_NE(Actor_GetOpponent(q), s) << "exactly 1.0 s is not over it";
  Actor_UpdateScreenSwitchTimers(Away(), 0.05f);
  EXPECT_EQ(Actor_GetOpponent(q), s);
  Actor_UpdateScreenSwitchTimers(Away(), 0.05f);
  EXPECT_EQ(Actor_GetScreenSwitchTimer(q), 0.0f) << "on his man: no timer";
  // Too far, turned away or held: the timer starts over.
  struct CASE {
    const char* name;
    float z;
    bool face;
    int32_t hold;
  } cases[] = {{"243.84 away", 243.84f, true, 0}, {"facing away", 200.0f, false, 0}, {"switch hold", 200.0f, true, 1}};
  // Each step is 0.5 s, so a case that wrongly met the conditions would show 0.5 on the timer. 240
  // was close enough above and 243.84 is not, so the limit itself is outside.
  for (const CASE& c : cases) {
    // The switch above gave him this man, and a defender on his man has no timer. Without clearing
    // it each case would read 0 for that reason and prove nothing.
    CourtEval_GetTeamControl(Away())->assigned_opponents[2] = nullptr;
    CourtEval_GetTeamControl(Away())->called_scheme = c.hold;
    Place(s, 0.0f, c.z);
    if (c.face)
      Face(q, s);
    else
      q->anim_player->heading = 0x8000;
    Actor_UpdateScreenSwitchTimers(Away(), 0.5f);
    EXPECT_EQ(Actor_GetScreenSwitchTimer(q), 0.0f) << c.name;
  }
  CourtEval_GetTeamControl(Away())->called_scheme = 0;
}

TEST_F(ZONE_MATCH_TEST, PressStateRecordsDoubleTheTwoTopRatedAttackers) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  GAME_ACTOR* top[2] = {};
  ASSERT_EQ(Actor_PickTopRated(Home(), top, 2), 2);
  // Gives each defender the attacker of his own slot, so the checks can find the doubled man's
  // record by slot.
  for (int32_t s = 1; s <= 5; ++s) c->assigned_opponents[s] = Slot(Home(), s);
  c->current_scheme = 8;
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(Away());
  Actor_ResetDefenderRecords(block, c);
  bool order_used[5] = {};
  for (int32_t s = 1; s <= 5; ++s) {
    const COURTEVAL_ZONE_SLOT& r = block->records[s - 1];
    // The range checks are ASSERTs because the value indexes order_used next. Together with the
    // duplicate check they prove that the five records hold each order from 0 to 4 once.
    ASSERT_GE(r.order_index, 0);
    ASSERT_LT(r.order_index, 5);
    EXPECT_FALSE(order_used[r.order_index]);
    order_used[r.order_index] = true;
    GAME_ACTOR* man = Slot(Home(), s);
    if (man == top[0] || man == top[1]) {
      // The defenders on the two top-rated men take orders 0 and 1, in rating order; the others
      // share 2 to 4.
      EXPECT_EQ(r.order_index, man == top[0] ? 0 : 1);
      EXPECT_EQ(r.spot_id, DEFENDER_SPOT_DOUBLING);
      EXPECT_EQ(r.target, man);
    } else {
      EXPECT_EQ(r.spot_id, DEFENDER_SPOT_NONE);
    }
  }
  EXPECT_EQ(block->tail.tracked[0], top[0]);
  EXPECT_EQ(block->tail.tracked[1], top[1]);
  // In another state nobody doubles.
  c->current_scheme = 2;
  Actor_ResetDefenderRecords(block, c);
  for (const COURTEVAL_ZONE_SLOT& r : block->records) EXPECT_NE(r.spot_id, DEFENDER_SPOT_DOUBLING);
  EXPECT_EQ(block->tail.tracked[0], nullptr);
}

TEST_F(ZONE_MATCH_TEST, HelpPositionAndWeight) {
  GAME_ACTOR* x = Slot(Home(), 3);  // the attacker
  GAME_ACTOR* c = Slot(Away(), 3);  // a computer defender beside him
  Place(x, 0.0f, 800.0f);
  Place(c, 0.0f, 1000.0f);
  Face(c, x);
  EXPECT_EQ(Actor_IsInHelpPosition(c, x), 1);
  // The argument order differs between the two calls: the position check takes the defender first,
  // the weight takes the attacker first.
  EXPECT_FLOAT_EQ(Actor_GetHelpWeight(x, c), 0.25f);
  Place(c, 0.0f, 1020.0f);  // beyond 213.36
  EXPECT_EQ(Actor_IsInHelpPosition(c, x), 0);
  EXPECT_FLOAT_EQ(Actor_GetHelpWeight(x, c), 0.0f);
  // The same 220 distance that was refused at level 0 is accepted at level 2, so this scale level
  // widens the reach.
  GameMode_SetScaleLevel(0, 0, 2);
  EXPECT_EQ(Actor_IsInHelpPosition(c, x), 1);
  GameMode_SetScaleLevel(0, 0, 0);
  Place(c, 0.0f, 1000.0f);
  // The distance is back to 200, so the refusal comes from the heading alone: 0 looks along +z and
  // the attacker is at smaller z.
  c->anim_player->heading = 0;  // facing away from the attacker
  EXPECT_EQ(Actor_IsInHelpPosition(c, x), 0);
  EXPECT_FLOAT_EQ(Actor_GetHelpWeight(nullptr, c), 0.0f);
}

// Defender 3 is about 335 from the handler and 150 off the line to the basket; defender 2 is on
// the line but 600 away. The nearer one wins despite standing off the line, and defender 2 is the
// pick once 3 belongs to a user.
TEST_F(ZONE_MATCH_TEST, TheHelpDefenderIsTheCheapestInTheCorridorToTheBasket) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Place(h, 0.0f, 500.0f);  // home attacks +z: basket at 1274.445
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  GAME_ACTOR* beaten = Slot(Away(), 1);
  Place(beaten, 0.0f, 450.0f);  // behind the handler
  Place(Slot(Away(), 2), 0.0f, 1100.0f);     // on the line, deep
  Place(Slot(Away(), 3), 150.0f, 800.0f);    // in the corridor, nearer
  Place(Slot(Away(), 4), 700.0f, 700.0f);    // outside it
  Place(Slot(Away(), 5), -2000.0f, -900.0f);
  EXPECT_EQ(Actor_FindHelpDefender(beaten), Slot(Away(), 3));
  Slot(Away(), 3)->controller->user_slot = 1;  // users do not help by this pick
  EXPECT_EQ(Actor_FindHelpDefender(beaten), Slot(Away(), 2));
}

}  // namespace zone_defence_test
