// The overlays' listener of the UI runtime and the helpers over overlay
// UI scenes: while an overlay scene draws (between its pre-draw and
// post-draw callbacks) the text handler expands the drawn element's
// parameters and the material interface is registered; the "OVERLAY" game
// events start sounds or go to the other share; team looks show a row's
// image nodes; the active overlay scenes are hidden and restored around
// photo and replay screens. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "ui/menu/ui_system.h"

struct UI_SCENE_NODE;
struct GFX_SCENE_NODE;
struct OVERLAY_ELEMENT;

constexpr uint32_t OVERLAY_PRE_DRAW_EVENT = 0x5805AF13u;
constexpr uint32_t OVERLAY_POST_DRAW_EVENT = 0x3D9AE4EEu;
constexpr uint32_t OVERLAY_LEAVE_EVENT = 0x219DF1F6u;
constexpr uint32_t OVERLAY_GAME_EVENT = Util_HashNameConst("OVERLAY");
constexpr uint32_t OVERLAY_EVENT_TEAM_LOOK = 0x83B81DFBu;
constexpr uint32_t OVERLAY_EVENT_SOUND = 0xA6A624BFu;
constexpr uint32_t OVERLAY_RENDER_SCENE_VALUE = Util_HashNameConst("RenderScene");
constexpr uint32_t OVERLAY_TEAM_LOOK_VALUE = 0x40F77F5Bu;
constexpr uint32_t OVERLAY_IMAGE_NODE_KIND = 0xF3EDECF5u;
constexpr uint32_t OVERLAY_IMAGE_TEXTURE_VALUE = 0x429EE6D1u;
constexpr uint32_t OVERLAY_SAVED_VISIBLE_VALUE = 0xC7DCF4FCu;
constexpr uint32_t OVERLAY_END_TIME_VALUE = Util_HashNameConst("EndTime");
constexpr int32_t OVERLAY_TEAM_LOOKS = 86;
// This runtime's scene nodes carry their name hash in a value of their own.
constexpr uint32_t OVERLAY_NODE_NAME_VALUE = Util_HashNameConst("Name");

// One static object: its game-event interface first, then its element
// and material interfaces (each a listener node of its own).
class OVERLAY_UI_HANDLER final : public KZUIGAMEEVENTHANDLER,
                                 public KZUIELEMENTCALLBACKHANDLER,
                                 public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) override;
  int HandleCallback(uint32_t callback, KZUIELEMENT* element) override;
  // The material requests of the overlay scene drawing now.
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;

  // The text handler installed for the scene drawing now (0 none, 1 the
  // overlay one, 2 the replay one).
  int32_t installed = 0;
};

// What the handler hands on: the other share's event and element
// handlers and the replay test (null: none).
struct OVERLAY_UI_SERVICES {
  int (*Overlay_HandleScorebugEvent)(uint32_t argument, const UI_VALUE* value, KZUIELEMENT* element) = nullptr;
  int (*Overlay_HandleScorebugElement)(uint32_t callback, KZUIELEMENT* element) = nullptr;
  // A replay reel in phase 6 or an instant replay.
  int32_t (*Replay_IsOverlayReplayPlaying)() = nullptr;
  // The current featured game's date (0: none).
  uint32_t (*Overlay_GetFeaturedGameDate)() = nullptr;
};
void Overlay_SetUiServices(const OVERLAY_UI_SERVICES* services);
const OVERLAY_UI_SERVICES& Overlay_GetUiServices();
OVERLAY_UI_HANDLER* Overlay_GetUiHandler();

// Registers the game-event and element-callback interfaces with UI_SYSTEM
// (once), and removes them again.
void Overlay_AddUiHandler();
void Overlay_RemoveUiHandler();

// Team looks: row 0 shows every image node; row i shows the row's listed
// image nodes with their textures and hides the others; the index is
// written into the scene's team-look value.
void Overlay_ApplyTeamLook(UI_SCENE_NODE* scene, int32_t index);
void Overlay_ApplyTeamLookByName(UI_SCENE_NODE* scene, uint32_t name_hash);
int32_t Overlay_GetTeamLook(UI_SCENE_NODE* scene);
// The row's name hash (0 outside 0..85).
uint32_t Overlay_GetTeamLookName(int32_t index);
// The node's "EndTime", else the largest "SceneEnd" of its scene nodes.
float Overlay_GetSceneDuration(UI_SCENE_NODE* node);
// The scene nodes of a scene in tree order, deepest first child first.
UI_SCENE_NODE* Overlay_NextSceneNode(UI_SCENE_NODE* scene, UI_SCENE_NODE* node);

// Image nodes named in the zero-terminated list are shown; with hide
// others the rest are hidden.
void Overlay_ShowListedNodes(UI_SCENE_NODE* scene, const uint32_t* names, int32_t hide_others);
// The direct child whose name value is the hash, or null.
UI_SCENE_NODE* Overlay_FindSceneChild(UI_SCENE_NODE* node, uint32_t name_hash);
// The special-day logo of a date: the first holiday row 0..16 the date
// falls on picks a row of the 17-row logo table; 0 when no row matches or
// the row has no logo.
constexpr int32_t OVERLAY_HOLIDAY_LOGOS = 17;
uint32_t Overlay_GetHolidayLogoTexture(uint32_t date);
// Binds the logo of the featured game's date (or of the presentation date)
// to the material under the current sampler: 0 when bound, 2 without a
// date, a matching row, a logo or a loaded logo texture.
int32_t Overlay_SetHolidayLogo(GFX_SCENE_NODE* material, int32_t use_featured_game);
// The element's UI scene from the UI runtime: the loaded element tree of
// its name (for an element the overlay directory lists, every scene node
// must find its scene resource, else it is dropped) joins the runtime's
// active scenes at the element's draw priority with the overlay mark and
// its draw events; the element's instance is a view of that tree (its
// nodes' kinds and value databases, each with its "Name" value). 1 when
// the element has it now.
int32_t Overlay_SetUpUiScene(OVERLAY_ELEMENT* element);
// Takes the tree out of the active scenes and forgets the instance.
void Overlay_DropUiScene(OVERLAY_ELEMENT* element);
constexpr int32_t OVERLAY_UI_SCENE_NODES = 128;
// "Visible" of every shown overlay scene saved and cleared, then written
// back and the saved value removed.
void Overlay_HideUiScenes();
void Overlay_RestoreUiScenes();
