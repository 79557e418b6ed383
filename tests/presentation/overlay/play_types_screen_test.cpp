// The player play types screen over the small roster's rows: the four
// slots' bits, the step's wrap, the write guard, the online franchise's
// working copy and its leave dialog, and the diagram points' mapping.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "presentation/overlay/menus/play_diagram.h"
#include "presentation/overlay/menus/play_types_screen.h"
#include "tests/league/small_roster_fixture.h"

namespace play_types_screen_test {

// Drives the play types screen through its own calls over a real small roster, while the rest of
// the game is replaced by function pointers in one global service table. The lambdas put there
// capture nothing, so they read their answers from the global world and leave their counts in it,
// and SetUp renews it before each test. A test adjusts world or a service, enters the screen,
// steps it, and then compares the screen state, the player's bits and what world recorded.
// Entering has to come before stepping, because it picks the team and the player row the steps act
// on.
struct WORLD {
  int32_t online = 0;
  // With 2 the leave dialog keeps the user on the screen and Leave returns 0; with 1 the edits are
  // sent and Leave returns 1.
  int32_t answer = 2;
  int32_t dialogs = 0;
  int32_t requests = 0;
  int32_t sent_first_slot = -1;
  // Stays at -1 until soundtrack slot 1 is written, which tells no write apart from a write of 0.
  int32_t pending = -1;
  TEAMDATA team{};
};
WORLD world;

class PlayTypes : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    world = WORLD{};
    // A team listing the roster's first three players.
    for (int32_t i = 0; i < 3; ++i) world.team.players[i] = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i);
    world.team.player_count = 3;
    PLAY_TYPES_SERVICES& s = Overlay_GetPlayTypesServices();
    s = PLAY_TYPES_SERVICES{};
    // The cast fixes the lambda's return type: a function pointer returning TEAMDATA* would not
    // convert to one returning const TEAMDATA*.
    s.screen_team = [] { return static_cast<const TEAMDATA*>(&world.team); };
    s.is_online_franchise = [] { return world.online; };
    s.three_way_dialog = [](const PLAYERDATA*) {
      ++world.dialogs;
      return world.answer;
    };
    s.OnlineFranchiseSetPlayerPlayTypesRequest = [](const TEAMDATA*, const int32_t v[][PLAY_TYPES_SLOTS], int32_t n) {
      ++world.requests;
      // Keeps just the first slot of the first row sent, or -1 for a request with no rows.
      world.sent_first_slot = n > 0 ? v[0][0] : -1;
    };
    s.Audio_SetSoundtrackSlot = [](int32_t slot, int32_t value) {
      if (slot == 1) world.pending = value;
    };
  }
  void TearDown() override {
    Overlay_GetPlayTypesServices() = PLAY_TYPES_SERVICES{};
    SMALL_ROSTER::TearDown();
  }
  static PLAYERDATA* Player(int32_t i) { return Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i); }
  // Reads the raw word at a byte offset, so a test can see the bits around a slot as well as the
  // slot. The memcpy avoids an aliasing or alignment problem.
  static uint32_t Word(const PLAYERDATA* p, uint32_t byte) {
    uint32_t w;
    std::memcpy(&w, reinterpret_cast<const uint8_t*>(p) + byte, 4);
    return w;
  }
};

