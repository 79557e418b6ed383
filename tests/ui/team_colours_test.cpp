// A team's three uniform colours on a node's team-colour parameters: which
// uniform a team wears inside and outside a match, the defaults without a
// team, the sRGB conversion and a node without all three parameters.
#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/scene_node.h"
#include "tests/league/roster_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "tools/roster/roster_writer.h"
#include "ui/text/team_colours.h"

namespace team_colours_test {

// Node 0 carries the three colour parameters (float4 at 0, 16, 32), node 1
// only the first two.
scene_writer::SCENE ColourScene() {
  scene_writer::SCENE s;
  for (int32_t with = 3; with >= 2; --with) {
    scene_writer::DEFINITION d;
    d.name_hash = 0x100u + static_cast<uint32_t>(with);
    d.data_size = 48;
    for (int32_t i = 0; i < with; ++i) {
      scene_writer::PARAMETER p;
      p.name_hash = GAMETEXT_TEAM_COLOUR_PARAMETERS[i];
      p.type_hash = 0x0f14fd0cu;
      p.flags = scene_writer::Flags(0, 1);
      p.stride = 16;
      p.value_offset = static_cast<uint16_t>(16 * i);
      p.format = 0x00c30204u;
      d.parameters.push_back(p);
    }
    s.definitions.push_back(d);
  }
  // Node 2: a tint alone.
  scene_writer::DEFINITION tint;
  tint.name_hash = 0x104u;
  tint.data_size = 16;
  scene_writer::PARAMETER t;
  t.name_hash = GAMETEXT_TINT_PARAMETER;
  t.type_hash = 0x0f14fd0cu;
  t.flags = scene_writer::Flags(0, 1);
  t.stride = 16;
  t.format = 0x00c30204u;
  tint.parameters.push_back(t);
  s.definitions.push_back(tint);
  for (int32_t i = 0; i < 3; ++i) {
    scene_writer::NODE n;
    n.name_hash = 0x200u + static_cast<uint32_t>(i);
    n.definition = i;
    n.data.assign(i == 2 ? 16 : 48, 0);
    s.nodes.push_back(n);
  }
  return s;
}

int32_t g_active = 0;
TEAMDATA* g_home = nullptr;

class TeamColours : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_Init();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    kept_match = RosterRecord_GetMatchServices();
    static const RECORD_MATCH_SERVICES match = {[] { return g_active; }, [] { return g_home; },
                                                []() -> TEAMDATA* { return nullptr; }};
    RosterRecord_SetMatchServices(&match);
    kept_uniform = GameMode_GetHomeUniform();
  }
  void TearDown() override {
    RosterRecord_SetMatchServices(&kept_match);
    GameMode_SetHomeUniform(kept_uniform);
    g_active = 0;
    g_home = nullptr;
    RosterData_Init();
  }
  // The three colours as the node holds them.
  static void Read(GFX_SCENE_NODE* node, float out[3][4]) {
    for (int32_t i = 0; i < 3; ++i) {
      GFX_PARAMETER_HANDLE h;
      ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TEAM_COLOUR_PARAMETERS[i], &h));
      Gfx_ReadParameterFloatsHandle(h, out[i], 4);
    }
  }
  static void ExpectColours(GFX_SCENE_NODE* node, const uint32_t colours[3], int32_t linear) {
    float v[3][4];
    Read(node, v);
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t c = 0; c < 3; ++c) {
        const uint32_t channel = colours[i] >> (16 - 8 * c) & 0xFFu;
        const float want = linear ? Gfx_SrgbToLinearTable()[channel] : static_cast<float>(channel) / 255.0f;
        EXPECT_FLOAT_EQ(v[i][c], want) << "colour " << i << " channel " << c;
      }
  }
  static void Colours(const UNIFORMDATA* u, uint32_t out[3]) {
    for (int32_t i = 0; i < 3; ++i) out[i] = RosterRecord_GetUniformPartColor(u, i);
  }
  RECORD_MATCH_SERVICES kept_match{};
  int32_t kept_uniform = 0;
};

TEST_F(TeamColours, EachTeamWearsItsUniformsColoursAndTheMatchsHomeSideItsChosenOne) {
  scene_fixture::BOUND_SCENE s(ColourScene());
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* node = s.Node(0);
  TEAMDATA* team = RosterData_GetTeam(0);
  ASSERT_NE(team, nullptr);
  ASSERT_GE(RosterData_CountUniformsOfTeam(team), 2);
  uint32_t home_default[3], second[3];
  Colours(RosterData_GetDefaultTeamUniform(0, team), home_default);
  Colours(RosterData_GetTeamUniformAt(team, 1), second);
  ASSERT_NE(std::memcmp(home_default, second, sizeof second), 0) << "two uniforms of different colours";

  // No team: red, green, blue.
  const uint32_t defaults[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  GameText_ApplyTeamColours(node, nullptr, 0);
  ExpectColours(node, defaults, 0);
  // Outside a match every team wears its default home uniform, linear or not.
  for (int32_t linear : {0, 1}) {
    GameText_ApplyTeamColours(node, team, linear);
    ExpectColours(node, home_default, linear);
  }
  // Inside a match the home side wears the uniform the game mode chose.
  g_active = 1;
  g_home = team;
  GameMode_SetHomeUniform(1);
  EXPECT_EQ(GameText_TeamColourUniform(team), RosterData_GetTeamUniformAt(team, 1));
  GameText_ApplyTeamColours(node, team, 0);
  ExpectColours(node, second, 0);
  // A choice that names no uniform falls back to the side's default.
  GameMode_SetHomeUniform(99);
  GameText_ApplyTeamColours(node, team, 0);
  ExpectColours(node, home_default, 0);
  // A team that plays in neither side of the match wears its default too.
  TEAMDATA* other = RosterData_GetTeam(5);
  EXPECT_EQ(GameText_TeamColourUniform(other), RosterData_GetDefaultTeamUniform(0, other));
}

TEST_F(TeamColours, ANodeWithoutAllThreeParametersIsLeftAlone) {
  scene_fixture::BOUND_SCENE s(ColourScene());
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* node = s.Node(1);
  const uint32_t count = node->change_count;
  GameText_ApplyTeamColours(node, RosterData_GetTeam(0), 1);
  GameText_ApplyTeamColours(nullptr, RosterData_GetTeam(0), 1);
  EXPECT_EQ(node->change_count, count);
}

TEST_F(TeamColours, ATintTakesTheTeamsDisplayColourAndKeepsItsAlpha) {
  scene_fixture::BOUND_SCENE s(ColourScene());
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* node = s.Node(2);
  GFX_PARAMETER_HANDLE h;
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &h));
  Gfx_WriteParameterColor(h, 0x80102030u);
  uint32_t got = 0;
  TEAMDATA* team = RosterData_GetTeam(0);
  GameText_ApplyTeamColourToNode(node, team);
  Gfx_ReadSceneParameter(h, &got);
  EXPECT_EQ(got, 0x80000000u | (RosterRecord_GetTeamColor(team) & 0x00FFFFFFu));
  GameText_ApplyTeamColourToNode(node, nullptr);
  Gfx_ReadSceneParameter(h, &got);
  EXPECT_EQ(got, 0x805A5A5Au) << "grey without a team";
  // The colour nodes have no tint: nothing changes.
  const uint32_t count = s.Node(0)->change_count;
  GameText_ApplyTeamColourToNode(s.Node(0), team);
  EXPECT_EQ(s.Node(0)->change_count, count);
}

}  // namespace team_colours_test
