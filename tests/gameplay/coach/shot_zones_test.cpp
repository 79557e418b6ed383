#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/courteval/offence/shot_zone.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/hot_zones.h"
#include "league/records/player_data.h"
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
    saved_row_ = *HolderRow(Slot(Home(), 1));
  }
  void TearDown() override {
    *HolderRow(Slot(Home(), 1)) = saved_row_;  // the rows outlive the test
    GameType_ClearShotZoneMap();
    GameType_ResetHotZonePulse();
    MATCH_TEST::TearDown();
  }
  // The match's copy of the actor's row, which the level reads.
  static PLAYERDATA* HolderRow(GAME_ACTOR* a) {
    const PLAYER_GAME_STATE* gs = Player_GetActorGameState(a);
    return gs ? const_cast<PLAYERDATA*>(gs->player) : nullptr;
  }
  PLAYERDATA saved_row_{};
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

TEST_F(SHOT_ZONES_TEST, LevelsComeFromTheRowsZoneBitsAndOutsideTheZonesReadAverage) {
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(a, 0), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(a, 15), 1);
  EXPECT_EQ(GameType_GetHotZoneLevel(nullptr, 3), 1);
  PLAYERDATA* row = HolderRow(a);
  ASSERT_NE(row, nullptr);
  struct CASE {
    int32_t zone;
    uint32_t PLAYERDATA::*word;
    int32_t bit;
  } cases[] = {{1, &PLAYERDATA::word320, 22}, {5, &PLAYERDATA::word320, 30}, {6, &PLAYERDATA::word324, 0},
               {13, &PLAYERDATA::word324, 14}};
  for (const CASE& c : cases) {
    row->*c.word = (row->*c.word & ~(3u << c.bit)) | (2u << c.bit);
    EXPECT_EQ(GameType_GetHotZoneLevel(a, c.zone), 2) << c.zone;
    row->*c.word &= ~(3u << c.bit);
    EXPECT_EQ(GameType_GetHotZoneLevel(a, c.zone), 0) << c.zone;
  }
  row->styles[0] = (row->styles[0] & ~0xCu) | 0x8u;  // zone 14 in bits 2-3 of +212
  EXPECT_EQ(GameType_GetHotZoneLevel(a, 14), 2);
}

// The roster writer's players are average in most zones and hot in a few.
TEST_F(SHOT_ZONES_TEST, WrittenPlayersAreMostlyAverageWithAFewHotZones) {
  int32_t hot = 0, average = 0, other = 0;
  for (int32_t side = 0; side < 2; ++side)
    for (const PLAYERDATA& p : match_fixture::Rows().rows[side])
      for (int32_t z = 0; z < PLAYERDATA_HOT_ZONES; ++z) {
        const int32_t v = PLAYERDATA_ZONE_VALUES[z](&p);
        (v == 2 ? hot : v == 1 ? average : other) += 1;
      }
  EXPECT_EQ(other, 0);
  EXPECT_GE(hot, 2 * match_fixture::kSideRows);
  EXPECT_GT(average, 5 * hot);
}

// In a match frame: a user's ball handler in his hot zone feels motor A
// pulses 0.12 s and 0.28 s apart in turn.
TEST_F(SHOT_ZONES_TEST, AHandlerInAHotZoneFeelsPulsesInTurn) {
  GAME_ACTOR* h = Slot(Home(), 1);
  PLAYERDATA* row = HolderRow(h);
  ASSERT_NE(row, nullptr);
  for (int32_t z = 1; z <= PLAYERDATA_HOT_ZONES; ++z) PlayerData_SetHotZoneLevel(row, z, z == 2 ? 2 : 1);
  Place(h, 300.0f, 1400.0f);  // zone 2
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  GameType_SetState(GAME_STATE_LIVE);
  const int32_t saved_slot = h->controller->user_slot;
  h->controller->user_slot = 0;
  const int32_t saved_vibration = GameMode_GetUserVibration(0);
  GameMode_SetUserVibration(0, 1);
  Actor_ResetRumble();
  GameTimer_InitRoot();
  std::vector<float> pulses;
  for (int32_t f = 0; f < 100; ++f) {
    GameTimer_StepRoot(0.01f);
    const float before = Actor_GetUserRumble(0)->motors[0].timeLeft;
    EXPECT_EQ(GameType_PulseHotZone(), 1);
    if (Actor_GetUserRumble(0)->motors[0].timeLeft > before) pulses.push_back(GameTimer_GetRootSeconds());
    Actor_UpdateRumble();
  }
  ASSERT_GE(pulses.size(), 4u);
  // The first pulse's row (0.12 s from the reset) is spent; then 0.28, 0.12, 0.28
  // (a frame of 0.01 s late at most).
  EXPECT_NEAR(pulses[1] - pulses[0], 0.28f, 0.015f);
  EXPECT_NEAR(pulses[2] - pulses[1], 0.12f, 0.015f);
  EXPECT_NEAR(pulses[3] - pulses[2], 0.28f, 0.015f);
  PlayerData_SetHotZoneLevel(row, 2, 1);
  EXPECT_EQ(GameType_PulseHotZone(), 0) << "an average zone does not pulse";
  Actor_ResetRumble();
  GameTimer_DetachRoot();
  GameMode_SetUserVibration(0, saved_vibration);
  h->controller->user_slot = saved_slot;
}

// In a match frame: a ball holder in live play whose zone is not hot feels
// nothing; outside live play and in play types 4 and 5 the pulse rests.
TEST_F(SHOT_ZONES_TEST, NoPulseWithoutAHotZone) {
  GAME_ACTOR* h = Slot(Home(), 1);
  for (int32_t z = 1; z <= PLAYERDATA_HOT_ZONES; ++z) PlayerData_SetHotZoneLevel(HolderRow(h), z, 1);
  Place(h, 300.0f, 1400.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  GameType_SetState(GAME_STATE_LIVE);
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
