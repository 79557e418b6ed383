#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spot_zone.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/zone_formations.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/courteval/defence/defence_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace guard_spot_zone_test {

using defence_spot_fixture::kBasket;

// Away defends a zone; the slot-2 defender's zone slot is set by hand and
// nothing counts for any area until a test covers it.
class GUARD_SPOT_ZONE_TEST : public defence_spot_fixture::DEFENCE_SPOT_TEST {
 protected:
  void SetUp() override {
    DEFENCE_SPOT_TEST::SetUp();
    CourtEval_SetCurrentFlags(CONTROL_STATE_FLAG_ZONE, 0);  // no zone lane rule in force
    CourtEval_ClearZone(Away(), 0);
    Actor_ResetZoneDefence();
    d = Slot(Away(), 2);
    r = Actor_GetDefenderRecord(d);
    Place(d, 0.0f, 600.0f);
  }
  void TearDown() override {
    CourtEval_ClearZone(Away(), 0);
    Actor_ResetZoneDefence();
    CourtEval_SetCurrentFlags(0, 0);
    CourtEval_SetInboundPressureSeams(nullptr);
    DEFENCE_SPOT_TEST::TearDown();
  }
  void Area(float x, float z, float hw, float hd, uint32_t flags = 0, int32_t mode = 10) {
    r->centre_x = x;
    r->centre_z = z;
    r->inner_half_width = hw;
    r->inner_half_depth = hd;
    r->flags = flags;
    r->spot_id = mode;
  }
  GAME_ACTOR* d = nullptr;
  COURTEVAL_ZONE_SLOT* r = nullptr;
};

// Nobody in the area: the centre (or, with 0x80, the ball's line held 91.44
// to |B - basket| - 243.84 out and at most 243.84 off it), then the depth
// and side limits against the ball B; tagged with the offence player
// nearest the spot.
TEST_F(GUARD_SPOT_ZONE_TEST, AnEmptyAreaGivesItsCentreOrTheBallLineWithinTheLimits) {
  struct CASE {
    const char* what;
    float cx, cz;
    uint32_t flags;
    float bx, bz;  // the ball target, standing
    float sx, sz;
  };
  const CASE cases[] = {
      {"centre", 500.0f, 400.0f, 0, 0.0f, 0.0f, 500.0f, 400.0f},
      {"ball line, both parts held", 0.0f, kBasket - 1100.0f, 0x80u, 600.0f, kBasket - 800.0f, 258.624f, 523.214f},
      {"ball line, nothing held", 0.0f, kBasket - 200.0f, 0x80u, 600.0f, kBasket - 800.0f, 0.0f, kBasket - 200.0f},
      {"depth limit: no higher than the ball", 500.0f, 400.0f, 0x100u, 500.0f, 600.0f, 500.0f, 600.0f},
      {"0x200 deepens the limit to 1251.52", 500.0f, 400.0f, 0x200u, 500.0f, 1300.0f, 500.0f, 1251.5215f},
      {"both: weak side held to 243.84", -500.0f, 1000.0f, 0x300u, 300.0f, 600.0f, -243.84f, 1000.0f},
      {"both: ball side back to the ball", 500.0f, 1000.0f, 0x300u, 300.0f, 600.0f, 300.0f, 1000.0f},
      {"both: ball side at least 243.84", 500.0f, 1000.0f, 0x300u, 100.0f, 600.0f, 243.84f, 1000.0f},
  };
  GAME_ACTOR* t = Slot(Home(), 3);
  for (const CASE& c : cases) {
    Area(c.cx, c.cz, 100.0f, 100.0f, c.flags);
    Place(t, c.bx, c.bz);
    CourtEval_SetDefenceBallTarget(t);
    COURTEVAL_GUARD_SPOT s{};
    ASSERT_EQ(CourtEval_ComputeZoneDefenderSpot(&s, d), 1) << c.what;
    EXPECT_NEAR(s.point[0], c.sx, 0.05f) << c.what;
    EXPECT_NEAR(s.point[2], c.sz, 0.05f) << c.what;
    EXPECT_EQ(s.flags, 2u) << c.what;
    EXPECT_EQ(Actor_FromHandle(s.tag, nullptr), Player_FindNearestOnTeam(Home(), nullptr, s.point)) << c.what;
  }
}

