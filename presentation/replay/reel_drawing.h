// The reel maker's preview and editing-screen geometry: the caption's size
// factor, the fade's alpha, the bars' positions and the cut marks' colour.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

class KZTEXT;
struct MENU_PROCESS;

// The caption's size factor now (0 when not drawn).
float Replay_GetCaptionSize(float total, float remaining, int32_t configuring);
// The fade rectangle's alpha 0..255 (0 outside 0 < remaining < total).
int32_t Replay_GetFadeAlpha(float total, float remaining);
// The fade as drawn over the preview this frame: colour with alpha, or 0.
uint32_t Replay_GetPreviewFadeColour();
// x of the playhead and of an event marker on the 324-unit bar.
float Replay_GetPlayheadX(float position, float length);
float Replay_GetEventMarkerX(float time, float clip_start, float clip_length);
// A memory-bar segment's width for a clip of size bytes.
float Replay_GetClipSegmentWidth(int32_t size, int32_t buffer_size);
// The cut page's span colour (packed ARGB): yellow while unfinished, red
// shorter than 1 s or too large, green when it fits.
uint32_t Replay_GetCutSpanColour(float in, float out, int32_t out_set, int32_t fits);

// The editing screen's element callbacks' answers.
// The kind name shown after a jump: the selected event's kind, else entry
// 10 at the reel's start, 11 at its end, 0 otherwise.
uint32_t Replay_GetEventKindHelp();
// The grid cell lit for a tool (1, 2, 8, 6, 4, 5, 9, 3, 7, 10, 11).
int32_t Replay_UpdateGridItemHighlight(int32_t tool);
uint32_t Replay_UpdatePlayPauseText();
// The button legend: the editing screen's legend rows hand their value to
// Replay_UpdateButtonLegend, which prints the text of
// Replay_GetButtonLegendText for it: values 1 to 4 follow the instant
// replay's legend rules for its camera, prompt and two button elements
// (printed with the game's parameter handlers), value 5 prints the play or
// pause label with no arguments; any other value (a legend entry the
// screen does not use) is left alone. 0 when nothing is printed.
constexpr uint32_t REEL_LEGEND_PLAIN = 5;
uint32_t Replay_GetButtonLegendText(uint32_t value);
void Replay_UpdateButtonLegend(MENU_PROCESS* process, int32_t value, KZTEXT* text);
// The text of grid cell 1..11: the name of the tool that lights it; 0 (the
// cell keeps its text) off the timeline page or while a selection runs.
uint32_t Replay_UpdateGridItemTexts(int32_t cell);
// The tool-name line's alpha for the layout's alpha a and the help fade
// timer t, and whether it shows the kind name (1) or the tool name (0).
int32_t Replay_UpdateToolHelpText(int32_t layout_alpha, float t, int32_t* shows_kind);

// The preview: colour (X8R8G8B8) and depth (D24S8) targets of the preview
// size, the pass that renders the current clip into them and the fade
// drawn over it.
struct GFX_COMMAND_WRITER;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct REPLAY_STREAM;
constexpr uint32_t REEL_PREVIEW_COLOUR_FORMAT = 22;
constexpr uint32_t REEL_PREVIEW_DEPTH_FORMAT = 75;
// What the preview's scene step asks of other subsystems; an empty entry
// leaves its layer out of the picture.
struct REEL_PREVIEW_SERVICES {
  // The camera system's current view (1 when there is one).
  int32_t (*Camera_CopyCurrentView)(GFX_VIEW* out) = nullptr;
  // The camera system's preview view, seen through while no reel camera is
  // chosen (1 when there is one).
  int32_t (*Camera_CopyPreviewView)(GFX_VIEW* out) = nullptr;
  // The replay frame of a stream at its position through the current view,
  // the match's scene made ready for it.
  void (*Replay_DrawReplayFrame)(REPLAY_STREAM* stream) = nullptr;
  void (*Overlay_DrawLayers)() = nullptr;
};
void Replay_SetReelPreviewServices(const REEL_PREVIEW_SERVICES* services);
const REEL_PREVIEW_SERVICES& Replay_GetReelPreviewServices();
// (Re)makes both targets at the session's preview size; 1 when they exist.
int32_t Replay_ResizePreviewTargets();
void Replay_ReleasePreviewTargets();
GFX_TEXTURE* Replay_GetPreviewColourTarget();
GFX_TEXTURE* Replay_GetPreviewDepthTarget();
// The colour target's processor-side copy that exports encode, and whether
// the frame last rendered during an export is back in it.
GFX_TEXTURE* Replay_GetPreviewPicture();
int32_t Replay_IsPreviewPictureReady();
// The preview pass: the writer's target slots and view kept, the targets
// cleared (colour 0, depth 1), the scene rendered, the slots unbound and
// the kept ones restored.
void Replay_RenderPreviewTarget(GFX_COMMAND_WRITER* writer);
void Replay_RenderPreviewScene();
// The editing screen's post-draw: with clips, the preview rendered (while
// exporting only for the frame the exporter waits for; not while a photo
// is being saved) and the frame cleared behind it; a photo's ready state
// becomes its saving state.
void Replay_PostDrawReelMaker();
void Replay_DrawFade();
// A rectangle (x, y, width, height in the view's pixels) in a packed ARGB
// colour, alpha-blended.
void Replay_DrawFilledRect(GFX_VIEW* view, const float rect[4], uint32_t colour);

