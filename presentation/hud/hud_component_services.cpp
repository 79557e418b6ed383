/*
 * Builds the table of functions through which the HUD components reach scenes, the camera, the
 * rules and the players, and keeps the one live copy of it. Existing functions are wired in
 * directly where they fit; small captureless lambdas fix arguments or add null checks for the
 * rest. Entries the default builder does not assign stay null, so a reader tests an entry before
 * calling it, as the marker heading and height do. The step functions at the end drive the two
 * player walks of the header's templates.
 */
#include "presentation/hud/hud_component_services.h"

#include <algorithm>
#include <cmath>

#include "camera/core/camera_system.h"
#include "camera/director/director_stories.h"
#include "presentation/replay/highlight_reel.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "engine/hash/name_hash.h"
#include "league/records/player_data.h"
#include "league/roster/roster_text.h"
#include "gameplay/players/order/match_teams.h"
#include "render/playermodel/match_player.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "presentation/overlay/scene_parts.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/hud/hud_components.h"
#include "presentation/overlay/drill_panel.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/game_links.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "ui/layout/layout.h"
#include "ui/menu/user_slots.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/core/game_ball.h"

namespace hud_component_services_local {

// The hash of the player's name text; 0 for a player without a name.
uint32_t NameHash(const PLAYERDATA* p) {
  char16_t name[ROSTERDATA_NAME_TEXT_CAPACITY];
  const char16_t* text = RosterData_GetPlayerNameText(p, name, ROSTERDATA_NAME_TEXT_CAPACITY);
  // An empty text gives 0 as well, which HasDuplicateName takes as nothing to compare; otherwise
  // two nameless players would count as duplicates.
  return text && text[0] ? Util_HashWideString(text, KZHASH_NO_LIMIT) : 0;
}

// Another of the team's twelve match players with the name and another id.
int32_t HasDuplicateName(GAME_ACTOR* a) {
  const PLAYERDATA* self = a ? Actor_GetPlayerRow(a) : nullptr;
  if (!self || !a->team) return 0;
  const uint32_t hash = NameHash(self);
  int32_t count = 0;
  const MATCH_PLAYER* players = Player_GetTeamMatchPlayers(a->team, &count);
  // A zero hash ends the loop before its first turn. The id is compared before the name, so the
  // player's own row cannot match itself and its text is not hashed again.
  for (int32_t i = 0; hash && players && i < count; ++i)
    if (players[i].row.unique_id != self->unique_id && NameHash(&players[i].row) == hash) return 1;
  return 0;
}

// Every node of the scene that has the part colour keeps its colour and
// takes the tint's alpha (the white of the tint leaves the colour as set).
void TintParts(GFX_SCENE_INSTANCE* scene, uint32_t argb) {
  GFX_SCENE_NODE* nodes = scene && scene->nodes ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    GFX_PARAMETER_HANDLE h{};
    float rgba[4] = {};
    // The colour is read first because the write covers all four floats, and red, green and blue
    // have to go back unchanged. A node without the parameter is passed over and the walk goes on.
    if (!Gfx_FindSceneParameter(&nodes[i], OVERLAY_PART_COLOUR_PARAMETER, &h) ||
        !Gfx_ReadParameterFloatsHandle(h, rgba, 4))
      continue;
    // Only the top byte of the tint is used: 0x80ffffff gives 128 / 255, about 0.5.
    rgba[3] = static_cast<float>(argb >> 24) / 255.0f;
    Gfx_WriteSceneParameter(h, rgba, 4);
  }
}

