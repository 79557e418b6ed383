#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/ball/game_ball.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/courteval/shot_zone.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

namespace shot_zones_test {

class SHOT_ZONES_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_BuildShotZoneMap();
  }
  void TearDown() override {
    GameType_ClearShotZoneMap();
    GameType_ResetHotZonePulse();
    MATCH_TEST::TearDown();
  }
  static int32_t ZoneAt(float x, float z) {
    const float p[4] = {x, 0.0f, z, 1.0f};
    return CourtEval_GetPointShotZone(p);
  }
};

TEST_F(SHOT_ZONES_TEST, PointsFallIntoTheirZones) {
  struct CASE {
    float x, z;
    int32_t zone;
  } cases[] = {
      {0.0f, 1274.44f, 1},          // the basket centre
      {300.0f, 1400.0f, 2},         // inside, right of the rim
      {-300.0f, 1400.0f, 4},        // its mirror
      {0.0f, 1000.0f, 3},           // inside, in front
      {700.0f, 1400.0f, 10},        // the corner three
      {800.0f, 1400.0f, 0},         // beyond the corner limit
      {0.0f, 1274.44f - 800.0f, 12},  // straight out beyond the arc
      {0.0f, 1274.44f - 950.0f, 0},   // beyond 914.4
      {0.0f, 1274.44f - 600.0f, 7},   // mid-range, straight out
  };
  for (const CASE& c : cases) EXPECT_EQ(ZoneAt(c.x, c.z), c.zone) << c.x << ", " << c.z;
  // The other basket: the point is mirrored by the offence's direction.
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  EXPECT_EQ(ZoneAt(-300.0f, -1400.0f), Actor_GetAttackDirection(Away()) < 0 ? 2 : 0);
}

TEST_F(SHOT_ZONES_TEST, BuildingTwiceGivesTheSameMapAndClearingEmptiesIt) {
  ShotZoneMap first;
  std::memcpy(&first, GameType_GetShotZoneMap(), sizeof first);
  EXPECT_EQ(first.count, 14);
  EXPECT_EQ(first.built, 1);
  for (int32_t i = 0; i < 14; ++i) EXPECT_EQ(first.zones[i].zone_id, i + 1);
  GameType_BuildShotZoneMap();
  EXPECT_EQ(std::memcmp(&first, GameType_GetShotZoneMap(), sizeof first), 0);
  GameType_ClearShotZoneMap();
  EXPECT_EQ(GameType_GetShotZoneMap()->count, 0);
  EXPECT_EQ(GameType_GetShotZoneMap()->built, 0);
  EXPECT_EQ(ZoneAt(0.0f, 1274.44f), 0);
}

TEST_F(SHOT_ZONES_TEST, LevelsOutsideTheZonesReadAverage) {
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(a, 0), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(a, 15), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(nullptr, 3), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(a, 3), 1) << "the roster keeps every zone average";
}

// In a match frame: a ball holder in live play whose zone is not hot feels
// nothing; outside live play and in play types 4 and 5 the pulse rests.
TEST_F(SHOT_ZONES_TEST, NoPulseWithoutAHotZone) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Place(h, 300.0f, 1400.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  GameType_SetState(GAMETYPE_STATE_LIVE);
  EXPECT_EQ(GameType_PulseHotZone(), 0);
  for (int32_t type : {4, 5}) {
    GameMode_SetPlayType(type);
    EXPECT_EQ(GameType_PulseHotZone(), 0) << type;
  }
  GameMode_SetPlayType(0);
  GameType_SetState(8);
  EXPECT_EQ(GameType_PulseHotZone(), 0);
}

}  // namespace shot_zones_test
