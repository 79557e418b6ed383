// The overlays' material side: what an overlay scene's or layout's
// material shows (a player's portrait or live render, a team's logo, name
// art or colours, a rendered layout, the special-day logo), the ten live
// player renders and their 68 presets, the UI runtime's material requests
// and the binding callbacks layouts and scene material tables use. Results
// of a material request: 0 set, 1 still pending, 2 not applicable. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/render_requests.h"

struct GFX_SCENE_NODE;
struct GFX_TEXTURE;
class KZUIDATABASE;
struct MENU_ELEMENT_CONTEXT;
struct OVERLAY_ELEMENT;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t OVERLAY_MATERIAL_SET = 0;
constexpr int32_t OVERLAY_MATERIAL_PENDING = 1;
constexpr int32_t OVERLAY_MATERIAL_NOT_APPLICABLE = 2;

// Material kinds.
constexpr int32_t OVERLAY_MATERIAL_PORTRAIT = 0;
constexpr int32_t OVERLAY_MATERIAL_LIVE_RENDER = 1;
constexpr int32_t OVERLAY_MATERIAL_TEAM_LOGO = 2;
constexpr int32_t OVERLAY_MATERIAL_TEAM_COLOUR = 3;
constexpr int32_t OVERLAY_MATERIAL_TEAM_COLOUR2 = 4;
constexpr int32_t OVERLAY_MATERIAL_TEAM_NAME = 5;
constexpr int32_t OVERLAY_MATERIAL_RENDERED_LAYOUT = 7;

constexpr uint32_t OVERLAY_INVALID_NAME = Util_HashNameConst("INVALID");
constexpr uint32_t OVERLAY_TINT_PARAMETER = 0x9015351Fu;
constexpr uint32_t OVERLAY_GREY_TEAM_COLOUR = 0xFF5A5A5Au;
constexpr uint32_t OVERLAY_MODEL_SCENE_TYPE = 0x60900D71u;
constexpr int32_t OVERLAY_LIVE_RENDERS = 10;
constexpr int32_t OVERLAY_RENDER_PRESETS = 68;

// Values of a material request's node.
constexpr uint32_t OVERLAY_PARAMETER_NAME_VALUE = 0x788B6D58u;
constexpr uint32_t OVERLAY_SUBJECT_NAME_VALUE = 0xEC28707Cu;
constexpr uint32_t OVERLAY_MATERIAL_TYPE_VALUE = 0x9B7024CEu;
constexpr uint32_t OVERLAY_ANIMATION_VALUE = Util_HashNameConst("Animation");
constexpr uint32_t OVERLAY_COLOUR_NAME_VALUE = Util_HashNameConst("Parameter");
constexpr uint32_t OVERLAY_RENDER_WIDTH_VALUE = Util_HashNameConst("RenderWidth");
constexpr uint32_t OVERLAY_RENDER_HEIGHT_VALUE = Util_HashNameConst("RenderHeight");
constexpr uint32_t OVERLAY_RENDER_KEEP_VALUE = 0x3E27139Du;
constexpr uint32_t OVERLAY_RESOLVED_VALUE = 0x656AC9CDu;
constexpr uint32_t OVERLAY_ENABLE_MATERIAL_VALUE = Util_HashNameConst("EnableMaterial");
constexpr uint32_t OVERLAY_MATERIAL_FLAG_VALUE = 0xA4537ABAu;
constexpr uint32_t OVERLAY_HOLIDAY_GAME_VALUE = Util_HashNameConst("HolidayGame");
constexpr uint32_t OVERLAY_HOLIDAY_FEATURED = 0x4747584Bu;
// Material types.
constexpr uint32_t OVERLAY_TYPE_PORTRAIT = Util_HashNameConst("PlayerPortrait");
constexpr uint32_t OVERLAY_TYPE_LIVE_RENDER = 0x24E3107Bu;
constexpr uint32_t OVERLAY_TYPE_TEAM_LOGO = Util_HashNameConst("TeamLogo");
constexpr uint32_t OVERLAY_TYPE_TEAM_COLOUR = Util_HashNameConst("TeamColor");
constexpr uint32_t OVERLAY_TYPE_TEAM_NAME = Util_HashNameConst("TeamName");
constexpr uint32_t OVERLAY_TYPE_SCENE_RENDER = Util_HashNameConst("SceneRender");
constexpr uint32_t OVERLAY_TYPE_HOLIDAY_LOGO = 0x6E6E6894u;
constexpr uint32_t OVERLAY_TYPE_CLEAR = 0x465F99E2u;

