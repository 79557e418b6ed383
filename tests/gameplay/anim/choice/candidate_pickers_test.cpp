/*
 * Feeds hand-built candidate rows to the animation pickers and checks which row, clip, side or
 * index comes back. PICKERS installs stub services and mostly works on a bare actor, while LANDING
 * starts a match so that clips can be timed and played on a real player. Stub input travels
 * through file-scope variables that a test sets just before it calls a picker. The services,
 * selectable index, random generator and current ball are global, so PICKERS resets them around
 * its tests. Random picks are checked by counting many draws against a tolerance, and limits by
 * values on either side of them.
 */
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/players/clips/candidate_picks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace candidate_pickers_test {

// The service lambdas have to convert to plain function pointers and so cannot capture; they read
// these variables instead. SetUp zeroes both, so no input is held until a test sets some.
uint32_t input_word = 0, pressed = 0;

// An actor at the origin with direction 0, scale 1 and no user. It points at the physics and
// controller stored beside it, so a copied BARE would still refer to the members of the one it was
// copied from.
struct BARE {
  ACTOR_PHYSICS physics{};
  ACTOR_CONTROLLER controller{};
  GAME_ACTOR actor{};
  BARE() {
    physics.position[3] = 1.0f;
    actor.physics = &physics;
    actor.controller = &controller;
    actor.scale = 1.0f;
    controller.user_slot = -1;
  }
};

// The largest finite float, used as a starting best difference that any real angle difference
// beats.
constexpr float kInf = 3.4028235e38f;

// Builds a row whose value and speed windows are wide enough that angle and flags decide, unless a
// test narrows them. The two flag words act as one 64-bit set with flags0 in the low half, so
// flags1 = 0x1 is bit 32. With the default mirrored hash of 0 the row can be taken plain but not
// mirrored.
ANIM_CANDIDATE_ROW Row(float angle, uint32_t flags0 = 0, uint32_t flags1 = 0, uint32_t mirrored = 0) {
  ANIM_CANDIDATE_ROW r{};
  r.plain.name_hash = 1;
  r.mirrored.name_hash = mirrored;
  r.flags[0] = flags0;
  r.flags[1] = flags1;
  r.low = -1000.0f, r.high = 1000.0f;
  r.angle = angle;
  r.speed_low = 0.0f, r.speed_high = 100.0f;
  return r;
}

// Converts degrees to turn units, 65536 to the circle. The cast cuts toward zero: Deg(10) is 1820
// from 1820.4 and Deg(-150) is -27306 from -27306.7, so a test at an exact bound has to allow for
// the lost fraction.
int32_t Deg(float degrees) { return static_cast<int32_t>(degrees * 65536.0f / 360.0f); }

class PICKERS : public ::testing::Test {
 protected:
  void SetUp() override {
    input_word = pressed = 0;
    ANIM_PICKER_SERVICES s{};
    s.Online_GetInputWord7 = [](int32_t) { return input_word; };
    s.Input_GetPressed = [](int32_t) { return pressed; };
    s.Anim_TestRowPlacement = [](const ANIM_SPEED_ROW* row, const GAME_ACTOR*, int32_t, int32_t, int32_t m) {
      return (row->flags >> m) & 1u ? 1 : 0;  // flag bit 0: places plain, bit 1: mirrored
    };
    Anim_SetPickerServices(&s);
    Anim_ResetSelectableClip();
    // The fixed seed makes the game generator's draws repeat from run to run, so the counts
    // checked against a tolerance do not vary between runs.
    Util_GetGameRandomGenerator().Seed(4242);
  }
  // Both are global: stubs left installed or a ball left where a test moved it would carry over
  // into the next test.
  void TearDown() override {
    Anim_SetPickerServices(nullptr);
    Ball_ResetCurrentBall();
  }
};

TEST_F(PICKERS, NoFittingRowGivesEachDefault) {
  BARE b;
  ANIM_CANDIDATE_RESULT result{};
  // The call masks with 0x10 and wants 0, so bit 4 must be clear. Row 0 has the exact angle yet
  // fails on that bit alone.
  const ANIM_CANDIDATE_ROW rows[2] = {Row(0.0f, 0x10), Row(90.0f)};
  // The first row's flags do not match, the second's angle is 90 degrees off.
  EXPECT_EQ(Anim_PickBySpeedAndAngle(&result, &b.actor, rows, 2, 0, 0.0f, 0, 0x10, 0), 0);
  EXPECT_EQ(result.row, nullptr);
  struct WEIGHTED {
    float weight;
  };
  // C++ has no zero-length arrays, so one element stands here; the count of 0 passed below is what
  // makes the list empty.
  const WEIGHTED none[1] = {{0.0f}};
  EXPECT_EQ(Anim_PickRandomWeighted(none, 0), nullptr);
  b.controller.user_slot = 0;
  uint32_t masks[16];
  // Index i asks for bit i + 1. Holding bits 4 and 9 therefore satisfies indices 3 and 8, and with
  // nothing held the answer is -1.
  for (uint32_t i = 0; i < 16; ++i) masks[i] = 1u << (i + 1);
  EXPECT_EQ(Anim_PickByStickPosition(&b.actor, masks), -1);
  input_word = (1u << 4) | (1u << 9);
  EXPECT_EQ(Anim_PickByStickPosition(&b.actor, masks), 8);  // the highest index held whole
}

TEST_F(PICKERS, ReservoirsTakeEachFitInProportion) {
  BARE b;
  // The mask 0x100000000 is bit 32, so row 3 is shut out by the upper flag word alone. Rows 0 and
  // 2 share one angle, which keeps their tie exact even though Deg(10) lands slightly below 10
  // degrees.
  const ANIM_CANDIDATE_ROW rows[4] = {Row(10.0f), Row(-10.0f), Row(10.0f), Row(10.0f, 0, 0x1)};
  int32_t counts[4] = {};
  const int32_t runs = 30000;
  for (int32_t i = 0; i < runs; ++i) {
    ANIM_CANDIDATE_RESULT result{};
    ASSERT_EQ(Anim_PickBySpeedAndAngle(&result, &b.actor, rows, 4, Deg(10.0f), 0.0f, 0, 0x100000000ull, 0), 1);
    ++counts[result.row - rows];
  }
  // Row 1 is farther off; row 3's flags do not fit; rows 0 and 2 tie.
  EXPECT_EQ(counts[1] + counts[3], 0);
  // Over 30000 draws the share has a standard deviation of about 0.003, so 0.02 leaves wide room
  // for chance. A rule that kept the first or the last of the tied rows would give 1 or 0 and
  // fail.
  EXPECT_NEAR(counts[0] / static_cast<double>(runs), 0.5, 0.02);

  // A uniform reservoir over three fitting rows: a third each.
  int32_t thirds[3] = {};
  for (int32_t i = 0; i < runs; ++i) {
    ANIM_UNIFORM_RESERVOIR r;
    // An index of -1 would write before the array, so this relies on a fresh reservoir accepting
    // its first offer. Equal shares result when offer n is accepted with chance 1/n: row 0 then
    // survives with 1 x 1/2 x 2/3 = 1/3.
    int32_t pick = -1;
    for (int32_t k = 0; k < 3; ++k)
      if (r.Offer()) pick = k;
    ++thirds[pick];
  }
  for (int32_t n : thirds) EXPECT_NEAR(n / static_cast<double>(runs), 1.0 / 3.0, 0.015);

  struct WEIGHTED {
    float weight;
  };
  // The weights total 4, so the first row is due 1/4 of the draws and the last 3/4. The zero sits
  // between them to show that a row without weight is passed over wherever the draw lands.
  const WEIGHTED weighted[3] = {{1.0f}, {0.0f}, {3.0f}};
  int32_t w[3] = {};
  for (int32_t i = 0; i < runs; ++i) ++w[Anim_PickRandomWeighted(weighted, 3) - weighted];
  EXPECT_EQ(w[1], 0);
  EXPECT_NEAR(w[0] / static_cast<double>(runs), 0.25, 0.015);
}

TEST_F(PICKERS, AngleWindowAndTheWrappedDifference) {
  struct CASE {
    float row_angle;
    float wanted;
    int32_t fits;
  };
  // Differences are taken the short way round: 180 against -179 is 359 degrees raw but 1 degree
  // wrapped. The limit is not one fixed number, since the row at 170 refuses a difference of 11
  // while the row at 30 accepts 75.
  const CASE cases[] = {
      {180.0f, -179.0f, 1}, {-180.0f, 179.0f, 1}, {170.0f, -179.0f, 0},
      {30.0f, -45.0f, 1},   {30.0f, -46.0f, 0},  // 76 degrees off is too far
      {0.0f, 120.0f, 1},    // a row angle of 0 takes any difference
  };
  for (const CASE& c : cases) {
    ANIM_CANDIDATE_RESULT result{nullptr, 0, kInf, 0};
    const ANIM_CANDIDATE_ROW row = Row(c.row_angle);
    EXPECT_EQ(Anim_FilterCandidate(&row, &result, c.wanted, 0.0f, 0, 0), c.fits) << c.row_angle << " " << c.wanted;
  }
  // A worse difference than the best so far never fits; the value window
  // includes its bounds.
  ANIM_CANDIDATE_RESULT result{nullptr, 0, 5.0f, 1};
  ANIM_CANDIDATE_ROW row = Row(10.0f);
  // The best so far is 5 degrees. Wanting 16 from a row at 10 is 6 off and loses; wanting 12 is 2
  // off and wins, with the value 1000 exactly on the upper bound.
  EXPECT_EQ(Anim_FilterCandidate(&row, &result, 16.0f, 0.0f, 0, 0), 0);
  EXPECT_EQ(Anim_FilterCandidate(&row, &result, 12.0f, 1000.0f, 0, 0), 1);
  // A strictly better difference must not add to the tie count, or later equal rows would be drawn
  // with the wrong chance.
  EXPECT_EQ(result.ties, 1u);
  // The angle is the one that has just fitted, so the refusal comes from the value lying 0.1 above
  // the window.
  EXPECT_EQ(Anim_FilterCandidate(&row, &result, 12.0f, 1000.1f, 0, 0), 0);
}

TEST_F(PICKERS, MirroredRowsSwapTheSideBits) {
  struct CASE {
    uint64_t in, out;
  };
  // The exchanged pairs are 17/18, 24/25, 26/27 and 32/33. A pair with both bits set comes out
  // unchanged, and bits outside the pairs, such as 0 and 40, stay in place.
  const CASE cases[] = {
      {1ull << 17, 1ull << 18}, {1ull << 25, 1ull << 24}, {1ull << 26, 1ull << 27},
      {1ull << 33, 1ull << 32}, {(1ull << 17) | (1ull << 18), (1ull << 17) | (1ull << 18)},
      {0x1ull | (1ull << 40), 0x1ull | (1ull << 40)},
  };
  for (const CASE& c : cases) EXPECT_EQ(Anim_MirrorCandidateFlags(c.in), c.out) << std::hex << c.in;

  // Wanted: bit 17 (one side) and bit 32; the row carries the other side's
  // bits, so it fits only mirrored, at the negated angle.
  BARE b;
  const uint64_t mask = (1ull << 17) | (1ull << 18) | (1ull << 32) | (1ull << 33);
  const uint64_t wanted = (1ull << 17) | (1ull << 32);
  // Both rows carry bits 18 and 33, which mirror to the wanted 17 and 32, and their angle of -40
  // negates to the wanted 40. They differ in the mirrored hash alone.
  const ANIM_CANDIDATE_ROW rows[2] = {Row(-40.0f, 1u << 18, 0x2, 0), Row(-40.0f, 1u << 18, 0x2, 7)};
  ANIM_CANDIDATE_RESULT result{};
  // A count of 1 offers just the row without a mirrored clip, so nothing fits; adding the second
  // row gives the pick.
  EXPECT_EQ(Anim_PickBySpeedAndAngle(&result, &b.actor, rows, 1, Deg(40.0f), 0.0f, 0, mask, wanted), 0);
  ASSERT_EQ(Anim_PickBySpeedAndAngle(&result, &b.actor, rows, 2, Deg(40.0f), 0.0f, 0, mask, wanted), 1);
  EXPECT_EQ(result.row, &rows[1]);
  EXPECT_EQ(result.mirror, 1);
  // The speed band is in feet per second: 30.48 cm/s is one.
  ANIM_CANDIDATE_ROW banded = Row(0.0f, 0, 0, 0);
  banded.speed_low = 2.0f;
  // 60 cm/s is 1.97 feet per second, just under the lower bound of 2, and 61 cm/s is 2.001, just
  // over it.
  EXPECT_EQ(Anim_PickBySpeedAndAngle(&result, &b.actor, &banded, 1, 0, 60.0f, 0, 0, 0), 0);
  EXPECT_EQ(Anim_PickBySpeedAndAngle(&result, &b.actor, &banded, 1, 0, 61.0f, 0, 0, 0), 1);
}

TEST_F(PICKERS, SelectableIndexWrapsAndComputersDraw) {
  BARE b;
  b.controller.user_slot = 1;
  // The index starts at 0 after the reset in SetUp. Stepping down wraps to 32, so there are 33
  // entries, and stepping up from 32 returns to 0. With nothing pressed the index holds.
  pressed = ANIM_INPUT_SELECT_DOWN;
  EXPECT_EQ(Anim_StepSelectableClip(&b.actor), 32);
  pressed = ANIM_INPUT_SELECT_UP;
  EXPECT_EQ(Anim_StepSelectableClip(&b.actor), 0);
  EXPECT_EQ(Anim_StepSelectableClip(&b.actor), 1);
  pressed = 0;
  EXPECT_EQ(Anim_StepSelectableClip(&b.actor), 1);
  // Without a user the index is drawn rather than stepped. The loop checks that draws stay in
  // range and that the last entry, 32, can come up, which an upper bound one too small would
  // prevent.
  b.controller.user_slot = -1;
  bool seen_high = false;
  for (int32_t i = 0; i < 200; ++i) {
    const int32_t k = Anim_StepSelectableClip(&b.actor);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, ANIM_SELECTABLE_DUNKS);
    seen_high = seen_high || k == 32;
  }
  EXPECT_TRUE(seen_high);
}