// The first node with the key decides: if it has no readable colour the answer is 0 and later
// nodes of the same name are not tried. The floats are stored red first and packed alpha first, so
// {1, 0.5, 0, 1} becomes 0xffff8000.
uint32_t PartColour(GFX_SCENE_INSTANCE* scene, uint32_t key) {
  GFX_SCENE_NODE* nodes = scene && scene->nodes ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i) {
    if (nodes[i].name_hash != key) continue;
    GFX_PARAMETER_HANDLE h{};
    float v[4] = {};
    if (!Gfx_FindSceneParameter(&nodes[i], OVERLAY_PART_COLOUR_PARAMETER, &h) || !Gfx_ReadParameterFloatsHandle(h, v, 4))
      return 0;
    // Clamped before scaling, so a value above 1 cannot spill into the neighbouring byte.
    const auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return byte(v[3]) << 24 | byte(v[0]) << 16 | byte(v[1]) << 8 | byte(v[2]);
  }
  return 0;
}

// The getter hands out a reference to this object, so a reference taken before a set reads the new
// entries afterwards.
HUD_COMPONENT_SERVICES g_services = Presentation_DefaultHudComponentServices();

}  // namespace hud_component_services_local

HUD_COMPONENT_SERVICES Presentation_DefaultHudComponentServices() {
  HUD_COMPONENT_SERVICES s;
  // The scene, texture and layout look-ups differ only in the resource type they ask for, and each
  // cast relies on that type matching its pointer.
  s.Presentation_FindHudScene = [](uint32_t name) {
    return static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  };
  s.Presentation_FindHudTexture = [](uint32_t name) {
    return static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
  };
  s.Presentation_FindHudLayout = [](uint32_t name) {
    return static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  };
  // The overlay's scene-part helpers colour, show, texture and pose the markers.
  s.Overlay_SetScenePartEnabled = &Overlay_SetScenePartEnabled;
  s.Overlay_SetScenePartColour = &Overlay_SetScenePartColour;
  s.Overlay_SetScenePartTexture = &Overlay_SetScenePartTexture;
  s.Overlay_SetScenePartUv = &Overlay_SetScenePartUv;
  s.Overlay_SetScenePartOffset = &Overlay_SetScenePartOffset;
  s.Overlay_PoseSceneScaled = &Overlay_PoseSceneScaled;
  s.Overlay_PoseSceneRotated = &Overlay_PoseSceneRotated;
  s.Overlay_SetScenePartsTint = &hud_component_services_local::TintParts;
  s.Overlay_GetScenePartColour = &hud_component_services_local::PartColour;
  // The scene as it stands (time 0, no turn), scaled and moved on top of
  // its parts' own transforms.
  s.Arena_DrawSceneInstance = [](GFX_SCENE_INSTANCE* scene, float scale, const KZVECTOR4* offset) {
    Overlay_PoseSceneScaled(scene, 0.0f, scale, 0, offset);
  };
  s.Camera_GetCurrentPosition = &Camera_GetEyePosition;
  s.Camera_GetCurrentHeading = &Camera_GetHeading;
  s.Player_HasDuplicateName = &hud_component_services_local::HasDuplicateName;
  s.VelkoMenu_HasLocalUserSlot = [](int32_t slot) { return VelkoMenu_GetLocalUserSlot(slot) ? 1 : 0; };
  s.Replay_IsReelPlaying = &Replay_IsReelPlaying;
  s.Camera_IsDirectorActive = &Camera_IsDirectorActive;
  // No current ball answers null, just as a ball whose holder is null does.
  s.Ball_GetCurrentHolder = [] {
    GAME_BALL* b = Ball_GetCurrentBall();
    return b ? b->holder : nullptr;
  };
  // Live play's answer; the replay's data takes over once replays record.
  s.Overlay_GetActorPosition = [](GAME_ACTOR* a, int32_t, KZVECTOR4* out) {
    *out = a && a->physics ? KZVECTOR4{a->physics->position[0], a->physics->position[1], a->physics->position[2], 1.0f}
                           : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
  };
  s.GameMode_GetLeagueMode = &GameMode_GetLeagueMode;
  s.GameMode_GetPlayVariant = &GameMode_GetPlayVariant;
  s.Util_IsPlayType4Or5 = &Util_IsPlayType4Or5;
  s.GameType_TestRuleBit = &GameType_TestRuleBit;
  s.CourtEval_IsDrillFlag2Set = &CourtEval_IsDrillFlag2Set;
  // The records are compared by address, so the caller passes the match's own team record and not
  // a copy.
  s.Rules_IsOffence = [](const TEAM_GAME_RECORD* team) {
    const RULES_STATE* r = Rules_GetState();
    return r && team && r->offence == team ? 1 : 0;
  };
  s.Player_GetRating = [](GAME_ACTOR* a, int32_t index) {
    PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    return g ? Player_GetRating(g, index) : 0;
  };
  s.TeamAI_InterpolateRating = &TeamAI_InterpolateRating;
  // The geometry function answers the squared distance, while this entry promises the plain one.
  s.Ball_GetDistanceToAttackedBasket = [](GAME_ACTOR* a) {
    return std::sqrt(Player_DistanceToBasketSquared(a));
  };
  // Turbo reads sprint_energy and the fatigue entry below reads energy, two separate fields of the
  // same game state.
  s.Player_GetTurboLevel = [](GAME_ACTOR* a) {
    const PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    return g ? g->sprint_energy : 0.0f;
  };
  s.Player_GetFatigueLevel = [](GAME_ACTOR* a) {
    const PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    return g ? g->energy : 0.0f;
  };
  return s;
}