// The editing screen's layout elements in "HighlightCreate.iff", found by
// name hash in the reel maker's layout context at match start (the caption
// graphic when first drawn): the timeline bar, the reel memory bar, the
// span and event markers, the picker list, the help layout (with the photo
// zoom item), the slider (with its bar item), the caption graphic (two item
// sets and two colour nodes) and the safe frame (its two corner items);
// then the five overlay styles' elements (the count found includes the
// editing screen's own layout, bound with its rows).
enum : int32_t {
  REEL_ELEMENT_TIMELINE_BAR = 0,
  REEL_ELEMENT_MEMORY_BAR,
  REEL_ELEMENT_SPAN_MARKER,
  REEL_ELEMENT_EVENT_MARKER,
  REEL_ELEMENT_PICKER,
  REEL_ELEMENT_HELP,
  REEL_ELEMENT_SLIDER,
  REEL_ELEMENT_CAPTION,
  REEL_ELEMENT_SAFE_FRAME,
  REEL_ELEMENT_COUNT
};
extern const uint32_t REEL_ELEMENT_NAMES[REEL_ELEMENT_COUNT];
constexpr int32_t REEL_OVERLAY_STYLE_COUNT = 5;
extern const uint32_t REEL_OVERLAY_STYLE_ELEMENTS[REEL_OVERLAY_STYLE_COUNT];
// Items inside the elements.
constexpr uint32_t REEL_ITEM_PHOTO_ZOOM = 0x5E0C3B1Fu;
constexpr uint32_t REEL_ITEM_PLAYHEAD = 0x9B3C2E57u;
constexpr uint32_t REEL_ITEM_SLIDER_BAR = 0x2A9D7E41u;
constexpr uint32_t REEL_ITEM_CAPTION_SETS[2] = {0x8C1F2D63u, 0x15164FD9u};
constexpr uint32_t REEL_ITEM_SAFE_CORNERS[2] = {0x44D7A10Bu, 0xDDDEF0B1u};
// The caption scene's colour nodes (first and second colour of a style).
constexpr uint32_t REEL_CAPTION_COLOUR_NODES[2] = {0x6E2B90C4u, 0xF722C17Eu};
// The caption scenes' text part, which prints the style's text.
constexpr uint32_t REEL_CAPTION_TEXT_PART = "CAPTION"_kzhash;
// The elements found now in the layout context (0 when the package is not
// loaded); each element's layout, or null.
int32_t Replay_FindReelLayoutElements();
const void* Replay_GetReelLayoutElement(int32_t element);
const void* Replay_GetReelOverlayStyleElement(int32_t style);
// A style's element length: its layout's longest scene item range, the
// style's duration while the layout is not found.
float Replay_GetOverlayStyleLength(int32_t style);
// The element the reel shows, drawn alone over the current target at the
// overlay state's time (its texts through its own parameters); 1 when it
// drew. The preview draws it in place of the match's overlay layers.
int32_t Replay_DrawReelOverlay();
void Replay_ClearReelLayoutElements();