TEST_F(PICKERS, SitDownRangeIncludesItsBounds) {
  int32_t seen[4] = {};
  // Deg(120) cuts 21845.33 down to 21845, so adding 1 gives 21846, the first whole unit past a
  // third of a turn. That angle must still draw evenly among 0, 1 and 3 and never give 2.
  for (int32_t i = 0; i < 3000; ++i) ++seen[Anim_PickAngleRange(Deg(120.0f) + 1)];
  EXPECT_EQ(seen[2], 0);
  for (int32_t n : {seen[0], seen[1], seen[3]}) EXPECT_NEAR(n / 3000.0, 1.0 / 3.0, 0.04);
  // Far enough round to the negative side the result is fixed at 2, with no draw among the others;
  // at -119 degrees 2 is not yet possible.
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Anim_PickAngleRange(Deg(-150.0f)), 2);
  EXPECT_NE(Anim_PickAngleRange(Deg(-119.0f)), 2);
}

TEST_F(PICKERS, FacingAndBallTests) {
  BARE b;
  GAME_BALL* ball = Ball_GetCurrentBall();
  b.physics.facing = Deg(179.0f);
  // The ball lies in the direction -179 degrees, 2 degrees from the facing.
  ball->position[0] = -100.0f * 0.0174524f;
  ball->position[2] = -100.0f * 0.9998477f;
  EXPECT_EQ(Anim_IsTurnedAwayFromBall(&b.actor), 0);
  // Now the ball lies at 90 degrees, 89 away from the facing, and at a distance of 100 that counts
  // as turned away.
  ball->position[0] = 100.0f, ball->position[2] = 0.0f;
  EXPECT_EQ(Anim_IsTurnedAwayFromBall(&b.actor), 1);
  ball->position[0] = 30.0f;  // too close to count
  EXPECT_EQ(Anim_IsTurnedAwayFromBall(&b.actor), 0);

  struct CLEAR {
    float x, z;
    int32_t clear;
  };
  // The first two points test the distance from the basket, whose limit lies between 53.3 and
  // 53.5, at one end each. The last two are about 61 away, beyond that limit, yet the second is
  // refused because its z passes a bound between 1286.0 and 1286.3.
  for (const CLEAR& c : {CLEAR{0.0f, 1274.445f - 53.5f, 1}, CLEAR{0.0f, -1274.445f + 53.3f, 0},
                         CLEAR{60.0f, 1286.0f, 1}, CLEAR{60.0f, 1286.3f, 0}}) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(Anim_IsClearOfBasket(p), c.clear) << c.x << " " << c.z;
  }
  // Facing the offence's basket from the centre: direction 0 toward +z, a
  // half turn toward -z.
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // The angles below are offsets from this direction. When it is a half turn, adding 71 degrees
  // passes 0x8000, so the comparison has to wrap. The limit lies between 69 and 71 degrees, and 10
  // degrees in the last argument is enough to let 71 pass.
  const int32_t toward = Rules_GetOffenceDirection() < 0 ? 0x8000 : 0;
  EXPECT_EQ(Anim_IsFacingBasketFrom(toward + Deg(69.0f), centre, 0), 1);
  EXPECT_EQ(Anim_IsFacingBasketFrom(toward + Deg(71.0f), centre, 0), 0);
  EXPECT_EQ(Anim_IsFacingBasketFrom(toward + Deg(71.0f), centre, Deg(10.0f)), 1);
  EXPECT_EQ(Anim_GetShotApproachSide(&b.actor), 1);
}

