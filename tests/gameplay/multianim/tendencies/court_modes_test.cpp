#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/multianim/tendencies/court_modes.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/hot_zones.h"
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

// A floor scene of the kept part, the 14 zone parts and one more; what the
// overlay did to it.
struct FAKE_SCENE {
  std::vector<uint32_t> parts;
  std::vector<int32_t> hidden;
  int32_t coloured = 0, posed = 0, drawn = 0, drawn_vertices = 0;
  uint32_t pressed = 0;  // user 0's press word
};
FAKE_SCENE* g_scene = nullptr;

class CourtModesOverlay : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    scene_.parts.push_back(0x6fd222e2u);
    for (const MULTIANIM_COURT_ZONE& z : MULTIANIM_COURT_ZONE_TABLE) scene_.parts.push_back(z.part_hash);
    scene_.parts.push_back(0x1234u);
    g_scene = &scene_;
    MULTIANIM_SEAMS s{};
    s.Gfx_FindFloorScene = [](uint32_t, uint32_t) -> void* { return g_scene; };
    s.Gfx_GetScenePartCount = [](void* sc) { return static_cast<int32_t>(static_cast<FAKE_SCENE*>(sc)->parts.size()); };
    s.Gfx_GetScenePartHash = [](void* sc, int32_t i) { return static_cast<FAKE_SCENE*>(sc)->parts[i]; };
    s.Gfx_HideScenePart = [](void* sc, int32_t i) { static_cast<FAKE_SCENE*>(sc)->hidden.push_back(i); };
    s.Gfx_SetScenePartColour = [](void* sc, int32_t, uint32_t, uint32_t) { ++static_cast<FAKE_SCENE*>(sc)->coloured; };
    s.Gfx_PoseFloorScene = [](void* sc, int32_t) { ++static_cast<FAKE_SCENE*>(sc)->posed; };
    s.Gfx_DrawFloorScene = [](void* sc, void*, uint32_t, const void*, int32_t n) {
      ++static_cast<FAKE_SCENE*>(sc)->drawn;
      static_cast<FAKE_SCENE*>(sc)->drawn_vertices = n;
    };
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 0 ? g_scene->pressed : 0u; };
    MultiAnim_SetSeams(&s);
    StartLiveGame(21);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetCourtMode();
    g_scene = nullptr;
    GAME_START_TEST::TearDown();
  }
  FAKE_SCENE scene_;
};

TEST_F(CourtModesOverlay, TheSceneKeepsOnlyItsBasePartAndAnAverageOnlyPlayerIsNeverShown) {
  scene_.hidden.clear();
  MultiAnim_StartCourtMode(0);
  ASSERT_EQ(MultiAnim_IsOverlayReady(), 1);
  EXPECT_EQ(scene_.hidden.size(), scene_.parts.size() - 1);
  for (int32_t i : scene_.hidden) EXPECT_NE(scene_.parts[i], 0x6fd222e2u);

  // Every zone of every player average (the writer's players have hot ones).
  const match_fixture::TEAM_ROWS saved = match_fixture::Rows();
  for (std::vector<PLAYERDATA>& side : match_fixture::Rows().rows)
    for (PLAYERDATA& p : side)
      for (int32_t z = 1; z <= PLAYERDATA_HOT_ZONES; ++z) PlayerData_SetHotZoneLevel(&p, z, PLAYERDATA_ZONE_AVERAGE);
  // User 0 plays home, the offence, and presses the toggle.
  GameMode_SetUserSide(0, 1);
  Slot(Home(), 1)->controller->user_slot = 0;
  scene_.pressed = 1u << 1;
  EXPECT_EQ(MultiAnim_UpdateCourtOverlay(), 0) << "every zone reads average";
  EXPECT_EQ(MultiAnim_GetShownPlayer(), nullptr) << "turned off in the same frame";
  EXPECT_EQ(MultiAnim_GetCourtModeState()->selecting_user, -1);
  EXPECT_EQ(MultiAnim_AnyPlayerHasZones(), 0);
  EXPECT_EQ(scene_.coloured + scene_.posed, 0);
  MultiAnim_DrawCourtCircle(nullptr);
  EXPECT_EQ(scene_.drawn, 0) << "nothing shown, nothing drawn";
  Slot(Home(), 1)->controller->user_slot = -1;
  match_fixture::Rows() = saved;
}

// The five best of the game team's first twelve fill the lineup slots in
// order; a slot already filled keeps its player and a player already in a
// slot is not placed twice.
TEST_F(CourtModesParking, TheStartersAreTheBestOverallWithFilledSlotsKept) {
  StartLiveGame(29);
  TEAM_GAME_RECORD* team = Home();
  std::vector<PLAYERDATA*> ranked;
  for (PLAYERDATA* p = team->first_player_fn(); p && ranked.size() < 12; p = team->next_player_fn(p))
    ranked.push_back(p);
  ASSERT_EQ(ranked.size(), 12u);
  std::stable_sort(ranked.begin(), ranked.end(), [](const PLAYERDATA* a, const PLAYERDATA* b) {
    return RosterRecord_GetOverallFraction(a) > RosterRecord_GetOverallFraction(b);
  });
  ASSERT_GT(RosterRecord_GetOverallFraction(ranked[0]), RosterRecord_GetOverallFraction(ranked[5]));
  TeamCoachRecord* lineup = team->control;
  auto clear = [&] {
    for (PLAYERDATA*& p : lineup->requested) p = nullptr;
    lineup->request_count = 0;
  };
  clear();
  MultiAnim_PickStartersByOverall(team);
  for (int32_t s = 0; s < 5; ++s)
    EXPECT_EQ(RosterRecord_GetOverallFraction(lineup->requested[s]), RosterRecord_GetOverallFraction(ranked[s])) << s;
  EXPECT_EQ(lineup->request_count, 5);

  clear();
  lineup->requested[1] = ranked[11];  // slot 2 already filled
  lineup->requested[4] = ranked[0];   // the best already placed at slot 5
  lineup->request_count = 2;
  MultiAnim_PickStartersByOverall(team);
  EXPECT_EQ(lineup->requested[0], nullptr) << "the best is placed already";
  EXPECT_EQ(lineup->requested[1], ranked[11]);
  for (int32_t s = 2; s <= 3; ++s)
    EXPECT_EQ(RosterRecord_GetOverallFraction(lineup->requested[s]), RosterRecord_GetOverallFraction(ranked[s])) << s;
  EXPECT_EQ(lineup->requested[4], ranked[0]);
  EXPECT_EQ(lineup->request_count, 4);
  clear();
  MultiAnim_PickStartersByOverall(nullptr);
}