// A man who counts for the area: his help-and-deny spot pulled onto the
// area's border along the line from the centre; off the court the flag
// word is 4. The 72 mode guards the slot's man (tagged), 73 stands.
TEST_F(GUARD_SPOT_ZONE_TEST, AManInTheAreaIsGuardedInsideItAndTheModesGuardOrStand) {
  GAME_ACTOR* p = Slot(Home(), 4);
  Place(p, -450.0f, 700.0f);
  Area(-150.0f, 800.0f, 60.0f, 60.0f);
  r->half_width = r->half_depth = 600.0f;  // the coverage ellipse holds him
  Actor_ComputeZoneCoverage(Home(), Actor_GetDefenceCoverage(Away()), 0);
  COURTEVAL_GUARD_CONTEXT c;
  CourtEval_BuildGuardContext(&c, d, p, CourtEval_CurrentValue());
  COURTEVAL_GUARD_SPOT free{};
  ASSERT_EQ(CourtEval_ComputeHelpDenySpot(&free, &c), 1);
  ASSERT_FALSE(std::fabs(free.point[0] + 150.0f) <= 60.0f && std::fabs(free.point[2] - 800.0f) <= 60.0f)
      << "the free spot lies outside the area";
  COURTEVAL_GUARD_SPOT s{};
  ASSERT_EQ(CourtEval_ComputeZoneDefenderSpot(&s, d), 1);
  EXPECT_EQ(Actor_FromHandle(s.tag, nullptr), p);
  EXPECT_EQ(s.flags, 2u);
  EXPECT_LE(std::fabs(s.point[0] + 150.0f), 60.0f + 0.01f);
  EXPECT_LE(std::fabs(s.point[2] - 800.0f), 60.0f + 0.01f);
  const bool on_border = std::fabs(std::fabs(s.point[0] + 150.0f) - 60.0f) < 0.01f ||
                         std::fabs(std::fabs(s.point[2] - 800.0f) - 60.0f) < 0.01f;
  EXPECT_TRUE(on_border);
  const float cross = (free.point[0] + 150.0f) * (s.point[2] - 800.0f) - (free.point[2] - 800.0f) * (s.point[0] + 150.0f);
  EXPECT_NEAR(cross, 0.0f, 1.0f) << "on the line from the centre to the free spot";
  Place(d, 0.0f, 1600.0f);
  ASSERT_EQ(CourtEval_ComputeZoneDefenderSpot(&s, d), 1);
  EXPECT_EQ(s.flags, 4u) << "off the court";

  // Mode 72 against his man: the man-to-man spot.
  Place(d, 0.0f, 600.0f);
  r->target = p;
  r->spot_id = 72;
  COURTEVAL_GUARD_SPOT man{};
  ASSERT_EQ(CourtEval_GetManToManSpot(&man, d, p), 1);
  ASSERT_EQ(CourtEval_ComputeZoneDefenderSpot(&s, d), 1);
  EXPECT_FLOAT_EQ(s.point[0], man.point[0]);
  EXPECT_FLOAT_EQ(s.point[2], man.point[2]);
  EXPECT_EQ(Actor_FromHandle(s.tag, nullptr), p);
  // The switch to opponents without the switch to man skips the man.
  Actor_GetDefenceCoverage(Away())->switch_to_opponents = 1;
  ASSERT_EQ(CourtEval_ComputeZoneDefenderSpot(&s, d), 1);
  EXPECT_EQ(s.flags, 2u) << "back to the area";
  Actor_GetDefenceCoverage(Away())->switch_to_opponents = 0;
  // Mode 73 stands where he is, clamped.
  r->target = nullptr;
  r->spot_id = 73;
  Place(d, 700.0f, -1400.0f);
  ASSERT_EQ(CourtEval_ComputeZoneDefenderSpot(&s, d), 1);
  EXPECT_FLOAT_EQ(s.point[0], 670.56f);
  EXPECT_FLOAT_EQ(s.point[2], -1341.12f);
  EXPECT_EQ(s.flags, 0u);
}