TEST_F(PICKERS, SizeBandByHeightAndWeight) {
  PLAYERDATA row{};
  PLAYER_ACTOR p{};
  p.kind = ACTOR_KIND_PLAYER;
  p.player = &row;
  struct CASE {
    float height, weight;
    int32_t bit;
  };
  // Bit 14 takes both the height of 205.64 and a weight above 230; at exactly 230 the player drops
  // to bit 13. Weight does not make up for height: 300 lb gives bit 13 at 195.48 and bit 12 at
  // 195.4.
  for (const CASE& c : {CASE{205.64f, 231.0f, 14}, CASE{205.64f, 230.0f, 13}, CASE{195.48f, 300.0f, 13},
                        CASE{195.4f, 300.0f, 12}}) {
    row.height_cm = c.height, row.weight_lb = c.weight;
    EXPECT_EQ(Anim_GetSizeBand(1u << c.bit, 0, &p), 1) << c.height;
    // The complement sets all the other bits, so a fit here would mean that the player also
    // counted in a second band.
    EXPECT_EQ(Anim_GetSizeBand(~(1u << c.bit), 0, &p), 0) << c.height;
  }
  BARE other;
  other.actor.kind = ACTOR_KIND_BENCH;
  // An actor that is not a player has no size data to test, and passes even with no band bit set.
  EXPECT_EQ(Anim_GetSizeBand(0, 0, &other.actor), 1);
}

