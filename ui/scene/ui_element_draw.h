// The per-frame update and the draw of displayed element trees, by kind.
//
// What an element does depends on its kind hash and on attributes of its
// value database, read by name hash with a default when absent (see the
// KZUI_ATTR_ constants). Update: the per-frame callback, the countdown
// (its event when it runs out), scene time (play speed, start, end, loop,
// with the end and start events), then the children of the kinds that
// have them updated. Draw: groups draw their children (optionally under a
// camera of a named scene), scenes draw the rendering engine's scene
// instance with its camera, material bindings, locators and texts on
// parts; texts print through the shared UI text object, images draw one
// textured quad; columns and pages draw their outlines. Missing scenes,
// cameras and materials go to the UI system's warning ring and the element
// draws what it can. All drawing goes through the engine's default
// shaders. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_SCENE_INSTANCE;
struct GFX_VIEW;
class KZTEXT;
struct KZUIELEMENT;
class KZUIDATABASE;
struct UI_SYSTEM;

// Kinds.
constexpr uint32_t KZUI_KIND_SCENE = 0x7BB2E017u;
constexpr uint32_t KZUI_KIND_GROUP = 0xAC016BC1u;
constexpr uint32_t KZUI_KIND_TEXT = 0x9BB908F9u;
constexpr uint32_t KZUI_KIND_IMAGE = 0x32B18AA8u;
constexpr uint32_t KZUI_KIND_CUSTOM = 0x808F1670u;
constexpr uint32_t KZUI_KIND_PART_TEXT = 0xF3EDECF5u;
constexpr uint32_t KZUI_KIND_LOCATOR = 0x8A901914u;
constexpr uint32_t KZUI_KIND_MATERIAL = 0x526257DFu;

// Callbacks and events.
constexpr uint32_t KZUI_CALLBACK_UPDATE = 0x9F89304Eu;  // "Update"
constexpr uint32_t KZUI_CALLBACK_BEFORE_DRAW = 0x5805AF13u;
constexpr uint32_t KZUI_CALLBACK_AFTER_DRAW = 0x3D9AE4EEu;
constexpr uint32_t KZUI_CALLBACK_DRAW_CUSTOM = 0x93F09C5Cu;
constexpr uint32_t KZUI_EVENT_COUNTDOWN_DONE = 0x3D8B7902u;
constexpr uint32_t KZUI_EVENT_SCENE_END = 0x5AD3F2A6u;
constexpr uint32_t KZUI_EVENT_SCENE_START = 0xD8737D7Au;

