// The reel's edit events: the kinds and their parameters, the 6 x 2 tool
// grid, the picker tables (caption colours, sounds, overlay styles, fade
// colours, camera sides), the team-code table, the sliders, the tools, the
// picker, slider and caption-placement pages, and the re-chaining of
// camera events. The timeline container holds and orders the records.
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/reel_session.h"

enum ReelEventKind : int32_t {
  REEL_KIND_NONE = 0,
  REEL_KIND_CAMERA = 1,
  REEL_KIND_SPAN_START = 2,
  REEL_KIND_SPAN_END = 3,
  REEL_KIND_SPEED = 4,
  REEL_KIND_CAPTION = 5,
  REEL_KIND_OVERLAY = 6,
  REEL_KIND_FADE = 7,
  REEL_KIND_PAUSE = 8,
  REEL_KIND_SOUND = 9,
};

enum ReelMakerTool : int32_t {
  REEL_TOOL_PLAY = 0,
  REEL_TOOL_ADD_CLIP = 1,
  REEL_TOOL_CAPTION = 2,
  REEL_TOOL_SOUND = 3,
  REEL_TOOL_CAMERA = 4,
  REEL_TOOL_SPEED = 5,
  REEL_TOOL_PAUSE = 6,
  REEL_TOOL_SELECT = 7,
  REEL_TOOL_OVERLAY = 8,
  REEL_TOOL_FADE = 9,
  REEL_TOOL_SAVE = 10,
};
extern const int32_t REEL_TOOL_GRID[6][2];
constexpr int32_t REEL_HELP_TEXTS = 30;

constexpr int32_t REEL_SOUND_COUNT = 78;
extern const uint32_t REEL_CAPTION_COLOURS[12][2];
extern const uint32_t REEL_FADE_COLOURS[4];
struct REEL_OVERLAY_STYLE {
  uint32_t element;
  float duration;
};
extern const REEL_OVERLAY_STYLE REEL_OVERLAY_STYLES[5];
extern const uint8_t REEL_TEAM_CODES[58];
// The 78 sound rows' resource names (set from the loaded sound set).
void Replay_SetReelSoundNames(const uint32_t* names, int32_t count);
uint32_t Replay_GetReelSoundName(int32_t index);

struct REEL_SLIDER_RANGE {
  float minimum, maximum, step;
};
// The slider of a tool at a stage; {0, 0, 0} for none.
REEL_SLIDER_RANGE Replay_GetSliderRange(int32_t tool, int32_t stage);

uint32_t Replay_GetConfiguredTool();
void Replay_SetConfiguredTool(uint32_t tool);
int32_t Replay_GetGridTool();

// Overlay styles offered for two team codes (the top 6 bits of word 496).
int32_t Replay_IsOverlayStyleAvailable(int32_t style, int32_t home_code, int32_t away_code);
int32_t Replay_GetAvailableOverlayStyle(int32_t n, int32_t home_code, int32_t away_code);

// Grid moves (page 1 only).
void Replay_GridUp();
void Replay_GridDown();
void Replay_GridLeft();
void Replay_GridRight();
void Replay_StepSliderUp();
void Replay_StepSliderDown();

// New events at the playhead; the index or -1 refused.
int32_t Replay_AddEvent(int32_t kind);
void Replay_UseTool();
void Replay_ReturnToTimeline(int32_t reapply_camera);
void Replay_RechainCameraEvents();
// The timeline's delete of event i (camera and speed undone first).
void Replay_DeleteEvent(int32_t index);
ReelEditEvent* Replay_GetEvent(int32_t index);
int32_t Replay_GetEventCount();
// The speed in effect at a reel time (the newest speed event at or before
// it, 1.0 without one).
float Replay_GetSpeedAt(float time);
// The picker page: rows of the tool being configured, a row's text, the
// choice, the selection's steps (the sound picker plays the row), back.
int32_t Replay_GetPickerCount();
uint32_t Replay_GetPickerRowText(int32_t row);
// The overlay picker's player rows: the player of a row (null off those
// rows), and the player of the row whose text was asked last, which that
// text's player token names.
const PLAYERDATA* Replay_GetPickerPlayer(int32_t row);
const PLAYERDATA* Replay_GetWrittenPickerPlayer();
// The caption style's text (its picker row's).
uint32_t Replay_GetCaptionStyleText(int32_t style);
// The reel maker's texts name themselves: "REELMAKER_<TABLE>_<row>" hashed
// (tables CAPTION, SOUND, CAMERA, SIDE, OVERLAY, FADE, TOOL and HELP).
uint32_t Replay_GetReelMakerText(const char* table, int32_t row);
// A tool's name (0..10) and a help index's text (0..29); 0 outside.
uint32_t Replay_GetToolNameText(int32_t tool);
uint32_t Replay_GetHelpText(int32_t index);
void Replay_ApplyPickerChoice(int32_t row);
// The picker page: input consumed, the editing screen's first list laid
// out, focused on row 0 and refreshed with the rows of the tool configured.
void Replay_OpenPicker();
// The editing screen's picker list: its static record, its row drawing
// (the row's text in black, centred), the row width (at least 20 units),
// the row value (the row) and its style (the framework's default list
// style, copied and marked as set).
struct MENU_LIST;
struct MENU_LIST_CELL;
struct MENU_LIST_DEFINITION;
struct MENU_LIST_STYLE;
const MENU_LIST_DEFINITION* Replay_GetPickerList();
void Replay_DrawPickerRow(MENU_LIST* list, MENU_LIST_CELL* cell, float x, float y, float width, float height);
float Replay_GetItemMinimumWidth(MENU_LIST* list, MENU_LIST_CELL* cell);
intptr_t Replay_GetItemValue(int32_t row);
const MENU_LIST_STYLE* Replay_GetEditingLayout();
// The list's bounds on the list canvas (640 x 480, y down).
constexpr float REEL_PICKER_LEFT = 320.0f - 115.0f, REEL_PICKER_RIGHT = 320.0f + 130.0f;
constexpr float REEL_PICKER_TOP = 138.0f, REEL_PICKER_BOTTOM = 256.0f;
// The editing screen's first list while the picker is open (null else).
MENU_LIST* Replay_GetPickerListRecord();
void Replay_PickerStepUp();
void Replay_PickerStepDown();
void Replay_PickerBack();
ReelEditEvent* Replay_GetPickerEvent();
void Replay_ChooseGraphicStyle(int32_t row);
// The fade picker's choice: the row's colour, then the duration slider.
void Replay_ChooseFadeColour(int32_t row);
// The slider page's accept and back; the caption placement step.
void Replay_SliderAccept();
void Replay_SliderBack();
// The caption's travel: the safe frame's half extent less the caption's
// (0.55 x its scaled width, 0.95 x its scaled height, plus 50), not below 0.
void Replay_GetGraphicPlacementLimits(float* limit_x, float* limit_y);
void Replay_GraphicPlacementStep(float frame_time, float stick_x, float stick_y, float limit_x, float limit_y,
                                 uint32_t pressed);