TEST_F(PICKERS, PlacementRowMatchesMirroredOnlyWhenPlainFails) {
  struct CASE {
    uint64_t row, mask, value;
    int32_t match;
  };
  // A result of 1 is a plain match, 2 a mirrored one and 0 none. In the last case 0x12 holds bits
  // 1 and 4; exchanging both pairs gives bits 0 and 3, the wanted 0x09. Bit 2 has no partner, so
  // 0x4 can never become 0x1.
  const CASE cases[] = {
      {0x1, 0x3, 0x1, 1},         // plain
      {0x2, 0x3, 0x1, 2},         // bits 0 and 1 exchanged
      {0x10, 0x18, 0x08, 2},      // bits 3 and 4 exchanged
      {0x3, 0x3, 0x3, 1},         // symmetric: plain first
      {0x4, 0x7, 0x1, 0},         // neither
      {0x12, 0x1b, 0x09, 2},      // both pairs exchanged at once
  };
  for (const CASE& c : cases) EXPECT_EQ(Anim_MatchPlacementRow(c.row, c.mask, c.value), c.match) << std::hex << c.row;
}

TEST_F(PICKERS, WeightedGroupCountsTheChosenRowsParticipants) {
  // The call masks flags_a with 0x3 and flags_b with 0x4 and wants 0x2 and 0x4, which rows 1 and 2
  // meet. The result is the number of participants with a role in the chosen row, 2 for row 1.
  MULTI_ANIM_CANDIDATE rows[3] = {};
  rows[0].flags_a = 0x1, rows[0].weight = 1.0f;  // filtered out
  rows[1].flags_a = 0x2, rows[1].flags_b = 0x4, rows[1].weight = 1.0f;
  rows[1].participants[0].role = MULTI_ANIM_ROLE_SEARCHER;
  rows[1].participants[1].role = MULTI_ANIM_ROLE_SECOND;
  rows[2].flags_a = 0x2, rows[2].flags_b = 0x4, rows[2].weight = 0.0f;  // never replaces
  for (auto& p : rows[2].participants) p.role = MULTI_ANIM_ROLE_SECOND;
  for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(Anim_PickWeightedGroup(3, rows, 0x3, 0x4, 0x2, 0x4), 2);
  // Wanting both low bits of flags_a leaves no row, and that gives 0, the same as an empty list.
  EXPECT_EQ(Anim_PickWeightedGroup(3, rows, 0x3, 0x4, 0x3, 0x4), 0);
  EXPECT_EQ(Anim_PickWeightedGroup(0, rows, 0, 0, 0, 0), 0);
}