// Layout item helpers over the found elements (1 when the item is there):
// an item's placement set to, or moved by, (x, y, z); a scene item's
// visible flag.
int32_t Replay_MoveSceneItem(int32_t element, uint32_t item, float x, float y, float z, int32_t set);
int32_t Replay_SetLayoutItemFlag(int32_t visible, int32_t element, uint32_t item);
int32_t Replay_ShowLayoutItem(int32_t element, uint32_t item);
// The playhead on the timeline bar: the clip's position (the window's on
// the cut page); not on page 7 nor while the letterbox is out.
void Replay_DrawPlayhead();
// The editing screen's bars over the frame, in the UI canvas's units (the
// frame's view kept around each): the reel memory bar, the slider, the cut
// marks or the selection, the span and event markers, the playhead and the
// letterbox; then the help layout while a photo starts under the letterbox.
// Nothing without clips or while saving.
void Replay_DrawReelMaker();
void Replay_DrawClipBar();
void Replay_UpdateSliderBar();
void Replay_DrawCutMarks();
void Replay_DrawSpanMarkers();
void Replay_DrawEventMarkers();
void Replay_DrawLetterbox();
// The safe frame's half extents from its two corner items (the canvas's
// half extents while the element is not bound).
void Replay_PlaceReelSafeFrame();
// The caption graphic over the preview (not on pages 0, 2 and 6, while a
// caption runs): its layout at the caption's size factor x scale about the
// caption's offsets, the style's item set shown (styles 6-11 the second)
// and its two colours set on the colour nodes.
void Replay_DrawPlayerGraphic();
// A scene node's UI colour parameter set (1 when the node has one).
struct GFX_SCENE_NODE;
int32_t Replay_SetItemColour(GFX_SCENE_NODE* node, uint32_t colour);
// The quads' colours (packed ARGB).
constexpr uint32_t REEL_LETTERBOX_COLOUR = 0xFF081010u;
constexpr uint32_t REEL_CLIP_COLOUR = 0xFF506878u;
constexpr uint32_t REEL_CURRENT_CLIP_COLOUR = 0xFFF0E68Cu;
constexpr uint32_t REEL_SLIDER_COLOUR = 0xFFE0E0E0u;
constexpr uint32_t REEL_EVENT_MARKER_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t REEL_PLAYHEAD_COLOUR = 0xFFFFFFFFu;
// A span marker: reversed (the end's second parameter below the start's
// first) or forward.
constexpr uint32_t REEL_SPAN_REVERSED_COLOUR = 0xFF408080u;
constexpr uint32_t REEL_SPAN_COLOUR = 0xFF000080u;
// The selection's colour for its length: red below 0.25 s, yellow below 1 s,
// green beyond.
uint32_t Replay_GetSelectionColour(float start, float end);
// Element callbacks: items shown unless the picker is open; the grid shown
// on page 1 without a selection or the free camera; the preview element's
// texture.
int32_t Replay_UpdatePickerVisible();
int32_t Replay_UpdateGridItemVisible();
GFX_TEXTURE* Replay_BindPreviewTexture();
// The picker's title for the tool being configured (0 for a tool without
// a picker).
uint32_t Replay_GetPickerTitle(int32_t tool);
// The picker's list drawn over the editing screen while the picker is open.
void Replay_DrawPickerList(MENU_PROCESS* menu);

// The editing screen's own layout in "HighlightCreate.iff" (the editing
// menu's layout): the preview element, a callback element whose box (x, y
// of its lower left corner on the canvas, y up, then width and height) the
// preview colour target fills; the eleven grid cells, the tool-name line
// and the play or pause label, scene items each printing its text part.
constexpr uint32_t REEL_EDITING_LAYOUT = "reel_editing_screen"_kzhash;
constexpr uint32_t REEL_ITEM_PREVIEW = "reel_preview"_kzhash;
constexpr int32_t REEL_GRID_CELLS = 11;
extern const uint32_t REEL_ITEM_GRID_CELLS[REEL_GRID_CELLS];  // cells 1..11
constexpr uint32_t REEL_ITEM_TOOL_HELP = "reel_tool_help"_kzhash;
constexpr uint32_t REEL_ITEM_PLAY_PAUSE = "reel_play_pause"_kzhash;
constexpr uint32_t REEL_EDITING_TEXT_PART = "TEXT"_kzhash;
// The grid cell lit for the cursor's tool: the kind-name colour.
constexpr uint32_t REEL_GRID_LIT_COLOUR = 0xFFF0E68Cu;
// The binding set the editing screen's layout is bound with: the preview
// element's draw, the grid's, the tool-name line's and the label's rows.
struct VELKO_LAYOUT_BINDINGS;
const VELKO_LAYOUT_BINDINGS* Replay_GetEditingScreenBindings();
// The editing screen's layout found in the layout context and bound with
// that set unless it already is (null while the package is not loaded).
struct MENU_LAYOUT;
MENU_LAYOUT* Replay_BindEditingScreenLayout();