// Attributes (mixed-case names, hashed as written).
constexpr uint32_t KZUI_ATTR_VISIBLE = 0xB50DD1C5u;  // "Visible"
// A locator's part and bone (index, or a hash rewritten as the index), its
// anchored mark ("Cached") and the origin written when it anchors.
constexpr uint32_t KZUI_ATTR_LOCATOR_PART = 0x3B6C7797u;
constexpr uint32_t KZUI_ATTR_LOCATOR_BONE = 0xCF1DBEC6u;
constexpr uint32_t KZUI_ATTR_LOCATOR_CACHED = 0xA15E7F4Au;
constexpr uint32_t KZUI_ATTR_LOCATOR_ORIGIN_X = 0x732CE3B7u;
constexpr uint32_t KZUI_ATTR_LOCATOR_ORIGIN_Y = 0x042BD321u;
constexpr uint32_t KZUI_ATTR_COUNTDOWN = 0xAB11F11Eu;
constexpr uint32_t KZUI_ATTR_ANCHOR_X = 0x1D57C093u;
constexpr uint32_t KZUI_ATTR_ANCHOR_Y = 0x6A50F005u;
constexpr uint32_t KZUI_ATTR_X = 0x95F194B8u;
constexpr uint32_t KZUI_ATTR_Y = 0xE2F6A42Eu;
constexpr uint32_t KZUI_ATTR_Z = 0x7BFFF594u;
constexpr uint32_t KZUI_ATTR_LEFT = 0xE4C20FACu;
constexpr uint32_t KZUI_ATTR_RIGHT = 0x34EF73B2u;
constexpr uint32_t KZUI_ATTR_TOP = 0x93C53F3Au;
constexpr uint32_t KZUI_ATTR_BOTTOM = 0x43E84324u;
constexpr uint32_t KZUI_ATTR_OFFSET_X = 0x17FF3730u;
constexpr uint32_t KZUI_ATTR_OFFSET_Y = 0x60F807A6u;
constexpr uint32_t KZUI_ATTR_OFFSET_Z = 0xF9F1561Cu;
constexpr uint32_t KZUI_ATTR_SCALE_X = 0xCF56BE0Fu;
constexpr uint32_t KZUI_ATTR_SCALE_Y = 0xB8518E99u;
constexpr uint32_t KZUI_ATTR_SCALE_Z = 0x2158DF23u;
constexpr uint32_t KZUI_ATTR_ROTATE_X = 0xA82E03FBu;
constexpr uint32_t KZUI_ATTR_ROTATE_Y = 0xDF29336Du;
constexpr uint32_t KZUI_ATTR_ROTATE_Z = 0x462062D7u;
constexpr uint32_t KZUI_ATTR_RESOURCE = 0x45E79640u;
constexpr uint32_t KZUI_ATTR_SCENE_TIME = 0xA7F2D377u;  // "SceneTime"
constexpr uint32_t KZUI_ATTR_PLAY_SPEED = 0x178A740Bu;
constexpr uint32_t KZUI_ATTR_START_TIME = 0x57666244u;
constexpr uint32_t KZUI_ATTR_END_TIME = 0xB1E68183u;
constexpr uint32_t KZUI_ATTR_LOOP = 0xBC093FB7u;
constexpr uint32_t KZUI_ATTR_CLEAR_DEPTH = 0xB7964695u;
constexpr uint32_t KZUI_ATTR_FLAT = 0x4BB83957u;
constexpr uint32_t KZUI_ATTR_CAMERA_SCENE = 0x1C81F48Au;
constexpr uint32_t KZUI_ATTR_CAMERA_NAME = 0x1C0390BEu;
constexpr uint32_t KZUI_ATTR_OWN_CAMERA = 0xA8EFAF36u;
constexpr uint32_t KZUI_ATTR_IMAGE_WIDTH = 0xB0BD77D7u;
constexpr uint32_t KZUI_ATTR_IMAGE_HEIGHT = 0xC7BA4741u;
constexpr uint32_t KZUI_ATTR_UA = 0xC78BC0FDu;
constexpr uint32_t KZUI_ATTR_VA = 0xB08CF06Bu;
constexpr uint32_t KZUI_ATTR_UB = 0x1A9437D0u;
constexpr uint32_t KZUI_ATTR_VB = 0x6D930746u;
constexpr uint32_t KZUI_ATTR_TEXT_WIDTH = 0x4DDB6A2Bu;  // "Width"
constexpr uint32_t KZUI_ATTR_TEXT_HEIGHT = 0xF2E1E039u;
constexpr uint32_t KZUI_ATTR_ALIGNMENT = 0x95411E54u;
constexpr uint32_t KZUI_ATTR_LAYOUT_WORD = 0x38506B4Du;
constexpr uint32_t KZUI_ATTR_LAYOUT_FLOAT = 0x228A7EACu;
constexpr uint32_t KZUI_ATTR_STYLE = 0x70A6A7ECu;
constexpr uint32_t KZUI_ATTR_COLOUR = 0x7F3DEB60u;
constexpr uint32_t KZUI_ATTR_TEXT_ID = 0x429EE6D1u;
constexpr uint32_t KZUI_SAMPLE_TEXT_ID = 0xF6A773F5u;  // "Sample"
constexpr uint32_t KZUI_CAMERA_NONE = 0x4905ED7Bu;  // "NONE"
constexpr uint32_t KZUI_CAMERA_DEFAULT = 0xDC1BFEC5u;  // "DEFAULT"
constexpr uint32_t KZUI_TEXTURE_TYPE = 0x5C369069u;
constexpr uint32_t KZUI_ELEMENT_DATA_KIND = 0xBB05A9C1u;

