// A team's three uniform colours on a scene node's team-colour parameters.
// Inside a match (or while one is being started) the match's home and away
// teams wear the uniforms the game mode chose for them; any other team, or
// a side whose chosen uniform is missing, wears its default uniform of its
// side. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_NODE;
struct TEAMDATA;
struct UNIFORMDATA;

constexpr uint32_t GAMETEXT_TEAM_COLOUR_PARAMETERS[3] = {0xf8af546bu, 0x7d5a038fu, 0x395322deu};

// The uniform whose colours the team shows; null without a team or
// uniform.
const UNIFORMDATA* GameText_TeamColourUniform(const TEAMDATA* team);
// Nothing unless the node has all three parameters. Without a team the
// colours are red, green and blue. Each colour is written as three floats:
// with `linear` through the sRGB-to-linear table, else channel / 255.
void GameText_ApplyTeamColours(GFX_SCENE_NODE* node, const TEAMDATA* team, int32_t linear);

constexpr uint32_t GAMETEXT_TINT_PARAMETER = 0x9015351Fu;
constexpr uint32_t GAMETEXT_NO_TEAM_COLOUR = 0xFF5A5A5Au;
// The node's tint keeps its alpha and takes the team's display colour
// (grey without a team) and the node is shown; nothing for a node without
// a tint.
void GameText_ApplyTeamColourToNode(GFX_SCENE_NODE* node, const TEAMDATA* team);