TEST_F(PICKERS, PartnerByHeightKeepsTheEarlierOnTies) {
  TEAM_GAME_RECORD team{};
  PLAYER_ACTOR p[4] = {};
  const float scales[4] = {1.0f, 1.1f, 0.9f, 1.05f};
  // The search follows the teammate chain from the team's first player to the null link. The
  // asking actor heads that chain with a difference of 0, so it has to be skipped or it would be
  // its own nearest partner.
  for (int32_t i = 0; i < 4; ++i) {
    p[i].kind = ACTOR_KIND_PLAYER;
    p[i].team = &team;
    p[i].scale = scales[i];
    p[i].next_teammate = i < 3 ? &p[i + 1] : nullptr;
  }
  team.first_player = &p[0];
  // p[3] is nearest in scale, 0.05 away against 0.1 for the other two.
  EXPECT_EQ(Anim_FindNearestPartnerByHeight(2, &p[0]), &p[3]);
  EXPECT_EQ(Anim_FindNearestPartnerByHeight(1, &p[0]), nullptr);
  p[3].scale = 1.1f;  // ties p[1] and p[2] at 0.1; p[1] comes first
  // As floats, 1.1 and 0.9 lie exactly the same distance from 1, so this is a true tie and not one
  // settled by rounding.
  EXPECT_EQ(Anim_FindNearestPartnerByHeight(2, &p[0]), &p[1]);
}