// Element flag byte bits and flag word bits used here.
constexpr uint8_t KZUIELEMENT_BYTE_BEFORE_DRAW = 0x1;
constexpr uint8_t KZUIELEMENT_BYTE_AFTER_DRAW = 0x2;
constexpr uint8_t KZUIELEMENT_BYTE_PER_FRAME = 0x4;
constexpr uint16_t KZUIELEMENT_FLAG_PART_TEXTS = 0x2000;
constexpr uint16_t KZUIELEMENT_FLAG_MATERIALS = 0x4000;
constexpr uint16_t KZUIELEMENT_FLAG_LOCATORS = 0x8000;

// The lens a perspective view takes without a camera: the canvas seen
// from z 600 fills the view.
constexpr float KZUI_DEFAULT_LENS = 0.9375f;

void VelkoMenu_UpdateElement(UI_SYSTEM* system, KZUIELEMENT* element, float seconds, int32_t running);
void VelkoMenu_AdvanceSceneTime(UI_SYSTEM* system, KZUIELEMENT* element, float seconds);
// A sheet whose placement values changed is laid out again; with debug
// picking on it gets the pointer; then its own update runs.
void VelkoMenu_UpdateSpreadsheetElement(UI_SYSTEM* system, KZUIELEMENT* element, float seconds);

// The screen and perspective views of a draw pass, set up from the canvas.
void VelkoMenu_BeginElementDrawing(UI_SYSTEM* system);
GFX_VIEW* VelkoMenu_GetUiScreenView();
GFX_VIEW* VelkoMenu_GetUiPerspectiveView();

void VelkoMenu_DrawElement(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
KZMATRIX VelkoMenu_ComputeElementTransform(UI_SYSTEM* system, const KZMATRIX* parent, KZUIELEMENT* element);
void VelkoMenu_DrawSceneElement(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
void VelkoMenu_DrawGroupElement(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
void VelkoMenu_DrawTextElement(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
void VelkoMenu_DrawImageElement(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
void VelkoMenu_DrawSpreadsheetElement(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
void VelkoMenu_DrawColumnOutline(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
void VelkoMenu_DrawPageOutline(UI_SYSTEM* system, KZUIELEMENT* element, const KZMATRIX* parent);
// The camera record (96 bytes: transform, name text, name hash at 68, zoom
// at 80) of that name in the scene, or null.
const uint8_t* VelkoMenu_FindSceneCamera(GFX_SCENE_INSTANCE* scene, uint32_t name_hash);
const uint8_t* VelkoMenu_SelectCamera(UI_SYSTEM* system, KZUIDATABASE* database, GFX_SCENE_INSTANCE* scene,
                                      int32_t* pushed);

void VelkoMenu_DrawOutlineBox(const KZMATRIX* matrix, uint32_t colour, float x0, float y0, float x1, float y1);
void VelkoMenu_DrawDoubleOutlineBox(const KZMATRIX* matrix, uint32_t colour, float x0, float y0, float x1, float y1);
void VelkoMenu_DrawSafeAreaGuides(UI_SYSTEM* system, const KZMATRIX* identity);
void VelkoMenu_DrawSideBars(UI_SYSTEM* system, const KZMATRIX* identity);
// 1 when (x, y) lies inside the convex quad (corners in order).
int32_t VelkoMenu_PointInQuad(const float quad[4][2], float x, float y);
// The text object's box corners through its matrix and the current view
// onto the screen: when the pointer lies inside, the element, the scene,
// the box's depth and the pick flag are recorded in the system; 1 then.
int32_t VelkoMenu_PickTextBox(UI_SYSTEM* system, KZTEXT* text, KZUIELEMENT* element, GFX_SCENE_INSTANCE* scene);