// The inbound pressure spot: only the camera's focus defender at a throw-in,
// deep in the half he defends, not behind his man, the ball not held, his
// guard spot fresh (1/15 s).
TEST_F(GUARD_SPOT_ZONE_TEST, TheInboundPressureSpotIsTheFocusDefendersFreshGuardSpot) {
  static GAME_ACTOR* focus = nullptr;
  focus = d;
  COURTEVAL_INBOUND_PRESSURE_SEAMS seams{};
  seams.Camera_GetFocusActor = [] { return focus; };
  GAME_ACTOR* o = Slot(Home(), 2);
  COURTEVAL_GUARD_SPOT s{};
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Place(d, 100.0f, 800.0f);
  Place(o, 100.0f, 700.0f);
  COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(2);
  const float stored[4] = {120.0f, 0.0f, 760.0f, 1.0f};
  std::copy(stored, stored + 4, slot->spot);
  slot->spot_time = 10.0f;
  EXPECT_EQ(CourtEval_GetInboundPressureSpot(&s, d, o), 0) << "the camera focuses nobody";
  CourtEval_SetInboundPressureSeams(&seams);
  ASSERT_EQ(CourtEval_GetInboundPressureSpot(&s, d, o), 1);
  EXPECT_FLOAT_EQ(s.point[2], 760.0f);
  EXPECT_EQ(s.flags, GUARD_SPOT_LOOSE);
  struct CASE {
    const char* what;
    float dz, oz, age;
    int32_t state;
  };
  const CASE refused[] = {
      {"not deep enough", 152.0f, 100.0f, 0.0f, GAME_STATE_DEAD_BALL},
      {"behind his man", 800.0f, 892.0f, 0.0f, GAME_STATE_DEAD_BALL},
      {"a stale spot", 800.0f, 700.0f, 0.07f, GAME_STATE_DEAD_BALL},
      {"live play", 800.0f, 700.0f, 0.0f, GAME_STATE_LIVE},
  };
  for (const CASE& c : refused) {
    GameType_SetState(c.state);
    Place(d, 100.0f, c.dz);
    Place(o, 100.0f, c.oz);
    GameTimer_SetRootSeconds(10.0f + c.age);
    EXPECT_EQ(CourtEval_GetInboundPressureSpot(&s, d, o), 0) << c.what;
  }
  // The man-to-man spot takes it first, tagged with the man.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  GameTimer_SetRootSeconds(10.0f);
  Place(d, 100.0f, 800.0f);
  Place(o, 100.0f, 700.0f);
  ASSERT_EQ(CourtEval_GetManToManSpot(&s, d, o), 1);
  EXPECT_FLOAT_EQ(s.point[0], 120.0f);
  EXPECT_EQ(Actor_FromHandle(s.tag, nullptr), o);
  focus = nullptr;
}

// The shipped formations: three made-up shapes whose court spots exist and
// whose remaps are permutations.
TEST(GUARD_SPOT_ZONE_DATA, TheShippedShapesNameCourtSpotsAndMirrorThemselves) {
  for (int32_t s = 0; s < COURTEVAL_ZONE_SHAPES; ++s) {
    const ACTOR_ZONE_FORMATION* f = CourtEval_GetZoneShape(s);
    ASSERT_NE(f, nullptr);
    std::set<int32_t> remap(std::begin(f->remap), std::end(f->remap));
    EXPECT_EQ(remap.size(), 5u) << "shape " << s;
    for (const auto& row : f->rows)
      for (const ACTOR_ZONE_ENTRY& e : row) EXPECT_LT(e.spot, ACTOR_ZONE_NO_SPOT) << "shape " << s;
    EXPECT_EQ(Actor_SetZoneFormation(0, f), 1);
  }
  EXPECT_EQ(CourtEval_GetZoneShape(COURTEVAL_ZONE_SHAPES), nullptr);
  Actor_ClearZoneFormations();
}

// A default match: zone 1 places its defenders from the shipped formation
// over 300 frames, each at a spot within the clamps, spread over the half
// it defends; the scheme's update runs every frame.
class ZONE_SPOT_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetControlStateTrace(nullptr);
    CourtEval_ResetTeamControls();
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(ZONE_SPOT_MATCH_TEST, AZoneInADefaultMatchPlacesItsDefendersOverThreeHundredFrames) {
  static int32_t updates = 0;
  updates = 0;
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  int32_t i[2] = {0, 0};
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t side = p->team == Home() ? 0 : 1;
    Place(p, -600.0f + 300.0f * static_cast<float>(i[side]++), side == 0 ? 700.0f : 900.0f);
  }
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 2));
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_ZONE_1, 0, 0), CONTROL_STATE_ZONE_1);
  CourtEval_SetControlStateTrace([](int32_t scheme, int32_t hook) {
    if (scheme == CONTROL_STATE_ZONE_1 && hook == CONTROL_STATE_HOOK_UPDATE) ++updates;
  });
  int32_t area_spots = 0;
  for (int32_t f = 0; f < 300; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);  // the defence frame step: slots' upkeep, then the scheme's update
    ASSERT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_ZONE_1);
    std::set<std::pair<int32_t, int32_t>> places;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      const COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(d);
      ASSERT_NE(r, nullptr);
      ASSERT_GT(r->centre_z, 0.0f) << "an area in the defended half, frame " << f;
      COURTEVAL_GUARD_SPOT s{};
      ASSERT_EQ(CourtEval_GetDefenderSpot(&s, d, Actor_GetOpponent(d)), 1) << "frame " << f;
      ASSERT_LE(std::fabs(s.point[0]), 701.04f) << "frame " << f;
      ASSERT_LE(std::fabs(s.point[2]), 1371.6f) << "frame " << f;
      if (s.flags == 2u) ++area_spots;
      places.emplace(static_cast<int32_t>(s.point[0] / 30.48f), static_cast<int32_t>(s.point[2] / 30.48f));
    }
    ASSERT_GE(places.size(), 4u) << "spread over the court, frame " << f;
  }
  EXPECT_EQ(updates, 300);
  EXPECT_GT(area_spots, 300) << "most spots guard an area";
}

}  // namespace guard_spot_zone_test
