#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/game_actor.h"
#include "gameplay/multianim/court_modes.h"
#include "gameplay/multianim/multianim_seams.h"
#include "tests/support/match_fixture.h"

namespace court_modes_test {

// Each channel brightened by 1.2 and held at 255: the alpha of 0xff and the
// hot red would otherwise wrap into the next channel.
TEST(CourtModes, TheStandingZoneIsBrightenedChannelByChannelWithoutWrapping) {
  const struct {
    uint32_t in, out;
  } cases[] = {
      {0xff4040c0u, 0xff4c4ce6u},
      {0xff808080u, 0xff999999u},
      {0xffc04040u, 0xffe64c4cu},
      {0xffd5d5d5u, 0xffffffffu},  // 213 x 1.2 = 255.6
      {0x00000000u, 0x00000000u},
  };
  for (const auto& c : cases) EXPECT_EQ(MultiAnim_BrightenZoneColour(c.in), c.out) << std::hex << c.in;
  for (int32_t i = 0; i < MULTIANIM_COURT_ZONES; ++i) EXPECT_EQ(MULTIANIM_COURT_ZONE_TABLE[i].zone, 14 - i);
}

struct SCENE_COUNTER {
  static inline int32_t lookups = 0;
};

TEST(CourtModes, OnlyModesZeroToTwoLookTheFloorSceneUp) {
  MULTIANIM_SEAMS seams{};
  seams.Gfx_FindFloorScene = [](uint32_t name, uint32_t type) -> void* {
    EXPECT_EQ(name, MULTIANIM_FLOOR_SCENE_NAME);
    EXPECT_EQ(type, MULTIANIM_FLOOR_SCENE_TYPE);
    ++SCENE_COUNTER::lookups;
    return nullptr;
  };
  MultiAnim_SetSeams(&seams);
  for (int32_t mode = 0; mode <= 6; ++mode) {
    SCENE_COUNTER::lookups = 0;
    MultiAnim_StartCourtMode(mode);
    EXPECT_EQ(SCENE_COUNTER::lookups, mode <= 2 ? 1 : 0) << "mode " << mode;
    EXPECT_EQ(MultiAnim_GetCourtMode(), mode);
    EXPECT_EQ(MultiAnim_IsOverlayReady(), 0) << "no scene ships";
    EXPECT_EQ(MultiAnim_GetShownPlayer(), nullptr);
    EXPECT_EQ(MultiAnim_UpdateCourtOverlay(), 0);
  }
  MultiAnim_SetSeams(nullptr);
  MultiAnim_ResetCourtMode();
  EXPECT_EQ(MultiAnim_GetCourtModeState()->selecting_user, -1);
}

TEST(CourtModes, TheCircleStaysOnTheCourtForBothDirections) {
  for (int32_t d : {1, -1}) {
    float v[MULTIANIM_CIRCLE_VERTICES][2];
    MultiAnim_BuildCourtCircle(d, v);
    EXPECT_FLOAT_EQ(v[0][0], 0.0f);
    EXPECT_FLOAT_EQ(v[0][1], d * 1274.445f);
    EXPECT_FLOAT_EQ(v[1][0], 762.0f) << "914.4 cm across is clamped to the side line";
    EXPECT_FLOAT_EQ(v[1][1], d * 1274.445f);
    EXPECT_EQ(v[1][0], v[MULTIANIM_CIRCLE_VERTICES - 1][0]) << "the fan closes on its first rim point";
    EXPECT_EQ(v[1][1], v[MULTIANIM_CIRCLE_VERTICES - 1][1]);
    float deepest = 0.0f, nearest = 1e9f;
    for (int32_t i = 1; i < MULTIANIM_CIRCLE_VERTICES; ++i) {
      EXPECT_LE(std::fabs(v[i][0]), 762.0f);
      deepest = std::max(deepest, d * v[i][1]);
      nearest = std::min(nearest, d * v[i][1]);
    }
    EXPECT_FLOAT_EQ(deepest, 1432.56f) << "held at the end line behind the basket";
    EXPECT_NEAR(nearest, 1274.445f - 914.4f, 0.01f) << "free toward half court";
  }
}

// A parked actor that wanders onto the floor is sent back in the same
// frame; one outside the kept rectangle stays where it is.
class CourtModesParking : public match_fixture::GAME_START_TEST {};

TEST_F(CourtModesParking, AParkedActorOnTheFloorIsSentBackAtOnce) {
  StartLiveGame(17);
  ASSERT_EQ(MultiAnim_ParkOrRestoreTeam(Away(), nullptr), 5);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* inside = Slot(Away(), 1);
  GAME_ACTOR* outside = Slot(Away(), 2);
  EXPECT_FLOAT_EQ(inside->physics->position[0], 13000.0f);
  Place(inside, 900.0f, -1580.0f);
  Place(outside, 920.0f, 0.0f);
  MultiAnim_UpdateCourtOverlay();
  EXPECT_FLOAT_EQ(inside->physics->position[0], 13000.0f);
  EXPECT_FLOAT_EQ(inside->physics->position[2], -13000.0f * d);
  EXPECT_FLOAT_EQ(outside->physics->position[0], 920.0f);
  GAME_ACTOR* home = Slot(Home(), 1);
  Place(home, 0.0f, 0.0f);
  MultiAnim_UpdateCourtOverlay();
  EXPECT_FLOAT_EQ(home->physics->position[0], 0.0f) << "an actor not parked stays";
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) a->flags &= ~MULTIANIM_PARKED;
}

}  // namespace court_modes_test
