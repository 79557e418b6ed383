// The clipboard's scene bindings: the material listener that the UI asks
// for every drawn element of the clipboard scene and the quick-menu scene
// (each element item finds its row of the binding table once and keeps it
// in its values), the game-event listener that shows a panel group, and
// the thirteen element callbacks. The table has 386 rows: five layout
// groups of 67 (the first 68) for the sides 1, 0, 2, 1, 0, then two energy
// groups of 25 for sides 0 and 1; the first row with a name wins. Scene
// animations run at 60 frames per second, so each time is a frame / 60.
// Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/ui_system.h"

struct GAME_ACTOR;
struct GFX_SCENE_NODE;

constexpr uint32_t CLIPBOARD_ROW_VALUE = 0x87B1DC26u;
constexpr uint32_t CLIPBOARD_GROUP_EVENT = 0xBD33B18Fu;
constexpr uint32_t CLIPBOARD_VALUE_VISIBLE = 0xB50DD1C5u;
constexpr uint32_t CLIPBOARD_VALUE_SCENE_RATE = 0x178A740Bu;
constexpr uint32_t CLIPBOARD_VALUE_SCENE_END = 0xB1E68183u;
constexpr uint32_t CLIPBOARD_VALUE_SCENE_TIME = 0xA7F2D377u;
constexpr int32_t CLIPBOARD_BINDING_ROWS = 386;
constexpr int32_t CLIPBOARD_LAYOUT_ROWS = 67;
constexpr int32_t CLIPBOARD_ENERGY_ROWS = 25;
constexpr float CLIPBOARD_HIGHLIGHT_END = 196.0f / 60.0f;
constexpr float CLIPBOARD_BAR_START = 241.0f / 60.0f;
constexpr float CLIPBOARD_BAR_END = 360.0f / 60.0f;

// (drawn element, element item, argument record {side, index, level}).
using CLIPBOARD_ELEMENT_CALLBACK = void (*)(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
struct CLIPBOARD_BINDING_ROW {
  uint32_t name;
  CLIPBOARD_ELEMENT_CALLBACK callback;
  int32_t args[3];
};
const CLIPBOARD_BINDING_ROW* Overlay_GetClipboardBindingTable();
// The first row carrying the name; -1 none.
int32_t Overlay_FindClipboardBindingRow(uint32_t name);
// The made-up element name of a row (the scene package uses the same).
const char* Overlay_GetClipboardBindingName(int32_t row);
// Highlight time k (0..14): (181 + k) / 60.
float Overlay_GetClipboardHighlightTime(int32_t k);

class COACHSCLIPBOARD_MATERIALCALLBACK final : public KZUIMATERIALCALLBACKHANDLER {
 public:
  int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) override;
};
class COACHSCLIPBOARD_GAMEEVENTHANDLER final : public KZUIGAMEEVENTHANDLER {
 public:
  int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) override;
};
// The listeners into the UI system's lists (once), and out again.
void Overlay_AddClipboardSceneHandlers();
void Overlay_RemoveClipboardSceneHandlers();
// The material request of an element of a clipboard scene: 1 handled.
int32_t Overlay_ResolveClipboardMaterial(GFX_SCENE_NODE* drawn, KZUIELEMENT* node, KZUIELEMENT* item);
// The visibility of a panel group and its children.
int32_t Overlay_OnClipboardGroupEvent(uint32_t event, KZUIELEMENT* element);
void Overlay_UpdateGroupVisibility(KZUIELEMENT* group);

// The element callbacks.
void Overlay_BindLineupPortrait(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_TintLineupPlayerIcon(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
// The drawn element's tint (its alpha kept) in the player-icon colour of
// the actor and his controller: his court slot's colour while a user in
// use drives him, grey otherwise; hidden when the element has no colour
// parameter.
void Overlay_TintPlayerIcon(GFX_SCENE_NODE* drawn, const GAME_ACTOR* actor);
void Overlay_PlaceSettingsHighlight(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_ShowOptionsMarker(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_PlaceSettingBar(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_PlaceMatchupsHighlight(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_ShowMatchupFirstPick(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_PlaceInboundHighlight(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_ShowEnergySegment(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_ShowPositionClaim(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_ShowPositionClaimMarker(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_ShowBoardViewMarker(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
void Overlay_BindClipboardTeamPicture(GFX_SCENE_NODE* drawn, KZUIELEMENT* item, const int32_t* args);