TEST_F(PICKERS, AngleToBasketRowsWindowsAndMirror) {
  BARE b;  // no team: the basket at +z, straight ahead from the centre
  const ANIM_BASKET_ANGLE_ROW rows[2] = {{{}, 20.0f, 40.0f, 0.0f, 1.0f}, {{}, -40.0f, -20.0f, 0.0f, 1.0f}};
  // With the basket at direction 0, a facing of -30 puts it at +30, inside the first row's 20 to
  // 40. The mirror flag negates that to -30 and selects the second row. A value of 1.5 lies
  // outside both 0 to 1 windows, and an angle of 0 falls between the rows.
  EXPECT_EQ(Anim_PickByAngleToBasket(&b.actor, Deg(-30.0f), 0.5f, 0, rows, 2), &rows[0]);
  EXPECT_EQ(Anim_PickByAngleToBasket(&b.actor, Deg(-30.0f), 0.5f, 1, rows, 2), &rows[1]);
  EXPECT_EQ(Anim_PickByAngleToBasket(&b.actor, Deg(-30.0f), 1.5f, 0, rows, 2), nullptr);
  EXPECT_EQ(Anim_PickByAngleToBasket(&b.actor, 0, 0.5f, 0, rows, 2), nullptr);
}

// Tests on a started match with real players. It does not derive from PICKERS, so a test that
// needs picker services installs and clears them itself.
class LANDING : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  }
};

