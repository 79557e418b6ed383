/*
 * Resolves which uniform a team is showing and writes its colours, or a single display colour,
 * into scene node parameters. A team is first matched to a side of the running match; the side
 * then selects the game mode's chosen uniform, with the team's default uniform as fallback. The
 * three-colour path goes through that lookup, while the tint path asks for the team colour
 * directly and needs no uniform.
 */
#include "ui/text/team_colours.h"

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/uniform_lookup.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/scene_node.h"

namespace team_colours_local {

constexpr uint32_t kDefaults[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};

// 0 home, 1 away, -1 neither (or no match).
int32_t MatchSide(const TEAMDATA* team) {
  const RECORD_MATCH_SERVICES& m = RosterRecord_GetMatchServices();
  if (!m.is_match_active || !m.is_match_active()) return -1;
  const TEAMDATA* home = m.get_home_game_team ? m.get_home_game_team() : nullptr;
  const TEAMDATA* away = m.get_away_game_team ? m.get_away_game_team() : nullptr;
  // The caller has already refused a null team, so a null home or away from an absent getter can't
  // match here. Home is tested first and wins if both sides hold the same team.
  if (team == home || team == GameMode_GetHomeTeam()) return 0;
  if (team == away || team == GameMode_GetAwayTeam()) return 1;
  return -1;
}

}  // namespace team_colours_local

const UNIFORMDATA* GameText_TeamColourUniform(const TEAMDATA* team) {
  using namespace team_colours_local;
  if (!team) return nullptr;
  const int32_t side = MatchSide(team);
  const UNIFORMDATA* chosen = nullptr;
  if (side >= 0)
    chosen = RosterData_GetTeamUniformAt(team, side == 0 ? GameMode_GetHomeUniform() : GameMode_GetAwayUniform());
  // The fallback also serves side -1, which takes default uniform 0 just as the home side does;
  // only the away side takes 1.
  return chosen ? chosen : RosterData_GetDefaultTeamUniform(side == 1 ? 1 : 0, team);
}

void GameText_ApplyTeamColours(GFX_SCENE_NODE* node, const TEAMDATA* team, int32_t linear) {
  using namespace team_colours_local;
  if (!node) return;
  // All three handles are looked up before anything is written, so a node lacking one of them is
  // left untouched instead of partly coloured.
  for (uint32_t key : GAMETEXT_TEAM_COLOUR_PARAMETERS) {
    GFX_PARAMETER_HANDLE h;
    if (!Gfx_FindSceneParameter(node, key, &h)) return;
  }
  // These stay in place when the lookup gives no uniform, which includes a null team.
  uint32_t colours[3] = {kDefaults[0], kDefaults[1], kDefaults[2]};
  if (const UNIFORMDATA* uniform = GameText_TeamColourUniform(team)) {
    colours[0] = RosterRecord_GetUniformColour1(uniform);
    colours[1] = RosterRecord_GetUniformColour2(uniform);
    colours[2] = RosterRecord_GetUniformColour3(uniform);
  }
  const float* table = Gfx_SrgbToLinearTable();
  for (int32_t i = 0; i < 3; ++i) {
    float v[3];
    for (int32_t c = 0; c < 3; ++c) {
      // The shift runs 16, 8, 0, so the floats come out in red, green, blue order and the top byte
      // is ignored. 0xFF00FF00 gives 0, 255, 0, or 0.0, 1.0, 0.0 without the table. The mask keeps
      // the table index within 0..255.
      const uint32_t channel = colours[i] >> (16 - 8 * c) & 0xFFu;
      v[c] = linear ? table[channel] : static_cast<float>(channel) / 255.0f;
    }
    Gfx_SetSceneFloat3Parameter(node, GAMETEXT_TEAM_COLOUR_PARAMETERS[i], v[0], v[1], v[2]);
  }
}

void GameText_ApplyTeamColourToNode(GFX_SCENE_NODE* node, const TEAMDATA* team) {
  GFX_PARAMETER_HANDLE h;
  if (!node || !Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &h)) return;
  uint32_t current = 0;
  Gfx_ReadSceneParameter(h, &current);
  const uint32_t colour = team ? RosterRecord_GetTeamColor(team) : GAMETEXT_NO_TEAM_COLOUR;
  // Only the low 24 bits are replaced: a tint of 0x80123456 without a team becomes 0x805A5A5A.
  Gfx_WriteParameterColor(h, (current & 0xFF000000u) | (colour & 0x00FFFFFFu));
  node->pass_mask = 0xFFFFFFFFu;  // shown
}