// The whole table is replaced, so an entry the caller left empty becomes empty here too. To change
// one entry, copy the current or default table, alter it and set it back.
void Presentation_SetHudComponentServices(const HUD_COMPONENT_SERVICES& services) {
  hud_component_services_local::g_services = services;
}
const HUD_COMPONENT_SERVICES& Presentation_GetHudComponentServices() {
  return hud_component_services_local::g_services;
}

GAME_ACTOR* Presentation_FirstCourtPlayer() {
  GAME_ACTOR* a = Overlay_GetFirstCourtActor();
  return a && Overlay_GetActorPlayer(a) ? a : nullptr;
}

// `walked` counts the players visited so far, the given actor included. The walk passes 1 after
// its first player and 10 after its tenth, where the cap ends it even if the list goes on.
GAME_ACTOR* Presentation_NextCourtPlayer(GAME_ACTOR* actor, int32_t walked) {
  if (walked >= PRESENTATION_HUD_SLOTS) return nullptr;
  GAME_ACTOR* a = Overlay_GetNextCourtActor(actor);
  return a && Overlay_GetActorPlayer(a) ? a : nullptr;
}

GAME_ACTOR* Presentation_FirstListPlayer() { return Actor_GetFirstPlayer(); }

// The kind is tested before the cast because the link to the next player belongs to the player
// type. This walk has no cap and ends where the links do.
GAME_ACTOR* Presentation_NextListPlayer(GAME_ACTOR* actor) {
  return actor && actor->kind == ACTOR_KIND_PLAYER ? Actor_AsPlayer(actor)->next_of_kind : nullptr;
}

// The sum is not wrapped: a camera heading of 60000 gives 90037, which is 24501 once cut to 16
// bits. Without a heading entry the result is 30037.
int32_t Presentation_GetMarkerHeading() {
  const HUD_COMPONENT_SERVICES& s = Presentation_GetHudComponentServices();
  return (s.Camera_GetCurrentHeading ? s.Camera_GetCurrentHeading() : 0) + 30037;
}

// Each higher user index sits 0.05 lower, so markers of different users over one spot differ in
// height. Index 0 gives 0.5 + 2 = 2.5 in an ordinary game and index 3 gives 2.35; the value -1 for
// no user still works and gives 2.55.
float Presentation_GetMarkerHeight(int32_t user_index) {
  const HUD_COMPONENT_SERVICES& s = Presentation_GetHudComponentServices();
  float h = static_cast<float>(10 - user_index) * 0.05f + (s.Util_IsPlayType4Or5 && s.Util_IsPlayType4Or5() ? 5.0f : 2.0f);
  if (s.MultiAnim_IsMarkerLiftOn && s.MultiAnim_IsMarkerLiftOn()) h += 3.0f;
  return h;
}