TEST_F(PlayTypes, SlotsKeepTheirBitsAndStepWithWrap) {
  PLAYERDATA* p = Player(0);
  // Fills the bits around the slots with ones so that a write reaching too far shows up as a
  // cleared bit. The first mask leaves out bits 25-30 of word 172, the second the low 12 bits of
  // word 176.
  const uint32_t w172 = Word(p, 172) | 0x81FFFFFFu, w176 = Word(p, 176) | 0xFFFFF000u;
  std::memcpy(reinterpret_cast<uint8_t*>(p) + 172, &w172, 4);
  std::memcpy(reinterpret_cast<uint8_t*>(p) + 176, &w176, 4);
  // Four different values, so a slot that overwrote another would be caught; 8 also needs the
  // fourth bit of its field.
  const int32_t values[4] = {3, 5, 7, 8};
  for (int32_t slot = 0; slot < 4; ++slot) Overlay_SetPlayerPlayTypeBits(p, slot, values[slot]);
  for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(Overlay_GetPlayerPlayType(p, slot), values[slot]) << slot;
  EXPECT_EQ(Word(p, 172), (w172 & ~(0xFu << 25)) | 3u << 25) << "only bits 25-28";
  EXPECT_EQ(Word(p, 176) & 0xFFFFF000u, 0xFFFFF000u);
  EXPECT_EQ(Overlay_GetPlayTypeNameText(4), 0x5D508C04u);

  for (int32_t slot = 0; slot < 4; ++slot) Overlay_SetPlayerPlayTypeBits(p, slot, 0);
  Overlay_PlayTypesEnter();
  ASSERT_EQ(Overlay_GetPlayTypesState().current, 0);
  Overlay_PlayTypesStepSlot(0, -1);
  EXPECT_EQ(Overlay_GetPlayerPlayType(p, 0), 8) << "0 previous gives 8";
  EXPECT_EQ(Overlay_GetPlayTypesState().changed, 1);
  // The value is back at 0 after this step, but the change still counts: leaving marks the
  // soundtrack slot below.
  Overlay_PlayTypesStepSlot(0, 1);
  EXPECT_EQ(Overlay_GetPlayerPlayType(p, 0), 0) << "8 next gives 0";
  // A write-locked roster keeps the slot.
  RosterData_PushWriteLock(1);
  Overlay_PlayTypesStepSlot(1, 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(Overlay_GetPlayerPlayType(p, 1), 0);
  // Players wrap both ways.
  Overlay_PlayTypesPreviousPlayer();
  // Going back from player 0 lands on 2 because the team lists three players.
  EXPECT_EQ(Overlay_GetPlayTypesState().current, 2);
  Overlay_PlayTypesNextPlayer();
  EXPECT_EQ(Overlay_GetPlayTypesState().current, 0);
  EXPECT_EQ(Overlay_PlayTypesLeave(), 1);
  EXPECT_EQ(world.dialogs, 0);
  EXPECT_EQ(world.pending, 1) << "a change marks soundtrack slot 1";
}

TEST_F(PlayTypes, TheOnlineFranchiseCollectsOnACopyAndAsksOnlyAfterAChange) {
  world.online = 1;
  PLAYERDATA* p = Player(0);
  Overlay_SetPlayerPlayTypeBits(p, 0, 2);
  Overlay_PlayTypesEnter();
  EXPECT_EQ(Overlay_PlayTypesLeave(), 1) << "no change: no dialog";
  EXPECT_EQ(world.dialogs, 0);
  EXPECT_EQ(world.pending, -1);

  // Entering again starts a new edit after the first visit has been left. Slot 0 goes from 2 to 3
  // on the copy alone.
  Overlay_PlayTypesEnter();
  Overlay_PlayTypesStepSlot(0, 1);
  EXPECT_EQ(Overlay_GetPlayerPlayType(Overlay_GetPlayTypesRow(), 0), 3) << "the working copy";
  EXPECT_EQ(Overlay_GetPlayerPlayType(p, 0), 2) << "the roster row untouched";
  EXPECT_EQ(Overlay_PlayTypesLeave(), 0) << "stay";
  EXPECT_EQ(world.dialogs, 1);
  // The refused leave kept the edit alive, so the same change can be sent now without entering
  // again.
  world.answer = 1;
  EXPECT_EQ(Overlay_PlayTypesLeave(), 1);
  EXPECT_EQ(world.requests, 1);
  EXPECT_EQ(world.sent_first_slot, 3);
  EXPECT_EQ(Overlay_GetPlayerPlayType(p, 0), 2) << "still untouched: the server applies it";
}

TEST_F(PlayTypes, TheTeamFollowsTheSituationAndStepsOnlyWhereItMay) {
  // Static because the capture-free lambdas below must reach it, and cleared because it would
  // outlive a repeated run of the test.
  static std::vector<int32_t> sounds;
  sounds.clear();
  PLAY_TYPES_SERVICES& s = Overlay_GetPlayTypesServices();
  // Without a team from the screen, the choice falls to the match, the franchise or the first team
  // of the given kinds.
  s.screen_team = nullptr;
  s.play_list_sound = [](int32_t n) { sounds.push_back(n); };
  static int32_t mode, in_match;
  mode = 0, in_match = 0;
  s.GameMode_GetLeagueMode = [] { return mode; };
  s.Main_GetActiveMatch = [] { return in_match; };
  s.in_match_team = [] { return 1; };
  // Answers -1 for a mask other than 5, so asking for the wrong kinds would show in team_index.
  s.GameMode_GetFirstTeamOfKinds = [](uint32_t mask) { return mask == 5 ? 0 : -1; };
  s.GameMode_GetNextTeamOfKinds = [](int32_t t, uint32_t) { return t == 0 ? 1 : 0; };
  s.GameMode_GetPreviousTeamOfKinds = [](int32_t t, uint32_t) { return t == 0 ? 1 : 0; };
  s.Franchise_GetUserTeam = [] { return 1; };
  s.Franchise_CountUserTeams = [] { return 1; };
  s.Franchise_NextUserTeam = [](int32_t) { return 0; };
  s.Franchise_PreviousUserTeam = [](int32_t) { return 0; };
  Overlay_PlayTypesEnter();
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 0) << "otherwise: the first team of kinds 5";
  Overlay_PlayTypesStepTeam(1);
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 1);
  EXPECT_EQ(sounds, std::vector<int32_t>{2});
  in_match = 1;
  Overlay_PlayTypesEnter();
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 1) << "in a match: the opener's side";
  // The next-team service would answer 0 for team 1, so staying at 1 shows that the step was
  // refused.
  Overlay_PlayTypesStepTeam(1);
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 1) << "no steps in a match";
  in_match = 0;
  mode = 1;
  Overlay_PlayTypesEnter();
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 1) << "the franchise's user team";
  Overlay_PlayTypesStepTeam(-1);
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 1) << "one user team: no step";
  // With a second user team the same backward step goes through and takes the previous user team,
  // 0.
  s.Franchise_CountUserTeams = [] { return 2; };
  Overlay_PlayTypesStepTeam(-1);
  EXPECT_EQ(Overlay_GetPlayTypesState().team_index, 0);
}