// Mode 2 remembers whether the user plays the offence (1) or the defence
// (2), and knows the first user's team; outside play type 3 option 2
// neither does anything.
TEST_F(CourtModesParking, ModeTwoArmsTheUsersSideAndKnowsHisTeam) {
  StartLiveGame(19);
  const int32_t saved_type = GameMode_GetPlayType(), saved_option = GameMode_GetPlayTypeOption();
  struct CASE {
    int32_t user_side;   // 1 home, 2 away
    int32_t home_offence;
    int32_t code;
  };
  const CASE cases[] = {{1, 1, 1}, {2, 1, 2}, {1, 0, 2}, {2, 0, 1}};
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(2);
  for (const CASE& c : cases) {
    MultiAnim_ResetForCourtModeC();
    GameMode_SetUserSide(4, c.user_side);
    Rules_GetState()->offence = c.home_offence ? Home() : Away();
    MultiAnim_ArmCourtMode2Side(4);
    EXPECT_EQ(MultiAnim_GetCourtMode2()->user, 4);
    EXPECT_EQ(MultiAnim_GetCourtMode2()->side, c.code) << c.user_side << " " << c.home_offence;
    TEAM_GAME_RECORD* mine = c.user_side == 1 ? Home() : Away();
    EXPECT_EQ(MultiAnim_IsCourtMode2UserTeam(Slot(mine, 1)), 1);
    EXPECT_EQ(MultiAnim_IsCourtMode2UserTeam(Slot(mine == Home() ? Away() : Home(), 1)), 0);
  }
  MultiAnim_ResetForCourtModeC();
  GameMode_SetUserSide(4, 0);
  MultiAnim_ArmCourtMode2Side(4);
  EXPECT_EQ(MultiAnim_GetCourtMode2()->user, -1) << "a user without a side arms nothing";
  GameMode_SetUserSide(4, 1);
  GameMode_SetPlayTypeOption(1);
  MultiAnim_ArmCourtMode2Side(4);
  EXPECT_EQ(MultiAnim_GetCourtMode2()->user, -1) << "only in option 2";
  EXPECT_EQ(MultiAnim_IsCourtMode2UserTeam(Slot(Home(), 1)), 0);
  GameMode_SetPlayType(saved_type);
  GameMode_SetPlayTypeOption(saved_option);
}

// In a match frame: the game start of play type 3 option 2 arms mode 2 and
// plays two a side (three places of each side vacant), whatever an earlier
// game left set. The parking sync keeps the last three of each side parked
// off the floor while the frames run, a parked player walked onto the floor
// going back in the frame it got there.
TEST_F(CourtModesParking, AModeTwoGameParksThreeASideAndKeepsThemOffTheFloorFrameByFrame) {
  const int32_t saved_type = GameMode_GetPlayType(), saved_option = GameMode_GetPlayTypeOption();
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(2);
  GameMode_SetAwayVacantPlaces(5);  // as a contest before it leaves them
  StartLiveGame(23);
  EXPECT_EQ(MultiAnim_GetCourtMode(), 2);
  EXPECT_EQ(MultiAnim_GetCourtMode2()->armed, 1);
  EXPECT_EQ(MultiAnim_IsOverlayReady(), 0) << "no floor scene ships";
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 3);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 3);
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  GAME_ACTOR* walker = Slot(Away(), 3);
  for (int32_t f = 0; f < 30; ++f) {
    if (f == 10) Place(walker, 100.0f, 200.0f);
    Player_StepGameFrame(1.0f / 60.0f);
    MultiAnim_UpdateCourtOverlay();  // the mode's frame update
    for (TEAM_GAME_RECORD* team : {Home(), Away()}) {
      for (int32_t slot = 1; slot <= 5; ++slot) {
        GAME_ACTOR* a = Slot(team, slot);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ((a->flags & MULTIANIM_PARKED) != 0, slot >= 3) << "frame " << f << " slot " << slot;
        if (slot < 3) continue;
        const float* p = a->physics->position;
        ASSERT_TRUE(std::fabs(p[0]) > 914.4f || std::fabs(p[2]) > 1584.96f) << "frame " << f << " slot " << slot;
      }
    }
    if (f == 10) {
      EXPECT_FLOAT_EQ(walker->physics->position[0], 13000.0f);
      EXPECT_FLOAT_EQ(walker->physics->position[2], -13000.0f * d) << "behind the offence's back";
    }
  }
  MultiAnim_ResetForCourtModeC();
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0) << "the restart's reset frees the places";
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 0);
  Player_StepGameFrame(1.0f / 60.0f);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    EXPECT_EQ(a->flags & MULTIANIM_PARKED, 0u) << "the sync brings everyone back";
  GameMode_SetPlayType(saved_type);
  GameMode_SetPlayTypeOption(saved_option);
}

}  // namespace court_modes_test