TEST_F(LANDING, LandingTimingNeedsFlightDirectionSpeedAndSpan) {
  // One second at 30 keys, the root running along +z at 300 cm/s; the
  // landing event at 0.5 s.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 10.0f * static_cast<float>(k);
  d.events = {{41, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  a->scale = 1.0f;
  a->physics->position[1] = 100.0f;
  a->physics->velocity[0] = 0.0f;
  a->physics->velocity[2] = 300.0f;
  a->physics->facing = 0;
  Player_GetScriptRecord(a)->gravity = -32.0f;
  struct CASE {
    float v, r, span;
    float vx, vz;
    int32_t fits;
  };
  // The span ratio is the clip time from r to the landing event over the span: (0.5 - 0.1) / 0.4 =
  // 1. Both 0.8 and 1.25 are still accepted. At ratio 1 the clip runs at 300 cm/s, so 550 is 250
  // off and too fast, while 100 is 200 off and fits.
  const CASE cases[] = {
      {0.0f, 0.1f, 0.4f, 0.0f, 300.0f, 1},     {0.0f, 0.1f, 0.3f, 0.0f, 300.0f, 0},  // span ratio 1.33
      {0.0f, 0.1f, 0.5f, 0.0f, 300.0f, 1},     {0.0f, 0.1f, 0.32f, 0.0f, 300.0f, 1},  // 0.8 and 1.25
      {0.0f, 0.1f, 0.4f, 0.0f, 550.0f, 0},     {0.0f, 0.1f, 0.4f, 0.0f, 100.0f, 1},  // speed within 243.84
      {0.0f, 0.1f, 0.4f, 300.0f, 10.0f, 0},    // running across the clip's travel
  };
  for (const CASE& c : cases) {
    a->physics->velocity[0] = c.vx;
    a->physics->velocity[2] = c.vz;
    EXPECT_EQ(Anim_FitsLandingTiming(a, clip.Clip(), c.v, c.r, c.span), c.fits) << c.span << " " << c.vz;
  }
  // The last case left the actor running sideways, which would fail by direction and hide what the
  // next checks are about.
  a->physics->velocity[0] = 0.0f;
  a->physics->velocity[2] = 300.0f;
  // Rising with no gravity never comes down to the landing height.
  Player_GetScriptRecord(a)->gravity = 0.0f;
  EXPECT_EQ(Anim_FitsLandingTiming(a, clip.Clip(), 5.0f, 0.1f, 0.4f), 0);
  // Without gravity a downward start still reaches the landing height, so the same clip and times
  // fit.
  EXPECT_EQ(Anim_FitsLandingTiming(a, clip.Clip(), -5.0f, 0.1f, 0.4f), 1);
  CLIP_DESCRIPTION none = clip_fixture::Plain(31);
  clip_fixture::WINDOW_CLIP without(none);
  // These arguments have just fitted; the one difference is that this clip has no landing event.
  EXPECT_EQ(Anim_FitsLandingTiming(a, without.Clip(), -5.0f, 0.1f, 0.4f), 0);
}

TEST_F(PICKERS, SpeedMatchedRowsByRatioHeightAndPlacement) {
  BARE b;
  b.actor.scale = 1.1f;
  b.physics.position[1] = 10.0f;
  struct CASE {
    float reference, height;
    uint32_t places;
    int32_t allowed;
    int32_t chosen, mirror;
  };
  // At 330 cm/s and scale 1.1 the ratio is 300 / reference.
  const CASE cases[] = {
      {300.0f, 0.0f, 1, 0, 1, 0},   {400.0f, 0.0f, 1, 0, 1, 0},  {401.0f, 0.0f, 1, 0, 0, 0},
      {299.0f, 0.0f, 1, 0, 0, 0},   {300.0f, 64.5f, 1, 0, 1, 0}, {300.0f, 64.6f, 1, 0, 0, 0},  // 60.96 above
      {300.0f, -129.4f, 1, 0, 1, 0}, {300.0f, -129.5f, 1, 0, 0, 0},  // 152.4 below
      {300.0f, 0.0f, 2, 0, 0, 0},    {300.0f, 0.0f, 2, 1, 1, 1},     // places only mirrored
  };
  // The ratio must lie from 0.75 to 1: references of 400 and 300 sit on the bounds, while 401 and
  // 299 fall outside. The height offset is scaled before the actor's 10 is taken off, so 64.5 x
  // 1.1 - 10 = 60.95 is within 60.96 and 64.6 gives 61.06, which is not.
  for (const CASE& c : cases) {
    ANIM_SPEED_ROW row{};
    row.reference_speed = c.reference;
    row.height_offset = c.height;
    row.flags = c.places;
    // Starting at -1 shows that the picker writes the mirror result even when it returns no row,
    // since the refused cases expect 0.
    int32_t mirror = -1;
    const ANIM_SPEED_ROW* got = Anim_PickSpeedMatched(&b.actor, &row, 1, 0, 330.0f, 0, &mirror, c.allowed);
    EXPECT_EQ(got == &row, c.chosen == 1) << c.reference << " " << c.height;
    EXPECT_EQ(mirror, c.mirror);
  }
}

}  // namespace candidate_pickers_test

namespace candidate_pickers_test {

// Read by a service lambda that cannot capture. The pointer refers to an array local to the
// running test, so the rows may be fetched only while that test is active.
const ANIM_CATCH_PLACEMENT_ROW* placement_rows = nullptr;
int32_t placement_count = 0;

TEST_F(LANDING, CatchPlacementTakesTheMirroredClipOnlyWhenThePlainMatchFails) {
  // The landing clip of the timing test with its release at 0.3 s.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 10.0f * static_cast<float>(k);
  d.events = {{29, 0.3f, {}}, {41, 0.5f, {}}};
  // Two clips from one description behave alike, so the pointer returned tells which side was
  // chosen without the timing having a say.
  clip_fixture::WINDOW_CLIP plain(d), mirrored(d);
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  Place(a, 0.0f, 0.0f);
  a->scale = 1.0f;
  a->physics->position[1] = 100.0f;
  a->physics->velocity[0] = 0.0f;
  a->physics->velocity[2] = 300.0f;
  a->physics->facing = 0;
  Player_GetScriptRecord(a)->gravity = -32.0f;
  ANIM_CATCH_PLACEMENT_ROW rows[2] = {};
  for (ANIM_CATCH_PLACEMENT_ROW& r : rows) {
    r.plain.name_hash = r.mirrored.name_hash = 0x77u;
    r.plain.animation = plain.Clip();
    r.mirrored.animation = mirrored.Clip();
    // Sets bits 12 to 14, the three size bands, so the size of the match's first player does not
    // decide the outcome.
    r.size_word = 7u << 12;
    r.time = 0.1f;
  }
  rows[0].time = 0.0f;  // unused row
  rows[1].mask = 0b10;  // matches the wanted value only with bits 0 and 1 exchanged
  placement_rows = rows;
  placement_count = 2;
  ANIM_PICKER_SERVICES s{};
  s.GameType_GetCatchPlacementRows = [](int32_t* count) { return *count = placement_count, placement_rows; };
  s.Anim_BuildCatchSituationMask = [](int32_t, int32_t, int32_t, uint64_t* mask, uint64_t* value) {
    *mask = 0b11, *value = 0b01;
  };
  Anim_SetPickerServices(&s);
  ANIM_CATCH_PLACEMENT_RESULT result{};
  float point[4] = {};
  EXPECT_EQ(Anim_PickCatchPlacement(0, a, 0.0f, 0.24f, &result, point), 0) << "a span below 0.25";
  ASSERT_EQ(Anim_PickCatchPlacement(0, a, 0.0f, 0.4f, &result, point), 1);
  EXPECT_EQ(result.clip, mirrored.Clip());
  EXPECT_FLOAT_EQ(result.time, 0.1f);
  // The run carries the actor 300 cm/s x (0.3 - 0.1) / ((0.5 - 0.1) / 0.4).
  EXPECT_NEAR(point[0], 0.0f, 1e-3f);
  EXPECT_NEAR(point[2], 60.0f, 1e-3f);
  // The height of the point is a fixed 243.84 and does not follow the actor, who is at 100.
  EXPECT_FLOAT_EQ(point[1], 243.84f);
  rows[1].mask = 0b01;  // the plain match
  // The point is optional: with null the pick still succeeds and fills the result.
  ASSERT_EQ(Anim_PickCatchPlacement(0, a, 0.0f, 0.4f, &result, nullptr), 1);
  EXPECT_EQ(result.clip, plain.Clip());
  rows[1].size_word = 0;
  EXPECT_EQ(Anim_PickCatchPlacement(0, a, 0.0f, 0.4f, &result, nullptr), 0) << "no size band";
  Anim_SetPickerServices(nullptr);
  EXPECT_EQ(Anim_PickCatchPlacement(0, a, 0.0f, 0.4f, &result, nullptr), 0) << "the game type gives no rows";
}

TEST_F(LANDING, BasketSideClipByTheStickAndItsWindow) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  clip_fixture::WINDOW_CLIP current(d), side0(d), side1(d), side2(d);
  ANIM_TIMED_SIDE_ROW rows[3] = {};
  const ANIM_CLIP* clips[3] = {side0.Clip(), side1.Clip(), side2.Clip()};
  for (int32_t i = 0; i < 3; ++i) {
    rows[i].ref.name_hash = 0x55u;
    rows[i].ref.animation = const_cast<ANIM_CLIP*>(clips[i]);
    rows[i].start = 0.2f;
    rows[i].rate = 1.0f;
  }
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  Place(a, 0.0f, 0.0f);
  float basket[4];
  Player_GetTeamAttackBasket(basket, a);
  // The attacked basket is either straight along +z or a half turn from it. Adding a case's angle
  // can leave the 16-bit range, and the cast to uint16_t below wraps it.
  const int32_t to_basket = basket[2] > 0.0f ? 0 : 0x8000;
  struct CASE {
    float stick;
    int32_t angle;  // from the basket direction
    float time;
    const ANIM_CLIP* played;  // null: nothing starts
  };
  // A stick of 0.75 and a clip time equal to the row's start of 0.2 are both just enough. The
  // angle 4006 is about 22 degrees and gives side 0, while 24577 is just over 135 degrees and
  // gives side 2 on either hand.
  const CASE cases[] = {
      {0.74f, 0, 0.2f, nullptr},       {0.75f, 0, 0.2f, side1.Clip()},
      {0.75f, 4006, 0.2f, side0.Clip()}, {0.75f, 24577, 0.2f, side2.Clip()},
      {0.75f, -24577, 0.2f, side2.Clip()}, {0.75f, 0, 0.19f, nullptr},
  };
  for (const CASE& c : cases) {
    // A successful pick replaces the actor's clip, so the current clip is started again at the
    // case's time before the next one.
    Anim_PlayOnActorSimple(a, current.Clip(), c.time, 0.0f, 1.0f, 0, 1, 0, nullptr);
    a->controller->stick_magnitude = c.stick;
    a->controller->stick_angle = static_cast<uint16_t>(to_basket + c.angle);
    const int32_t started = Anim_PickBasketSideClip(a, rows, 0);
    EXPECT_EQ(started, c.played ? 1 : 0) << c.stick << " " << c.angle;
    if (c.played) {
      EXPECT_EQ(a->anim_player->layer_a->clip, c.played) << c.angle;
    }
  }
  // Mirrored, a stick just left of the basket is just right.
  Anim_PlayOnActorSimple(a, current.Clip(), 0.2f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  // The stick magnitude is still the 0.75 of the last case; lowering that value would make this
  // pick fail.
  a->controller->stick_angle = static_cast<uint16_t>(to_basket - 4006);
  ASSERT_EQ(Anim_PickBasketSideClip(a, rows, 1), 1);
  EXPECT_EQ(a->anim_player->layer_a->clip, side0.Clip());
}

}  // namespace candidate_pickers_test