// A preset of the live renders: its model scene and render size.
struct OVERLAY_RENDER_PRESET {
  uint32_t name_hash;
  uint32_t scene_hash;
  int32_t width, height;
};
// Rows 1..68; null outside.
const OVERLAY_RENDER_PRESET* Overlay_GetRenderPreset(int32_t index);
// The row of a preset name, 0 when not listed.
int32_t Overlay_FindRenderPreset(uint32_t name_hash);
// The current preset index (values outside 0..68 are stored as 0).
void Overlay_SetLivePreset(int32_t index);
int32_t Overlay_GetLivePreset();

struct OVERLAY_LIVE_RENDER {
  OVERLAY_ELEMENT* element;
  const void* key;
  const PLAYERDATA* player;
  int32_t preset;
  int32_t in_use;
  void* scene;  // the preset's model scene, once found
  OVERLAY_RENDER_REQUEST request;
};
const OVERLAY_LIVE_RENDER& Overlay_GetLiveRender(int32_t slot);

// What the material side asks of others: the team's name art (the game
// texts'), the model loader's request of a missing model scene, the
// player-model steps of a live render (show the player's model in the
// scene, pose and draw it with the preset's camera and light into the
// request's target, hide it), and the other share's material handler.
struct OVERLAY_MATERIAL_SERVICES {
  GFX_TEXTURE* (*GameText_FindTeamNameTexture)(const TEAMDATA* team) = nullptr;
  void (*PlayerModel_RequestScene)(uint32_t scene_hash) = nullptr;
  void (*PlayerModel_ShowPresetModel)(void* scene, const PLAYERDATA* player) = nullptr;
  void (*PlayerModel_DrawPresetModel)(void* scene, const PLAYERDATA* player, const OVERLAY_RENDER_PRESET* preset,
                                OVERLAY_RENDER_REQUEST* request) = nullptr;
  void (*PlayerModel_HidePresetModel)(void* scene) = nullptr;
  // The replay capture module's state flag the replay-flag binding reads.
  int32_t (*Replay_GetOverlayFlag)() = nullptr;
  int32_t (*Overlay_HandleScorebugMaterial)(GFX_SCENE_NODE* material, uint32_t request, const PLAYERDATA* player,
                                            const TEAMDATA* team) = nullptr;
};
void Overlay_SetMaterialServices(const OVERLAY_MATERIAL_SERVICES* services);
const OVERLAY_MATERIAL_SERVICES& Overlay_GetMaterialServices();

// Writes the colour into the first of the material's colour parameters
// (the tint, the given name, the first team colour; from the given name
// when there is one): the lower 24 bits from the colour, the alpha from the
// parameter's current value when keep_alpha is 0, else from the colour.
// The material is marked unresolved (result word -1). 0 when the material
// has none of them.
int32_t Overlay_SetMaterialColor(GFX_SCENE_NODE* material, uint32_t colour, int32_t keep_alpha, uint32_t parameter);
// Gives the material its texture or colour by kind (0-7); without a team
// the player's own. `extra` is the colour parameter's name (kinds 3, 4)
// or the layout hash (kind 7).
int32_t Overlay_SetMaterialTexture(GFX_SCENE_NODE* material, int32_t kind, const PLAYERDATA* player,
                                   const TEAMDATA* team, uint32_t extra);

// The live render of the key: its texture once rendered, null while
// pending, when the preset is unknown or all ten slots are in use.
GFX_TEXTURE* Overlay_RequestLiveRender(const void* key, int32_t preset, const PLAYERDATA* player);
// The live renders of the player, of the element, or (both null) all.
void Overlay_CancelLiveRenders(const OVERLAY_ELEMENT* element, const PLAYERDATA* player);
void Overlay_CancelAllLiveRenders();

// The UI runtime's material request of an overlay scene's node (its
// values say what to show); nonzero when handled.
int32_t Overlay_ResolveMaterial(GFX_SCENE_NODE* material, uint32_t request, KZUIDATABASE* values);

// Binding callbacks for layout set-up rows and scene material tables: the
// context's parameter is the argument record, its node the target, whose
// result word becomes -1 (true or set) or 0.
struct OVERLAY_BINDING_ARGUMENT {
  uint32_t words[3];
};
void Overlay_BindHolidayLogo(const MENU_ELEMENT_CONTEXT* context);
void Overlay_BindLeagueModeVisible(const MENU_ELEMENT_CONTEXT* context);
void Overlay_BindLeagueModeHidden(const MENU_ELEMENT_CONTEXT* context);
// {flag}: true when the replay layer's state flag equals it (an empty
// entry leaves the target as it is).
void Overlay_BindReplayFlagVisible(const MENU_ELEMENT_CONTEXT* context);
void Overlay_BindParameterMaterial(const MENU_ELEMENT_CONTEXT* context);
void Overlay_BindParameterPresence(const MENU_ELEMENT_CONTEXT* context);
void Overlay_BindSubjectMaterial(const MENU_ELEMENT_CONTEXT* context);
void Overlay_BindColour(const MENU_ELEMENT_CONTEXT* context);