TEST_F(PlayTypes, DiagramPointsMapPerCentIntoTheDiagram) {
  const struct {
    int32_t type, n;
    float x, y;
  } cases[] = {{0, 0, 0.0f, 520.0f}, {6, 3, 350.0f, 1495.0f}, {4, 5, 280.0f, 0.0f}};
  for (const auto& c : cases) {
    float at[2];
    Overlay_GetPlayTypesDiagramPoint(c.type, c.n, at);
    EXPECT_NEAR(at[0], c.x, 1e-3f) << c.type;
    EXPECT_NEAR(at[1], c.y, 1e-3f) << c.type;
  }
  // Page 1's row 2 is play type 6: its ball last, at depth 20.
  static std::vector<float> placed;
  placed.clear();
  PLAY_DIAGRAM_SERVICES& d = Overlay_GetPlayDiagramServices();
  // Records the fourth dot and the ball in the order they are placed, three floats each, so the
  // comparison checks the order too.
  d.place_element = [](uint32_t e, float x, float y, float depth) {
    if (e == PLAY_DIAGRAM_BALL || e == PLAY_DIAGRAM_DOTS[3]) placed.insert(placed.end(), {x, y, depth});
  };
  Overlay_PlayTypesEnter();
  Overlay_PlayTypesNextPage();
  Overlay_PlayTypesShowDiagram(2);
  // The dot's 350 and 1495 are the point that type 6, n 3 maps to in the table above; the ball
  // follows with its own depth of 20.
  const std::vector<float> want = {350.0f, 1495.0f, 12.0f, 280.0f, 65.0f, 20.0f};
  ASSERT_EQ(placed.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(placed[i], want[i], 1e-3f) << i;
  // The diagram services are a separate global table that TearDown does not reset.
  d = PLAY_DIAGRAM_SERVICES{};
}

}  // namespace play_types_screen_test
